#ifndef CERTIFICATETREEITEM_H
#define CERTIFICATETREEITEM_H

#include <QTreeWidgetItem>

// A row of the certificate manager's lists. Sorts by the value under SortRole
// where a column has one (dates), else by the text as the user reads it; the
// file name decides between equal rows, so the order never depends on the
// order the rows came in.
class CertificateTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int SortRole = Qt::UserRole + 1;

    // tieColumn: the column whose text breaks ties (the file name).
    explicit CertificateTreeItem(int tieColumn);
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    int m_tieColumn;
};

#endif // CERTIFICATETREEITEM_H
