// The configuration check: one good configuration made of real files, and
// copies of it each broken in exactly one way, checked in-process and by the
// real program (text, JSON, exit codes). The check never changes a file.
#include "CheckReportJson.h"
#include "CheckReportText.h"
#include "ConfigurationCheck.h"
#include "ConfigurationStore.h"
#include "TestFiles.h"

#include <UAServerSection.h>

#include <CertificateClock.h>
#include <CertificateDetails.h>
#include <HostNames.h>
#include <ProductSettings.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTranslator>

#include <QtTest>
#include <SectionXml.h>
#include <TestCertificates.h>
#include <TestMessages.h>

#include <memory>
#include <sys/stat.h>

using S = UAServerSection;
using C = ConfigurationCheck;

namespace {

// What each row of the table breaks.
enum Breakage
{
    // Each value is acted on in breakIt(): in the switch before build() when a field is enough, in
    // the one after it when a finished file must be changed, and in both for NoCertificateNamed. A
    // value added here alone falls through both defaults and leaves a good configuration, so its
    // table row fails.
    ServerOff,
    NoCertificateNamed,
    CertificateMissing,
    CertificateNotDer,
    KeyWrongPassword,
    KeyOfAnotherCertificate,
    UriWrong,
    HostNotInCertificate,
    Expired,
    NotYetValid,
    InRenewalWindow,
    KeyReadableByGroup,
    KeyReadableByAll,
    KeyOpenToAll,
    OwnOpenToAll,
    WeakKey,
    Sha1Signature,
    PortOutOfRange,
    PortTaken,
    HostOfAnotherMachine,
    AnonymousOverNone,
    UserNameOnlyOverNone,
    UserNameAlsoOverNone,
    DeprecatedPolicy,
    NoSecurityRecord,
    RecordNotUnderstood,
    NoTokens,
    DiscoveryOff,
    NoDiscoveryServer,
    DiscoveryNotTrusted,
    NotInDiscoveryTrustList,
    FolderMissing,
    LinkOutside,
    StrayTextFile,
    StrayPipe,
    ExtraPairInOwn,
    // The one value without a row in eachBreakageShowsInItsItem_data(): that table expects a
    // warning or an error with advice, while a staged pair is reported as Ok.
    // stagedPairIsTheNextCertificate() covers it.
    StagedPair,
    TrustedExpired,
    TrustedWeak
};

// What one run of the real program left behind, filled by runProgram().
struct Run
{
    // Stays -1 when the program crashed or was killed at the timeout, so such a run cannot be
    // taken for one of the program's own codes 0, 1 and 4.
    int exitCode = -1;
    QString out;
    QString err;
};

// The program is expected in the same directory as the test binary, so both must be built into one
// place.
QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/configurator");
}

// Every entry below the folders with its size and modification time, links
// as links: what the check must leave as it is.
QStringList listing(const QStringList& folders)
{
    QStringList lines;
    for (const QString& folder : folders) {
        // System brings in pipes and dangling links, Hidden the dot files. Without them the check
        // could leave such an entry behind and the comparison would not show it. Links are listed
        // but not followed into their targets.
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            struct stat status;
            const QByteArray path = QFile::encodeName(it.filePath());
            QString line = it.filePath();
            // lstat() describes a link itself, not its target. Size, modification time to the
            // nanosecond and the octal mode make up the line, for example "server.pem 1704
            // 1700000000.5 100600", so a file rewritten with the same bytes still shows. The
            // access time is left out because reading alone may change it. If lstat() fails, the
            // bare path remains in the list.
            if (::lstat(path.constData(), &status) == 0)
                line += QStringLiteral(" %1 %2.%3 %4")
                            .arg(qint64(status.st_size))
                            .arg(qint64(status.st_mtim.tv_sec))
                            .arg(qint64(status.st_mtim.tv_nsec))
                            .arg(uint(status.st_mode), 0, 8);
            lines << line;
        }
    }
    // The iterator promises no order; sorted, two listings of an unchanged tree compare equal.
    lines.sort();
    return lines;
}

// Takes the mode as an octal literal, such as 0640, and returns false when chmod() fails, so
// callers wrap it in QVERIFY.
bool setMode(const QString& path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// Keeps the permission, set-id and sticky bits and drops the file type: a plain file with st_mode
// 0100600 gives 0600. A path that cannot be read gives -1, which equals no mode.
int modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777)
                                                                      : -1;
}

quint16 freePort()
{
    // Listening on port 0 lets the system pick an unused port. The probe closes when the function
    // returns, so the port is free again for the check to find free, or for PortTaken to occupy.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::Any, 0))
        return 0;
    return probe.serverPort();
}

// One record per pair, with the modes in the outer loop: {"Sign", "SignAndEncrypt"} with
// {"Basic256Sha256"} gives two records, Sign first. The order matters, because the connection card
// lists the pairs as the document does and cardTellsWhatClientsNeed() looks them up by index.
QString policyRecords(const QStringList& modes, const QStringList& policies)
{
    QString records;
    for (const QString& mode : modes) {
        for (const QString& policy : policies)
            records += SectionXml::policy(policy, mode);
    }
    return records;
}

// Token records in the form the section stores them. They are joined as Anonymous + UserName, and
// the card is expected to list the types in that order.
const QString Anonymous =
    QStringLiteral("<TokenPolicy TokenType=\"Anonymous\" TokenId=\"Anonymous_Policy\"/>");
const QString UserName = QStringLiteral(
    "<TokenPolicy TokenType=\"UserName\" TokenId=\"UserName_Policy\" UserName=\"op\" "
    "Password=\"c2VjcmV0\"/>");

// (id, status) of every item line of the text report.
QList<QPair<QString, QString>> textItems(const QString& text)
{
    QList<QPair<QString, QString>> items;
    // The first group is the first word of a line, the second the bracketed id at its end.
    // MultilineOption lets ^ and $ match at each line instead of at the ends of the whole text.
    // Lines without a bracketed id at the end, such as those of the card, are meant to fall out.
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+.*\\[([a-z.-]+)\\]$"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The groups are swapped here: a line "ERROR ... [security.tokens]" becomes
        // ("security.tokens", "ERROR"), the id first as in the JSON items it is compared with.
        items << qMakePair(m.captured(2), m.captured(1));
    }
    return items;
}

// The fixtures' endpoint is localhost: only this computer reaches it, which
// the check warns of in its host item.
bool onlyThisComputerWarning(const CheckReport::Item& item)
{
    // All three conditions must hold, so an error in the host item, or a warning there for another
    // reason, is not excused. The reason is matched in English; German reports are compared item
    // by item in verifyTranslated() instead.
    return item.id == QLatin1String(ConfigurationCheck::EndpointHost) &&
           item.status == CheckReport::Warning &&
           item.reason.contains(QLatin1String("other computers cannot connect"));
}

// This computer's names and addresses as the tests set them.
QStringList g_interfaceAddresses;
// Read through testFullName(). Like the addresses above, it must be set before the check runs,
// which everyNameClientsDial() does for each row.
QString g_fullHostName;
// Given to HostNames as its source of interface addresses. The source takes no argument, so the
// row's values reach it through the global. cleanup() takes the source out again.
QStringList testAddresses()
{
    return g_interfaceAddresses;
}
QString testFullName()
{
    return g_fullHostName;
}

} // namespace

// QTest::addColumn() and QFETCH carry values in QVariant, which needs the enums declared as meta
// types. The macro has to stand outside any namespace and before the first use in a template.
Q_DECLARE_METATYPE(Breakage)
Q_DECLARE_METATYPE(CheckReport::Status)

class tst_ConfigurationCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase() once, and init() and cleanup() around each test function and
    // each data row. No row therefore sees the files or fields of the one before.
    void initTestCase();
    void init();
    void cleanup();

    void goodConfigurationIsAllOk();
    void cardTellsWhatClientsNeed();
    // Qt Test pairs a function with its table by the _data suffix, so the two names must be
    // changed together.
    void eachBreakageShowsInItsItem_data();
    void eachBreakageShowsInItsItem();
    void stagedPairIsTheNextCertificate();
    void withoutServerSectionOnlyThatIsReported();
    void textAndJsonAgree();
    void textIsGermanWithGermanLanguage();
    void exitCodes_data();
    void exitCodes();
    void badCommandLine_data();
    void badCommandLine();
    void generatedCertificateFits();
    void clockAgainstTheCertificate_data();
    void clockAgainstTheCertificate();
    void keyModes_data();
    void keyModes();
    void renewalSettingInTheReason_data();
    void renewalSettingInTheReason();
    void programAtAWrongClock_data();
    void programAtAWrongClock();
    void completeMakesTheKeyPrivate_data();
    void completeMakesTheKeyPrivate();
    void completeNamesAMalformedRenewalSettingOnce_data();
    void completeNamesAMalformedRenewalSettingOnce();
    void everyNameClientsDial_data();
    void everyNameClientsDial();
    void endpointOnlyThisComputerReaches_data();
    void endpointOnlyThisComputerReaches();
    void cardNamesWhomClientsTrust_data();
    void cardNamesWhomClientsTrust();

