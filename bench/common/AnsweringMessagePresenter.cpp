/*
 * Construction installs the object and keeps what install returned; destruction hands that back to
 * install, so overlapping instances must end in reverse order of creation.
 */
#include "AnsweringMessagePresenter.h"

AnsweringMessagePresenter::AnsweringMessagePresenter()
    : m_previous(CfgMessagePresenter::install(this))
{
}

AnsweringMessagePresenter::~AnsweringMessagePresenter()
{
    CfgMessagePresenter::install(m_previous);
}

QMessageBox::StandardButton
AnsweringMessagePresenter::present(Kind, const QString& text, QMessageBox::StandardButtons,
                                   QMessageBox::StandardButton defaultButton)
{
    ++m_count;
    m_lastText = text;
    return defaultButton;
}
