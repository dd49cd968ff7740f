// Renewal of many configurations through the company's authority: the
// requests --request writes are signed by a real `openssl ca` (a root and an
// intermediate with its revocation list), --import-signed installs what comes
// back. Then a real OPC UA server serves one of them with the chain and a
// client that trusts only the root logs on.
#include "ConfiguratorApplication.h"

#include "TestFiles.h"

#include <CertificateDetails.h>
#include <OwnCertificateRequest.h>
#include <UAServerSection.h>

#include <QDir>
#include <QDomDocument>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

using S = UAServerSection;

namespace {

const char* const kPassword = "Batch-Test-Secret";
const QStringList kNames{"Line1", "Line2", "Line3"};

// The authorities' configuration for `openssl ca`: the requests' subject
// alternative names are copied into what it signs.
const char* const kCaConfig = R"([ ca ]
default_ca = this_ca
[ this_ca ]
dir = .
database = $dir/index.txt
new_certs_dir = $dir/newcerts
serial = $dir/serial
crlnumber = $dir/crlnumber
default_md = sha256
default_days = 365
default_crl_days = 30
policy = anything
copy_extensions = copy
unique_subject = no
[ anything ]
commonName = supplied
organizationName = optional
organizationalUnitName = optional
domainComponent = optional
[ authority ]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
[ server ]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature, nonRepudiation, keyEncipherment, dataEncipherment
extendedKeyUsage = serverAuth, clientAuth
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
)";

quint16 freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// What the manager and the server see of a configuration's pair.
struct Named
{
    QString certificate;
    QString key;
};

Named named(const QString& folder)
{
    QDomDocument document;
    document.setContent(TestFiles::read(folder + QStringLiteral("/configuration.xml")));
    const QDomElement root = document.documentElement();
    return {QFileInfo(S::certificatePath(root)).fileName(),
            QFileInfo(S::privateKeyPath(root)).fileName()};
}

QString own(const QString& folder, const QString& name = QString())
{
    const QString path = folder + QStringLiteral("/PKI_SECURITY/own");
    return name.isEmpty() ? path : path + QLatin1Char('/') + name;
}

} // namespace

class tst_CaBatch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requestsForEveryConfiguration();
    void requestRefusals_data();
    void requestRefusals();
    void badCommandLines_data();
    void badCommandLines();
    void batchInstallsEveryCertificate();
    void refusedForItsConfigurationAlone_data();
    void refusedForItsConfigurationAlone();
    void servedWithTheChain();

private:
    int run(const QStringList& arguments, QString* out, QString* err);
    QString configurations() const { return m_dir->filePath(QStringLiteral("configurations")); }
    QString configuration(const QString& name) const
    {
        return configurations() + QLatin1Char('/') + name;
    }
    // A configuration that offers SignAndEncrypt with Basic256Sha256 on the
    // typed loopback host, completed by --complete (the real generator).
    bool makeConfiguration(const QString& name, quint16 port);
    // Copies of the three configurations the suite completed at its start.
    bool makeConfigurations();
    bool openssl(const QString& folder, const QStringList& arguments);
    // An authority's folder for `openssl ca`; self-signed when issuer is empty.
    bool makeAuthority(const QString& name, const QString& commonName, const QString& issuer);
    bool sign(const QString& authority, const QString& request, const QString& certificate);
    // The requests, signed by "issuing" into the folder signed/ with the
    // authorities' certificates and the issuing authority's list.
    bool requestAndSign();
    QString ca(const QString& name, const QString& file = QString()) const
    {
        const QString folder = m_dir->filePath(QStringLiteral("ca/") + name);
        return file.isEmpty() ? folder : folder + QLatin1Char('/') + file;
    }
    QString signedFolder() const { return m_dir->filePath(QStringLiteral("signed")); }
    QString requests() const { return m_dir->filePath(QStringLiteral("requests")); }
    void verifyInstalled(const QString& name, const Named& before, const QByteArray& key);

    std::unique_ptr<QTemporaryDir> m_template;
    std::unique_ptr<QTemporaryDir> m_dir;
    quint16 m_port = 0; // Line1's, free when the suite began
    QString m_failure;  // why a helper failed
};

void tst_CaBatch::initTestCase()
{
    qputenv("TRV_UA_KEY_PASSWORD", kPassword);
    // Completed once, copied for every case: each issue runs the generator.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_port = freePort();
    QVERIFY(m_port != 0);
    for (const QString& name : kNames)
        QVERIFY2(makeConfiguration(name, name == kNames.first() ? m_port : 4840),
                 qPrintable(m_failure));
    m_template = std::move(m_dir);
}

