// --check over a configurations folder for people, scripts and monitoring: a
// folder of real configurations (good, expiring, expired, broken, switched
// off) checked by the real program as text, JSON, monitoring plug-in line and
// Prometheus metrics; the metrics scraped by a real node exporter and checked
// by promtool, and the shipped alert rules tested with promtool.
#include "CheckReportNagios.h"
#include "CheckReportPrometheus.h"
#include "ConfigurationStore.h"
#include "ConfigurationsFolderCheck.h"
#include "TestFiles.h"

#include <UAServerSection.h>

#include <HostNames.h>
#include <ProductSettings.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>
#include <SectionXml.h>
#include <TestCertificates.h>

#include <memory>

using S = UAServerSection;

namespace {

// Outcome of one run of the program. exitCode stays -1 when the program crashed or had to be
// killed, a value no row expects, so such a run fails the comparison instead of passing for a real
// exit code.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// One configuration of the folder: its certificate's validity in days from
// now, and what else is done to it.
struct Configuration
{
    const char* name;
    // Both day counts are relative to now and negative ones lie in the past: -400 to -1 is a
    // certificate that ended yesterday, -1 to 10 one that is valid but ends soon.
    int fromDays;
    int toDays;
    bool enabled;
};

// initTestCase picks entries of this table by position: 0 (Good) and 3 (Disabled) make up the calm
// folder. Moving or inserting entries changes that folder and with it the rows that use CALM.
const Configuration Configurations[] = {
    // Written out of order: the reports come in the order of the names. The
    // document of Broken is replaced by one that is not XML.
    {"Good", -1, 365, true},      {"Broken", -1, 365, true},   {"Expiring", -1, 10, true},
    {"Disabled", -1, 365, false}, {"Expired", -400, -1, true},
};

// One run of the program on the folder and what its output must hold.
struct CommandRow
{
    const char* tag;
    // "ALL": the configurations folder; "CALM": one with the good and the
    // switched-off configuration only; "ALL/Good": one configuration.
    QStringList arguments;
    // Without --nagios the rows expect 0 for no errors, 4 for a configuration with errors and 1
    // for a refused command line. With --nagios they are the plug-in states: 0 OK, 1 warning, 2
    // critical, 3 unknown. A 1 therefore means two different things, which commandLine() tells
    // apart by the arguments.
    int exitCode;
    QStringList patterns; // regular expressions, each must match standard output
    QStringList absent;   // ... and these must not
};

// The program is expected in the same folder as this test's executable. The path is known only
// once the application object exists, which the main macro at the end of the file creates.
QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/configurator");
}

// An address of this computer that other computers may dial: an endpoint on
// localhost is a warning of its own, which these summaries do not count.
QString reachableAddress()
{
    // The first IPv4 address that is neither loopback nor link-local (169.254.x.x, given when no
    // network assigned one) is taken. With none left the result is empty and initTestCase skips
    // the tests.
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback() &&
            !address.isInSubnet(QHostAddress(QStringLiteral("169.254.0.0")), 16))
            return address.toString();
    }
    return QString();
}

// Listening on port 0 makes the system choose an unused port. The probe closes when the function
// returns, so the port is free at that moment but not reserved; a caller that starts a server on
// it has to expect that it was taken meanwhile. 0 means that no port could be had.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

} // namespace

// Lets a CommandRow travel through the test data table as one column, from addColumn to QFETCH. It
// has to stand at global scope, outside the unnamed namespace that holds the type.
Q_DECLARE_METATYPE(CommandRow)

class tst_CheckMonitoring : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots. They rely on the folders it writes, and a
    // skip or failure in it keeps them from running at all.
    void initTestCase();

    void commandLine_data();
    void commandLine();
    void jsonArrayHoldsEveryConfigurationInOrder();
    void prometheusFileHoldsEveryConfiguration();
    void prometheusLabelsAreEscaped_data();
    void prometheusLabelsAreEscaped();
    void nagiosLabelsAreQuoted_data();
    void nagiosLabelsAreQuoted();
    void unwritableMetricsFileIsReported();
    void nodeExporterScrapesTheFile();
    void shippedRulesPassPromtool();

private:
    QString all() const { return m_dir.filePath(QStringLiteral("configurations")); }
    QString calm() const { return m_dir.filePath(QStringLiteral("calm")); }
    QString lds(const QString& sub) const { return m_dir.filePath(QStringLiteral("lds/") + sub); }
    // Handed to the program as ALLUSERSPROFILE, so that the discovery server's settings are found
    // here and not among those of the computer.
    QString allUsers() const { return m_dir.filePath(QStringLiteral("allusers")); }

    void writeConfiguration(const QString& parent, const Configuration& configuration);
    Run runProgram(const QStringList& arguments);
    // Fetches url on loopback; empty when nothing answered in time.
    static QByteArray fetch(const QUrl& url, int* status);
    static QString promtool();

    // Root of all files the tests write, removed with the object. The metrics folders lie beside
    // the configurations folder and not in it, so they cannot turn up in a check of that folder.
    QTemporaryDir m_dir;
};

