#include "CertificatesManager.h"

#include "ui_CertificatesManager.h"

#include "OwnCertificateIssuer.h"
#include "OwnCertificateSettings.h"
#include <CertificateDetails.h>

#include <CfgFileDialog.h>
#include <CfgMessageBox.h>
#include <TRV_CFG_CoreInterface.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLocale>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <cerrno>

namespace S = OwnCertificateSettings;

namespace {

const int PathRole = Qt::UserRole;
const int DateRole = Qt::UserRole + 1;

bool sameContent(const QString& a, const QString& b)
{
    if (!QFileInfo(a).isFile() || !QFileInfo(b).isFile())
        return false;
    QFile first(a);
    QFile second(b);
    if (!first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    return first.size() == second.size() && first.readAll() == second.readAll();
}

// Whether a folder entry of that name is there, a link that leads nowhere
// included: writing to it would write where the link points.
bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// QFile's own static calls drop the reason of a failure.
bool renameFile(const QString& from, const QString& to, QString* reason)
{
    QFile file(from);
    if (file.rename(to))
        return true;
    *reason = file.errorString();
    return false;
}

bool removeFile(const QString& path, QString* reason)
{
    QFile file(path);
    if (file.remove())
        return true;
    *reason = file.errorString();
    return false;
}

// Qt's folder operations report no reason; the system's is still in errno.
QString folderError(const QString& folder)
{
    const QString reason = qt_error_string(errno);
    return CertificatesManager::tr("The folder \"%1\" could not be created: %2.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

// "name (2).der", "name (3).der", ... : the first name not taken in folder.
QString freeName(const QDir& folder, const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base, QString::number(n), suffix);
        if (!taken(folder.absoluteFilePath(candidate)))
            return candidate;
    }
}

QFileInfoList filesIn(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

CertificatesManager::CertificatesManager(const QString& pkiFolder, const QString& serverName,
                                         TRV_CFG_CoreInterface* core, QWidget* parent)
    : CfgDialog(parent), m_pUi(new Ui::CertificatesManagerClass), m_pkiFolder(pkiFolder),
      m_serverName(serverName), m_core(core)
{
    m_pUi->setupUi(this);
    setModal(true);
    m_pUi->m_pPkiFolderLabel->setText(QDir::toNativeSeparators(m_pkiFolder));
    for (QTreeWidget* tree : {m_pUi->m_pOwnTree, m_pUi->m_pTrustedTree, m_pUi->m_pRejectedTree}) {
        setHeaders(tree);
        tree->sortByColumn(CommonNameColumn, Qt::AscendingOrder);
        connect(tree, SIGNAL(itemSelectionChanged()), this, SLOT(updateButtonsSlot()));
    }
    connect(m_pUi->m_pTabWidget, SIGNAL(currentChanged(int)), this, SLOT(updateButtonsSlot()));
    connect(m_pUi->m_pTrustButton, SIGNAL(clicked()), this, SLOT(trustSlot()));
    connect(m_pUi->m_pRejectButton, SIGNAL(clicked()), this, SLOT(rejectSlot()));
    connect(m_pUi->m_pDeleteButton, SIGNAL(clicked()), this, SLOT(deleteSlot()));
    connect(m_pUi->m_pImportButton, SIGNAL(clicked()), this, SLOT(importSlot()));
    connect(m_pUi->m_pRegenerateButton, SIGNAL(clicked()), this, SLOT(regenerateSlot()));
    connect(m_pUi->m_pButtonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(m_pUi->m_pButtonBox, SIGNAL(helpRequested()), this, SLOT(showOnlineHelp()));
    refreshSlot();
    setOnlineHelpKey(2397);
}

CertificatesManager::~CertificatesManager()
{
    delete m_pUi;
}

_OwnCertificateRegeneration CertificatesManager::getCertificateRegenerationDetails() const
{
    return m_regeneration;
}

QString CertificatesManager::folderPath(const char* folder) const
{
    return QDir(m_pkiFolder).absoluteFilePath(QLatin1String(folder));
}

void CertificatesManager::setHeaders(QTreeWidget* tree)
{
    tree->setColumnCount(ColumnCount);
    tree->setHeaderLabels({tr("Name"), tr("Application URI"), tr("Valid from"), tr("Valid to"),
                           tr("Status"), tr("Key size"), tr("Signature hash"),
                           tr("Thumbprint (SHA-1)"), tr("File")});
}

void CertificatesManager::refreshSlot()
{
    fillTree(m_pUi->m_pOwnTree, S::OwnFolder);
    fillTree(m_pUi->m_pTrustedTree, S::TrustedFolder);
    fillTree(m_pUi->m_pRejectedTree, S::RejectedFolder);
    updateButtonsSlot();
}

void CertificatesManager::fillTree(QTreeWidget* tree, const char* folder)
{
    tree->setSortingEnabled(false);
    tree->clear();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QLocale locale;
    for (const QFileInfo& file : filesIn(folderPath(folder))) {
        const CertificateDetails details = CertificateDetails::fromFile(file.absoluteFilePath());
        auto* item = new QTreeWidgetItem(tree);
        item->setText(FileColumn, file.fileName());
        item->setData(FileColumn, PathRole, file.absoluteFilePath());
        item->setToolTip(FileColumn, QDir::toNativeSeparators(file.absoluteFilePath()));
        if (details.kind() == CertificateDetails::PrivateKey) {
            item->setText(StatusColumn, tr("Private key"));
            continue;
        }
        if (!details.isCertificate()) {
            item->setText(StatusColumn, tr("Unreadable"));
            item->setToolTip(StatusColumn, tr("The file is not a certificate."));
            for (int c = 0; c < ColumnCount; ++c)
                item->setForeground(
                    c, QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
            continue;
        }
        item->setText(CommonNameColumn, details.commonName());
        item->setText(ApplicationUriColumn, details.applicationUri());
        item->setText(ValidFromColumn,
                      locale.toString(details.validFrom().toLocalTime(), QLocale::ShortFormat));
        item->setData(ValidFromColumn, DateRole, details.validFrom());
        item->setText(ValidToColumn,
                      locale.toString(details.validTo().toLocalTime(), QLocale::ShortFormat));
        item->setData(ValidToColumn, DateRole, details.validTo());
        item->setText(KeySizeColumn, QString::number(details.keySize()));
        item->setText(SignatureHashColumn, details.signatureHash());
        item->setText(ThumbprintColumn, details.thumbprint());
        switch (details.validityAt(now)) {
        case CertificateDetails::Valid:
            item->setText(StatusColumn, tr("Valid"));
            break;
        case CertificateDetails::Expired:
            item->setText(StatusColumn, tr("Expired"));
            item->setToolTip(StatusColumn, tr("The certificate has expired."));
            break;
        case CertificateDetails::NotYetValid:
            item->setText(StatusColumn, tr("Not yet valid"));
            item->setToolTip(StatusColumn, tr("The certificate is not valid yet."));
            break;
        }
        if (details.validityAt(now) != CertificateDetails::Valid) {
            for (int c = 0; c < ColumnCount; ++c)
                item->setForeground(c, QBrush(Qt::red));
        }
    }
    tree->setSortingEnabled(true);
    for (int c = 0; c < ColumnCount; ++c)
        tree->resizeColumnToContents(c);
}

QTreeWidget* CertificatesManager::currentTree() const
{
    QWidget* tab = m_pUi->m_pTabWidget->currentWidget();
    if (tab == m_pUi->m_pTrustedTab)
        return m_pUi->m_pTrustedTree;
    if (tab == m_pUi->m_pRejectedTab)
        return m_pUi->m_pRejectedTree;
    return m_pUi->m_pOwnTree;
}

QString CertificatesManager::selectedPath(QTreeWidget* tree) const
{
    const QList<QTreeWidgetItem*> items = tree->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(FileColumn, PathRole).toString();
}

void CertificatesManager::selectFile(QTreeWidget* tree, const QString& path)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        if (item->data(FileColumn, PathRole).toString() == path) {
            tree->setCurrentItem(item);
            return;
        }
    }
}

void CertificatesManager::updateButtonsSlot()
{
    QTreeWidget* tree = currentTree();
    const QList<QTreeWidgetItem*> items = tree->selectedItems();
    const bool selected = !items.isEmpty();
    const bool certificate = selected && !items.first()->text(ThumbprintColumn).isEmpty();
    m_pUi->m_pTrustButton->setEnabled(certificate && tree == m_pUi->m_pRejectedTree);
    m_pUi->m_pRejectButton->setEnabled(certificate && tree == m_pUi->m_pTrustedTree);
    // The own pair is replaced by issuing a new one, never deleted on its own.
    m_pUi->m_pDeleteButton->setEnabled(selected && tree != m_pUi->m_pOwnTree);
}

bool CertificatesManager::moveToFolder(const QString& path, const char* folder)
{
    const QString target = folderPath(folder);
    if (!QDir().mkpath(target)) {
        CfgMessageBox::ShowError(folderError(target));
        return false;
    }
    const QString name = QFileInfo(path).fileName();
    const QString destination = QDir(target).absoluteFilePath(name);
    QString reason;
    auto failed = [&] {
        return tr("The file \"%1\" could not be moved to the folder \"%2\": %3.")
            .arg(name, QDir::toNativeSeparators(target), reason);
    };
    if (!taken(destination)) {
        if (!renameFile(path, destination, &reason)) {
            CfgMessageBox::ShowError(failed());
            return false;
        }
        return true;
    }

    const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
        tr("The folder \"%1\" already holds a file named \"%2\".\nReplace it?")
            .arg(QDir::toNativeSeparators(target), name),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    // A link that leads nowhere holds nothing to keep; moving onto it would
    // write where it points.
    if (!QFileInfo::exists(destination)) {
        if (!removeFile(destination, &reason) || !renameFile(path, destination, &reason)) {
            CfgMessageBox::ShowError(failed());
            return false;
        }
        return true;
    }
    // Set the old file aside first, so that a failed move can put it back.
    QTemporaryDir aside(QDir(target).absoluteFilePath(QStringLiteral(".replaced-XXXXXX")));
    const QString asidePath = aside.filePath(name);
    if (!aside.isValid()) {
        reason = aside.errorString();
        CfgMessageBox::ShowError(failed());
        return false;
    }
    if (!renameFile(destination, asidePath, &reason)) {
        CfgMessageBox::ShowError(failed());
        return false;
    }
    if (!renameFile(path, destination, &reason)) {
        QString restoreReason;
        if (!renameFile(asidePath, destination, &restoreReason)) {
            aside.setAutoRemove(false);
            CfgMessageBox::ShowError(failed() + QLatin1Char('\n') +
                                     tr("The file it should replace is kept in \"%1\".")
                                         .arg(QDir::toNativeSeparators(asidePath)));
            return false;
        }
        CfgMessageBox::ShowError(failed());
        return false;
    }
    return true;
}

void CertificatesManager::trustSlot()
{
    const QString path = selectedPath(m_pUi->m_pRejectedTree);
    if (path.isEmpty())
        return;
    moveToFolder(path, S::TrustedFolder);
    refreshSlot();
}

void CertificatesManager::rejectSlot()
{
    const QString path = selectedPath(m_pUi->m_pTrustedTree);
    if (path.isEmpty())
        return;
    moveToFolder(path, S::RejectedFolder);
    refreshSlot();
}

void CertificatesManager::deleteSlot()
{
    QTreeWidget* tree = currentTree();
    if (tree == m_pUi->m_pOwnTree)
        return;
    const QString path = selectedPath(tree);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
        tr("Delete the file \"%1\" from the folder \"%2\"?\nThis cannot be undone.")
            .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath())),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    QString reason;
    if (!removeFile(path, &reason))
        CfgMessageBox::ShowError(tr("The file \"%1\" could not be deleted: %2.")
                                     .arg(QDir::toNativeSeparators(path), reason));
    refreshSlot();
}

void CertificatesManager::importSlot()
{
    QString directory;
    if (!m_core || m_core->getBrowseStartDirectory(directory) != 0)
        directory = QDir::currentPath();
    const QString source =
        CfgFileDialog::getOpenFileName(this, tr("Import certificate"), directory,
                                       tr("Certificates (*.der *.cer *.crt *.pem);;All files (*)"));
    if (source.isEmpty())
        return;

    const QFileInfo sourceInfo(source);
    const CertificateDetails details = CertificateDetails::fromFile(source);
    if (!details.isCertificate()) {
        CfgMessageBox::ShowError(
            tr("The file \"%1\" is not a certificate (DER or PEM). It was not imported.")
                .arg(QDir::toNativeSeparators(source)));
        return;
    }

    const QString trusted = folderPath(S::TrustedFolder);
    if (!QDir().mkpath(trusted)) {
        CfgMessageBox::ShowError(folderError(trusted));
        return;
    }
    for (const QFileInfo& file : filesIn(trusted)) {
        const CertificateDetails existing = CertificateDetails::fromFile(file.absoluteFilePath());
        if (existing.isCertificate() && existing.thumbprint() == details.thumbprint()) {
            CfgMessageBox::ShowInformation(
                tr("The certificate is already trusted (file \"%1\").").arg(file.fileName()));
            selectFile(m_pUi->m_pTrustedTree, file.absoluteFilePath());
            m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pTrustedTab);
            return;
        }
    }

