#include "GeneratorProbe.h"

#include <CertificateGeneratorContract.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <memory>

#include <sys/stat.h>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

Q_DECLARE_METATYPE(Rdns)

namespace {

const char Password[] = "Pa55-Secret";

using Probe = GeneratorProbe;
struct ConstraintsFree
{
    void operator()(BASIC_CONSTRAINTS* p) const { BASIC_CONSTRAINTS_free(p); }
};
using X509Ptr = Probe::CertificatePtr;
using KeyPtr = Probe::KeyPtr;

QStringList requestArguments(const QString& store, const QString& keyPath, const QString& subject)
{
    return {"-command",
            "request",
            "-storePath",
            store,
            "-privateKeyFilePath",
            keyPath,
            "-pw",
            Password,
            "-subjectName",
            subject,
            "-applicationUri",
            "urn:host/Brantel/linkCOREHub/OpcUA/Server 1"};
}

QStringList issueArguments(const QString& store, const QString& subject, int keySize = 1024,
                           int hashSize = 256)
{
    return {"-command",
            "issue",
            "-storePath",
            store,
            "-subjectName",
            subject,
            "-applicationUri",
            "urn:host/Brantel/linkCOREHub/OpcUA/Server 1",
            "-pem",
            "true",
            "-pw",
            Password,
            "-keySize",
            QString::number(keySize),
            "-hashSize",
            QString::number(hashSize)};
}

bool isCritical(X509* certificate, int nid)
{
    const int index = X509_get_ext_by_NID(certificate, nid, -1);
    return index >= 0 && X509_EXTENSION_get_critical(X509_get_ext(certificate, index)) == 1;
}

QDateTime dateTime(const ASN1_TIME* time)
{
    std::tm parts{};
    if (ASN1_TIME_to_tm(time, &parts) != 1)
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(timegm(&parts), Qt::UTC);
}

QString sha1Hex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex().toUpper();
}

} // namespace

class tst_CertificateGenerator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void issuesApplicationCertificate();
    void hashSizes_data();
    void hashSizes();
    void subjects_data();
    void subjects();
    void optionsInAnyOrderQuotedAndOptional();
    void hostileCommonNames_data();
    void hostileCommonNames();
    void refusals_data();
    void refusals();
    void storeProblems_data();
    void storeProblems();
    void signingRequest_data();
    void signingRequest();
    void requestFailures_data();
    void requestFailures();
};

void tst_CertificateGenerator::initTestCase()
{
    QVERIFY2(QFileInfo(Probe::generatorPath()).isExecutable(), qPrintable(Probe::generatorPath()));
}

