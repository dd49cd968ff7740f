/*
 * Funnels each help request, direct or through the CfgOnlineHelp handler, into show(), which
 * creates the single window or moves the open one to a new owner and then shows the topic. The
 * window pointer, the previous handler and the installed flag are shared by the functions here.
 */
#include "OnlineHelp.h"

#include "HelpWindow.h"

#include <CfgOnlineHelp.h>

#include <QApplication>
#include <QPointer>

namespace {

// Turns null by itself when the window is deleted on close, so the next show() creates a new one.
QPointer<HelpWindow> g_window;
CfgOnlineHelp::Handler g_previous;
bool g_installed = false;

void showThroughWindow(int key, QWidget* parent)
{
    OnlineHelp::show(key, parent);
}

// The handler must be installed as this plain function pointer: for a lambda or an empty handler
// target() gives null and the answer is false.
bool ownsHandler()
{
    const CfgOnlineHelp::Handler current = CfgOnlineHelp::handler();
    auto* target = current.target<void (*)(int, QWidget*)>();
    return target && *target == &showThroughWindow;
}

void installAtLoad()
{
    OnlineHelp::install();
}

void uninstallAtUnload()
{
    // The window's code goes with this library.
    if (g_window && QCoreApplication::instance())
        delete g_window.data();
    OnlineHelp::uninstall();
}

} // namespace

// Must stay below the globals: they are constructed before the install runs and destroyed after
// the uninstall.
Q_CONSTRUCTOR_FUNCTION(installAtLoad)
Q_DESTRUCTOR_FUNCTION(uninstallAtUnload)

HelpWindow* OnlineHelp::show(int key, QWidget* parent)
{
    QWidget* owner = parent ? parent->window() : nullptr;
    if (!owner)
        owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    // Help asked for while the help window is active would make it its own parent; it keeps its
    // present owner instead.
    if (g_window && owner == g_window.data())
        owner = g_window->owner();
    if (!g_window) {
        g_window = new HelpWindow(owner);
        g_window->setAttribute(Qt::WA_DeleteOnClose);
        // Nothing may outlive the program's event loop that needs it.
        QObject::connect(qApp, SIGNAL(aboutToQuit()), g_window.data(), SLOT(deleteLater()));
    } else {
        g_window->attachTo(owner);
    }
    g_window->showTopic(key);
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    return g_window.data();
}

HelpWindow* OnlineHelp::window()
{
    return g_window.data();
}

QString OnlineHelp::pageLanguage()
{
    // The catalogue of each language names its pages' folder here.
    const QString language = tr("en", "language of the online help pages").trimmed();
    return language.isEmpty() ? QStringLiteral("en") : language;
}

void OnlineHelp::install()
{
    // A second install() must not save showThroughWindow as the previous handler, or uninstall()
    // would put that back.
    if (!ownsHandler())
        g_previous = CfgOnlineHelp::setHandler(&showThroughWindow);
    g_installed = true;
}

void OnlineHelp::uninstall()
{
    if (!g_installed)
        return;
    // Someone replaced the handler after us: theirs stays.
    if (ownsHandler())
        CfgOnlineHelp::setHandler(g_previous);
    g_previous = nullptr;
    g_installed = false;
}

bool OnlineHelp::isInstalled()
{
    return g_installed && ownsHandler();
}