private:
    // The configuration under test lies below the temporary directory, next to lds/ and allusers/,
    // so that the discovery server's files are outside the configuration as on a real computer.
    QString folder() const { return m_dir->filePath(QStringLiteral("configurations/Plant")); }
    QString pki(const QString& sub = QString()) const
    {
        // Without an argument the path of the PKI folder itself, without a trailing slash.
        return folder() + QStringLiteral("/PKI_SECURITY") + (sub.isEmpty() ? "" : "/" + sub);
    }
    // Stands for the discovery server's own certificate store. lds("") gives the whole tree for
    // listing().
    QString lds(const QString& sub) const { return m_dir->filePath(QStringLiteral("lds/") + sub); }
    // The value of ALLUSERSPROFILE for both the in-process check and the program. The discovery
    // server's settings file is looked up below it, so the tests do not depend on what this
    // computer has installed.
    QString allUsers() const { return m_dir->filePath(QStringLiteral("allusers")); }
    // Formed by the product's own rule, so a certificate made with it carries the URI the check
    // expects for that host.
    QString serverUri(const QString& host) const
    {
        return S::applicationUri(host, QStringLiteral("Line_3"));
    }

    // Writes the configuration from the fields below.
    void build();
    // Calls build() itself between its two steps. A test calls one or the other; a later build()
    // would write the files anew and undo breakages made in them.
    void breakIt(Breakage breakage);
    CheckReport check();
    // The same check with the German catalogue installed.
    CheckReport checkInGerman();
    // Every text of the German item differs from the English one.
    static void verifyTranslated(const CheckReport::Item& english, const CheckReport::Item& german);
    // environment: NAME=value entries added; fakeTime: the program runs
    // under faketime with that time ("@2001-06-01 12:00:00", "+400d").
    Run runProgram(const QStringList& arguments, const QStringList& environment = QStringList(),
                   const QString& fakeTime = QString());
    // The example completed by the real generator, with a pair of this computer.
    QString completedExample();

    // Owns every file of the current row. Resetting it removes the tree.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The server section as it will be written. Changing it after build() has no effect on the
    // files.
    SectionXml m_section;
    // What the server's certificate is made from: names, URI, validity, key size and hash. It is
    // read in build(), so it has to be changed before.
    TestCertificates::Profile m_server;
    // The password the private key is encrypted with. The check opens the key with the product's
    // password, so another value here gives a key that does not open.
    QString m_keyPassword;
    QByteArray m_foreignKey; // a key that is not the certificate's, when set
    // A port found free in init(). It is part of the expected endpoint URL and the one PortTaken
    // listens on.
    quint16 m_port = 0;
    // Holds the port for as long as it lives, for PortTaken.
    std::unique_ptr<QTcpServer> m_occupant;
    // Loaded once and installed just for the duration of checkInGerman(), so the rest of the tests
    // see the English texts.
    QTranslator m_german;
};

void tst_ConfigurationCheck::initTestCase()
{
    // A catalogue that cannot be loaded fails initTestCase(), and Qt Test then runs none of the
    // tests. Otherwise each German comparison would fail with a misleading message.
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));
}

void tst_ConfigurationCheck::init()
{
    // A new directory for each row. The old one, if still there, is removed by the reset.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // 0 means that no port could be had. It is refused here, because the check would otherwise
    // complain about the port in every row.
    m_port = freePort();
    QVERIFY(m_port != 0);

    // A configuration a client meets without a surprise: a secured endpoint on
    // localhost, anonymous and user-name log-on, registered at the discovery
    // server with trust both ways, one trusted client.
    m_section = SectionXml();
    // The root element must be the one ConfigurationStore accepts; with another name reading fails
    // before anything is checked, which exitCodes() uses for its wrong root.
    m_section.rootName(QLatin1String(ConfigurationStore::RootElement))
        .set("Identity", "UAServerHostName", "localhost")
        .set("Identity", "UAServerPort", QString::number(m_port))
        .policies(policyRecords({"Sign", "SignAndEncrypt"}, {"Basic256Sha256"}))
        .tokens(Anonymous + UserName);
    // Started afresh, because rows change the validity, key size and hash, and the fixture
    // outlives the row.
    m_server = TestCertificates::Profile();
    m_server.commonName = QStringLiteral("Line_3");
    // The host in the URI must be the endpoint's host, or the URI item fails. A row that changes
    // the host and wants that item Ok has to change this as well, as HostOfAnotherMachine does.
    m_server.applicationUri = serverUri("localhost");
    // As the plug-in issues it: this computer's name too.
    m_server.dnsNames = QStringList{"localhost", HostNames::localHostName()};
    m_server.ipAddresses = QStringList{"127.0.0.1"};
    m_keyPassword = ProductSettings::privateKeyPassword();
    m_foreignKey.clear();

    // For the check inside this process. The program gets the same value from runProgram().
    qputenv("ALLUSERSPROFILE", QFile::encodeName(allUsers()));
    // A setting in the environment of whoever runs the tests would move the renewal window, and
    // with it the status of the validity item.
    qunsetenv(ProductSettings::certificateRenewalDaysVariable);
}

void tst_ConfigurationCheck::cleanup()
{
    // Runs after a failed test too, so the invented names and addresses do not leak into the next
    // row.
    HostNames::setInterfaceAddressSource(nullptr);
    HostNames::setFullHostNameSource(nullptr);
    m_occupant.reset();
    m_dir.reset();
}

// Writes the tree anew from the fields: the folders, the server's pair, a trusted client, the
// discovery server with its settings file, and the document. The QVERIFY macros return from this
// function alone. A caller that must not go on after a failure has to ask
// QTest::currentTestFailed().
void tst_ConfigurationCheck::build()
{
    // The folders the check expects to exist; without "rejected", for example, its folder item is
    // an error.
    for (const char* sub : {"own", "trusted", "rejected", "UserAccessControl/UserCertificates"})
        QVERIFY(QDir().mkpath(pki(QLatin1String(sub))));
    const TestCertificates::Pair pair = TestCertificates::pair(m_server, m_keyPassword);
    QVERIFY(TestFiles::write(pki("own/server.der"), pair.certificate));
    // The foreign key, when set, takes the place of the pair's own key under the same file name,
    // so the document's paths stay right and just the match fails.
    QVERIFY(
        TestFiles::write(pki("own/server.pem"), m_foreignKey.isEmpty() ? pair.key : m_foreignKey));
    // As the generator writes it.
    QVERIFY(setMode(pki("own/server.pem"), 0600));

    // A default profile is enough: a valid, strong certificate that is not the server's own.
    TestCertificates::Profile client;
    QVERIFY(TestFiles::write(pki("trusted/client.der"), TestCertificates::der(client)));

    TestCertificates::Profile discovery;
    discovery.commonName = QStringLiteral("Local Discovery Server");
    discovery.applicationUri = QStringLiteral("urn:localhost:UA:LDS");
    // One certificate written to two places: as the discovery server's own and among those this
    // server trusts. The server's certificate in turn goes into the discovery server's trust list
    // below. Each direction has an item of its own in the report, and a breakage removes one of
    // the files.
    const QByteArray discoveryCertificate = TestCertificates::der(discovery);
    QVERIFY(TestFiles::write(lds("own/ualdscert.der"), discoveryCertificate));
    QVERIFY(TestFiles::write(pki("trusted/ualdscert.der"), discoveryCertificate));
    QVERIFY(TestFiles::write(lds("trusted/server.der"), pair.certificate));
    // The settings file names the discovery server's certificate and its trust list folder by
    // absolute path, one quoted and one bare, so reading it has to cope with both spellings.
    QVERIFY(TestFiles::write(allUsers() + "/OPC Foundation/UA/Discovery/ualds.ini",
                             QStringLiteral("[PKI]\nCertificateFile=\"%1\"\nTrustListPath=%2\n")
                                 .arg(lds("own/ualdscert.der"), lds("trusted"))
                                 .toUtf8()));

    // Written from m_section as it is at this moment, under the name that ConfigurationStore reads
    // from a configuration folder.
    QVERIFY(TestFiles::write(folder() + "/configuration.xml", m_section.toString().toUtf8()));
}

// Reads the document from disk as the program does, rather than handing over m_section, so reading
// is part of what is tested. A failed read is printed and the check still runs with whatever the
// document then holds; the caller's comparisons are what fail.
CheckReport tst_ConfigurationCheck::check()
{
    QDomDocument document;
    QString error;
    if (!ConfigurationStore::read(folder(), &document, &error))
        qWarning("%s", qPrintable(error));
    return ConfigurationCheck::run(folder(), document);
}

// The texts are translated while the report is built and stored as strings, so they stay German
// after the translator is removed. Removing it matters: the next check() is compared with English
// text.
CheckReport tst_ConfigurationCheck::checkInGerman()
{
    QCoreApplication::installTranslator(&m_german);
    const CheckReport report = check();
    QCoreApplication::removeTranslator(&m_german);
    return report;
}

void tst_ConfigurationCheck::verifyTranslated(const CheckReport::Item& english,
                                              const CheckReport::Item& german)
{
    QCOMPARE(german.id, english.id);
    QCOMPARE(german.status, english.status);
    // A text that is not in the catalogue comes out in its English source form. Comparing for
    // inequality therefore finds any title, reason or advice that was added without a translation.
    QVERIFY2(german.title != english.title, qPrintable(english.title));
    QVERIFY2(german.reason != english.reason, qPrintable(english.reason));
    // Advice may be empty, as it is for items that are Ok, but then in both languages. Checked
    // first, it keeps the next line from passing an advice that vanished in the translation.
    QVERIFY2(german.advice.isEmpty() == english.advice.isEmpty(), qPrintable(english.id));
    QVERIFY2(german.advice.isEmpty() || german.advice != english.advice,
             qPrintable(english.advice));
}

