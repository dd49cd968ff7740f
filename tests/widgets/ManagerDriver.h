#ifndef MANAGERDRIVER_H
#define MANAGERDRIVER_H

#include <QMap>
#include <QString>
#include <QStringList>

class CertificatesManager;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Drives the certificate manager as a user would: its lists, tabs, buttons
// and the details dialog it opens.
class ManagerDriver
{
public:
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

    static QTreeWidget* tree(CertificatesManager& manager, const char* name);
    static QTreeWidgetItem* row(QTreeWidget* tree, const QString& fileName);
    // Switches to the list's tab and makes the row current.
    static bool select(CertificatesManager& manager, const char* treeName, const QString& fileName);
    static QPushButton* button(CertificatesManager& manager, const char* name);
    // The texts of a column from top to bottom, as the list shows them.
    static QStringList column(QTreeWidget* tree, int column);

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
