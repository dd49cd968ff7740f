/*
 * Shows the folders of a server's PKI directory as sorted lists, one per tab, and runs the user's
 * actions on their files. A slot takes the selected path, hands it to a PkiFolderOperations object
 * made for that call, and passes the result to apply(), which brings the lists, tabs and messages
 * in line with the disk. The index, the models and the server's identity live in State. The
 * identity must be known before rows are filled, and shareContext() must run after it changes, as
 * each row is judged against it.
 */
#include "CertificatesManager.h"

#include "ui_CertificatesManager.h"

#include "CertificateDetailsDialog.h"
#include "CertificateNamesDialog.h"
#include "OwnCertificateIssuer.h"
#include "PkiFolderModel.h"
#include "PkiFolderOperations.h"
#include "PkiFolderRows.h"
#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>

#include <CfgFileDialog.h>
#include <CfgMessageBox.h>
#include <ConfigRepository.h>
#include <HostNames.h>
#include <ServerIdentityRecord.h>
#include <TRV_CFG_CoreInterface.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QStandardPaths>
#include <QStyle>
#include <QTreeView>
#include <QWindow>

namespace {

// The manager reads the models' data through its own role numbers, for instance PathRole in
// selectedPath(). A role changed on one side only would yield empty values at run time, so the
// build stops instead.
static_assert(CertificatesManager::PathRole == PkiFolderModel::PathRole &&
                  CertificatesManager::SortRole == PkiFolderModel::SortRole &&
                  CertificatesManager::KeyPathRole == PkiFolderModel::KeyPathRole &&
                  CertificatesManager::StagedRole == PkiFolderModel::StagedRole,
              "the manager's roles are its lists' roles");
// Compared as int because the two sides are different enumerations. The column loops and headers
// here count on both having the same positions.
static_assert(int(CertificatesManager::CommonNameColumn) == int(PkiRow::CommonNameColumn) &&
                  int(CertificatesManager::ValidToColumn) == int(PkiRow::ValidToColumn) &&
                  int(CertificatesManager::StatusColumn) == int(PkiRow::StatusColumn) &&
                  int(CertificatesManager::ThumbprintColumn) == int(PkiRow::ThumbprintColumn) &&
                  int(CertificatesManager::NoteColumn) == int(PkiRow::NoteColumn) &&
                  int(CertificatesManager::FileColumn) == int(PkiRow::FileColumn) &&
                  int(CertificatesManager::ColumnCount) == int(PkiRow::ColumnCount),
              "the manager's columns are its rows' columns");
const int ShownTextLength = PkiFolderRows::ShownTextLength;

// The folder each kind of file dialog ended in last, for the process: the
// next one of that kind starts there, the first in the user's documents.
QHash<int, QString>& lastFolders()
{
    static QHash<int, QString> folders;
    return folders;
}

// The remembered folder may have been deleted or its drive removed since, so it is tested before
// use.
QString startFolder(int kind)
{
    const QString last = lastFolders().value(kind);
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// A cancelled dialog gives an empty name and leaves the remembered folder as it was. For
// C:/certs/plc.der the folder C:/certs is stored.
void rememberFolder(int kind, const QString& chosenFile)
{
    if (!chosenFile.isEmpty())
        lastFolders().insert(kind, QFileInfo(chosenFile).absolutePath());
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

struct CertificatesManager::State
{
    explicit State(const QString& pkiFolder) : index(pkiFolder) {}

    // The files as read, by folder, thumbprint and subject.
    PkiFolderIndex index;
    // The rows of each list, and the order the list shows them in.
    PkiFolderModel* models[PkiFolderIndex::FolderCount] = {};
    // Both arrays are indexed by folder. Models and sort models are children of the dialog. Row
    // numbers of the one are not those of the other: rowOf() and widenFor() translate between
    // them.
    PkiFolderSortModel* sorted[PkiFolderIndex::FolderCount] = {};
    QSet<QString> movedByUser; // rejected in this dialog by the Reject button
    bool shown = false;        // the lists have had their room once: columns sized for it
    bool sized = false;        // the columns were fitted to the rows; later rows widen them
    QFont sizedFont[PkiFolderIndex::FolderCount]; // the font each list's columns were fitted in

    // As published for this folder, this computer's name when nothing is
    // (readIdentity).
    QString applicationUri;
    // Never empty once readIdentity() has run; applicationUri() takes the first name without
    // asking.
    QStringList hostNames;
    // This computer's name as asked once by readIdentity(), kept for fixedHostNames().
    QString localHostName;
    // The policies offered; rejectOldCertificates() says Basic256Sha256 is.
    int offeredPolicies = 0;
    // Further names clients dial; "Names in the certificate..." edits them.
    QStringList alternateHostNames;
};

CertificatesManager::CertificatesManager(const QString& pkiFolder, const QString& serverName,
                                         TRV_CFG_CoreInterface* core, QWidget* parent)
    : CfgDialog(parent), m_pUi(new Ui::CertificatesManagerClass), m_pkiFolder(pkiFolder),
      m_serverName(serverName), m_core(core), m_state(new State(pkiFolder))
{
    m_pUi->setupUi(this);
    setModal(true);
    m_pUi->m_pPkiFolderLabel->setText(native(m_pkiFolder));
    for (int f = 0; f < PkiFolderIndex::FolderCount; ++f) {
        // The model supplies the rows from the shared index, and the sort model between it and the
        // view orders them, so sorting a list leaves the model's row numbers alone.
        auto* rows = new PkiFolderModel(m_state->index, Folder(f), this);
        auto* sorted = new PkiFolderSortModel(this);
        sorted->setSourceModel(rows);
        m_state->models[f] = rows;
        m_state->sorted[f] = sorted;
        QTreeView* list = tree(Folder(f));
        list->setModel(sorted);
        // Names that differ in their end (line, hall) stay apart when cut.
        list->setTextElideMode(Qt::ElideMiddle);
        setHeaders(Folder(f));
        list->setSortingEnabled(true);
        list->sortByColumn(CommonNameColumn, Qt::AscendingOrder);
        // The view gets its selection model from setModel(), so this connection has to come after
        // it; a connection made earlier would listen to a model no longer in use.
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &CertificatesManager::updateButtonsSlot);
        connect(list, &QAbstractItemView::activated, this, &CertificatesManager::detailsSlot);
        // A changed or new row: its columns grow where its texts need more room.
        connect(rows, &QAbstractItemModel::dataChanged, this,
                [this, f](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                    // The rows reported here are those of the unsorted model; widenFor()
                    // translates them.
                    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                        widenFor(Folder(f), row);
                });
        connect(rows, &QAbstractItemModel::rowsInserted, this,
                [this, f](const QModelIndex&, int first, int last) {
                    for (int row = first; row <= last; ++row)
                        widenFor(Folder(f), row);
                });
        // A file gone: what the dialog did to it goes with it.
        connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this, rows](const QModelIndex&, int first, int last) {
                    // The paths are read before the rows go, because afterwards the same numbers
                    // would stand for other rows or none. Without this a file that later came back
                    // under the same path would still count as rejected by the user.
                    for (int row = first; row <= last; ++row)
                        m_state->movedByUser.remove(rows->pathAt(row));
                });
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
    // retextNamesButton() finds the button by this name, so it must be set before the call below.
    // The button is made in code and has no member of the form to reach it by.
    namesButton->setObjectName(QStringLiteral("m_pNamesButton"));
    // Placed directly below the import button for signed certificates: if that one is at position
    // 8 of the layout, this one goes to 9.
    m_pUi->verticalLayout_5->insertWidget(
        m_pUi->verticalLayout_5->indexOf(m_pUi->m_pImportSignedButton) + 1, namesButton);
    connect(namesButton, SIGNAL(clicked()), this, SLOT(namesSlot()));
    retextNamesButton();
    connect(m_pUi->m_pButtonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(m_pUi->m_pButtonBox, SIGNAL(helpRequested()), this, SLOT(showOnlineHelp()));
    alignButtons();
    // The identity first: the rows are checked against it as they are filled.
    readIdentity();
    fillAll();
    setOnlineHelpKey(2397);
}

CertificatesManager::~CertificatesManager()
{
    delete m_pUi;
}

// Stays at its initial value until apply() gets a result with a staged certificate. A caller can
// therefore ask after the dialog closed whether a new pair is waiting, and under which file names.
_OwnCertificateRegeneration CertificatesManager::getCertificateRegenerationDetails() const
{
    return m_regeneration;
}

int CertificatesManager::parsedFileCount() const
{
    return m_state->index.parses();
}

// Searches the published records for the one that belongs to this PKI folder. The first that fits
// wins and ends the search; records that cannot be read for this folder are passed over. Without
// one, the URI stays empty and is derived in applicationUri(), and the host list falls back to
// this computer's name.
void CertificatesManager::readIdentity()
{
    m_state->applicationUri.clear();
    m_state->hostNames.clear();
    m_state->alternateHostNames.clear();
    ServerIdentityRecord record;
    for (const QString& value :
         ConfigRepository::Instance()->pluginDataOfAll(QLatin1String(ServerIdentityKey))) {
        if (!ServerIdentityRecord::fromJson(value, m_pkiFolder, &record))
            continue;
        m_state->applicationUri = record.applicationUri;
        m_state->hostNames = record.hostNames;
        m_state->alternateHostNames = record.alternateHostNames;
        m_state->offeredPolicies = record.securityPolicies;
        break;
    }
    // Asked once: every row is checked against the identity.
    if (m_state->hostNames.isEmpty())
        m_state->hostNames << HostNames::localHostName();
    m_state->localHostName = HostNames::localHostName();
}

QStringList CertificatesManager::hostNames() const
{
    QStringList names = m_state->hostNames;
    for (const QString& name : m_state->alternateHostNames) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

// Leaves out the alternate names, since those are what the names dialog lets the user edit; these
// are shown beside them for reference.
QStringList CertificatesManager::fixedHostNames() const
{
    return HostNames::certificateNames(m_state->hostNames.value(0), m_state->localHostName, {});
}

void CertificatesManager::retextNamesButton()
{
    // The form's retranslateUi() does not know a button added in code, so changeEvent() calls this
    // as well to bring it into the new language.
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
    // Joining and splitting again brings the dialog's entries into the form splitNames() gives, so
    // that the comparison below is made on that form.
    const QStringList names = HostNames::splitNames(dialog.names().join(QLatin1Char(',')));
    // The comparison heeds order and case, so a name removed and added again at the end counts as
    // a change and leads to a new pair.
    if (names == m_state->alternateHostNames)
        return;
    const QStringList before = m_state->alternateHostNames;
    // Stored before issuing, because operations() takes the names for the new certificate from the
    // state. If no pair comes of it, the former list is put back, and the names dialog will offer
    // that one next time.
    m_state->alternateHostNames = names;
    if (!issueOwnPair())
        m_state->alternateHostNames = before;
}

QString CertificatesManager::applicationUri() const
{
    // As a certificate carries it: characters outside ASCII percent-encoded.
    if (!m_state->applicationUri.isEmpty())
        return CertificateGeneratorContract::certificateUri(m_state->applicationUri);
    // Nothing was published for this folder: the URI is made from the first host name and the
    // server name, then put through the same encoding as a published one, so that both compare
    // alike with what a certificate carries.
    return CertificateGeneratorContract::certificateUri(
        CertificateGeneratorContract::applicationUri(hostNames().first(), m_serverName));
}

// Names the policies that are both in the StrongPolicies mask and among those offered, in the
// order of policies(), as in "A, B". While no policy is offered the text is empty.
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
    return m_state->index.folderPath(PkiFolderIndex::Folder(folder));
}
// The own, trusted, rejected and issuers folders return from their case. FolderCount is no folder;
// it is listed only so that the switch names each enumerator, and it ends at the revocation list
// tree like CrlFolder.
QTreeView* CertificatesManager::tree(Folder folder) const
{
    switch (folder) {
    case PkiFolderIndex::OwnFolder:
        return m_pUi->m_pOwnTree;
    case PkiFolderIndex::TrustedFolder:
        return m_pUi->m_pTrustedTree;
    case PkiFolderIndex::RejectedFolder:
        return m_pUi->m_pRejectedTree;
    case PkiFolderIndex::IssuersFolder:
        return m_pUi->m_pIssuersTree;
    case PkiFolderIndex::CrlFolder:
    case PkiFolderIndex::FolderCount:
        break;
    }
    return m_pUi->m_pCrlTree;
}

// Compares the page widgets and not the tab's number, so the pages can change places in the form
// without harm here. A page that is none of the four tested counts as the own folder.
CertificatesManager::Folder CertificatesManager::currentFolder() const
{
    QWidget* tab = m_pUi->m_pTabWidget->currentWidget();
    if (tab == m_pUi->m_pTrustedTab)
        return PkiFolderIndex::TrustedFolder;
    if (tab == m_pUi->m_pRejectedTab)
        return PkiFolderIndex::RejectedFolder;
    if (tab == m_pUi->m_pIssuersTab)
        return PkiFolderIndex::IssuersFolder;
    if (tab == m_pUi->m_pCrlTab)
        return PkiFolderIndex::CrlFolder;
    return PkiFolderIndex::OwnFolder;
}

// Headers are matched to columns by position, so both lists of texts must keep the column order.
// The fifth column means something else per folder: private key, reason, issuer or, for revocation
// lists, the number of revoked certificates.
void CertificatesManager::setHeaders(Folder folder)
{
    PkiFolderModel* list = m_state->models[folder];
    if (folder == PkiFolderIndex::CrlFolder) {
        list->setHeaders({tr("Issuer"), tr("Next update"), tr("Status"), tr("Thumbprint (SHA-1)"),
                          tr("Revoked certificates"), tr("File")});
        return;
    }
    QString note;
    switch (folder) {
    case PkiFolderIndex::OwnFolder:
        note = tr("Private key");
        break;
    case PkiFolderIndex::RejectedFolder:
        note = tr("Reason");
        break;
    default:
        note = tr("Issuer");
        break;
    }
    list->setHeaders(
        {tr("Name"), tr("Valid to"), tr("Status"), tr("Thumbprint (SHA-1)"), note, tr("File")});
}

namespace {

// The room a cell needs, as the list's delegate measures it in the list's
// style; a text longer than ShownTextLength gets the room of its first
// ShownTextLength characters.
int cellWidth(const QTreeView* list, const QModelIndex& index)
{
    const QString text = index.data().toString();
    const int whole = list->sizeHintForIndex(index).width();
    if (text.size() <= ShownTextLength)
        return whole;
    const QVariant font = index.data(Qt::FontRole);
    const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : list->font());
    // The delegate's width covers more than the text, such as margins, so only the text's share is
    // exchanged. If the cell needs 620, its text 600 and the shown beginning 300, the result is
    // 620 - 600 + 300 = 320.
    return whole - metrics.horizontalAdvance(text) +
           metrics.horizontalAdvance(text.left(ShownTextLength));
}

} // namespace

// Fits every column to its contents, then limits the name and note columns, whose texts can be
// long. Unlike widenFor() it can also make columns narrower, so it runs on the first fill, on a
// new font and on a new language, but not on a refresh.
void CertificatesManager::resizeColumns(Folder folder)
{
    QTreeView* list = tree(folder);
    const QAbstractItemModel* rows = list->model();
    for (int c = 0; c < ColumnCount; ++c)
        list->resizeColumnToContents(c);
    for (int c : {int(CommonNameColumn), int(NoteColumn)}) {
        // As many rows as the view measured above: a long list costs no more.
        const int precision = list->header()->resizeContentsPrecision();
        // A positive precision is the header's own limit of rows to measure: with 5000 rows and a
        // precision of 1000, the first 1000 are looked at. With zero or a negative precision all
        // rows are measured here.
        const int count = precision > 0 ? qMin(rows->rowCount(), precision) : rows->rowCount();
        // Starting from the header's own width keeps its title readable when the cells are short
        // or the list is empty.
        int width = list->header()->sectionSizeHint(c);
        for (int i = 0; i < count; ++i)
            width = qMax(width, cellWidth(list, rows->index(i, c)));
        // The smaller of the two widths is taken, so this step can only narrow what
        // resizeColumnToContents() set.
        list->setColumnWidth(c, qMin(list->columnWidth(c), width));
    }
    // From here on, new and changed rows widen the columns through widenFor(). The font is kept so
    // that showEvent() can tell whether the measurement still holds.
    m_state->sized = true;
    m_state->sizedFont[folder] = list->font();
}

// Takes a row of the unsorted model and only ever widens: a column of 120 grows to 150 for a cell
// that needs 150, and stays at 120 for one that needs 90. Widths the user has set larger are thus
// kept.
void CertificatesManager::widenFor(Folder folder, int row)
{
    // During the first fill each row would be measured here and again by resizeColumns(), so rows
    // are passed over until the columns were fitted once.
    if (!m_state->sized)
        return;
    QTreeView* list = tree(folder);
    // The view works with sorted positions, so the row is translated once and its other cells are
    // reached as siblings. A row the sort model does not map is skipped.
    const QModelIndex first =
        m_state->sorted[folder]->mapFromSource(m_state->models[folder]->index(row, 0));
    if (!first.isValid())
        return;
    for (int c = 0; c < ColumnCount; ++c) {
        const int needed = cellWidth(list, first.sibling(first.row(), c));
        if (needed > list->columnWidth(c))
            list->setColumnWidth(c, needed);
    }
}

// Gives the listed buttons the width of the widest, so 90, 140 and 110 all become 140. Buttons
// hidden on the current tab are counted too, so the column keeps its width as tabs change. New
// texts need a new call, which changeEvent() makes.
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
    const QTreeView* current = tree(currentFolder());
    // Needs a finished layout, as the viewport has no meaningful width before; showEvent()
    // therefore calls the base class first. For example, a dialog of 800 with a viewport of 600
    // has 200 beside the list.
    const int beside = width() - current->viewport()->width();
    int needed = 0;
    for (int f = 0; f < PkiFolderIndex::FolderCount; ++f) {
        const QTreeView* list = tree(Folder(f));
        int columns = 0;
        // The file column comes after the note column and is left out: it may be reached by
        // scrolling and does not make the dialog wider.
        for (int c = 0; c <= NoteColumn; ++c)
            columns += list->columnWidth(c);
        needed = qMax(needed, columns);
    }
    // The widest list decides, so no tab needs more room than the one in front. With columns of
    // 900 and 200 beside them, 1100 is needed: that is the new width on a screen of 1920, while a
    // screen of 1024 limits it to 1024.
    needed += beside;
    if (needed <= width())
        return;
    // A widget has no window handle before its native window exists; the primary screen stands in
    // then.
    const QScreen* screen =
        windowHandle() ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    const int room = screen ? screen->availableGeometry().width() : needed;
    if (room > width())
        resize(qMin(needed, room), height());
}

