/*
 * Loads the token policy elements into three checkable groups and writes them back on OK. The
 * constructor records the element's text before anything can change it, then fills the widgets;
 * the DOM stays untouched until done() has validated the fields and, for a freshly browsed
 * certificate, copied it into the server's folder. Only then does storeSettings() edit the
 * element, and the text recorded at opening decides between an unchanged and a changed result. The
 * certificate field doubles as a message area, so its text is read through certificatePath(),
 * which strips the placeholder.
 */
#include "AuthenticationSettingsDialog.h"

#include "DialogResult.h"

#include <CfgMessageBox.h>
#include <FileDialog.h>
#include <OnlineHelpKeys.h>
#include <SafeFile.h>
#include <UAServerSection.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Shown in the certificate field while no user certificate is set; removed
// from the field's text wherever it is read.
QString g_noCertificateSelectedText;

// QDomElement is a handle to a shared node, so the by-value parameter still refers to the caller's
// document and later edits show up there. The placeholder must be translated before
// loadSettings(), which puts it into the field for an entry with an empty path.
AuthenticationSettingsDialog::AuthenticationSettingsDialog(QWidget* parent,
                                                           QDomElement tokenPolicies,
                                                           const QString& pkiFolder)
    : CfgDialog(parent), m_tokenPolicies(tokenPolicies),
      m_elementTextAtOpen(elementText(tokenPolicies)), m_pkiFolder(pkiFolder)
{
    setupUi(this);
    createConnections();
    m_pPasswordLineEdit->setEchoMode(QLineEdit::Password);
    g_noCertificateSelectedText = tr("-- NO CERTIFICATE SELECTED --", "TRV_STRING_ID_02584");
    m_pPolicyCertifLineEdit->setText(g_noCertificateSelectedText);
    loadSettings();
    setOnlineHelpKey(OnlineHelpKeys::AuthenticationSettings);
}

AuthenticationSettingsDialog::~AuthenticationSettingsDialog() = default;

QString AuthenticationSettingsDialog::elementText(const QDomElement& element)
{
    return DialogResult::elementText(element);
}

void AuthenticationSettingsDialog::createConnections()
{
    // clicked() fires for user actions but not for setChecked(), so filling the boxes from code
    // does not run the slot; loadSettings() therefore calls it itself.
    connect(m_pAnonymousGroupBox, SIGNAL(clicked(bool)), this, SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pUserNameGroupBox, SIGNAL(clicked(bool)), this, SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pCertificateGroupBox, SIGNAL(clicked(bool)), this, SLOT(UpdateCheckBoxesSlot(bool)));
    connect(m_pCertifPushButton, SIGNAL(clicked()), this, SLOT(browseCertificateSlot()));
    // Browse keeps the focus after its chooser closed; Enter then means OK,
    // not the chooser once more.
    m_pCertifPushButton->setAutoDefault(false);
}

// A field that shows just the placeholder yields an empty string, which validateSettings() rejects
// while the certificate group is checked. The empty check skips a pointless remove() when no
// placeholder text is set.
QString AuthenticationSettingsDialog::certificatePath() const
{
    QString path = m_pPolicyCertifLineEdit->text();
    if (!g_noCertificateSelectedText.isEmpty())
        path.remove(g_noCertificateSelectedText, Qt::CaseSensitive);
    return path;
}

QString AuthenticationSettingsDialog::userCertificatesFolder() const
{
    return m_pkiFolder + QDir::separator() + UAServerSection::UserCertificatesFolder;
}

// Walks the direct children in document order, each overwriting the fields of its type: with two
// user name entries "a" and "b", the field ends up showing "b". Entries of an unknown type are
// passed over here and left alone by storeSettings().
void AuthenticationSettingsDialog::loadSettings()
{
    const QString tokenPolicy = UAServerSection::TokenPolicy;
    for (QDomElement policy = m_tokenPolicies.firstChildElement(tokenPolicy); !policy.isNull();
         policy = policy.nextSiblingElement(tokenPolicy)) {
        const QString type = policy.attribute(UAServerSection::TokenType);
        if (type == UAServerSection::TokenTypeAnonymous) {
            m_pAnonymousGroupBox->setChecked(true);
        } else if (type == UAServerSection::TokenTypeUserName) {
            m_pUserNameGroupBox->setChecked(true);
            m_pUserNameLineEdit->setText(policy.attribute(UAServerSection::UserName));
            const QByteArray encoded = policy.attribute(UAServerSection::Password).toUtf8();
            m_pPasswordLineEdit->setText(QString::fromUtf8(QByteArray::fromBase64(encoded)));
        } else if (type == UAServerSection::TokenTypeCertificate) {
            m_pCertificateGroupBox->setChecked(true);
            const QString path = policy.attribute(UAServerSection::CertPath);
            m_pPolicyCertifLineEdit->setText(path.isEmpty() ? g_noCertificateSelectedText : path);
        }
    }
    // Covers an element without any known policy: no box was checked above, so Anonymous gets
    // checked. The argument is ignored.
    UpdateCheckBoxesSlot(false);
}

