#ifndef PKIFOLDERMODEL_H
#define PKIFOLDERMODEL_H

#include "PkiFolderIndex.h"
#include "PkiFolderRows.h"
#include "TRV_CM_Widgets_global.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QVector>

class QFileInfo;

// The rows of one list of the certificate manager: one file of a PKI
// folder each, as PkiFolderRows describes it from what the index read. A
// change of one file changes its row only (inserted, changed or removed),
// so that a view keeps its selection and scroll position.
class TRV_CM_WIDGETS_EXPORT PkiFolderModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using Folder = PkiFolderIndex::Folder;
    // As CertificatesManager declares them: the file's path (FileColumn),
    // the value a column sorts by, the private key's path (own rows,
    // NoteColumn), whether the row waits for the save (own rows, FileColumn).
    enum Role
    {
        PathRole = Qt::UserRole,
        SortRole = Qt::UserRole + 1,
        KeyPathRole = Qt::UserRole + 2,
        StagedRole = Qt::UserRole + 4
    };

    // index is shared with the other lists and must outlive the model.
    PkiFolderModel(PkiFolderIndex& index, Folder folder, QObject* parent = nullptr);

    // What the rows are checked against, from the next refill on.
    void setContext(const PkiRowContext& context);
    void setHeaders(const QStringList& labels);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // The row of path; -1 when it is not listed.
    int rowOf(const QString& path) const;
    QString pathAt(int row) const;
    QString keyPathAt(int row) const;
    bool isStagedAt(int row) const;
    QStringList paths() const;

    // The folders of certificates and lists. The file at path as it is
    // now: its row added, refilled or removed. False when it is gone.
    bool syncPath(const QString& path);
    bool syncPath(const QString& path, const QFileInfo& file);
    // Every file of the folder so; the rows of files gone are removed.
    void syncFolder();
    // The own folder: the pairs of own and of stagedFolder, where the new
    // pair waits for the save. A key belongs to the certificate of the
    // same name; a single pair belongs together whatever the names.
    void syncOwn(const QString& stagedFolder);
    void removePath(const QString& path);

    // The row says what the index and the context say now.
    void refill(const QString& path);
    void refillAll();

private:
    struct Row
    {
        QString path;
        QString keyPath;
        bool staged = false;
        PkiRow shown;
    };
    struct Wanted
    {
        QString path;
        QString keyPath;
        bool staged = false;
    };
    PkiRow describe(const Row& row) const;
    // Refills the row; true when it says something else now.
    bool refillRow(int row);
    void append(const QList<Wanted>& rows);
    void removeRow(int row);
    void ownPairs(const QString& folder, bool staged, QList<Wanted>* wanted);

    PkiFolderIndex& m_index;
    Folder m_folder;
    PkiRowContext m_context;
    QStringList m_headers;
    QVector<Row> m_rows;
    QHash<QString, int> m_rowOf;
};

// The order of a list: by the value under SortRole where a column has one
// (dates), else by the text as the user reads it; rows without a value
// (unreadable files) last; the file name decides between equal rows, so
// the order never depends on the order the rows came in.
class TRV_CM_WIDGETS_EXPORT PkiFolderSortModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

#endif // PKIFOLDERMODEL_H