    // The server reads DER: a PEM file is stored in its DER form.
    const QString suffix = sourceInfo.suffix().toLower();
    const QString name = (suffix == QLatin1String("der") || suffix == QLatin1String("cer"))
                             ? sourceInfo.fileName()
                             : sourceInfo.completeBaseName() + QStringLiteral(".der");
    const QString destination = QDir(trusted).absoluteFilePath(name);
    if (taken(destination)) {
        const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
            tr("The folder \"%1\" already holds a file named \"%2\".\nReplace it?")
                .arg(QDir::toNativeSeparators(trusted), name),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        // QSaveFile writes to the file a link points to: the link itself is
        // what the folder holds under that name.
        QString reason;
        if (QFileInfo(destination).isSymLink() && !removeFile(destination, &reason)) {
            CfgMessageBox::ShowError(tr("The certificate could not be written to \"%1\": %2.")
                                         .arg(QDir::toNativeSeparators(destination), reason));
            return;
        }
    }
    // QSaveFile: the file being replaced stays whole until the new one is.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly) || out.write(details.der()) != details.der().size() ||
        !out.commit()) {
        CfgMessageBox::ShowError(
            tr("The certificate could not be written to \"%1\": %2.")
                .arg(QDir::toNativeSeparators(destination), out.errorString()));
        return;
    }
    refreshSlot();
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pTrustedTab);
    selectFile(m_pUi->m_pTrustedTree, QFileInfo(destination).absoluteFilePath());
}