void AuthenticationSettingsDialog::UpdateCheckBoxesSlot(bool)
{
    // At least one policy is always offered.
    if (!m_pAnonymousGroupBox->isChecked() && !m_pUserNameGroupBox->isChecked() &&
        !m_pCertificateGroupBox->isChecked())
        m_pAnonymousGroupBox->setChecked(true);
}

bool AuthenticationSettingsDialog::replaceUserCertificate(QString* reason) const
{
    // The folder holds the one certificate the server trusts. The new file is
    // complete in the folder before the others go, so a failed copy leaves
    // the trusted file in place.
    const QString folder = userCertificatesFolder();
    if (!QFileInfo(folder).isDir()) {
        *reason = tr("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder));
        return false;
    }
    const QString name = QFileInfo(m_pickedCertificate).fileName();
    const QString target = folder + QDir::separator() + name;
    // Picking the file that already lies in the folder makes both canonical paths equal, so it is
    // not written over itself. A target that does not exist yet has an empty canonical path, which
    // differs from that of an existing picked file, and the copy is made.
    if (QFileInfo(target).canonicalFilePath() !=
            QFileInfo(m_pickedCertificate).canonicalFilePath() &&
        !SafeFile::write(target, m_pickedData, SafeFile::Shared, reason))
        return false;
    // Hidden and system files are listed too, as they would otherwise stay beside the new
    // certificate; subfolders are not touched.
    for (const QFileInfo& file :
         QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.fileName() != name)
            SafeFile::remove(file.absoluteFilePath(), nullptr);
    }
    return true;
}

void AuthenticationSettingsDialog::browseCertificateSlot()
{
    const QString file = FileDialog::getOpenFileName(
        this, tr("Select Certificate", "TRV_STRING_ID_02586"), QString(), QStringLiteral("*.der"));
    if (file.isEmpty())
        return;
    // The pick takes effect with OK only; what is read now is what OK copies.
    QByteArray data;
    // Reading into locals first keeps an earlier successful pick and the field's text intact when
    // this file cannot be read.
    QString reason;
    if (!SafeFile::readRegularFile(file, &data, &reason)) {
        CfgMessageBox::ShowError(tr("The certificate cannot be used: %1.").arg(reason));
        return;
    }
    m_pickedCertificate = file;
    m_pickedData = data;
    // The text is set exactly as stored in m_pickedCertificate, without converting separators,
    // because done() compares the two to decide whether a copy is due.
    m_pPolicyCertifLineEdit->setText(file);
}

// Checks the groups that are switched on; fields of an unchecked group may be empty, since its
// policy is not written. False leaves the dialog open with the input intact.
bool AuthenticationSettingsDialog::validateSettings()
{
    if (m_pUserNameGroupBox->isChecked() &&
        (m_pUserNameLineEdit->text().isEmpty() || m_pPasswordLineEdit->text().isEmpty())) {
        CfgMessageBox::ShowError(tr("The user name and password fields cannot be empty. Please "
                                    "specify a corresponding user name/password pair.",
                                    "TRV_STRING_ID_02588"));
        return false;
    }
    if (m_pCertificateGroupBox->isChecked() && certificatePath().isEmpty()) {
        CfgMessageBox::ShowError(tr("The certificate field cannot be empty. Please specify a "
                                    "corresponding certificate.",
                                    "TRV_STRING_ID_02589"));
        return false;
    }
    return true;
}

