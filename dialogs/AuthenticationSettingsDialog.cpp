#include "AuthenticationSettingsDialog.h"

AuthenticationSettingsDialog::AuthenticationSettingsDialog(QWidget* parent, QDomElement tokenPolicies, const QString& pkiFolder) : CfgDialog(parent)
{
    Q_UNUSED(tokenPolicies) Q_UNUSED(pkiFolder)
}

AuthenticationSettingsDialog::~AuthenticationSettingsDialog() = default;

void AuthenticationSettingsDialog::done(int r)
{
    CfgDialog::done(r);
}
