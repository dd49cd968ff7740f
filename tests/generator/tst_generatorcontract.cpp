/*
 * Checks the contract that builds argument lists for the certificate generator and reads its
 * output back, from string rules up to real certificates. The first tests compare names, quoting,
 * argument lists, refusals and parsed output with fixed texts and start no process. The later ones
 * turn parameters into arguments, run the generator in a temporary store, and inspect the
 * resulting certificate, key or request through the probe. Expected values are thus checked
 * against what ends up in the files, not just against the arguments passed.
 */
#include "GeneratorProbe.h"

#include <CertificateGeneratorContract.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <openssl/x509.h>

using Contract = CertificateGeneratorContract;
using Probe = GeneratorProbe;
Q_DECLARE_METATYPE(Rdns)

namespace {

// This emoji lies outside the Basic Multilingual Plane, so one of them is one code point but two
// QString units and four UTF-8 bytes. That tells apart limits counted in characters, units and
// bytes.
QString emoji(int count)
{
    return QString::fromUtf8("😀").repeated(count);
}

// The parameters of a test run: a small key, so that many runs stay quick.
Contract::Parameters parameters(const QString& store, const QString& serverName,
                                const QString& password = QStringLiteral("Pa55-Secret"))
{
    // Other hosts and the application URI are left at their defaults, and tests that need them set
    // them afterwards. The argument list test fills its own parameters instead, because it expects
    // the default key size of 2048.
    Contract::Parameters p;
    p.storePath = store;
    p.serverName = serverName;
    p.hostName = QStringLiteral("plant-pc");
    p.password = password;
    p.keySize = 1024;
    return p;
}

// The URI as the certificate holds it: an IA5String, bytes outside ASCII
// percent-encoded.
QString inCertificate(const QString& uri)
{
    QString text;
    for (const char c : uri.toUtf8()) {
        // Where char is signed, a byte such as 0xC3 would be negative and pass the test for ASCII
        // below; the cast prevents that.
        const auto byte = static_cast<unsigned char>(c);
        // In the pattern the first percent sign is literal and %1 takes the two hex digits. An ü,
        // bytes C3 BC, becomes %C3%BC, while ASCII stays as it is, blanks and quotes included.
        text += byte < 0x80 ? QString(QLatin1Char(c))
                            : QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return text;
}

QString commonNameOf(X509* certificate)
{
    char text[1024] = {};
    // The result is the length of the text, or negative if the subject has no CN. The buffer has
    // room to spare: the longest CN used here, 64 emoji, takes 256 bytes.
    const int length = X509_NAME_get_text_by_NID(X509_get_subject_name(certificate), NID_commonName,
                                                 text, sizeof text);
    return length < 0 ? QString() : QString::fromUtf8(text, length);
}

// Puts the output into a list so that one comparison covers it whole. The order must match the
// expected lists of the readOutput rows: key, certificate, thumbprint, request, error.
QStringList fields(const Contract::Output& output)
{
    return {output.privateKeyFilePath, output.publicKeyFilePath, output.thumbprint,
            output.requestFilePath, output.error};
}

} // namespace

// Qt Test runs the slots in the order declared, and a slot ending in _data supplies the rows for
// the slot of the same name. As the class with Q_OBJECT is defined in a source file, the moc
// output has to be included at the end.
class tst_GeneratorContract : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void commonName_data();
    void commonName();
    void quoting_data();
    void quoting();
    void argumentLists();
    void refusals_data();
    void refusals();
    void readOutput_data();
    void readOutput();
    void hostileServerNames_data();
    void hostileServerNames();
    void passwords_data();
    void passwords();
    void hosts_data();
    void hosts();
    void signingRequest();
};

// Qt Test calls this slot first and skips the remaining tests if it fails, so an absent generator
// shows as one clear failure with its path.
void tst_GeneratorContract::initTestCase()
{
    QVERIFY2(QFileInfo(Probe::generatorPath()).isExecutable(), qPrintable(Probe::generatorPath()));
}