// First fill of all lists. The columns are measured after all rows are in, once per list and not
// once per row.
void CertificatesManager::fillAll()
{
    syncAll();
    for (int f = 0; f < PkiFolderIndex::FolderCount; ++f)
        resizeColumns(Folder(f));
    updateButtonsSlot();
}

void CertificatesManager::refreshSlot()
{
    // All places are taken before anything is synchronised, since a removed file takes its row and
    // selection with it. Column widths are left to widenFor(), so a refresh does not undo what the
    // user has set.
    QList<Place> places;
    for (int f = 0; f < PkiFolderIndex::FolderCount; ++f)
        places << placeOf(Folder(f));
    syncAll();
    for (int f = 0; f < PkiFolderIndex::FolderCount; ++f)
        restorePlace(Folder(f), places.at(f));
    updateButtonsSlot();
}

// The order matters: the context goes first, as rows are judged by it when they are filled, and
// the revocations last, when the certificates and revocation lists of all folders have been
// brought up to date.
void CertificatesManager::syncAll()
{
    shareContext();
    fillOwn();
    for (Folder folder : {PkiFolderIndex::TrustedFolder, PkiFolderIndex::RejectedFolder,
                          PkiFolderIndex::IssuersFolder, PkiFolderIndex::CrlFolder})
        m_state->models[folder]->syncFolder();
    updateRevocations();
}

