/*
 * Lets tests read and work the certificate manager through its widgets, which are found by object
 * name. Rows are handed out as Row, an index moved to column 0 from which cells, colours and fonts
 * are read; a search without a match gives an invalid Row. A test brings up a list and makes a row
 * current with select, then calls details, which opens the modal dialog from the current tab,
 * copies its content and closes it again.
 */
#include "ManagerDriver.h"

#include <CertificatesManager.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

// Accepts an index of whatever column. An invalid index has no sibling and leaves the Row invalid.
ManagerDriver::Row::Row(const QModelIndex& index) : m_index(index.sibling(index.row(), 0)) {}

QModelIndex ManagerDriver::Row::cell(int column) const
{
    return m_index.isValid() ? m_index.sibling(m_index.row(), column) : QModelIndex();
}

QVariant ManagerDriver::Row::data(int column, int role) const
{
    // An invalid cell gives an empty QVariant, so foreground and font then return a default QBrush
    // and QFont instead of failing.
    return cell(column).data(role);
}

QBrush ManagerDriver::Row::foreground(int column) const
{
    return data(column, Qt::ForegroundRole).value<QBrush>();
}

QFont ManagerDriver::Row::font(int column) const
{
    return data(column, Qt::FontRole).value<QFont>();
}

QTreeView* ManagerDriver::tree(CertificatesManager& manager, const char* name)
{
    auto* result = manager.findChild<QTreeView*>(QLatin1String(name));
    Q_ASSERT(result);
    return result;
}

int ManagerDriver::rowCount(const QTreeView* tree)
{
    return tree->model()->rowCount();
}

ManagerDriver::Row ManagerDriver::rowAt(const QTreeView* tree, int position)
{
    return Row(tree->model()->index(position, 0));
}

ManagerDriver::Row ManagerDriver::row(const QTreeView* tree, const QString& fileName)
{
    // Compares the displayed text exactly, case included, and stops at the first match.
    const QAbstractItemModel* rows = tree->model();
    for (int i = 0; i < rows->rowCount(); ++i) {
        if (rows->index(i, CertificatesManager::FileColumn).data().toString() == fileName)
            return Row(rows->index(i, 0));
    }
    return Row();
}

ManagerDriver::Row ManagerDriver::current(const QTreeView* tree)
{
    return Row(tree->currentIndex());
}

QList<ManagerDriver::Row> ManagerDriver::selected(const QTreeView* tree)
{
    QList<Row> rows;
    // selectedRows lists only rows selected across all columns, so a single selected cell does not
    // count.
    for (const QModelIndex& index : tree->selectionModel()->selectedRows())
        rows << Row(index);
    return rows;
}

QString ManagerDriver::headerText(const QTreeView* tree, int column)
{
    return tree->model()->headerData(column, Qt::Horizontal).toString();
}

void ManagerDriver::setCurrent(QTreeView* tree, const Row& row)
{
    // Unless the view's selection mode forbids it, this selects the row as well.
    tree->setCurrentIndex(row.cell(0));
}

bool ManagerDriver::select(CertificatesManager& manager, const char* treeName,
                           const QString& fileName)
{
    QTreeView* list = tree(manager, treeName);
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    // Comes before the search because details works on the list of the current tab. The tab has
    // therefore changed even when the file is not found. The list must lie directly on its tab
    // page, since its parent is what the tab widget is given.
    tabs->setCurrentWidget(list->parentWidget());
    const Row found = row(list, fileName);
    if (!found)
        return false;
    setCurrent(list, found);
    return true;
}

QPushButton* ManagerDriver::button(CertificatesManager& manager, const char* name)
{
    auto* result = manager.findChild<QPushButton*>(QLatin1String(name));
    Q_ASSERT(result);
    return result;
}

QStringList ManagerDriver::column(const QTreeView* tree, int column)
{
    QStringList texts;
    const QAbstractItemModel* rows = tree->model();
    for (int i = 0; i < rows->rowCount(); ++i)
        texts << rows->index(i, column).data().toString();
    return texts;
}

// The action that opens the dialog blocks until the dialog is closed, so a timer reads and closes
// it from within the dialog's own event loop. If no dialog appears, the result comes back with
// shown not set.
ManagerDriver::Details ManagerDriver::details(CertificatesManager& manager, Opening opening)
{
    Details result;
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    auto* list = tabs->currentWidget()->findChild<QTreeView*>();
    // Only the mouse needs a window on screen: the click goes to a position, which is taken from
    // the laid-out list.
    if (opening == DoubleClick) {
        manager.show();
        if (!QTest::qWaitForWindowExposed(&manager))
            return result;
    }
    // Looks for the dialog until it is there: the action below opens it
    // modally and returns only once it is closed.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&result, &poll] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Another modal widget may be the active one. The check goes by class name, and the timer
        // keeps looking until the right dialog is there.
        if (!dialog || !dialog->inherits("CertificateDetailsDialog"))
            return;
        // Stopped before reading, so that no further timeout reads the dialog a second time.
        poll.stop();
        result.shown = true;
        result.title = dialog->findChild<QLabel*>(QStringLiteral("m_pTitleLabel"))->text();
        auto* fields = dialog->findChild<QTreeWidget*>(QStringLiteral("m_pFieldsTree"));
        for (int i = 0; i < fields->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = fields->topLevelItem(i);
            QStringList values;
            // A field with several values holds them as child items, text in column 1. A field
            // without children has its value in its own column 1, which the check below picks up
            // as a list of one.
            for (int c = 0; c < item->childCount(); ++c)
                values << item->child(c)->text(1);
            if (values.isEmpty())
                values << item->text(1);
            result.fields.insert(item->text(0), values);
        }
        auto* objections = dialog->findChild<QListWidget*>(QStringLiteral("m_pObjectionsList"));
        for (int i = 0; i < objections->count(); ++i)
            result.objections << objections->item(i)->text();
        // Ends the modal loop, and only then does the click or key press below return.
        dialog->reject();
    });
    poll.start();
    switch (opening) {
    case DetailsButton:
        button(manager, "m_pDetailsButton")->click();
        break;
    case DoubleClick: {
        // visualRect is in viewport coordinates, so the mouse events go to the viewport and not to
        // the list.
        const QPoint centre = list->visualRect(list->currentIndex()).center();
        // As a mouse sends it: a click, then the second press as a double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        break;
    }
    case EnterKey:
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        break;
    }
    // Needed when no dialog came up, since the timer is then still running.
    poll.stop();
    if (opening == DoubleClick)
        manager.hide();
    return result;
}