// The plug-in's own call: the arguments as its command string splits.
void tst_CertificateGenerator::issuesApplicationCertificate()
{
    QTemporaryDir temp;
    const QString store = temp.path() + "/PKI_SECURITY";
    const QString uri = "urn:host/Brantel/linkCOREHub/OpcUA/Server 1";
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const Probe::Run run =
        Probe::run(issueArguments(store, "O=Brantel IA GmbH/OU=IA/CN=Server 1/DC=host", 2048));
    const QDateTime after = QDateTime::currentDateTimeUtc();
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count('\n'), 3);
    QVERIFY(!run.out.contains(Password));

    // Names: "<CN> [<SHA-1 of the DER>]" in certs/ and private/, nothing else.
    QCOMPARE(run.thumbprint, sha1Hex(run.certificatePath));
    QVERIFY(QRegularExpression("^[0-9A-F]{40}$").match(run.thumbprint).hasMatch());
    const QString base = "Server 1 [" + run.thumbprint + "]";
    QCOMPARE(run.certificatePath, store + "/certs/" + base + ".der");
    QCOMPARE(run.privateKeyPath, store + "/private/" + base + ".pem");
    QCOMPARE(Probe::filesBelow(temp.path()),
             QStringList(
                 {"PKI_SECURITY/certs/" + base + ".der", "PKI_SECURITY/private/" + base + ".pem"}));
    struct stat info;
    QCOMPARE(stat(QFile::encodeName(run.privateKeyPath).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);

    X509Ptr certificate = Probe::loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    X509* x = certificate.get();
    QCOMPARE(X509_get_version(x), long(X509_VERSION_3));
    QCOMPARE(Probe::rdns(X509_get_subject_name(x)),
             Rdns({{"O", "Brantel IA GmbH"}, {"OU", "IA"}, {"CN", "Server 1"}, {"DC", "host"}}));
    const X509_NAME* subject = X509_get_subject_name(x);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ASN1_STRING_type(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, i))),
                 V_ASN1_UTF8STRING);
    QCOMPARE(X509_NAME_cmp(X509_get_issuer_name(x), subject), 0);
    QCOMPARE(Probe::altNames(x), QStringList({"URI:" + uri, "DNS:host"}));

    EVP_PKEY* publicKey = X509_get0_pubkey(x);
    QCOMPARE(EVP_PKEY_get_base_id(publicKey), EVP_PKEY_RSA);
    QCOMPARE(EVP_PKEY_get_bits(publicKey), 2048);
    QCOMPARE(X509_get_signature_nid(x), NID_sha256WithRSAEncryption);
    QCOMPARE(X509_verify(x, publicKey), 1);

    QCOMPARE(X509_get_key_usage(x),
             uint32_t(KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION | KU_KEY_ENCIPHERMENT |
                      KU_DATA_ENCIPHERMENT | KU_KEY_CERT_SIGN));
    QVERIFY(isCritical(x, NID_key_usage));
    QCOMPARE(X509_get_extended_key_usage(x), uint32_t(XKU_SSL_SERVER | XKU_SSL_CLIENT));
    std::unique_ptr<BASIC_CONSTRAINTS, ConstraintsFree> constraints(static_cast<BASIC_CONSTRAINTS*>(
        X509_get_ext_d2i(x, NID_basic_constraints, nullptr, nullptr)));
    QVERIFY(constraints);
    QCOMPARE(constraints->ca, 0);
    QVERIFY(isCritical(x, NID_basic_constraints));
    const ASN1_OCTET_STRING* keyId = X509_get0_subject_key_id(x);
    QVERIFY(keyId);
    QVERIFY(X509_get0_authority_key_id(x));
    QCOMPARE(ASN1_OCTET_STRING_cmp(keyId, X509_get0_authority_key_id(x)), 0);

    const ASN1_INTEGER* serial = X509_get0_serialNumber(x);
    QCOMPARE(ASN1_STRING_type(serial), V_ASN1_INTEGER); // not V_ASN1_NEG_INTEGER
    QCOMPARE(ASN1_STRING_length(serial), 16);

    const QDateTime notBefore = dateTime(X509_get0_notBefore(x));
    const QDateTime notAfter = dateTime(X509_get0_notAfter(x));
    QVERIFY(notBefore >= before.addDays(-1).addSecs(-1));
    QVERIFY(notBefore <= after.addDays(-1).addSecs(1));
    QCOMPARE(notAfter, notBefore.addMonths(60));

    // The key: encrypted PKCS#8, opens with the password only, fits the certificate.
    QFile keyFile(run.privateKeyPath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    QVERIFY(keyFile.readAll().startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
    QVERIFY(!Probe::openKey(run.privateKeyPath, "wrong"));
    KeyPtr key = Probe::openKey(run.privateKeyPath, Password);
    QVERIFY(key);
    QCOMPARE(X509_check_private_key(x, key.get()), 1);
}

void tst_CertificateGenerator::hashSizes_data()
{
    QTest::addColumn<int>("hashSize");
    QTest::addColumn<int>("signatureNid");
    QTest::newRow("SHA-224") << 224 << NID_sha224WithRSAEncryption;
    QTest::newRow("SHA-256") << 256 << NID_sha256WithRSAEncryption;
    QTest::newRow("SHA-384") << 384 << NID_sha384WithRSAEncryption;
    QTest::newRow("SHA-512") << 512 << NID_sha512WithRSAEncryption;
}

void tst_CertificateGenerator::hashSizes()
{
    QFETCH(int, hashSize);
    QFETCH(int, signatureNid);
    QTemporaryDir temp;
    const Probe::Run run = Probe::run(issueArguments(temp.path(), "CN=x/DC=host", 1024, hashSize));
    QCOMPARE(run.exitCode, 0);
    X509Ptr certificate = Probe::loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(X509_get_signature_nid(certificate.get()), signatureNid);
    QCOMPARE(EVP_PKEY_get_bits(X509_get0_pubkey(certificate.get())), 1024);
    QCOMPARE(X509_verify(certificate.get(), X509_get0_pubkey(certificate.get())), 1);
}

void tst_CertificateGenerator::subjects_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("domainNames"); // empty: no -domainNames
    QTest::addColumn<Rdns>("rdns");
    QTest::addColumn<QStringList>("hosts");

    QTest::newRow("quoted values, as the plug-in writes them")
        << "O=\"Brantel IA GmbH\"/OU=IA/CN=\"Server 1\"/DC=\"host\""
        << "" << Rdns{{"O", "Brantel IA GmbH"}, {"OU", "IA"}, {"CN", "Server 1"}, {"DC", "host"}}
        << QStringList{"DNS:host"};
    QTest::newRow("quoted slash and equals sign")
        << "CN=\"a/b=c\"/O=\"x/y\""
        << "" << Rdns{{"CN", "a/b=c"}, {"O", "x/y"}} << QStringList{};
    QTest::newRow("doubled quotes, blanks kept inside quotes")
        << "CN=\"say \"\"hi\"\"\"/O=\"  a \"\"/\"\" b  \" /OU= bare , kept+ "
        << "" << Rdns{{"CN", "say \"hi\""}, {"O", "  a \"/\" b  "}, {"OU", "bare , kept+"}}
        << QStringList{};
    QTest::newRow("non-ASCII") << QString::fromUtf8("CN=Anlage Süd 温度/L=Köln/DC=host") << ""
                               << Rdns{{"CN", QString::fromUtf8("Anlage Süd 温度")},
                                       {"L", QString::fromUtf8("Köln")},
                                       {"DC", "host"}}
                               << QStringList{"DNS:host"};
    QTest::newRow("all keys, lower case, order kept")
        << "c=DE/st=Bayern/l=Erlangen/o=B/ou=IA/cn=S/dc=plant/dc=example"
        << "" << Rdns{{"C", "DE"},  {"ST", "Bayern"}, {"L", "Erlangen"}, {"O", "B"},
                      {"OU", "IA"}, {"CN", "S"},      {"DC", "plant"},   {"DC", "example"}}
        << QStringList{"DNS:plant.example"};
    QTest::newRow("domain names replace the DC")
        << "CN=S/DC=host"
        << "host.example.com, 192.168.0.10,fe80::1" << Rdns{{"CN", "S"}, {"DC", "host"}}
        << QStringList{"DNS:host.example.com", "IP:192.168.0.10", "IP:fe80::1"};
    QTest::newRow("IPv6 literals")
        << "CN=S/DC=host"
        << "::1,2001:db8::8a2e:370:7334,::ffff:192.0.2.1" << Rdns{{"CN", "S"}, {"DC", "host"}}
        << QStringList{"IP:::1", "IP:2001:db8::8a2e:370:7334", "IP:::ffff:192.0.2.1"};
    QTest::newRow("IP address as DC")
        << "CN=S/DC=10.1.2.3"
        << "" << Rdns{{"CN", "S"}, {"DC", "10.1.2.3"}} << QStringList{"IP:10.1.2.3"};
}

