#include "CfgDialog.h"

#include "CfgOnlineHelp.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QKeySequence>
#include <QLayout>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include <algorithm>

namespace {

// Prepares the dialog as it is shown, before its own showEvent. A watcher
// rather than an override: a subclass's table of virtual functions then
// names nothing of this library beyond what Qt's meta-object system needs.
class ShowWatcher : public QObject
{
public:
    explicit ShowWatcher(CfgDialog* dialog) : QObject(dialog), m_dialog(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_dialog && event->type() == QEvent::Show) {
            // A Help button in any of the dialog's button boxes asks for the
            // same topic as F1. Unique: a dialog may have made the connection
            // itself.
            for (QDialogButtonBox* box : m_dialog->findChildren<QDialogButtonBox*>())
                QObject::connect(box, SIGNAL(helpRequested()), m_dialog, SLOT(showOnlineHelp()),
                                 Qt::UniqueConnection);
            m_dialog->fitToContents();
        }
        return false;
    }

private:
    CfgDialog* m_dialog;
};

} // namespace

CfgDialog::CfgDialog(QWidget* parent) : QDialog(parent)
{
    installEventFilter(new ShowWatcher(this));
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, SIGNAL(activated()), this, SLOT(showOnlineHelp()));
}

CfgDialog::~CfgDialog() = default;

void CfgDialog::setOnlineHelpKey(int key)
{
    m_onlineHelpKey = key;
}

void CfgDialog::showOnlineHelp()
{
    emit onlineHelpRequested(m_onlineHelpKey);
    CfgOnlineHelp::show(m_onlineHelpKey, this);
}

void CfgDialog::fitToContents()
{
    // The product's dialog sizes are laid out for its Windows fonts; with
    // larger fonts (or a longer translation) a fixed size would cut texts off.
    if (!layout())
        return;
    // A button held to a small size (a browse button's 24 x 22) grows to its
    // text.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->text().isEmpty())
            continue;
        const int frame =
            2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        button->setMaximumSize(button->maximumSize().expandedTo(text + QSize(frame, frame)));
    }
    layout()->activate();
    QSize needed = layout()->totalMinimumSize();
    // A wrapped text is as tall as the width it gets makes it: the minimum
    // alone would leave its later lines outside the dialog.
    if (layout()->hasHeightForWidth()) {
        const int width = std::max(size().width(), std::max(minimumWidth(), needed.width()));
        needed.setHeight(std::max(needed.height(), layout()->totalHeightForWidth(width)));
    }
    setMinimumSize(minimumSize().expandedTo(needed));
    setMaximumSize(maximumSize().expandedTo(minimumSize()));
    resize(size().expandedTo(minimumSize()));
}