void CertificatesManager::syncPath(Folder folder, const QString& path)
{
    // The own list also shows the pair in the staged folder, so it is synchronised as a whole and
    // not by a single path.
    if (folder == PkiFolderIndex::OwnFolder)
        fillOwn();
    else
        m_state->models[folder]->syncPath(path);
}

void CertificatesManager::fillOwn()
{
    // Rows of files gone may take the selection with them: it goes back
    // where it was.
    const Place place = placeOf(PkiFolderIndex::OwnFolder);
    m_state->models[PkiFolderIndex::OwnFolder]->syncOwn(
        OwnCertificateIssuer::stagedFolder(m_pkiFolder));
    restorePlace(PkiFolderIndex::OwnFolder, place);
}

bool CertificatesManager::isStaged(const QString& path) const
{
    const PkiFolderModel* own = m_state->models[PkiFolderIndex::OwnFolder];
    return own->isStagedAt(own->rowOf(path));
}

PkiRowContext CertificatesManager::rowContext() const
{
    PkiRowContext context;
    context.offeredPolicies = m_state->offeredPolicies;
    context.applicationUri = applicationUri();
    context.hostNames = hostNames();
    // Passed as a pointer into the state, so the models see later changes of the set and must not
    // use the context beyond the state's life. The other values are read now, hence the fresh
    // shareContext() in apply() and syncAll().
    context.movedByUser = &m_state->movedByUser;
    return context;
}

