/*
 * Turns the command line into the settings of one run, a help or version text, or the reason for a
 * refusal. The offscreen test works on the raw argument array with plain string comparisons, so it
 * needs no application object, whereas parsing asks the application for its folder, name and
 * version. Parsing first declares the options, then answers help and version, then copies values
 * into the members while testing them singly and against each other. The first problem ends it
 * with the error text set, so the settings are complete only when the outcome is Run.
 */
#include "ConfiguratorOptions.h"

#include "ConfigurationStore.h"
#include "LanguageSwitcher.h"
#include "PlatformDefaults.h"
#include "PluginHost.h"

#include <QCommandLineParser>
#include <QDir>

#include <cstring>

namespace {

// Used for both the help text and the fallback in parse, so the two cannot disagree. It only forms
// the path and creates nothing.
QString defaultConfigurationsFolder()
{
    return QDir::home().filePath(QStringLiteral("TRVConfigurations"));
}

} // namespace

// Looks at each argument by itself and never reports an error: a malformed command line is left
// for parse to refuse.
bool ConfiguratorOptions::wantsOffscreen(int argc, char** argv)
{
    bool complete = false;
    bool screenshot = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        // Both spellings of an option with a value are matched. The lengths 11 and 8 cover the
        // text up to and including the equals sign, so "--complete=/tmp/a" matches while
        // "--completed" does not.
        if (std::strcmp(arg, "--complete") == 0 || std::strncmp(arg, "--complete=", 11) == 0 ||
            std::strcmp(arg, "--check") == 0 || std::strncmp(arg, "--check=", 8) == 0)
            complete = true;
        // Kept apart from complete because a screenshot alone does not settle the answer: it
        // depends on the display as well.
        if (std::strcmp(arg, "--screenshot") == 0 || std::strncmp(arg, "--screenshot=", 13) == 0)
            screenshot = true;
        // Help and version only yield text, so they count like the runs without a window.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ||
            std::strcmp(arg, "--help-all") == 0 || std::strcmp(arg, "--version") == 0 ||
            std::strcmp(arg, "-v") == 0)
            complete = true;
    }
    // With DISPLAY set to ":0", "--screenshot=a.png" gives false; with neither display variable
    // set it gives true. Adding --check gives true in both cases.
    return complete || (screenshot && !hasDisplay());
}

// A variable that is set but empty counts as no display. Only the environment is read; no
// connection is tried.
bool ConfiguratorOptions::hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

