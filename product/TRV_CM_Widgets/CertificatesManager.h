#ifndef CERTIFICATESMANAGER_H
#define CERTIFICATESMANAGER_H

#include "TRV_CM_Widgets_global.h"

#include <CfgDialog.h>

#include <QString>

class TRV_CFG_CoreInterface;

struct _OwnCertificateRegeneration
{
    bool regenerated = false;
    QString certificateFileName; // inside PKI_SECURITY/own
    QString privateKeyFileName;  // inside PKI_SECURITY/own
};

// The product's certificate manager: the server's own, trusted and rejected
// certificates of one PKI folder.
class TRV_CM_WIDGETS_EXPORT CertificatesManager : public CfgDialog
{
    Q_OBJECT
public:
    CertificatesManager(const QString& pkiFolder, const QString& serverName,
                        TRV_CFG_CoreInterface* core, QWidget* parent);
    ~CertificatesManager() override;

    void rejectOldCertificates();
    _OwnCertificateRegeneration getCertificateRegenerationDetails() const;

private:
    QString m_pkiFolder;
    QString m_serverName;
    TRV_CFG_CoreInterface* m_core;
    _OwnCertificateRegeneration m_regeneration;
};

#endif // CERTIFICATESMANAGER_H