void CertificatesManager::shareContext()
{
    const PkiRowContext context = rowContext();
    for (PkiFolderModel* rows : m_state->models)
        rows->setContext(context);
}

// Builds the texts of all rows anew without synchronising with the folders. The context is handed
// out first so that the rows use current values.
void CertificatesManager::retextAll()
{
    shareContext();
    for (PkiFolderModel* rows : m_state->models)
        rows->refillAll();
}

// Lets the index work out what a change of revocation lists or issuers affects, and refills those
// rows only. The lists' own rows depend on who signed them; certificate rows depend on the lists
// of their issuer.
void CertificatesManager::updateRevocations()
{
    const PkiFolderIndex::RevocationChange change = m_state->index.updateRevocations();
    if (change.signersChanged) {
        PkiFolderModel* lists = m_state->models[PkiFolderIndex::CrlFolder];
        for (const QString& path : lists->paths())
            lists->refill(path);
    }
    if (change.issuers.isEmpty())
        return;
    for (int f = 0; f < PkiFolderIndex::FolderCount; ++f) {
        if (f == PkiFolderIndex::CrlFolder)
            continue;
        PkiFolderModel* rows = m_state->models[f];
        for (const QString& path : rows->paths()) {
            // Matched by the issuer's encoded name. With 3000 certificates of which 12 come from
            // the issuer of a new list, 12 rows are refilled.
            if (change.issuers.contains(m_state->index.certificate(path).issuerNameDer()))
                rows->refill(path);
        }
    }
}