void tst_CertificateGenerator::subjects()
{
    QFETCH(QString, subject);
    QFETCH(QString, domainNames);
    QFETCH(Rdns, rdns);
    QFETCH(QStringList, hosts);
    QTemporaryDir temp;
    QStringList arguments = issueArguments(temp.path(), subject);
    if (!domainNames.isEmpty())
        arguments << "-domainNames" << domainNames;
    const Probe::Run run = Probe::run(arguments);
    QCOMPARE(run.exitCode, 0);
    X509Ptr certificate = Probe::loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(Probe::rdns(X509_get_subject_name(certificate.get())), rdns);
    QCOMPARE(Probe::altNames(certificate.get()),
             QStringList{"URI:urn:host/Brantel/linkCOREHub/OpcUA/Server 1"} + hosts);
}

void tst_CertificateGenerator::optionsInAnyOrderQuotedAndOptional()
{
    QTemporaryDir temp;
    const QString store = temp.path() + "/new/store";
    // Quoted values, mixed-case names, no -pw, no -pem, -hashSize and -keySize left out.
    const Probe::Run run =
        Probe::run({"-lifetimeInMonths", "13", "-APPLICATIONURI", "\"urn:a,b:c\"", "-subjectName",
                    "\"CN=Plant\"", "-storepath", "\"" + store + "\"", "-command", "\"issue\""});
    QCOMPARE(run.exitCode, 0);
    X509Ptr certificate = Probe::loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(run.certificatePath, store + "/certs/Plant [" + run.thumbprint + "].der");
    QCOMPARE(Probe::altNames(certificate.get()), QStringList{"URI:urn:a,b:c"});
    QCOMPARE(EVP_PKEY_get_bits(X509_get0_pubkey(certificate.get())), 2048);
    QCOMPARE(X509_get_signature_nid(certificate.get()), NID_sha256WithRSAEncryption);
    QCOMPARE(dateTime(X509_get0_notAfter(certificate.get())),
             dateTime(X509_get0_notBefore(certificate.get())).addMonths(13));

    QFile keyFile(run.privateKeyPath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    QVERIFY(keyFile.readAll().startsWith("-----BEGIN PRIVATE KEY-----"));
    KeyPtr key = Probe::openKey(run.privateKeyPath, "");
    QVERIFY(key);
    QCOMPARE(X509_check_private_key(certificate.get(), key.get()), 1);
}

void tst_CertificateGenerator::hostileCommonNames_data()
{
    QTest::addColumn<QString>("commonName");
    QTest::addColumn<QString>("fileName"); // before " [<thumbprint>]"

    QTest::newRow("quotes") << "say \"hi\""
                            << "say +hi+";
    QTest::newRow("command substitution") << "$(touch pwned)`id`"
                                          << "$(touch pwned)`id`";
    QTest::newRow("semicolon") << "a; rm -rf ~"
                               << "a; rm -rf ~";
    QTest::newRow("climbing out") << "../../escaped"
                                  << "+++..+escaped";
    QTest::newRow("dot dot") << ".."
                             << "++";
    QTest::newRow("hidden") << ".profile"
                            << "+profile";
    QTest::newRow("Windows characters") << "a<b>c:d|e?f*g\\h"
                                        << "a+b+c+d+e+f+g+h";
    QTest::newRow("control characters") << QString::fromUtf8("a\tb\nc\x7f"
                                                             "d\u0085e")
                                        << "a+b+c+d+e";
    QTest::newRow("64 characters") << QString(64, 'x') << QString(64, 'x');
    // 64 four-byte characters: the name is cut to 128 bytes, between characters.
    QTest::newRow("64 emoji") << QString::fromUtf8("😀").repeated(64)
                              << QString::fromUtf8("😀").repeated(32);
    QTest::newRow("non-ASCII") << QString::fromUtf8("Überwachung Nord")
                               << QString::fromUtf8("Überwachung Nord");
}

void tst_CertificateGenerator::hostileCommonNames()
{
    QFETCH(QString, commonName);
    QFETCH(QString, fileName);
    QTemporaryDir temp;
    const QString store = temp.path() + "/store";
    const QString subject =
        "CN=" + CertificateGeneratorContract::quotedSubjectValue(commonName) + "/DC=host";
    const Probe::Run run = Probe::run(issueArguments(store, subject));
    QCOMPARE(run.exitCode, 0);
    const QString base = fileName + " [" + run.thumbprint + "]";
    QCOMPARE(Probe::filesBelow(temp.path()),
             QStringList({"store/certs/" + base + ".der", "store/private/" + base + ".pem"}));
    QVERIFY(QFile::encodeName(base + ".pem").size() < 255);
    X509Ptr certificate = Probe::loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(Probe::rdns(X509_get_subject_name(certificate.get())).value(0),
             qMakePair(QString("CN"), commonName));
}

void tst_CertificateGenerator::refusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message"); // part of the -error line

    const QString store = "STORE";
    const QStringList good = issueArguments(store, "CN=x/DC=host");
    auto replaced = [&good](const QString& option, const QString& value) {
        QStringList arguments = good;
        arguments[arguments.indexOf(option) + 1] = value;
        return arguments;
    };
    auto without = [&good](const QString& option) {
        QStringList arguments = good;
        const int index = arguments.indexOf(option);
        arguments.erase(arguments.begin() + index, arguments.begin() + index + 2);
        return arguments;
    };

    QTest::newRow("unknown option") << good + QStringList{"-colour", "red"} << "-colour";
    QTest::newRow("value missing at the end")
        << good + QStringList{"-lifetimeInMonths"} << "-lifetimeInMonths needs a value";
    QTest::newRow("value missing before an option")
        << QStringList{"-storePath", "-command", "issue"} << "-storePath needs a value";
    QTest::newRow("option twice") << good + QStringList{"-keySize", "2048"} << "more than once";
    QTest::newRow("key size 512") << replaced("-keySize", "512") << "-keySize";
    QTest::newRow("key size not a number") << replaced("-keySize", "2048bits") << "whole number";
    QTest::newRow("hash size 160") << replaced("-hashSize", "160") << "224, 256, 384 or 512";
    QTest::newRow("hash size 1") << replaced("-hashSize", "1") << "224, 256, 384 or 512";
    QTest::newRow("lifetime 0") << good + QStringList{"-lifetimeInMonths", "0"}
                                << "-lifetimeInMonths";
    QTest::newRow("unknown command") << replaced("-command", "revoke") << "revoke";
    QTest::newRow("no command") << without("-command") << "-command";
    QTest::newRow("no store") << without("-storePath") << "-storePath";
    QTest::newRow("no application URI") << without("-applicationUri") << "-applicationUri";
    QTest::newRow("PFX asked for") << replaced("-pem", "false") << "PEM";
    QTest::newRow("missing CN") << replaced("-subjectName", "O=B/DC=host") << "CN";
    QTest::newRow("empty CN") << replaced("-subjectName", "CN=/DC=host") << "empty";
    QTest::newRow("CN of 65 characters")
        << replaced("-subjectName", "CN=" + QString(65, 'x')) << "64 characters";
    QTest::newRow("unknown subject key") << replaced("-subjectName", "CN=x/XY=1") << "XY";
    QTest::newRow("unclosed quote") << replaced("-subjectName", "CN=\"x/DC=h") << "quote";
    QTest::newRow("country of three letters") << replaced("-subjectName", "CN=x/C=DEU") << "C";
    QTest::newRow("bad host name") << good + QStringList{"-domainNames", "a host"} << "a host";
    QTest::newRow("empty host list") << good + QStringList{"-domainNames", " , "} << "-domainNames";
    QTest::newRow("URI without scheme") << replaced("-applicationUri", "plant") << "scheme";
    QTest::newRow("stray argument") << good + QStringList{"stray"} << "stray";
    // A password split at a space must not come back in the message.
    QStringList splitPassword = replaced("-pw", "part1");
    splitPassword.insert(splitPassword.indexOf("part1") + 1, Password);
    QTest::newRow("after the password") << splitPassword << "after the -pw value";
    QStringList dashedPassword = replaced("-pw", "part1");
    dashedPassword.insert(dashedPassword.indexOf("part1") + 1, QStringLiteral("-") + Password);
    QTest::newRow("after the password, starting with a dash")
        << dashedPassword << "after the -pw value";

    // The quoting rule: a quoted value is closed, its inner quotes doubled.
    QTest::newRow("quote in a bare subject value")
        << replaced("-subjectName", "CN=a\"b/DC=h") << "CN holds a double quote";
    QTest::newRow("text after the closing quote")
        << replaced("-subjectName", "CN=\"a\"b/DC=h") << "after its closing quote";
    QTest::newRow("a quote that ends the value early")
        << replaced("-subjectName", "CN=\"Line1\"/OU=evil\"/DC=h") << "OU holds a double quote";
    QTest::newRow("quoted option value not closed")
        << replaced("-storePath", "\"STORE") << "-storePath has no closing quote";
    QTest::newRow("quoted password not closed")
        << replaced("-pw", "\"" + QString(Password)) << "-pw has no closing quote";
    QTest::newRow("empty password") << replaced("-pw", "") << "-pw is empty";
    QTest::newRow("empty quoted password") << replaced("-pw", "\"\"") << "-pw is empty";
    QTest::newRow("password over 1024 bytes")
        << replaced("-pw", QString(1025, QLatin1Char('p'))) << "longer than 1024 bytes";

    // Options that belong to the other command.
    QTest::newRow("key file for issue")
        << good + QStringList{"-privateKeyFilePath", "key.pem"} << "belongs to -command request";
    const QStringList request = requestArguments(store, "key.pem", "CN=x/DC=host");
    QTest::newRow("key size for request")
        << request + QStringList{"-keySize", "2048"} << "-keySize does not apply";
    QTest::newRow("lifetime for request")
        << request + QStringList{"-lifetimeInMonths", "12"} << "-lifetimeInMonths does not apply";
    QStringList noKey = request;
    noKey.erase(noKey.begin() + 4, noKey.begin() + 6);
    QTest::newRow("request without key") << noKey << "-privateKeyFilePath is missing";
}