// A name of up to 64 code points stays whole; a longer one is cut to its first 63 and gets an
// asterisk, which makes 64 again.
void tst_GeneratorContract::commonName_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("commonName");
    QTest::newRow("short") << "Line 1"
                           << "Line 1";
    QTest::newRow("64 characters") << QString(64, 'x') << QString(64, 'x');
    QTest::newRow("65 characters") << QString(65, 'x') << QString(63, 'x') + '*';
    // Code points, not UTF-16 units: 64 emoji are 128 units.
    QTest::newRow("64 emoji") << emoji(64) << emoji(64);
    QTest::newRow("65 emoji") << emoji(65) << emoji(63) + '*';
    // 62 letters, the emoji and two more letters are 65 code points. The emoji is the last one
    // kept, so both of its surrogates must survive the cut.
    QTest::newRow("emoji as character 63")
        << QString(62, 'x') + emoji(1) + "yz" << QString(62, 'x') + emoji(1) + '*';
    // Here the emoji is the 64th of 65 code points and must go entirely. A cut after 64 units
    // would leave half of it before the asterisk.
    QTest::newRow("emoji as character 64")
        << QString(63, 'x') + emoji(1) + 'y' << QString(63, 'x') + '*';
    // 64 code points but 65 units: a length check by QString::size() would shorten this name
    // needlessly.
    QTest::newRow("emoji as character 64, whole")
        << QString(63, 'x') + emoji(1) << QString(63, 'x') + emoji(1);
}

void tst_GeneratorContract::commonName()
{
    QFETCH(QString, serverName);
    QFETCH(QString, commonName);
    QCOMPARE(Contract::commonName(serverName), commonName);
}

// The two quoting rules differ. A subject value needs quotes if it is empty, holds a slash or a
// quote, or has a blank or tab at an end; an option value needs them if it is empty or starts with
// a quote or a dash. Within quotes, each quote is doubled.
void tst_GeneratorContract::quoting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("subjectValue");
    QTest::addColumn<QString>("optionValue");
    QTest::newRow("plain") << "Line 3"
                           << "Line 3"
                           << "Line 3";
    QTest::newRow("empty") << ""
                           << "\"\""
                           << "\"\"";
    QTest::newRow("slash") << "a/b"
                           << "\"a/b\""
                           << "a/b";
    // A quote in the middle matters to the subject alone: a"b becomes "a""b" there, while the
    // option value passes unchanged.
    QTest::newRow("quote inside") << "a\"b"
                                  << "\"a\"\"b\""
                                  << "a\"b";
    // A leading quote would be read as the start of a quoted value, so both forms wrap it. The
    // three quotes at the start are the opening one and the doubled first character.
    QTest::newRow("quote first") << "\"q\" x"
                                 << "\"\"\"q\"\" x\""
                                 << "\"\"\"q\"\" x\"";
    QTest::newRow("blank first") << " x"
                                 << "\" x\""
                                 << " x";
    QTest::newRow("tab last") << "x\t"
                              << "\"x\t\""
                              << "x\t";
    QTest::newRow("dash first") << "-pw"
                                << "-pw"
                                << "\"-pw\"";
    // Equals signs, commas, plus signs and backslashes get neither quotes nor escapes, so a
    // backslash must not be doubled in either form.
    QTest::newRow("nothing special") << "a=b, c+d\\ S\u00fcd \U0001F600"
                                     << "a=b, c+d\\ S\u00fcd \U0001F600"
                                     << "a=b, c+d\\ S\u00fcd \U0001F600";
}

void tst_GeneratorContract::quoting()
{
    QFETCH(QString, value);
    QFETCH(QString, subjectValue);
    QFETCH(QString, optionValue);
    QCOMPARE(Contract::quotedSubjectValue(value), subjectValue);
    QCOMPARE(Contract::quotedOptionValue(value), optionValue);
}