// Returns the paths in the order the user sees, because it reads the sorted model of the view.
QStringList CertificatesManager::pathsIn(Folder folder) const
{
    QStringList paths;
    const QAbstractItemModel* rows = tree(folder)->model();
    for (int i = 0; i < rows->rowCount(); ++i)
        paths << rows->index(i, FileColumn).data(PathRole).toString();
    return paths;
}

// Gives the row as the view knows it, in column 0, or an invalid index when the folder's list does
// not hold the path.
QModelIndex CertificatesManager::rowOf(Folder folder, const QString& path) const
{
    const PkiFolderModel* rows = m_state->models[folder];
    const int row = rows->rowOf(path);
    return row < 0 ? QModelIndex() : m_state->sorted[folder]->mapFromSource(rows->index(row, 0));
}

QString CertificatesManager::selectedPath(Folder folder) const
{
    // Counts a row only when it is selected across all its columns. Nothing selected gives an
    // empty path, which the slots take as nothing to do.
    const QModelIndexList rows = tree(folder)->selectionModel()->selectedRows(FileColumn);
    return rows.isEmpty() ? QString() : rows.first().data(PathRole).toString();
}

void CertificatesManager::selectFile(Folder folder, const QString& path)
{
    const QModelIndex row = rowOf(folder, path);
    if (row.isValid())
        tree(folder)->setCurrentIndex(row);
}

CertificatesManager::Place CertificatesManager::placeOf(Folder folder) const
{
    const QTreeView* list = tree(folder);
    Place place;
    place.path = selectedPath(folder);
    // The position is the one in the sorted view, and -1 stands for no selection; restorePlace()
    // then leaves the list alone.
    place.row = place.path.isEmpty() ? -1 : rowOf(folder, place.path).row();
    place.scroll = list->verticalScrollBar()->value();
    return place;
}

void CertificatesManager::restorePlace(Folder folder, const Place& place)
{
    if (place.row < 0)
        return;
    QTreeView* list = tree(folder);
    QModelIndex row = rowOf(folder, place.path);
    if (!row.isValid()) {
        const int count = list->model()->rowCount();
        // The file is gone, so the row now at its position is taken, or the last one. With five
        // rows and the last (row 4) removed, four remain and qMin(4, 3) selects row 3. An empty
        // list gives no row.
        row = count > 0 ? list->model()->index(qMin(place.row, count - 1), 0) : QModelIndex();
    }
    // The scroll range must know the rows as they are now.
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(place.scroll);
    if (!row.isValid())
        return;
    list->setCurrentIndex(row);
    // selectedPath() finds fully selected rows only, so the whole row is selected in addition to
    // becoming current.
    list->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Comes after the old scroll value is set: it moves the view only if the row is out of sight
    // there, for instance after it was sorted to another position.
    list->scrollTo(row);
}