void tst_CaBatch::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_failure.clear();
}

bool tst_CaBatch::makeConfigurations()
{
    return TestFiles::copyTree(m_template->filePath(QStringLiteral("configurations")),
                               configurations());
}

int tst_CaBatch::run(const QStringList& arguments, QString* out, QString* err)
{
    out->clear();
    err->clear();
    ConfiguratorApplication application(out, err);
    return application.run(QStringList{QStringLiteral("configurator")} + arguments);
}

bool tst_CaBatch::makeConfiguration(const QString& name, quint16 port)
{
    const QString folder = configuration(name);
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<TRVConfiguration><GW410><UA_Server Enabled=\"true\" UseUniqueNamespace=\"false\">"
        "<Identity UAServerName=\"" +
        name.toUtf8() +
        "_UA_Server\" UAServerHostName=\"127.0.0.1\" UAServerHostNameManuallyChanged=\"true\" "
        "UAServerPort=\"" +
        QByteArray::number(port) +
        "\" UAServerEndPointSuffix=\"Batch\"/><Security><SecurityPolicies>"
        "<SecurityPolicy SecurityMode=\"SignAndEncrypt\" "
        "SecurityPolicyUri=\"http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256\"/>"
        "</SecurityPolicies><TokenPolicies>"
        "<TokenPolicy TokenId=\"Anonymous_Policy\" TokenType=\"Anonymous\"/>"
        "</TokenPolicies></Security></UA_Server></GW410></TRVConfiguration>\n";
    if (!TestFiles::write(folder + QStringLiteral("/configuration.xml"), document))
        return false;
    QString out;
    QString err;
    const int result = run({QStringLiteral("--plugin-dir"), qEnvironmentVariable("TRV_PLUGIN_DIR"),
                            QStringLiteral("--complete"), folder},
                           &out, &err);
    if (result != 0)
        m_failure = QStringLiteral("--complete %1: exit %2\n%3").arg(name).arg(result).arg(err);
    return result == 0 && !named(folder).certificate.isEmpty();
}

bool tst_CaBatch::openssl(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("openssl %s: %s", qPrintable(arguments.join(' ')), process.readAll().constData());
        return false;
    }
    return true;
}

