#ifndef SECURITYCONFIGURATIONDIALOG_H
#define SECURITYCONFIGURATIONDIALOG_H

#include "ui_SecurityCfgDialog.h"

#include <CfgDialog.h>

// Chooses the message security modes and security policies the server offers.
// Works on the SecurityFlags bit set only: exec() returns the confirmed bit set,
// or 0 when cancelled.
class SecurityConfigurationDialog : public CfgDialog, private Ui::SecurityCfgDialog
{
    Q_OBJECT
public:
    SecurityConfigurationDialog(QWidget* parent, int securityFlags);
    ~SecurityConfigurationDialog() override;

    // For an own certificate too weak for Basic256Sha256: that policy can no
    // longer be chosen. Call before exec().
    void disableBasic256Sha256();

public slots:
    void done(int r) override;

private slots:
    void UpdateMagicNumber();
    void UpdateCheckBoxesSlot(bool);

private:
    void createConnections();
    void initCheckBoxes();

    int m_securityFlags;
    bool m_basic256Sha256Disabled;
};

#endif // SECURITYCONFIGURATIONDIALOG_H
