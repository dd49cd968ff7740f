#include "SecurityConfigurationDialog.h"

SecurityConfigurationDialog::SecurityConfigurationDialog(QWidget* parent, int securityFlags) : CfgDialog(parent)
{
    Q_UNUSED(securityFlags)
}

SecurityConfigurationDialog::~SecurityConfigurationDialog() = default;

void SecurityConfigurationDialog::done(int r)
{
    CfgDialog::done(r);
}