bool tst_CaBatch::makeAuthority(const QString& name, const QString& commonName,
                                const QString& issuer)
{
    const QString folder = ca(name);
    if (!QDir().mkpath(folder + QStringLiteral("/newcerts")) ||
        !TestFiles::write(folder + QStringLiteral("/index.txt"), QByteArray()) ||
        !TestFiles::write(folder + QStringLiteral("/serial"), "1000\n") ||
        !TestFiles::write(folder + QStringLiteral("/crlnumber"), "1000\n") ||
        !TestFiles::write(folder + QStringLiteral("/ca.cnf"), kCaConfig))
        return false;
    const QString subject = QStringLiteral("/CN=") + commonName;
    if (issuer.isEmpty())
        return openssl(folder, {"req", "-x509", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout",
                                "ca.key", "-out", "ca.pem", "-subj", subject, "-days", "3650",
                                "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                                "keyUsage=critical,keyCertSign,cRLSign"});
    return openssl(folder, {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key",
                            "-out", "ca.csr", "-subj", subject}) &&
           openssl(ca(issuer), {"ca", "-batch", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile",
                                "ca.key", "-extensions", "authority", "-days", "1825", "-notext",
                                "-in", ca(name, "ca.csr"), "-out", ca(name, "ca.pem")});
}

bool tst_CaBatch::sign(const QString& authority, const QString& request, const QString& certificate)
{
    return openssl(ca(authority),
                   {"ca", "-batch", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key",
                    "-extensions", "server", "-notext", "-in", request, "-out", certificate});
}

bool tst_CaBatch::requestAndSign()
{
    QString out;
    QString err;
    if (run({QStringLiteral("--request"), configurations(), requests()}, &out, &err) != 0) {
        m_failure = QStringLiteral("--request: ") + out + err;
        return false;
    }
    if (!makeAuthority(QStringLiteral("root"), QStringLiteral("Plant Root CA"), QString()) ||
        !makeAuthority(QStringLiteral("issuing"), QStringLiteral("Plant Issuing CA"),
                       QStringLiteral("root")) ||
        !QDir().mkpath(signedFolder()))
        return false;
    for (const QString& name : kNames) {
        if (!sign(QStringLiteral("issuing"), requests() + '/' + name + ".csr",
                  signedFolder() + '/' + name + ".pem"))
            return false;
    }
    // The root as DER, the intermediate as PEM: both forms come back from CAs.
    const QByteArray root = TestFiles::read(ca("root", "ca.pem"));
    return TestFiles::write(signedFolder() + "/root-ca.der",
                            CertificateDetails::fromData(root).der()) &&
           QFile::copy(ca("issuing", "ca.pem"), signedFolder() + "/issuing-ca.pem") &&
           openssl(ca("issuing"), {"ca", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile",
                                   "ca.key", "-gencrl", "-out", signedFolder() + "/issuing.crl"}) &&
           openssl(ca("root"), {"ca", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile", "ca.key",
                                "-gencrl", "-out", signedFolder() + "/root.crl"});
}

void tst_CaBatch::verifyInstalled(const QString& name, const Named& before, const QByteArray& key)
{
    const QString folder = configuration(name);
    const Named after = named(folder);
    QVERIFY2(after.certificate != before.certificate, qPrintable(name));
    // The new pair beside the old one in own, until the next load sets it aside.
    const QStringList ownFiles = TestFiles::entries(own(folder));
    for (const QString& file : {after.certificate, after.key, before.certificate, before.key})
        QVERIFY2(ownFiles.contains(file), qPrintable(name + ": " + file));
    const CertificateDetails installed =
        CertificateDetails::fromFile(own(folder, after.certificate));
    QCOMPARE(installed.issuerCommonName(), QStringLiteral("Plant Issuing CA"));
    QCOMPARE(installed.publicKeyDer(), CertificateDetails::publicKeyOfPrivateKey(key, kPassword));
    QCOMPARE(TestFiles::read(own(folder, after.key)), key);
    QVERIFY(QFile::permissions(own(folder, after.key)) ==
            (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
             QFileDevice::WriteUser));
    QCOMPARE(TestFiles::read(signedFolder() + '/' + name + ".pem").contains("BEGIN CERTIFICATE"),
             true);
    const QStringList issuers = TestFiles::entries(folder + "/PKI_SECURITY/issuers");
    QCOMPARE(issuers.size(), 2);
    QVERIFY(issuers.filter("Plant Root CA [").size() == 1);
    QVERIFY(issuers.filter("Plant Issuing CA [").size() == 1);
    // Both authorities' lists, each under its authority's name.
    const QStringList lists = TestFiles::entries(folder + "/PKI_SECURITY/crl");
    QCOMPARE(lists.size(), 2);
    QVERIFY(lists.filter("Plant Root CA [").size() == 1);
    QVERIFY(lists.filter("Plant Issuing CA [").size() == 1);
}

void tst_CaBatch::requestsForEveryConfiguration()
{
    QVERIFY(makeConfigurations());
    QString out;
    QString err;
    QCOMPARE(run({QStringLiteral("--request"), configurations(), requests()}, &out, &err), 0);
    QVERIFY2(out.contains(QStringLiteral("3 of 3 requests written.")), qPrintable(out));
    QCOMPARE(TestFiles::entries(requests()), (QStringList{"Line1.csr", "Line2.csr", "Line3.csr"}));
    for (const QString& name : kNames) {
        const QString folder = configuration(name);
        const QByteArray key = TestFiles::read(own(folder, named(folder).key));
        const QByteArray pem = TestFiles::read(requests() + '/' + name + ".csr");
        QVERIFY2(pem.startsWith("-----BEGIN CERTIFICATE REQUEST-----"), pem.constData());
        QVERIFY(OwnCertificateRequest::isRequestFor(
            pem, CertificateDetails::publicKeyOfPrivateKey(key, kPassword)));
        QVERIFY2(out.contains(name + QStringLiteral(": request written to ") + requests() + '/' +
                              name + ".csr"),
                 qPrintable(out));
    }
    // One configuration folder alone gives one request.
    const QString single = m_dir->filePath(QStringLiteral("single"));
    QCOMPARE(run({QStringLiteral("--request"), configuration("Line2"), single}, &out, &err), 0);
    QCOMPARE(TestFiles::entries(single), QStringList{"Line2.csr"});
}

struct RequestRefusal
{
    enum Breakage
    {
        KeyMissing,
        KeyDoesNotOpen,
        NoKeyNamed
    } breakage;
    const char* reason;
};
Q_DECLARE_METATYPE(RequestRefusal)

void tst_CaBatch::requestRefusals_data()
{
    QTest::addColumn<RequestRefusal>("row");
    QTest::newRow("no key") << RequestRefusal{RequestRefusal::KeyMissing, "cannot be read"};
    QTest::newRow("key does not open") << RequestRefusal{
        RequestRefusal::KeyDoesNotOpen, "does not open with the runtime's password"};
    QTest::newRow("document names no key")
        << RequestRefusal{RequestRefusal::NoKeyNamed, "names no private key"};
}

void tst_CaBatch::requestRefusals()
{
    QFETCH(RequestRefusal, row);
    QVERIFY(makeConfigurations());
    const QString broken = configuration("Line2");
    const QString key = own(broken, named(broken).key);
    switch (row.breakage) {
    case RequestRefusal::KeyMissing:
        QVERIFY(QFile::remove(key));
        break;
    case RequestRefusal::KeyDoesNotOpen:
        QVERIFY(TestFiles::write(key,
                                 "-----BEGIN PRIVATE KEY-----\nAAAA\n-----END PRIVATE KEY-----\n"));
        break;
    case RequestRefusal::NoKeyNamed: {
        const QString path = broken + "/configuration.xml";
        QByteArray text = TestFiles::read(path);
        text.replace("ApplicationPrivateKey=", "Unnamed=");
        QVERIFY(TestFiles::write(path, text));
        break;
    }
    }
    QString out;
    QString err;
    QCOMPARE(run({QStringLiteral("--request"), configurations(), requests()}, &out, &err), 4);
    QCOMPARE(TestFiles::entries(requests()), (QStringList{"Line1.csr", "Line3.csr"}));
    const QString line = out.split('\n').filter(QStringLiteral("Line2: refused, ")).value(0);
    QVERIFY2(line.contains(QLatin1String(row.reason)), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("2 of 3 requests written. Refused: Line2.")),
             qPrintable(out));
}

struct BadCommandLine
{
    QStringList arguments; // {DIR}, {OUT}, {IN}, {EMPTY} stand for folders of the run
    const char* message;
};
Q_DECLARE_METATYPE(BadCommandLine)

void tst_CaBatch::badCommandLines_data()
{
    QTest::addColumn<BadCommandLine>("row");
    QTest::newRow("request without its output folder")
        << BadCommandLine{{"--request", "{DIR}"}, "--request needs two folders"};
    QTest::newRow("import without its input folder")
        << BadCommandLine{{"--import-signed", "{DIR}"}, "--import-signed needs two folders"};
    QTest::newRow("request with --check")
        << BadCommandLine{{"--request", "{DIR}", "{OUT}", "--check"}, "runs on its own"};
    QTest::newRow("both commands")
        << BadCommandLine{{"--request", "--import-signed", "{DIR}", "{OUT}"}, "runs on its own"};
    QTest::newRow("no configuration in the folder")
        << BadCommandLine{{"--request", "{EMPTY}", "{OUT}"}, "is neither a configuration"};
    QTest::newRow("configurations folder missing")
        << BadCommandLine{{"--import-signed", "{DIR}/missing", "{IN}"}, "missing"};
    QTest::newRow("input folder missing") << BadCommandLine{
        {"--import-signed", "{DIR}", "{IN}/missing"}, "of signed certificates cannot be read"};
}

void tst_CaBatch::badCommandLines()
{
    QFETCH(BadCommandLine, row);
    QVERIFY(makeConfigurations());
    QVERIFY(QDir().mkpath(m_dir->filePath("empty")));
    QVERIFY(QDir().mkpath(m_dir->filePath("in")));
    QStringList arguments;
    for (QString argument : row.arguments) {
        argument.replace("{DIR}", configurations());
        argument.replace("{OUT}", requests());
        argument.replace("{IN}", m_dir->filePath("in"));
        argument.replace("{EMPTY}", m_dir->filePath("empty"));
        arguments << argument;
    }
    const auto before = TestFiles::snapshot(configurations());
    QString out;
    QString err;
    QCOMPARE(run(arguments, &out, &err), 1);
    QVERIFY2(err.contains(QLatin1String(row.message)), qPrintable(err));
    QCOMPARE(TestFiles::snapshot(configurations()), before);
}

void tst_CaBatch::batchInstallsEveryCertificate()
{
    QVERIFY(makeConfigurations());
    QMap<QString, Named> before;
    QMap<QString, QByteArray> keys;
    for (const QString& name : kNames) {
        before[name] = named(configuration(name));
        keys[name] = TestFiles::read(own(configuration(name), before[name].key));
    }
    QVERIFY2(requestAndSign(), qPrintable(m_failure));
    // A chain in one file: the leaf with its intermediate.
    QVERIFY(TestFiles::write(signedFolder() + "/Line3.pem",
                             TestFiles::read(signedFolder() + "/Line3.pem") +
                                 TestFiles::read(ca("issuing", "ca.pem"))));

    // A pair a manager session left waiting, never saved, gives way.
    const QString staged = configuration("Line2") + "/PKI_SECURITY/staged";
    QVERIFY(TestFiles::write(
        staged + "/Waiting [00].der",
        TestFiles::read(own(configuration("Line2"), before["Line2"].certificate))));
    QVERIFY(TestFiles::write(staged + "/Waiting [00].pem", keys["Line2"]));

    QString out;
    QString err;
    QCOMPARE(run({QStringLiteral("--import-signed"), configurations(), signedFolder()}, &out, &err),
             0);
    QCOMPARE(TestFiles::entries(staged), QStringList());
    QVERIFY2(out.contains(QStringLiteral("3 of 3 configurations have their signed certificate.")),
             qPrintable(out));
    for (const QString& name : kNames) {
        QVERIFY2(out.contains(name + QStringLiteral(": installed \"") + name), qPrintable(out));
        verifyInstalled(name, before[name], keys[name]);
    }
    QVERIFY2(!out.contains(QStringLiteral("Matches no configuration")), qPrintable(out));

    // Again: nothing to do, nothing refused.
    const auto installed = TestFiles::snapshot(configurations());
    QCOMPARE(run({QStringLiteral("--import-signed"), configurations(), signedFolder()}, &out, &err),
             0);
    QVERIFY2(out.contains(QStringLiteral("Line1: unchanged")), qPrintable(out));
    QCOMPARE(TestFiles::snapshot(configurations()), installed);

    // The check finds no fault, and the next load keeps the signed pair and
    // sets the old one aside.
    QCOMPARE(run({QStringLiteral("--check"), configurations()}, &out, &err), 0);
    const QString line1 = configuration("Line1");
    const Named signedPair = named(line1);
    QCOMPARE(run({QStringLiteral("--plugin-dir"), qEnvironmentVariable("TRV_PLUGIN_DIR"),
                  QStringLiteral("--complete"), line1},
                 &out, &err),
             0);
    QCOMPARE(named(line1).certificate, signedPair.certificate);
    QCOMPARE(TestFiles::entries(own(line1)), (QStringList{signedPair.certificate, signedPair.key}));
    QVERIFY(TestFiles::entries(line1 + "/PKI_SECURITY/superseded")
                .contains(before["Line1"].certificate));
}

struct Refusal
{
    enum Fault
    {
        AnotherKey,
        Revoked,
        IssuerMissing
    } fault;
    const char* reason;
};
Q_DECLARE_METATYPE(Refusal)

void tst_CaBatch::refusedForItsConfigurationAlone_data()
{
    QTest::addColumn<Refusal>("row");
    QTest::newRow("certificate for another key")
        << Refusal{Refusal::AnotherKey, "no signed certificate carries the public key"};
    QTest::newRow("revoked") << Refusal{Refusal::Revoked, "is revoked by the revocation list of "
                                                          "\"Plant Issuing CA\""};
    QTest::newRow("issuer missing")
        << Refusal{Refusal::IssuerMissing, "no issuer: the certificate of \"Plant Other CA\""};
}

void tst_CaBatch::refusedForItsConfigurationAlone()
{
    QFETCH(Refusal, row);
    QVERIFY(makeConfigurations());
    QMap<QString, Named> before;
    QMap<QString, QByteArray> keys;
    for (const QString& name : kNames) {
        before[name] = named(configuration(name));
        keys[name] = TestFiles::read(own(configuration(name), before[name].key));
    }
    QVERIFY2(requestAndSign(), qPrintable(m_failure));
    const QString line2 = signedFolder() + "/Line2.pem";
    switch (row.fault) {
    case Refusal::AnotherKey: {
        // The authority signed a request of someone else's key in its place.
        QVERIFY(openssl(m_dir->path(),
                        {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "other.key",
                         "-out", "other.csr", "-subj", "/CN=Line2_UA_Server"}));
        QVERIFY(sign("issuing", m_dir->filePath("other.csr"), line2 + ".new"));
        QVERIFY(QFile::remove(line2) && QFile::rename(line2 + ".new", line2));
        break;
    }
    case Refusal::Revoked:
        QVERIFY(openssl(ca("issuing"), {"ca", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile",
                                        "ca.key", "-revoke", line2}));
        QVERIFY(
            openssl(ca("issuing"), {"ca", "-config", "ca.cnf", "-cert", "ca.pem", "-keyfile",
                                    "ca.key", "-gencrl", "-out", signedFolder() + "/issuing.crl"}));
        break;
    case Refusal::IssuerMissing:
        // Signed by another intermediate whose certificate is nowhere.
        QVERIFY(makeAuthority("other", "Plant Other CA", "root"));
        QVERIFY(QFile::remove(line2));
        QVERIFY(sign("other", requests() + "/Line2.csr", line2));
        break;
    }
    const auto untouched = TestFiles::snapshot(configuration("Line2"));

    QString out;
    QString err;
    QCOMPARE(run({QStringLiteral("--import-signed"), configurations(), signedFolder()}, &out, &err),
             4);
    const QString refused = out.split('\n').filter(QStringLiteral("Line2: refused, ")).value(0);
    QVERIFY2(refused.contains(QLatin1String(row.reason)), qPrintable(out));
    QVERIFY2(refused.endsWith(QStringLiteral("the configuration is unchanged.")), qPrintable(out));
    QCOMPARE(TestFiles::snapshot(configuration("Line2")), untouched);
    QVERIFY2(out.contains(QStringLiteral(
                 "2 of 3 configurations have their signed certificate. Refused: Line2.")),
             qPrintable(out));
    QCOMPARE(out.contains(QStringLiteral("Matches no configuration's key: Line2_UA_Server (") +
                          line2 + ')'),
             row.fault == Refusal::AnotherKey);
    for (const QString& name : {QStringLiteral("Line1"), QStringLiteral("Line3")}) {
        QVERIFY2(out.contains(name + QStringLiteral(": installed")), qPrintable(out));
        verifyInstalled(name, before[name], keys[name]);
    }
}

void tst_CaBatch::servedWithTheChain()
{
#if defined(TRV_NODE) && defined(TRV_INTEROP_DIR)
    QVERIFY(makeConfigurations());
    QVERIFY2(requestAndSign(), qPrintable(m_failure));
    QString out;
    QString err;
    QCOMPARE(run({QStringLiteral("--import-signed"), configurations(), signedFolder()}, &out, &err),
             0);

    // The client holds the authorities' lists as the configuration got them.
    QStringList lists;
    const QString crl = configuration("Line1") + "/PKI_SECURITY/crl";
    for (const QString& name : TestFiles::entries(crl))
        lists << crl + '/' + name;
    auto connect = [&](const QStringList& trusted, QByteArray* output) {
        QProcess client;
        client.setProcessChannelMode(QProcess::MergedChannels);
        client.start(QStringLiteral(TRV_NODE),
                     QStringList{QStringLiteral("--security-revert=CVE-2023-46809"),
                                 QStringLiteral(TRV_INTEROP_DIR "/cachain.js"),
                                 QStringLiteral("--modules"), QStringLiteral(TRV_INTEROP_MODULES),
                                 configuration("Line1")} +
                         trusted + lists);
        const bool finished = client.waitForFinished(90000);
        *output = client.readAll();
        return finished && client.exitStatus() == QProcess::NormalExit && client.exitCode() == 0;
    };
    QByteArray output;
    QVERIFY2(connect({ca("root", "ca.pem"), ca("issuing", "ca.pem")}, &output), output.constData());
    QVERIFY2(output.contains("OK\n"), output.constData());
    // A client that trusts none of the company's authorities is refused.
    QVERIFY2(!connect({}, &output), output.constData());
    QVERIFY2(output.contains("server Certificate verification failed"), output.constData());
#else
    QFAIL("node was not found when the build was configured (scripts/setup.sh installs nodejs)");
#endif
}

TRV_TEST_MAIN(tst_CaBatch)
#include "tst_cabatch.moc"