// Runs the program with the tests' environment and waits for it. The caller judges the exit code
// and the two outputs; nothing is asserted here.
Run tst_ConfigurationCheck::runProgram(const QStringList& arguments, const QStringList& extra,
                                       const QString& fakeTime)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ALLUSERSPROFILE"), allUsers());
    // Split at the first equals sign only: "A=b=c" sets A to "b=c". An entry replaces a variable
    // of the same name from the environment of the test.
    for (const QString& entry : extra)
        environment.insert(entry.section(QLatin1Char('='), 0, 0),
                           entry.section(QLatin1Char('='), 1));
    QString command = program();
    QStringList commandArguments = arguments;
    // faketime becomes the command and the program one of its arguments. The caller has to make
    // sure that faketime is installed, because findExecutable() gives an empty path otherwise.
    if (!fakeTime.isEmpty()) {
        command = QStandardPaths::findExecutable(QStringLiteral("faketime"));
        commandArguments = QStringList{QStringLiteral("-f"), fakeTime, program()} + arguments;
        // Timers and QElapsedTimer keep the real pace; only the date is wrong.
        environment.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
        // The time is handed over without a zone and faketime reads it as local time. With UTC,
        // "@2001-06-01 12:00:00" is that moment on every computer.
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        // Under the sanitizers the preloaded library comes before their runtime.
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           environment.value(QStringLiteral("ASAN_OPTIONS")) +
                               QStringLiteral(":verify_asan_link_order=0"));
    }
    process.setProcessEnvironment(environment);
    process.start(command, commandArguments);
    Run run;
    // Two minutes are far more than a run needs, so reaching them means it hangs. It is then
    // killed, and the second wait collects it. Both outputs are buffered while waiting, so a long
    // report cannot block the program on a full pipe.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    // After a crash or a kill exitCode() has no meaning, hence the separate look at the exit
    // status.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void tst_ConfigurationCheck::breakIt(Breakage breakage)
{
    // A QVERIFY that fails in here leaves the lambda but not breakIt(); the failure is still
    // recorded, and eachBreakageShowsInItsItem() asks for it.
    auto pkiFile = [this](const char* sub, const QByteArray& bytes) {
        QVERIFY(TestFiles::write(pki(QLatin1String(sub)), bytes));
    };
    // The two secured pairs of the good configuration, for rows that add a record to them instead
    // of replacing them.
    const QString both = policyRecords({"Sign", "SignAndEncrypt"}, {"Basic256Sha256"});
    // Fields first, then the files, then what breaks a file.
    switch (breakage) {
    // The certificate alone gets the other host's URI. The document still says localhost, so the
    // two disagree.
    case UriWrong:
        m_server.applicationUri = serverUri("plant-9");
        break;
    case HostNotInCertificate:
        // The addresses go too, because the host item is to find plant-9 as the one name in the
        // certificate.
        m_server.dnsNames = QStringList{"plant-9"};
        m_server.ipAddresses.clear();
        break;
    case Expired:
        // Valid from 400 days ago until yesterday: past its end, not just inside the renewal
        // window, which would be a warning.
        m_server.fromDays = -400;
        m_server.toDays = -1;
        break;
    case NotYetValid:
        // Two days ahead, because a start less than a day ahead is still accepted by the clock
        // item. The fault then shows in that item and not in the validity.
        m_server.fromDays = 2;
        m_server.toDays = 400;
        break;
    case InRenewalWindow:
        m_server.toDays = 10; // inside the 30 days of the default
        break;
    case WeakKey:
        // Too short for Basic256Sha256, which the good configuration offers. The hash stays
        // SHA-256, so the size alone is at fault.
        m_server.keyBits = 1024;
        break;
    case Sha1Signature:
        m_server.hash = "SHA1";
        break;
    case KeyWrongPassword:
        // The check does not get to know this password; it tries the product's and fails.
        m_keyPassword = QStringLiteral("not the product's password");
        break;
    case KeyOfAnotherCertificate: {
        // The same profile and password with another key size gives a key that opens but belongs
        // to another certificate. The certificate of this second pair is dropped. With equal sizes
        // the key would be the same one and nothing would be broken.
        TestCertificates::Profile other = m_server;
        other.keyBits = 1024; // the tests' keys are one per size
        m_foreignKey = TestCertificates::pair(other, m_keyPassword).key;
        break;
    }
    case ServerOff:
        m_section.set("UA_Server", "Enabled", "false");
        break;
    case NoCertificateNamed:
        // A configuration never opened in the configurator.
        m_section.remove("Certificates", "ApplicationCertificate")
            .remove("Certificates", "ApplicationPrivateKey");
        break;
    case PortOutOfRange:
        // Just the document changes. m_port keeps the free port, which this row does not use.
        m_section.set("Identity", "UAServerPort", "80");
        break;
    case HostOfAnotherMachine:
        // A documentation address: it is never dialed, only compared.
        m_section.set("Identity", "UAServerHostName", "203.0.113.7");
        // Certificate and URI follow the new host, so they still fit the document. What remains
        // wrong is that this computer does not have the address. Its own name stays in the
        // certificate for the names item.
        m_server.dnsNames = QStringList{HostNames::localHostName()};
        m_server.ipAddresses = QStringList{"203.0.113.7"};
        m_server.applicationUri = serverUri("203.0.113.7");
        break;
    case AnonymousOverNone:
        // The unsecured pair is added in front of the secured ones, and anonymous is the only
        // token, so the password item has nothing to object to.
        m_section.policies(SectionXml::policy("None", "None") + both).tokens(Anonymous);
        break;
    case UserNameOnlyOverNone:
        // With None as the only pair a client has no way to send the password encrypted: an error.
        // In the next case secured pairs remain and it is a warning.
        m_section.policies(SectionXml::policy("None", "None")).tokens(UserName);
        break;
    case UserNameAlsoOverNone:
        m_section.policies(SectionXml::policy("None", "None") + both).tokens(UserName);
        break;
    case DeprecatedPolicy:
        // Added to the secured pairs, so strong ones are still offered and the withdrawn one is
        // the single finding.
        m_section.policies(both + SectionXml::policy("Basic256", "SignAndEncrypt"));
        break;
    case NoSecurityRecord:
        // policies() replaces what was set before, so an empty string leaves the section without a
        // record. Anonymous alone keeps passwords out of this row.
        m_section.policies(QString()).tokens(Anonymous);
        break;
    case RecordNotUnderstood:
        // The known pairs stay, so the server still offers something; the record that cannot be
        // read is therefore a warning and not an error.
        m_section.policies(both + QStringLiteral("<SecurityPolicy SecurityMode=\"Sign\" "
                                                 "SecurityPolicyUri=\"urn:example:Frobnicate\"/>"));
        break;
    case NoTokens:
        m_section.tokens(QString());
        break;
    case DiscoveryOff:
        m_section.set("DiscoveryRegistration", "Enabled", "false");
        break;
    // Breakages made in the files alone come here and build the good configuration first.
    default:
        break;
    }
    // Has to stand between the two switches: the first changes what is written, the second changes
    // what has been written.
    build();

    switch (breakage) {
    case NoCertificateNamed:
        // The document no longer names the pair, so files left in own would be reported as strays
        // too, and the row would break two items instead of one.
        QVERIFY(QFile::remove(pki("own/server.der")) && QFile::remove(pki("own/server.pem")));
        break;
    case CertificateMissing:
        QVERIFY(QFile::remove(pki("own/server.der")));
        break;
    case CertificateNotDer:
        pkiFile("own/server.der", "not a certificate\n");
        break;
    case PortTaken:
        // This process itself holds the port until cleanup(), so on Linux the check can be
        // expected to name its process id.
        m_occupant.reset(new QTcpServer);
        QVERIFY(m_occupant->listen(QHostAddress::AnyIPv4, m_port));
        break;
    case NoDiscoveryServer:
        // Without the settings file the check finds no discovery server at all; the server's files
        // under lds/ are left in place.
        QVERIFY(QFile::remove(allUsers() + "/OPC Foundation/UA/Discovery/ualds.ini"));
        break;
    case DiscoveryNotTrusted:
        QVERIFY(QFile::remove(pki("trusted/ualdscert.der")));
        break;
    case NotInDiscoveryTrustList:
        QVERIFY(QFile::remove(lds("trusted/server.der")));
        break;
    case FolderMissing:
        QVERIFY(QDir(pki("rejected")).removeRecursively());
        break;
    case LinkOutside: {
        // The target is a good certificate, outside the configuration but inside the temporary
        // directory. Nothing is wrong with it except where it lies, so the link item is the one to
        // object.
        TestCertificates::Profile elsewhere;
        elsewhere.commonName = QStringLiteral("Elsewhere");
        const QString target = m_dir->filePath("elsewhere/client.der");
        QVERIFY(TestFiles::write(target, TestCertificates::der(elsewhere)));
        QVERIFY(QFile::link(target, pki("trusted/elsewhere.der")));
        break;
    }
    case StrayTextFile:
        // The folder otherwise holds certificates; a file of another kind in it is reported as a
        // stray and not as a bad certificate.
        pkiFile("trusted/notes.txt", "which clients are these?\n");
        break;
    case StrayPipe:
        // The name ends in .der on purpose: a check that goes by the name and opens the pipe for
        // reading would wait for a writer and hang the test. The type has to be looked at first.
        QCOMPARE(::mkfifo(QFile::encodeName(pki("trusted/pipe.der")).constData(), 0600), 0);
        break;
    case ExtraPairInOwn:
        // Another certificate for the same server, good in itself. It is stray because the
        // document does not name it.
        pkiFile("own/old.der", TestCertificates::der(m_server));
        break;
    case StagedPair:
        pkiFile("staged/next.der", TestCertificates::der(m_server));
        // Not a real key. The test wants the waiting certificate named, which must not depend on
        // opening its key.
        pkiFile("staged/next.pem", "key");
        break;
    case KeyReadableByGroup:
        QVERIFY(setMode(pki("own/server.pem"), 0640));
        break;
    case KeyReadableByAll:
        QVERIFY(setMode(pki("own/server.pem"), 0644));
        break;
    case KeyOpenToAll:
        QVERIFY(setMode(pki("own/server.pem"), 0666));
        break;
    case OwnOpenToAll:
        // The key keeps its 0600. Whoever may write to the folder can still replace the file in
        // it, so the folder's mode counts for the key as well.
        QVERIFY(setMode(pki("own"), 0777));
        break;
    case TrustedExpired: {
        // The default profile with a validity that ended ten days ago. The good client certificate
        // stays beside it, so the item has to name the right file.
        TestCertificates::Profile old;
        old.commonName = QStringLiteral("Old client");
        old.fromDays = -400;
        old.toDays = -10;
        pkiFile("trusted/old.der", TestCertificates::der(old));
        break;
    }
    case TrustedWeak: {
        TestCertificates::Profile weak;
        weak.commonName = QStringLiteral("Weak client");
        // Key size and validity are good; the signature hash alone makes it too weak.
        weak.hash = "SHA1";
        pkiFile("trusted/weak.der", TestCertificates::der(weak));
        break;
    }
    default:
        break;
    }
}