// The lists the plug-in and the certificates manager pass today, with the hosts added.
void tst_GeneratorContract::argumentLists()
{
    // The key size stays unset, so the 2048 expected below is the default. PLANT-PC differs from
    // the host name in case alone and must not appear a second time in -domainNames.
    Contract::Parameters p;
    p.storePath = "/tmp/store";
    p.serverName = "Line 1 Server";
    p.hostName = "plant-pc";
    p.otherHosts = QStringList{"plant-pc.example.com", "192.168.1.20", "::1", "PLANT-PC"};
    p.password = "secret";
    const QStringList subject{
        "-subjectName",    "O=Brantel IA GmbH/OU=IA/CN=Line 1 Server/DC=plant-pc",
        "-applicationUri", "urn:plant-pc/Brantel/linkCOREHub/OpcUA/Line 1 Server",
        "-domainNames",    "plant-pc,plant-pc.example.com,192.168.1.20,::1"};
    // Starts with text so that the checks below prove a successful call clears the refusal instead
    // of leaving an old one standing.
    QString refusal = "not set";
    QCOMPARE(
        Contract::issueArguments(p, &refusal),
        QStringList({"-command", "issue", "-storePath", "/tmp/store"}) + subject +
            QStringList({"-pem", "true", "-pw", "secret", "-keySize", "2048", "-hashSize", "256"}));
    QCOMPARE(refusal, QString());
    // The request works with an existing key, so it carries that key's path and no -pem or
    // -keySize. The subject, URI and host options must equal those of issue, or the request would
    // describe another server.
    QCOMPARE(Contract::requestArguments(p, "/tmp/own/key.pem", &refusal),
             QStringList({"-command", "request", "-storePath", "/tmp/store", "-privateKeyFilePath",
                          "/tmp/own/key.pem", "-pw", "secret"}) +
                 subject + QStringList({"-hashSize", "256"}));
    QCOMPARE(refusal, QString());

    // A URI given replaces the pattern's.
    p.applicationUri = "urn:other";
    // Index 7 is the value after -applicationUri: command, store path and subject take up indexes
    // 0 to 5, and the option name is 6.
    QCOMPARE(Contract::issueArguments(p).value(7), QStringLiteral("urn:other"));
}

void tst_GeneratorContract::refusals_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    const QChar nul(0);
    // The first half of a surrogate pair without the second. It is no character and has no valid
    // UTF-8 form, so it could not reach the generator unchanged.
    const QChar halfEmoji(0xD83D);
    QTest::newRow("NUL in the password") << "password" << QString("Geheim") + nul + "123"
                                         << "password holds a NUL";
    QTest::newRow("broken character in the password")
        << "password" << QString("Geheim") + halfEmoji << "password holds a broken character";
    QTest::newRow("empty password") << "password"
                                    << ""
                                    << "password is empty";
    QTest::newRow("1025 bytes") << "password" << QString(1025, 'g') << "longer than 1024 bytes";
    QTest::newRow("2000 bytes") << "password" << QString(2000, 'g') << "longer than 1024 bytes";
    // The limit counts UTF-8 bytes, not characters: 513 umlauts of two bytes each make 1026,
    // though 513 characters would look well within it.
    QTest::newRow("513 umlauts, 1026 bytes")
        << "password" << QString(513, QChar(0xFC)) << "longer than 1024 bytes";
    QTest::newRow("NUL in the server name")
        << "serverName" << QString("Line") + nul << "server name holds a NUL";
    QTest::newRow("broken character in the server name")
        << "serverName" << QString(QChar(0xDE00)) + "Pump"
        << "server name holds a broken";
    QTest::newRow("NUL in the store path")
        << "storePath" << QString("/tmp/") + nul << "store path holds a NUL";
    // Hosts are joined with commas into one -domainNames value, so this single host would be read
    // as the two hosts a and b.
    QTest::newRow("comma in a host") << "otherHost"
                                     << "a,b"
                                     << "\"a,b\" holds a comma";
    QTest::newRow("NUL in the URI")
        << "applicationUri" << QString("urn:") + nul << "application URI holds a NUL";
    QTest::newRow("NUL in the key path")
        << "keyPath" << QString("/tmp/key") + nul << "private key path holds a NUL";
}

