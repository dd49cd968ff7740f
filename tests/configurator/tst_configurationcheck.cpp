// The configuration check: one good configuration made of real files, and
// copies of it each broken in exactly one way, checked in-process and by the
// real program (text, JSON, exit codes). The check never changes a file.
#include "CheckReportJson.h"
#include "CheckReportText.h"
#include "ConfigurationCheck.h"
#include "ConfigurationStore.h"
#include "TestFiles.h"

#include <UAServerSection.h>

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
    // A new enumerator needs a case in at least one of the two switches of breakIt(); without one
    // the configuration stays good and its row fails for want of a broken item.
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
    TrustedExpired,
    TrustedWeak
};

// What one run of the program left behind. An exit code of -1 means that it did not end by itself,
// for example because it was killed after the time limit.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The program is expected in the same folder as the test executable, so both must be built into
// one place.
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
        // QDir::System brings in pipes and dangling links, which the plain filters leave out;
        // without it the row with the stray pipe would not be watched. Links to folders are listed
        // but not entered, as FollowSymlinks is not set.
        QDirIterator it(folder,
                        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            struct stat status;
            const QByteArray path = QFile::encodeName(it.filePath());
            QString line = it.filePath();
            // lstat describes a link itself and not its target. The nanoseconds show a file
            // rewritten with the same size within the same second, and the octal mode also carries
            // the file type. If lstat fails, the path alone stands in the list.
            if (::lstat(path.constData(), &status) == 0)
                line += QStringLiteral(" %1 %2.%3 %4")
                            .arg(qint64(status.st_size))
                            .arg(qint64(status.st_mtim.tv_sec))
                            .arg(qint64(status.st_mtim.tv_nsec))
                            .arg(uint(status.st_mode), 0, 8);
            lines << line;
        }
    }
    // QDirIterator promises no order, so two lists of the same tree are comparable only once
    // sorted.
    lines.sort();
    return lines;
}

// Listening on port 0 lets the system pick an unused port. The probe closes when it goes out of
// scope, so the check can find the port free. Returns 0 on failure, which init() refuses.
quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::Any, 0))
        return 0;
    return probe.serverPort();
}

// One record for each pair, with the modes in the outer loop: modes Sign and SignAndEncrypt with
// the one policy Basic256Sha256 give two records, Sign first. The card test relies on this order
// when it reads entries by index.
QString policyRecords(const QStringList& modes, const QStringList& policies)
{
    QString records;
    for (const QString& mode : modes) {
        for (const QString& policy : policies)
            records += SectionXml::policy(policy, mode);
    }
    return records;
}

// The token records are plain strings so that a row can join them or pass just one; init() uses
// both together.
const QString Anonymous =
    QStringLiteral("<TokenPolicy TokenType=\"Anonymous\" TokenId=\"Anonymous_Policy\"/>");
const QString UserName = QStringLiteral(
    "<TokenPolicy TokenType=\"UserName\" TokenId=\"UserName_Policy\" UserName=\"op\" "
    "Password=\"c2VjcmV0\"/>");

// (id, status) of every item line of the text report.
QList<QPair<QString, QString>> textItems(const QString& text)
{
    QList<QPair<QString, QString>> items;
    // A report line starts with the status word and ends with the item's id in brackets, so "ERROR
    // Some title [pki.links]" gives ERROR and pki.links. MultilineOption makes the anchors match
    // at each line; lines of reason or advice without such an ending are passed over.
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+.*\\[([a-z.-]+)\\]$"),
                                         QRegularExpression::MultilineOption);
    auto it = line.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The captures are swapped here: the id comes second in the line but first in the pair.
        items << qMakePair(m.captured(2), m.captured(1));
    }
    return items;
}

} // namespace

// QTest columns are stored as QVariant, which needs these types declared before addColumn and
// QFETCH can use them.
Q_DECLARE_METATYPE(Breakage)
Q_DECLARE_METATYPE(CheckReport::Status)

class tst_ConfigurationCheck : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once before all tests, and init() and cleanup() around every test
    // function and around every row of a table. Each row therefore starts from an untouched good
    // configuration.
    void initTestCase();
    void init();
    void cleanup();

    void goodConfigurationIsAllOk();
    void cardTellsWhatClientsNeed();
    void eachBreakageShowsInItsItem_data();
    void eachBreakageShowsInItsItem();
    void withoutServerSectionOnlyThatIsReported();
    void textAndJsonAgree();
    void textIsGermanWithGermanLanguage();
    void exitCodes_data();
    void exitCodes();
    void badCommandLine_data();
    void badCommandLine();
    void generatedCertificateFits();

