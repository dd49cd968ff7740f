#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

#include <QString>
#include <QTemporaryDir>

#include <memory>

class ConfigurationSession;
class ConfiguratorCore;
class ConfiguratorMainWindow;
class LanguageSwitcher;
class PluginHost;
class QWidget;

// The configurator's window as the program starts it (the real plug-in
// module, its start-up order, the product's style), on a configurations
// folder holding a copy of the shipped examples.
class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    // Loads the plug-in, switches to language and shows the window; false
    // with the reason in error when that fails. The configurations folder is
    // a copy of configurationsFrom (default: the shipped examples).
    bool start(const QString& language, QString* error,
               const QString& configurationsFrom = QString());
    // Closes the window without asking and lets go of everything.
    void stop();

    QString configurations() const;
    // The copy of the example configuration.
    QString example() const;

    ConfiguratorMainWindow* window() const { return m_window.get(); }
    ConfigurationSession* session() const { return m_session.get(); }
    LanguageSwitcher* languages() const { return m_languages.get(); }
    // Runs what is posted (layouts, the page's deferred work) until nothing
    // is left, as the event loop would between two user actions.
    static void settle();

    // The plug-in's page, as the window holds it.
    QWidget* page() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PluginHost> m_host;
    std::unique_ptr<ConfiguratorCore> m_core;
    std::unique_ptr<ConfigurationSession> m_session;
    std::unique_ptr<LanguageSwitcher> m_languages;
    std::unique_ptr<ConfiguratorMainWindow> m_window;
};

#endif // WINDOWFIXTURE_H