void tst_ConfigurationCheck::goodConfigurationIsAllOk()
{
    build();
    // The folders the certificate manager and issuing make belong to the tree.
    for (const char* made : {"issuers", "crl", "superseded"})
        QVERIFY(QDir().mkpath(folder() + "/PKI_SECURITY/" + made));
    // Taken after all preparations, so any difference later comes from the check.
    const QStringList before = listing({folder(), lds(""), allUsers()});
    const CheckReport report = check();
    QStringList ids;
    for (const CheckReport::Item& item : report.items) {
        ids << item.id;
        // This warning belongs to the fixture, which uses localhost, and it carries advice. It is
        // skipped before the lines below, which demand Ok and no advice.
        if (onlyThisComputerWarning(item))
            continue;
        QVERIFY2(item.status == CheckReport::Ok,
                 qPrintable(item.id + QStringLiteral(": ") + item.reason));
        QVERIFY(!item.title.isEmpty());
        QVERIFY(!item.reason.isEmpty());
        QVERIFY(item.advice.isEmpty());
    }
    // The complete list in the order of the report, which the text and JSON output follow. An item
    // that is added, dropped or moved in the check has to be changed here too.
    QCOMPARE(ids, (QStringList{C::ServerEnabled,
                               C::CertificatePresent,
                               C::CertificateParses,
                               C::CertificateKeyOpens,
                               C::CertificateKeyMatches,
                               C::CertificateKeyMode,
                               C::CertificateUri,
                               C::CertificateHost,
                               C::CertificateNames,
                               C::Clock,
                               C::CertificateValidity,
                               C::CertificateStrength,
                               C::EndpointUrl,
                               C::EndpointPort,
                               C::EndpointHost,
                               C::SecurityOffered,
                               C::SecurityTokens,
                               C::SecurityAnonymousNone,
                               C::SecurityUserNameNone,
                               C::SecurityDeprecated,
                               C::DiscoveryRegistration,
                               C::DiscoverySettings,
                               C::DiscoveryTrusted,
                               C::DiscoveryTrustList,
                               C::PkiFolders,
                               C::PkiLinks,
                               C::PkiStray,
                               C::PkiTrusted}));
    QVERIFY(!report.hasErrors());
    const CheckReport german = checkInGerman();
    // Compared before the loop, which uses one index for both lists.
    QCOMPARE(german.items.size(), report.items.size());
    for (int i = 0; i < report.items.size(); ++i)
        verifyTranslated(report.items.at(i), german.items.at(i));
    // Covers both in-process runs, the English and the German one.
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);

    // The program agrees, and changes nothing either.
    const Run run = runProgram({"--check", folder()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    // Exactly one warning, and it is the one of the localhost endpoint.
    QVERIFY2(run.out.count("WARNING") == 1 && run.out.contains("[endpoint.host]") &&
                 !run.out.contains("ERROR"),
             qPrintable(run.out));
    // As many lines as items in process: the program neither hides nor adds one.
    QCOMPARE(textItems(run.out).size(), ids.size());
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);
}

void tst_ConfigurationCheck::cardTellsWhatClientsNeed()
{
    // None in front of the two secured pairs gives three records, so the indexes 0 and 2 below
    // show that the card keeps the document's order.
    m_section.policies(SectionXml::policy("None", "None") +
                       policyRecords({"Sign", "SignAndEncrypt"}, {"Basic256Sha256"}));
    build();
    const CheckReport report = check();
    const CheckReport::Card& card = report.card;
    QCOMPARE(card.endpointUrl, QStringLiteral("opc.tcp://localhost:%1/ua").arg(m_port));
    QCOMPARE(card.serverName, QStringLiteral("Line_3"));
    QCOMPARE(card.serverUri, serverUri("localhost"));
    QCOMPARE(card.productUri,
             QStringLiteral("urn:localhost/Brantel/Products/linkCOREHub/OpcUA/Line_3"));
    QCOMPARE(card.security.size(), 3);
    QCOMPARE(card.security.at(0).mode, QStringLiteral("None"));
    QCOMPARE(card.security.at(0).policy, QStringLiteral("None"));
    QCOMPARE(card.security.at(2).mode, QStringLiteral("SignAndEncrypt"));
    QCOMPARE(card.security.at(2).policy, QStringLiteral("Basic256Sha256"));
    // Compared with the product's own table of policies, so the card must give the full URI and
    // not just the short name.
    QCOMPARE(card.security.at(2).policyUri, QString(S::policy(S::PolicyBasic256Sha256).uri));
    QCOMPARE(card.userTokenTypes, (QStringList{"Anonymous", "UserName"}));

    const QByteArray der = TestCertificates::read(pki("own/server.der"));
    QVERIFY(card.hasCertificate);
    QCOMPARE(card.subject, QStringLiteral("O=Test, CN=Line_3"));
    // Calculated here from the bytes of the file, in upper case and without separators, the form
    // the card is expected to use.
    QCOMPARE(card.sha1Thumbprint,
             QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex())
                 .toUpper());
    QCOMPARE(card.sha256Thumbprint,
             QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex())
                 .toUpper());
    // The default profile is valid from one day ago (86400 seconds) for 365 days from now. The 600
    // seconds of tolerance cover the time between making the certificate and this line.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(qAbs(card.validFrom.secsTo(now) - 86400) < 600);
    QVERIFY(qAbs(now.secsTo(card.validTo) - 365 * 86400) < 600);

    // The text's card holds the same, ready to paste.
    const QString text = CheckReportText::format(report);
    // The values a client's administrator copies must appear in the text unbroken, without line
    // breaks or shortening.
    for (const QString& value : {card.endpointUrl, card.serverUri, card.productUri, card.subject,
                                 card.sha1Thumbprint, card.sha256Thumbprint})
        QVERIFY2(text.contains(value), qPrintable(value));
    QVERIFY(text.contains("SignAndEncrypt, Basic256Sha256 (" + card.security.at(2).policyUri));
    QVERIFY(text.contains("Anonymous, UserName"));
}

void tst_ConfigurationCheck::eachBreakageShowsInItsItem_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("id");
    QTest::addColumn<CheckReport::Status>("status");
    QTest::addColumn<QString>("reason"); // a part of the item's reason
    const auto W = CheckReport::Warning;
    const auto E = CheckReport::Error;
    // Turns the plain literals into the column types. QTest::newRow() takes the values in the
    // order in which the columns were added above.
    auto row = [](const char* name, Breakage b, const char* id, CheckReport::Status status,
                  const char* reason) {
        QTest::newRow(name) << b << QString::fromLatin1(id) << status << QString::fromUtf8(reason);
    };
    row("server switched off", ServerOff, C::ServerEnabled, W, "switched off");
    row("no certificate named", NoCertificateNamed, C::CertificatePresent, E,
        "names no application certificate");
    row("certificate file missing", CertificateMissing, C::CertificatePresent, E, "does not exist");
    row("certificate not DER", CertificateNotDer, C::CertificateParses, E,
        "is not one X.509 certificate");
    row("key of another password", KeyWrongPassword, C::CertificateKeyOpens, E,
        "does not open with the key password");
    row("key of another certificate", KeyOfAnotherCertificate, C::CertificateKeyMatches, E,
        "does not belong to the certificate");
    row("application URI of another server", UriWrong, C::CertificateUri, E,
        "urn:plant-9/Brantel/linkCOREHub/OpcUA/Line_3");
    row("endpoint host not in the certificate", HostNotInCertificate, C::CertificateHost, E,
        "names the hosts plant-9, not the endpoint's host localhost");
    row("certificate expired", Expired, C::CertificateValidity, E, "expired on");
    // Expected in the clock item, not the validity: when the certificate starts more than a day
    // ahead, the clock is the likelier fault. clockAgainstTheCertificate() covers both sides of
    // that limit.
    row("certificate two days ahead of the clock", NotYetValid, C::Clock, E,
        "but this computer's clock says");
    row("certificate in its renewal window", InRenewalWindow, C::CertificateValidity, W,
        "within the 30 days");
    row("key readable by the group", KeyReadableByGroup, C::CertificateKeyMode, E,
        "server.pem can be read or written by other users of this computer (mode 0640)");
    row("key readable by all", KeyReadableByAll, C::CertificateKeyMode, E, "(mode 0644)");
    row("key open to all", KeyOpenToAll, C::CertificateKeyMode, E, "(mode 0666)");
    row("own open to all", OwnOpenToAll, C::CertificateKeyMode, E,
        "PKI_SECURITY/own (mode 0777) and so swap the key");
    row("key of 1024 bits", WeakKey, C::CertificateStrength, E,
        "1024 bits with a SHA-256 signature is too weak for Basic256Sha256");
    row("SHA-1 signature", Sha1Signature, C::CertificateStrength, E,
        "2048 bits with a SHA-1 signature is too weak for Basic256Sha256");
    row("port below 1024", PortOutOfRange, C::EndpointUrl, E, "port \"80\"");
    row("port taken", PortTaken, C::EndpointPort, W, "already in use");
    row("host of another machine", HostOfAnotherMachine, C::EndpointHost, E,
        "no address of this computer");
    row("anonymous over None", AnonymousOverNone, C::SecurityAnonymousNone, W,
        "accepts anonymous users");
    row("user names over None only", UserNameOnlyOverNone, C::SecurityUserNameNone, E,
        "crosses the network unencrypted");
    row("user names over None as well", UserNameAlsoOverNone, C::SecurityUserNameNone, W,
        "sends the password unencrypted");
    // The comma belongs to the match: without it "Basic256" would also be found in
    // "Basic256Sha256".
    row("withdrawn policy", DeprecatedPolicy, C::SecurityDeprecated, W, "offers Basic256,");
    row("no security record", NoSecurityRecord, C::SecurityOffered, E, "offers no pair");
    row("record not understood", RecordNotUnderstood, C::SecurityOffered, W,
        "urn:example:Frobnicate");
    row("no user token", NoTokens, C::SecurityTokens, E, "accepts no user token");
    row("discovery registration off", DiscoveryOff, C::DiscoveryRegistration, W,
        "Registration at the discovery server is off");
    row("no discovery server", NoDiscoveryServer, C::DiscoverySettings, E,
        "No discovery server found");
    row("discovery server not trusted", DiscoveryNotTrusted, C::DiscoveryTrusted, E,
        "is not among the trusted certificates");
    row("not in the discovery trust list", NotInDiscoveryTrustList, C::DiscoveryTrustList, E,
        "is not in the discovery server's trust list");
    row("rejected folder missing", FolderMissing, C::PkiFolders, E, "PKI_SECURITY/rejected");
    row("link out of the configuration", LinkOutside, C::PkiLinks, E, "elsewhere/client.der");
    row("text file among the trusted", StrayTextFile, C::PkiStray, W,
        "notes.txt (not a certificate)");
    row("pipe among the trusted", StrayPipe, C::PkiStray, W, "pipe.der (not a plain file)");
    row("second certificate in own", ExtraPairInOwn, C::PkiStray, W,
        "old.der (not the certificate or key the document names)");
    row("expired trusted certificate", TrustedExpired, C::PkiTrusted, W, "old.der (expired on");
    row("SHA-1 trusted certificate", TrustedWeak, C::PkiTrusted, W,
        "weak.der (too weak for Basic256Sha256: 2048 bits, SHA-1)");
}

