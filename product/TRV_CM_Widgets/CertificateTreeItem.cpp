/*
 * Compares certificate rows and keeps them in order in a tree whose own sorting is switched off.
 * lessThan is the one ascending comparison, and precedes turns it round for a descending list.
 * insertInto and moveToItsPlace find a place by binary search, so they rely on the other rows
 * already being in the order the header shows.
 */
#include "CertificateTreeItem.h"

#include <QDateTime>
#include <QHeaderView>
#include <QObject>
#include <QTreeWidget>

CertificateTreeItem::CertificateTreeItem(int tieColumn)
    : QTreeWidgetItem(UserType), m_tieColumn(tieColumn)
{
}

bool CertificateTreeItem::operator<(const QTreeWidgetItem& other) const
{
    const QTreeWidget* tree = treeWidget();
    return lessThan(other, tree ? tree->sortColumn() : 0);
}

bool CertificateTreeItem::lessThan(const QTreeWidgetItem& other, int column) const
{
    const QVariant mine = data(column, SortRole);
    const QVariant theirs = other.data(column, SortRole);
    int order = 0;
    // Values under SortRole are compared as dates or whole numbers; as text, "10" would come
    // before "9".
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

void CertificateTreeItem::keepSorted(QTreeWidget* tree, int column, Qt::SortOrder order)
{
    // Call this once per tree: a second call would connect the header a second time.
    tree->setSortingEnabled(false);
    QHeaderView* header = tree->header();
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    // A click on a section flips the indicator; the rows follow it.
    QObject::connect(header, &QHeaderView::sortIndicatorChanged, tree,
                     [tree](int section, Qt::SortOrder sectionOrder) {
                         tree->sortItems(section, sectionOrder);
                     });
    tree->sortItems(column, order);
}

bool CertificateTreeItem::precedes(const QTreeWidgetItem& other, const QTreeWidget* tree) const
{
    // As the view's stable sort orders them: descending puts a row first
    // when the other is less than it.
    const int column = tree->sortColumn();
    if (tree->header()->sortIndicatorOrder() == Qt::AscendingOrder)
        return lessThan(other, column);
    // The cast is needed to compare by the given column; a row of another class falls back to its
    // own operator<.
    const auto* row = dynamic_cast<const CertificateTreeItem*>(&other);
    return row ? row->lessThan(*this, column) : other < *this;
}

int CertificateTreeItem::placeIn(const QTreeWidget* tree) const
{
    // After the rows it does not precede: among rows of equal rank it goes last.
    const QTreeWidgetItem* root = tree->invisibleRootItem();
    int low = 0;
    int high = root->childCount();
    // Ranks 1, 3, 3, 5 and a new 3: the middle row 2 is equal, so low becomes 3; row 3 holds 5, so
    // high becomes 3. The result is 3, behind its equals.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (precedes(*root->child(middle), tree))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

void CertificateTreeItem::insertInto(QTreeWidget* tree)
{
    tree->insertTopLevelItem(placeIn(tree), this);
}

void CertificateTreeItem::moveToItsPlace()
{
    QTreeWidget* tree = treeWidget();
    // A row outside a tree, or below another row, has no top-level place to move to.
    if (!tree || parent())
        return;
    const QTreeWidgetItem* root = tree->invisibleRootItem();
    const int index = root->indexOfChild(this);
    const QTreeWidgetItem* previous = index > 0 ? root->child(index - 1) : nullptr;
    const auto* next = dynamic_cast<const CertificateTreeItem*>(root->child(index + 1));
    if ((!previous || !precedes(*previous, tree)) && (!next || !next->precedes(*this, tree)))
        return;
    const bool current = tree->currentItem() == this;
    const bool selected = isSelected();
    // Taken out first, so that placeIn does not meet the row itself. Leaving the tree loses the
    // current and selected state, which is why both were saved above.
    tree->takeTopLevelItem(index);
    insertInto(tree);
    if (current)
        tree->setCurrentItem(this);
    setSelected(selected);
}