// Builds both configurations folders and the discovery server they refer to. The order matters:
// the discovery server's certificate must exist before writeConfiguration copies it into each
// trusted folder, and the document of Broken can be spoiled only after the configuration was
// written.
void tst_CheckMonitoring::initTestCase()
{
    QVERIFY(m_dir.isValid());
    if (reachableAddress().isEmpty())
        QSKIP("this computer has no address other computers may dial");
    // A value set on the computer that runs the tests must not shift the results. It is removed
    // from this process here and from the program's environment in runProgram.
    qunsetenv(ProductSettings::certificateRenewalDaysVariable);

    TestCertificates::Profile discovery;
    discovery.commonName = QStringLiteral("Local Discovery Server");
    discovery.applicationUri = QStringLiteral("urn:localhost:UA:LDS");
    QVERIFY(TestFiles::write(lds("own/ualdscert.der"), TestCertificates::der(discovery)));
    // The trust list named here is the folder into which writeConfiguration puts each server
    // certificate. That is how the discovery server comes to trust the servers.
    QVERIFY(TestFiles::write(allUsers() + "/OPC Foundation/UA/Discovery/ualds.ini",
                             QStringLiteral("[PKI]\nCertificateFile=\"%1\"\nTrustListPath=%2\n")
                                 .arg(lds("own/ualdscert.der"), lds("trusted"))
                                 .toUtf8()));
    for (const Configuration& configuration : Configurations)
        writeConfiguration(all(), configuration);
    // Only the document is replaced; certificate, key and trust folders of Broken stay intact. Its
    // one error is thus the unreadable document, and the reports show no certificate for it
    // although the file is there.
    QVERIFY(TestFiles::write(all() + "/Broken/configuration.xml", "<TRVConfiguration"));
    // A folder beside the configurations that is none of them.
    QVERIFY(QDir().mkpath(all() + "/Notes"));
    // Good and Disabled once more under another parent: two configurations, no errors and one
    // warning, for the rows where nothing may be critical.
    writeConfiguration(calm(), Configurations[0]);
    writeConfiguration(calm(), Configurations[3]);
}

