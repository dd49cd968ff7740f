#ifndef CERTIFICATETREEITEM_H
#define CERTIFICATETREEITEM_H

#include <QTreeWidgetItem>

class QTreeWidget;

// A row of the certificate manager's lists. Sorts by the value under SortRole
// where a column has one (dates), else by the text as the user reads it; the
// file name decides between equal rows, so the order never depends on the
// order the rows came in.
//
// The lists keep their order themselves (keepSorted): a QTreeWidget that
// sorts re-sorts all its rows after every row added, which a list of
// thousands feels at every action. Rows come in where the order puts them
// (insertInto) and move when their values change (moveToItsPlace).
class CertificateTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int SortRole = Qt::UserRole + 1;

    // tieColumn: the column whose text breaks ties (the file name).
    explicit CertificateTreeItem(int tieColumn);
    bool operator<(const QTreeWidgetItem& other) const override;

    // Sorting by the header as a sorting view does (indicator shown, a click
    // sorts by that column, sortByColumn and sortItems sort), without the
    // view's sorting after each row added. The rows must be of this class.
    static void keepSorted(QTreeWidget* tree, int column, Qt::SortOrder order);
    // Adds this row to tree's top level where the tree's order puts it.
    void insertInto(QTreeWidget* tree);
    // After a change of this top-level row's values: moves it where the order
    // now puts it, selected and current as it was.
    void moveToItsPlace();

private:
    bool lessThan(const QTreeWidgetItem& other, int column) const;
    // Whether this row comes before other in tree's order.
    bool precedes(const QTreeWidgetItem& other, const QTreeWidget* tree) const;
    // Where this row belongs among the top-level rows of tree, this row left out.
    int placeIn(const QTreeWidget* tree) const;

    int m_tieColumn;
};

#endif // CERTIFICATETREEITEM_H
