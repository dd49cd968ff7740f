#ifndef DISCOVERYSETTINGSDIALOG_H
#define DISCOVERYSETTINGSDIALOG_H

#include "ui_DiscoveryRegistration.h"

#include <CfgDialog.h>

#include <QDomElement>
#include <QString>

class TRV_CFG_CoreInterface;

// Edits where the server registers itself: the discovery server's URL and
// certificate file, in the DiscoveryRegistration element. exec() returns 0
// when cancelled, 1 when accepted unchanged, 2 when accepted with changes.
class DiscoverySettingsDialog : public CfgDialog, private Ui::DiscoveryRegistration
{
    Q_OBJECT
public:
    DiscoverySettingsDialog(TRV_CFG_CoreInterface* core, QWidget* parent, QDomElement element,
                            QString discoveryProfile);
    ~DiscoverySettingsDialog() override;

    static QString elementText(const QDomElement& element);

public slots:
    void done(int r) override;

private slots:
    void browseCertificateSlot();

private:
    void loadSettings();
    void storeSettings();

    QDomElement m_element;
    QString m_elementTextAtOpen;
    QString m_discoveryProfile;
    TRV_CFG_CoreInterface* m_core;
};

#endif // DISCOVERYSETTINGSDIALOG_H
