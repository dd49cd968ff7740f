#include "CertificateTreeItem.h"

#include <QDateTime>
#include <QTreeWidget>

CertificateTreeItem::CertificateTreeItem(int tieColumn)
    : QTreeWidgetItem(UserType), m_tieColumn(tieColumn)
{
}

bool CertificateTreeItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* tree = treeWidget();
    const int column = tree ? tree->sortColumn() : 0;
    const QVariant mine = data(column, SortRole);
    const QVariant theirs = other.data(column, SortRole);
    int order = 0;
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
        order = text(column).localeAwareCompare(other.text(column));
    }
    if (order == 0 && column != m_tieColumn)
        order = text(m_tieColumn).localeAwareCompare(other.text(m_tieColumn));
    return order < 0;
}
