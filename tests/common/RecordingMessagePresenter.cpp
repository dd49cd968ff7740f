/*
 * Stands in for the product's message boxes: the constructor installs this object and keeps the
 * presenter it replaced, which the destructor puts back. Nested instances must therefore end in
 * reverse order of creation.
 */
#include "RecordingMessagePresenter.h"

RecordingMessagePresenter::RecordingMessagePresenter()
    : m_previous(CfgMessagePresenter::install(this))
{
}

RecordingMessagePresenter::~RecordingMessagePresenter()
{
    CfgMessagePresenter::install(m_previous);
}

QMessageBox::StandardButton
RecordingMessagePresenter::present(Kind kind, const QString& text,
                                   QMessageBox::StandardButtons buttons,
                                   QMessageBox::StandardButton defaultButton)
{
    const Box box{kind, text, buttons, defaultButton};
    // Recorded before the hook runs, so whileOpen already finds this box in boxes. The answer is
    // taken after it, so the hook can still queue one.
    boxes.append(box);
    if (whileOpen)
        whileOpen(box);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return defaultButton;
}

QStringList RecordingMessagePresenter::texts() const
{
    QStringList result;
    for (const Box& box : boxes)
        result << box.text;
    return result;
}

QList<RecordingMessagePresenter::Box> RecordingMessagePresenter::ofKind(Kind kind) const
{
    QList<Box> found;
    for (const Box& box : boxes) {
        if (box.kind == kind)
            found << box;
    }
    return found;
}
