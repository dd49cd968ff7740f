#ifndef ONLINEHELP_H
#define ONLINEHELP_H

#include "TRV_CM_Widgets_global.h"

#include <QCoreApplication>
#include <QString>

class HelpWindow;
class QWidget;

// The product's online help. One help window at a time: every request shows
// its page in the window already open, or opens one. Loading this library
// makes CfgOnlineHelp (and so F1 in every CfgDialog) use it.
class TRV_CM_WIDGETS_EXPORT OnlineHelp
{
    Q_DECLARE_TR_FUNCTIONS(OnlineHelp)
public:
    // Shows the page of `key` (OnlineHelpKeys.h) above the window of
    // `parent`, which may be modal; parent null: above the active modal or
    // active window. Returns the help window, which deletes itself when
    // closed.
    static HelpWindow* show(int key, QWidget* parent);
    // The open help window, or null.
    static HelpWindow* window();

    // The language of the pages, "en" unless the installed catalogue says
    // otherwise: the help follows whatever catalogue the host installed.
    static QString pageLanguage();

    // Routes CfgOnlineHelp to this window; done when the library is loaded.
    static void install();
    // Gives CfgOnlineHelp back to what it had before install().
    static void uninstall();
    static bool isInstalled();
};

#endif // ONLINEHELP_H
