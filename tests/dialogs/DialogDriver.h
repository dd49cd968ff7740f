#ifndef DIALOGDRIVER_H
#define DIALOGDRIVER_H

#include <QDialogButtonBox>
#include <QString>
#include <QStyleOption>
#include <functional>

class QAbstractButton;
class QDialog;
class QGroupBox;
class QObject;
class QWidget;

// Plays the user of a modal dialog: waits until the dialog runs modally, then
// clicks and types as a person would.
class DialogDriver
{
public:
    // Runs act once dialog is the active modal widget. A dialog still open
    // after act (a failed check inside act, say) is closed with done(0), so a
    // test never hangs; forced (if given) tells whether that happened.
    static void whenModal(QDialog* dialog, std::function<void()> act, bool* forced = nullptr);

    // Whatever widget runs modally next (for dialogs opened by someone else).
    // The watch ends with owner, whether or not a modal widget came.
    static void whenAnyModal(QObject* owner, std::function<void(QWidget*)> act);

    static void clickCheckBox(QAbstractButton* box);
    static void clickGroupBoxTitle(QGroupBox* box);
    // The style option QGroupBox paints itself with (its own is protected).
    static QStyleOptionGroupBox groupBoxOption(const QGroupBox* box);
    static void clickButton(QDialog* dialog, QDialogButtonBox::StandardButton button);
    static void clearLineEdit(QWidget* lineEdit);
    // Any Unicode text, one key event per character.
    static void typeText(QWidget* widget, const QString& text);
};

#endif // DIALOGDRIVER_H
