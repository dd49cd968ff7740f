#include "CfgOnlineHelp.h"

#include "CfgMessageBox.h"

#include <QCoreApplication>

namespace {
CfgOnlineHelp::Handler g_handler;
}

void CfgOnlineHelp::show(int key, QWidget* parent)
{
    if (g_handler) {
        g_handler(key, parent);
        return;
    }
    // No help window in this process: name the topic so the user can look
    // it up in the manual.
    CfgMessageBox::ShowInformation(
        QCoreApplication::translate("CfgOnlineHelp", "Online help topic %1.").arg(key));
}

CfgOnlineHelp::Handler CfgOnlineHelp::setHandler(Handler handler)
{
    Handler previous = g_handler;
    g_handler = std::move(handler);
    return previous;
}

CfgOnlineHelp::Handler CfgOnlineHelp::handler()
{
    return g_handler;
}
