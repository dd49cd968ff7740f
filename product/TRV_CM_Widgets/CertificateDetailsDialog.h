#ifndef CERTIFICATEDETAILSDIALOG_H
#define CERTIFICATEDETAILSDIALOG_H

#include "TRV_CM_Widgets_global.h"

#include <CfgDialog.h>

#include <QString>
#include <QStringList>

namespace Ui {
class CertificateDetailsDialogClass;
}

// Shows every field of one certificate or revocation list the certificate
// manager read, and what OPC UA applications will object to. The manager
// fills it; the dialog only lays it out.
class TRV_CM_WIDGETS_EXPORT CertificateDetailsDialog : public CfgDialog
{
    Q_OBJECT
public:
    explicit CertificateDetailsDialog(QWidget* parent);
    ~CertificateDetailsDialog() override;

    void setTitle(const QString& title);
    // fixedPitch: for values read digit by digit (thumbprints).
    void addField(const QString& name, const QString& value, bool fixedPitch = false);
    // One row per value below the name; "none" when there is no value.
    void addField(const QString& name, const QStringList& values);
    // Empty: says that there is nothing to object to.
    void setObjections(const QStringList& objections);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::CertificateDetailsDialogClass* m_pUi;
};

#endif // CERTIFICATEDETAILSDIALOG_H
