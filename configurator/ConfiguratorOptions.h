#ifndef CONFIGURATOROPTIONS_H
#define CONFIGURATOROPTIONS_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The configurator's command line.
class ConfiguratorOptions
{
    Q_DECLARE_TR_FUNCTIONS(ConfiguratorOptions)

public:
    enum Outcome
    {
        Run,
        ShowHelp,    // helpText holds the text for standard output
        ShowVersion, // versionText likewise
        Invalid      // error holds the reason
    };

    Outcome parse(const QStringList& arguments);

    // Whether the run needs no display, seen before the application exists:
    // --complete, --check, --request and --import-signed always, --screenshot when no display is
    // set.
    static bool wantsOffscreen(int argc, char** argv);
    // Whether an X11 or Wayland display is named in the environment.
    static bool hasDisplay();

    QString pluginFolder;
    int defaultPort = 4840;
    QString language;
    QString configurationsFolder;
    QString completeFolder;
    QString screenshotFile;
    QString checkFolder; // a configuration or a configurations folder
    bool json = false;   // the options below go with checkFolder
    // Also set when the command line is invalid, so the refusal can be given
    // the way a monitoring system reads it.
    bool nagios = false;
    int warningDays = 30; // with nagios
    int criticalDays = 7;
    QString prometheusFile;
    QString openFolder;
    // --request DIR OUT and --import-signed DIR IN: the configurations and
    // the folder of requests or of signed certificates.
    QString requestFolder;
    QString requestOutput;
    QString importFolder;
    QString importInput;

    QString helpText;
    QString versionText;
    QString error;
};

#endif // CONFIGURATOROPTIONS_H
