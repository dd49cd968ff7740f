/*
 * Turns the command line into the fields of ConfiguratorOptions and refuses combinations that do
 * not fit together. wantsOffscreen scans the raw argv before an application object exists; parse
 * needs that object and reads the arguments through QCommandLineParser. parse declares the
 * options, answers help and version, then fills the fields and checks them, stopping at the first
 * refusal with a sentence in error. The window, --check, --request and --import-signed share the
 * positional folders, so parse moves them into the fields of the chosen mode and empties
 * openFolder for the modes without a window.
 */
#include "ConfiguratorOptions.h"

#include "ConfigurationStore.h"
#include "LanguageSwitcher.h"
#include "PlatformDefaults.h"
#include "PluginHost.h"

#include <ProductSettings.h>

#include <QCommandLineParser>
#include <QDir>

#include <cstring>

namespace {

// Only names the folder in the user's home and does not create it. The help text of
// --configurations and the fallback in parse both call this, so they cannot differ.
QString defaultConfigurationsFolder()
{
    return QDir::home().filePath(QStringLiteral("TRVConfigurations"));
}

} // namespace

// --complete, --check and --screenshot can arrive with their value as the next argument or joined
// by an equals sign, so both spellings are matched. The lengths 11, 8 and 13 include the equals
// sign: --complete=/srv/a matches, --completed does not. --request and --import-signed are
// switches and have one spelling.
bool ConfiguratorOptions::wantsOffscreen(int argc, char** argv)
{
    bool complete = false;
    bool screenshot = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--complete") == 0 || std::strncmp(arg, "--complete=", 11) == 0 ||
            std::strcmp(arg, "--check") == 0 || std::strncmp(arg, "--check=", 8) == 0 ||
            std::strcmp(arg, "--request") == 0 || std::strcmp(arg, "--import-signed") == 0)
            complete = true;
        if (std::strcmp(arg, "--screenshot") == 0 || std::strncmp(arg, "--screenshot=", 13) == 0)
            screenshot = true;
        // Help and version texts need no window, so they count like --complete.
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0 ||
            std::strcmp(arg, "--help-all") == 0 || std::strcmp(arg, "--version") == 0 ||
            std::strcmp(arg, "-v") == 0)
            complete = true;
    }
    // A screenshot renders a real window and so uses a display when there is one:
    // --screenshot=a.png gives false with DISPLAY=:0 and true when both display variables are
    // empty.
    return complete || (screenshot && !hasDisplay());
}