// An import or an issue not saved yet waits in staged: the check names it
// as the server's next certificate, not as a stray file to remove.
void tst_ConfigurationCheck::stagedPairIsTheNextCertificate()
{
    breakIt(StagedPair);
    const CheckReport report = check();
    const CheckReport::Item* item = report.item(C::PkiStray);
    QVERIFY(item);
    // Ok although the folder holds a file the document does not name; the reason still tells the
    // user that the certificate waits.
    QCOMPARE(item->status, CheckReport::Ok);
    QVERIFY2(item->reason.contains("A new certificate waits until the configuration is saved") &&
                 item->reason.contains("staged/next.der"),
             qPrintable(item->reason));
    QVERIFY(!report.hasErrors());
}

void tst_ConfigurationCheck::eachBreakageShowsInItsItem()
{
    QFETCH(Breakage, breakage);
    QFETCH(QString, id);
    QFETCH(CheckReport::Status, status);
    QFETCH(QString, reason);
    // Builds the whole configuration as well, so no build() is called here.
    breakIt(breakage);
    // A QVERIFY that failed inside breakIt() ended that function but not this one. Checking a
    // half-made configuration would only add misleading failures.
    if (QTest::currentTestFailed())
        return;
    // After breakIt(), whose changes are the test's own.
    const QStringList before = listing({folder(), lds(""), allUsers()});

    const CheckReport report = check();
    // Points into the report, which therefore has to live until the end of the function.
    const CheckReport::Item* broken = report.item(id);
    QVERIFY2(broken, qPrintable(id));
    QCOMPARE(broken->status, status);
    QVERIFY2(broken->reason.contains(reason), qPrintable(broken->reason));
    // A warning or error has to say what to do about it.
    QVERIFY2(!broken->advice.isEmpty(), qPrintable(id));
    // The other half of the test: one cause must not set off further items. An item that the check
    // leaves out, because it cannot be judged without the broken one, is not in the list and
    // passes.
    for (const CheckReport::Item& item : report.items) {
        // A host missing from the certificate is missing for the names too.
        const bool alsoBroken = id == QLatin1String(C::CertificateHost) &&
                                item.id == QLatin1String(C::CertificateNames);
        if (item.id != id && !onlyThisComputerWarning(item) && !alsoBroken)
            QVERIFY2(item.status == CheckReport::Ok,
                     qPrintable(item.id + QStringLiteral(": ") + item.reason));
    }
    // A row with a warning must leave the report without errors, since the exit code follows from
    // this.
    QCOMPARE(report.hasErrors(), status == CheckReport::Error);
    const CheckReport german = checkInGerman();
    QVERIFY(german.item(id));
    verifyTranslated(*broken, *german.item(id));
#ifdef Q_OS_LINUX
    // Linux tells who holds the port.
    if (breakage == PortTaken)
        QVERIFY2(broken->reason.contains(
                     QStringLiteral("(process %1)").arg(QCoreApplication::applicationPid())),
                 qPrintable(broken->reason));
#endif
    // The German run lies between the two listings as well.
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);
}

void tst_ConfigurationCheck::withoutServerSectionOnlyThatIsReported()
{
    build();
    // Well-formed and with the right root, so reading succeeds and it is the check that finds no
    // server section. The PKI files of build() are still there, but without the section nothing
    // names them.
    QVERIFY(TestFiles::write(folder() + "/configuration.xml",
                             "<TRVConfiguration><Other/></TRVConfiguration>"));
    const CheckReport report = check();
    // The remaining items would all compare with settings that do not exist, so just the first is
    // reported.
    QCOMPARE(report.items.size(), 1);
    QCOMPARE(report.items.at(0).id, QString(C::ServerEnabled));
    QCOMPARE(report.items.at(0).status, CheckReport::Error);
    QVERIFY(!report.card.hasCertificate);
    QVERIFY(report.card.security.isEmpty());
}

void tst_ConfigurationCheck::textAndJsonAgree()
{
    // Errors and warnings side by side.
    breakIt(UserNameAlsoOverNone);
    // Adds an error to the warning made above: the discovery server no longer trusts the
    // certificate.
    QVERIFY(QFile::remove(lds("trusted/server.der")));
    const QStringList before = listing({folder(), lds(""), allUsers()});

    const Run text = runProgram({"--check", folder()});
    const Run json = runProgram({"--check", folder(), "--json"});
    // Errors outweigh warnings: 4 in both formats, because the format must not change the verdict.
    QCOMPARE(text.exitCode, 4);
    QCOMPARE(json.exitCode, 4);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject object = document.object();

    const QList<QPair<QString, QString>> lines = textItems(text.out);
    const QJsonArray items = object.value("items").toArray();
    QCOMPARE(items.size(), lines.size());
    // The JSON keeps lower-case status words for scripts; the text shows them in capitals. A
    // status that is not in this map gives an empty string and fails the comparison.
    const QMap<QString, QString> words{{"ok", "OK"}, {"warning", "WARNING"}, {"error", "ERROR"}};
    int errors = 0;
    int warnings = 0;
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        const QString status = item.value("status").toString();
        // Compared by index, so the two formats must list the items in the same order.
        QCOMPARE(item.value("id").toString(), lines.at(i).first);
        QCOMPARE(words.value(status), lines.at(i).second);
        QVERIFY(text.out.contains(item.value("reason").toString()));
        QVERIFY(text.out.contains(item.value("advice").toString()));
        // Adds 1 or 0. The sums are checked against the totals that the JSON itself carries.
        errors += status == "error";
        warnings += status == "warning";
    }
    // The one removed from the discovery server's trust list. The warnings are the password over
    // None and the localhost endpoint.
    QCOMPARE(errors, 1);
    QCOMPARE(warnings, 2); // and the endpoint on localhost
    QCOMPARE(object.value("errors").toInt(), errors);
    QCOMPARE(object.value("warnings").toInt(), warnings);
    QCOMPARE(object.value("folder").toString(), folder());

    // The card as an object, with what the text's card shows.
    const QJsonObject card = object.value("card").toObject();
    QCOMPARE(card.value("endpointUrl").toString(),
             QStringLiteral("opc.tcp://localhost:%1/ua").arg(m_port));
    QCOMPARE(card.value("serverUri").toString(), serverUri("localhost"));
    QCOMPARE(card.value("userTokenTypes").toArray(), QJsonArray({"UserName"}));
    // None, Sign and SignAndEncrypt, with None first as in the document.
    QCOMPARE(card.value("security").toArray().size(), 3);
    QCOMPARE(card.value("security").toArray().at(0).toObject().value("mode").toString(),
             QStringLiteral("None"));
    const QJsonObject certificate = card.value("certificate").toObject();
    for (const char* key : {"subject", "sha1Thumbprint", "sha256Thumbprint"})
        QVERIFY2(text.out.contains(certificate.value(QLatin1String(key)).toString()), key);
    // The time is written in ISO form, so a script can read it whatever the language.
    QVERIFY(QDateTime::fromString(certificate.value("validTo").toString(), Qt::ISODate).isValid());
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);
}

void tst_ConfigurationCheck::textIsGermanWithGermanLanguage()
{
    breakIt(NoTokens);
    // NoTokens gives an error, so the German word for it and the advice heading both have to be
    // printed.
    const Run text = runProgram({"--language", "de", "--check", folder()});
    QCOMPARE(text.exitCode, 4);
    QVERIFY2(text.out.contains(QStringLiteral("Verbindungskarte")), qPrintable(text.out));
    QVERIFY(text.out.contains(QStringLiteral("FEHLER")));
    // The English heading of the advice must be gone, which shows that the layout's own words are
    // translated and not just the items.
    QVERIFY(!text.out.contains(QStringLiteral("What to do")));
    // The ids and statuses stay what scripts read.
    const Run json = runProgram({"--language", "de", "--check", folder(), "--json"});
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray items = object.value("items").toArray();
    QVERIFY(!items.isEmpty());
    // Without it a report lacking the item would skip the comparisons in the loop and pass.
    bool found = false;
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        if (item.value("id").toString() == C::SecurityTokens) {
            found = true;
            QCOMPARE(item.value("status").toString(), QStringLiteral("error"));
            QVERIFY2(item.value("reason").toString().contains(QStringLiteral("Benutzer")),
                     qPrintable(item.value("reason").toString()));
        }
    }
    QVERIFY(found);
}

void tst_ConfigurationCheck::exitCodes_data()
{
    // Names the case; exitCodes() turns it into files.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    // 0 stands for no errors, with or without warnings, 4 for errors found, and 1 for a
    // configuration that could not be checked at all. A script can so tell a bad configuration
    // from a wrong path.
    QTest::newRow("good") << "good" << 0 << "";
    QTest::newRow("warnings only") << "warnings" << 0 << "";
    QTest::newRow("errors") << "errors" << 4 << "";
    QTest::newRow("missing folder") << "missing" << 1 << "does not exist";
    QTest::newRow("no document") << "nodocument" << 1 << "holds no configuration document";
    QTest::newRow("not XML") << "notxml" << 1 << "is not an XML document";
    QTest::newRow("wrong root") << "wrongroot" << 1 << "is not a configuration document";
}

void tst_ConfigurationCheck::exitCodes()
{
    QFETCH(QString, setup);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    // Builds in every case, since breakIt() does it too. The cases that end with 1 then damage the
    // finished folder below.
    if (setup == "warnings")
        breakIt(AnonymousOverNone);
    else if (setup == "errors")
        breakIt(NoTokens);
    else
        build();
    if (setup == "missing")
        QVERIFY(QDir(folder()).removeRecursively());
    else if (setup == "nodocument")
        QVERIFY(QFile::remove(folder() + "/configuration.xml"));
    else if (setup == "notxml")
        QVERIFY(TestFiles::write(folder() + "/configuration.xml", "no XML"));
    else if (setup == "wrongroot")
        QVERIFY(TestFiles::write(folder() + "/configuration.xml", "<Other/>"));
    // The whole temporary directory, because in one case the configuration folder no longer exists
    // and must not be created by the check.
    const QStringList before = listing({m_dir->path()});

    // The exit code and the messages must be the same in both formats.
    for (const QStringList& extra : {QStringList(), QStringList{"--json"}}) {
        const Run run = runProgram(QStringList{"--check", folder()} + extra);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
        // For the rows without a message the expected text is empty and matches anything.
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // When nothing could be checked, standard output stays empty and the reason goes to
        // standard error, so a script never reads a half-made report.
        if (exitCode == 1)
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        else if (extra.isEmpty())
            QVERIFY(run.out.contains(QStringLiteral("Connection card")));
        else
            QVERIFY(QJsonDocument::fromJson(run.out.toUtf8()).isObject());
    }
    QCOMPARE(listing({m_dir->path()}), before);
}