// A configuration a client meets without a surprise (secured endpoint on
// an address of this computer, registered at the discovery server with trust both ways) but
// for its certificate's dates and its switch.
void tst_CheckMonitoring::writeConfiguration(const QString& parent,
                                             const Configuration& configuration)
{
    const QString folder = parent + QLatin1Char('/') + QLatin1String(configuration.name);
    const QString pki = folder + QStringLiteral("/PKI_SECURITY/");
    for (const char* sub : {"own", "trusted", "rejected", "UserAccessControl/UserCertificates"})
        QVERIFY(QDir().mkpath(pki + QLatin1String(sub)));

    TestCertificates::Profile server;
    server.commonName = QStringLiteral("Line_3");
    // The same address goes into the application URI, the certificate's IP addresses and the host
    // name of the document. They have to agree, or the configuration would carry findings other
    // than those the table intends.
    const QString host = reachableAddress();
    server.applicationUri = S::applicationUri(host, server.commonName);
    server.dnsNames = QStringList{"localhost", HostNames::localHostName()};
    server.ipAddresses = QStringList{"127.0.0.1", host};
    server.fromDays = configuration.fromDays;
    server.toDays = configuration.toDays;
    // The serial comes from the folder's full path, so Good in one parent and Good in the other
    // get different ones. The mask keeps the low 31 bits and the number positive: 0x80000005
    // becomes 5. The serial also names the file in the discovery server's trust folder, where
    // equal names would overwrite each other.
    server.serial = qHash(folder) & 0x7fffffff;
    const TestCertificates::Pair pair =
        TestCertificates::pair(server, ProductSettings::privateKeyPassword());
    QVERIFY(TestFiles::write(pki + "own/server.der", pair.certificate));
    QVERIFY(TestFiles::write(pki + "own/server.pem", pair.key));
    // A key only its owner reads, as the server keeps it.
    QVERIFY(QFile::setPermissions(pki + "own/server.pem",
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QVERIFY(TestFiles::write(pki + "trusted/client.der", TestCertificates::der({})));
    // First half of the mutual trust: the server trusts the discovery server.
    QVERIFY(
        TestFiles::write(pki + "trusted/ualdscert.der", TestFiles::read(lds("own/ualdscert.der"))));
    // Second half: the discovery server trusts the server. All configurations share this folder,
    // hence a file name made from the serial and not the common name, which is Line_3 for each of
    // them.
    QVERIFY(TestFiles::write(lds("trusted/") + QString::number(server.serial) + ".der",
                             pair.certificate));

    const quint16 port = freePort();
    QVERIFY(port != 0);
    SectionXml section;
    section.rootName(QLatin1String(ConfigurationStore::RootElement))
        .set("Identity", "UAServerHostName", host)
        .set("Identity", "UAServerPort", QString::number(port))
        .policies(SectionXml::policy("Basic256Sha256", "SignAndEncrypt"));
    // The switch is set only for a configuration that is to be off. The others keep what the
    // section says without this call, which the metrics test expects to read as switched on
    // (trv_ua_server_enabled is 1 for Good).
    if (!configuration.enabled)
        section.set("UA_Server", "Enabled", "false");
    QVERIFY(TestFiles::write(folder + "/configuration.xml", section.toString().toUtf8()));
}

// Runs the program to its end and returns both output streams as text. The environment is the
// current one with two changes: the folder for all users points into the temporary folder, and the
// variable for the renewal days is gone.
Run tst_CheckMonitoring::runProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ALLUSERSPROFILE"), allUsers());
    environment.remove(QLatin1String(ProductSettings::certificateRenewalDaysVariable));
    process.setProcessEnvironment(environment);
    process.start(program(), arguments);
    Run run;
    // After two minutes the program is killed. The second wait lets the process really end, so
    // that the exit status and the remaining output are settled before they are read.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    // A killed or crashed process has no meaningful exit code, so it is reported as -1.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // The program's output is read as UTF-8, which the German row needs for words such as
    // "gültig".
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Looks along the PATH and returns an empty string when the tool is not installed. Callers then
// skip; where they do so at their end, the checks before it have already counted.
QString tst_CheckMonitoring::promtool()
{
    return QStandardPaths::findExecutable(QStringLiteral("promtool"));
}

// Each row is one command line. CALM shows how the outputs differ: its single warning leaves the
// text report at exit code 0 but makes the plug-in return 1. A broken document is critical (2) as
// part of a folder, but unknown (3) when that configuration is checked alone.
void tst_CheckMonitoring::commandLine_data()
{
    QTest::addColumn<CommandRow>("row");
    // A summary row: name, errors, warnings, the end date, the days left.
    auto summary = [](const char* name, int errors, int warnings, const char* days) {
        // (?m) lets ^ and $ match at each line, so a pattern has to fit one whole line of the
        // table. For Broken with 1, 0 and "-" it asks for the name, 1, 0, a date or a dash, and a
        // dash for the days. A certificate made for 365 days may already count as 364 when the
        // program runs, which is why rows accept 36[45].
        return QStringLiteral("(?m)^%1 +%2 +%3 +(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d UTC|-) +%4$")
            .arg(QLatin1String(name))
            .arg(errors)
            .arg(warnings)
            .arg(QLatin1String(days));
    };
    const QString nagiosOk = QStringLiteral("^UA CERTIFICATES OK - ");
    // In the plug-in rows "30:;7:" are the default limits: warn below 30 days, critical below 7.
    // The options move them: Expiring with 9 or 10 days left is a warning by default and critical
    // with --crit-days 12, and Good with 364 or 365 days becomes a warning with --warn-days 400.
    // Critical days above the warning days are refused, so --crit-days 40 against the default 30
    // ends as unknown. The pattern "^$" asks for empty standard output.
    const CommandRow rows[] = {
        {"text of a configurations folder",
         {"--check", "ALL"},
         4,
         {"(?m)^Configuration check of .*/configurations/Broken$",
          "(?s)Broken.*Disabled.*Expired.*Expiring.*Good.*Configurations in",
          "Configurations in .*configurations: 5 checked, 2 with errors\\.",
          "(?m)^Configuration +Errors +Warnings +Certificate valid to +Days left$",
          summary("Broken", 1, 0, "-"), summary("Disabled", 0, 1, "36[45]"),
          summary("Expired", 1, 0, "-[12]"), summary("Expiring", 0, 1, "[9]|10"),
          summary("Good", 0, 0, "36[45]")},
         {"Notes"}},
        {"text of a folder without errors",
         {"--check", "CALM"},
         0,
         {"2 checked, 0 with errors", summary("Disabled", 0, 1, "36[45]")},
         {}},
        {"text of one configuration as before",
         {"--check", "ALL/Good"},
         0,
         {"^Configuration check of .*/Good\nResult: no errors, no warnings\\."},
         {"Days left"}},
        {"German summary",
         {"--language", "de", "--check", "ALL"},
         4,
         {"(?m)^Konfiguration +Fehler +Warnungen +Zertifikat gültig bis +Tage übrig$"},
         {}},
        {"options after the folder", {"--check", "ALL", "--json"}, 4, {"^\\[\n"}, {}},
        {"options before the folder", {"--check", "--json", "ALL"}, 4, {"^\\[\n"}, {}},
        {"folder with =", {"--json", "--check=ALL"}, 4, {"^\\[\n"}, {}},
        {"json of one configuration is one object",
         {"--check", "ALL/Good", "--json"},
         0,
         {"^\\{\n"},
         {}},
        {"nagios on the folder",
         {"--check", "ALL", "--nagios"},
         2,
         {"^UA CERTIFICATES CRITICAL - 2 of 5 configurations critical: Broken \\(errors: "
          "Configuration document\\), Expired \\(errors: Validity; certificate ended 1 day "
          "ago\\) \\| ",
          "'Broken_days_left'=U;30:;7: ", "'Disabled_days_left'=36[45];30:;7: ",
          "'Expired_days_left'=-[12];30:;7: ", "'Expiring_days_left'=(9|10);30:;7: ",
          "'Good_days_left'=36[45];30:;7:\n$"},
         {"Disabled \\(", "Good \\("}},
        {"nagios: warnings are named when nothing is critical",
         {"--nagios", "--check", "CALM"},
         1,
         {"^UA CERTIFICATES WARNING - 1 of 2 configurations with warnings: Disabled "
          "\\(warnings: Server switched on\\) \\| 'Disabled_days_left'=36[45];30:;7: "
          "'Good_days_left'=36[45];30:;7:\n$"},
         {}},
        {"nagios on a good configuration",
         {"--check", "ALL/Good", "--nagios"},
         0,
         {nagiosOk + "configuration OK, fewest days left: 36[45] \\| 'Good_days_left'=36[45];30:;"
                     "7:\n$"},
         {}},
        {"nagios on an expiring configuration",
         {"--check", "ALL/Expiring", "--nagios"},
         1,
         {"^UA CERTIFICATES WARNING - Expiring \\(warnings: Validity; certificate ends in (9|10) "
          "days\\) \\| 'Expiring_days_left'=(9|10);30:;7:\n$"},
         {}},
        {"nagios: inside the critical days",
         {"--check", "ALL/Expiring", "--nagios", "--crit-days", "12", "--warn-days", "40"},
         2,
         {"^UA CERTIFICATES CRITICAL - Expiring \\(certificate ends in (9|10) days\\) \\| "
          "'Expiring_days_left'=(9|10);40:;12:\n$"},
         {}},
        {"nagios: inside the warning days only",
         {"--check", "ALL/Good", "--nagios", "--warn-days", "400"},
         1,
         {"^UA CERTIFICATES WARNING - Good \\(certificate ends in 36[45] days\\) \\| "
          "'Good_days_left'=36[45];400:;7:\n$"},
         {}},
        {"nagios on a folder that does not exist",
         {"--check", "ALL/Missing", "--nagios"},
         3,
         {"^UA CERTIFICATES UNKNOWN - The configuration folder .*Missing.* does not exist\\.\n$"},
         {}},
        {"nagios on an unreadable document",
         {"--check", "ALL/Broken", "--nagios"},
         3,
         {"^UA CERTIFICATES UNKNOWN - "},
         {}},
        {"nagios on a bad number of days",
         {"--check", "ALL", "--nagios", "--warn-days", "soon"},
         3,
         {"^UA CERTIFICATES UNKNOWN - --warn-days must be a whole number of days from 0 to "
          "3650, not \"soon\"\\.\nUsage: configurator --check FOLDER --nagios "},
         {}},
        {"nagios: critical days above the warning days",
         {"--check", "ALL", "--nagios", "--crit-days", "40"},
         3,
         {"^UA CERTIFICATES UNKNOWN - --crit-days \\(40\\) cannot be more than --warn-days "
          "\\(30\\)"},
         {}},
        {"nagios: an unknown option",
         {"--check", "ALL", "--nagios", "--frobnicate"},
         3,
         {"^UA CERTIFICATES UNKNOWN - .*frobnicate.*\nUsage: "},
         {}},
        {"a folder of no configuration", {"--check", "ALL/Notes"}, 1, {"^$"}, {}},
        {"two folders", {"--check", "ALL", "CALM"}, 1, {"^$"}, {}},
        {"nagios with json",
         {"--check", "ALL", "--nagios", "--json"},
         3,
         {"^UA CERTIFICATES UNKNOWN - --nagios and --json"},
         {}},
        {"warning days without nagios", {"--check", "ALL", "--warn-days", "3"}, 1, {"^$"}, {}},
    };
    for (const CommandRow& row : rows)
        QTest::newRow(row.tag) << row;
}

void tst_CheckMonitoring::commandLine()
{
    QFETCH(CommandRow, row);
    QStringList arguments;
    // The loop works on a copy of each argument, as the placeholder can be a part of it:
    // "--check=ALL" and "ALL/Good" both become real paths. "CALM" does not contain "ALL", so the
    // first replacement leaves it alone.
    for (QString argument : row.arguments) {
        argument.replace(QLatin1String("ALL"), all());
        argument.replace(QLatin1String("CALM"), calm());
        arguments << argument;
    }
    const Run run = runProgram(arguments);
    // Both output streams go into the failure message. They are passed in one arg() call, which
    // fills both places at once, so a percent sign with a digit in the program's output is not
    // mistaken for a place marker.
    QVERIFY2(
        run.exitCode == row.exitCode,
        qPrintable(QStringLiteral("exit code %1\n%2\n%3").arg(run.exitCode).arg(run.out, run.err)));
    for (const QString& pattern : row.patterns) {
        const QRegularExpression expression(pattern);
        // An invalid expression matches nothing. Checking it first tells a mistake in the row from
        // wrong output of the program.
        QVERIFY2(expression.isValid(), qPrintable(pattern));
        QVERIFY2(expression.match(run.out).hasMatch(), qPrintable(pattern + "\n" + run.out));
    }
    for (const QString& pattern : row.absent)
        QVERIFY2(!QRegularExpression(pattern).match(run.out).hasMatch(),
                 qPrintable(pattern + "\n" + run.out));
    // The refusals of a command line without --nagios say why on standard error.
    if (row.exitCode == 1 && !row.arguments.contains(QLatin1String("--nagios")))
        QVERIFY2(!run.err.trimmed().isEmpty(), qPrintable(row.tag));
}

void tst_CheckMonitoring::jsonArrayHoldsEveryConfigurationInOrder()
{
    const Run run = runProgram({"--check", "--json", all()});
    QCOMPARE(run.exitCode, 4);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QVERIFY(document.isArray());
    const QJsonArray array = document.array();
    struct Expected
    {
        const char* name;
        int errors;
        int warnings;
        // Whether the card holds a certificate object; false for the configuration whose document
        // cannot be read.
        bool certificate;
    };
    // In the order of the names, not that of the Configurations table. Expired comes before
    // Expiring because they first differ in the sixth letter, e before i.
    const Expected expected[] = {{"Broken", 1, 0, false},
                                 {"Disabled", 0, 1, true},
                                 {"Expired", 1, 0, true},
                                 {"Expiring", 0, 1, true},
                                 {"Good", 0, 0, true}};
    // Also shows that the folder Notes is not reported as a configuration. The comparison ends the
    // test when it fails, so the loop below cannot read past the end of expected.
    QCOMPARE(array.size(), int(sizeof expected / sizeof *expected));
    for (int i = 0; i < array.size(); ++i) {
        const QJsonObject object = array.at(i).toObject();
        const QString name = QLatin1String(expected[i].name);
        QCOMPARE(object.value("folder").toString(), QDir(all()).filePath(name));
        QCOMPARE(object.value("errors").toInt(), expected[i].errors);
        QCOMPARE(object.value("warnings").toInt(), expected[i].warnings);
        // isObject() is false for a missing value as well as for null, so either form passes for
        // Broken.
        QCOMPARE(object.value("card").toObject().value("certificate").isObject(),
                 expected[i].certificate);
        QVERIFY(!object.value("items").toArray().isEmpty());
    }
    // Broken is element 0 by name, and the finding about its document has to be the first of its
    // items.
    const QJsonObject broken = array.at(0).toObject().value("items").toArray().at(0).toObject();
    QCOMPARE(broken.value("id").toString(),
             QLatin1String(ConfigurationsFolderCheck::DocumentReadable));
    QCOMPARE(broken.value("status").toString(), QStringLiteral("error"));
    QVERIFY(!broken.value("advice").toString().isEmpty());

    // The single check's object is one element of the array.
    const Run single = runProgram({"--check", QDir(all()).filePath("Good"), "--json"});
    QCOMPARE(single.exitCode, 0);
    const QJsonObject good = QJsonDocument::fromJson(single.out.toUtf8()).object();
    QJsonObject fromArray = array.at(4).toObject();
    // The two objects come from separate runs, so the set of keys and the card are compared, not
    // every value. keys() is sorted, which makes the order in the output irrelevant.
    QCOMPARE(good.keys(), fromArray.keys());
    QCOMPARE(good.value("card"), fromArray.value("card"));
}

void tst_CheckMonitoring::prometheusFileHoldsEveryConfiguration()
{
    const QString file = m_dir.filePath(QStringLiteral("metrics/trv-ua.prom"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // An older file is already there, so the run has to replace its content and not just create a
    // file.
    QVERIFY(TestFiles::write(file, "stale\n"));
    // Beside the text report: the file is an addition.
    const Run run = runProgram({"--check", all(), "--prometheus", file});
    // Writing the metrics leaves the exit code of the text report as it was: 4 because of Broken
    // and Expired.
    QCOMPARE(run.exitCode, 4);
    QVERIFY(run.out.contains(QStringLiteral("Days left")));
    const QString text = QString::fromUtf8(TestFiles::read(file));
    // Nothing else is left in the folder: the temporary file became the file.
    QCOMPARE(QDir(QFileInfo(file).path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"trv-ua.prom"});

    struct Line
    {
        const char* pattern;
    };
    // Status values are 0 for good, 1 for a warning and 2 for an error. The thumbprint has 40
    // hexadecimal digits, the length of a SHA-1 hash. Ten digits mean seconds since 1970;
    // milliseconds would take thirteen. The line feed at the end of each pattern pins the whole
    // value, so an expected 1 does not accept 12.
    const Line lines[] = {
        {"trv_ua_certificate_not_after_timestamp_seconds\\{configuration=\"Good\",thumbprint="
         "\"[0-9A-F]{40}\"\\} \\d{10}\n"},
        {"trv_ua_certificate_not_before_timestamp_seconds\\{configuration=\"Expired\","
         "thumbprint=\"[0-9A-F]{40}\"\\} \\d{10}\n"},
        {"trv_ua_check_status\\{configuration=\"Expired\",item=\"certificate.validity\"\\} 2\n"},
        {"trv_ua_check_status\\{configuration=\"Expiring\",item=\"certificate.validity\"\\} 1\n"},
        {"trv_ua_check_status\\{configuration=\"Good\",item=\"certificate.validity\"\\} 0\n"},
        {"trv_ua_check_status\\{configuration=\"Broken\",item=\"configuration.document\"\\} 2\n"},
        {"trv_ua_check_errors\\{configuration=\"Broken\"\\} 1\n"},
        {"trv_ua_check_errors\\{configuration=\"Good\"\\} 0\n"},
        {"trv_ua_check_warnings\\{configuration=\"Disabled\"\\} 1\n"},
        {"trv_ua_server_enabled\\{configuration=\"Disabled\"\\} 0\n"},
        {"trv_ua_server_enabled\\{configuration=\"Good\"\\} 1\n"},
    };
    for (const Line& line : lines)
        QVERIFY2(QRegularExpression(QLatin1String(line.pattern)).match(text).hasMatch(),
                 line.pattern);
    // A broken configuration has no certificate and no known switch.
    QVERIFY(!text.contains(QStringLiteral("not_after_timestamp_seconds{configuration=\"Broken\"")));
    QVERIFY(!text.contains(QStringLiteral("trv_ua_server_enabled{configuration=\"Broken\"")));
    // Each metric has a sample for several configurations but may be introduced only once. A
    // writer that went configuration by configuration and repeated the header would be caught
    // here.
    for (const char* metric :
         {"trv_ua_certificate_not_after_timestamp_seconds",
          "trv_ua_certificate_not_before_timestamp_seconds", "trv_ua_check_status",
          "trv_ua_check_errors", "trv_ua_check_warnings", "trv_ua_server_enabled"}) {
        QCOMPARE(text.count(QStringLiteral("# HELP %1 ").arg(QLatin1String(metric))), 1);
        QCOMPARE(text.count(QStringLiteral("# TYPE %1 gauge\n").arg(QLatin1String(metric))), 1);
    }
    // The end the metric gives is the certificate's.
    QRegularExpressionMatch end =
        QRegularExpression("not_after_timestamp_seconds\\{configuration=\"Expiring\",[^}]*\\} "
                           "(\\d+)")
            .match(text);
    QVERIFY(end.hasMatch());
    // Expiring was written to end 10 days from the start of the tests, that is 10 * 86400 = 864000
    // seconds ahead.
    const qint64 expected = QDateTime::currentSecsSinceEpoch() + 10 * 86400;
    // Ten minutes of tolerance cover the time since the certificate was made, yet are far below
    // the 86400 seconds of an error by one day.
    QVERIFY(qAbs(end.captured(1).toLongLong() - expected) < 600);

    if (promtool().isEmpty())
        QSKIP("promtool is missing (Debian package prometheus)");
    QProcess check;
    check.start(promtool(), {"check", "metrics"});
    QVERIFY(check.waitForStarted());
    check.write(text.toUtf8());
    // promtool reads the metrics from standard input until it ends. Without closing the channel it
    // would wait for more and the wait below would run out.
    check.closeWriteChannel();
    QVERIFY(check.waitForFinished(60000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput() + check.readAllStandardError());
}

// The values are C++ literals, so each backslash is written twice: the expected text for C:\Plant
// has two backslashes, and the line feed becomes a backslash followed by the letter n. Single
// quote and umlaut stay as they are.
void tst_CheckMonitoring::prometheusLabelsAreEscaped_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("escaped");
    struct Row
    {
        const char* tag;
        const char* value;
        const char* escaped;
    };
    const Row rows[] = {{"plain", "Line 3", "Line 3"},
                        {"double quote", "Line \"3\"", "Line \\\"3\\\""},
                        {"backslash", "C:\\Plant", "C:\\\\Plant"},
                        {"line feed", "a\nb", "a\\nb"},
                        {"single quote and umlaut", "O'Brien Kühlung", "O'Brien Kühlung"}};
    for (const Row& row : rows)
        QTest::newRow(row.tag) << QString::fromUtf8(row.value) << QString::fromUtf8(row.escaped);
}

// Tests the escaping function alone first and then the complete output, to show that format()
// applies it to the configuration's name.
void tst_CheckMonitoring::prometheusLabelsAreEscaped()
{
    QFETCH(QString, value);
    QFETCH(QString, escaped);
    QCOMPARE(CheckReportPrometheus::escaped(value), escaped);

    // A result made by hand, without folder or certificate. Its single error gives the 1 that is
    // expected behind the label.
    ConfigurationsFolderCheck::Result result;
    result.name = value;
    result.report.add(ConfigurationsFolderCheck::DocumentReadable, CheckReport::Error,
                      QStringLiteral("Document"), QStringLiteral("unreadable"));
    const QByteArray text = CheckReportPrometheus::format({result});
    QVERIFY2(text.contains("trv_ua_check_errors{configuration=\"" + escaped.toUtf8() + "\"} 1\n"),
             text.constData());
    if (promtool().isEmpty())
        QSKIP("promtool is missing (Debian package prometheus)");
    QProcess check;
    check.start(promtool(), {"check", "metrics"});
    QVERIFY(check.waitForStarted());
    check.write(text);
    check.closeWriteChannel();
    QVERIFY(check.waitForFinished(60000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput() + check.readAllStandardError());
}

// In performance data the label stands in single quotes before an equals sign, so these two
// characters need care in a name. O'Brien keeps its quote doubled, while a=b becomes a_b. The
// suffix _days_left belongs inside the quotes.
void tst_CheckMonitoring::nagiosLabelsAreQuoted_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("plain") << "Line3"
                           << "'Line3_days_left'";
    QTest::newRow("space") << "Line 3"
                           << "'Line 3_days_left'";
    QTest::newRow("single quote doubled") << "O'Brien"
                                          << "'O''Brien_days_left'";
    QTest::newRow("equals sign replaced") << "a=b"
                                          << "'a_b_days_left'";
}

void tst_CheckMonitoring::nagiosLabelsAreQuoted()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(CheckReportNagios::label(name), label);
}

void tst_CheckMonitoring::unwritableMetricsFileIsReported()
{
    // The parent folder is never created by a test, and the program is not to create it either.
    const QString file = m_dir.filePath(QStringLiteral("no such folder/trv-ua.prom"));
    const Run run = runProgram({"--check", all(), "--prometheus", file});
    // The failed write takes precedence: the same folder gives 4 when the metrics can be written.
    QCOMPARE(run.exitCode, 1);
    // The report is still printed; the reason is on standard error.
    QVERIFY(run.out.contains(QStringLiteral("Days left")));
    QVERIFY2(run.err.contains(QStringLiteral("The metrics for Prometheus were not written")),
             qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(file));

    // For the plug-in a failed write makes the state unknown (3), and the reason has to come on
    // the first line, ahead of the critical state of the folder.
    const Run nagios = runProgram({"--check", all(), "--nagios", "--prometheus", file});
    QCOMPARE(nagios.exitCode, 3);
    QVERIFY2(nagios.out.startsWith(QStringLiteral("UA CERTIFICATES UNKNOWN - The metrics for "
                                                  "Prometheus were not written")),
             qPrintable(nagios.out));
    // The state of the configurations follows on the next line.
    QVERIFY(nagios.out.contains(QStringLiteral("\nUA CERTIFICATES CRITICAL - ")));
}

// Makes the asynchronous request wait by running a local event loop until the reply has finished.
// Any error gives an empty result, including a refused connection while the exporter is not
// listening yet, so the caller can simply ask again.
QByteArray tst_CheckMonitoring::fetch(const QUrl& url, int* status)
{
    QNetworkAccessManager manager;
    // A proxy configured on the computer must not get a request meant for loopback.
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    // A server that accepts the connection and then stays silent would otherwise keep the event
    // loop below running; after five seconds the request is aborted, which also ends in finished.
    request.setTransferTimeout(5000);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

void tst_CheckMonitoring::nodeExporterScrapesTheFile()
{
    const QString exporter =
        QStandardPaths::findExecutable(QStringLiteral("prometheus-node-exporter"));
    if (exporter.isEmpty())
        QSKIP("prometheus-node-exporter is missing (Debian package prometheus-node-exporter)");
    // A folder of its own, so that the exporter finds only the file written here.
    const QString collectorFolder = m_dir.filePath(QStringLiteral("textfile"));
    QVERIFY(QDir().mkpath(collectorFolder));
    // Here the metrics are written beside the plug-in line. The exit code is that of the plug-in,
    // 2 for the critical Broken and Expired.
    const Run run = runProgram(
        {"--check", "--nagios", all(), "--prometheus", collectorFolder + "/trv-ua.prom"});
    QCOMPARE(run.exitCode, 2);

    // The port may be taken between the probe and the start: one more try then.
    QProcess process;
    QByteArray body;
    // Up to three starts, each on a newly probed port, until one of them delivers a body.
    for (int attempt = 0; attempt < 3 && body.isEmpty(); ++attempt) {
        const quint16 port = freePort();
        QVERIFY(port != 0);
        // Everything but the text file collector is switched off, so the answer holds little
        // besides the metrics of the program.
        process.start(exporter, {"--collector.disable-defaults", "--collector.textfile",
                                 "--collector.textfile.directory=" + collectorFolder,
                                 "--web.disable-exporter-metrics",
                                 QStringLiteral("--web.listen-address=127.0.0.1:%1").arg(port)});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        const QUrl url(QStringLiteral("http://127.0.0.1:%1/metrics").arg(port));
        QElapsedTimer waited;
        waited.start();
        // Until it listens, or it ended, or a minute passed.
        while (body.isEmpty() && process.state() == QProcess::Running && waited.elapsed() < 60000) {
            int status = 0;
            body = fetch(url, &status);
            // Serves as a pause of a tenth of a second between two requests, and ends early when
            // the exporter quits, for example because its port is taken.
            if (body.isEmpty())
                process.waitForFinished(100);
        }
        // The exporter is stopped after success as well as after failure, because the same
        // QProcess can be started again only when it no longer runs. One that ignores the request
        // for ten seconds is killed.
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
        }
    }
    QVERIFY2(!body.isEmpty(), process.readAllStandardError().constData());
    const QString text = QString::fromUtf8(body);
    // The exporter's own verdict on the folder: 0 means that it could read and parse the file.
    QVERIFY2(text.contains(QStringLiteral("node_textfile_scrape_error 0\n")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("trv_ua_check_errors{configuration=\"Expired\"} 1\n")));
    QVERIFY(text.contains(QStringLiteral("trv_ua_server_enabled{configuration=\"Disabled\"} 0\n")));
    // The exporter prints the number in its own format, which may be an exponent such as 1.7e+09.
    // The pattern therefore allows a point, e and a plus sign, where the test of the file itself
    // asks for ten digits.
    QVERIFY(QRegularExpression(
                "trv_ua_certificate_not_after_timestamp_seconds\\{configuration=\"Expiring\","
                "thumbprint=\"[0-9A-F]{40}\"\\} [0-9.e+]+\n")
                .match(text)
                .hasMatch());
    QVERIFY(text.contains(QStringLiteral("# TYPE trv_ua_check_status gauge\n")));

    if (promtool().isEmpty())
        QSKIP("promtool is missing (Debian package prometheus)");
    QProcess check;
    check.start(promtool(), {"check", "metrics"});
    QVERIFY(check.waitForStarted());
    check.write(body);
    check.closeWriteChannel();
    QVERIFY(check.waitForFinished(60000));
    QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput() + check.readAllStandardError());
}

void tst_CheckMonitoring::shippedRulesPassPromtool()
{
    if (promtool().isEmpty())
        QSKIP("promtool is missing (Debian package prometheus)");
    struct Call
    {
        QStringList arguments;
        // Text that promtool's output must contain in addition to exit code 0.
        const char* says;
    };
    // The first call checks the syntax of the shipped rules and also their number, so adding or
    // removing a rule means changing the 4 here. The second runs the rules against the test file.
    // Both folder macros come from the build and must be string literals to be joined with the
    // rest of the path.
    const Call calls[] = {
        {{"check", "rules", QStringLiteral(TRV_CONTRIB_DIR "/prometheus/trv-ua.rules.yml")},
         "SUCCESS: 4 rules found"},
        {{"test", "rules", QStringLiteral(TRV_TESTS_DIR "/trv-ua.rules.test.yml")}, "SUCCESS"},
    };
    for (const Call& call : calls) {
        QProcess process;
        process.setWorkingDirectory(QStringLiteral(TRV_TESTS_DIR));
        process.start(promtool(), call.arguments);
        QVERIFY(process.waitForFinished(60000));
        // The two streams are joined, so it does not matter on which of them promtool reports its
        // result.
        const QString output =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
                 qPrintable(output));
        QVERIFY2(output.contains(QLatin1String(call.says)), qPrintable(output));
    }
}

// Starts the tests with a QCoreApplication and no graphical interface, which is enough for the
// processes, the network requests and applicationDirPath().
QTEST_GUILESS_MAIN(tst_CheckMonitoring)
#include "tst_checkmonitoring.moc"
