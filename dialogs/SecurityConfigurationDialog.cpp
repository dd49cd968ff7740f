#include "SecurityConfigurationDialog.h"

#include "DialogResult.h"

#include <CfgMessageBox.h>
#include <OnlineHelpKeys.h>
#include <UAServerSection.h>

#include <algorithm>

SecurityConfigurationDialog::SecurityConfigurationDialog(QWidget* parent, int securityFlags)
    : CfgDialog(parent), m_securityFlags(securityFlags)
{
    setupUi(this);
    m_basic256Sha256Disabled = false;
    createConnections();
    initCheckBoxes();
    setOnlineHelpKey(OnlineHelpKeys::SecurityConfiguration);
}

SecurityConfigurationDialog::~SecurityConfigurationDialog() = default;

// The policies that need mode Sign or SignAndEncrypt; None is left out because it follows mode
// None.
QVector<QCheckBox*> SecurityConfigurationDialog::securePolicyBoxes() const
{
    return {m_pSecurityPolicyBasic128CheckBox, m_pSecurityPolicyBasic256CheckBox,
            m_pSecurityPolicyBasic256Sha256CheckBox, m_pSecurityPolicyAes128Sha256RsaOaepCheckBox,
            m_pSecurityPolicyAes256Sha256RsaPssCheckBox};
}

// The part of securePolicyBoxes() that disableBasic256Sha256() locks. A further SHA-256 policy has
// to be added to both lists, and to initCheckBoxes() and UpdateMagicNumber() for its bit.
QVector<QCheckBox*> SecurityConfigurationDialog::sha256PolicyBoxes() const
{
    return {m_pSecurityPolicyBasic256Sha256CheckBox, m_pSecurityPolicyAes128Sha256RsaOaepCheckBox,
            m_pSecurityPolicyAes256Sha256RsaPssCheckBox};
}

// The slot calls setChecked() on these same boxes. clicked() is not emitted for that, so the slot
// does not call itself again.
void SecurityConfigurationDialog::createConnections()
{
    // Policy None follows mode None and is never clicked itself.
    connect(m_pSecurityModeNoneCheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pSecurityModeSignCheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pSecurityModeSignECheckBox, SIGNAL(clicked(bool)), this,
            SLOT(UpdateCheckBoxesSlot(bool)));
    for (QCheckBox* box : securePolicyBoxes())
        connect(box, SIGNAL(clicked(bool)), this, SLOT(UpdateCheckBoxesSlot(bool)));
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
    if (!m_basic256Sha256Disabled) {
        m_pSecurityPolicyBasic256Sha256CheckBox->setChecked(flags &
                                                            UAServerSection::PolicyBasic256Sha256);
        m_pSecurityPolicyAes128Sha256RsaOaepCheckBox->setChecked(
            flags & UAServerSection::PolicyAes128Sha256RsaOaep);
        m_pSecurityPolicyAes256Sha256RsaPssCheckBox->setChecked(
            flags & UAServerSection::PolicyAes256Sha256RsaPss);
    }
    // The flags passed in may break the coupling rules, and this call repairs them. With
    // PolicyBasic256 alone, no mode is set: the warning appears, mode and policy None get checked,
    // and Basic256 is cleared.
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

    const QVector<QCheckBox*> secure = securePolicyBoxes();
    if (!m_pSecurityModeSignCheckBox->isChecked() && !m_pSecurityModeSignECheckBox->isChecked()) {
        for (QCheckBox* box : secure)
            box->setEnabled(false);
        for (QCheckBox* box : secure)
            box->setChecked(false);
        updateDeprecatedNotes();
        return;
    }

    m_pSecurityPolicyBasic128CheckBox->setEnabled(true);
    m_pSecurityPolicyBasic256CheckBox->setEnabled(true);
    if (!m_basic256Sha256Disabled) {
        for (QCheckBox* box : sha256PolicyBoxes())
            box->setEnabled(true);
    }
    updateDeprecatedNotes();
    // A secure mode never pairs with nothing. The policy ticked for it is
    // Basic256Sha256: Basic128Rsa15 is withdrawn (its RSA PKCS#1 v1.5 padding
    // has known attacks, and today's clients refuse it), so it is ticked only
    // while the own certificate's key is too short for Basic256Sha256.
    if (std::none_of(secure.begin(), secure.end(), [](QCheckBox* box) { return box->isChecked(); }))
        (m_basic256Sha256Disabled ? m_pSecurityPolicyBasic128CheckBox
                                  : m_pSecurityPolicyBasic256Sha256CheckBox)
            ->setChecked(true);
}

void SecurityConfigurationDialog::updateDeprecatedNotes()
{
    // A note reads as part of its box: greyed out with it.
    m_pSecurityPolicyBasic128DeprecatedLabel->setEnabled(
        m_pSecurityPolicyBasic128CheckBox->isEnabled());
    m_pSecurityPolicyBasic256DeprecatedLabel->setEnabled(
        m_pSecurityPolicyBasic256CheckBox->isEnabled());
}

// Rebuilds the flags from zero, so bits of boxes that were unchecked do not linger. Sign with
// Basic256 gives ModeSign + PolicyBasic256. Adding equals setting bits only as long as each
// constant has a bit of its own.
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
    if (m_pSecurityPolicyAes128Sha256RsaOaepCheckBox->isChecked())
        m_securityFlags += UAServerSection::PolicyAes128Sha256RsaOaep;
    if (m_pSecurityPolicyAes256Sha256RsaPssCheckBox->isChecked())
        m_securityFlags += UAServerSection::PolicyAes256Sha256RsaPss;
}

// Meant to be called once per dialog, since each call appends the note to the box texts again.
// m_securityFlags keeps its old value until done() recomputes it.
void SecurityConfigurationDialog::disableBasic256Sha256()
{
    // Every SHA-256 policy needs a key of at least 2048 bits on the own
    // certificate, not only Basic256Sha256.
    m_basic256Sha256Disabled = true;
    const QString note = tr("\n(unsupported encryption on own certificate)", "TRV_STRING_ID_04715");
    // Unchecking matters as much as disabling: a box left checked would still add its bit to the
    // result.
    for (QCheckBox* box : sha256PolicyBoxes()) {
        box->setEnabled(false);
        box->setChecked(false);
        box->setText(box->text() + note);
    }
    // When a SHA-256 policy was the only secure one, a secure mode would now
    // pair with nothing and an OK would leave the server without that mode's
    // endpoints: fall back to Basic128Rsa15 as the coupling rules do.
    const bool secureMode =
        m_pSecurityModeSignCheckBox->isChecked() || m_pSecurityModeSignECheckBox->isChecked();
    // With Sign and only Basic256Sha256 chosen, the loop above has cleared that policy and
    // Basic128Rsa15 takes its place. With mode None alone nothing is added.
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
    // Unlike the dialogs that return a DialogResult code, a value of 1 or 2 here is a set of flags
    // and says nothing about whether the user changed anything.
    CfgDialog::done(m_securityFlags);
}