void tst_ConfigurationCheck::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The folders x and y do not exist. Each row expects the complaint about the options, so they
    // have to be judged before any folder is opened.
    QTest::newRow("check without folder") << QStringList{"--check"} << "--check";
    QTest::newRow("check and complete")
        << QStringList{"--check", "x", "--complete", "y"} << "--check runs without a window";
    QTest::newRow("check and a window folder")
        << QStringList{"--check", "x", "y"} << "--check runs without a window";
    QTest::newRow("check and screenshot")
        << QStringList{"--check", "x", "--screenshot", "a.png"} << "--check runs without a window";
    QTest::newRow("json alone") << QStringList{"--json", "x"} << "--json goes with --check";
}

void tst_ConfigurationCheck::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run run = runProgram(arguments);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    // A usage message belongs on standard error, where it cannot be mistaken for a report.
    QVERIFY(run.out.isEmpty());
}

void tst_ConfigurationCheck::generatedCertificateFits()
{
    // The example completed by the real generator (its shipped pair taken
    // away): whatever this machine's name resolves to, its certificate, trust
    // and PKI tree pass.
    build();
    const QString example = m_dir->filePath("configurations/BottlingLine");
    // A copy, because --complete writes into the folder and the examples are part of the source
    // tree.
    TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations/BottlingLine"), example);
    QVERIFY(QDir(example + "/PKI_SECURITY").removeRecursively());
    const Run completed = runProgram({"--complete", example});
    QVERIFY2(completed.exitCode == 0, qPrintable(completed.err));
    // Taken after --complete, which is meant to change files; the check that follows is not.
    const QStringList before = listing({example, lds("")});

    const Run run = runProgram({"--check", example, "--json"});
    const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // Items outside the three groups below, such as the port, depend on the computer the test runs
    // on. The exit code is therefore only required to agree with the number of errors reported.
    QCOMPARE(run.exitCode, object.value("errors").toInt() > 0 ? 4 : 0);
    QStringList checked;
    for (const QJsonValue& value : object.value("items").toArray()) {
        const QJsonObject item = value.toObject();
        const QString id = item.value("id").toString();
        // The groups that the generator is answerable for.
        if (id.startsWith("certificate.") || id.startsWith("discovery.") || id.startsWith("pki.")) {
            checked << id;
            QVERIFY2(item.value("status").toString() == "ok",
                     qPrintable(id + ": " + item.value("reason").toString()));
        }
    }
    // The ten certificate, four discovery and four PKI items listed in goodConfigurationIsAllOk().
    // Counting them keeps the loop from passing when items are left out.
    QCOMPARE(checked.size(), 10 + 4 + 4);
    QVERIFY(object.value("card").toObject().value("certificate").isObject());
    QCOMPARE(listing({example, lds("")}), before);
}

// Returns a value, so QVERIFY cannot be used in it: a failed run is printed and the path returned
// all the same. build() is called for the discovery server's files, which the generator needs for
// the trust both ways.
QString tst_ConfigurationCheck::completedExample()
{
    build();
    const QString example = m_dir->filePath("configurations/BottlingLine");
    TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations/BottlingLine"), example);
    QDir(example + "/PKI_SECURITY").removeRecursively();
    const Run completed = runProgram({"--complete", example});
    if (completed.exitCode != 0)
        qWarning("%s", qPrintable(completed.err));
    return example;
}

void tst_ConfigurationCheck::clockAgainstTheCertificate_data()
{
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<QDateTime>("clock"); // invalid: the real one
    QTest::addColumn<CheckReport::Status>("clockStatus");
    QTest::addColumn<int>("validity");   // the validity item's status; -1: left out
    QTest::addColumn<QString>("reason"); // a part of the clock item's reason
    struct Row
    {
        const char* name;
        int fromDays;
        int toDays;
        QDateTime clock;
        CheckReport::Status clockStatus;
        int validity;
        const char* reason;
    };
    // Taken once, so the row's clock and the certificate made later differ by no more than the
    // running time of the test.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // In the second row the certificate starts now and the clock is set back twelve hours. The
    // start is then 12 hours ahead, less than a day, and is accepted. In 2001 it is years ahead:
    // the clock item is an error and the validity is left out, because a wrong clock cannot judge
    // it. The last two rows use the real clock and fail or warn in the validity alone.
    const Row rows[] = {
        {"clock at 2001", -1, 365, QDateTime(QDate(2001, 6, 1), QTime(12, 0), Qt::UTC),
         CheckReport::Error, -1, "but this computer's clock says 6/1/2001 12:00 PM UTC"},
        {"start twelve hours ahead", 0, 365, now.addSecs(-12 * 3600), CheckReport::Ok,
         CheckReport::Ok, "less than a day after this computer's clock"},
        {"expired", -400, -1, QDateTime(), CheckReport::Ok, CheckReport::Error,
         "is past the certificate's start"},
        {"in the renewal window", -10, 10, QDateTime(), CheckReport::Ok, CheckReport::Warning,
         "is past the certificate's start"},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.fromDays << row.toDays << row.clock << row.clockStatus
                                << row.validity << QString::fromUtf8(row.reason);
}

void tst_ConfigurationCheck::clockAgainstTheCertificate()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(QDateTime, clock);
    QFETCH(CheckReport::Status, clockStatus);
    QFETCH(int, validity);
    QFETCH(QString, reason);
    // The certificate is made with the real clock; the other time is set after build(), for the
    // check alone.
    m_server.fromDays = fromDays;
    m_server.toDays = toDays;
    build();
    CertificateClock::setNowForTests(clock);
    const CheckReport report = check();
    // Put back before the first comparison: a comparison that fails returns at once and would
    // leave the wrong clock to the following tests.
    CertificateClock::setNowForTests(QDateTime());

    const CheckReport::Item* item = report.item(C::Clock);
    QVERIFY(item);
    QCOMPARE(item->status, clockStatus);
    QVERIFY2(item->reason.contains(reason), qPrintable(item->reason));
    // Both moments, and the advice to set the clock.
    QVERIFY2(item->reason.contains(CheckReport::timeText(report.card.validFrom)),
             qPrintable(item->reason));
    if (clockStatus == CheckReport::Error)
        QVERIFY2(item->advice.contains("Set this computer's date and time right"),
                 qPrintable(item->advice));
    const CheckReport::Item* valid = report.item(C::CertificateValidity);
    // An item that is missing becomes -1, so one comparison covers both "left out" and the three
    // statuses.
    QCOMPARE(valid ? int(valid->status) : -1, validity);
}

