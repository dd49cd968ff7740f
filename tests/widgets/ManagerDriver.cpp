/*
 * Finds the certificate manager's widgets by object name and works them as mouse and keyboard
 * would. A test calls select() to bring a list's tab to the front and make a row current. It then
 * calls details(), which works on the tab in front, opens the modal dialog, copies its texts out
 * from a timer and closes it. The lookups depend on the object names, so a renamed widget makes
 * them find nothing.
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
#include <QTreeWidget>

QTreeWidget* ManagerDriver::tree(CertificatesManager& manager, const char* name)
{
    auto* result = manager.findChild<QTreeWidget*>(QLatin1String(name));
    Q_ASSERT(result);
    return result;
}

QTreeWidgetItem* ManagerDriver::row(QTreeWidget* tree, const QString& fileName)
{
    // Compares the file column's text exactly and returns the first match. Null means no such row,
    // which callers use to check that a file is not listed.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(CertificatesManager::FileColumn) == fileName)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

bool ManagerDriver::select(CertificatesManager& manager, const char* treeName,
                           const QString& fileName)
{
    QTreeWidget* list = tree(manager, treeName);
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    // Works because each list is a direct child of its tab page. details() later takes the list
    // from the page in front, so this switch decides which list it reads.
    tabs->setCurrentWidget(list->parentWidget());
    QTreeWidgetItem* item = row(list, fileName);
    if (!item)
        return false;
    list->setCurrentItem(item);
    return true;
}

QPushButton* ManagerDriver::button(CertificatesManager& manager, const char* name)
{
    auto* result = manager.findChild<QPushButton*>(QLatin1String(name));
    Q_ASSERT(result);
    return result;
}

QStringList ManagerDriver::column(QTreeWidget* tree, int column)
{
    QStringList texts;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        texts << tree->topLevelItem(i)->text(column);
    return texts;
}

ManagerDriver::Details ManagerDriver::details(CertificatesManager& manager, Opening opening)
{
    Details result;
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    auto* list = tabs->currentWidget()->findChild<QTreeWidget*>();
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
        // Another modal window, or none yet, leaves the timer running for the next try 5 ms later.
        if (!dialog || !dialog->inherits("CertificateDetailsDialog"))
            return;
        poll.stop();
        result.shown = true;
        result.title = dialog->findChild<QLabel*>(QStringLiteral("m_pTitleLabel"))->text();
        auto* fields = dialog->findChild<QTreeWidget*>(QStringLiteral("m_pFieldsTree"));
        for (int i = 0; i < fields->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = fields->topLevelItem(i);
            QStringList values;
            // A field with several values keeps them as child rows. One without children has its
            // single value in its own second column.
            for (int c = 0; c < item->childCount(); ++c)
                values << item->child(c)->text(1);
            if (values.isEmpty())
                values << item->text(1);
            result.fields.insert(item->text(0), values);
        }
        auto* objections = dialog->findChild<QListWidget*>(QStringLiteral("m_pObjectionsList"));
        for (int i = 0; i < objections->count(); ++i)
            result.objections << objections->item(i)->text();
        dialog->reject();
    });
    poll.start();
    switch (opening) {
    case DetailsButton:
        button(manager, "m_pDetailsButton")->click();
        break;
    case DoubleClick: {
        // The rectangle is in viewport coordinates, so the mouse events go to the viewport and not
        // to the list itself.
        const QPoint centre = list->visualItemRect(list->currentItem()).center();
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
    // If nothing opened, for example because the button is disabled, the timer has not fired and
    // stops here, and shown stays false.
    poll.stop();
    if (opening == DoubleClick)
        manager.hide();
    return result;
}