void tst_GeneratorContract::refusals()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);
    // Starts from valid values and spoils one of them, so the refusal can come from that field
    // alone. A field name not listed below ends up as the key path.
    Contract::Parameters p = parameters("/tmp/store", "Line 1");
    QString keyPath = "/tmp/key.pem";
    if (field == "password")
        p.password = value;
    else if (field == "serverName")
        p.serverName = value;
    else if (field == "storePath")
        p.storePath = value;
    else if (field == "otherHost")
        p.otherHosts << value;
    else if (field == "applicationUri")
        p.applicationUri = value;
    else
        keyPath = value;

    QString issueRefusal;
    const QStringList issue = Contract::issueArguments(p, &issueRefusal);
    QString requestRefusal;
    QVERIFY(Contract::requestArguments(p, keyPath, &requestRefusal).isEmpty());
    QVERIFY2(requestRefusal.contains(message), qPrintable(requestRefusal));
    // Issue takes no key path, so a bad one must not stop it. For the other fields both builders
    // and refusalFor must give the same text, whichever a caller asks.
    if (field == "keyPath") {
        QVERIFY(!issue.isEmpty());
        QCOMPARE(issueRefusal, QString());
    } else {
        QVERIFY(issue.isEmpty());
        QCOMPARE(issueRefusal, requestRefusal);
        QCOMPARE(Contract::refusalFor(p), issueRefusal);
    }
    // A refusal may be shown or logged, so it must not repeat the password. The three markers
    // cover the password rows: Geheim, the long runs of g and the umlauts.
    QVERIFY(!requestRefusal.contains("Geheim") && !requestRefusal.contains("ggg") &&
            !requestRefusal.contains(QChar(0xFC)));
}

// The option name ends at the first blank and the rest of the line is the value, so paths need no
// quotes. An option that does not occur leaves its field empty.
void tst_GeneratorContract::readOutput_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("fields"); // key, certificate, thumbprint, request, error
    QTest::newRow("issue") << QByteArray("-privateKeyFilePath /s/private/A [T].pem\n"
                                         "-publicKeyFilePath /s/certs/A [T].der\n"
                                         "-thumbprint 0A1B\n")
                           << QStringList{"/s/private/A [T].pem", "/s/certs/A [T].der", "0A1B", "",
                                          ""};
    // The blank before the line end belongs to the path and must not be trimmed. The literal is
    // split because the d after \xbc would otherwise be read as another hex digit.
    QTest::newRow("request, UTF-8, blank at the end")
        << QByteArray("-requestFilePath /s/requests/S\xc3\xbc"
                      "d [K].csr \n")
        << QStringList{"", "", "", QString::fromUtf8("/s/requests/Süd [K].csr "), ""};
    QTest::newRow("line ends of Windows") << QByteArray("-requestFilePath C:\\s\\r.csr\r\n")
                                          << QStringList{"", "", "", "C:\\s\\r.csr", ""};
    // The usage text names -privateKeyFilePath, but not at the start of a line, so it must not
    // fill the key field.
    QTest::newRow("error and usage")
        << QByteArray("-error Option -pw is empty\nusage: -command issue -storePath <folder>\n"
                      "       -command request -privateKeyFilePath <key.pem>\n")
        << QStringList{"", "", "", "", "Option -pw is empty"};
    QTest::newRow("first error only")
        << QByteArray("-error one\n-error two\n") << QStringList{"", "", "", "", "one"};
    // A bare -error still has to give a text, since callers see failure by the error field not
    // being empty.
    QTest::newRow("error without message")
        << QByteArray("-error\n")
        << QStringList{"", "", "", "", "The certificate generator reported an error."};
    // No output gives no error text either, so an empty error alone does not prove success; the
    // tests that run the generator check its exit code as well.
    QTest::newRow("nothing") << QByteArray() << QStringList{"", "", "", "", ""};
}