private:
    // The configuration under test; the discovery server's folders and the all-users folder lie
    // beside it in the same temporary folder, not inside it.
    QString folder() const { return m_dir->filePath(QStringLiteral("configurations/Plant")); }
    QString pki(const QString& sub = QString()) const
    {
        return folder() + QStringLiteral("/PKI_SECURITY") + (sub.isEmpty() ? "" : "/" + sub);
    }
    // The discovery server's own folders: its certificate in own, the servers it trusts in
    // trusted.
    QString lds(const QString& sub) const { return m_dir->filePath(QStringLiteral("lds/") + sub); }
    QString allUsers() const { return m_dir->filePath(QStringLiteral("allusers")); }
    // The name Line_3 is fixed, so a row varies only the host; init() gives the certificate the
    // same name.
    QString serverUri(const QString& host) const
    {
        return S::applicationUri(host, QStringLiteral("Line_3"));
    }

    // Writes the configuration from the fields below.
    void build();
    // Changes the fields, calls build() itself and then damages the files. A test calls either
    // this or build(), not both.
    void breakIt(Breakage breakage);
    CheckReport check();
    // The same check with the German catalogue installed.
    CheckReport checkInGerman();
    // Every text of the German item differs from the English one.
    static void verifyTranslated(const CheckReport::Item& english, const CheckReport::Item& german);
    Run runProgram(const QStringList& arguments);

    // A fresh folder for each row; everything a test writes lies below it and goes with it in
    // cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    // This and the next members are the input of build(). Changing them after build() has no
    // effect on the files already written.
    SectionXml m_section;
    TestCertificates::Spec m_server;
    QString m_keyPassword;
    QByteArray m_foreignKey; // a key that is not the certificate's, when set
    quint16 m_port = 0;
    // Keeps the configured port busy for the row that needs it. It has to outlive the check, so it
    // is a member and not a local variable.
    std::unique_ptr<QTcpServer> m_occupant;
    // Loaded once, but installed only while checkInGerman() runs.
    QTranslator m_german;
};

void tst_ConfigurationCheck::initTestCase()
{
    // The catalogue lies next to the test executable. A failure here makes Qt Test skip all test
    // functions, which is better than reporting each text as untranslated.
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));
}

void tst_ConfigurationCheck::init()
{
    // Assigning a new folder also removes the former one, should one be left.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_port = freePort();
    QVERIFY(m_port != 0);

    // A configuration a client meets without a surprise: a secured endpoint on
    // localhost, anonymous and user-name log-on, registered at the discovery
    // server with trust both ways, one trusted client.
    m_section = SectionXml();
    // The root name comes from the store's own constant, since a document with another root is
    // refused when it is read.
    m_section.rootName(QLatin1String(ConfigurationStore::RootElement))
        .set("Identity", "UAServerHostName", "localhost")
        .set("Identity", "UAServerPort", QString::number(m_port))
        .policies(policyRecords({"Sign", "SignAndEncrypt"}, {"Basic256Sha256"}))
        .tokens(Anonymous + UserName);
    // Starts again from the defaults, so that dates, key size or hash changed by an earlier row do
    // not reach this one.
    m_server = TestCertificates::Spec();
    m_server.commonName = QStringLiteral("Line_3");
    // The host in the URI and the names below have to match the endpoint's host set above; the
    // rows for a wrong URI and a wrong host each part just one of them.
    m_server.applicationUri = serverUri("localhost");
    m_server.dnsNames = QStringList{"localhost"};
    m_server.ipAddresses = QStringList{"127.0.0.1"};
    // The key is encrypted with the password the product itself uses, so the check can open it
    // without being told one.
    m_keyPassword = ProductSettings::privateKeyPassword();
    m_foreignKey.clear();

    // The check looks for the discovery server's settings below this variable. Pointing it into
    // the temporary folder keeps a discovery server installed on the machine out of the result.
    qputenv("ALLUSERSPROFILE", QFile::encodeName(allUsers()));
    // A value from the tester's environment would shift the renewal window, and the row that
    // expects the default of 30 days would depend on the machine.
    qunsetenv(ProductSettings::certificateRenewalDaysVariable);
}

void tst_ConfigurationCheck::cleanup()
{
    // Releases the port before the next row looks for a free one.
    m_occupant.reset();
    m_dir.reset();
}