ConfiguratorOptions::Outcome ConfiguratorOptions::parse(const QStringList& arguments)
{
    // Needs the application object to exist already; the folder serves to show the actual fallback
    // paths in the help text.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QCommandLineParser parser;
    parser.setApplicationDescription(
        tr("Configurator: opens configurations and lets the OPC UA server plug-in edit them.\n"
           "A configuration is a folder inside a configurations folder; the folder's name is "
           "the configuration's name and it holds the document %1 (root element <%2>).\n"
           "\n"
           "Environment:\n"
           "  %3  folder holding the certificate generator (OPC Foundation/UA/v1.0/Bin/"
           "Opc.Ua.CertificateGenerator.exe);\n"
           "      when unset: %4\n"
           "  %5  folder holding the discovery server's ini file (OPC Foundation/UA/Discovery/"
           "ualds.ini);\n"
           "      when unset: %6")
            .arg(QLatin1String(ConfigurationStore::DocumentFileName),
                 QLatin1String(ConfigurationStore::RootElement),
                 QLatin1String(PlatformDefaults::CommonFilesVariable),
                 QDir::toNativeSeparators(PlatformDefaults::defaultCommonFiles(programFolder)),
                 QLatin1String(PlatformDefaults::AllUsersVariable),
                 QDir::toNativeSeparators(PlatformDefaults::defaultAllUsers(programFolder))));
    // The returned option stands for the plain help request only; help-all is asked for by its
    // name further down.
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption pluginDir(
        QStringLiteral("plugin-dir"),
        tr("Folder holding %1 (default: %2).")
            .arg(QLatin1String(PluginHost::PluginFileName),
                 QDir::toNativeSeparators(PluginHost::defaultPluginFolder())),
        tr("folder"));
    // The default given here is what value() returns when the option is absent, so the number
    // check below handles both cases in the same way.
    const QCommandLineOption port(QStringLiteral("default-port"),
                                  tr("Port a new server endpoint gets (default: 4840)."),
                                  tr("port"), QStringLiteral("4840"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      tr("User interface language: en or de (default: en)."),
                                      tr("language"), QLatin1String(LanguageSwitcher::English));
    const QCommandLineOption configurations(
        QStringLiteral("configurations"),
        tr("Configurations folder that File > New and Open start in (default: %1; opening a "
           "configuration makes its parent folder the configurations folder).")
            .arg(QDir::toNativeSeparators(defaultConfigurationsFolder())),
        tr("folder"));
    const QCommandLineOption complete(
        QStringLiteral("complete"),
        tr("Without a window: open the configuration in <folder>, let the plug-in complete it "
           "(defaults, certificates, trust exchange), save it silently and print a summary. "
           "Messages go to standard error. Exit code 0 when saved, 2 when the plug-in's "
           "validation refused (the document is not written), 3 when saved but the plug-in "
           "reported an error, 1 for anything else (the document stays as it was; a "
           "configuration open in another configurator or whose document cannot be written is "
           "refused before the plug-in loads it)."),
        tr("folder"));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        tr("Render the main window into <file> (PNG) once the configuration is loaded and the "
           "window has settled, print "
           "the file's path and exit."),
        tr("file"));
    const QCommandLineOption check(
        QStringLiteral("check"),
        tr("Without a window and without changing anything: check the configuration in "
           "<folder> as it is on disk (certificate, endpoint, security, discovery registration, "
           "PKI tree) and print the report and the connection card for the clients' "
           "administrators. Exit code 0 when no errors were found (warnings may be), 4 when "
           "errors were found, 1 when the folder or its document cannot be read."),
        tr("folder"));
    const QCommandLineOption json(QStringLiteral("json"),
                                  tr("With --check: print the report as one JSON object."));
    parser.addOption(pluginDir);
    parser.addOption(port);
    parser.addOption(language);
    parser.addOption(configurations);
    parser.addOption(complete);
    parser.addOption(screenshot);
    parser.addOption(check);
    parser.addOption(json);
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 tr("Configuration folder to open in the window."),
                                 QStringLiteral("[folder]"));

    // parse() reports a failure to the caller, where process() would print the message and end the
    // program itself. The price is that help and version have to be handled by hand below.
    if (!parser.parse(arguments)) {
        error = parser.errorText();
        return Invalid;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        // Only Qt knows its own options' texts: it prints them and ends the
        // program here, before anything is loaded.
        parser.process(arguments);
    }
    // Answered before any value is checked, so "--help --default-port=0" still shows the help.
    // Help also wins over version when both are given.
    if (parser.isSet(help)) {
        helpText = parser.helpText();
        return ShowHelp;
    }
    if (parser.isSet(version)) {
        versionText = QCoreApplication::applicationName() + QLatin1Char(' ') +
                      QCoreApplication::applicationVersion();
        return ShowVersion;
    }

    pluginFolder =
        parser.isSet(pluginDir) ? parser.value(pluginDir) : PluginHost::defaultPluginFolder();
    // Both tests are needed: "abc" fails the conversion and leaves ok false, while "70000"
    // converts well and is stopped by the range.
    bool ok = false;
    defaultPort = parser.value(port).toInt(&ok);
    if (!ok || defaultPort < 1 || defaultPort > 65535) {
        error = tr("The default port must be a number between 1 and 65535, not \"%1\".")
                    .arg(parser.value(port));
        return Invalid;
    }
    // The local option object hides the member of the same name, hence the explicit this; json
    // below needs it for the same reason.
    this->language = parser.value(language);
    if (!LanguageSwitcher::isKnown(this->language)) {
        error = tr("Unknown language \"%1\": use en or de.").arg(this->language);
        return Invalid;
    }
    configurationsFolder =
        parser.isSet(configurations) ? parser.value(configurations) : defaultConfigurationsFolder();
    // An option that was not given yields an empty string here, the same as one given with an
    // empty value. The checks below use isSet where that difference matters.
    completeFolder = parser.value(complete);
    screenshotFile = parser.value(screenshot);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        error = tr("Only one configuration folder can be opened.");
        return Invalid;
    }
    // value(0) yields an empty string when there is no positional argument, where at(0) would be
    // out of range.
    openFolder = positional.value(0);
    // Catches "--complete=", which would otherwise look like a run without the option and open the
    // window.
    if (parser.isSet(complete) && completeFolder.isEmpty()) {
        error = tr("--complete needs a configuration folder.");
        return Invalid;
    }
    if (!completeFolder.isEmpty() && (!openFolder.isEmpty() || !screenshotFile.isEmpty())) {
        error = tr("--complete runs without a window: it takes no other folder and no "
                   "--screenshot.");
        return Invalid;
    }
    checkFolder = parser.value(check);
    this->json = parser.isSet(json);
    if (parser.isSet(check) && checkFolder.isEmpty()) {
        error = tr("--check needs a configuration folder.");
        return Invalid;
    }
    // Asks isSet for the screenshot and not for its file name, so "--check=/a --screenshot=" is
    // refused here with the message about the combination.
    if (!checkFolder.isEmpty() &&
        (!openFolder.isEmpty() || !completeFolder.isEmpty() || parser.isSet(screenshot))) {
        error = tr("--check runs without a window and changes nothing: it takes no other folder, "
                   "no --complete and no --screenshot.");
        return Invalid;
    }
    if (this->json && checkFolder.isEmpty()) {
        error = tr("--json goes with --check.");
        return Invalid;
    }
    // Reached by "--complete=/a --screenshot=" too, because the test for that pair looks at the
    // file name, which is empty there.
    if (parser.isSet(screenshot) && screenshotFile.isEmpty()) {
        error = tr("--screenshot needs a file name.");
        return Invalid;
    }
    return Run;
}
