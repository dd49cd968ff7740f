/*
 * Presents the files of one PKI folder as table rows and keeps those rows in step with the disk. A
 * sync method lists the files, lets the shared index read them, and then adds, refills or removes
 * single rows. Each row holds its finished texts and sort values, so data() only looks them up; a
 * new context shows after the next refill. m_rows and m_rowOf describe the same order and must be
 * changed together, between the begin and end calls of Qt's model. The sort model at the end
 * orders the rows by their sort values and texts.
 */
#include "PkiFolderModel.h"

#include <QBrush>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QSet>

#include <algorithm>

namespace {

constexpr int FileColumn = PkiRow::FileColumn;
constexpr int NoteColumn = PkiRow::NoteColumn;
constexpr int ThumbprintColumn = PkiRow::ThumbprintColumn;

// Decides whether a view has to be told of a refill, so a field added to PkiRow that a view shows
// belongs in this comparison as well.
bool same(const PkiRow& a, const PkiRow& b)
{
    if (a.mark != b.mark || a.fixedPitchThumbprint != b.fixedPitchThumbprint)
        return false;
    for (int c = 0; c < PkiRow::ColumnCount; ++c) {
        if (a.text[c] != b.text[c] || a.toolTip[c] != b.toolTip[c] ||
            a.sortValue[c] != b.sortValue[c])
            return false;
    }
    return true;
}

// Fixed pitch: thumbprints are compared digit by digit, and take a third
// less room than in the proportional font.
QFont thumbprintFont()
{
    QFont font = QGuiApplication::font();
    font.setFamily(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

} // namespace

PkiFolderModel::PkiFolderModel(PkiFolderIndex& index, Folder folder, QObject* parent)
    : QAbstractTableModel(parent), m_index(index), m_folder(folder)
{
}

// Changes no row by itself: call refill() or refillAll() afterwards to have the rows described
// against it.
void PkiFolderModel::setContext(const PkiRowContext& context)
{
    m_context = context;
}

void PkiFolderModel::setHeaders(const QStringList& labels)
{
    m_headers = labels;
    emit headerDataChanged(Qt::Horizontal, 0, PkiRow::ColumnCount - 1);
}

int PkiFolderModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has to give 0; otherwise views and
    // proxies would treat it as a tree.
    return parent.isValid() ? 0 : m_rows.size();
}

int PkiFolderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(PkiRow::ColumnCount);
}

QVariant PkiFolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= PkiRow::ColumnCount)
        return QVariant();
    const Row& row = m_rows.at(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return row.shown.text[c];
    case Qt::ToolTipRole:
        return row.shown.toolTip[c];
    case Qt::ForegroundRole:
        switch (row.shown.mark) {
        case PkiRow::Alarm:
            return QBrush(Qt::red);
        case PkiRow::Unreadable:
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        case PkiRow::Plain:
            // Leaves the inner switch and takes the normal text colour below.
            break;
        }
        return QGuiApplication::palette().brush(QPalette::Active, QPalette::Text);
    case Qt::FontRole:
        if (c == ThumbprintColumn && row.shown.fixedPitchThumbprint)
            return thumbprintFont();
        return QVariant();
    case SortRole:
        // The file column gives no sort value, which makes PkiFolderSortModel compare its text.
        return c == FileColumn ? QVariant() : row.shown.sortValue[c];
    case PathRole:
        return c == FileColumn ? QVariant(row.path) : QVariant();
    case KeyPathRole:
        return c == NoteColumn && m_folder == PkiFolderIndex::OwnFolder ? QVariant(row.keyPath)
                                                                        : QVariant();
    case StagedRole:
        return c == FileColumn && m_folder == PkiFolderIndex::OwnFolder ? QVariant(row.staged)
                                                                        : QVariant();
    default:
        return QVariant();
    }
}

QVariant PkiFolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_headers.size())
        return m_headers.at(section);
    // Sections without a label, as before setHeaders() is called, get Qt's default header.
    return QAbstractTableModel::headerData(section, orientation, role);
}

int PkiFolderModel::rowOf(const QString& path) const
{
    return m_rowOf.value(path, -1);
}

QString PkiFolderModel::pathAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).path : QString();
}

QString PkiFolderModel::keyPathAt(int row) const
{
    return row >= 0 && row < m_rows.size() ? m_rows.at(row).keyPath : QString();
}