void tst_CertificateGenerator::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir temp;
    arguments.replaceInStrings(QRegularExpression("^STORE$"), temp.path() + "/store");
    const Probe::Run run = Probe::run(arguments);
    QCOMPARE(run.exitCode, 1);
    const QString errorLine = run.out.section('\n', 0, 0);
    QVERIFY2(errorLine.startsWith("-error ") && errorLine.contains(message), qPrintable(run.out));
    QVERIFY(!run.out.contains(Password) && !run.err.contains(Password));
    QCOMPARE(Probe::filesBelow(temp.path()), QStringList());
    QVERIFY(!QFileInfo::exists(temp.path() + "/store"));
}

void tst_CertificateGenerator::storeProblems_data()
{
    QTest::addColumn<QString>("fileInTheWay");   // made a plain file
    QTest::addColumn<QString>("linkOutOfStore"); // made a link to <temp>/outside

    QTest::newRow("store is a file") << "store"
                                     << "";
    QTest::newRow("certs is a file") << "store/certs"
                                     << "";
    QTest::newRow("private is a file") << "store/private"
                                       << "";
    QTest::newRow("certs links out") << ""
                                     << "store/certs";
    QTest::newRow("private links out") << ""
                                       << "store/private";
}

// A store the files cannot go into: an error, and no certificate or key anywhere.
void tst_CertificateGenerator::storeProblems()
{
    QFETCH(QString, fileInTheWay);
    QFETCH(QString, linkOutOfStore);
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkpath("store"));
    QVERIFY(QDir(temp.path()).mkpath("outside"));
    if (!fileInTheWay.isEmpty()) {
        QDir(temp.path()).rmdir(fileInTheWay);
        QFile file(temp.path() + "/" + fileInTheWay);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    if (!linkOutOfStore.isEmpty())
        QVERIFY(QFile::link(temp.path() + "/outside", temp.path() + "/" + linkOutOfStore));
    const QStringList before = Probe::filesBelow(temp.path());

    const Probe::Run run = Probe::run(issueArguments(temp.path() + "/store", "CN=x/DC=host"));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.out.startsWith("-error "), qPrintable(run.out));
    QVERIFY(!run.out.contains(Password));
    QCOMPARE(Probe::filesBelow(temp.path()), before);
    QCOMPARE(Probe::filesBelow(temp.path() + "/outside"), QStringList());
}