QString CertificatesManager::regenerationError(int status, const QString& detail) const
{
    const QString kept = tr("The current certificate is kept.");
    switch (status) {
    case OwnCertificateIssuer::GeneratorMissing:
        return tr("The certificate generator was not found:\n%1").arg(detail) + QLatin1Char('\n') +
               kept;
    case OwnCertificateIssuer::GeneratorNotStarted:
        return tr("The certificate generator could not be started.\n%1").arg(detail) +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::GeneratorTimedOut:
        return tr("The certificate generator did not finish within %1 seconds.")
                   .arg(S::GeneratorTimeoutMs / 1000) +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::GeneratorFailed:
        return tr("The certificate generator failed: %1").arg(detail) + QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::IncompleteOutput:
        return tr("The certificate generator did not produce one certificate and one private "
                  "key.") +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::InstallFailed:
        return tr("The new certificate could not be put into the folder \"%1\".").arg(detail) +
               QLatin1Char('\n') + kept;
    default:
        return tr("The new certificate could not be put into the folder \"own\", and the "
                  "previous certificate files could not be put back. They are kept in \"%1\".")
            .arg(detail);
    }
}

void CertificatesManager::regenerateSlot()
{
    if (m_serverName.trimmed().isEmpty()) {
        CfgMessageBox::ShowError(
            tr("The server has no name. Enter a server name before issuing a certificate."));
        return;
    }
    const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
        tr("Issue a new application certificate for \"%1\"?\nThe current certificate and "
           "private key are replaced once the new ones are complete. Clients that trust the "
           "current certificate must trust the new one.")
            .arg(m_serverName),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OwnCertificateIssuer::Result result =
        OwnCertificateIssuer::issue(m_pkiFolder, m_serverName, QHostInfo::localHostName());
    QApplication::restoreOverrideCursor();
    refreshSlot();
    if (result.status != OwnCertificateIssuer::Issued) {
        CfgMessageBox::ShowError(regenerationError(result.status, result.detail));
        return;
    }
    m_regeneration.regenerated = true;
    m_regeneration.certificateFileName = result.certificateFileName;
    m_regeneration.privateKeyFileName = result.privateKeyFileName;
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pOwnTab);
    CfgMessageBox::ShowInformation(
        tr("A new application certificate was issued:\n%1").arg(result.certificateFileName));
}