void AuthenticationSettingsDialog::storeSettings()
{
    // Without an element there is nothing to write to (and an element created
    // through a null document would outlive the throw-away document Qt makes).
    if (m_tokenPolicies.isNull())
        return;
    const QString tokenPolicy = UAServerSection::TokenPolicy;
    const QString tokenType = UAServerSection::TokenType;
    const QString tokenId = UAServerSection::TokenId;

    // A later entry of a type wins, as when loading.
    QDomElement anonymous, userName, certificate;
    for (QDomElement policy = m_tokenPolicies.firstChildElement(tokenPolicy); !policy.isNull();
         policy = policy.nextSiblingElement(tokenPolicy)) {
        const QString type = policy.attribute(tokenType);
        if (type == UAServerSection::TokenTypeAnonymous)
            anonymous = policy;
        else if (type == UAServerSection::TokenTypeUserName)
            userName = policy;
        else if (type == UAServerSection::TokenTypeCertificate)
            certificate = policy;
    }

    // The new element is attached before its attributes are set. That works because the returned
    // handle refers to the node in the tree, and it must come from the same document as its
    // parent.
    auto appendPolicy = [&]() {
        QDomElement policy = m_tokenPolicies.ownerDocument().createElement(tokenPolicy);
        m_tokenPolicies.appendChild(policy);
        return policy;
    };

    // An existing anonymous entry has no fields to update, so it stays as it is; rewriting nothing
    // also lets an unedited element compare equal in done().
    if (!m_pAnonymousGroupBox->isChecked()) {
        if (!anonymous.isNull())
            m_tokenPolicies.removeChild(anonymous);
    } else if (anonymous.isNull()) {
        QDomElement policy = appendPolicy();
        policy.setAttribute(tokenType, UAServerSection::TokenTypeAnonymous);
        policy.setAttribute(tokenId, UAServerSection::TokenIdAnonymous);
    }

    if (!m_pUserNameGroupBox->isChecked()) {
        if (!userName.isNull())
            m_tokenPolicies.removeChild(userName);
    } else {
        // An existing entry is updated in place, which keeps its position and any attributes not
        // set here.
        if (userName.isNull())
            userName = appendPolicy();
        userName.setAttribute(tokenType, UAServerSection::TokenTypeUserName);
        userName.setAttribute(tokenId, UAServerSection::TokenIdUserName);
        userName.setAttribute(UAServerSection::UserName, m_pUserNameLineEdit->text());
        // Base64 of the UTF-8 bytes, the reverse of the decoding in loadSettings(): "abc" is
        // stored as "YWJj". Both sides must change together.
        userName.setAttribute(UAServerSection::Password,
                              QString::fromLatin1(m_pPasswordLineEdit->text().toUtf8().toBase64()));
    }

    if (!m_pCertificateGroupBox->isChecked()) {
        if (!certificate.isNull())
            m_tokenPolicies.removeChild(certificate);
    } else {
        if (certificate.isNull())
            certificate = appendPolicy();
        certificate.setAttribute(tokenType, UAServerSection::TokenTypeCertificate);
        certificate.setAttribute(tokenId, UAServerSection::TokenIdCertificate);
        // The path goes in as the field shows it, also after a copy into the user certificate
        // folder; that folder is named separately, by the relative path below.
        certificate.setAttribute(UAServerSection::CertPath, certificatePath());
        certificate.setAttribute(
            UAServerSection::UserCertificates,
            UAServerSection::relativePkiPath(UAServerSection::UserCertificatesFolder));
    }
}

// The order matters: validation, then the file copy, then the DOM. A failure in either of the
// first two returns with the element unedited and the dialog still open.
void AuthenticationSettingsDialog::done(int r)
{
    if (r == 0) {
        CfgDialog::done(DialogResult::Cancelled);
        return;
    }
    if (!validateSettings())
        return;
    // Copies only while the field still names the picked file. If the path was edited by hand
    // after browsing, or the group was unchecked, the pick is dropped and the folder stays as it
    // is.
    if (!m_pickedCertificate.isEmpty() && m_pCertificateGroupBox->isChecked() &&
        certificatePath() == m_pickedCertificate) {
        QString reason;
        if (!replaceUserCertificate(&reason)) {
            CfgMessageBox::ShowError(
                tr("The user certificate could not be copied into the server's folder: %1")
                    .arg(reason));
            return;
        }
    }
    storeSettings();
    // For an r of 1 this gives 1 when the element's text equals that at opening and 2 when it
    // differs.
    CfgDialog::done(DialogResult::afterEdit(m_elementTextAtOpen, m_tokenPolicies, r));
}
