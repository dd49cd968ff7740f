#include "DiscoverySettingsDialog.h"

DiscoverySettingsDialog::DiscoverySettingsDialog(TRV_CFG_CoreInterface* core, QWidget* parent, QDomElement element, QString discoveryProfile) : CfgDialog(parent)
{
    Q_UNUSED(core) Q_UNUSED(element) Q_UNUSED(discoveryProfile)
}

DiscoverySettingsDialog::~DiscoverySettingsDialog() = default;

void DiscoverySettingsDialog::done(int r)
{
    CfgDialog::done(r);
}
