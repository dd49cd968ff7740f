#ifndef AUTHENTICATIONSETTINGSDIALOG_H
#define AUTHENTICATIONSETTINGSDIALOG_H

#include <CfgDialog.h>

#include <QDomElement>
#include <QString>

class TRV_CFG_CoreInterface;

// Placeholder until the dialog is built.
class AuthenticationSettingsDialog : public CfgDialog
{
    Q_OBJECT
public:
    AuthenticationSettingsDialog(QWidget* parent, QDomElement tokenPolicies, const QString& pkiFolder);
    ~AuthenticationSettingsDialog() override;

public slots:
    void done(int r) override;
};

#endif
