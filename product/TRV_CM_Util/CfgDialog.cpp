#include "CfgDialog.h"

#include "CfgMessageBox.h"

#include <QDebug>
#include <QKeySequence>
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
