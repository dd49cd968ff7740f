/*
 * Drives modal Qt dialogs from inside their own event loop. A repeating timer waits until a modal
 * widget is active, stops itself, runs the caller's action and then closes a dialog that is still
 * open. The watch has to be set up before the blocking exec(), because code after that call runs
 * only once the dialog has ended. The click and key helpers are there for that action and send
 * QTest events straight to the widget they are given.
 */
#include "DialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>

void DialogDriver::whenModal(QDialog* dialog, std::function<void()> act, bool* forced)
{
    if (forced)
        *forced = false;
    auto* timer = new QTimer(dialog);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, act, forced]() {
        if (QApplication::activeModalWidget() != dialog)
            return;
        // Stopped before act(), because act may spin a nested event loop, and another tick there
        // could run the whole action a second time.
        timer->stop();
        timer->deleteLater();
        act();
        if (dialog->isVisible()) {
            if (forced)
                *forced = true;
            dialog->done(0);
        }
    });
    timer->start();
}

void DialogDriver::whenAnyModal(QObject* owner, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
        if (modal->isVisible())
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(0);
    });
    timer->start();
}

void DialogDriver::clickCheckBox(QAbstractButton* box)
{
    // The indicator, not the widget's centre: a check box in a grid may be
    // wider than its click area.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect indicator =
        box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}

QStyleOptionGroupBox DialogDriver::groupBoxOption(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable()) {
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
        option.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
    }
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return option;
}

void DialogDriver::clickGroupBoxTitle(QGroupBox* box)
{
    const QStyleOptionGroupBox option = groupBoxOption(box);
    // The title's check box is painted by the style and is no child widget, so its place has to be
    // asked from the style with the same option the box paints with.
    const QRect check = box->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                     QStyle::SC_GroupBoxCheckBox, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, check.center());
}

void DialogDriver::clickButton(QDialog* dialog, QDialogButtonBox::StandardButton button)
{
    // A dialog may hold several button boxes; the first that has the standard button gets the
    // click.
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
        if (QAbstractButton* b = box->button(button)) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    }
    QFAIL("no such button in the dialog");
}

void DialogDriver::clearLineEdit(QWidget* lineEdit)
{
    QTest::keyClick(lineEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(lineEdit, Qt::Key_Backspace);
}

void DialogDriver::typeText(QWidget* widget, const QString& text)
{
    // The key code is left unknown because a line edit inserts the event's text, so characters
    // without a Qt key work too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
