#ifndef ANSWERINGMESSAGEPRESENTER_H
#define ANSWERINGMESSAGEPRESENTER_H

#include <CfgMessagePresenter.h>

#include <QString>

// Installed for its lifetime: answers every product message box with its
// default button at once, so that no measured action waits for a person. A
// benchmark whose set-up is right meets no box; the count and the last text
// tell when one did.
class AnsweringMessagePresenter : public CfgMessagePresenter
{
public:
    // answer: given to every box instead of its default button.
    explicit AnsweringMessagePresenter(QMessageBox::StandardButton answer = QMessageBox::NoButton);
    ~AnsweringMessagePresenter() override;
    AnsweringMessagePresenter(const AnsweringMessagePresenter&) = delete;
    AnsweringMessagePresenter& operator=(const AnsweringMessagePresenter&) = delete;

    QMessageBox::StandardButton present(Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;

    int count() const { return m_count; }
    QString lastText() const { return m_lastText; }

private:
    CfgMessagePresenter* m_previous;
    QMessageBox::StandardButton m_answer;
    int m_count = 0;
    QString m_lastText;
};

#endif // ANSWERINGMESSAGEPRESENTER_H
