/*
 * Each presenter installs itself and puts the previous one back on destruction, so nested ones
 * must end in reverse order; present() records the box and answers it without waiting.
 */
#include "AnsweringMessagePresenter.h"

AnsweringMessagePresenter::AnsweringMessagePresenter(QMessageBox::StandardButton answer)
    : m_previous(CfgMessagePresenter::install(this)), m_answer(answer)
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
    return m_answer == QMessageBox::NoButton ? defaultButton : m_answer;
}