void tst_GeneratorContract::readOutput()
{
    QFETCH(QByteArray, output);
    QFETCH(QStringList, fields);
    // The fetched variable hides the helper of the same name, hence the leading colons.
    QCOMPARE(::fields(Contract::readOutput(output)), fields);
}

void tst_GeneratorContract::hostileServerNames_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::newRow("quote before a slash") << "Line1\"/OU=evil";
    // With plain quotes around it this name would give CN="Line1"/OU=evil/CN="x", three
    // well-formed parts. Doubling its quotes keeps it a single value.
    QTest::newRow("closing and opening quotes") << "Line1\"/OU=evil/CN=\"x";
    QTest::newRow("a quote") << "\"";
    QTest::newRow("quotes only") << "\"\"\"\"";
    QTest::newRow("in quotes") << "\"Server\"";
    QTest::newRow("slashes") << "/a/b/";
    QTest::newRow("equals signs") << "=CN=x=";
    QTest::newRow("blanks at the ends") << "  Server 1  ";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("backslashes") << "C:\\Server\\\"x\"\\";
    QTest::newRow("commas and plus") << "a, b + c; d";
    QTest::newRow("dash first") << "-command issue";
    // Filling a text by repeated calls of QString::arg would replace markers that came in with the
    // name; they must arrive literally.
    QTest::newRow("percent markers") << "%1 %2 %s";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Anlage Süd – 温度");
    QTest::newRow("emoji") << QString::fromUtf8("Pump 😀 🚀");
    QTest::newRow("64 emoji") << emoji(64);
    QTest::newRow("65 emoji") << emoji(65);
    QTest::newRow("emoji as character 63") << QString(62, 'x') + emoji(1) + "yz";
    // The name has 68 characters, so its short form is 62 letters, the quote and an asterisk.
    // Shortening has to come before quoting, or the cut could split a doubled quote and leave the
    // value open.
    QTest::newRow("65 characters with a quote at 63") << QString(62, 'x') + "\"/OU=y";
}

// Whatever the name, the certificate's CN is the name (or its short form) and
// nothing else: no part of the name becomes a subject part of its own.
void tst_GeneratorContract::hostileServerNames()
{
    QFETCH(QString, serverName);
    // Each row gets a store of its own, deleted with this object at the end of the function, so
    // the certificate found cannot stem from an earlier row.
    QTemporaryDir temp;
    const Contract::Parameters p = parameters(temp.filePath("store"), serverName);
    const QStringList arguments = Contract::issueArguments(p);
    QVERIFY(!arguments.isEmpty());
    const Probe::Run run = Probe::run(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.out));
    const Contract::Output output = Contract::readOutput(run.out.toUtf8());
    QCOMPARE(output.error, QString());
    // The paths the contract reads from the output must agree with those the probe reports for the
    // run, blanks and non-ASCII characters included.
    QCOMPARE(output.publicKeyFilePath, run.certificatePath);
    QCOMPARE(output.privateKeyFilePath, run.privateKeyPath);

    Probe::CertificatePtr certificate = Probe::loadCertificate(output.publicKeyFilePath);
    QVERIFY(certificate);
    const QString commonName = Contract::commonName(serverName);
    QCOMPARE(commonNameOf(certificate.get()), commonName);
    // Comparing the whole subject, in order, catches an additional part even when the CN itself is
    // right.
    QCOMPARE(
        Probe::rdns(X509_get_subject_name(certificate.get())),
        Rdns({{"O", "Brantel IA GmbH"}, {"OU", "IA"}, {"CN", commonName}, {"DC", "plant-pc"}}));
    // The URI comes first among the alternative names and keeps the full server name; the
    // 64-character limit shortens the CN alone.
    QCOMPARE(Probe::altNames(certificate.get()).value(0),
             "URI:" + inCertificate("urn:plant-pc/Brantel/linkCOREHub/OpcUA/" + serverName));
}