void tst_ConfigurationCheck::build()
{
    // Only rejected stays empty; the other folders are made here even where a file written below
    // would need them anyway. The folder has to exist, as its absence is a breakage of its own.
    for (const char* sub : {"own", "trusted", "rejected", "UserAccessControl/UserCertificates"})
        QVERIFY(QDir().mkpath(pki(QLatin1String(sub))));
    // Certificate and key come from one call and belong together. The key is replaced below only
    // when a row has set m_foreignKey.
    const TestCertificates::Pair pair = TestCertificates::pair(m_server, m_keyPassword);
    QVERIFY(TestFiles::write(pki("own/server.der"), pair.certificate));
    QVERIFY(
        TestFiles::write(pki("own/server.pem"), m_foreignKey.isEmpty() ? pair.key : m_foreignKey));

    // A certificate with the default values is good in itself: valid now and strong enough, so it
    // draws no remark among the trusted ones.
    TestCertificates::Spec client;
    QVERIFY(TestFiles::write(pki("trusted/client.der"), TestCertificates::der(client)));

    TestCertificates::Spec discovery;
    discovery.commonName = QStringLiteral("Local Discovery Server");
    discovery.applicationUri = QStringLiteral("urn:localhost:UA:LDS");
    const QByteArray discoveryCertificate = TestCertificates::der(discovery);
    // Trust goes both ways: the discovery server's certificate is put among the ones our server
    // trusts, and our server's certificate into the discovery server's trust list. Two rows of the
    // table each take away one half.
    QVERIFY(TestFiles::write(lds("own/ualdscert.der"), discoveryCertificate));
    QVERIFY(TestFiles::write(pki("trusted/ualdscert.der"), discoveryCertificate));
    QVERIFY(TestFiles::write(lds("trusted/server.der"), pair.certificate));
    // The settings file names both places by absolute path, one in quotes and one without, so
    // reading it has to cope with either form. Passing both paths in one arg() call keeps a
    // percent sign in the first from being taken for a placeholder.
    QVERIFY(TestFiles::write(allUsers() + "/OPC Foundation/UA/Discovery/ualds.ini",
                             QStringLiteral("[PKI]\nCertificateFile=\"%1\"\nTrustListPath=%2\n")
                                 .arg(lds("own/ualdscert.der"), lds("trusted"))
                                 .toUtf8()));

    QVERIFY(TestFiles::write(folder() + "/configuration.xml", m_section.toString().toUtf8()));
}

// Reads the document from disk like any caller and hands it to the check. A read error is only
// printed as a warning; the check still runs, so the comparisons in the calling test are what
// fail.
CheckReport tst_ConfigurationCheck::check()
{
    QDomDocument document;
    QString error;
    if (!ConfigurationStore::read(folder(), &document, &error))
        qWarning("%s", qPrintable(error));
    return ConfigurationCheck::run(folder(), document);
}

CheckReport tst_ConfigurationCheck::checkInGerman()
{
    // The report's texts are translated while the check runs and stay as plain strings afterwards.
    // The translator can therefore go before the return, and later checks are in English again.
    QCoreApplication::installTranslator(&m_german);
    const CheckReport report = check();
    QCoreApplication::removeTranslator(&m_german);
    return report;
}

// A text without an entry in the catalogue falls back to the English source and would be equal,
// which is how a missing translation is caught. Id and status must not depend on the language, and
// advice has to be present in both reports or in neither.
void tst_ConfigurationCheck::verifyTranslated(const CheckReport::Item& english,
                                              const CheckReport::Item& german)
{
    QCOMPARE(german.id, english.id);
    QCOMPARE(german.status, english.status);
    QVERIFY2(german.title != english.title, qPrintable(english.title));
    QVERIFY2(german.reason != english.reason, qPrintable(english.reason));
    QVERIFY2(german.advice.isEmpty() == english.advice.isEmpty(), qPrintable(english.id));
    QVERIFY2(german.advice.isEmpty() || german.advice != english.advice,
             qPrintable(english.advice));
}

Run tst_ConfigurationCheck::runProgram(const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Everything else is inherited from the test's own environment, including the renewal variable
    // that init() removed.
    environment.insert(QStringLiteral("ALLUSERSPROFILE"), allUsers());
    process.setProcessEnvironment(environment);
    process.start(program(), arguments);
    Run run;
    // Two minutes are the limit for one run. After kill() the second wait collects the ended
    // process, so that its exit status can be read and no running process is left to the
    // destructor.
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
    }
    // After a crash or a kill exitCode() holds no meaningful value, so -1 takes its place; it
    // matches none of the codes the tests expect.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Works in two passes around build(). The first switch changes the values the files are made from,
