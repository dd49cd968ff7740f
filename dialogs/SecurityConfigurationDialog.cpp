#include "SecurityConfigurationDialog.h"

#include "DialogResult.h"

#include <CfgMessageBox.h>
#include <UAServerSection.h>

SecurityConfigurationDialog::SecurityConfigurationDialog(QWidget* parent, int securityFlags)
    : CfgDialog(parent), m_securityFlags(securityFlags)
{
    setupUi(this);
    m_basic256Sha256Disabled = false;
    createConnections();
    initCheckBoxes();
    setOnlineHelpKey(2260);
}

SecurityConfigurationDialog::~SecurityConfigurationDialog() = default;

void SecurityConfigurationDialog::createConnections()
{
    // Policy None follows mode None and is never clicked itself.
    connect(m_pSecurityModeNoneCheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pSecurityModeSignCheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pSecurityModeSignECheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pSecurityPolicyBasic128CheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pSecurityPolicyBasic256CheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pSecurityPolicyBasic256Sha256CheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
}

void SecurityConfigurationDialog::initCheckBoxes()
{
    const int flags = m_securityFlags;
    m_pSecurityModeNoneCheckBox->setChecked(flags & UAServerSection::ModeNone);
    m_pSecurityModeSignCheckBox->setChecked(flags & UAServerSection::ModeSign);
    m_pSecurityModeSignECheckBox->setChecked(flags & UAServerSection::ModeSignAndEncrypt);
    m_pSecurityPolicyNoneCheckBox->setChecked(flags & UAServerSection::PolicyNone);
    m_pSecurityPolicyBasic128CheckBox->setChecked(flags & UAServerSection::PolicyBasic128Rsa15);
    m_pSecurityPolicyBasic256CheckBox->setChecked(flags & UAServerSection::PolicyBasic256);
    if (!m_basic256Sha256Disabled)
        m_pSecurityPolicyBasic256Sha256CheckBox->setChecked(flags &
                                                            UAServerSection::PolicyBasic256Sha256);
    UpdateCheckBoxesSlot(false);
}

void SecurityConfigurationDialog::UpdateCheckBoxesSlot(bool)
{
    if (!m_pSecurityModeNoneCheckBox->isChecked() && !m_pSecurityModeSignCheckBox->isChecked() &&
        !m_pSecurityModeSignECheckBox->isChecked()) {
        CfgMessageBox::ShowWarning(tr("At least one of the security mode option has to be checked",
                                      "TRV_STRING_ID_02685"));
        m_pSecurityModeNoneCheckBox->setChecked(true);
    }

    m_pSecurityPolicyNoneCheckBox->setChecked(m_pSecurityModeNoneCheckBox->isChecked());

    if (!m_pSecurityModeSignCheckBox->isChecked() && !m_pSecurityModeSignECheckBox->isChecked()) {
        m_pSecurityPolicyBasic128CheckBox->setEnabled(false);
        m_pSecurityPolicyBasic256CheckBox->setEnabled(false);
        m_pSecurityPolicyBasic256Sha256CheckBox->setEnabled(false);
        m_pSecurityPolicyBasic128CheckBox->setChecked(false);
        m_pSecurityPolicyBasic256CheckBox->setChecked(false);
        m_pSecurityPolicyBasic256Sha256CheckBox->setChecked(false);
        return;
    }

    m_pSecurityPolicyBasic128CheckBox->setEnabled(true);
    m_pSecurityPolicyBasic256CheckBox->setEnabled(true);
    if (!m_basic256Sha256Disabled)
        m_pSecurityPolicyBasic256Sha256CheckBox->setEnabled(true);
    if (!m_pSecurityPolicyBasic128CheckBox->isChecked() &&
        !m_pSecurityPolicyBasic256CheckBox->isChecked() &&
        !m_pSecurityPolicyBasic256Sha256CheckBox->isChecked())
        m_pSecurityPolicyBasic128CheckBox->setChecked(true);
}

void SecurityConfigurationDialog::UpdateMagicNumber()
{
    m_securityFlags = 0;
    if (m_pSecurityModeNoneCheckBox->isChecked())
        m_securityFlags += UAServerSection::ModeNone;
    if (m_pSecurityModeSignCheckBox->isChecked())
        m_securityFlags += UAServerSection::ModeSign;
    if (m_pSecurityModeSignECheckBox->isChecked())
        m_securityFlags += UAServerSection::ModeSignAndEncrypt;
    if (m_pSecurityPolicyNoneCheckBox->isChecked())
        m_securityFlags += UAServerSection::PolicyNone;
    if (m_pSecurityPolicyBasic128CheckBox->isChecked())
        m_securityFlags += UAServerSection::PolicyBasic128Rsa15;
    if (m_pSecurityPolicyBasic256CheckBox->isChecked())
        m_securityFlags += UAServerSection::PolicyBasic256;
    if (m_pSecurityPolicyBasic256Sha256CheckBox->isChecked())
        m_securityFlags += UAServerSection::PolicyBasic256Sha256;
}

void SecurityConfigurationDialog::disableBasic256Sha256()
{
    m_basic256Sha256Disabled = true;
    m_pSecurityPolicyBasic256Sha256CheckBox->setEnabled(false);
    m_pSecurityPolicyBasic256Sha256CheckBox->setChecked(false);
    m_pSecurityPolicyBasic256Sha256CheckBox->setText(
        m_pSecurityPolicyBasic256Sha256CheckBox->text() +
        tr("\n(unsupported encryption on own certificate)", "TRV_STRING_ID_04715"));
    // When Basic256Sha256 was the only secure policy, a secure mode would now
    // pair with nothing and an OK would leave the server without that mode's
    // endpoints: fall back to Basic128Rsa15 as the coupling rules do.
    const bool secureMode =
        m_pSecurityModeSignCheckBox->isChecked() || m_pSecurityModeSignECheckBox->isChecked();
    if (secureMode && !m_pSecurityPolicyBasic128CheckBox->isChecked() &&
        !m_pSecurityPolicyBasic256CheckBox->isChecked())
        m_pSecurityPolicyBasic128CheckBox->setChecked(true);
}

void SecurityConfigurationDialog::done(int r)
{
    if (r == 0) {
        CfgDialog::done(DialogResult::Cancelled);
        return;
    }
    // The result code carries the chosen bit set; it always holds a mode bit,
    // so it never reads as a cancel.
    UpdateMagicNumber();
    CfgDialog::done(m_securityFlags);
}