void tst_GeneratorContract::passwords_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("plain") << "linkCOREHub-UA-Key";
    QTest::newRow("leading dash") << "-secret";
    // Unquoted, this value would look like the next option. The leading dash makes the contract
    // send it in quotes, and the generator has to remove them again.
    QTest::newRow("an option name") << "-pw";
    QTest::newRow("another option name") << "-command";
    QTest::newRow("in double quotes") << "\"secret\"";
    QTest::newRow("a quote") << "\"";
    QTest::newRow("two quotes") << "\"\"";
    QTest::newRow("quote inside") << "a\"b";
    QTest::newRow("quote first") << "\"abc";
    QTest::newRow("blanks") << " pass word ";
    QTest::newRow("a blank") << " ";
    QTest::newRow("umlauts") << QString::fromUtf8("Schlüssel äöüß");
    QTest::newRow("emoji") << QString::fromUtf8("🔑 key");
    QTest::newRow("backslashes") << "\\\"\\";
    QTest::newRow("shell characters") << "$(id);`x`|&*";
    QTest::newRow("1024 bytes, the most") << QString(1023, 'a') + '-';
    // Exactly at the limit: 512 times two bytes is 1024. One umlaut more is the refused row of
    // 1026 bytes.
    QTest::newRow("512 umlauts, 1024 bytes") << QString(512, QChar(0xE4));
}

// The key opens with exactly the password given, every byte of it, and with
// nothing shorter.
void tst_GeneratorContract::passwords()
{
    QFETCH(QString, password);
    QTemporaryDir temp;
    const QStringList arguments =
        Contract::issueArguments(parameters(temp.filePath("store"), "Line 1", password));
    QVERIFY(!arguments.isEmpty());
    const Probe::Run run = Probe::run(arguments);
    // The output is cut to 500 characters to keep the failure message readable.
    QVERIFY2(run.exitCode == 0, qPrintable(run.out.left(500)));

    const QByteArray bytes = password.toUtf8();
    Probe::CertificatePtr certificate = Probe::loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    Probe::KeyPtr key = Probe::openKey(run.privateKeyPath, bytes);
    QVERIFY(key);
    // Opening the key proves the password, not that the key fits; this compares it with the public
    // key in the certificate.
    QCOMPARE(X509_check_private_key(certificate.get(), key.get()), 1);
    // Dropping the last byte must be enough to fail, which shows that the end of a long password
    // counts too. For a password of one byte this tries the empty one.
    QVERIFY(!Probe::openKey(run.privateKeyPath, bytes.left(bytes.size() - 1)));
    // OpenSSL's own decoder, the way most servers open the key.
    QVERIFY(Probe::decodeKey(run.privateKeyPath, bytes));
}

void tst_GeneratorContract::hosts_data()
{
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<QStringList>("otherHosts");
    QTest::addColumn<QStringList>("altNames"); // after the URI
    QTest::newRow("host only") << "plant-pc" << QStringList{} << QStringList{"DNS:plant-pc"};
    QTest::newRow("IPv6 loopback and link-local")
        << "plant-pc" << QStringList{"::1", "fe80::1"}
        << QStringList{"DNS:plant-pc", "IP:::1", "IP:fe80::1"};
    // A certificate stores an IPv6 address as 16 bytes, so the spelling given is lost and the
    // short form is read back.
    QTest::newRow("IPv6 written out") << "plant-pc" << QStringList{"2001:db8:0:0:0:0:0:1"}
                                      << QStringList{"DNS:plant-pc", "IP:2001:db8::1"};
    // The empty entry and the host name in capitals disappear, while the others keep their order.
    QTest::newRow("DNS name and IPv4, repeats left out")
        << "plant-pc" << QStringList{"plant-pc.example.com", "192.168.1.20", "PLANT-PC", "::1", ""}
        << QStringList{"DNS:plant-pc", "DNS:plant-pc.example.com", "IP:192.168.1.20", "IP:::1"};
    // An address given as host name becomes an IP entry instead of a DNS one, yet the URI and the
    // DC still carry it as text.
    QTest::newRow("the host an IPv4 address")
        << "10.0.0.7" << QStringList{} << QStringList{"IP:10.0.0.7"};
}