void CertificatesManager::rejectOldCertificates()
{
    const QString trusted = folderPath(S::TrustedFolder);
    const QString rejected = folderPath(S::RejectedFolder);
    QStringList moved;
    QStringList failed;
    for (const QFileInfo& file : filesIn(trusted)) {
        const CertificateDetails details = CertificateDetails::fromFile(file.absoluteFilePath());
        if (!details.isTooWeakForBasic256Sha256())
            continue;
        if (!QDir().mkpath(rejected)) {
            failed << file.fileName();
            continue;
        }
        const QDir rejectedDir(rejected);
        QString name = file.fileName();
        if (taken(rejectedDir.absoluteFilePath(name))) {
            // The same bytes are already rejected: the trusted copy can go
            // without losing anything. Otherwise keep both under a new name.
            if (sameContent(file.absoluteFilePath(), rejectedDir.absoluteFilePath(name))) {
                if (QFile::remove(file.absoluteFilePath()))
                    moved << file.fileName();
                else
                    failed << file.fileName();
                continue;
            }
            name = freeName(rejectedDir, name);
        }
        if (QFile::rename(file.absoluteFilePath(), rejectedDir.absoluteFilePath(name)))
            moved << file.fileName();
        else
            failed << file.fileName();
    }
    refreshSlot();
    if (!failed.isEmpty())
        CfgMessageBox::ShowError(
            tr("These trusted certificates cannot be used with Basic256Sha256, but they could "
               "not be moved to the rejected certificates:\n%1")
                .arg(failed.join(QLatin1Char('\n'))));
    if (!moved.isEmpty())
        CfgMessageBox::ShowInformation(
            tr("These trusted certificates cannot be used with Basic256Sha256 (key shorter than "
               "2048 bits or SHA-1 signature) and were moved to the rejected certificates:\n%1")
                .arg(moved.join(QLatin1Char('\n'))));
}

void CertificatesManager::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        for (QTreeWidget* tree : {m_pUi->m_pOwnTree, m_pUi->m_pTrustedTree, m_pUi->m_pRejectedTree})
            setHeaders(tree);
        refreshSlot();
    }
    CfgDialog::changeEvent(event);
}
