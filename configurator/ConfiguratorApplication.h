#ifndef CONFIGURATORAPPLICATION_H
#define CONFIGURATORAPPLICATION_H

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

class ConfigurationSession;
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
    // The program runs offscreen for want of a display: a window run is refused.
    void setDisplayMissing(bool missing) { m_displayMissing = missing; }
    int run(const QStringList& arguments);

private:
    int complete(ConfigurationSession& session, const ConfiguratorOptions& options);
    int window(ConfigurationSession& session, LanguageSwitcher& languages,
               const ConfiguratorOptions& options);

    QTextStream m_out;
    QTextStream m_err;
    bool m_displayMissing = false;
};

#endif // CONFIGURATORAPPLICATION_H