// the second alters files that build() has written; a breakage without a case in one of them
// passes through its default.
void tst_ConfigurationCheck::breakIt(Breakage breakage)
{
    // QVERIFY returns only from the function it stands in, here the lambda. The failure is still
    // recorded, and the caller finds it through currentTestFailed().
    auto pkiFile = [this](const char* sub, const QByteArray& bytes) {
        QVERIFY(TestFiles::write(pki(QLatin1String(sub)), bytes));
    };
    // The good set of records. Rows that add a policy append to it, so that the addition is the
    // only difference.
    const QString both = policyRecords({"Sign", "SignAndEncrypt"}, {"Basic256Sha256"});
    // Fields first, then the files, then what breaks a file.
    switch (breakage) {
    case UriWrong:
        // The configuration keeps localhost while the certificate's URI names plant-9; the
        // certificate's DNS names stay right, so only the URI item may complain.
        m_server.applicationUri = serverUri("plant-9");
        break;
    case HostNotInCertificate:
        // The loopback address goes too, so that plant-9 is the only host left in the certificate.
        // The URI still says localhost and stays correct.
        m_server.dnsNames = QStringList{"plant-9"};
        m_server.ipAddresses.clear();
        break;
    case Expired:
        // Days count from today: this certificate began 400 days ago and ended yesterday.
        m_server.fromDays = -400;
        m_server.toDays = -1;
        break;
    case NotYetValid:
        // Starts in two days, far enough ahead that neither the time zone nor the length of the
        // test run matters.
        m_server.fromDays = 2;
        m_server.toDays = 400;
        break;
    case InRenewalWindow:
        m_server.toDays = 10; // inside the 30 days of the default
        break;
    case WeakKey:
        // The key still opens and belongs to the certificate; only its size is below what
        // Basic256Sha256 accepts.
        m_server.keyBits = 1024;
        break;
    case Sha1Signature:
        m_server.hash = "SHA1";
        break;
    case KeyWrongPassword:
        // The key file itself is intact and matches the certificate, but is encrypted with a
        // password the check does not try.
        m_keyPassword = QStringLiteral("not the product's password");
        break;
    case KeyOfAnotherCertificate: {
        // The other key uses the same password as the good one, so it opens and the check gets as
        // far as comparing it with the certificate.
        TestCertificates::Spec other = m_server;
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
        m_section.set("Identity", "UAServerPort", "80");
        break;
    case HostOfAnotherMachine:
        // A documentation address: it is never dialed, only compared.
        m_section.set("Identity", "UAServerHostName", "203.0.113.7");
        // The certificate moves along with the host, as an IP address and in the URI. Its items
        // stay in order, and what remains wrong is that the address does not belong to this
        // computer.
        m_server.dnsNames.clear();
        m_server.ipAddresses = QStringList{"203.0.113.7"};
        m_server.applicationUri = serverUri("203.0.113.7");
        break;
    case AnonymousOverNone:
        // Only anonymous log-on is left. With the user-name token kept from init(), the None
        // record would also send passwords unencrypted and break a second item.
        m_section.policies(SectionXml::policy("None", "None") + both).tokens(Anonymous);
        break;
    case UserNameOnlyOverNone:
        // With None as the only pair there is no protected way to send the password, hence an
        // error and not the warning of the next case.
        m_section.policies(SectionXml::policy("None", "None")).tokens(UserName);
        break;
    case UserNameAlsoOverNone:
        // Clients can still choose one of the two protected pairs here, so the same token gives
        // only a warning.
        m_section.policies(SectionXml::policy("None", "None") + both).tokens(UserName);
        break;
    case DeprecatedPolicy:
        // Adds the withdrawn policy beside the good ones, so that there is still a pair with
        // current strength to offer.
        m_section.policies(both + SectionXml::policy("Basic256", "SignAndEncrypt"));
        break;
    case NoSecurityRecord:
        // The user-name token goes as well, so that the missing records are the only thing wrong.
        m_section.policies(QString()).tokens(Anonymous);
        break;
    case RecordNotUnderstood:
        // The policy URI is unknown, yet two understood records remain. That makes it a warning,
        // while a configuration with no usable pair is an error.
        m_section.policies(both + QStringLiteral("<SecurityPolicy SecurityMode=\"Sign\" "
                                                 "SecurityPolicyUri=\"urn:example:Frobnicate\"/>"));
        break;
    case NoTokens:
        m_section.tokens(QString());
        break;
    case DiscoveryOff:
        m_section.set("DiscoveryRegistration", "Enabled", "false");
        break;
    default:
        break;
    }
    // The files are written between the two passes: after the fields are final and before any of
    // them is damaged.
    build();

    switch (breakage) {
    case NoCertificateNamed:
        // The document no longer names the pair, so leaving the files in own would add a second
        // finding about files the document does not name.
        QVERIFY(QFile::remove(pki("own/server.der")) && QFile::remove(pki("own/server.pem")));
        break;
    case CertificateMissing:
        // The key stays in place and the document still names the certificate, which sets this
        // case apart from the one above.
        QVERIFY(QFile::remove(pki("own/server.der")));
        break;
    case CertificateNotDer:
        pkiFile("own/server.der", "not a certificate\n");
        break;
    case PortTaken:
        // The socket stays open in m_occupant until cleanup(). It belongs to this very process,
        // which is why the test can expect its own process id in the reason.
        m_occupant.reset(new QTcpServer);
        QVERIFY(m_occupant->listen(QHostAddress::AnyIPv4, m_port));
        break;
    case NoDiscoveryServer:
        QVERIFY(QFile::remove(allUsers() + "/OPC Foundation/UA/Discovery/ualds.ini"));
        break;
    case DiscoveryNotTrusted:
        // Takes our side's trust in the discovery server; the next case takes the discovery
        // server's trust in us.
        QVERIFY(QFile::remove(pki("trusted/ualdscert.der")));
        break;
    case NotInDiscoveryTrustList:
        QVERIFY(QFile::remove(lds("trusted/server.der")));
        break;
    case FolderMissing:
        QVERIFY(QDir(pki("rejected")).removeRecursively());
        break;
    case LinkOutside: {
        // The target is a good certificate, so the finding can come only from the link leading out
        // of the configuration and not from what it points to.
        TestCertificates::Spec elsewhere;
        elsewhere.commonName = QStringLiteral("Elsewhere");
        const QString target = m_dir->filePath("elsewhere/client.der");
        QVERIFY(TestFiles::write(target, TestCertificates::der(elsewhere)));
        QVERIFY(QFile::link(target, pki("trusted/elsewhere.der")));
        break;
    }
    case StrayTextFile:
        pkiFile("trusted/notes.txt", "which clients are these?\n");
        break;
    case StrayPipe:
        // Opening a pipe for reading waits until something writes to it, so a check that simply
        // opened each file would hang here. The ending .der makes sure that the name alone does
        // not rule it out.
        QCOMPARE(::mkfifo(QFile::encodeName(pki("trusted/pipe.der")).constData(), 0600), 0);
        break;
    case ExtraPairInOwn:
        // A proper certificate under a second name: what is wrong is not its content but that the
        // document names another file.
        pkiFile("own/old.der", TestCertificates::der(m_server));
        break;
    case TrustedExpired: {
        // Only the dates differ from a good client, so the finding can be laid to the expiry
        // alone.
        TestCertificates::Spec old;
        old.commonName = QStringLiteral("Old client");
        old.fromDays = -400;
        old.toDays = -10;
        pkiFile("trusted/old.der", TestCertificates::der(old));
        break;
    }
    case TrustedWeak: {
        // The key keeps its default of 2048 bits; the SHA-1 signature is what makes this
        // certificate too weak.
        TestCertificates::Spec weak;
        weak.commonName = QStringLiteral("Weak client");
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
    // Taken just before the check and compared after it, for the configuration as well as for the
    // discovery server's files, which the check reads too.
    const QStringList before = listing({folder(), lds(""), allUsers()});
    const CheckReport report = check();
    QStringList ids;
    for (const CheckReport::Item& item : report.items) {
        ids << item.id;
        // An item that is in order still explains itself with a title and a reason, but gives no
        // advice, as there is nothing to do.
        QVERIFY2(item.status == CheckReport::Ok,
                 qPrintable(item.id + QStringLiteral(": ") + item.reason));
        QVERIFY(!item.title.isEmpty());
        QVERIFY(!item.reason.isEmpty());
        QVERIFY(item.advice.isEmpty());
    }
    // The whole list is compared, order included: 25 items. An item added to the check, removed
    // from it or moved has to be changed here too.
    QCOMPARE(ids, (QStringList{C::ServerEnabled,
                               C::CertificatePresent,
                               C::CertificateParses,
                               C::CertificateKeyOpens,
                               C::CertificateKeyMatches,
                               C::CertificateUri,
                               C::CertificateHost,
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
    // The sizes are compared first, so that the loop below can use one index for both reports.
    QCOMPARE(german.items.size(), report.items.size());
    for (int i = 0; i < report.items.size(); ++i)
        verifyTranslated(report.items.at(i), german.items.at(i));
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);

    // The program agrees, and changes nothing either.
    const Run run = runProgram({"--check", folder()});
    QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
    QVERIFY2(!run.out.contains("WARNING") && !run.out.contains("ERROR"), qPrintable(run.out));
    // Each item has exactly one line in the text that ends with an id, so the count has to equal
    // that of the report made in this process.
    QCOMPARE(textItems(run.out).size(), ids.size());
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);
}

void tst_ConfigurationCheck::cardTellsWhatClientsNeed()
{
    // Replaces the records from init(). The None record comes first and the two protected pairs
    // follow, which gives the three entries that are read by index below.
    m_section.policies(SectionXml::policy("None", "None") +
                       policyRecords({"Sign", "SignAndEncrypt"}, {"Basic256Sha256"}));
    build();
    const CheckReport report = check();
    const CheckReport::Card& card = report.card;
    // The port is the one picked in init(), so the address is built at run time and not written
    // out here.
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
    QCOMPARE(card.security.at(2).policyUri, QString(S::policy(S::PolicyBasic256Sha256).uri));
    QCOMPARE(card.userTokenTypes, (QStringList{"Anonymous", "UserName"}));

    // The thumbprints are worked out anew from the bytes of the file. Clients compare them as
    // upper-case hexadecimal digits without separators, and that is the form expected here.
    const QByteArray der = TestCertificates::read(pki("own/server.der"));
    QVERIFY(card.hasCertificate);
    QCOMPARE(card.subject, QStringLiteral("O=Test, CN=Line_3"));
    QCOMPARE(card.sha1Thumbprint,
             QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex())
                 .toUpper());
    QCOMPARE(card.sha256Thumbprint,
             QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex())
                 .toUpper());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // A default certificate begins one day (86400 seconds) before now and ends 365 days after. Ten
    // minutes of tolerance cover the time between making it and this comparison.
    QVERIFY(qAbs(card.validFrom.secsTo(now) - 86400) < 600);
    QVERIFY(qAbs(now.secsTo(card.validTo) - 365 * 86400) < 600);

    // The text's card holds the same, ready to paste.
    const QString text = CheckReportText::format(report);
    // The values must appear unbroken in the text; a line break or added blanks within a
    // thumbprint would make this fail.
    for (const QString& value : {card.endpointUrl, card.serverUri, card.productUri, card.subject,
                                 card.sha1Thumbprint, card.sha256Thumbprint})
        QVERIFY2(text.contains(value), qPrintable(value));
    QVERIFY(text.contains("SignAndEncrypt, Basic256Sha256 (" + card.security.at(2).policyUri));
    QVERIFY(text.contains("Anonymous, UserName"));
}

// Each row names the breakage, the one item that has to show it, the status and a piece of the
// reason. The piece is chosen to hold the detail that helps the reader, such as the wrong host or
// file name.
void tst_ConfigurationCheck::eachBreakageShowsInItsItem_data()
{
    QTest::addColumn<Breakage>("breakage");
    QTest::addColumn<QString>("id");
    QTest::addColumn<CheckReport::Status>("status");
    QTest::addColumn<QString>("reason"); // a part of the item's reason
    const auto W = CheckReport::Warning;
    const auto E = CheckReport::Error;
    // Turns the plain literals into the exact column types, as QTest refuses a row whose values
    // differ in type from the declared columns.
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
    // The expected piece is the URI found in the certificate, so the message has to quote the
    // wrong value and not only say that it differs.
    row("application URI of another server", UriWrong, C::CertificateUri, E,
        "urn:plant-9/Brantel/linkCOREHub/OpcUA/Line_3");
    row("endpoint host not in the certificate", HostNotInCertificate, C::CertificateHost, E,
        "names the hosts plant-9, not the endpoint's host localhost");
    row("certificate expired", Expired, C::CertificateValidity, E, "expired on");
    row("certificate not yet valid", NotYetValid, C::CertificateValidity, E, "valid only from");
    // The certificate of this row ends in 10 days. That lies within the default window of 30 days,
    // but it is still valid, hence a warning.
    row("certificate in its renewal window", InRenewalWindow, C::CertificateValidity, W,
        "within the 30 days");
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
    // The comma after the name matters: without it the piece would also match a reason that names
    // the good policy Basic256Sha256.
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
    // The reason has to name where the link leads, not just the link.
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

void tst_ConfigurationCheck::eachBreakageShowsInItsItem()
{
    QFETCH(Breakage, breakage);
    QFETCH(QString, id);
    QFETCH(CheckReport::Status, status);
    QFETCH(QString, reason);
    breakIt(breakage);
    // A failed QVERIFY inside breakIt() or build() ends only that function. Without this stop the
    // test would go on with half a configuration and report misleading failures.
    if (QTest::currentTestFailed())
        return;
    // Taken after the damage is done, so that only changes made by the checks themselves can show
    // up.
    const QStringList before = listing({folder(), lds(""), allUsers()});

    const CheckReport report = check();
    const CheckReport::Item* broken = report.item(id);
    // item() gives a null pointer for an id that is not in the report, so this has to come before
    // the pointer is used.
    QVERIFY2(broken, qPrintable(id));
    QCOMPARE(broken->status, status);
    QVERIFY2(broken->reason.contains(reason), qPrintable(broken->reason));
    QVERIFY2(!broken->advice.isEmpty(), qPrintable(id));
    // Every other item that is reported must be ok. This is what holds each breakage to a single
    // finding and keeps one fault from raising follow-up errors elsewhere.
    for (const CheckReport::Item& item : report.items) {
        if (item.id != id)
            QVERIFY2(item.status == CheckReport::Ok,
                     qPrintable(item.id + QStringLiteral(": ") + item.reason));
    }
    // Warnings alone do not count as errors; the program's exit code follows the same line.
    QCOMPARE(report.hasErrors(), status == CheckReport::Error);
    const CheckReport german = checkInGerman();
    QVERIFY(german.item(id));
    // Covers the translation of the warning and error texts with their advice, which the good
    // configuration does not reach.
    verifyTranslated(*broken, *german.item(id));
#ifdef Q_OS_LINUX
    // Linux tells who holds the port.
    if (breakage == PortTaken)
        QVERIFY2(broken->reason.contains(
                     QStringLiteral("(process %1)").arg(QCoreApplication::applicationPid())),
                 qPrintable(broken->reason));
#endif
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);
}

void tst_ConfigurationCheck::withoutServerSectionOnlyThatIsReported()
{
    build();
    // Overwrites the good document with one whose root is accepted but which has no server
    // section. The certificates and folders stay, and still nothing may be said about them.
    QVERIFY(TestFiles::write(folder() + "/configuration.xml",
                             "<TRVConfiguration><Other/></TRVConfiguration>"));
    const CheckReport report = check();
    QCOMPARE(report.items.size(), 1);
    QCOMPARE(report.items.at(0).id, QString(C::ServerEnabled));
    // A missing section is an error, whereas a section that is present but switched off is only a
    // warning under the same id.
    QCOMPARE(report.items.at(0).status, CheckReport::Error);
    QVERIFY(!report.card.hasCertificate);
    QVERIFY(report.card.security.isEmpty());
}

void tst_ConfigurationCheck::textAndJsonAgree()
{
    // Errors and warnings side by side.
    breakIt(UserNameAlsoOverNone);
    // The user name over None gives the one warning, and taking the server out of the discovery
    // server's trust list gives the one error. The counts further down rest on this pair.
    QVERIFY(QFile::remove(lds("trusted/server.der")));
    const QStringList before = listing({folder(), lds(""), allUsers()});

    const Run text = runProgram({"--check", folder()});
    const Run json = runProgram({"--check", folder(), "--json"});
    // Code 4 tells that the check ran and found errors; the output format must not change it.
    QCOMPARE(text.exitCode, 4);
    QCOMPARE(json.exitCode, 4);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out.toUtf8(), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject object = document.object();

    const QList<QPair<QString, QString>> lines = textItems(text.out);
    const QJsonArray items = object.value("items").toArray();
    QCOMPARE(items.size(), lines.size());
    // JSON carries lower-case words and the text upper-case ones. A status that is not in this map
    // gives an empty word and so matches no line.
    const QMap<QString, QString> words{{"ok", "OK"}, {"warning", "WARNING"}, {"error", "ERROR"}};
    int errors = 0;
    int warnings = 0;
    for (int i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        const QString status = item.value("status").toString();
        // Both formats must list the items in the same order, as they are compared by position.
        QCOMPARE(item.value("id").toString(), lines.at(i).first);
        QCOMPARE(words.value(status), lines.at(i).second);
        QVERIFY(text.out.contains(item.value("reason").toString()));
        QVERIFY(text.out.contains(item.value("advice").toString()));
        // A comparison counts as 0 or 1, so these lines tally the items themselves; the totals
        // written in the JSON are then held against the tally.
        errors += status == "error";
        warnings += status == "warning";
    }
    QCOMPARE(errors, 1);
    QCOMPARE(warnings, 1);
    QCOMPARE(object.value("errors").toInt(), errors);
    QCOMPARE(object.value("warnings").toInt(), warnings);
    QCOMPARE(object.value("folder").toString(), folder());

    // The card as an object, with what the text's card shows.
    const QJsonObject card = object.value("card").toObject();
    QCOMPARE(card.value("endpointUrl").toString(),
             QStringLiteral("opc.tcp://localhost:%1/ua").arg(m_port));
    QCOMPARE(card.value("serverUri").toString(), serverUri("localhost"));
    // breakIt() replaced the tokens of init(), so the anonymous one must be gone from the card.
    QCOMPARE(card.value("userTokenTypes").toArray(), QJsonArray({"UserName"}));
    // The None record plus the two protected pairs, with None first as in the document.
    QCOMPARE(card.value("security").toArray().size(), 3);
    QCOMPARE(card.value("security").toArray().at(0).toObject().value("mode").toString(),
             QStringLiteral("None"));
    const QJsonObject certificate = card.value("certificate").toObject();
    for (const char* key : {"subject", "sha1Thumbprint", "sha256Thumbprint"})
        QVERIFY2(text.out.contains(certificate.value(QLatin1String(key)).toString()), key);
    // The date must be readable by a program, so it is parsed as ISO 8601 and not compared as
    // text.
    QVERIFY(QDateTime::fromString(certificate.value("validTo").toString(), Qt::ISODate).isValid());
    QCOMPARE(listing({folder(), lds(""), allUsers()}), before);
}

void tst_ConfigurationCheck::textIsGermanWithGermanLanguage()
{
    // A row with an error is used so that the status word, the reason and the advice heading all
    // appear in the output.
    breakIt(NoTokens);
    const Run text = runProgram({"--language", "de", "--check", folder()});
    QCOMPARE(text.exitCode, 4);
    QVERIFY2(text.out.contains(QStringLiteral("Verbindungskarte")), qPrintable(text.out));
    QVERIFY(text.out.contains(QStringLiteral("FEHLER")));
    // An English heading left in the German text would mean that part of the report bypasses the
    // catalogue.
    QVERIFY(!text.out.contains(QStringLiteral("What to do")));
    // The ids and statuses stay what scripts read.
    const Run json = runProgram({"--language", "de", "--check", folder(), "--json"});
    const QJsonObject object = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray items = object.value("items").toArray();
    QVERIFY(!items.isEmpty());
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
    // Without this flag the test would pass if the item were missing, as the loop would then
    // compare nothing.
    QVERIFY(found);
}

// Three outcomes are told apart: 0 when there is no error, even with warnings; 4 when the check
// found errors; 1 when there was nothing it could check.
void tst_ConfigurationCheck::exitCodes_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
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
    // The rows that exit with 1 start from the good configuration and are spoiled afterwards, so
    // that the folder or the document is the only cause.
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
    // Lists the whole temporary folder, since in one row the configuration's own folder no longer
    // exists and must not be created by the check.
    const QStringList before = listing({m_dir->path()});

    // Each setup runs in both formats, as the exit code and the error text must not depend on the
    // format.
    for (const QStringList& extra : {QStringList(), QStringList{"--json"}}) {
        const Run run = runProgram(QStringList{"--check", folder()} + extra);
        QVERIFY2(run.exitCode == exitCode, qPrintable(run.out + run.err));
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        // When nothing could be checked the message goes to the error output alone. A script that
        // reads the standard output then gets nothing, not part of a report.
        if (exitCode == 1)
            QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        else if (extra.isEmpty())
            QVERIFY(run.out.contains(QStringLiteral("Connection card")));
        else
            QVERIFY(QJsonDocument::fromJson(run.out.toUtf8()).isObject());
    }
    QCOMPARE(listing({m_dir->path()}), before);
}

// The folders x and y do not exist. The expected messages are about the options, so the command
// line has to be judged before any folder is looked at.
void tst_ConfigurationCheck::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    QTest::newRow("check without folder") << QStringList{"--check"} << "--check";
    QTest::newRow("check and complete")
        << QStringList{"--check", "x", "--complete", "y"} << "--check runs without a window";
    // A folder given without an option is one for the window to open, which contradicts a run
    // without a window.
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
    // The same code as for a folder that cannot be checked, so that 4 stays reserved for a
    // finished check with errors.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
}

