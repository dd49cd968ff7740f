#ifndef SECURITYCONFIGURATIONDIALOG_H
#define SECURITYCONFIGURATIONDIALOG_H

#include "ui_SecurityCfgDialog.h"

#include <CfgDialog.h>

#include <QVector>

// Chooses the message security modes and security policies the server offers.
// Works on the SecurityFlags bit set only: exec() returns the confirmed bit set,
// or 0 when cancelled.
class SecurityConfigurationDialog : public CfgDialog, private Ui::SecurityCfgDialog
{
    Q_OBJECT
public:
    SecurityConfigurationDialog(QWidget* parent, int securityFlags);
    ~SecurityConfigurationDialog() override;

    // For an own certificate too weak for the SHA-256 policies (Basic256Sha256,
    // Aes128_Sha256_RsaOaep, Aes256_Sha256_RsaPss): they can no longer be
    // chosen. Call before exec().
    void disableBasic256Sha256();

public slots:
    void done(int r) override;

private slots:
    void UpdateMagicNumber();
    void UpdateCheckBoxesSlot(bool);

private:
    void createConnections();
    void initCheckBoxes();
    void updateDeprecatedNotes();
    // Basic128Rsa15, Basic256, Basic256Sha256, Aes128_Sha256_RsaOaep,
    // Aes256_Sha256_RsaPss: the policies that pair with Sign and SignAndEncrypt.
    QVector<QCheckBox*> securePolicyBoxes() const;
    // The last three: they need a key of at least 2048 bits.
    QVector<QCheckBox*> sha256PolicyBoxes() const;

    int m_securityFlags;
    bool m_basic256Sha256Disabled; // and with it the other SHA-256 policies
};

#endif // SECURITYCONFIGURATIONDIALOG_H
