#ifndef SECURITYCONFIGURATIONDIALOG_H
#define SECURITYCONFIGURATIONDIALOG_H

#include <CfgDialog.h>

#include <QDomElement>
#include <QString>

class TRV_CFG_CoreInterface;

// Placeholder until the dialog is built.
class SecurityConfigurationDialog : public CfgDialog
{
    Q_OBJECT
public:
    SecurityConfigurationDialog(QWidget* parent, int securityFlags);
    ~SecurityConfigurationDialog() override;
    void disableBasic256Sha256() {}
public slots:
    void done(int r) override;
};

#endif