void tst_ConfigurationCheck::keyModes_data()
{
    QTest::addColumn<int>("keyMode");
    QTest::addColumn<int>("ownMode");
    QTest::addColumn<CheckReport::Status>("status");
    QTest::addColumn<bool>("keyFix");    // the advice runs chmod 600 on the key
    QTest::addColumn<bool>("folderFix"); // the advice runs chmod 700 on own
    struct Row
    {
        const char* name;
        int keyMode;
        int ownMode;
        CheckReport::Status status;
        bool keyFix;
        bool folderFix;
    };
    // Any right of group or others on the key is an error, so 0640 already fails. For the folder
    // only the right to write counts: 0755 lets others read and is accepted, 0775 lets the group
    // write and is not. The last row breaks both and expects both commands in the advice.
    const Row rows[] = {
        {"0600 in 0755", 0600, 0755, CheckReport::Ok, false, false},
        {"0400 in 0700", 0400, 0700, CheckReport::Ok, false, false},
        {"0640 in 0755", 0640, 0755, CheckReport::Error, true, false},
        {"0644 in 0755", 0644, 0755, CheckReport::Error, true, false},
        {"0600 in 0777", 0600, 0777, CheckReport::Error, false, true},
        {"0600 in 0775", 0600, 0775, CheckReport::Error, false, true},
        {"0666 in 0777", 0666, 0777, CheckReport::Error, true, true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.keyMode << row.ownMode << row.status << row.keyFix
                                << row.folderFix;
}

void tst_ConfigurationCheck::keyModes()
{
    QFETCH(int, keyMode);
    QFETCH(int, ownMode);
    QFETCH(CheckReport::Status, status);
    QFETCH(bool, keyFix);
    QFETCH(bool, folderFix);
    build();
    QVERIFY(setMode(pki("own/server.pem"), keyMode));
    // Set after the key's mode, once all files are in place.
    QVERIFY(setMode(pki("own"), ownMode));
    const CheckReport report = check();
    // Put back before the comparisons, which return when they fail, so the folder is not left open
    // to others.
    QVERIFY(setMode(pki("own"), 0755));
    const CheckReport::Item* item = report.item(C::CertificateKeyMode);
    QVERIFY(item);
    QCOMPARE(item->status, status);
    // Ready to paste into a shell: the paths quoted.
    QCOMPARE(item->advice.contains("chmod 600 '" + pki("own/server.pem") + "'"), keyFix);
    // Compared with a bool, not just searched for: a command for something that is already right
    // must not appear either.
    QCOMPARE(item->advice.contains("chmod 700 '" + pki("own") + "'"), folderFix);
    // The check advises and leaves the mode alone; changing it is up to --complete.
    QCOMPARE(modeOf(pki("own/server.pem")), keyMode);
}

void tst_ConfigurationCheck::renewalSettingInTheReason_data()
{
    QTest::addColumn<QByteArray>("value"); // empty: unset
    QTest::addColumn<int>("toDays");
    QTest::addColumn<CheckReport::Status>("status");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("named");
    struct Row
    {
        const char* name;
        QByteArray value;
        int toDays;
        CheckReport::Status status;
        const char* reason;
        bool named;
    };
    // With 45 the end in 40 days lies inside the window and gives a warning. With "45d" the value
    // is refused as a whole and 30 is used, so the same 40 days are outside: Ok. That shows that
    // the leading digits are not taken. "junk" with 20 days is inside the 30. "-5" is a number,
    // but not one of days before the end.
    const Row rows[] = {
        {"30 by default", QByteArray(), 365, CheckReport::Ok,
         "issued 30 days before its end (TRV_UA_CERT_RENEW_DAYS is not set; 30 is the default)",
         false},
        {"45", "45", 40, CheckReport::Warning, "within the 45 days before its end", false},
        {"45 outside the window", "45", 365, CheckReport::Ok,
         "issued 45 days before its end (TRV_UA_CERT_RENEW_DAYS=45)", false},
        {"45d", "45d", 40, CheckReport::Ok,
         "issued 30 days before its end (TRV_UA_CERT_RENEW_DAYS=45d is not a number of days; "
         "30 is used)",
         true},
        {"-5", "-5", 365, CheckReport::Ok,
         "(TRV_UA_CERT_RENEW_DAYS=-5 is not a number of days; 30 is used)", true},
        {"junk", "junk", 20, CheckReport::Warning,
         "within the 30 days before its end in which the configurator issues a new one "
         "(TRV_UA_CERT_RENEW_DAYS=junk is not a number of days; 30 is used)",
         true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.value << row.toDays << row.status
                                << QString::fromUtf8(row.reason) << row.named;
}

void tst_ConfigurationCheck::renewalSettingInTheReason()
{
    QFETCH(QByteArray, value);
    QFETCH(int, toDays);
    QFETCH(CheckReport::Status, status);
    QFETCH(QString, reason);
    QFETCH(bool, named);
    // init() has removed the variable, so an empty value means unset and not set to nothing.
    if (!value.isEmpty())
        qputenv(ProductSettings::certificateRenewalDaysVariable, value);
    m_server.toDays = toDays;
    build();
    // The warning is given once per process. Without forgetting it, just the first malformed row
    // would see it and the others would wait for it in vain.
    ProductSettings::forgetRenewalDaysNotice();
    const QString notice =
        QStringLiteral("TRV_UA_CERT_RENEW_DAYS=%1 is not a number of days; 30 is used")
            .arg(QString::fromLatin1(value));
    // A message announced with ignoreMessage() must also arrive, or the test fails. The rows with
    // a good value announce none.
    if (named) {
        QTest::ignoreMessage(QtWarningMsg, qPrintable(notice));
        TestMessages::expect(QtWarningMsg, notice);
    }
    const CheckReport report = check();
    const CheckReport::Item* item = report.item(C::CertificateValidity);
    QVERIFY(item);
    QCOMPARE(item->status, status);
    QVERIFY2(item->reason.contains(reason), qPrintable(item->reason));
}

void tst_ConfigurationCheck::programAtAWrongClock_data()
{
    QTest::addColumn<QString>("command");
    // A word instead of a time, since two of the moments depend on the certificate, which the test
    // makes later.
    QTest::addColumn<QString>("moment"); // 2001, "start - 12h" or "end + 2d"
    // For --complete, whether the files in own stay as they are; a certificate past its end is
    // replaced, one that has not started is not.
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("warned");
    QTest::newRow("complete at 2001") << "--complete"
                                      << "2001" << true << true;
    QTest::newRow("complete half a day before the start") << "--complete"
                                                          << "start - 12h" << true << false;
    QTest::newRow("complete after the end") << "--complete"
                                            << "end + 2d" << false << false;
    QTest::newRow("check at 2001") << "--check"
                                   << "2001" << true << true;
    QTest::newRow("check half a day before the start") << "--check"
                                                       << "start - 12h" << true << false;
}

void tst_ConfigurationCheck::programAtAWrongClock()
{
    QFETCH(QString, command);
    QFETCH(QString, moment);
    QFETCH(bool, kept);
    QFETCH(bool, warned);
    // Asked before the example is made, which takes a run of the program.
    if (QStandardPaths::findExecutable(QStringLiteral("faketime")).isEmpty())
        QSKIP("faketime is not installed (scripts/setup.sh installs it)");
    const QString example = completedExample();
    QDomDocument document;
    QString error;
    QVERIFY2(ConfigurationStore::read(example, &document, &error), qPrintable(error));
    // The document holds the path relative to the configuration folder.
    const QString certificateFile =
        example + QLatin1Char('/') + S::certificatePath(document.documentElement());
    const QByteArray before = TestFiles::read(certificateFile);
    const CertificateDetails details = CertificateDetails::fromData(before);
    QVERIFY2(details.isCertificate(), qPrintable(certificateFile));
    const QStringList own = listing({example + "/PKI_SECURITY/own"});

    // The first two moments lie before the certificate's start, by years and by half a day; the
    // third lies two days after its end.
    QDateTime at;
    if (moment == "2001")
        at = QDateTime(QDate(2001, 6, 1), QTime(12, 0), Qt::UTC);
    else if (moment == "start - 12h")
        at = details.validFrom().addSecs(-12 * 3600);
    else
        at = details.validTo().addDays(2);
    // The quotes keep the @ out of the date format. The result, such as "@2001-06-01 12:00:00",
    // makes the clock start there and run on. It is in UTC, as runProgram() sets the zone.
    const QString fakeTime = at.toUTC().toString(QStringLiteral("'@'yyyy-MM-dd HH:mm:ss"));
    QStringList arguments{command, example};
    if (command == "--check")
        arguments << "--json";
    const Run run = runProgram(arguments, QStringList(), fakeTime);

    if (command == "--complete") {
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Sizes and times are compared, so a certificate issued anew shows even under the same
        // name. Expected to differ just for the moment after the end: with a clock at 2001, a new
        // one would be dated by that wrong clock.
        QCOMPARE(listing({example + "/PKI_SECURITY/own"}) == own, kept);
        // The headless presenter prints the box on standard error.
        QCOMPARE(run.err.contains("warning: The server's certificate is valid only from"), warned);
        if (warned)
            QVERIFY2(run.err.contains(QLocale().toString(QDate(2001, 6, 1), QLocale::ShortFormat)),
                     qPrintable(run.err));
        // A certificate that is replaced needs a reason the user can read.
        if (!kept)
            QVERIFY2(run.err.contains("the certificate expired on"), qPrintable(run.err));
        return;
    }
    const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(run.exitCode, warned ? 4 : 0);
    QJsonObject clock;
    // Remembers whether the validity item appeared at all; it must not when the clock is found
    // wrong.
    bool validityJudged = false;
    for (const QJsonValue& value : object.value("items").toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value("id").toString() == C::Clock)
            clock = item;
        validityJudged = validityJudged || item.value("id").toString() == C::CertificateValidity;
    }
    QCOMPARE(clock.value("status").toString(), warned ? QString("error") : QString("ok"));
    const QString reason = clock.value("reason").toString();
    QVERIFY2(reason.contains(CheckReport::timeText(details.validFrom())), qPrintable(reason));
    if (warned) {
        // The clock runs on while the program starts, so the last digit of the minute is left
        // open: 12:00 to 12:09 all match.
        QVERIFY2(reason.contains("6/1/2001 12:0"), qPrintable(reason));
        QVERIFY(!validityJudged);
    }
    QCOMPARE(listing({example + "/PKI_SECURITY/own"}), own);
}

void tst_ConfigurationCheck::completeMakesTheKeyPrivate_data()
{
    QTest::addColumn<int>("keyMode");
    QTest::addColumn<int>("ownMode");
    // Whether --complete reports on standard error that it changed the key's mode.
    QTest::addColumn<bool>("told");
    QTest::newRow("0600 stays") << 0600 << 0755 << false;
    QTest::newRow("0640") << 0640 << 0755 << true;
    QTest::newRow("0644") << 0644 << 0755 << true;
    QTest::newRow("0666 in an own of 0777") << 0666 << 0777 << true;
}

void tst_ConfigurationCheck::completeMakesTheKeyPrivate()
{
    QFETCH(int, keyMode);
    QFETCH(int, ownMode);
    QFETCH(bool, told);
    const QString example = completedExample();
    QDomDocument document;
    QString error;
    QVERIFY(ConfigurationStore::read(example, &document, &error));
    const QString key = example + QLatin1Char('/') + S::privateKeyPath(document.documentElement());
    // Without this the rows would prove nothing: the later 0600 could be a mode that was never set
    // by --complete.
    QCOMPARE(modeOf(key), 0600); // as the generator left it
    QVERIFY(setMode(key, keyMode));
    QVERIFY(setMode(example + "/PKI_SECURITY/own", ownMode));

    // A second run over a finished example. The certificate is good, so what is left to do is the
    // key's mode.
    const Run run = runProgram({"--complete", example});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    QCOMPARE(modeOf(key), 0600);
    QCOMPARE(run.err.contains("it is now readable by its owner only (mode 0600)"), told);
    // Folders are the user's: own is named by the check, not changed.
    QCOMPARE(modeOf(example + "/PKI_SECURITY/own"), ownMode);
    // The program's own check afterwards: with own at 0755 the item is Ok, with 0777 it stays an
    // error although the key is private again.
    const Run checked = runProgram({"--check", example, "--json"});
    bool found = false;
    for (const QJsonValue& value :
         QJsonDocument::fromJson(checked.out.toUtf8()).object().value("items").toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value("id").toString() != C::CertificateKeyMode)
            continue;
        // Guards against a report without the item, which would otherwise pass unseen.
        found = true;
        QCOMPARE(item.value("status").toString(),
                 ownMode == 0777 ? QString("error") : QString("ok"));
    }
    QVERIFY(found);
    // Puts the open folder back before the temporary directory is cleared away.
    QVERIFY(setMode(example + "/PKI_SECURITY/own", 0755));
}

void tst_ConfigurationCheck::completeNamesAMalformedRenewalSettingOnce_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("named");
    QTest::newRow("45") << "45" << false;
    QTest::newRow("45d") << "45d" << true;
    // Parses as a number, yet a negative count of days is refused like a word.
    QTest::newRow("-5") << "-5" << true;
    QTest::newRow("junk") << "junk" << true;
}

void tst_ConfigurationCheck::completeNamesAMalformedRenewalSettingOnce()
{
    QFETCH(QString, value);
    QFETCH(bool, named);
    const QString example = completedExample();
    // Loading, saving and the page each read the setting.
    const Run run = runProgram({"--complete", example}, {"TRV_UA_CERT_RENEW_DAYS=" + value});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString notice =
        QStringLiteral("TRV_UA_CERT_RENEW_DAYS=%1 is not a number of days; 30 is used").arg(value);
    // Exactly once: none would hide why 30 is used, and several would repeat it for each place
    // that reads the setting.
    QCOMPARE(run.err.count(notice), named ? 1 : 0);
}

void tst_ConfigurationCheck::everyNameClientsDial_data()
{
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("extraNames"); // the attribute as written
    QTest::addColumn<QStringList>("dnsNames");
    QTest::addColumn<QStringList>("ipAddresses");
    QTest::addColumn<CheckReport::Status>("status");
    QTest::addColumn<QString>("missing"); // empty: all named
    // The real short name of this computer, since the rows replace just the addresses and the full
    // name.
    const QString here = HostNames::localHostName();
    const struct
    {
        const char* name;
        QStringList addresses;
        const char* fullName;
        const char* extraNames;
        QStringList dnsNames;
        QStringList ipAddresses;
        CheckReport::Status status;
        const char* missing;
    } rows[] = {
        {"every name named",
         {"192.0.2.10", "2001:db8::10"},
         "plant.example.com",
         "nat.example.com, 198.51.100.4",
         {"localhost", here, "plant.example.com", "nat.example.com"},
         {"192.0.2.10", "2001:db8::10", "198.51.100.4"},
         CheckReport::Ok,
         ""},
        {"an address written another way",
         {"2001:db8:0:0::10"},
         "",
         "",
         {"localhost", here},
         {"2001:db8::10"},
         CheckReport::Ok,
         ""},
        {"an interface address missing",
         {"192.0.2.10", "192.0.2.11"},
         "",
         "",
         {"localhost", here},
         {"192.0.2.10"},
         CheckReport::Warning,
         "192.0.2.11"},
        {"the full name missing",
         {},
         "plant.example.com",
         "",
         {"localhost", here},
         {},
         CheckReport::Warning,
         "plant.example.com"},
        {"the short name missing", {}, "", "", {"localhost"}, {}, CheckReport::Warning, ""},
        {"an extra name missing",
         {"192.0.2.10"},
         "",
         "nat.example.com",
         {"localhost", here},
         {},
         CheckReport::Error,
         "192.0.2.10, nat.example.com"},
        {"an extra address missing",
         {},
         "",
         "198.51.100.4",
         {"localhost", here},
         {},
         CheckReport::Error,
         "198.51.100.4"},
    };
    // In the row for the short name "missing" is empty although the status is a warning; the test
    // then puts in this computer's name.
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.addresses << QString::fromLatin1(row.fullName)
                                << QString::fromLatin1(row.extraNames) << row.dnsNames
                                << row.ipAddresses << row.status
                                << QString::fromLatin1(row.missing);
}

// Per name a client may dial: the endpoint's host and the listed names must
// be in the certificate, this computer's own names and addresses should be.
void tst_ConfigurationCheck::everyNameClientsDial()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, fullName);
    QFETCH(QString, extraNames);
    QFETCH(QStringList, dnsNames);
    QFETCH(QStringList, ipAddresses);
    QFETCH(CheckReport::Status, status);
    QFETCH(QString, missing);
    // Filled before the sources are set, so no lookup can see the values of the row before.
    g_interfaceAddresses = addresses;
    g_fullHostName = fullName;
    HostNames::setInterfaceAddressSource(testAddresses);
    HostNames::setFullHostNameSource(testFullName);
    // An empty setting leaves the attribute out altogether, as in a configuration where nobody
    // listed further names.
    if (!extraNames.isEmpty())
        m_section.set("Identity", "UAServerAlternateHostNames", extraNames);
    m_server.dnsNames = dnsNames;
    m_server.ipAddresses = ipAddresses;
    build();

    const CheckReport report = check();
    const CheckReport::Item* names = report.item(C::CertificateNames);
    QVERIFY(names);
    QCOMPARE(names->status, status);
    if (status == CheckReport::Ok) {
        QVERIFY(names->advice.isEmpty());
        for (const QString& name : QStringList{"localhost", HostNames::localHostName()})
            QVERIFY2(names->reason.contains(name), qPrintable(names->reason));
    } else {
        // An empty text with a warning stands for this computer's short name, which the table
        // leaves open.
        const QString expected = missing.isEmpty() ? HostNames::localHostName() : missing;
        // The colon closes the list of names, so the match fails when the reason names more than
        // expected.
        QVERIFY2(names->reason.contains("does not name " + expected + ":"),
                 qPrintable(names->reason));
        QVERIFY(!names->advice.isEmpty());
        // A listed name reaches the certificate when the configuration is saved. For a name of the
        // computer the user is sent to the command that issues a new certificate.
        QVERIFY(names->advice.contains(status == CheckReport::Error ? "save it"
                                                                    : "New own certificate"));
        const CheckReport german = checkInGerman();
        verifyTranslated(*names, *german.item(C::CertificateNames));
    }
    // The other items do not change with the names: the endpoint's host is
    // in the certificate.
    QCOMPARE(report.item(C::CertificateHost)->status, CheckReport::Ok);
}

