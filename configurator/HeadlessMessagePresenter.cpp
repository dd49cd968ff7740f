/*
 * Stands in for message boxes by writing each message to standard error and returning the default
 * button at once. Construction installs the object and keeps the presenter it replaces, which
 * destruction puts back, so nested instances must end in reverse order.
 */
#include "HeadlessMessagePresenter.h"

namespace {

// Fixed English names, independent of the interface language; buttons not listed share the word
// "default".
const char* buttonName(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok:
        return "Ok";
    case QMessageBox::Cancel:
        return "Cancel";
    case QMessageBox::Yes:
        return "Yes";
    case QMessageBox::No:
        return "No";
    case QMessageBox::Save:
        return "Save";
    case QMessageBox::Discard:
        return "Discard";
    default:
        return "default";
    }
}

} // namespace

HeadlessMessagePresenter::HeadlessMessagePresenter()
    : m_previous(CfgMessagePresenter::install(this)), m_err(stderr)
{
}

HeadlessMessagePresenter::~HeadlessMessagePresenter()
{
    CfgMessagePresenter::install(m_previous);
}

QMessageBox::StandardButton
HeadlessMessagePresenter::present(Kind kind, const QString& text,
                                  QMessageBox::StandardButtons buttons,
                                  QMessageBox::StandardButton defaultButton)
{
    const char* label = "information";
    if (kind == Error) {
        label = "error";
        ++m_errors;
    } else if (kind == Warning) {
        label = "warning";
        ++m_warnings;
    }
    // Box texts carry line breaks and tab runs for the box's layout.
    m_err << label << ": " << text.simplified();
    // A lone Ok or no button leaves nothing to choose. Yes and No with default No adds " [answered
    // No]".
    if (buttons != QMessageBox::Ok && buttons != QMessageBox::NoButton) {
        m_err << " [answered " << buttonName(defaultButton) << "]";
    }
    m_err << "\n";
    m_err.flush();
    return defaultButton;
}
