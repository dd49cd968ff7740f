#ifndef DISCOVERYSETTINGSDIALOG_H
#define DISCOVERYSETTINGSDIALOG_H

#include <CfgDialog.h>

#include <QDomElement>
#include <QString>

class TRV_CFG_CoreInterface;

// Placeholder until the dialog is built.
class DiscoverySettingsDialog : public CfgDialog
{
    Q_OBJECT
public:
    DiscoverySettingsDialog(TRV_CFG_CoreInterface* core, QWidget* parent, QDomElement element, QString discoveryProfile);
    ~DiscoverySettingsDialog() override;

public slots:
    void done(int r) override;
};

#endif