void tst_ConfigurationCheck::endpointOnlyThisComputerReaches_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("localhost") << "localhost";
    QTest::newRow("a loopback address") << "127.0.0.1";
}

// Loopback reaches the server from this computer only: a warning, no more.
void tst_ConfigurationCheck::endpointOnlyThisComputerReaches()
{
    QFETCH(QString, host);
    m_section.set("Identity", "UAServerHostName", host);
    build();
    const CheckReport report = check();
    const CheckReport::Item* item = report.item(C::EndpointHost);
    QVERIFY(item);
    QCOMPARE(item->status, CheckReport::Warning);
    QVERIFY2(item->reason.contains("other computers cannot connect"), qPrintable(item->reason));
    // The advice has to offer a name that others can dial, and not just say that localhost is
    // wrong.
    QVERIFY(item->advice.contains(HostNames::localHostName()));
    const CheckReport german = checkInGerman();
    verifyTranslated(*item, *german.item(C::EndpointHost));
}

void tst_ConfigurationCheck::cardNamesWhomClientsTrust_data()
{
    QTest::addColumn<bool>("caSigned");
    // Whether the authority's certificate lies in the issuers folder. It has no meaning for a
    // self-signed certificate, so there is no such row.
    QTest::addColumn<bool>("caAtHand");
    QTest::newRow("self-signed") << false << false;
    QTest::newRow("signed, the CA among the issuers") << true << true;
    QTest::newRow("signed, the CA not at hand") << true << false;
}

// The card tells a client's administrator every name the certificate holds,
// who issued it and which certificate to trust: the CA's, not the server's.
void tst_ConfigurationCheck::cardNamesWhomClientsTrust()
{
    QFETCH(bool, caSigned);
    QFETCH(bool, caAtHand);
    m_server.dnsNames = QStringList{"localhost", HostNames::localHostName(), "nat.example.com"};
    m_server.ipAddresses = QStringList{"127.0.0.1", "192.0.2.10"};
    build();
    const TestCertificates::Profile authority = TestCertificates::authority("Plant CA", 3);
    const QByteArray authorityDer = TestCertificates::der(authority);
    // Replaces the self-signed pair of build() by one with the same names, signed by the
    // authority. The key is replaced along with it, to keep the two belonging together.
    if (caSigned) {
        const TestCertificates::Pair pair =
            TestCertificates::pair(m_server, m_keyPassword, &authority);
        QVERIFY(TestFiles::write(pki("own/server.der"), pair.certificate));
        QVERIFY(TestFiles::write(pki("own/server.pem"), pair.key));
        QVERIFY(setMode(pki("own/server.pem"), 0600));
    }
    if (caAtHand)
        QVERIFY(TestFiles::write(pki("issuers/plant-ca.der"), authorityDer));

    const CheckReport report = check();
    const CheckReport::Card& card = report.card;
    QVERIFY(card.hasCertificate);
    // The DNS names first, then the addresses, each in the order of the certificate.
    QCOMPARE(card.names, (QStringList{"localhost", HostNames::localHostName(), "nat.example.com",
                                      "127.0.0.1", "192.0.2.10"}));
    const CertificateDetails ca = CertificateDetails::fromData(authorityDer);
    // A self-signed certificate is its own issuer, so the server's name stands there instead.
    QVERIFY(card.issuer.contains(caSigned ? "Plant CA" : "Line_3"));
    // Three outcomes: nothing to add for a self-signed certificate, the authority with its
    // thumbprint when its certificate is at hand, and otherwise a sentence saying that it was not
    // found. The card must not fall back to the server's certificate in silence.
    if (!caSigned)
        QVERIFY(card.trustAnchor.isEmpty());
    else if (caAtHand)
        QCOMPARE(card.trustAnchor,
                 QStringLiteral("%1 (SHA-1 thumbprint %2)").arg(ca.subject(), ca.thumbprint()));
    else
        QVERIFY2(card.trustAnchor.contains("not found among the issuer certificates"),
                 qPrintable(card.trustAnchor));

    // Text and JSON carry the same.
    const QString text = CheckReportText::format(report);
    for (const QString& name : card.names)
        QVERIFY2(text.contains(name), qPrintable(name));
    QVERIFY(text.contains(card.issuer));
    QVERIFY(text.contains(caSigned ? card.trustAnchor : "self-signed"));
    // Made from the same report as the text, without running the program, so a difference can only
    // come from the two formatters.
    const QJsonObject certificate =
        CheckReportJson::toObject(report).value("card").toObject().value("certificate").toObject();
    QCOMPARE(certificate.value("names").toArray(), QJsonArray::fromStringList(card.names));
    QCOMPARE(certificate.value("issuer").toString(), card.issuer);
    // Without an authority the key is still written, with null as its value; isNull() is false for
    // a key that is absent.
    if (caSigned)
        QCOMPARE(certificate.value("trustAnchor").toString(), card.trustAnchor);
    else
        QVERIFY(certificate.value("trustAnchor").isNull());
}

// The class carries Q_OBJECT and is defined in this source file, so its moc output has to be
// included after it; without it the slots are not known to Qt Test and the program does not link.
TRV_TEST_GUILESS_MAIN(tst_ConfigurationCheck)
#include "tst_configurationcheck.moc"