void tst_GeneratorContract::hosts()
{
    QFETCH(QString, hostName);
    QFETCH(QStringList, otherHosts);
    QFETCH(QStringList, altNames);
    QTemporaryDir temp;
    Contract::Parameters p = parameters(temp.filePath("store"), "Line 1");
    p.hostName = hostName;
    p.otherHosts = otherHosts;
    const Probe::Run run = Probe::run(Contract::issueArguments(p));
    QVERIFY2(run.exitCode == 0, qPrintable(run.out));
    Probe::CertificatePtr certificate = Probe::loadCertificate(run.certificatePath);
    QVERIFY(certificate);
    QCOMPARE(Probe::altNames(certificate.get()),
             QStringList{"URI:urn:" + hostName + "/Brantel/linkCOREHub/OpcUA/Line 1"} + altNames);
    // DC is the fourth part of the subject, after O, OU and CN.
    QCOMPARE(Probe::rdns(X509_get_subject_name(certificate.get())).value(3),
             qMakePair(QString("DC"), hostName));
}

// A request for the key of an issued certificate, both through the contract,
// names what the certificate names; its -pw agrees as issue's does.
void tst_GeneratorContract::signingRequest()
{
    QTemporaryDir temp;
    // Combines the hard cases: quotes, a slash and an emoji in the name, and a password that
    // starts with a dash and holds quotes. The password has 7 + 500 * 2 = 1007 bytes, just below
    // the limit.
    Contract::Parameters p = parameters(temp.filePath("store"), "Line \"1\"/North " + emoji(1),
                                        "-\"Key\" " + QString(500, QChar(0xF6)));
    p.otherHosts = QStringList{"::1", "192.168.1.20"};
    const Probe::Run issued = Probe::run(Contract::issueArguments(p));
    QCOMPARE(issued.exitCode, 0);

    // The key has to exist before it can be requested for, so issue runs first and its reported
    // key path goes in here. The same parameters supply the password that opens it.
    const Probe::Run run = Probe::run(Contract::requestArguments(
        p, Contract::readOutput(issued.out.toUtf8()).privateKeyFilePath));
    QVERIFY2(run.exitCode == 0, qPrintable(run.out));
    const Contract::Output output = Contract::readOutput(run.out.toUtf8());
    QCOMPARE(output.error, QString());
    QCOMPARE(output.requestFilePath, run.requestPath);
    QVERIFY(output.requestFilePath.startsWith(temp.filePath("store/requests/")));

    Probe::RequestPtr request = Probe::loadRequest(output.requestFilePath);
    QVERIFY(request);
    Probe::CertificatePtr certificate = Probe::loadCertificate(issued.certificatePath);
    QVERIFY(certificate);
    // Shows that the request was signed with the private key matching its public key. The call can
    // return a negative value on error, so the result is compared with 1, not tested for being
    // nonzero.
    QCOMPARE(X509_REQ_verify(request.get(), X509_REQ_get0_pubkey(request.get())), 1);
    QCOMPARE(EVP_PKEY_eq(X509_REQ_get0_pubkey(request.get()), X509_get0_pubkey(certificate.get())),
             1);
    QCOMPARE(Probe::rdns(X509_REQ_get_subject_name(request.get())),
             Probe::rdns(X509_get_subject_name(certificate.get())));
    // The comparison above would also pass if both subjects were wrong in the same way, so the CN,
    // at index 2, is checked against the name given. That name is short enough to stay whole.
    QCOMPARE(Probe::rdns(X509_REQ_get_subject_name(request.get())).value(2).second, p.serverName);
    QCOMPARE(Probe::altNames(request.get()), Probe::altNames(certificate.get()));
}

TRV_TEST_GUILESS_MAIN(tst_GeneratorContract)
#include "tst_generatorcontract.moc"