// Works out all button states from the current tab and its selection alone, so it can be called at
// any time and any number of times. Code that changes either calls it at the end.
void CertificatesManager::updateButtonsSlot()
{
    const Folder folder = currentFolder();
    const QString path = selectedPath(folder);
    const PkiFolderIndex::Entry entry = m_state->index.known(path);
    const bool selected = !path.isEmpty();
    // The selected file must also have been read as a certificate. A file in the folder that is
    // none can still be deleted, as that needs a selection only, but not trusted, rejected,
    // exported or shown in detail.
    const bool certificate =
        selected && folder != PkiFolderIndex::CrlFolder && entry.certificate.isCertificate();
    const bool list =
        selected && folder == PkiFolderIndex::CrlFolder && entry.revocationList.isValid();
    m_pUi->m_pTrustButton->setEnabled(certificate && folder == PkiFolderIndex::RejectedFolder);
    m_pUi->m_pRejectButton->setEnabled(certificate && folder == PkiFolderIndex::TrustedFolder);
    // The own pair is replaced by issuing a new one, never deleted on its own.
    m_pUi->m_pDeleteButton->setEnabled(selected && folder != PkiFolderIndex::OwnFolder);
    m_pUi->m_pDetailsButton->setEnabled(certificate || list);
    m_pUi->m_pExportButton->setEnabled(certificate);
    // Only what acts on this tab is there: a greyed button that never
    // works here would only puzzle.
    m_pUi->m_pTrustButton->setVisible(folder == PkiFolderIndex::RejectedFolder);
    m_pUi->m_pRejectButton->setVisible(folder == PkiFolderIndex::TrustedFolder);
    m_pUi->m_pDeleteButton->setVisible(folder != PkiFolderIndex::OwnFolder);
    m_pUi->m_pExportButton->setVisible(folder != PkiFolderIndex::CrlFolder);
    m_pUi->m_pImportButton->setVisible(folder == PkiFolderIndex::TrustedFolder ||
                                       folder == PkiFolderIndex::IssuersFolder ||
                                       folder == PkiFolderIndex::CrlFolder);
    m_pUi->m_pRegenerateButton->setVisible(folder == PkiFolderIndex::OwnFolder);
    m_pUi->m_pRequestButton->setVisible(folder == PkiFolderIndex::OwnFolder);
    m_pUi->m_pImportSignedButton->setVisible(folder == PkiFolderIndex::OwnFolder);
    switch (folder) {
    case PkiFolderIndex::IssuersFolder:
        m_pUi->m_pImportButton->setToolTip(
            tr("Add certificates of certificate authorities to the issuer certificates"));
        break;
    case PkiFolderIndex::CrlFolder:
        m_pUi->m_pImportButton->setToolTip(tr("Add revocation lists of certificate authorities"));
        break;
    // Meant for the trusted tab; on the own and rejected tabs the import button is hidden, so its
    // tooltip does not matter there.
    default:
        m_pUi->m_pImportButton->setToolTip(
            tr("Add a certificate file to the trusted certificates"));
        break;
    }
}

// Made anew for each action, so that it carries the names, URI and policies of that moment; an
// object kept from before namesSlot() changed the names would issue for the old ones. Questions
// the operation has go through the callback, where No is the default and only Yes counts as
// consent.
PkiFolderOperations CertificatesManager::operations() const
{
    PkiFolderOperations::Identity identity;
    identity.serverName = m_serverName;
    identity.applicationUri = applicationUri();
    identity.hostNames = hostNames();
    identity.weakPolicies = weakPolicies();
    return PkiFolderOperations(m_state->index, identity, [](const QString& question) {
        return CfgMessageBox::ShowWarning(question, QMessageBox::Yes | QMessageBox::No,
                                          QMessageBox::No) == QMessageBox::Yes;
    });
}

// Compares the file's directory with each folder's path as plain text, so files in subdirectories
// match none of them.
CertificatesManager::Folder CertificatesManager::folderOf(const QString& path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    for (int f = 0; f < PkiFolderIndex::FolderCount; ++f) {
        if (folder == folderPath(Folder(f)))
            return Folder(f);
    }
    // The pair that waits for the save is listed with the own one.
    return PkiFolderIndex::OwnFolder;
}

// Brings the dialog in line with what an operation did. Rows are synchronised first, then
// revocations, then the tab and selection, which need the new rows to exist. Messages come last,
// because they block until closed and the lists behind them should already show the outcome.
void CertificatesManager::apply(const PkiFolderOperations::Result& result)
{
    shareContext();
    bool own = result.ownChanged;
    for (const QString& path : result.changed) {
        const Folder folder = folderOf(path);
        // Only noted here, so that the own list is synchronised once below, however many of its
        // files changed.
        if (folder == PkiFolderIndex::OwnFolder)
            own = true;
        else
            syncPath(folder, path);
    }
    if (own)
        fillOwn();
    updateRevocations();
    // A later result without a staged certificate leaves the recorded names as they are.
    if (!result.stagedCertificate.isEmpty()) {
        m_regeneration.regenerated = true;
        m_regeneration.certificateFileName = result.stagedCertificate;
        m_regeneration.privateKeyFileName = result.stagedKey;
    }
    // A negative tab means that the operation asks for no change of tab.
    if (result.tab >= 0) {
        showTab(Folder(result.tab));
        if (!result.shown.isEmpty())
            selectFile(Folder(result.tab), result.shown);
    }
    updateButtonsSlot();
    // An error takes precedence: information given along with it is not shown.
    if (!result.error.isEmpty())
        CfgMessageBox::ShowError(result.error);
    else if (!result.information.isEmpty())
        CfgMessageBox::ShowInformation(result.information);
}

void CertificatesManager::showTab(Folder folder)
{
    // Indexed by folder, so the order must follow the enumeration; FolderCount is not a valid
    // argument.
    QWidget* const tabs[] = {m_pUi->m_pOwnTab, m_pUi->m_pTrustedTab, m_pUi->m_pRejectedTab,
                             m_pUi->m_pIssuersTab, m_pUi->m_pCrlTab};
    m_pUi->m_pTabWidget->setCurrentWidget(tabs[folder]);
}

void CertificatesManager::trustSlot()
{
    const QString path = selectedPath(PkiFolderIndex::RejectedFolder);
    if (path.isEmpty())
        return;
    // Taken before the operation, while the file still has its row. Afterwards restorePlace()
    // selects the row that moved up into its position, so the user can go on through the list with
    // the same button.
    const Place place = placeOf(PkiFolderIndex::RejectedFolder);
    const PkiFolderOperations::Result result = operations().trust(path);
    if (result.changed.isEmpty())
        return;
    apply(result);
    restorePlace(PkiFolderIndex::RejectedFolder, place);
    updateButtonsSlot();
}

