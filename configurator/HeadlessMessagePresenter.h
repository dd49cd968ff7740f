#ifndef HEADLESSMESSAGEPRESENTER_H
#define HEADLESSMESSAGEPRESENTER_H

#include <CfgMessagePresenter.h>

#include <QTextStream>

// Installed for its lifetime when no person watches: every product message
// box, the plug-in's included, becomes one line on standard error and is
// answered with its default button.
class HeadlessMessagePresenter : public CfgMessagePresenter
{
public:
    HeadlessMessagePresenter();
    ~HeadlessMessagePresenter() override;
    HeadlessMessagePresenter(const HeadlessMessagePresenter&) = delete;
    HeadlessMessagePresenter& operator=(const HeadlessMessagePresenter&) = delete;

    QMessageBox::StandardButton present(Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;

    int errorCount() const { return m_errors; }
    int warningCount() const { return m_warnings; }

private:
    CfgMessagePresenter* m_previous;
    QTextStream m_err;
    int m_errors = 0;
    int m_warnings = 0;
};

#endif // HEADLESSMESSAGEPRESENTER_H