bool PkiFolderModel::isStagedAt(int row) const
{
    return row >= 0 && row < m_rows.size() && m_rows.at(row).staged;
}

QStringList PkiFolderModel::paths() const
{
    QStringList result;
    result.reserve(m_rows.size());
    for (const Row& row : m_rows)
        result << row.path;
    return result;
}

PkiRow PkiFolderModel::describe(const Row& row) const
{
    return PkiFolderRows::describe(m_index, m_folder, row.path, row.keyPath, row.staged, m_context);
}

// Leaves the signal to the caller, so that refillAll() can join many rows into one. An unchanged
// row reports false and causes no repaint or new sort.
bool PkiFolderModel::refillRow(int row)
{
    PkiRow shown = describe(m_rows.at(row));
    if (same(shown, m_rows.at(row).shown))
        return false;
    m_rows[row].shown = std::move(shown);
    return true;
}

void PkiFolderModel::refill(const QString& path)
{
    const int row = rowOf(path);
    if (row >= 0 && refillRow(row))
        emit dataChanged(index(row, 0), index(row, PkiRow::ColumnCount - 1));
}

void PkiFolderModel::refillAll()
{
    // One signal for the rows that changed: a sorting proxy sorts once.
    int first = -1;
    // If rows 2 and 5 changed, the signal covers 2 to 5; the unchanged rows between them are named
    // too, which does no harm.
    int last = -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (refillRow(row)) {
            if (first < 0)
                first = row;
            last = row;
        }
    }
    if (first >= 0)
        emit dataChanged(index(first, 0), index(last, PkiRow::ColumnCount - 1));
}

// The paths must not be listed yet, since m_rowOf holds one row for each path.
void PkiFolderModel::append(const QList<Wanted>& rows)
{
    if (rows.isEmpty())
        return;
    // Described before they are announced: a view asks at once.
    QVector<Row> added;
    added.reserve(rows.size());
    for (const Wanted& wanted : rows) {
        Row row{wanted.path, wanted.keyPath, wanted.staged, PkiRow()};
        row.shown = describe(row);
        added << row;
    }
    const int first = m_rows.size();
    // The last row is inclusive: with 3 rows present and 2 added, the new ones are 3 to 4. An
    // empty list must not get here, as the range would end before it starts; hence the return
    // above.
    beginInsertRows(QModelIndex(), first, first + added.size() - 1);
    for (int i = 0; i < added.size(); ++i) {
        m_rowOf.insert(added.at(i).path, first + i);
        m_rows << added.at(i);
    }
    endInsertRows();
}

void PkiFolderModel::removeRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    // Must come before the row is removed, because the path is read from it.
    m_rowOf.remove(m_rows.at(row).path);
    m_rows.remove(row);
    // The rows behind moved up by one: after A is removed from A, B, C, B becomes 0 and C becomes
    // 1.
    for (int i = row; i < m_rows.size(); ++i)
        m_rowOf.insert(m_rows.at(i).path, i);
    endRemoveRows();
}

void PkiFolderModel::removePath(const QString& path)
{
    // Happens even when the path has no row, so the index does not go on finding a file that the
    // list dropped.
    m_index.forget(path);
    const int row = rowOf(path);
    if (row >= 0)
        removeRow(row);
}

bool PkiFolderModel::syncPath(const QString& path)
{
    return syncPath(path, QFileInfo(path));
}

bool PkiFolderModel::syncPath(const QString& path, const QFileInfo& file)
{
    // The index has to be updated first, because the row is described from what it holds.
    if (!m_index.update(m_folder, path, file)) {
        removePath(path);
        return false;
    }
    if (rowOf(path) >= 0)
        refill(path);
    else
        append({Wanted{path, QString(), false}});
    return true;
}

void PkiFolderModel::syncFolder()
{
    QSet<QString> present;
    QList<Wanted> added;
    for (const QFileInfo& file : PkiFolderIndex::filesIn(m_index.folderPath(m_folder))) {
        const QString path = file.absoluteFilePath();
        // Not added to present, so a row that still shows this path is removed below.
        if (!m_index.update(m_folder, path, file))
            continue;
        present.insert(path);
        if (rowOf(path) >= 0)
            refill(path);
        else
            added << Wanted{path, QString(), false};
    }
    // Goes backwards because a removal shifts only the rows behind it, which have been dealt with.
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        if (!present.contains(m_rows.at(row).path))
            removePath(m_rows.at(row).path);
    }
    // New files come in together: a sorting proxy places them in one go.
    append(added);
}