void CertificatesManager::rejectSlot()
{
    const QString path = selectedPath(PkiFolderIndex::TrustedFolder);
    if (path.isEmpty())
        return;
    const Place place = placeOf(PkiFolderIndex::TrustedFolder);
    const PkiFolderOperations::Result result = operations().reject(path);
    if (result.changed.isEmpty())
        return;
    // Must precede apply(), which fills the row in the rejected list: the row looks the path up in
    // this set. The path is the one the file has after the move, as given by the result.
    if (result.done)
        m_state->movedByUser.insert(result.shown);
    apply(result);
    restorePlace(PkiFolderIndex::TrustedFolder, place);
    updateButtonsSlot();
}

void CertificatesManager::deleteSlot()
{
    const Folder folder = currentFolder();
    // Own certificates are not deleted from here; the button is hidden on that tab, and this check
    // holds for any other way into the slot.
    if (folder == PkiFolderIndex::OwnFolder)
        return;
    const QString path = selectedPath(folder);
    if (path.isEmpty())
        return;
    const Place place = placeOf(folder);
    const PkiFolderOperations::Result result = operations().remove(path);
    if (result.changed.isEmpty())
        return;
    apply(result);
    restorePlace(folder, place);
    updateButtonsSlot();
}

void CertificatesManager::forgetFileDialogFolders()
{
    lastFolders().clear();
}

void CertificatesManager::importSlot()
{
    // The current tab decides where the files go. Each kind of dialog remembers its folder
    // separately, and a cancelled one neither changes that folder nor starts an operation.
    const Folder folder = currentFolder();
    if (folder == PkiFolderIndex::CrlFolder) {
        const QString source = CfgFileDialog::getOpenFileName(
            this, tr("Import revocation lists"), startFolder(ImportListsDialog),
            tr("Revocation lists (*.crl *.der *.pem);;All files (*)"));
        rememberFolder(ImportListsDialog, source);
        if (!source.isEmpty())
            apply(operations().importRevocationLists(source));
        return;
    }
    if (folder == PkiFolderIndex::IssuersFolder) {
        const QString source = CfgFileDialog::getOpenFileName(
            this, tr("Import issuer certificates"), startFolder(ImportIssuersDialog),
            tr("Certificates (*.der *.cer *.crt *.pem);;All files (*)"));
        rememberFolder(ImportIssuersDialog, source);
        if (!source.isEmpty())
            apply(operations().importIssuers(source));
        return;
    }
    const QString source = CfgFileDialog::getOpenFileName(
        this, tr("Import certificate"), startFolder(ImportTrustedDialog),
        tr("Certificates (*.der *.cer *.crt *.pem);;All files (*)"));
    rememberFolder(ImportTrustedDialog, source);
    if (!source.isEmpty())
        apply(operations().importCertificate(source));
}

void CertificatesManager::detailsSlot()
{
    const Folder folder = currentFolder();
    const QString path = selectedPath(folder);
    if (path.isEmpty())
        return;
    const PkiFolderModel* rows = m_state->models[folder];
    // Uses the same kind of context as the rows, so the objections listed are judged against the
    // same names, URI and policies as the status in the list.
    const PkiDetails shown =
        PkiFolderRows::details(m_state->index, PkiFolderIndex::Folder(folder), path,
                               rows->keyPathAt(rows->rowOf(path)), rowContext());
    if (!shown.valid)
        return;
    CertificateDetailsDialog dialog(this);
    dialog.setTitle(shown.title);
    for (const PkiDetails::Field& field : shown.fields) {
        // A field marked as having several values takes the overload that makes one row per value.
        // Otherwise the first value is shown, or an empty text if there is none.
        if (field.several)
            dialog.addField(field.name, field.values);
        else
            dialog.addField(field.name, field.values.value(0), field.fixedPitch);
    }
    dialog.setObjections(shown.objections);
    dialog.exec();
}

void CertificatesManager::exportSlot()
{
    const Folder folder = currentFolder();
    const QString path = selectedPath(folder);
    if (!m_state->index.certificate(path).isCertificate())
        return;
    const QString derFilter = tr("DER certificate (*.der *.cer)");
    const QString pemFilter = tr("PEM certificate (*.pem *.crt)");
    QString selectedFilter = derFilter;
    // Only the last suffix is replaced: plc.hall1.pem is suggested as plc.hall1.der.
    const QString suggested =
        QDir(startFolder(ExportDialog))
            .absoluteFilePath(QFileInfo(path).completeBaseName() + QStringLiteral(".der"));
    QString target = CfgFileDialog::getSaveFileName(this, tr("Export certificate"), suggested,
                                                    derFilter + QStringLiteral(";;") + pemFilter,
                                                    &selectedFilter);
    rememberFolder(ExportDialog, target);
    if (target.isEmpty())
        return;
    // The filter chosen in the dialog decides between DER and PEM, not the suffix the user typed.
    // Both sides of the comparison are the same translated text made above.
    const PkiFolderOperations::Result result =
        operations().exportCertificate(path, target, selectedFilter == pemFilter);
    if (!result.error.isEmpty())
        CfgMessageBox::ShowError(result.error);
}

void CertificatesManager::regenerateSlot()
{
    if (!mayIssue())
        return;
    // Tells whether a pair already waits for the save, since the question to the user depends on
    // it.
    bool waiting = false;
    for (const QString& path : pathsIn(PkiFolderIndex::OwnFolder))
        waiting = waiting || isStaged(path);
    if (CfgMessageBox::ShowWarning(operations().regenerateQuestion(waiting),
                                   QMessageBox::Yes | QMessageBox::No,
                                   QMessageBox::No) != QMessageBox::Yes)
        return;
    issueOwnPair();
}

