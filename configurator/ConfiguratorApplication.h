#ifndef CONFIGURATORAPPLICATION_H
#define CONFIGURATORAPPLICATION_H

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

class ConfigurationSession;
class ConfiguratorMainWindow;
class ConfiguratorOptions;
class LanguageSwitcher;

// One run of the configurator: the command line, the platform defaults, the
// plug-in's start-up, then the window, a screenshot or a headless completion.
class ConfiguratorApplication
{
    Q_DECLARE_TR_FUNCTIONS(ConfiguratorApplication)

public:
    enum ExitCode
    {
        Success = 0,
        Failure = 1, // bad command line, input or plug-in
        ValidationRefused = 2,
        CompletedWithErrors = 3 // saved, but the plug-in reported an error
    };

    ConfiguratorApplication();
    // Writes what would go to standard output and error into out and err.
    ConfiguratorApplication(QString* out, QString* err);
    // The program runs offscreen for want of a display: a window run is refused.
    void setDisplayMissing(bool missing) { m_displayMissing = missing; }
    // A headless completion keeps its document tree to the end instead of
    // taking it apart node by node: the process is about to end and the
    // system frees it at once. Off by default (and in sanitizer builds,
    // whose leak check must see everything freed).
    void setKeepDocumentAtExit(bool keep) { m_keepDocumentAtExit = keep; }
    int run(const QStringList& arguments);
    // Whether the last run was a headless completion, whose end need not
    // tear anything down once its output is flushed.
    bool ranHeadless() const { return m_ranHeadless; }

    // Ends a run by SIGTERM, SIGINT or SIGHUP in order (see
    // TerminationSignals): the configuration's locks are released and the
    // reason goes to standard error before the exit with 128 + signal.
    static void farewell(int signal);

private:
    int complete(ConfigurationSession& session, const ConfiguratorOptions& options);
    int window(ConfigurationSession& session, LanguageSwitcher& languages,
               const ConfiguratorOptions& options);
    // Runs the event loop until nothing is left that would change the
    // window soon: no posted events, no single-shot timer about to fire.
    static void settle(ConfiguratorMainWindow& window);

    QTextStream m_out;
    QTextStream m_err;
    bool m_displayMissing = false;
    bool m_keepDocumentAtExit = false;
    bool m_ranHeadless = false;
};

#endif // CONFIGURATORAPPLICATION_H
