/*
 * Shows the discovery server's URL and certificate path from the element, together with a profile
 * name handed in by the caller. Edits stay in the widgets until done() accepts them;
 * storeSettings() then writes URL and certificate path, and a comparison with the text recorded in
 * the constructor yields the result code. The core interface serves just to find a start folder
 * for the file chooser.
 */
#include "DiscoverySettingsDialog.h"

#include "DialogResult.h"

#include "TRV_CFG_CoreInterface.h"

#include <CfgMessageBox.h>
#include <FileDialog.h>
#include <OnlineHelpKeys.h>
#include <UAServerSection.h>

#include <QDir>

// The element is a handle to the caller's node, so storing changes the caller's document. Its text
// is taken here, ahead of any edit, as the baseline for done().
DiscoverySettingsDialog::DiscoverySettingsDialog(TRV_CFG_CoreInterface* core, QWidget* parent,
                                                 QDomElement element, QString discoveryProfile)
    : CfgDialog(parent), m_element(element), m_elementTextAtOpen(elementText(element)),
      m_discoveryProfile(discoveryProfile), m_core(core)
{
    setupUi(this);
    connect(m_pDiscoveryCertifPushButton, SIGNAL(clicked()), this, SLOT(browseCertificateSlot()));
    // After the chooser closed, Enter means OK, not the chooser once more.
    m_pDiscoveryCertifPushButton->setAutoDefault(false);
    loadSettings();
    setOnlineHelpKey(OnlineHelpKeys::DiscoveryRegistration);
}

DiscoverySettingsDialog::~DiscoverySettingsDialog() = default;

QString DiscoverySettingsDialog::elementText(const QDomElement& element)
{
    return DialogResult::elementText(element);
}

// The profile comes from the constructor argument, not from the element, and storeSettings() does
// not write it back.
void DiscoverySettingsDialog::loadSettings()
{
    // Cursor to the start, so that the beginning of a long text is visible.
    m_pDiscoveryUrlLineEdit->setText(
        UAServerSection::attribute(m_element, UAServerSection::DiscoveryServerEndPoint));
    m_pDiscoveryUrlLineEdit->setCursorPosition(0);
    m_pDiscoveryProfileLineEdit->setText(m_discoveryProfile);
    m_pDiscoveryProfileLineEdit->setCursorPosition(0);
    m_pDiscoveryCertifLineEdit->setText(
        UAServerSection::attribute(m_element, UAServerSection::DiscoveryServerCertificate));
    m_pDiscoveryCertifLineEdit->setCursorPosition(0);
    // A long path reads in full as the field's tip.
    m_pDiscoveryCertifLineEdit->setToolTip(m_pDiscoveryCertifLineEdit->text());
}

void DiscoverySettingsDialog::browseCertificateSlot()
{
    QString directory;
    // A null core or a nonzero return code falls back to the process's working directory.
    if (!m_core || m_core->getBrowseStartDirectory(directory) != 0)
        directory = QDir::currentPath();
    const QString file = FileDialog::getOpenFileName(
        this, tr("Select Certificate", "TRV_STRING_ID_02596"), directory, QStringLiteral("*.der"));
    if (!file.isEmpty()) {
        // Only the path is taken over; the file is neither read nor copied here. On Windows
        // C:/certs/a.der becomes C:\certs\a.der. A cancelled chooser leaves the field as it was.
        m_pDiscoveryCertifLineEdit->setText(QDir::toNativeSeparators(file));
        m_pDiscoveryCertifLineEdit->setCursorPosition(0);
        m_pDiscoveryCertifLineEdit->setToolTip(m_pDiscoveryCertifLineEdit->text());
    }
}

void DiscoverySettingsDialog::storeSettings()
{
    // Both are written every time, also when unchanged or empty.
    UAServerSection::setAttribute(m_element, UAServerSection::DiscoveryServerEndPoint,
                                  m_pDiscoveryUrlLineEdit->text());
    UAServerSection::setAttribute(m_element, UAServerSection::DiscoveryServerCertificate,
                                  m_pDiscoveryCertifLineEdit->text());
}

void DiscoverySettingsDialog::done(int r)
{
    if (r == 0) {
        CfgDialog::done(DialogResult::Cancelled);
        return;
    }
    // An empty URL is allowed but needs confirmation. No returns before anything is stored, so the
    // dialog stays open; Yes, the preselected answer, goes on and stores the empty URL.
    if (m_pDiscoveryUrlLineEdit->text().isEmpty()) {
        const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
            tr("The local server application will not be registered to discovery server unless "
               "a valid Discovery Server Url is provided.\nAre you sure you want to continue?",
               "TRV_STRING_ID_02682"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer == QMessageBox::No)
            return;
    }
    storeSettings();
    // Must follow storeSettings(), since it compares the element as it now reads with the text at
    // opening; without a difference r is passed on.
    CfgDialog::done(DialogResult::afterEdit(m_elementTextAtOpen, m_element, r));
}
