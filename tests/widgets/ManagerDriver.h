#ifndef MANAGERDRIVER_H
#define MANAGERDRIVER_H

#include <QBrush>
#include <QFont>
#include <QList>
#include <QMap>
#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <QVariant>

class CertificatesManager;
class QPushButton;
class QTreeView;

// Drives the certificate manager as a user would: its lists, tabs, buttons
// and the details dialog it opens.
class ManagerDriver
{
public:
    // A row of a list as the list shows it. It follows its file while the
    // list sorts and other rows come and go, and is invalid once the row
    // is removed: a row made anew is another row.
    class Row
    {
    public:
        Row() = default;
        explicit Row(const QModelIndex& index);
        bool isValid() const { return m_index.isValid(); }
        explicit operator bool() const { return isValid(); }
        bool operator==(const Row& other) const { return m_index == other.m_index; }
        bool operator!=(const Row& other) const { return !(*this == other); }
        // Where the list shows the row, top to bottom.
        int position() const { return m_index.row(); }
        QModelIndex cell(int column) const;
        QVariant data(int column, int role) const;
        QString text(int column) const { return data(column, Qt::DisplayRole).toString(); }
        QString toolTip(int column) const { return data(column, Qt::ToolTipRole).toString(); }
        QBrush foreground(int column) const;
        QFont font(int column) const;

    private:
        QPersistentModelIndex m_index;
    };

    // What the details dialog showed: its title, each field's values (a
    // field with several values has one a line) and the objections.
    struct Details
    {
        bool shown = false;
        QString title;
        QMap<QString, QStringList> fields;
        QStringList objections;
        QString field(const QString& name) const { return fields.value(name).join('\n'); }
    };

    static QTreeView* tree(CertificatesManager& manager, const char* name);
    static int rowCount(const QTreeView* tree);
    static Row rowAt(const QTreeView* tree, int position);
    static Row row(const QTreeView* tree, const QString& fileName);
    static Row current(const QTreeView* tree);
    static QList<Row> selected(const QTreeView* tree);
    static QString headerText(const QTreeView* tree, int column);
    // Makes the row current, as a click does.
    static void setCurrent(QTreeView* tree, const Row& row);
    // Switches to the list's tab and makes the row current.
    static bool select(CertificatesManager& manager, const char* treeName, const QString& fileName);
    static QPushButton* button(CertificatesManager& manager, const char* name);
    // The texts of a column from top to bottom, as the list shows them.
    static QStringList column(const QTreeView* tree, int column);

    enum Opening
    {
        DetailsButton,
        DoubleClick,
        EnterKey
    };
    // Opens the details of the current row and reads the dialog, then closes it.
    static Details details(CertificatesManager& manager, Opening opening = DetailsButton);
};

#endif // MANAGERDRIVER_H
