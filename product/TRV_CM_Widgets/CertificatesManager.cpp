#include "CertificatesManager.h"

#include "ui_CertificatesManager.h"

#include "CertificateDetailsDialog.h"
#include "CertificateNamesDialog.h"
#include "CertificateTreeItem.h"
#include "OwnCertificateIssuer.h"
#include "OwnCertificateRequest.h"
#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>
#include <DateTexts.h>

#include <CertificateChainVerifier.h>
#include <CertificateDetails.h>
#include <CertificateHelpers.h>
#include <CfgFileDialog.h>
#include <CfgMessageBox.h>
#include <ConfigRepository.h>
#include <HostNames.h>
#include <PkiFolders.h>
#include <ProductSettings.h>
#include <RevocationList.h>
#include <SafeFile.h>
#include <TRV_CFG_CoreInterface.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeWidget>
#include <QWindow>

namespace {

// The language of the catalogue the plug-in installed, not the system's.
QLocale listLocale()
{
    return QLocale(CertificatesManager::tr("en", "locale of the dates in the lists"));
}

// A moment as the lists and messages show it, as everywhere else.
QString dateText(const QDateTime& moment)
{
    return DateTexts::moment(moment, listLocale());
}

const int FolderRole = Qt::UserRole + 3;
// Names (and issuers, reasons, key files) up to this length show whole;
// longer ones give way in the middle, where the tip shows them whole.
const int ShownTextLength = 40;

// The folder each kind of file dialog ended in last, for the process: the
// next one of that kind starts there, the first in the user's documents.
QHash<int, QString>& lastFolders()
{
    static QHash<int, QString> folders;
    return folders;
}

QString startFolder(int kind)
{
    const QString last = lastFolders().value(kind);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void rememberFolder(int kind, const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        lastFolders().insert(kind, QFileInfo(chosenFile).absolutePath());
}

QString unquoted(QString value)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The thumbprint of the certificate the discovery server presents, as its
// ualds.ini names it (CertificateFile, or the store of CertificateStorePath);
// empty when there is no discovery server or it has no readable certificate.
QString discoveryServerThumbprint()
{
    const QString settings = CertificateHelpers::expandPath(
        QStringLiteral("%ALLUSERSPROFILE%\\OPC Foundation\\UA\\Discovery\\ualds.ini"));
    if (settings.isEmpty())
        return QString();
    const QString section = QStringLiteral("PKI");
    QString certificate = unquoted(CertificateHelpers::LoadValueFromIniFile(
        settings, section, QStringLiteral("CertificateFile")));
    if (certificate.isEmpty()) {
        const QString store = unquoted(CertificateHelpers::LoadValueFromIniFile(
            settings, section, QStringLiteral("CertificateStorePath")));
        if (store.isEmpty())
            return QString();
        const QDir certs(store + QStringLiteral("/own/certs"));
        const QStringList files = certs.entryList({QStringLiteral("*.der")}, QDir::Files);
        if (files.contains(QStringLiteral("ualdscert.der")))
            certificate = certs.filePath(QStringLiteral("ualdscert.der"));
        else if (files.size() == 1)
            certificate = certs.filePath(files.first());
    }
    QByteArray data;
    if (certificate.isEmpty() ||
        !SafeFile::readRegularFile(QDir::fromNativeSeparators(certificate), &data, nullptr))
        return QString();
    const CertificateDetails details = CertificateDetails::fromData(data);
    return details.isCertificate() ? details.thumbprint() : QString();
}

const char* const FolderNames[] = {PkiFolders::Own, PkiFolders::Trusted, PkiFolders::Rejected,
                                   PkiFolders::Issuers, PkiFolders::Crl};

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Whether a folder entry of that name is there, a link that leads nowhere
// included: writing to it would replace the link.
bool taken(const QFileInfo& info)
{
    return info.exists() || info.isSymLink();
}
bool taken(const QString& path)
{
    return taken(QFileInfo(path));
}

// Whether the file may be written at path: yes when nothing is there, else
// the user's answer to replacing what is.
bool mayReplace(const QString& path)
{
    if (!taken(path))
        return true;
    const QFileInfo info(path);
    return CfgMessageBox::ShowWarning(
               QCoreApplication::translate(
                   "CertificatesManager",
                   "The folder \"%1\" already holds a file named \"%2\".\nReplace it?")
                   .arg(native(info.absolutePath()), info.fileName()),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

// Qt's folder operations report no reason; the system's is still in errno.
QString folderError(const QString& folder)
{
    const QString reason = SafeFile::lastSystemReason();
    return CertificatesManager::tr("The folder \"%1\" could not be created: %2.")
        .arg(native(folder), reason);
}

// "name (2).der", "name (3).der", ... : the first name not taken in folder.
QString freeName(const QDir& folder, const QString& name)
{
    const QFileInfo info(name);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(base, QString::number(n), suffix);
        if (!taken(folder.absoluteFilePath(candidate)))
            return candidate;
    }
}

// Files of the PKI tree are named as the generator names its own.
QString storeName(const QString& commonName, const QString& thumbprint, const QString& suffix)
{
    return CertificateGeneratorContract::storeFileName(commonName, thumbprint, suffix);
}

// Fixed pitch: thumbprints are compared digit by digit, and take a third
// less room than in the proportional font.
QFont thumbprintFont()
{
    QFont font = QApplication::font();
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFileInfoList filesIn(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QByteArray pemOf(const QByteArray& der)
{
    QByteArray pem = "-----BEGIN CERTIFICATE-----\n";
    const QByteArray base64 = der.toBase64();
    for (int i = 0; i < base64.size(); i += 64)
        pem += base64.mid(i, 64) + '\n';
    return pem + "-----END CERTIFICATE-----\n";
}

// What a file chosen for import holds, parsed by `parse`; empty after the
// user was told why (`nothing`, with %1 for the file, and the system's
// reason when the file could not be read).
template <typename T>
QList<T> readImport(const QString& source, QList<T> (*parse)(const QByteArray&),
                    const QString& nothing)
{
    QByteArray data;
    QString readError;
    const bool read = SafeFile::readRegularFile(source, &data, &readError);
    const QList<T> found = read ? parse(data) : QList<T>();
    if (found.isEmpty()) {
        QString text = nothing.arg(native(source));
        if (!read)
            text += QLatin1Char('\n') + readError + QLatin1Char('.');
        CfgMessageBox::ShowError(text);
    }
    return found;
}

} // namespace

struct CertificatesManager::State
{
    struct Entry
    {
        qint64 size = -1;
        QDateTime modified;
        bool list = false; // read as a revocation list
        CertificateDetails certificate;
        RevocationList revocationList;
    };
    // What a row registered in the indexes below, to take it out again.
    struct Registration
    {
        int folder;
        QString thumbprint;
        QByteArray subject;
    };

    QHash<QString, Entry> cache; // by path
    int parses = 0;
    QHash<QString, QTreeWidgetItem*> rows; // by path
    QHash<QString, Registration> registered;
    QMultiHash<QString, QString> thumbprints[FolderCount]; // thumbprint -> path
    // The trusted and issuer certificates by subject: who may sign a list.
    QMultiHash<QByteArray, QString> subjects;
    // The lists that verify with a present issuer: issuer name -> list path.
    QMultiHash<QByteArray, QString> lists;
    QHash<QString, QString> listSigner;   // list path -> certificate path
    QHash<QString, bool> signatureChecks; // list + certificate thumbprints -> verified
    QSet<QString> movedByUser;            // rejected in this dialog by the Reject button
    bool bulk = false;            // all rows are being synced: they are sorted once at the end
    bool shown = false;           // the lists have had their room once: columns sized for it
    bool sized = false;           // the columns were fitted to the rows; later rows widen them
    QFont sizedFont[FolderCount]; // the font each list's columns were fitted in

    // As published for this folder, else from the current certificate
    // (readIdentity).
    QString applicationUri;
    QStringList hostNames;
    // The policies offered; rejectOldCertificates() says Basic256Sha256 is.
    int offeredPolicies = 0;
    // Further names clients dial; "Names in the certificate..." edits them.
    QStringList alternateHostNames;

    // The file as read before while its size and time are unchanged; read
    // and parsed otherwise.
    const Entry& entry(const QString& path, bool asList)
    {
        return entry(path, QFileInfo(path), asList);
    }
    // info: the file as a listing found it, its size and time not asked again.
    const Entry& entry(const QString& path, const QFileInfo& info, bool asList)
    {
        const auto found = cache.constFind(path);
        if (found != cache.constEnd() && found->size == info.size() &&
            found->modified == info.lastModified() && found->list == asList)
            return *found;
        Entry read;
        read.size = info.size();
        read.modified = info.lastModified();
        read.list = asList;
        QByteArray data;
        if (SafeFile::readRegularFile(path, &data, nullptr)) {
            if (asList)
                read.revocationList = RevocationList::fromData(data);
            else
                read.certificate = CertificateDetails::fromData(data);
        }
        ++parses;
        return *cache.insert(path, read);
    }

    // A file this dialog has just written with content it had read: known
    // without reading it again.
    void remember(const QString& path, const Entry& known)
    {
        const QFileInfo info(path);
        Entry entry = known;
        entry.size = info.size();
        entry.modified = info.lastModified();
        cache.insert(path, entry);
    }
    void remember(const QString& path, const CertificateDetails& details)
    {
        Entry entry;
        entry.certificate = details;
        remember(path, entry);
    }
    void remember(const QString& path, const RevocationList& list)
    {
        Entry entry;
        entry.list = true;
        entry.revocationList = list;
        remember(path, entry);
    }
    void moved(const QString& from, const QString& to)
    {
        if (cache.contains(from))
            remember(to, cache.take(from));
    }

    void unregister(const QString& path)
    {
        const auto old = registered.constFind(path);
        if (old == registered.constEnd())
            return;
        thumbprints[old->folder].remove(old->thumbprint, path);
        subjects.remove(old->subject, path);
        registered.erase(old);
    }

    bool isSignedBy(const QString& listPath, const QString& certificatePath)
    {
        const RevocationList list = cache.value(listPath).revocationList;
        const CertificateDetails certificate = cache.value(certificatePath).certificate;
        const QString key = list.thumbprint() + certificate.thumbprint();
        const auto found = signatureChecks.constFind(key);
        if (found != signatureChecks.constEnd())
            return *found;
        return *signatureChecks.insert(key, list.isSignedBy(certificate));
    }

    QList<CertificateDetails> certificatesIn(Folder folder) const
    {
        QList<CertificateDetails> result;
        for (auto it = registered.constBegin(); it != registered.constEnd(); ++it) {
            if (it->folder == folder && !it->thumbprint.isEmpty())
                result << cache.value(it.key()).certificate;
        }
        return result;
    }
};

CertificatesManager::CertificatesManager(const QString& pkiFolder, const QString& serverName,
                                         TRV_CFG_CoreInterface* core, QWidget* parent)
    : CfgDialog(parent), m_pUi(new Ui::CertificatesManagerClass), m_pkiFolder(pkiFolder),
      m_serverName(serverName), m_core(core), m_state(new State)
{
    m_pUi->setupUi(this);
    setModal(true);
    m_pUi->m_pPkiFolderLabel->setText(native(m_pkiFolder));
    for (int f = 0; f < FolderCount; ++f) {
        QTreeWidget* list = tree(Folder(f));
        // Names that differ in their end (line, hall) stay apart when cut.
        list->setTextElideMode(Qt::ElideMiddle);
        setHeaders(Folder(f));
        CertificateTreeItem::keepSorted(list, CommonNameColumn, Qt::AscendingOrder);
        connect(list, SIGNAL(itemSelectionChanged()), this, SLOT(updateButtonsSlot()));
        connect(list, SIGNAL(itemActivated(QTreeWidgetItem*, int)), this, SLOT(detailsSlot()));
    }
    connect(m_pUi->m_pTabWidget, SIGNAL(currentChanged(int)), this, SLOT(updateButtonsSlot()));
    connect(m_pUi->m_pTrustButton, SIGNAL(clicked()), this, SLOT(trustSlot()));
    connect(m_pUi->m_pRejectButton, SIGNAL(clicked()), this, SLOT(rejectSlot()));
    connect(m_pUi->m_pDeleteButton, SIGNAL(clicked()), this, SLOT(deleteSlot()));
    connect(m_pUi->m_pDetailsButton, SIGNAL(clicked()), this, SLOT(detailsSlot()));
    connect(m_pUi->m_pExportButton, SIGNAL(clicked()), this, SLOT(exportSlot()));
    connect(m_pUi->m_pImportButton, SIGNAL(clicked()), this, SLOT(importSlot()));
    connect(m_pUi->m_pRegenerateButton, SIGNAL(clicked()), this, SLOT(regenerateSlot()));
    connect(m_pUi->m_pRequestButton, SIGNAL(clicked()), this, SLOT(requestSlot()));
    connect(m_pUi->m_pImportSignedButton, SIGNAL(clicked()), this, SLOT(importSignedSlot()));
    auto* namesButton = new QPushButton(this);
    namesButton->setObjectName(QStringLiteral("m_pNamesButton"));
    m_pUi->verticalLayout_5->insertWidget(
        m_pUi->verticalLayout_5->indexOf(m_pUi->m_pImportSignedButton) + 1, namesButton);
    connect(namesButton, SIGNAL(clicked()), this, SLOT(namesSlot()));
    retextNamesButton();
    connect(m_pUi->m_pButtonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(m_pUi->m_pButtonBox, SIGNAL(helpRequested()), this, SLOT(showOnlineHelp()));
    alignButtons();
    fillAll();
    readIdentity();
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

int CertificatesManager::parsedFileCount() const
{
    return m_state->parses;
}

void CertificatesManager::readIdentity()
{
    m_state->applicationUri.clear();
    m_state->hostNames.clear();
    m_state->alternateHostNames.clear();
    for (const QString& value :
         ConfigRepository::Instance()->pluginDataOfAll(QLatin1String(ServerIdentityKey))) {
        const QJsonObject identity = QJsonDocument::fromJson(value.toUtf8()).object();
        if (QDir::cleanPath(identity.value(QLatin1String("pkiFolder")).toString()) !=
            QDir::cleanPath(m_pkiFolder))
            continue;
        const auto names = [&](const char* key) {
            QStringList list;
            for (const QJsonValue& name : identity.value(QLatin1String(key)).toArray())
                list << name.toString();
            return HostNames::splitNames(list.join(QLatin1Char(',')));
        };
        m_state->applicationUri =
            identity.value(QLatin1String("applicationUri")).toString().trimmed();
        m_state->hostNames = names("hostNames");
        m_state->alternateHostNames = names("alternateHostNames");
        m_state->offeredPolicies = identity.value(QLatin1String("securityPolicies")).toInt();
        retextAll();
        return;
    }
    retextAll();
}

QStringList CertificatesManager::hostNames() const
{
    QStringList names = m_state->hostNames;
    if (names.isEmpty())
        names << HostNames::localHostName();
    for (const QString& name : m_state->alternateHostNames) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QStringList CertificatesManager::fixedHostNames() const
{
    return HostNames::certificateNames(m_state->hostNames.value(0, HostNames::localHostName()),
                                       HostNames::localHostName(), {});
}

void CertificatesManager::retextNamesButton()
{
    if (auto* button = findChild<QPushButton*>(QStringLiteral("m_pNamesButton"))) {
        button->setText(tr("N&ames in the certificate..."));
        button->setToolTip(tr("The further names and addresses clients dial the server by, "
                              "which a new certificate names too"));
    }
}

void CertificatesManager::namesSlot()
{
    // The names live in the certificate: changed ones take a new pair,
    // used after the next save like any other.
    if (!mayIssue())
        return;
    CertificateNamesDialog dialog(m_state->alternateHostNames, fixedHostNames(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QStringList names = HostNames::splitNames(dialog.names().join(QLatin1Char(',')));
    if (names == m_state->alternateHostNames)
        return;
    const QStringList before = m_state->alternateHostNames;
    m_state->alternateHostNames = names;
    if (!issueOwnPair())
        m_state->alternateHostNames = before;
}

QString CertificatesManager::applicationUri() const
{
    // As a certificate carries it: characters outside ASCII percent-encoded.
    if (!m_state->applicationUri.isEmpty())
        return CertificateGeneratorContract::certificateUri(m_state->applicationUri);
    return CertificateGeneratorContract::certificateUri(
        CertificateGeneratorContract::applicationUri(hostNames().first(), m_serverName));
}

QString CertificatesManager::weakPolicies() const
{
    QStringList names;
    for (CertificateDetails::SecurityPolicy policy : CertificateDetails::policies()) {
        if ((policy & CertificateDetails::StrongPolicies) && (m_state->offeredPolicies & policy))
            names << CertificateDetails::policyName(policy);
    }
    return names.join(QStringLiteral(", "));
}

QString CertificatesManager::folderPath(Folder folder) const
{
    return QDir(m_pkiFolder).absoluteFilePath(QLatin1String(FolderNames[folder]));
}

QTreeWidget* CertificatesManager::tree(Folder folder) const
{
    switch (folder) {
    case OwnFolder:
        return m_pUi->m_pOwnTree;
    case TrustedFolder:
        return m_pUi->m_pTrustedTree;
    case RejectedFolder:
        return m_pUi->m_pRejectedTree;
    case IssuersFolder:
        return m_pUi->m_pIssuersTree;
    case CrlFolder:
    case FolderCount:
        break;
    }
    return m_pUi->m_pCrlTree;
}

CertificatesManager::Folder CertificatesManager::currentFolder() const
{
    QWidget* tab = m_pUi->m_pTabWidget->currentWidget();
    if (tab == m_pUi->m_pTrustedTab)
        return TrustedFolder;
    if (tab == m_pUi->m_pRejectedTab)
        return RejectedFolder;
    if (tab == m_pUi->m_pIssuersTab)
        return IssuersFolder;
    if (tab == m_pUi->m_pCrlTab)
        return CrlFolder;
    return OwnFolder;
}

void CertificatesManager::setHeaders(Folder folder)
{
    QTreeWidget* list = tree(folder);
    list->setColumnCount(ColumnCount);
    if (folder == CrlFolder) {
        list->setHeaderLabels({tr("Issuer"), tr("Next update"), tr("Status"),
                               tr("Thumbprint (SHA-1)"), tr("Revoked certificates"), tr("File")});
        return;
    }
    QString note;
    switch (folder) {
    case OwnFolder:
        note = tr("Private key");
        break;
    case RejectedFolder:
        note = tr("Reason");
        break;
    default:
        note = tr("Issuer");
        break;
    }
    list->setHeaderLabels(
        {tr("Name"), tr("Valid to"), tr("Status"), tr("Thumbprint (SHA-1)"), note, tr("File")});
}

namespace {

// The room a top-level cell needs, as the list's delegate measures it in
// the list's style; a text longer than ShownTextLength gets the room of its
// first ShownTextLength characters.
int cellWidth(const QTreeWidget* list, const QTreeWidgetItem* item, int column)
{
    const QModelIndex index =
        list->model()->index(list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)), column);
    const QString text = item->text(column);
    const int whole = list->sizeHintForIndex(index).width();
    if (text.size() <= ShownTextLength)
        return whole;
    const QFontMetrics metrics(item->data(column, Qt::FontRole).isValid() ? item->font(column)
                                                                          : list->font());
    return whole - metrics.horizontalAdvance(text) +
           metrics.horizontalAdvance(text.left(ShownTextLength));
}

} // namespace

void CertificatesManager::resizeColumns(Folder folder)
{
    QTreeWidget* list = tree(folder);
    for (int c = 0; c < ColumnCount; ++c)
        list->resizeColumnToContents(c);
    for (int c : {int(CommonNameColumn), int(NoteColumn)}) {
        // As many rows as the view measured above: a long list costs no more.
        const int precision = list->header()->resizeContentsPrecision();
        const int rows =
            precision > 0 ? qMin(list->topLevelItemCount(), precision) : list->topLevelItemCount();
        int width = list->header()->sectionSizeHint(c);
        for (int i = 0; i < rows; ++i)
            width = qMax(width, cellWidth(list, list->topLevelItem(i), c));
        list->setColumnWidth(c, qMin(list->columnWidth(c), width));
    }
    m_state->sized = true;
    m_state->sizedFont[folder] = list->font();
}

void CertificatesManager::widenFor(QTreeWidgetItem* item)
{
    QTreeWidget* list = item->treeWidget();
    if (!m_state->sized || !list)
        return;
    for (int c = 0; c < ColumnCount; ++c) {
        const int needed = cellWidth(list, item, c);
        if (needed > list->columnWidth(c))
            list->setColumnWidth(c, needed);
    }
}

void CertificatesManager::alignButtons()
{
    const QList<QPushButton*> buttons{
        m_pUi->m_pTrustButton,      m_pUi->m_pRejectButton,  m_pUi->m_pDeleteButton,
        m_pUi->m_pDetailsButton,    m_pUi->m_pExportButton,  m_pUi->m_pImportButton,
        m_pUi->m_pRegenerateButton, m_pUi->m_pRequestButton, m_pUi->m_pImportSignedButton};
    int widest = 0;
    for (QPushButton* button : buttons) {
        button->setMinimumWidth(0);
        widest = qMax(widest, button->sizeHint().width());
    }
    for (QPushButton* button : buttons)
        button->setMinimumWidth(widest);
}

void CertificatesManager::fitWidth()
{
    // What the dialog needs beside the list: the buttons, frames and margins.
    const QTreeWidget* current = tree(currentFolder());
    const int beside = width() - current->viewport()->width();
    int needed = 0;
    for (int f = 0; f < FolderCount; ++f) {
        const QTreeWidget* list = tree(Folder(f));
        int columns = 0;
        for (int c = 0; c <= NoteColumn; ++c)
            columns += list->columnWidth(c);
        needed = qMax(needed, columns);
    }
    needed += beside;
    if (needed <= width())
        return;
    const QScreen* screen =
        windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() : needed;
    if (room > width())
        resize(qMin(needed, room), height());
}

void CertificatesManager::fillAll()
{
    syncAll();
    for (int f = 0; f < FolderCount; ++f)
        resizeColumns(Folder(f));
    updateButtonsSlot();
}

void CertificatesManager::refreshSlot()
{
    QList<Place> places;
    for (int f = 0; f < FolderCount; ++f)
        places << placeOf(Folder(f));
    syncAll();
    for (int f = 0; f < FolderCount; ++f)
        restorePlace(Folder(f), places.at(f));
    updateButtonsSlot();
}

void CertificatesManager::syncAll()
{
    // Every row may change: one sort at the end instead of one move per row.
    m_state->bulk = true;
    fillOwn();
    for (Folder folder : {TrustedFolder, RejectedFolder, IssuersFolder, CrlFolder})
        syncFolder(folder);
    updateRevocations();
    m_state->bulk = false;
    for (int f = 0; f < FolderCount; ++f)
        sortRows(Folder(f));
}

void CertificatesManager::sortRows(Folder folder)
{
    QTreeWidget* list = tree(folder);
    list->sortItems(list->sortColumn(), list->header()->sortIndicatorOrder());
}

void CertificatesManager::refillRow(QTreeWidgetItem* item)
{
    QStringList before;
    for (int c = 0; c < ColumnCount; ++c)
        before << item->text(c);
    fillRow(item);
    if (!m_state->bulk)
        static_cast<CertificateTreeItem*>(item)->moveToItsPlace();
    // A refresh refills every row: only a changed one is measured again.
    for (int c = 0; c < ColumnCount; ++c) {
        if (item->text(c) != before.at(c)) {
            widenFor(item);
            break;
        }
    }
}

void CertificatesManager::syncFolder(Folder folder)
{
    QSet<QString> present;
    for (const QFileInfo& file : filesIn(folderPath(folder))) {
        present.insert(file.absoluteFilePath());
        syncPath(folder, file.absoluteFilePath(), file);
    }
    for (const QString& path : pathsIn(folder)) {
        if (!present.contains(path))
            removeRow(path);
    }
}

void CertificatesManager::syncPath(Folder folder, const QString& path)
{
    syncPath(folder, path, QFileInfo(path));
}

void CertificatesManager::syncPath(Folder folder, const QString& path, const QFileInfo& file)
{
    if (folder == OwnFolder) {
        fillOwn();
        return;
    }
    if (!taken(file) || file.isDir()) {
        removeRow(path);
        return;
    }
    const State::Entry& entry = m_state->entry(path, file, folder == CrlFolder);

    // Out of the indexes with what it was, in with what it is.
    m_state->unregister(path);
    State::Registration registration{folder, QString(), QByteArray()};
    if (folder != CrlFolder && entry.certificate.isCertificate()) {
        registration.thumbprint = entry.certificate.thumbprint();
        m_state->thumbprints[folder].insert(registration.thumbprint, path);
        if (folder == TrustedFolder || folder == IssuersFolder) {
            registration.subject = entry.certificate.subjectNameDer();
            m_state->subjects.insert(registration.subject, path);
        }
    }
    m_state->registered.insert(path, registration);

    QTreeWidgetItem* known = m_state->rows.value(path);
    if (known) {
        refillRow(known);
        return;
    }
    auto* item = new CertificateTreeItem(FileColumn);
    item->setData(FileColumn, PathRole, path);
    item->setData(FileColumn, FolderRole, int(folder));
    fillRow(item);
    // Added whole, where the list's order puts it; all at once sort later.
    if (m_state->bulk)
        tree(folder)->addTopLevelItem(item);
    else
        item->insertInto(tree(folder));
    m_state->rows.insert(path, item);
    widenFor(item);
}

void CertificatesManager::removeRow(const QString& path)
{
    m_state->unregister(path);
    m_state->movedByUser.remove(path);
    delete m_state->rows.take(path);
}

void CertificatesManager::fillOwn()
{
    // The rows are made anew: the selection goes back where it was.
    const Place place = placeOf(OwnFolder);
    for (const QString& path : pathsIn(OwnFolder))
        removeRow(path);
    fillOwnFrom(folderPath(OwnFolder), false);
    fillOwnFrom(OwnCertificateIssuer::stagedFolder(m_pkiFolder), true);
    sortRows(OwnFolder);
    restorePlace(OwnFolder, place);
}

void CertificatesManager::fillOwnFrom(const QString& folder, bool staged)
{
    // The key belongs to the certificate of the same name; a single pair
    // belongs together whatever the names.
    QStringList certificates;
    QStringList keys;
    QStringList others;
    for (const QFileInfo& file : filesIn(folder)) {
        const QString path = file.absoluteFilePath();
        const State::Entry& entry = m_state->entry(path, file, false);
        if (entry.certificate.isCertificate())
            certificates << path;
        else if (entry.certificate.kind() == CertificateDetails::PrivateKey)
            keys << path;
        else
            others << path;
    }
    QHash<QString, QString> keyOf;
    for (const QString& certificate : certificates) {
        const QString base = QFileInfo(certificate).completeBaseName();
        for (const QString& key : keys) {
            if (QFileInfo(key).completeBaseName() == base) {
                keyOf.insert(certificate, key);
                keys.removeOne(key);
                break;
            }
        }
    }
    QStringList unpaired;
    for (const QString& certificate : certificates) {
        if (!keyOf.contains(certificate))
            unpaired << certificate;
    }
    if (unpaired.size() == 1 && keys.size() == 1)
        keyOf.insert(unpaired.first(), keys.takeFirst());

    for (const QString& path : certificates + keys + others) {
        auto* item = new CertificateTreeItem(FileColumn);
        item->setData(FileColumn, PathRole, path);
        item->setData(FileColumn, FolderRole, int(OwnFolder));
        item->setData(FileColumn, StagedRole, staged);
        item->setData(NoteColumn, KeyPathRole, keyOf.value(path));
        fillRow(item);
        m_pUi->m_pOwnTree->addTopLevelItem(item);
        m_state->rows.insert(path, item);
        widenFor(item);
    }
}

bool CertificatesManager::isStaged(const QString& path) const
{
    const QTreeWidgetItem* item = m_state->rows.value(path);
    return item && item->data(FileColumn, StagedRole).toBool();
}

QString CertificatesManager::revokedBy(const CertificateDetails& details) const
{
    for (const QString& list : m_state->lists.values(details.issuerNameDer())) {
        if (m_state->cache.value(list).revocationList.revokes(details))
            return list;
    }
    return QString();
}

QString CertificatesManager::rejectedReason(const QString& path,
                                            const CertificateDetails& details) const
{
    if (m_state->movedByUser.contains(path))
        return tr("moved by you");
    const QStringList weak = details.weaknessReasons();
    if (!weak.isEmpty())
        return weak.join(QStringLiteral(", "));
    if (!revokedBy(details).isEmpty())
        return tr("revoked");
    switch (details.validityAt(QDateTime::currentDateTimeUtc())) {
    case CertificateDetails::Expired:
        return tr("expired");
    case CertificateDetails::NotYetValid:
        return tr("not yet valid");
    case CertificateDetails::Valid:
        break;
    }
    return tr("not trusted yet");
}

void CertificatesManager::fillRow(QTreeWidgetItem* item)
{
    const QString path = item->data(FileColumn, PathRole).toString();
    const auto folder = Folder(item->data(FileColumn, FolderRole).toInt());
    const State::Entry entry = m_state->cache.value(path);
    const QLocale locale = listLocale();
    const QDateTime now = QDateTime::currentDateTimeUtc();

    item->setText(FileColumn, fileName(path));
    item->setToolTip(FileColumn, native(path));
    for (int c = 0; c < ColumnCount; ++c)
        item->setForeground(c, QApplication::palette().brush(QPalette::Active, QPalette::Text));
    auto mark = [item](const QBrush& brush) {
        for (int c = 0; c < ColumnCount; ++c)
            item->setForeground(c, brush);
    };
    auto clear = [item](int from) {
        for (int c = from; c < FileColumn; ++c) {
            item->setText(c, QString());
            item->setToolTip(c, QString());
            item->setData(c, SortRole, QVariant());
        }
    };

    if (folder == CrlFolder) {
        const RevocationList& list = entry.revocationList;
        if (!list.isValid()) {
            clear(CommonNameColumn);
            item->setText(StatusColumn, tr("Unreadable"));
            item->setToolTip(StatusColumn, tr("The file is not a revocation list."));
            mark(QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
            return;
        }
        const QString issuer =
            list.issuerCommonName().isEmpty() ? list.issuer() : list.issuerCommonName();
        item->setText(CommonNameColumn, issuer);
        item->setToolTip(CommonNameColumn,
                         issuer.size() > ShownTextLength && issuer != list.issuer()
                             ? issuer + QLatin1Char('\n') + list.issuer()
                             : list.issuer());
        item->setText(ValidToColumn,
                      list.nextUpdate().isValid()
                          ? DateTexts::day(list.nextUpdate().toLocalTime().date(), locale)
                          : QString());
        item->setData(ValidToColumn, SortRole, list.nextUpdate());
        const QString signer = m_state->listSigner.value(path);
        if (!signer.isEmpty()) {
            const bool outdated = list.isOutdatedAt(now);
            item->setText(StatusColumn, outdated ? tr("Outdated") : tr("Valid"));
            item->setToolTip(StatusColumn, outdated
                                               ? tr("The issuer has published a newer list by now.")
                                               : tr("Signed by \"%1\".").arg(fileName(signer)));
            if (outdated)
                mark(QBrush(Qt::red));
        } else {
            const bool issuerThere = m_state->subjects.contains(list.issuerNameDer());
            item->setText(StatusColumn,
                          issuerThere ? tr("Signature invalid") : tr("Issuer missing"));
            item->setToolTip(
                StatusColumn,
                issuerThere ? tr("The list does not verify with the key of its issuer. It is not "
                                 "used.")
                            : tr("The issuer is neither among the issuer nor among the trusted "
                                 "certificates. The list is not used."));
            mark(QBrush(Qt::red));
        }
        item->setText(ThumbprintColumn, list.thumbprint());
        item->setFont(ThumbprintColumn, thumbprintFont());
        item->setText(NoteColumn, QString::number(list.revokedCount()));
        item->setData(NoteColumn, SortRole, list.revokedCount());
        return;
    }

    const CertificateDetails& details = entry.certificate;
    if (details.kind() == CertificateDetails::PrivateKey) {
        clear(CommonNameColumn);
        item->setText(CommonNameColumn, tr("Private key without certificate"));
        item->setText(StatusColumn, tr("Private key"));
        return;
    }
    if (!details.isCertificate()) {
        clear(CommonNameColumn);
        item->setText(StatusColumn, tr("Unreadable"));
        item->setToolTip(StatusColumn, tr("The file is not a certificate."));
        mark(QApplication::palette().brush(QPalette::Disabled, QPalette::Text));
        return;
    }

    item->setText(CommonNameColumn, details.commonName());
    QStringList nameTip{details.subject()};
    // A long name is cut in the list: the tip has it whole.
    if (details.commonName().size() > ShownTextLength)
        nameTip.prepend(details.commonName());
    if (!details.applicationUri().isEmpty())
        nameTip << details.applicationUri();
    item->setToolTip(CommonNameColumn, nameTip.join(QLatin1Char('\n')));
    const QDateTime validTo = details.validTo().toLocalTime();
    item->setText(ValidToColumn, DateTexts::day(validTo.date(), locale));
    item->setToolTip(ValidToColumn, DateTexts::moment(validTo, locale));
    item->setData(ValidToColumn, SortRole, details.validTo());
    item->setText(ThumbprintColumn, details.thumbprint());
    item->setFont(ThumbprintColumn, thumbprintFont());

    CertificateDetails::Expectations expectations;
    expectations.offeredPolicies = m_state->offeredPolicies;
    if (folder == OwnFolder) {
        expectations.ownCertificate = true;
        expectations.applicationUri = applicationUri();
        expectations.hostNames = hostNames();
    }
    QStringList objections = details.objections(expectations, now, locale);
    const CertificateDetails::Validity validity = details.validityAt(now);
    const QString revoked = revokedBy(details);
    if (!revoked.isEmpty()) {
        item->setText(StatusColumn, tr("Revoked"));
        objections.prepend(tr("Revoked by the revocation list \"%1\".").arg(fileName(revoked)));
    } else {
        switch (validity) {
        case CertificateDetails::Valid:
            item->setText(StatusColumn, tr("Valid"));
            break;
        case CertificateDetails::Expired:
            item->setText(StatusColumn, tr("Expired"));
            break;
        case CertificateDetails::NotYetValid:
            item->setText(StatusColumn, tr("Not yet valid"));
            break;
        }
    }
    item->setToolTip(StatusColumn, objections.join(QLatin1Char('\n')));

    switch (folder) {
    case OwnFolder: {
        const QString key = item->data(NoteColumn, KeyPathRole).toString();
        const bool staged = item->data(FileColumn, StagedRole).toBool();
        item->setText(NoteColumn, key.isEmpty() ? tr("none") : fileName(key));
        item->setToolTip(NoteColumn, key.isEmpty()
                                         ? tr("The own folder holds no private key for this "
                                              "certificate: the server cannot use it.")
                                         : native(key));
        // Without its key the server cannot use it, whatever else holds.
        if (key.isEmpty()) {
            item->setText(StatusColumn, tr("No private key"));
            item->setToolTip(StatusColumn, item->toolTip(NoteColumn));
            mark(QBrush(Qt::red));
        } else if (staged) {
            // The server still runs with the pair of own: this one is what
            // it gets once the configuration is saved.
            const QString status = item->text(StatusColumn);
            item->setText(StatusColumn, revoked.isEmpty() && validity == CertificateDetails::Valid
                                            ? tr("New – used after the next save")
                                            : tr("%1 – new, used after the next save").arg(status));
            objections.prepend(tr("The server's new certificate. It waits in the folder "
                                  "\"staged\" and replaces the current one when the "
                                  "configuration is saved; clients must trust it by then."));
            item->setToolTip(StatusColumn, objections.join(QLatin1Char('\n')));
        }
        break;
    }
    case RejectedFolder:
        item->setText(NoteColumn, rejectedReason(path, details));
        item->setToolTip(NoteColumn, item->text(NoteColumn));
        break;
    default:
        item->setText(NoteColumn, details.isSelfIssued() ? tr("self-signed")
                                                         : (details.issuerCommonName().isEmpty()
                                                                ? details.issuer()
                                                                : details.issuerCommonName()));
        item->setToolTip(NoteColumn, details.issuer());
        break;
    }
    if (!revoked.isEmpty() || validity != CertificateDetails::Valid)
        mark(QBrush(Qt::red));
}

void CertificatesManager::retextAll()
{
    for (QTreeWidgetItem* item : qAsConst(m_state->rows))
        fillRow(item);
    for (int f = 0; f < FolderCount; ++f)
        sortRows(Folder(f));
}

void CertificatesManager::updateRevocations()
{
    QMultiHash<QByteArray, QString> verified;
    QHash<QString, QString> signers;
    const QStringList listPaths = pathsIn(CrlFolder);
    for (const QString& path : listPaths) {
        const RevocationList list = m_state->cache.value(path).revocationList;
        if (!list.isValid())
            continue;
        for (const QString& candidate : m_state->subjects.values(list.issuerNameDer())) {
            if (m_state->isSignedBy(path, candidate)) {
                verified.insert(list.issuerNameDer(), path);
                signers.insert(path, candidate);
                break;
            }
        }
    }
    // Only the certificates of issuers whose lists changed can change.
    QSet<QByteArray> changed;
    QSet<QByteArray> issuers;
    for (const QByteArray& name : verified.keys() + m_state->lists.keys())
        issuers.insert(name);
    for (const QByteArray& name : qAsConst(issuers)) {
        const QStringList before = m_state->lists.values(name);
        const QStringList after = verified.values(name);
        if (QSet<QString>(before.begin(), before.end()) !=
            QSet<QString>(after.begin(), after.end()))
            changed.insert(name);
    }
    const bool signersChanged = signers != m_state->listSigner;
    m_state->lists = verified;
    m_state->listSigner = signers;
    if (signersChanged) {
        for (const QString& path : listPaths)
            refillRow(m_state->rows.value(path));
    }
    if (changed.isEmpty())
        return;
    for (auto it = m_state->rows.constBegin(); it != m_state->rows.constEnd(); ++it) {
        if (it.value()->data(FileColumn, FolderRole).toInt() != CrlFolder &&
            changed.contains(m_state->cache.value(it.key()).certificate.issuerNameDer()))
            refillRow(it.value());
    }
}

QStringList CertificatesManager::pathsIn(Folder folder) const
{
    QStringList paths;
    const QTreeWidget* list = tree(folder);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        paths << list->topLevelItem(i)->data(FileColumn, PathRole).toString();
    return paths;
}

QString CertificatesManager::selectedPath(Folder folder) const
{
    const QList<QTreeWidgetItem*> items = tree(folder)->selectedItems();
    return items.isEmpty() ? QString() : items.first()->data(FileColumn, PathRole).toString();
}

void CertificatesManager::selectFile(Folder folder, const QString& path)
{
    QTreeWidgetItem* item = m_state->rows.value(path);
    if (item && item->treeWidget() == tree(folder))
        tree(folder)->setCurrentItem(item);
}

CertificatesManager::Place CertificatesManager::placeOf(Folder folder) const
{
    const QTreeWidget* list = tree(folder);
    Place place;
    place.path = selectedPath(folder);
    place.row =
        place.path.isEmpty() ? -1 : list->indexOfTopLevelItem(m_state->rows.value(place.path));
    place.scroll = list->verticalScrollBar()->value();
    return place;
}

void CertificatesManager::restorePlace(Folder folder, const Place& place)
{
    if (place.row < 0)
        return;
    QTreeWidget* list = tree(folder);
    QTreeWidgetItem* item = m_state->rows.value(place.path);
    if (!item || item->treeWidget() != list) {
        const int count = list->topLevelItemCount();
        item = count > 0 ? list->topLevelItem(qMin(place.row, count - 1)) : nullptr;
    }
    // The scroll range must know the rows as they are now.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(place.scroll);
    if (!item)
        return;
    list->setCurrentItem(item);
    item->setSelected(true);
    list->scrollToItem(item);
}

bool CertificatesManager::isDiscoveryServers(const CertificateDetails& details) const
{
    const QString thumbprint = discoveryServerThumbprint();
    return !thumbprint.isEmpty() && thumbprint == details.thumbprint();
}

void CertificatesManager::updateButtonsSlot()
{
    const Folder folder = currentFolder();
    const QString path = selectedPath(folder);
    const State::Entry entry = m_state->cache.value(path);
    const bool selected = !path.isEmpty();
    const bool certificate = selected && folder != CrlFolder && entry.certificate.isCertificate();
    const bool list = selected && folder == CrlFolder && entry.revocationList.isValid();
    m_pUi->m_pTrustButton->setEnabled(certificate && folder == RejectedFolder);
    m_pUi->m_pRejectButton->setEnabled(certificate && folder == TrustedFolder);
    // The own pair is replaced by issuing a new one, never deleted on its own.
    m_pUi->m_pDeleteButton->setEnabled(selected && folder != OwnFolder);
    m_pUi->m_pDetailsButton->setEnabled(certificate || list);
    m_pUi->m_pExportButton->setEnabled(certificate);
    // Only what acts on this tab is there: a greyed button that never
    // works here would only puzzle.
    m_pUi->m_pTrustButton->setVisible(folder == RejectedFolder);
    m_pUi->m_pRejectButton->setVisible(folder == TrustedFolder);
    m_pUi->m_pDeleteButton->setVisible(folder != OwnFolder);
    m_pUi->m_pExportButton->setVisible(folder != CrlFolder);
    m_pUi->m_pImportButton->setVisible(folder == TrustedFolder || folder == IssuersFolder ||
                                       folder == CrlFolder);
    m_pUi->m_pRegenerateButton->setVisible(folder == OwnFolder);
    m_pUi->m_pRequestButton->setVisible(folder == OwnFolder);
    m_pUi->m_pImportSignedButton->setVisible(folder == OwnFolder);
    switch (folder) {
    case IssuersFolder:
        m_pUi->m_pImportButton->setToolTip(
            tr("Add certificates of certificate authorities to the issuer certificates"));
        break;
    case CrlFolder:
        m_pUi->m_pImportButton->setToolTip(tr("Add revocation lists of certificate authorities"));
        break;
    default:
        m_pUi->m_pImportButton->setToolTip(
            tr("Add a certificate file to the trusted certificates"));
        break;
    }
}

bool CertificatesManager::makeFolder(Folder folder)
{
    if (QDir().mkpath(folderPath(folder)))
        return true;
    CfgMessageBox::ShowError(folderError(folderPath(folder)));
    return false;
}

QString CertificatesManager::moveToFolder(const QString& path, Folder folder)
{
    if (!makeFolder(folder))
        return QString();
    const QString target = folderPath(folder);
    const QString name = fileName(path);
    const QString destination = QDir(target).absoluteFilePath(name);
    if (!mayReplace(destination))
        return QString();
    // A replaced file keeps its content until the new one is complete; a
    // link at the destination is replaced, never written through.
    QString reason;
    if (!SafeFile::move(path, destination, SafeFile::Shared, &reason)) {
        CfgMessageBox::ShowError(tr("The file \"%1\" could not be moved to the folder \"%2\": %3.")
                                     .arg(name, native(target), reason));
        return QString();
    }
    return destination;
}

bool CertificatesManager::mayTrust(const CertificateDetails& details, const QString& name)
{
    const QString policies = weakPolicies();
    if (policies.isEmpty() || !details.isTooWeakForBasic256Sha256())
        return true;
    const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
        tr("The certificate \"%1\" is too weak for %2: %3.\nClients and servers that use %2 "
           "refuse it, and while %2 is offered, the certificate manager moves it back to the "
           "rejected certificates each time it opens.\nTrust it anyway?")
            .arg(name, policies, details.weaknessReasons().join(QStringLiteral(", "))),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

void CertificatesManager::trustSlot()
{
    const QString path = selectedPath(RejectedFolder);
    if (path.isEmpty())
        return;
    if (!mayTrust(m_state->cache.value(path).certificate, fileName(path)))
        return;
    const Place place = placeOf(RejectedFolder);
    const QString moved = moveToFolder(path, TrustedFolder);
    if (!moved.isEmpty())
        m_state->moved(path, moved);
    syncPath(RejectedFolder, path);
    if (!moved.isEmpty())
        syncPath(TrustedFolder, moved);
    updateRevocations();
    restorePlace(RejectedFolder, place);
    updateButtonsSlot();
}

void CertificatesManager::rejectSlot()
{
    const QString path = selectedPath(TrustedFolder);
    if (path.isEmpty())
        return;
    const CertificateDetails details = m_state->cache.value(path).certificate;
    const QString name = details.commonName().isEmpty() ? fileName(path) : details.commonName();
    QString question = tr("Reject the certificate \"%1\"?\nIt moves to the rejected "
                          "certificates: the application it belongs to can no longer connect "
                          "with security until you trust it again.")
                           .arg(name);
    if (isDiscoveryServers(details))
        question += QStringLiteral("\n\n") +
                    tr("This is the certificate of the discovery server. Without it the "
                       "server's registration at the discovery server fails.");
    if (CfgMessageBox::ShowWarning(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    const Place place = placeOf(TrustedFolder);
    const QString moved = moveToFolder(path, RejectedFolder);
    if (!moved.isEmpty()) {
        m_state->moved(path, moved);
        m_state->movedByUser.insert(moved);
    }
    syncPath(TrustedFolder, path);
    if (!moved.isEmpty())
        syncPath(RejectedFolder, moved);
    updateRevocations();
    restorePlace(TrustedFolder, place);
    updateButtonsSlot();
}

void CertificatesManager::deleteSlot()
{
    const Folder folder = currentFolder();
    if (folder == OwnFolder)
        return;
    const QString path = selectedPath(folder);
    if (path.isEmpty())
        return;
    const QFileInfo file(path);
    const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
        tr("Delete the file \"%1\" from the folder \"%2\"?\nThis cannot be undone.")
            .arg(file.fileName(), native(file.absolutePath())),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    const Place place = placeOf(folder);
    QString reason;
    if (!SafeFile::remove(path, &reason))
        CfgMessageBox::ShowError(
            tr("The file \"%1\" could not be deleted: %2.").arg(native(path), reason));
    syncPath(folder, path);
    updateRevocations();
    restorePlace(folder, place);
    updateButtonsSlot();
}

void CertificatesManager::forgetFileDialogFolders()
{
    lastFolders().clear();
}

void CertificatesManager::importSlot()
{
    const Folder folder = currentFolder();
    if (folder == CrlFolder) {
        const QString source = CfgFileDialog::getOpenFileName(
            this, tr("Import revocation lists"), startFolder(ImportListsDialog),
            tr("Revocation lists (*.crl *.der *.pem);;All files (*)"));
        rememberFolder(ImportListsDialog, source);
        if (!source.isEmpty())
            importRevocationLists(source);
        return;
    }
    if (folder == IssuersFolder) {
        const QString source = CfgFileDialog::getOpenFileName(
            this, tr("Import issuer certificates"), startFolder(ImportIssuersDialog),
            tr("Certificates (*.der *.cer *.crt *.pem);;All files (*)"));
        rememberFolder(ImportIssuersDialog, source);
        if (!source.isEmpty())
            importIssuers(source);
        return;
    }
    const QString source = CfgFileDialog::getOpenFileName(
        this, tr("Import certificate"), startFolder(ImportTrustedDialog),
        tr("Certificates (*.der *.cer *.crt *.pem);;All files (*)"));
    rememberFolder(ImportTrustedDialog, source);
    if (!source.isEmpty())
        importCertificates(source);
}

void CertificatesManager::importCertificates(const QString& source)
{
    const QFileInfo sourceInfo(source);
    const QList<CertificateDetails> found = readImport<CertificateDetails>(
        source, &CertificateDetails::allFromData,
        tr("The file \"%1\" is not a certificate (DER or PEM). It was not imported."));
    if (found.isEmpty())
        return;
    const CertificateDetails details = found.first();
    // A chain in one PEM file: the first is the peer's, the rest belong to
    // the issuers, which this import does not take.
    if (found.size() > 1 &&
        CfgMessageBox::ShowWarning(
            tr("The file \"%1\" holds %2 certificates. Only the first, \"%3\", is trusted "
               "here; import the others on the Issuers tab.\nTrust the first?")
                .arg(native(source))
                .arg(found.size())
                .arg(details.commonName().isEmpty() ? details.subject() : details.commonName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;

    const QString known = m_state->thumbprints[TrustedFolder].value(details.thumbprint());
    if (!known.isEmpty()) {
        CfgMessageBox::ShowInformation(
            tr("The certificate is already trusted (file \"%1\").").arg(fileName(known)));
        m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pTrustedTab);
        selectFile(TrustedFolder, known);
        return;
    }
    if (!mayTrust(details, sourceInfo.fileName()))
        return;

    // Rejected before: trusting it moves that file, so there is no second copy.
    const QString rejected = m_state->thumbprints[RejectedFolder].value(details.thumbprint());
    if (!rejected.isEmpty()) {
        const QString moved = moveToFolder(rejected, TrustedFolder);
        if (!moved.isEmpty())
            m_state->moved(rejected, moved);
        syncPath(RejectedFolder, rejected);
        if (moved.isEmpty()) {
            updateButtonsSlot();
            return;
        }
        syncPath(TrustedFolder, moved);
        updateRevocations();
        m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pTrustedTab);
        selectFile(TrustedFolder, moved);
        CfgMessageBox::ShowInformation(tr("The certificate was among the rejected certificates "
                                          "(file \"%1\"). It was moved to the trusted "
                                          "certificates.")
                                           .arg(fileName(rejected)));
        return;
    }

    if (!makeFolder(TrustedFolder))
        return;
    const QString trusted = folderPath(TrustedFolder);
    // The server reads DER: a PEM file is stored in its DER form.
    const QString suffix = sourceInfo.suffix().toLower();
    const QString name = (suffix == QLatin1String("der") || suffix == QLatin1String("cer"))
                             ? sourceInfo.fileName()
                             : sourceInfo.completeBaseName() + QStringLiteral(".der");
    const QString destination = QDir(trusted).absoluteFilePath(name);
    if (!mayReplace(destination))
        return;
    QString reason;
    if (!SafeFile::write(destination, details.der(), SafeFile::Shared, &reason)) {
        CfgMessageBox::ShowError(tr("The certificate could not be written to \"%1\": %2.")
                                     .arg(native(destination), reason));
        return;
    }
    m_state->remember(destination, details);
    syncPath(TrustedFolder, destination);
    updateRevocations();
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pTrustedTab);
    selectFile(TrustedFolder, destination);
}

void CertificatesManager::importIssuers(const QString& source)
{
    const QList<CertificateDetails> certificates = readImport<CertificateDetails>(
        source, &CertificateDetails::allFromData,
        tr("The file \"%1\" holds no certificate (DER or PEM). Nothing was imported."));
    if (certificates.isEmpty() || !makeFolder(IssuersFolder))
        return;
    QStringList imported;
    QStringList present;
    QStringList notImported;
    QString last;
    for (const CertificateDetails& details : certificates) {
        const QString name =
            details.commonName().isEmpty() ? details.subject() : details.commonName();
        const QString known = m_state->thumbprints[IssuersFolder].value(details.thumbprint());
        if (!known.isEmpty()) {
            present << tr("\"%1\": already among the issuer certificates (file \"%2\")")
                           .arg(name, fileName(known));
            continue;
        }
        if (!details.isCertificateAuthority()) {
            notImported << tr("\"%1\": not a certificate authority (its basic constraints do "
                              "not let it issue certificates)")
                               .arg(name);
            continue;
        }
        const QString destination =
            QDir(folderPath(IssuersFolder))
                .absoluteFilePath(
                    storeName(details.commonName(), details.thumbprint(), QStringLiteral(".der")));
        QString reason;
        if (!SafeFile::write(destination, details.der(), SafeFile::Shared, &reason)) {
            notImported << QStringLiteral("\"%1\": %2").arg(name, reason);
            continue;
        }
        m_state->remember(destination, details);
        syncPath(IssuersFolder, destination);
        imported << tr("\"%1\" as \"%2\"").arg(name, fileName(destination));
        last = destination;
    }
    updateRevocations();
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pIssuersTab);
    if (!last.isEmpty())
        selectFile(IssuersFolder, last);
    reportImport(imported, present, notImported);
}

void CertificatesManager::importRevocationLists(const QString& source)
{
    const QList<RevocationList> lists = readImport<RevocationList>(
        source, &RevocationList::allFromData,
        tr("The file \"%1\" holds no revocation list (DER or PEM). Nothing was imported."));
    if (lists.isEmpty() || !makeFolder(CrlFolder))
        return;
    QStringList imported;
    QStringList present;
    QStringList notImported;
    QString last;
    for (const RevocationList& list : lists) {
        const QString issuer =
            list.issuerCommonName().isEmpty() ? list.issuer() : list.issuerCommonName();
        const QStringList candidates = m_state->subjects.values(list.issuerNameDer());
        if (candidates.isEmpty()) {
            notImported << tr("The revocation list of \"%1\": its issuer is neither among the "
                              "issuer nor among the trusted certificates. Import the issuer's "
                              "certificate first.")
                               .arg(issuer);
            continue;
        }
        QString signer;
        for (const QString& candidate : candidates) {
            if (list.isSignedBy(m_state->cache.value(candidate).certificate)) {
                signer = candidate;
                break;
            }
        }
        if (signer.isEmpty()) {
            notImported << tr("The revocation list of \"%1\": it is not signed by the key of "
                              "the certificate \"%2\" of that name.")
                               .arg(issuer, fileName(candidates.first()));
            continue;
        }
        // One list per issuer: a newer one takes the place of the older
        // (after asking), an older one is refused.
        const QString name = storeName(
            issuer, m_state->cache.value(signer).certificate.thumbprint(), QStringLiteral(".crl"));
        const QString destination = QDir(folderPath(CrlFolder)).absoluteFilePath(name);
        if (SafeFile::hasContent(destination, list.der())) {
            present << tr("The revocation list of \"%1\": already there (file \"%2\")")
                           .arg(issuer, name);
            continue;
        }
        // An older list would take back revocations the newer one holds.
        if (QFileInfo::exists(destination)) {
            const RevocationList there = m_state->entry(destination, true).revocationList;
            if (there.isValid() && there.thisUpdate().isValid() && list.thisUpdate().isValid() &&
                there.thisUpdate() > list.thisUpdate()) {
                notImported << tr("The revocation list of \"%1\": the list already there "
                                  "(file \"%2\", issued %3) is newer than this one (issued %4).")
                                   .arg(issuer, name, dateText(there.thisUpdate()),
                                        dateText(list.thisUpdate()));
                continue;
            }
        }
        if (!mayReplace(destination))
            continue;
        QString reason;
        if (!SafeFile::write(destination, list.der(), SafeFile::Shared, &reason)) {
            notImported << tr("The revocation list of \"%1\": %2").arg(issuer, reason);
            continue;
        }
        m_state->remember(destination, list);
        syncPath(CrlFolder, destination);
        imported << tr("The revocation list of \"%1\" as \"%2\"").arg(issuer, name);
        last = destination;
    }
    updateRevocations();
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pCrlTab);
    if (!last.isEmpty())
        selectFile(CrlFolder, last);
    reportImport(imported, present, notImported);
}

void CertificatesManager::reportImport(const QStringList& imported, const QStringList& present,
                                       const QStringList& refused)
{
    // A single file imported as asked for needs no words.
    if (present.isEmpty() && refused.isEmpty() && imported.size() <= 1)
        return;
    QStringList parts;
    if (!imported.isEmpty())
        parts << tr("Imported:\n%1").arg(imported.join(QLatin1Char('\n')));
    if (!present.isEmpty())
        parts << tr("Already there:\n%1").arg(present.join(QLatin1Char('\n')));
    if (!refused.isEmpty())
        parts << tr("Not imported:\n%1").arg(refused.join(QLatin1Char('\n')));
    const QString text = parts.join(QStringLiteral("\n\n"));
    if (imported.isEmpty() && !refused.isEmpty())
        CfgMessageBox::ShowError(text);
    else
        CfgMessageBox::ShowInformation(text);
}

void CertificatesManager::detailsSlot()
{
    const Folder folder = currentFolder();
    const QString path = selectedPath(folder);
    if (path.isEmpty())
        return;
    const State::Entry entry = m_state->cache.value(path);
    const QLocale locale = listLocale();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    auto when = [](const QDateTime& moment) {
        return moment.isValid() ? dateText(moment) : tr("none");
    };
    CertificateDetailsDialog dialog(this);

    if (folder == CrlFolder) {
        const RevocationList& list = entry.revocationList;
        if (!list.isValid())
            return;
        dialog.setTitle(
            tr("Revocation list of \"%1\"")
                .arg(list.issuerCommonName().isEmpty() ? list.issuer() : list.issuerCommonName()));
        dialog.addField(tr("Issuer"), list.issuer());
        dialog.addField(tr("This update"), when(list.thisUpdate()));
        dialog.addField(tr("Next update"), when(list.nextUpdate()));
        QStringList serials = list.revokedSerials().values();
        serials.sort();
        dialog.addField(tr("Revoked serial numbers"), serials);
        dialog.addField(tr("Thumbprint (SHA-1)"), list.thumbprint(), true);
        const QString signer = m_state->listSigner.value(path);
        dialog.addField(tr("Signed by"), signer.isEmpty() ? tr("none") : fileName(signer));
        dialog.addField(tr("File"), native(path));
        QStringList objections;
        if (signer.isEmpty())
            objections << (m_state->subjects.contains(list.issuerNameDer())
                               ? tr("It does not verify with the key of its issuer: it is not "
                                    "used.")
                               : tr("Its issuer is neither among the issuer nor among the "
                                    "trusted certificates: it is not used."));
        if (list.isOutdatedAt(now))
            objections << tr("Its next update was due on %1: applications that check "
                             "revocation refuse the certificates of its issuer until a newer "
                             "list is there.")
                              .arg(when(list.nextUpdate()));
        dialog.setObjections(objections);
        dialog.exec();
        return;
    }

    const CertificateDetails& details = entry.certificate;
    if (!details.isCertificate())
        return;
    dialog.setTitle(details.commonName().isEmpty() ? details.subject() : details.commonName());
    dialog.addField(tr("Subject"), details.subject());
    dialog.addField(tr("Issuer"), details.isSelfIssued()
                                      ? tr("%1 (self-signed)").arg(details.issuer())
                                      : details.issuer());
    dialog.addField(tr("Valid from"), when(details.validFrom()));
    dialog.addField(tr("Valid to"), when(details.validTo()));
    dialog.addField(tr("Serial number"), details.serialNumber());
    dialog.addField(tr("Key size"), tr("%1 bits").arg(details.keySize()));
    dialog.addField(tr("Signature hash"), details.signatureHash());
    dialog.addField(tr("Thumbprint (SHA-1)"), details.thumbprint(), true);
    dialog.addField(tr("Thumbprint (SHA-256)"), details.thumbprintSha256(), true);
    dialog.addField(tr("Application URI"),
                    details.applicationUri().isEmpty() ? tr("none") : details.applicationUri());
    QStringList altNames;
    for (const CertificateDetails::AltName& name : details.subjectAltNames()) {
        switch (name.type) {
        case CertificateDetails::UriName:
            altNames << tr("URI: %1").arg(name.value);
            break;
        case CertificateDetails::DnsName:
            altNames << tr("DNS: %1").arg(name.value);
            break;
        case CertificateDetails::IpAddress:
            altNames << tr("IP address: %1").arg(name.value);
            break;
        case CertificateDetails::EmailAddress:
            altNames << tr("E-mail: %1").arg(name.value);
            break;
        case CertificateDetails::OtherName:
            altNames << tr("Other: %1").arg(name.value);
            break;
        }
    }
    dialog.addField(tr("Subject alternative names"), altNames);
    QStringList usages;
    for (CertificateDetails::KeyUsage usage : CertificateDetails::keyUsages()) {
        if (details.keyUsage() & usage)
            usages << CertificateDetails::keyUsageName(usage);
    }
    dialog.addField(tr("Key usage"), details.hasKeyUsage() ? usages : QStringList{tr("any")});
    QStringList extended;
    for (const QString& usage : details.extendedKeyUsages())
        extended << CertificateDetails::extendedKeyUsageName(usage);
    dialog.addField(tr("Extended key usage"),
                    extended.isEmpty() ? QStringList{tr("any")} : extended);
    dialog.addField(tr("Certificate authority"),
                    details.isCertificateAuthority() ? tr("yes") : tr("no"));
    if (folder == OwnFolder) {
        const QString key = m_state->rows.value(path)->data(NoteColumn, KeyPathRole).toString();
        dialog.addField(tr("Private key"), key.isEmpty() ? tr("none") : native(key));
    }
    if (folder == RejectedFolder)
        dialog.addField(tr("Reason"), rejectedReason(path, details));
    dialog.addField(tr("File"), native(path));

    CertificateDetails::Expectations expectations;
    expectations.offeredPolicies = m_state->offeredPolicies;
    if (folder == OwnFolder) {
        expectations.ownCertificate = true;
        expectations.applicationUri = applicationUri();
        expectations.hostNames = hostNames();
    }
    QStringList objections = details.objections(expectations, now, locale);
    const QString revoked = revokedBy(details);
    if (!revoked.isEmpty())
        objections.prepend(tr("It is revoked by the revocation list \"%1\" of its issuer.")
                               .arg(fileName(revoked)));
    dialog.setObjections(objections);
    dialog.exec();
}

void CertificatesManager::exportSlot()
{
    const Folder folder = currentFolder();
    const QString path = selectedPath(folder);
    const CertificateDetails details = m_state->cache.value(path).certificate;
    if (!details.isCertificate())
        return;
    const QString derFilter = tr("DER certificate (*.der *.cer)");
    const QString pemFilter = tr("PEM certificate (*.pem *.crt)");
    QString selectedFilter = derFilter;
    const QString suggested =
        QDir(startFolder(ExportDialog))
            .absoluteFilePath(QFileInfo(path).completeBaseName() + QStringLiteral(".der"));
    QString target = CfgFileDialog::getSaveFileName(this, tr("Export certificate"), suggested,
                                                    derFilter + QStringLiteral(";;") + pemFilter,
                                                    &selectedFilter);
    rememberFolder(ExportDialog, target);
    if (target.isEmpty())
        return;
    // The suffix decides; without one, the chosen filter does.
    QString suffix = QFileInfo(target).suffix().toLower();
    if (suffix.isEmpty()) {
        suffix = selectedFilter == pemFilter ? QStringLiteral("pem") : QStringLiteral("der");
        target += QLatin1Char('.') + suffix;
        // The save dialog asked about the name without it.
        if (!mayReplace(target))
            return;
    }
    const bool pem = suffix == QLatin1String("pem") || suffix == QLatin1String("crt");
    QString reason;
    if (!SafeFile::write(target, pem ? pemOf(details.der()) : details.der(), SafeFile::Shared,
                         &reason))
        CfgMessageBox::ShowError(
            tr("The certificate could not be written to \"%1\": %2.").arg(native(target), reason));
}

QString CertificatesManager::regenerationError(int status, const QString& detail,
                                               const QString& reason, const QString& kept) const
{
    switch (status) {
    case OwnCertificateIssuer::GeneratorMissing:
        return tr("The certificate generator was not found:\n%1").arg(detail) + QLatin1Char('\n') +
               kept;
    case OwnCertificateIssuer::GeneratorNotStarted:
        return tr("The certificate generator could not be started.\n%1").arg(detail) +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::GeneratorTimedOut:
        return tr("The certificate generator did not finish within %1 seconds.")
                   .arg(CertificateGeneratorContract::GeneratorTimeoutMs / 1000) +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::GeneratorFailed:
        return tr("The certificate generator failed: %1").arg(detail) + QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::IncompleteOutput:
        return tr("The certificate generator did not produce one certificate and one private "
                  "key.") +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::InstallFailed:
        return tr("The new certificate could not be put into the folder \"%1\": %2.")
                   .arg(detail, reason) +
               QLatin1Char('\n') + kept;
    default:
        return tr("The new certificate could not be put into the folder \"staged\", and the "
                  "file \"%1\" could not be put back: %2.")
            .arg(detail, reason);
    }
}

void CertificatesManager::regenerateSlot()
{
    if (!mayIssue())
        return;
    bool waiting = false;
    for (const QString& path : pathsIn(OwnFolder))
        waiting = waiting || isStaged(path);
    QString question =
        tr("Issue a new application certificate for \"%1\"?\nThe server uses the new "
           "certificate and private key once the configuration is saved; until then it keeps the "
           "current ones. Clients that trust the current certificate must trust the new one.")
            .arg(m_serverName);
    if (waiting)
        question += QLatin1Char('\n') + tr("The new certificate that waits for the save is "
                                           "replaced.");
    const QMessageBox::StandardButton answer =
        CfgMessageBox::ShowWarning(question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    issueOwnPair();
}

bool CertificatesManager::mayIssue() const
{
    if (!m_serverName.trimmed().isEmpty())
        return true;
    CfgMessageBox::ShowError(
        tr("The server has no name. Enter a server name before issuing a certificate."));
    return false;
}

bool CertificatesManager::issueOwnPair()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OwnCertificateIssuer::Result result =
        OwnCertificateIssuer::issue(m_pkiFolder, m_serverName, hostNames());
    QApplication::restoreOverrideCursor();
    fillOwn();
    updateButtonsSlot();
    if (result.status != OwnCertificateIssuer::Issued) {
        CfgMessageBox::ShowError(regenerationError(result.status, result.detail, result.reason,
                                                   tr("The current certificate is kept.")));
        return false;
    }
    m_regeneration.regenerated = true;
    m_regeneration.certificateFileName = result.certificateFileName;
    m_regeneration.privateKeyFileName = result.privateKeyFileName;
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pOwnTab);
    selectFile(OwnFolder, QDir(OwnCertificateIssuer::stagedFolder(m_pkiFolder))
                              .absoluteFilePath(result.certificateFileName));
    QString text =
        tr("A new application certificate was issued:\n%1").arg(result.certificateFileName) +
        QStringLiteral("\n\n") + takesEffectText();
    if (!result.leftOver.isEmpty())
        text += QStringLiteral("\n\n") + leftOverText(result.leftOver);
    CfgMessageBox::ShowInformation(text);
    return true;
}

QList<CertificatesManager::OwnPair> CertificatesManager::ownPairs() const
{
    QList<OwnPair> staged;
    QList<OwnPair> own;
    for (const QString& path : pathsIn(OwnFolder)) {
        const QString key = m_state->rows.value(path)->data(NoteColumn, KeyPathRole).toString();
        if (!key.isEmpty())
            (isStaged(path) ? staged : own) << OwnPair{path, key};
    }
    return staged + own;
}

CertificatesManager::OwnPair CertificatesManager::ownPair(QString* error) const
{
    const QList<OwnPair> pairs = ownPairs();
    const QString current = selectedPath(OwnFolder);
    for (const OwnPair& pair : pairs) {
        if (pair.certificatePath == current)
            return pair;
    }
    // The new pair is the one the server is going to use.
    QList<OwnPair> staged;
    for (const OwnPair& pair : pairs) {
        if (isStaged(pair.certificatePath))
            staged << pair;
    }
    if (staged.size() == 1)
        return staged.first();
    if (pairs.size() == 1)
        return pairs.first();
    *error = pairs.isEmpty()
                 ? tr("The server has no own certificate with its private key. Issue one with "
                      "\"New own certificate...\" first.")
                 : tr("The own folder holds several certificates with a private key. Select "
                      "the one to use in the list of own certificates.");
    return OwnPair();
}

void CertificatesManager::requestSlot()
{
    if (m_serverName.trimmed().isEmpty()) {
        CfgMessageBox::ShowError(tr("The server has no name. Enter a server name before "
                                    "requesting a certificate."));
        return;
    }
    QString error;
    const OwnPair pair = ownPair(&error);
    if (pair.certificatePath.isEmpty()) {
        CfgMessageBox::ShowError(error);
        return;
    }
    const CertificateDetails own = m_state->cache.value(pair.certificatePath).certificate;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const OwnCertificateRequest::Result result = OwnCertificateRequest::create(
        pair.privateKeyPath, own.publicKeyDer(), m_serverName, applicationUri(), hostNames());
    QApplication::restoreOverrideCursor();
    if (result.status != OwnCertificateIssuer::Issued) {
        const QString nothing = tr("No request was made.");
        if (result.status == OwnCertificateIssuer::IncompleteOutput)
            CfgMessageBox::ShowError(tr("The certificate generator did not produce a request "
                                        "for the server's key.%1")
                                         .arg(result.detail.isEmpty()
                                                  ? QString()
                                                  : QStringLiteral(" (%1)").arg(result.detail)) +
                                     QLatin1Char('\n') + nothing);
        else
            CfgMessageBox::ShowError(
                regenerationError(result.status, result.detail, QString(), nothing));
        return;
    }

    const QString suggested =
        QDir(startFolder(RequestDialog))
            .absoluteFilePath(storeName(CertificateGeneratorContract::commonName(m_serverName),
                                        own.thumbprint().left(8), QStringLiteral(".csr")));
    QString target =
        CfgFileDialog::getSaveFileName(this, tr("Save certificate request"), suggested,
                                       tr("Certificate requests (*.csr *.pem);;All files (*)"));
    rememberFolder(RequestDialog, target);
    if (target.isEmpty())
        return;
    QString reason;
    if (!SafeFile::write(target, result.pem, SafeFile::Shared, &reason)) {
        CfgMessageBox::ShowError(tr("The certificate request could not be written to \"%1\": %2.")
                                     .arg(native(target), reason));
        return;
    }
    CfgMessageBox::ShowInformation(
        tr("The certificate request was saved to \"%1\".\nHave your certificate authority sign "
           "it, then import the certificate it returns, with its issuers, through \"Import from "
           "CA...\".")
            .arg(native(target)));
}

void CertificatesManager::importSignedSlot()
{
    QString error;
    const OwnPair preferred = ownPair(&error);
    if (preferred.certificatePath.isEmpty()) {
        CfgMessageBox::ShowError(error);
        return;
    }
    // The answer may be for the key of the pair in use or of the one that
    // waits; a selected pair is the only one asked.
    QList<OwnPair> candidates{preferred};
    if (selectedPath(OwnFolder) != preferred.certificatePath) {
        for (const OwnPair& pair : ownPairs()) {
            if (pair.certificatePath != preferred.certificatePath)
                candidates << pair;
        }
    }
    const QStringList sources = CfgFileDialog::getOpenFileNames(
        this, tr("Import signed certificate"), startFolder(ImportSignedDialog),
        tr("Certificates (*.der *.cer *.crt *.pem);;All files (*)"));
    rememberFolder(ImportSignedDialog, sources.value(0));
    if (sources.isEmpty())
        return;
    const QString unchanged = tr("The server's certificate is unchanged.");
    auto refuse = [&unchanged](const QString& text) {
        CfgMessageBox::ShowError(text + QLatin1Char('\n') + unchanged);
    };

    QList<CertificateDetails> chosen;
    for (const QString& source : sources) {
        QByteArray data;
        QString readError;
        const bool read = SafeFile::readRegularFile(source, &data, &readError);
        const QList<CertificateDetails> certificates = CertificateDetails::allFromData(data);
        if (!read || certificates.isEmpty()) {
            refuse(tr("The file \"%1\" holds no certificate (DER or PEM).").arg(native(source)) +
                   (read ? QString() : QLatin1Char('\n') + readError + QLatin1Char('.')));
            return;
        }
        chosen << certificates;
    }

    QList<QByteArray> publicKeys;
    for (const OwnPair& candidate : qAsConst(candidates)) {
        QByteArray keyPem;
        publicKeys << (SafeFile::readRegularFile(candidate.privateKeyPath, &keyPem, nullptr)
                           ? CertificateDetails::publicKeyOfPrivateKey(
                                 keyPem, ProductSettings::privateKeyPassword().toUtf8())
                           : QByteArray());
    }
    if (publicKeys.first().isEmpty()) {
        refuse(tr("The server's private key \"%1\" cannot be read with the product's password: "
                  "the certificate cannot be matched to it.")
                   .arg(native(preferred.privateKeyPath)));
        return;
    }
    // The certificate for the key; the others may be its issuers.
    int leafIndex = -1;
    OwnPair pair = preferred;
    for (int k = 0; k < candidates.size() && leafIndex < 0; ++k) {
        for (int i = 0; i < chosen.size() && leafIndex < 0; ++i) {
            if (!publicKeys.at(k).isEmpty() && chosen.at(i).publicKeyDer() == publicKeys.at(k)) {
                leafIndex = i;
                pair = candidates.at(k);
            }
        }
    }
    if (leafIndex < 0) {
        refuse(chosen.size() == 1
                   ? tr("The certificate \"%1\" was not issued for the server's private key "
                        "\"%2\": it carries another public key. Import the certificate the "
                        "authority made from this server's request.")
                         .arg(chosen.first().commonName(), fileName(pair.privateKeyPath))
                   : tr("None of the chosen certificates was issued for the server's private key "
                        "\"%1\". Import the certificate the authority made from this server's "
                        "request.")
                         .arg(fileName(pair.privateKeyPath)));
        return;
    }
    const CertificateDetails leaf = chosen.takeAt(leafIndex);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (leaf.thumbprint() == m_state->cache.value(pair.certificatePath).certificate.thumbprint()) {
        refuse((isStaged(pair.certificatePath)
                    ? tr("The certificate \"%1\" is already the server's new certificate.")
                    : tr("The certificate \"%1\" is the server's current certificate."))
                   .arg(leaf.commonName()));
        return;
    }
    switch (leaf.validityAt(now)) {
    case CertificateDetails::Expired:
        refuse(tr("The certificate \"%1\" expired on %2.")
                   .arg(leaf.commonName(), dateText(leaf.validTo())));
        return;
    case CertificateDetails::NotYetValid:
        refuse(tr("The certificate \"%1\" is not valid before %2.")
                   .arg(leaf.commonName(), dateText(leaf.validFrom())));
        return;
    case CertificateDetails::Valid:
        break;
    }
    if (leaf.applicationUri() != applicationUri()) {
        refuse(leaf.applicationUri().isEmpty()
                   ? tr("The certificate \"%1\" names no application URI; the server's is "
                        "\"%2\".")
                         .arg(leaf.commonName(), applicationUri())
                   : tr("The certificate \"%1\" carries the application URI \"%2\", but the "
                        "server's is \"%3\".")
                         .arg(leaf.commonName(), leaf.applicationUri(), applicationUri()));
        return;
    }
    for (const QString& host : hostNames()) {
        if (!leaf.namesHost(host)) {
            refuse(tr("The certificate \"%1\" does not name the server's host \"%2\".")
                       .arg(leaf.commonName(), host));
            return;
        }
    }

    QList<CertificateDetails> issuers = chosen;
    issuers << m_state->certificatesIn(IssuersFolder);
    for (const CertificateDetails& trusted : m_state->certificatesIn(TrustedFolder)) {
        if (trusted.isCertificateAuthority())
            issuers << trusted;
    }
    QList<RevocationList> lists;
    for (const QString& path : pathsIn(CrlFolder)) {
        if (m_state->cache.value(path).revocationList.isValid())
            lists << m_state->cache.value(path).revocationList;
    }
    const CertificateChainVerifier::Result chain =
        CertificateChainVerifier::verify(leaf, issuers, lists, now);
    const CertificateDetails& concerned = chain.concerned;
    const QString concernedName =
        concerned.commonName().isEmpty() ? concerned.subject() : concerned.commonName();
    const QString issuerName =
        concerned.issuerCommonName().isEmpty() ? concerned.issuer() : concerned.issuerCommonName();
    switch (chain.status) {
    case CertificateChainVerifier::Trusted:
        break;
    case CertificateChainVerifier::NoIssuer:
        refuse(tr("No issuer: the certificate of \"%1\", which signed \"%2\", is neither among "
                  "the chosen files nor among the issuer or trusted certificates.")
                   .arg(issuerName, concernedName));
        return;
    case CertificateChainVerifier::Expired:
        refuse(tr("The certificate of the authority \"%1\" expired on %2.")
                   .arg(concernedName, dateText(concerned.validTo())));
        return;
    case CertificateChainVerifier::NotYetValid:
        refuse(tr("The certificate of the authority \"%1\" is not valid before %2.")
                   .arg(concernedName, dateText(concerned.validFrom())));
        return;
    case CertificateChainVerifier::Revoked:
        refuse(tr("The certificate \"%1\" is revoked by the revocation list of \"%2\".")
                   .arg(concernedName, issuerName));
        return;
    case CertificateChainVerifier::BadSignature:
        refuse(tr("The signature of \"%1\" does not verify with the key of its issuer \"%2\".")
                   .arg(concernedName, issuerName));
        return;
    case CertificateChainVerifier::SelfSigned:
        refuse(tr("The certificate \"%1\" is self-signed: it is not one a certificate authority "
                  "issued.")
                   .arg(concernedName));
        return;
    case CertificateChainVerifier::NotAnAuthority:
        refuse(tr("The certificate of \"%1\" is not a certificate authority: it cannot issue "
                  "certificates.")
                   .arg(concernedName));
        return;
    case CertificateChainVerifier::Failed:
        refuse(
            tr("The certificate \"%1\" cannot be verified: %2.").arg(concernedName, chain.detail));
        return;
    }
    const QString policies = weakPolicies();
    if (!policies.isEmpty() && leaf.isTooWeakForBasic256Sha256() &&
        CfgMessageBox::ShowWarning(
            tr("The certificate \"%1\" is too weak for %2: %3.\nClients that use %2 refuse "
               "the server with it.\nMake it the server's certificate anyway?")
                .arg(leaf.commonName(), policies,
                     leaf.weaknessReasons().join(QStringLiteral(", "))),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    const CertificateDetails& signer = chain.chain.value(1);
    const QString signerName =
        signer.commonName().isEmpty() ? signer.subject() : signer.commonName();
    const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
        tr("Make the certificate \"%1\" signed by \"%2\" the server's certificate?\nIt "
           "keeps the server's private key and is used once the configuration is saved. Clients "
           "must trust the new certificate or its authority.")
            .arg(leaf.commonName(), signerName),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;

    // The issuers first: the new certificate is of use only with its chain.
    QStringList newIssuers;
    for (int i = 1; i < chain.chain.size(); ++i) {
        const CertificateDetails& issuer = chain.chain.at(i);
        if (m_state->thumbprints[IssuersFolder].contains(issuer.thumbprint()) ||
            m_state->thumbprints[TrustedFolder].contains(issuer.thumbprint()))
            continue;
        if (!makeFolder(IssuersFolder))
            return;
        const QString destination =
            QDir(folderPath(IssuersFolder))
                .absoluteFilePath(
                    storeName(issuer.commonName(), issuer.thumbprint(), QStringLiteral(".der")));
        QString reason;
        if (!SafeFile::write(destination, issuer.der(), SafeFile::Shared, &reason)) {
            refuse(tr("The issuer certificate could not be written to \"%1\": %2.")
                       .arg(native(destination), reason));
            return;
        }
        m_state->remember(destination, issuer);
        syncPath(IssuersFolder, destination);
        newIssuers << fileName(destination);
    }

    const QString name = storeName(leaf.commonName(), leaf.thumbprint(), QStringLiteral(".der"));
    const OwnCertificateIssuer::Result result =
        OwnCertificateIssuer::stageCertificate(m_pkiFolder, leaf.der(), name, pair.privateKeyPath);
    fillOwn();
    updateRevocations();
    updateButtonsSlot();
    if (result.status != OwnCertificateIssuer::Issued) {
        CfgMessageBox::ShowError(regenerationError(result.status, result.detail, result.reason,
                                                   tr("The current certificate is kept.")));
        return;
    }
    m_regeneration.regenerated = true;
    m_regeneration.certificateFileName = result.certificateFileName;
    m_regeneration.privateKeyFileName = result.privateKeyFileName;
    m_pUi->m_pTabWidget->setCurrentWidget(m_pUi->m_pOwnTab);
    selectFile(OwnFolder,
               QDir(OwnCertificateIssuer::stagedFolder(m_pkiFolder)).absoluteFilePath(name));
    QString text = tr("The certificate signed by \"%1\" is the server's new certificate:\n%2")
                       .arg(signerName, name) +
                   QStringLiteral("\n\n") + takesEffectText();
    if (!newIssuers.isEmpty())
        text +=
            QStringLiteral("\n\n") + tr("Its issuers were added to the issuer certificates:\n%1")
                                         .arg(newIssuers.join(QLatin1Char('\n')));
    if (!result.leftOver.isEmpty())
        text += QStringLiteral("\n\n") + leftOverText(result.leftOver);
    CfgMessageBox::ShowInformation(text);
}

QString CertificatesManager::takesEffectText() const
{
    return tr("The server uses it once the configuration is saved; until then it keeps the "
              "current certificate. Clients must trust the new certificate by then.");
}

QString CertificatesManager::leftOverText(const QStringList& leftOver) const
{
    return tr("These files that waited in the folder \"staged\" before could not be "
              "removed:\n%1")
        .arg(leftOver.join(QLatin1Char('\n')));
}

void CertificatesManager::rejectOldCertificates()
{
    m_state->offeredPolicies |= CertificateDetails::PolicyBasic256Sha256;
    QStringList weak;
    for (auto it = m_state->registered.constBegin(); it != m_state->registered.constEnd(); ++it) {
        if (it->folder == TrustedFolder &&
            m_state->cache.value(it.key()).certificate.isTooWeakForBasic256Sha256())
            weak << it.key();
    }
    weak.sort();
    QStringList moved;
    QStringList failed;
    for (const QString& path : qAsConst(weak)) {
        const CertificateDetails details = m_state->cache.value(path).certificate;
        const QString line = QStringLiteral("%1: %2").arg(
            fileName(path), details.weaknessReasons().join(QStringLiteral(", ")));
        if (!QDir().mkpath(folderPath(RejectedFolder))) {
            failed << QStringLiteral("%1: %2").arg(fileName(path), SafeFile::lastSystemReason());
            continue;
        }
        const QDir rejected(folderPath(RejectedFolder));
        QString name = fileName(path);
        QString reason;
        if (taken(rejected.absoluteFilePath(name))) {
            // The same bytes are already rejected: the trusted copy can go
            // without losing anything. Otherwise keep both under a new name.
            if (SafeFile::sameContent(path, rejected.absoluteFilePath(name))) {
                if (SafeFile::remove(path, &reason))
                    moved << line;
                else
                    failed << QStringLiteral("%1: %2").arg(fileName(path), reason);
                syncPath(TrustedFolder, path);
                continue;
            }
            name = freeName(rejected, name);
        }
        const QString destination = rejected.absoluteFilePath(name);
        if (SafeFile::move(path, destination, SafeFile::Shared, &reason)) {
            m_state->moved(path, destination);
            moved << line;
        } else {
            failed << QStringLiteral("%1: %2").arg(fileName(path), reason);
        }
        syncPath(TrustedFolder, path);
        syncPath(RejectedFolder, destination);
    }
    updateRevocations();
    updateButtonsSlot();
    QString text;
    if (!moved.isEmpty())
        text = tr("These trusted certificates cannot be used with Basic256Sha256 and were moved "
                  "to the rejected certificates:\n%1")
                   .arg(moved.join(QLatin1Char('\n')));
    if (!failed.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += tr("These trusted certificates cannot be used with Basic256Sha256, but they could "
                   "not be moved to the rejected certificates:\n%1")
                    .arg(failed.join(QLatin1Char('\n')));
        CfgMessageBox::ShowError(text);
    } else if (!text.isEmpty()) {
        CfgMessageBox::ShowInformation(text);
    }
}

void CertificatesManager::showEvent(QShowEvent* event)
{
    CfgDialog::showEvent(event);
    // Until now the lists had no width of their own; the columns keep the
    // widths their contents gave them (measuring the rows again would cost
    // a long list as much as filling it), the dialog grows to show them.
    if (!m_state->shown) {
        m_state->shown = true;
        // The style may have given the lists another font since.
        for (int f = 0; f < FolderCount; ++f) {
            if (!(m_state->sizedFont[f] == tree(Folder(f))->font()))
                resizeColumns(Folder(f));
        }
        fitWidth();
    }
}

void CertificatesManager::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_pUi->retranslateUi(this);
        alignButtons();
        retextNamesButton();
        for (int f = 0; f < FolderCount; ++f)
            setHeaders(Folder(f));
        retextAll();
        for (int f = 0; f < FolderCount; ++f)
            resizeColumns(Folder(f));
        updateButtonsSlot();
    }
    CfgDialog::changeEvent(event);
}
