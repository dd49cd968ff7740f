#include "CfgDialog.h"

#include "CfgMessageBox.h"

#include <QKeySequence>
#include <QLayout>
#include <QShortcut>

CfgDialog::CfgDialog(QWidget* parent) : QDialog(parent)
{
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
    // The product's help system is not part of this build: name the topic so
    // the user can look it up in the manual.
    emit onlineHelpRequested(m_onlineHelpKey);
    CfgMessageBox::ShowInformation(tr("Online help topic %1.").arg(m_onlineHelpKey));
}

void CfgDialog::fitToContents()
{
    // The product's dialog sizes are laid out for its Windows fonts; with
    // larger fonts (or a longer translation) a fixed size would cut texts off.
    if (!layout())
        return;
    layout()->activate();
    const QSize needed = layout()->totalMinimumSize();
    setMinimumSize(minimumSize().expandedTo(needed));
    setMaximumSize(maximumSize().expandedTo(minimumSize()));
    resize(size().expandedTo(minimumSize()));
}

void CfgDialog::showEvent(QShowEvent* event)
{
    fitToContents();
    QDialog::showEvent(event);
}
