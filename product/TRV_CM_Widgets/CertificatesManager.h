#ifndef CERTIFICATESMANAGER_H
#define CERTIFICATESMANAGER_H

#include "TRV_CM_Widgets_global.h"

#include <CfgDialog.h>
#include <PkiFolderIndex.h>
#include <ServerIdentityRecord.h>

#include <QString>
#include <QStringList>

#include <memory>

class PkiFolderOperations;
class QModelIndex;
class QTreeView;
class TRV_CFG_CoreInterface;
namespace Ui {
class CertificatesManagerClass;
}

struct PkiOperationResult;
struct PkiOwnPair;
struct PkiRowContext;

// A new pair the manager issued or imported. It waits in PKI_SECURITY/staged
// under these names; the document names it in PKI_SECURITY/own, where it goes
// when a save that names it is accepted.
struct _OwnCertificateRegeneration
{
    bool regenerated = false;
    QString certificateFileName;
    QString privateKeyFileName;
};

// The product's certificate manager: the server's own certificate and key,
// the trusted and rejected certificates, the issuer (CA) certificates and
// the revocation lists of one PKI folder. Nothing is deleted or overwritten
// without the user's confirmation; every failure is explained in a message
// box. Each file is read once while the dialog is open (until it changes),
// and an action updates only the rows it changes.
class TRV_CM_WIDGETS_EXPORT CertificatesManager : public CfgDialog
{
    Q_OBJECT
public:
    // The columns of every list. The revocation lists use them for the
    // issuer, the next update, the status, the thumbprint and the number
    // of revoked certificates.
    enum Column
    {
        CommonNameColumn,
        ValidToColumn,
        StatusColumn,
        ThumbprintColumn,
        NoteColumn, // own: the private key; trusted, issuers: the issuer; rejected: the reason
        FileColumn,
        ColumnCount
    };
    // The roles of the lists' models (PkiFolderModel): the file's path (on
    // FileColumn), the value a column sorts by (dates), the private key's
    // path (own rows, on NoteColumn), whether the row is of the new pair
    // that waits for the save (own rows, on FileColumn).
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int SortRole = Qt::UserRole + 1;
    static constexpr int KeyPathRole = Qt::UserRole + 2;
    static constexpr int StagedRole = Qt::UserRole + 4;

    // What the server's configuration says, for the manager to check the
    // own certificate against and to issue for: a plug-in publishes it
    // before it opens the manager, in ConfigRepository under this key, as a
    // ServerIdentityRecord for the folder given to the constructor.
    // Without it: this computer's name, the URI a new certificate gets, and
    // no policy.
    static constexpr const char* ServerIdentityKey = ServerIdentityRecord::Key;

    CertificatesManager(const QString& pkiFolder, const QString& serverName,
                        TRV_CFG_CoreInterface* core, QWidget* parent);
    ~CertificatesManager() override;

    // Moves the trusted certificates Basic256Sha256 cannot use (key under 2048
    // bits, SHA-1 or weaker signature) to the rejected ones, and says in one
    // box which it moved and why. Called while the server offers that policy:
    // from then on, trusting or importing a certificate too weak for it asks
    // first.
    void rejectOldCertificates();
    _OwnCertificateRegeneration getCertificateRegenerationDetails() const;

    // How many times a file has been read and parsed since construction; an
    // unchanged file is read once. For tests and diagnostics.
    int parsedFileCount() const;
    // The file dialogs start in the user's documents again, as in a new
    // process. For tests.
    static void forgetFileDialogFolders();

public slots:
    // Reads the folders again; unchanged files come from what was read before.
    void refreshSlot();

private slots:
    void trustSlot();
    void rejectSlot();
    void deleteSlot();
    void importSlot();
    void regenerateSlot();
    void detailsSlot();
    void exportSlot();
    void requestSlot();
    void importSignedSlot();
    void namesSlot();
    void updateButtonsSlot();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    using Folder = PkiFolderIndex::Folder;
    struct State;
    using OwnPair = PkiOwnPair;
    // Where a list's selection was: its file, its row and how far the list
    // was scrolled.
    struct Place
    {
        QString path;
        int row = -1;
        int scroll = 0;
    };
    // The kinds of file dialog; each starts where the last of its kind ended.
    enum FileDialogKind
    {
        ImportTrustedDialog,
        ImportIssuersDialog,
        ImportListsDialog,
        ExportDialog,
        RequestDialog,
        ImportSignedDialog
    };

    QString folderPath(Folder folder) const;
    QTreeView* tree(Folder folder) const;
    Folder currentFolder() const;
    void setHeaders(Folder folder);
    // Every column as wide as its header and texts, a text longer than
    // ShownTextLength cut in the middle.
    void resizeColumns(Folder folder);
    // A changed or new row (of the folder's model): its columns grow where
    // its texts need more room.
    void widenFor(Folder folder, int row);
    // Wide enough for the columns up to the note of every list, within the screen.
    void fitWidth();
    // The buttons as wide as the widest, shown or not: the lists keep their
    // width when a tab shows other buttons.
    void alignButtons();

    // The rows follow the folders; each list's model changes only the rows
    // of files that changed.
    void fillAll();
    void syncAll();
    void syncPath(Folder folder, const QString& path);
    // The own tab: the pair in use (own) and the new one that waits for the
    // save (staged).
    void fillOwn();
    // The lists check their rows against what the dialog knows now.
    void shareContext();
    void retextAll();
    // After a change of the issuers or the lists: which lists count, and
    // the rows whose revocation that changes.
    void updateRevocations();

    // The files a list shows, top to bottom.
    QStringList pathsIn(Folder folder) const;
    // The row of path as the list shows it; invalid when it is not listed.
    QModelIndex rowOf(Folder folder, const QString& path) const;
    QString selectedPath(Folder folder) const;
    void selectFile(Folder folder, const QString& path);
    Place placeOf(Folder folder) const;
    // The same file selected again where it is still listed, else the row
    // that took its place; the list scrolled as it was.
    void restorePlace(Folder folder, const Place& place);
    // Every pair of the own tab, the staged ones first.
    QList<OwnPair> ownPairs() const;
    // The selected pair, else the staged one, else the only one of own.
    OwnPair ownPair(QString* error) const;
    bool isStaged(const QString& path) const;

    // Who the server is, as published for this folder (ServerIdentityKey).
    void readIdentity();
    QStringList hostNames() const;
    // The names a certificate gets without being asked: the first host,
    // this computer's short and full name, its interfaces' addresses.
    QStringList fixedHostNames() const;
    // Says why not when the server has no name to issue for.
    bool mayIssue() const;
    // Issues a new pair for this identity; false when none was staged.
    bool issueOwnPair();
    QString applicationUri() const;
    void retextNamesButton();
    QString weakPolicies() const;
    // What the rows are checked against.
    PkiRowContext rowContext() const;

    // The operations on the folder, for this server; their questions are
    // the user's.
    PkiFolderOperations operations() const;
    // What an operation changed into the lists, its file shown, its
    // message in a box.
    void apply(const PkiOperationResult& result);
    Folder folderOf(const QString& path) const;
    void showTab(Folder folder);

    // Held by pointer so that users of this library need no generated header.
    Ui::CertificatesManagerClass* m_pUi;
    QString m_pkiFolder;
    QString m_serverName;
    TRV_CFG_CoreInterface* m_core;
    _OwnCertificateRegeneration m_regeneration;
    std::unique_ptr<State> m_state;
};

#endif // CERTIFICATESMANAGER_H