void tst_ConfigurationCheck::generatedCertificateFits()
{
    // The example completed by the real generator (its shipped pair taken
    // away): whatever this machine's name resolves to, its certificate, trust
    // and PKI tree pass.
    build();
    const QString example = m_dir->filePath("configurations/BottlingLine");
    TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations/BottlingLine"), example);
    // With the shipped pair and folders gone, everything found below PKI_SECURITY afterwards comes
    // from the --complete run.
    QVERIFY(QDir(example + "/PKI_SECURITY").removeRecursively());
    const Run completed = runProgram({"--complete", example});
    QVERIFY2(completed.exitCode == 0, qPrintable(completed.err));
    // Taken after the generator has finished, because that run is meant to write; only the check
    // that follows must not.
    const QStringList before = listing({example, lds("")});

    const Run run = runProgram({"--check", example, "--json"});
    const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8()).object();
    // Items about the endpoint may fail depending on the machine's network, so no fixed code is
    // expected: it is 4 if the report counts any error and 0 otherwise.
    QCOMPARE(run.exitCode, object.value("errors").toInt() > 0 ? 4 : 0);
    QStringList checked;
    for (const QJsonValue& value : object.value("items").toArray()) {
        const QJsonObject item = value.toObject();
        const QString id = item.value("id").toString();
        // Only these three groups depend on what the generator made; the others are left to the
        // machine and to the example's settings.
        if (id.startsWith("certificate.") || id.startsWith("discovery.") || id.startsWith("pki.")) {
            checked << id;
            QVERIFY2(item.value("status").toString() == "ok",
                     qPrintable(id + ": " + item.value("reason").toString()));
        }
    }
    // Eight certificate items, four discovery items and four for the PKI folders, as in the full
    // list of the good configuration. A check that stopped early would report fewer and fail here,
    // even if all of those were ok.
    QCOMPARE(checked.size(), 8 + 4 + 4);
    QVERIFY(object.value("card").toObject().value("certificate").isObject());
    QCOMPARE(listing({example, lds("")}), before);
}

TRV_TEST_GUILESS_MAIN(tst_ConfigurationCheck)
#include "tst_configurationcheck.moc"