void tst_CertificateGenerator::signingRequest_data()
{
    QTest::addColumn<QString>("password"); // of the key, given to both runs; empty: none
    QTest::newRow("encrypted key") << QString(Password);
    QTest::newRow("plain key") << QString();
}

// A request for the key of an issued certificate names what the certificate names.
void tst_CertificateGenerator::signingRequest()
{
    QFETCH(QString, password);
    QTemporaryDir temp;
    const QString store = temp.path() + "/store";
    const QString subject = "O=Brantel IA GmbH/OU=IA/CN=\"Line 1/North\"/DC=host";
    const QStringList hosts{"-domainNames", "host,10.0.0.5,fe80::1"};
    auto withPassword = [&password](QStringList arguments) {
        const int index = arguments.indexOf("-pw");
        if (password.isEmpty())
            arguments.erase(arguments.begin() + index, arguments.begin() + index + 2);
        else
            arguments[index + 1] = password;
        return arguments;
    };
    const Probe::Run issued = Probe::run(withPassword(issueArguments(store, subject)) + hosts);
    QCOMPARE(issued.exitCode, 0);
    QFile keyFile(issued.privateKeyPath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    const QByteArray keyBefore = keyFile.readAll();

    const Probe::Run run =
        Probe::run(withPassword(requestArguments(store, issued.privateKeyPath, subject)) + hosts +
                   QStringList{"-hashSize", "384", "-pem", "true"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, "-requestFilePath " + run.requestPath + "\n");
    QVERIFY(!run.out.contains(Password));

    KeyPtr key = Probe::openKey(issued.privateKeyPath, password.toUtf8());
    QVERIFY(key);
    unsigned char* publicDer = nullptr;
    const int publicLength = i2d_PUBKEY(key.get(), &publicDer);
    const QByteArray keyThumbprint =
        QCryptographicHash::hash(QByteArray(reinterpret_cast<char*>(publicDer), publicLength),
                                 QCryptographicHash::Sha1)
            .toHex()
            .toUpper();
    OPENSSL_free(publicDer);
    QCOMPARE(run.requestPath, store + "/requests/Line 1+North [" + keyThumbprint + "].csr");
    // The key stays as it was; the request is the one new file.
    QCOMPARE(Probe::filesBelow(store).size(), 3);
    QFile keyAfter(issued.privateKeyPath);
    QVERIFY(keyAfter.open(QIODevice::ReadOnly));
    QCOMPARE(keyAfter.readAll(), keyBefore);

    QFile requestFile(run.requestPath);
    QVERIFY(requestFile.open(QIODevice::ReadOnly));
    QVERIFY(requestFile.readAll().startsWith("-----BEGIN CERTIFICATE REQUEST-----\n"));
    Probe::RequestPtr request = Probe::loadRequest(run.requestPath);
    QVERIFY(request);
    X509_REQ* r = request.get();
    QCOMPARE(X509_REQ_get_version(r), long(X509_REQ_VERSION_1));
    QCOMPARE(X509_REQ_verify(r, X509_REQ_get0_pubkey(r)), 1);
    QCOMPARE(EVP_PKEY_eq(X509_REQ_get0_pubkey(r), key.get()), 1);
    QCOMPARE(X509_REQ_get_signature_nid(r), NID_sha384WithRSAEncryption);

    X509Ptr certificate = Probe::loadCertificate(issued.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(
        Probe::rdns(X509_REQ_get_subject_name(r)),
        Rdns({{"O", "Brantel IA GmbH"}, {"OU", "IA"}, {"CN", "Line 1/North"}, {"DC", "host"}}));
    QCOMPARE(X509_NAME_cmp(X509_REQ_get_subject_name(r), X509_get_subject_name(certificate.get())),
             0);
    const QStringList altNames{"URI:urn:host/Brantel/linkCOREHub/OpcUA/Server 1", "DNS:host",
                               "IP:10.0.0.5", "IP:fe80::1"};
    QCOMPARE(Probe::altNames(r), altNames);
    QCOMPARE(Probe::altNames(certificate.get()), altNames);
}

void tst_CertificateGenerator::requestFailures_data()
{
    QTest::addColumn<QString>("keyFile");  // what -privateKeyFilePath names, see requestFailures
    QTest::addColumn<QString>("password"); // "-": no -pw
    QTest::addColumn<QString>("message");  // part of the -error line

    QTest::newRow("wrong password") << "issued key"
                                    << "Pa55-Secre"
                                    << "does not open with the -pw password";
    QTest::newRow("longer password") << "issued key" << QString(Password) + "x"
                                     << "does not open with the -pw password";
    QTest::newRow("no password for an encrypted key")
        << "issued key"
        << "-"
        << "is protected by a password; give it with -pw";
    QTest::newRow("missing key file")
        << "missing" << QString(Password) << "Cannot open the private key file";
    QTest::newRow("a folder") << "folder" << QString(Password) << "is not a file";
    QTest::newRow("a DER certificate")
        << "issued certificate" << QString(Password) << "holds no PEM private key";
    QTest::newRow("a PEM certificate")
        << "PEM certificate" << QString(Password) << "holds no PEM private key (only CERTIFICATE)";
    QTest::newRow("a text file") << "text" << QString(Password) << "holds no PEM private key";
    QTest::newRow("traditional RSA key")
        << "traditional key" << QString(Password) << "RSA PRIVATE KEY format; only PKCS#8";
    QTest::newRow("EC key") << "EC key" << QString(Password) << "is not an RSA key";
}

// A key the request cannot be made for: exit 2, a message naming the file, no request.
void tst_CertificateGenerator::requestFailures()
{
    QFETCH(QString, keyFile);
    QFETCH(QString, password);
    QFETCH(QString, message);
    QTemporaryDir temp;
    const Probe::Run issued = Probe::run(issueArguments(temp.path() + "/issued", "CN=x/DC=host"));
    QCOMPARE(issued.exitCode, 0);

    auto write = [&temp](const QString& name, const QByteArray& data) {
        QFile file(temp.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            return QString();
        return file.fileName();
    };
    auto pem = [](auto writeTo) {
        BIO* bio = BIO_new(BIO_s_mem());
        writeTo(bio);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        const QByteArray result(data, int(length));
        BIO_free(bio);
        return result;
    };
    QString path;
    if (keyFile == "issued key") {
        path = issued.privateKeyPath;
    } else if (keyFile == "issued certificate") {
        path = issued.certificatePath;
    } else if (keyFile == "missing") {
        path = temp.filePath("missing.pem");
    } else if (keyFile == "folder") {
        path = temp.path();
    } else if (keyFile == "text") {
        path = write("key.pem", "not a key\n");
    } else if (keyFile == "PEM certificate") {
        X509Ptr certificate = Probe::loadCertificate(issued.certificatePath);
        path =
            write("cert.pem", pem([&](BIO* bio) { PEM_write_bio_X509(bio, certificate.get()); }));
    } else if (keyFile == "traditional key") {
        KeyPtr key = Probe::openKey(issued.privateKeyPath, Password);
        path = write("rsa.pem", pem([&](BIO* bio) {
                         PEM_write_bio_PrivateKey_traditional(bio, key.get(), nullptr, nullptr, 0,
                                                              nullptr, nullptr);
                     }));
    } else if (keyFile == "EC key") {
        KeyPtr key(EVP_EC_gen("P-256"));
        path = write("ec.pem", pem([&](BIO* bio) {
                         PEM_write_bio_PKCS8PrivateKey(bio, key.get(), EVP_aes_256_cbc(),
                                                       const_cast<char*>(Password),
                                                       int(strlen(Password)), nullptr, nullptr);
                     }));
    }
    QVERIFY(!path.isEmpty());

    QStringList arguments = requestArguments(temp.path() + "/store", path, "CN=x/DC=host");
    const int index = arguments.indexOf("-pw");
    if (password == "-")
        arguments.erase(arguments.begin() + index, arguments.begin() + index + 2);
    else
        arguments[index + 1] = password;
    const Probe::Run run = Probe::run(arguments);
    QCOMPARE(run.exitCode, 2);
    const QString errorLine = run.out.section('\n', 0, 0);
    QVERIFY2(errorLine.startsWith("-error ") && errorLine.contains(message), qPrintable(run.out));
    QVERIFY2(errorLine.contains(path), qPrintable(run.out));
    QVERIFY(!run.out.contains(Password) && !run.err.contains(Password));
    // The key is read before anything is written.
    QVERIFY(!QFileInfo::exists(temp.path() + "/store"));
}

TRV_TEST_GUILESS_MAIN(tst_CertificateGenerator)
#include "tst_certificategenerator.moc"
