#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <memory>

#include <arpa/inet.h>
#include <sys/stat.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

using Rdns = QList<QPair<QString, QString>>;
Q_DECLARE_METATYPE(Rdns)

namespace {

const char Password[] = "Pa55-Secret";

struct X509Free
{
    void operator()(X509* p) const { X509_free(p); }
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(GENERAL_NAMES* p) const { GENERAL_NAMES_free(p); }
    void operator()(BASIC_CONSTRAINTS* p) const { BASIC_CONSTRAINTS_free(p); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using KeyPtr = std::unique_ptr<EVP_PKEY, X509Free>;

QString generatorPath()
{
    return qEnvironmentVariable("COMMONPROGRAMFILES") +
           "/OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe";
}

// One run of the generator and what it reported.
struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
    QString privateKeyPath;
    QString certificatePath;
    QString thumbprint;
};

Run runGenerator(const QStringList& arguments)
{
    QProcess process;
    process.start(generatorPath(), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QString value = line.section(' ', 1);
        if (line.startsWith("-privateKeyFilePath "))
            run.privateKeyPath = value;
        else if (line.startsWith("-publicKeyFilePath "))
            run.certificatePath = value;
        else if (line.startsWith("-thumbprint "))
            run.thumbprint = value;
    }
    return run;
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

X509Ptr loadCertificate(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray der = file.readAll();
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return X509Ptr(d2i_X509(nullptr, &p, der.size()));
}

KeyPtr loadKey(const QString& path, const QByteArray& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray pem = file.readAll();
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    // A null callback takes the last argument as the password.
    EVP_PKEY* key =
        PEM_read_bio_PrivateKey(bio, nullptr, nullptr, const_cast<char*>(password.constData()));
    BIO_free(bio);
    ERR_clear_error();
    return KeyPtr(key);
}

QString utf8(const ASN1_STRING* value)
{
    unsigned char* text = nullptr;
    const int length = ASN1_STRING_to_UTF8(&text, value);
    if (length < 0)
        return QString();
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
    OPENSSL_free(text);
    return result;
}

Rdns subjectRdns(X509* certificate)
{
    Rdns rdns;
    const X509_NAME* name = X509_get_subject_name(certificate);
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        // Each attribute in a set of its own, in the order given.
        if (X509_NAME_ENTRY_set(entry) != i)
            rdns.append({"set?", QString::number(X509_NAME_ENTRY_set(entry))});
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry));
        rdns.append({OBJ_nid2sn(nid), utf8(X509_NAME_ENTRY_get_data(entry))});
    }
    return rdns;
}

QStringList altNames(X509* certificate)
{
    QStringList names;
    std::unique_ptr<GENERAL_NAMES, X509Free> list(static_cast<GENERAL_NAMES*>(
        X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr)));
    for (int i = 0; list && i < sk_GENERAL_NAME_num(list.get()); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(list.get(), i);
        if (name->type == GEN_URI) {
            names << "URI:" + utf8(name->d.uniformResourceIdentifier);
        } else if (name->type == GEN_DNS) {
            names << "DNS:" + utf8(name->d.dNSName);
        } else if (name->type == GEN_IPADD) {
            char text[INET6_ADDRSTRLEN] = {};
            const int family = name->d.iPAddress->length == 4 ? AF_INET : AF_INET6;
            inet_ntop(family, name->d.iPAddress->data, text, sizeof text);
            names << QString("IP:") + text;
        } else {
            names << "other";
        }
    }
    return names;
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

// Every file below root, relative to it, hidden ones included.
QStringList filesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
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
};

void tst_CertificateGenerator::initTestCase()
{
    QVERIFY2(QFileInfo(generatorPath()).isExecutable(), qPrintable(generatorPath()));
}

