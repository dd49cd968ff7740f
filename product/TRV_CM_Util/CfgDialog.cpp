#include "CfgDialog.h"

#include "CfgOnlineHelp.h"

#include <QDialogButtonBox>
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
    emit onlineHelpRequested(m_onlineHelpKey);
    CfgOnlineHelp::show(m_onlineHelpKey, this);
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
    // A Help button in any of the dialog's button boxes asks for the same
    // topic as F1. Unique: a dialog may have made the connection itself.
    for (QDialogButtonBox* box : findChildren<QDialogButtonBox*>())
        connect(box, SIGNAL(helpRequested()), this, SLOT(showOnlineHelp()), Qt::UniqueConnection);
    fitToContents();
    QDialog::showEvent(event);
}
