#ifndef RECORDINGMESSAGEPRESENTER_H
#define RECORDINGMESSAGEPRESENTER_H

#include <CfgMessagePresenter.h>

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Installed for its lifetime: records every product message box instead of
// showing it and answers with the next queued button (default button when
// the queue is empty). An optional hook runs while the "box" is open.
class RecordingMessagePresenter : public CfgMessagePresenter
{
public:
    struct Box
    {
        Kind kind;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };

    RecordingMessagePresenter();
    ~RecordingMessagePresenter() override;

    QMessageBox::StandardButton present(Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override;

    QList<Box> boxes;
    QList<QMessageBox::StandardButton> answers;
    std::function<void(const Box&)> whileOpen;

    QStringList texts() const;
    // The boxes of one kind, in the order they were shown.
    QList<Box> ofKind(Kind kind) const;
    void clear() { boxes.clear(); }

private:
    CfgMessagePresenter* m_previous;
};

#endif // RECORDINGMESSAGEPRESENTER_H
