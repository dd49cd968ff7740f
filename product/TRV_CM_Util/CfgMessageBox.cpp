/*
 * Turns each kind of message into one call of present on the current presenter. The presenter is
 * looked up anew each time, so a newly installed one takes effect with the next message.
 */
#include "CfgMessageBox.h"

#include "CfgMessagePresenter.h"

void CfgMessageBox::ShowError(const QString& text)
{
    CfgMessagePresenter::current()->present(CfgMessagePresenter::Error, text, QMessageBox::Ok,
                                            QMessageBox::Ok);
}

void CfgMessageBox::ShowWarning(const QString& text)
{
    CfgMessagePresenter::current()->present(CfgMessagePresenter::Warning, text, QMessageBox::Ok,
                                            QMessageBox::Ok);
}

// Returns the presenter's answer, so the caller can act on the choice; the other functions offer
// only Ok and drop the result.
QMessageBox::StandardButton CfgMessageBox::ShowWarning(const QString& text,
                                                       QMessageBox::StandardButtons buttons,
                                                       QMessageBox::StandardButton defaultButton)
{
    return CfgMessagePresenter::current()->present(CfgMessagePresenter::Warning, text, buttons,
                                                   defaultButton);
}

void CfgMessageBox::ShowInformation(const QString& text)
{
    CfgMessagePresenter::current()->present(CfgMessagePresenter::Information, text, QMessageBox::Ok,
                                            QMessageBox::Ok);
}