// The plug-in's own call: the arguments as its command string splits.
void tst_CertificateGenerator::issuesApplicationCertificate()
{
    QTemporaryDir temp;
    const QString store = temp.path() + "/PKI_SECURITY";
    const QString uri = "urn:host/Brantel/linkCOREHub/OpcUA/Server 1";
    const QDateTime before = QDateTime::currentDateTimeUtc();
    const Run run =
        runGenerator(issueArguments(store, "O=Brantel IA GmbH/OU=IA/CN=Server 1/DC=host", 2048));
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
    QCOMPARE(filesBelow(temp.path()), QStringList({"PKI_SECURITY/certs/" + base + ".der",
                                                   "PKI_SECURITY/private/" + base + ".pem"}));
    struct stat info;
    QCOMPARE(stat(QFile::encodeName(run.privateKeyPath).constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0600u);

    X509Ptr certificate = loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    X509* x = certificate.get();
    QCOMPARE(X509_get_version(x), long(X509_VERSION_3));
    QCOMPARE(subjectRdns(x),
             Rdns({{"O", "Brantel IA GmbH"}, {"OU", "IA"}, {"CN", "Server 1"}, {"DC", "host"}}));
    const X509_NAME* subject = X509_get_subject_name(x);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(ASN1_STRING_type(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, i))),
                 V_ASN1_UTF8STRING);
    QCOMPARE(X509_NAME_cmp(X509_get_issuer_name(x), subject), 0);
    QCOMPARE(altNames(x), QStringList({"URI:" + uri, "DNS:host"}));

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
    std::unique_ptr<BASIC_CONSTRAINTS, X509Free> constraints(static_cast<BASIC_CONSTRAINTS*>(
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
    QVERIFY(!loadKey(run.privateKeyPath, "wrong"));
    KeyPtr key = loadKey(run.privateKeyPath, Password);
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
    const Run run = runGenerator(issueArguments(temp.path(), "CN=x/DC=host", 1024, hashSize));
    QCOMPARE(run.exitCode, 0);
    X509Ptr certificate = loadCertificate(run.certificatePath);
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
    const Run run = runGenerator(arguments);
    QCOMPARE(run.exitCode, 0);
    X509Ptr certificate = loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(subjectRdns(certificate.get()), rdns);
    QCOMPARE(altNames(certificate.get()),
             QStringList{"URI:urn:host/Brantel/linkCOREHub/OpcUA/Server 1"} + hosts);
}

void tst_CertificateGenerator::optionsInAnyOrderQuotedAndOptional()
{
    QTemporaryDir temp;
    const QString store = temp.path() + "/new/store";
    // Quoted values, mixed-case names, no -pw, no -pem, -hashSize and -keySize left out.
    const Run run =
        runGenerator({"-lifetimeInMonths", "13", "-APPLICATIONURI", "\"urn:a,b:c\"", "-subjectName",
                      "\"CN=Plant\"", "-storepath", "\"" + store + "\"", "-command", "\"issue\""});
    QCOMPARE(run.exitCode, 0);
    X509Ptr certificate = loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(run.certificatePath, store + "/certs/Plant [" + run.thumbprint + "].der");
    QCOMPARE(altNames(certificate.get()), QStringList{"URI:urn:a,b:c"});
    QCOMPARE(EVP_PKEY_get_bits(X509_get0_pubkey(certificate.get())), 2048);
    QCOMPARE(X509_get_signature_nid(certificate.get()), NID_sha256WithRSAEncryption);
    QCOMPARE(dateTime(X509_get0_notAfter(certificate.get())),
             dateTime(X509_get0_notBefore(certificate.get())).addMonths(13));

    QFile keyFile(run.privateKeyPath);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    QVERIFY(keyFile.readAll().startsWith("-----BEGIN PRIVATE KEY-----"));
    KeyPtr key = loadKey(run.privateKeyPath, "");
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
    const QString subject = commonName.contains('/') ? "CN=\"" + commonName + "\"/DC=host"
                                                     : "CN=" + commonName + "/DC=host";
    const Run run = runGenerator(issueArguments(store, subject));
    QCOMPARE(run.exitCode, 0);
    const QString base = fileName + " [" + run.thumbprint + "]";
    QCOMPARE(filesBelow(temp.path()),
             QStringList({"store/certs/" + base + ".der", "store/private/" + base + ".pem"}));
    QVERIFY(QFile::encodeName(base + ".pem").size() < 255);
    X509Ptr certificate = loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(subjectRdns(certificate.get()).value(0), qMakePair(QString("CN"), commonName));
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
}

void tst_CertificateGenerator::refusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    QTemporaryDir temp;
    arguments.replaceInStrings(QRegularExpression("^STORE$"), temp.path() + "/store");
    const Run run = runGenerator(arguments);
    QCOMPARE(run.exitCode, 1);
    const QString errorLine = run.out.section('\n', 0, 0);
    QVERIFY2(errorLine.startsWith("-error ") && errorLine.contains(message), qPrintable(run.out));
    QVERIFY(!run.out.contains(Password) && !run.err.contains(Password));
    QCOMPARE(filesBelow(temp.path()), QStringList());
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
    const QStringList before = filesBelow(temp.path());

    const Run run = runGenerator(issueArguments(temp.path() + "/store", "CN=x/DC=host"));
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.out.startsWith("-error "), qPrintable(run.out));
    QVERIFY(!run.out.contains(Password));
    QCOMPARE(filesBelow(temp.path()), before);
    QCOMPARE(filesBelow(temp.path() + "/outside"), QStringList());
}

TRV_TEST_GUILESS_MAIN(tst_CertificateGenerator)
#include "tst_certificategenerator.moc"