// An empty refusal means that issuing is possible. Callers ask this first, so that the user does
// not answer questions or edit names for something that cannot be done.
bool CertificatesManager::mayIssue() const
{
    const QString refusal = operations().issueRefusal();
    if (refusal.isEmpty())
        return true;
    CfgMessageBox::ShowError(refusal);
    return false;
}

bool CertificatesManager::issueOwnPair()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PkiFolderOperations::Result result = operations().issueOwnPair();
    // Restored before apply(), which may open a message box that would otherwise appear under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    apply(result);
    return result.done;
}

// Lists only certificates that have a key file, the waiting ones before those in use, each group
// in the order shown. Certificates without a key cannot serve for a request and are left out.
QList<CertificatesManager::OwnPair> CertificatesManager::ownPairs() const
{
    QList<OwnPair> staged;
    QList<OwnPair> own;
    for (const QString& path : pathsIn(PkiFolderIndex::OwnFolder)) {
        const PkiFolderModel* rows = m_state->models[PkiFolderIndex::OwnFolder];
        const QString key = rows->keyPathAt(rows->rowOf(path));
        if (!key.isEmpty())
            (isStaged(path) ? staged : own) << OwnPair{path, key, isStaged(path)};
    }
    return staged + own;
}

// Chooses in steps: the selected pair, else the only waiting one, else the only one at all. With
// one pair in use, one waiting and none selected, the waiting one is taken; with two in use and
// none waiting, the user has to select. Only then is error written, so it must not be null, and
// the pair returned is empty.
CertificatesManager::OwnPair CertificatesManager::ownPair(QString* error) const
{
    const QList<OwnPair> pairs = ownPairs();
    const QString current = selectedPath(PkiFolderIndex::OwnFolder);
    for (const OwnPair& pair : pairs) {
        if (pair.certificatePath == current)
            return pair;
    }
    // The new pair is the one the server is going to use.
    QList<OwnPair> staged;
    for (const OwnPair& pair : pairs) {
        if (pair.staged)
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
    QString error;
    const OwnPair pair = ownPair(&error);
    PkiFolderOperations operations = this->operations();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An empty pair is passed on together with the reason, and the outcome comes back as a result
    // that is not done. The request is made before a file name is asked for, so a failure shows up
    // before the user has chosen one.
    const PkiFolderOperations::Result made = operations.createRequest(pair, error);
    QApplication::restoreOverrideCursor();
    if (!made.done) {
        CfgMessageBox::ShowError(made.error);
        return;
    }
    const QString suggested =
        QDir(startFolder(RequestDialog)).absoluteFilePath(operations.requestFileName(pair));
    QString target =
        CfgFileDialog::getSaveFileName(this, tr("Save certificate request"), suggested,
                                       tr("Certificate requests (*.csr *.pem);;All files (*)"));
    rememberFolder(RequestDialog, target);
    if (target.isEmpty())
        return;
    // The same operations object makes, names and saves the request, so all three steps work with
    // one identity.
    const PkiFolderOperations::Result saved = operations.saveRequest(target, made.request);
    if (!saved.error.isEmpty())
        CfgMessageBox::ShowError(saved.error);
    else
        CfgMessageBox::ShowInformation(saved.information);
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
    if (selectedPath(PkiFolderIndex::OwnFolder) != preferred.certificatePath) {
        for (const OwnPair& pair : ownPairs()) {
            if (pair.certificatePath != preferred.certificatePath)
                candidates << pair;
        }
    }
    const QStringList sources = CfgFileDialog::getOpenFileNames(
        this, tr("Import signed certificate"), startFolder(ImportSignedDialog),
        tr("Certificates (*.der *.cer *.crt *.pem);;All files (*)"));
    // With nothing chosen, value(0) is an empty string, and the remembered folder stays.
    rememberFolder(ImportSignedDialog, sources.value(0));
    if (sources.isEmpty())
        return;
    apply(operations().importSigned(sources, candidates));
}

void CertificatesManager::rejectOldCertificates()
{
    // Set before operations() is made, which reads the policies through weakPolicies(), and before
    // apply() hands them to the rows. Policies already offered remain.
    m_state->offeredPolicies |= CertificateDetails::PolicyBasic256Sha256;
    apply(operations().rejectWeak());
}

void CertificatesManager::showEvent(QShowEvent* event)
{
    CfgDialog::showEvent(event);
    // Until now the lists had no width of their own; the columns keep the
    // widths their contents gave them (measuring the rows again would cost
    // a long list as much as filling it), the dialog grows to show them.
    if (!m_state->shown) {
        // Done on the first showing only, so a width the user gives the dialog later survives
        // hiding and showing it.
        m_state->shown = true;
        // The style may have given the lists another font since.
        for (int f = 0; f < PkiFolderIndex::FolderCount; ++f) {
            // Measures again only the lists whose font differs from the one their columns were
            // fitted in; for the others the stored widths still hold.
            if (!(m_state->sizedFont[f] == tree(Folder(f))->font()))
                resizeColumns(Folder(f));
        }
        fitWidth();
    }
}

void CertificatesManager::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Resets the texts of the form first; what is set in code follows. Headers and rows get
        // their new texts before the columns are measured, and updateButtonsSlot() at the end puts
        // back the import button's tooltip for the current tab.
        m_pUi->retranslateUi(this);
        alignButtons();
        retextNamesButton();
        for (int f = 0; f < PkiFolderIndex::FolderCount; ++f)
            setHeaders(Folder(f));
        retextAll();
        for (int f = 0; f < PkiFolderIndex::FolderCount; ++f)
            resizeColumns(Folder(f));
        updateButtonsSlot();
    }
    CfgDialog::changeEvent(event);
}