bool ConfiguratorOptions::hasDisplay()
{
    // A variable that is set but empty counts as unset; either one of the two is enough.
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

ConfiguratorOptions::Outcome ConfiguratorOptions::parse(const QStringList& arguments)
{
    // applicationDirPath needs the application object, so parse may run only after that has been
    // made.
    const QString programFolder = QCoreApplication::applicationDirPath();
    QCommandLineParser parser;
    // The six texts go into one arg call, which fills all places in a single pass: a percent sign
    // inside a folder path is not taken for another place to fill.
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
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption pluginDir(
        QStringLiteral("plugin-dir"),
        tr("Folder holding %1 (default: %2).")
            .arg(QLatin1String(PluginHost::PluginFileName),
                 QDir::toNativeSeparators(PluginHost::defaultPluginFolder())),
        tr("folder"));
    // The default is given to the parser as text, so value(port) yields 4840 when the option is
    // absent and passes through the same number check as a typed one.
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
    // --check is a switch and its folder a positional argument, so that the
    // other check options may come before or after the folder.
    const QCommandLineOption check(
        QStringLiteral("check"),
        tr("Without a window and without changing anything: check the configuration in the "
           "folder given as it is on disk (certificate, endpoint, security, discovery "
           "registration, PKI tree) "
           "and print the report and the connection card for the clients' administrators. A "
           "configurations folder (one without %1 of its own) checks every configuration in it "
           "and ends with a summary table. Exit code 0 when no errors were found (warnings may "
           "be), 4 when errors were found, 1 when the folder or its document cannot be read.")
            .arg(QLatin1String(ConfigurationStore::DocumentFileName)));
    const QCommandLineOption json(
        QStringLiteral("json"),
        tr("With --check: print the report as one JSON object (a JSON array of them for a "
           "configurations folder)."));
    const QCommandLineOption nagios(
        QStringLiteral("nagios"),
        tr("With --check: print one status line for a monitoring system (Nagios, Icinga, "
           "Checkmk, Naemon) with performance data; exit code 0 OK, 1 WARNING, 2 CRITICAL, "
           "3 UNKNOWN."));
    // No default is given to the parser here or for --crit-days. Both defaults are worked out
    // after parsing, because the critical one depends on the warning one.
    const QCommandLineOption warnDays(
        QStringLiteral("warn-days"),
        tr("With --nagios: WARNING when a certificate ends within <days> days (default: the "
           "renewal window, %1 days).")
            .arg(ProductSettings::certificateRenewalDays()),
        tr("days"));
    const QCommandLineOption critDays(
        QStringLiteral("crit-days"),
        tr("With --nagios: CRITICAL when a certificate ends within <days> days (default: 7)."),
        tr("days"));
    const QCommandLineOption prometheus(
        QStringLiteral("prometheus"),
        tr("With --check: also write the results as metrics for the Prometheus node exporter's "
           "textfile collector into <file> (replaced atomically)."),
        tr("file"));
    // A switch like --check: DIR and OUT are positional arguments, counted further down, since a
    // parser option can carry only one value.
    const QCommandLineOption request(
        QStringLiteral("request"),
        tr("Without a window: --request DIR OUT writes, for every configuration in DIR (a "
           "configuration or a configurations folder), a certificate signing request for its "
           "current key into OUT as <configuration>.csr, for the company's certificate "
           "authority to sign. Exit code 0 when all were written, 4 when some were refused, 1 "
           "for a bad command line or folder."));
    const QCommandLineOption importSigned(
        QStringLiteral("import-signed"),
        tr("Without a window: --import-signed DIR IN makes the certificates the authority "
           "signed (files in IN, with its certificates and revocation lists) the certificates "
           "of the configurations in DIR whose keys they carry, checked as the certificate "
           "manager's \"Import from CA...\" checks them. Exit code 0 when all were installed, "
           "4 when some were refused, 1 for a bad command line or folder."));
    // Options must be added before parsing, and the help text lists them in the order they are
    // added.
    parser.addOption(request);
    parser.addOption(importSigned);
    parser.addOption(pluginDir);
    parser.addOption(port);
    parser.addOption(language);
    parser.addOption(configurations);
    parser.addOption(complete);
    parser.addOption(screenshot);
    parser.addOption(check);
    parser.addOption(json);
    parser.addOption(nagios);
    parser.addOption(warnDays);
    parser.addOption(critDays);
    parser.addOption(prometheus);
    // This only describes the argument in the help text. The parser accepts any number of
    // positional arguments, so each mode checks the count itself below.
    parser.addPositionalArgument(
        QStringLiteral("folder"),
        tr("Configuration folder to open in the window, or the folder --check checks."),
        QStringLiteral("[folder]"));

    // The folder may be given as --check=FOLDER as well.
    QStringList split;
    // --check takes no value for the parser, which would refuse the joined form. --check=/srv/a
    // therefore becomes the two arguments --check and /srv/a; mid(8) skips the option name and its
    // equals sign.
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--check=")))
            split << QStringLiteral("--check") << argument.mid(8);
        else
            split << argument;
    }
    // Looked up in the plain list before parsing, so the flag is already set when parse returns
    // Invalid for an unknown option, a bad port or an unknown language.
    this->nagios = split.contains(QLatin1String("--nagios"));
    // parse reports a failure to the caller, whereas process would print it and end the program.
    // Help comes after this step, so --help beside an unknown option is still Invalid.
    if (!parser.parse(split)) {
        error = parser.errorText();
        return Invalid;
    }
    if (parser.isSet(QStringLiteral("help-all"))) {
        // Only Qt knows its own options' texts: it prints them and ends the
        // program here, before anything is loaded.
        parser.process(arguments);
    }
    // Help and version are answered before any value is checked: --help with --default-port 0
    // still shows the help. When both are given, help wins.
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
    bool ok = false;
    defaultPort = parser.value(port).toInt(&ok);
    // toInt clears ok for empty text, letters or a number too large for int; the range check then
    // refuses 0 and 65536.
    if (!ok || defaultPort < 1 || defaultPort > 65535) {
        error = tr("The default port must be a number between 1 and 65535, not \"%1\".")
                    .arg(parser.value(port));
        return Invalid;
    }
    this->language = parser.value(language);
    // The comparison is case-sensitive, so DE is refused and de accepted.
    if (!LanguageSwitcher::isKnown(this->language)) {
        error = tr("Unknown language \"%1\": use en or de.").arg(this->language);
        return Invalid;
    }
    configurationsFolder =
        parser.isSet(configurations) ? parser.value(configurations) : defaultConfigurationsFolder();
    completeFolder = parser.value(complete);
    screenshotFile = parser.value(screenshot);
    const QStringList positional = parser.positionalArguments();
    // value(0) gives an empty string when there is no positional argument. The folder is only
    // provisionally the one to open: --check and the batch modes take it over below.
    openFolder = positional.value(0);
    this->json = parser.isSet(json);
    // The parser's answer replaces the early lookup from here on.
    this->nagios = parser.isSet(nagios);
    prometheusFile = parser.value(prometheus);
    const bool batch = parser.isSet(request) || parser.isSet(importSigned);
    // --check together with --request or --import-signed skips this block, so that the batch block
    // below refuses the pair with its own message.
    if (parser.isSet(check) && !batch) {
        if (positional.isEmpty()) {
            error = tr("--check needs a configuration folder or a configurations folder.");
            return Invalid;
        }
        if (positional.size() > 1 || !completeFolder.isEmpty() || parser.isSet(screenshot)) {
            error = tr("--check runs without a window and changes nothing: it takes no other "
                       "folder, no --complete and no --screenshot.");
            return Invalid;
        }
        checkFolder = positional.value(0);
        // The folder now belongs to the check and must not also count as one to open in the
        // window.
        openFolder.clear();
    }
    if (batch) {
        const QString name =
            parser.isSet(request) ? QStringLiteral("--request") : QStringLiteral("--import-signed");
        // --nagios is not listed here, but it cannot slip through: without --check it is refused
        // further down, and --warn-days and --crit-days are refused without --nagios.
        if ((parser.isSet(request) && parser.isSet(importSigned)) || parser.isSet(check) ||
            parser.isSet(complete) || parser.isSet(screenshot) || this->json ||
            parser.isSet(prometheus)) {
            error = tr("%1 runs on its own: it takes no --request or --import-signed besides, "
                       "no --check, --complete, --screenshot, --json or --prometheus.")
                        .arg(name);
            return Invalid;
        }
        // Both modes need exactly two folders. The first holds the configurations; the second
        // receives the requests or supplies the signed certificates, and the option decides which
        // pair of fields they fill.
        if (positional.size() != 2) {
            error = parser.isSet(request)
                        ? tr("--request needs two folders: the configurations and the folder "
                             "for the requests.")
                        : tr("--import-signed needs two folders: the configurations and the "
                             "folder of signed certificates.");
            return Invalid;
        }
        (parser.isSet(request) ? requestFolder : importFolder) = positional.at(0);
        (parser.isSet(request) ? requestOutput : importInput) = positional.at(1);
        openFolder.clear();
    }
    // This leaves the window and --complete; the other modes have already counted their folders.
    if (positional.size() > 1 && !parser.isSet(check) && !batch) {
        error = tr("Only one configuration folder can be opened.");
        return Invalid;
    }
    // An option given with an empty value looks like an absent one in completeFolder, so isSet has
    // to tell them apart.
    if (parser.isSet(complete) && completeFolder.isEmpty()) {
        error = tr("--complete needs a configuration folder.");
        return Invalid;
    }
    if (!completeFolder.isEmpty() && (!openFolder.isEmpty() || !screenshotFile.isEmpty())) {
        error = tr("--complete runs without a window: it takes no other folder and no "
                   "--screenshot.");
        return Invalid;
    }
    if (this->json && !parser.isSet(check)) {
        error = tr("--json goes with --check.");
        return Invalid;
    }
    if ((this->nagios || parser.isSet(prometheus)) && !parser.isSet(check)) {
        error = tr("--nagios and --prometheus go with --check.");
        return Invalid;
    }
    // --prometheus writes to a file, so it may accompany either of these two.
    if (this->nagios && this->json) {
        error = tr("--nagios and --json both print to standard output: choose one.");
        return Invalid;
    }
    if ((parser.isSet(warnDays) || parser.isSet(critDays)) && !this->nagios) {
        error = tr("--warn-days and --crit-days go with --nagios.");
        return Invalid;
    }
    if (parser.isSet(prometheus) && prometheusFile.isEmpty()) {
        error = tr("--prometheus needs a file name.");
        return Invalid;
    }
    // Checks one day limit for both options; 0 and 3650 are themselves allowed. The option's first
    // name goes into the message, as in --warn-days. On failure result has already been
    // overwritten, so the callers return Invalid at once.
    auto days = [this](const QCommandLineOption& option, const QString& value, int* result) {
        bool ok = false;
        *result = value.toInt(&ok);
        if (ok && *result >= 0 && *result <= 3650)
            return true;
        error = tr("%1 must be a whole number of days from 0 to 3650, not \"%2\".")
                    .arg(QStringLiteral("--") + option.names().constFirst(), value);
        return false;
    };
    // The warning limit must be final before the critical default is taken from it: --warn-days 5
    // alone gives min(7, 5), so both limits are 5.
    warningDays = ProductSettings::certificateRenewalDays();
    if (parser.isSet(warnDays) && !days(warnDays, parser.value(warnDays), &warningDays))
        return Invalid;
    // A renewal window shorter than a week narrows the default as well.
    criticalDays = qMin(7, warningDays);
    if (parser.isSet(critDays) && !days(critDays, parser.value(critDays), &criticalDays))
        return Invalid;
    // Equal limits pass; --warn-days 5 with --crit-days 6 is refused. Without either option this
    // cannot fail, as the critical default never exceeds the warning limit.
    if (criticalDays > warningDays) {
        error = tr("--crit-days (%1) cannot be more than --warn-days (%2): fewer days left is "
                   "worse.")
                    .arg(criticalDays)
                    .arg(warningDays);
        return Invalid;
    }
    if (parser.isSet(screenshot) && screenshotFile.isEmpty()) {
        error = tr("--screenshot needs a file name.");
        return Invalid;
    }
    // Run stands for every mode; the filled folder fields tell which one was asked for.
    return Run;
}
