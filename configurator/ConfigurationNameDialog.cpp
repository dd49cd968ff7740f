/*
 * Prompts for one line of text in a modal dialog whose minimum width is raised, whenever it is
 * shown, to fit its window title.
 */
#include "ConfigurationNameDialog.h"

#include <CfgOnlineHelp.h>
#include <OnlineHelpKeys.h>

#include <QApplication>
#include <QFontMetrics>
#include <QShortcut>
#include <QStyle>

#include <algorithm>

ConfigurationNameDialog::ConfigurationNameDialog(QWidget* parent, const QString& title,
                                                 const QString& label, const QString& name)
    : QInputDialog(parent)
{
    setWindowTitle(title);
    setLabelText(label);
    setInputMode(QInputDialog::TextInput);
    setTextEchoMode(QLineEdit::Normal);
    setTextValue(name);
    // New and Rename are the configurator's: F1 opens its topic.
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [this]() { CfgOnlineHelp::show(OnlineHelpKeys::Configurator, this); });
}

// name must not be null: it supplies the initial text and receives the accepted text unchecked, so
// it may come back empty; cancelling leaves it untouched.
bool ConfigurationNameDialog::getName(QWidget* parent, const QString& title, const QString& label,
                                      QString* name)
{
    ConfigurationNameDialog dialog(parent, title, label, *name);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *name = dialog.textValue();
    return true;
}

int ConfigurationNameDialog::titleBarWidth(const QWidget* window, const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font, window);
    const int bar =
        std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                 metrics.height() + 12);
    // With a title 200 pixels wide, a style height of 24 and a font height of 17, bar is max(24,
    // 29) = 29 and the result is 200 + 116 = 316.
    return metrics.horizontalAdvance(title) + 4 * bar;
}

// The minimum width only ever grows here, so a larger one set earlier survives, also when the
// dialog is shown again.
void ConfigurationNameDialog::showEvent(QShowEvent* event)
{
    // Font and style are the ones the dialog is shown with only now.
    setMinimumWidth(std::max(minimumWidth(), titleBarWidth(this, windowTitle())));
    QInputDialog::showEvent(event);
}
