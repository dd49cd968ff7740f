/*
 * Holds the presenter that shows the product's messages and supplies a default one based on
 * QMessageBox. current gives the installed presenter or, without one, the default, so callers need
 * no null check. install swaps the pointer and returns what restores the earlier state.
 */
#include "CfgMessagePresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>

namespace {

// Qt's texts of these buttons have no mnemonic (Yes and No have theirs):
// every button of a box answers to Alt and a letter of its own.
void giveMnemonics(QMessageBox* box)
{
    // The macro only marks the texts for translation; the lookup happens in the loop below, where
    // the context must be the same "CfgMessageBox".
    const struct
    {
        QMessageBox::StandardButton button;
        const char* text;
    } texts[] = {
        {QMessageBox::Save, QT_TRANSLATE_NOOP("CfgMessageBox", "&Save")},
        {QMessageBox::Discard, QT_TRANSLATE_NOOP("CfgMessageBox", "&Discard")},
        {QMessageBox::Cancel, QT_TRANSLATE_NOOP("CfgMessageBox", "&Cancel")},
    };
    for (const auto& entry : texts) {
        // button gives null for a button the box does not have, so one table serves every
        // combination.
        if (QAbstractButton* button = box->button(entry.button))
            button->setText(QCoreApplication::translate("CfgMessageBox", entry.text));
    }
}

class WidgetPresenter : public CfgMessagePresenter
{
public:
    QMessageBox::StandardButton present(Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        // Any kind other than Error and Warning is shown as information, here and in the title.
        QMessageBox::Icon icon = kind == Error     ? QMessageBox::Critical
                                 : kind == Warning ? QMessageBox::Warning
                                                   : QMessageBox::Information;
        QString title = kind == Error ? QCoreApplication::translate("CfgMessageBox", "Error")
                        : kind == Warning
                            ? QCoreApplication::translate("CfgMessageBox", "Warning")
                            : QCoreApplication::translate("CfgMessageBox", "Information");
        // Without an active window the parent is null and the box stands alone.
        QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
        box.setDefaultButton(defaultButton);
        giveMnemonics(&box);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
};

WidgetPresenter g_widgetPresenter;
// Not owned: nothing here deletes it, so an installed presenter must live until it is replaced.
CfgMessagePresenter* g_presenter = nullptr;

} // namespace

CfgMessagePresenter::~CfgMessagePresenter() = default;

CfgMessagePresenter* CfgMessagePresenter::install(CfgMessagePresenter* presenter)
{
    CfgMessagePresenter* previous = current();
    g_presenter = presenter;
    // The default is reported as null, and install(nullptr) brings it back, so a caller can hand
    // the result straight back to install.
    return previous == &g_widgetPresenter ? nullptr : previous;
}

CfgMessagePresenter* CfgMessagePresenter::current()
{
    return g_presenter ? g_presenter : &g_widgetPresenter;
}