// Sorts the files by content, not by suffix, and joins each key to a certificate. A joined key
// gets no row of its own; its path goes into the certificate's row.
void PkiFolderModel::ownPairs(const QString& folder, bool staged, QList<Wanted>* wanted)
{
    QStringList certificates;
    QStringList keys;
    QStringList others;
    for (const QFileInfo& file : PkiFolderIndex::filesIn(folder)) {
        const QString path = file.absoluteFilePath();
        // Uses entry() and not update(): these files are read and cached, but not registered by
        // thumbprint.
        const PkiFolderIndex::Entry& entry = m_index.entry(path, file, false);
        if (entry.certificate.isCertificate())
            certificates << path;
        else if (entry.certificate.kind() == CertificateDetails::PrivateKey)
            keys << path;
        else
            others << path;
    }
    QHash<QString, QString> keyOf;
    for (const QString& certificate : certificates) {
        // The name up to the last dot: "hub.v2.der" and "hub.v2.pem" both give "hub.v2".
        const QString base = QFileInfo(certificate).completeBaseName();
        for (const QString& key : keys) {
            if (QFileInfo(key).completeBaseName() == base) {
                keyOf.insert(certificate, key);
                // A key serves one certificate only. The list changes while it is being walked, so
                // the loop must be left right after this.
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
    // With a.der, b.der, a.pem and x.pem, the name joins a.der to a.pem, and b.der then gets x.pem
    // as the only ones left. With two of either kind left there is no telling, and they stay
    // apart.
    if (unpaired.size() == 1 && keys.size() == 1)
        keyOf.insert(unpaired.first(), keys.takeFirst());
    for (const QString& path : certificates + keys + others)
        *wanted << Wanted{path, keyOf.value(path), staged};
}

void PkiFolderModel::syncOwn(const QString& stagedFolder)
{
    QList<Wanted> wanted;
    ownPairs(m_index.folderPath(m_folder), false, &wanted);
    ownPairs(stagedFolder, true, &wanted);
    QSet<QString> present;
    for (const Wanted& file : qAsConst(wanted))
        present.insert(file.path);
    // Removes before the loop below looks up rows, so the row numbers found there stay right.
    for (int row = m_rows.size() - 1; row >= 0; --row) {
        if (!present.contains(m_rows.at(row).path))
            removePath(m_rows.at(row).path);
    }
    QList<Wanted> added;
    for (const Wanted& file : qAsConst(wanted)) {
        const int row = rowOf(file.path);
        if (row < 0) {
            added << file;
            continue;
        }
        // A key of another name, or the new pair saved: the row stays.
        m_rows[row].keyPath = file.keyPath;
        m_rows[row].staged = file.staged;
        if (refillRow(row))
            emit dataChanged(index(row, 0), index(row, PkiRow::ColumnCount - 1));
    }
    append(added);
}

bool PkiFolderSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int column = left.column();
    const QVariant mine = left.data(PkiFolderModel::SortRole);
    const QVariant theirs = right.data(PkiFolderModel::SortRole);
    int order = 0;
    // A value that is no date is compared as a whole number. Equal values leave order at 0 for the
    // file name to decide.
    if (mine.isValid() && theirs.isValid()) {
        if (mine.type() == QVariant::DateTime)
            order = mine.toDateTime() < theirs.toDateTime()
                        ? -1
                        : (theirs.toDateTime() < mine.toDateTime() ? 1 : 0);
        else
            order = mine.toLongLong() < theirs.toLongLong()
                        ? -1
                        : (theirs.toLongLong() < mine.toLongLong() ? 1 : 0);
    } else if (mine.isValid() != theirs.isValid()) {
        // Rows without a value (unreadable files) come last.
        order = mine.isValid() ? -1 : 1;
    } else {
        // Reached when neither side has a sort value: a plain text column, or two rows that both
        // lack one.
        order = left.data().toString().localeAwareCompare(right.data().toString());
    }
    if (order == 0 && column != FileColumn)
        order = left.sibling(left.row(), FileColumn)
                    .data()
                    .toString()
                    .localeAwareCompare(right.sibling(right.row(), FileColumn).data().toString());
    // Gives false for equal rows, as sorting requires of a less-than comparison.
    return order < 0;
}
