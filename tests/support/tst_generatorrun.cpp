// One run of the certificate generator for both issuers: what the generator
// leaves is checked the same way (the stricter of the two old checks) before
// the plug-in's issuer or the certificate manager's stages anything.

#include <ApplicationCertificateIssuer.h>
#include <CertificateGeneratorRun.h>
#include <OwnCertificateIssuer.h>
#include <ProductSettings.h>

#include "SectionXml.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <memory>

using Run = CertificateGeneratorRun;
using TC = TestCertificates;

namespace {

// The one password of the run. init makes the fixture pair with it and output passes it in the
// parameters, so a key made with another password has to end as KeyUnusable.
const QByteArray kPassword = "generator-run-pw";
// What the "a pair" row leaves, by name. The staged folders are compared with this list element by
// element, so its order counts too.
const QStringList kPair{QStringLiteral("app.der"), QStringLiteral("app.pem")};

} // namespace

// Puts a shell script in the generator's place, lets each row of output_data decide what that
// script leaves in the store, and compares the run's verdict with what the two issuers stage.
// QtTest calls init before each row, so a row starts with a new folder and new fixtures and sees
// nothing of the row before.
class tst_GeneratorRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void output_data();
    void output();
    void generatorMissing();

private:
    // A generator that runs body with $store (the -storePath) and $fx (the
    // folder of the fixtures) set.
    void installGenerator(const QByteArray& body);

    // Values from before the tests, which cleanupTestCase puts back once all rows are through.
    QByteArray m_savedCommonFiles;
    QByteArray m_savedAllUsers;
    // Holds the script and the fixtures. init replaces it, and the QTemporaryDir given up deletes
    // its folder with all that lies in it.
    std::unique_ptr<QTemporaryDir> m_commonFiles;
    std::unique_ptr<QTemporaryDir> m_allUsers; // no discovery server
};

void tst_GeneratorRun::initTestCase()
{
    m_savedCommonFiles = qgetenv("COMMONPROGRAMFILES");
    m_savedAllUsers = qgetenv("ALLUSERSPROFILE");
    m_allUsers.reset(new QTemporaryDir);
    // The folder has to last as long as the variable names it, which is why a member owns it and
    // not a local.
    qputenv("ALLUSERSPROFILE", m_allUsers->path().toLocal8Bit());
    // output hands neither issuer a password, while Run::issue gets one in its parameters. The
    // variable holds the same value, so all three work with one password.
    qputenv(ProductSettings::privateKeyPasswordVariable, kPassword);
}

void tst_GeneratorRun::cleanupTestCase()
{
    qputenv("COMMONPROGRAMFILES", m_savedCommonFiles);
    qputenv("ALLUSERSPROFILE", m_savedAllUsers);
}

void tst_GeneratorRun::init()
{
    m_commonFiles.reset(new QTemporaryDir);
    QVERIFY(m_commonFiles->isValid());
    const QString fx = m_commonFiles->filePath(QStringLiteral("fixtures"));
    QVERIFY(QDir().mkpath(fx));
    // server and other differ in keyIndex alone: foreign.pem has the right password but belongs to
    // another certificate. otherpw.pem is the reverse, made from the same profile with another
    // password. Each spoils one property of the key, so a KeyUnusable can be traced to it.
    TC::Profile server;
    server.commonName = QStringLiteral("Line_3");
    const TC::Pair pair = TC::pair(server, QString::fromLatin1(kPassword));
    TC::Profile other = server;
    other.keyIndex = 1;
    const TC::Profile authority = TC::authority(QStringLiteral("Plant CA"), 3);
    QVERIFY(TC::write(fx + "/cert.der", pair.certificate));
    // The same certificate as cert.der in text form. A row copies it to app.der, so that the
    // suffix is right and only the content is not DER.
    QVERIFY(TC::write(fx + "/cert.pem", TC::toPem(pair.certificate)));
    QVERIFY(TC::write(fx + "/key.pem", pair.key));
    QVERIFY(TC::write(fx + "/foreign.pem", TC::pair(other, QString::fromLatin1(kPassword)).key));
    QVERIFY(TC::write(fx + "/otherpw.pem", TC::pair(server, QStringLiteral("another")).key));
    // Made from the profile and password of key.pem, so the signature by Plant CA is what sets
    // this certificate apart from cert.der.
    QVERIFY(TC::write(fx + "/signed.der",
                      TC::pair(server, QString::fromLatin1(kPassword), &authority).certificate));
}

void tst_GeneratorRun::installGenerator(const QByteArray& body)
{
    const QString bin = m_commonFiles->filePath(QStringLiteral("OPC Foundation/UA/v1.0/Bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString script = bin + QStringLiteral("/Opc.Ua.CertificateGenerator.exe");
    // The loop moves one argument at a time and keeps the one after -storePath, wherever it
    // stands; the others are ignored. certs and private are made before body runs, so a row can
    // copy straight into them. Without an exit of its own the script ends with the status of its
    // last command, which is 0 for an empty body once mkdir has succeeded.
    QVERIFY(TC::write(script, "#!/bin/sh\n"
                              "fx=\"" +
                                  m_commonFiles->filePath(QStringLiteral("fixtures")).toUtf8() +
                                  "\"\n"
                                  "store=\n"
                                  "while [ $# -gt 0 ]; do\n"
                                  "  if [ \"$1\" = -storePath ]; then store=\"$2\"; fi\n"
                                  "  shift\n"
                                  "done\n"
                                  "mkdir -p \"$store/certs\" \"$store/private\"\n" +
                                  body));
    // Without the execute bit the script could not be started as a program.
    QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("COMMONPROGRAMFILES", m_commonFiles->path().toLocal8Bit());
}

// Most rows spoil one half of the pair and keep the other good, so the status tells which half was
// refused and the fault tells why. With nothing in the store both halves are missing, and the
// verdict is NoCertificate: the certificate is reported before the key.
void tst_GeneratorRun::output_data()
{
    QTest::addColumn<QByteArray>("body");
    // Both enums travel as int, which needs no metatype declaration; output compares them as int
    // again.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("fault");
    const QByteArray pair = "cp \"$fx/cert.der\" \"$store/certs/app.der\"\n"
                            "cp \"$fx/key.pem\" \"$store/private/app.pem\"\n";
    const QByteArray key = "cp \"$fx/key.pem\" \"$store/private/app.pem\"\n";
    const QByteArray certificate = "cp \"$fx/cert.der\" \"$store/certs/app.der\"\n";
    const struct
    {
        const char* name;
        QByteArray body;
        Run::Status status;
        // NoFault stands in the Failed rows as well. There the pair is complete, and only the
        // generator's own report, exit code 2 or an -error line, speaks against it.
        Run::Fault fault;
    } rows[] = {
        {"a pair", pair, Run::Issued, Run::NoFault},
        {"exit code", pair + "exit 2\n", Run::Failed, Run::NoFault},
        {"an error line", pair + "echo '-error the disk is full'\n", Run::Failed, Run::NoFault},
        {"nothing", "", Run::NoCertificate, Run::NoFile},
        {"no key", certificate, Run::NoKey, Run::NoFile},
        {"two certificates", pair + "cp \"$fx/cert.der\" \"$store/certs/b.der\"\n",
         Run::NoCertificate, Run::SeveralFiles},
        {"two keys", pair + "cp \"$fx/key.pem\" \"$store/private/b.pem\"\n", Run::NoKey,
         Run::SeveralFiles},
        {"a link for the certificate", "ln -s \"$fx/cert.der\" \"$store/certs/app.der\"\n" + key,
         Run::NoCertificate, Run::NotPlainFile},
        {"a link for the key", certificate + "ln -s \"$fx/key.pem\" \"$store/private/app.pem\"\n",
         Run::NoKey, Run::NotPlainFile},
        {"a folder for the certificate", "mkdir \"$store/certs/app.der\"\n" + key,
         Run::NoCertificate, Run::NotPlainFile},
        {"certificate named .crt", "cp \"$fx/cert.der\" \"$store/certs/app.crt\"\n" + key,
         Run::NoCertificate, Run::WrongSuffix},
        {"key named .key", certificate + "cp \"$fx/key.pem\" \"$store/private/app.key\"\n",
         Run::NoKey, Run::WrongSuffix},
        {"text for the certificate", "echo cert > \"$store/certs/app.der\"\n" + key,
         Run::NoCertificate, Run::NotDerCertificate},
        {"a PEM certificate", "cp \"$fx/cert.pem\" \"$store/certs/app.der\"\n" + key,
         Run::NoCertificate, Run::NotDerCertificate},
        {"signed by an authority", "cp \"$fx/signed.der\" \"$store/certs/app.der\"\n" + key,
         Run::NoCertificate, Run::NotSelfSigned},
        {"text for the key", certificate + "echo key > \"$store/private/app.pem\"\n", Run::NoKey,
         Run::KeyUnusable},
        {"key of another certificate",
         certificate + "cp \"$fx/foreign.pem\" \"$store/private/app.pem\"\n", Run::NoKey,
         Run::KeyUnusable},
        {"key with another password",
         certificate + "cp \"$fx/otherpw.pem\" \"$store/private/app.pem\"\n", Run::NoKey,
         Run::KeyUnusable},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.body << int(row.status) << int(row.fault);
}

// The run's verdict, and both issuers act on it alike: a pair staged only
// when the run issued one, staged untouched otherwise.
void tst_GeneratorRun::output()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(int, fault);
    installGenerator(body);
    // Every expectation below for the run and for both issuers derives from this one value.
    const bool issues = status == Run::Issued;

    CertificateGeneratorContract::Parameters parameters;
    parameters.serverName = QStringLiteral("Line_3");
    parameters.hostName = QStringLiteral("plant-7");
    parameters.password = QString::fromLatin1(kPassword);
    const Run::Result run = Run::issue(parameters);
    QCOMPARE(int(run.status), status);
    QCOMPARE(int(run.fault), fault);
    QCOMPARE(run.issued(), issues);
    // Certificate and key come together or not at all. In the "no key" row the certificate is
    // good, and still both must be empty.
    QCOMPARE(run.certificate.isEmpty(), !issues);
    QCOMPARE(run.key.isEmpty(), !issues);
    // Two rows end as Failed. "exit code" gives 2; in "an error line" the script ends with echo
    // and so with 0, and the text after -error has to arrive as the detail.
    if (status == Run::Failed)
        QVERIFY(run.exitCode == 2 || run.detail == QLatin1String("the disk is full"));
    if (fault == Run::KeyUnusable)
        QVERIFY(!run.detail.isEmpty());

    // The certificate manager's issuer.
    QTemporaryDir manager;
    const QString pki = manager.filePath(QStringLiteral("PKI"));
    // own exists and is empty from the start, so the check further down shows that issuing puts
    // nothing into it.
    QVERIFY(QDir().mkpath(pki + "/own"));
    const OwnCertificateIssuer::Result managed =
        OwnCertificateIssuer::issue(pki, QStringLiteral("Line_3"), {QStringLiteral("plant-7")});
    QCOMPARE(managed.status == OwnCertificateIssuer::Issued, issues);
    // Whatever fault the run names, the manager's issuer reports the same status. The Failed rows
    // carry NoFault and are only checked for not being Issued.
    if (fault != Run::NoFault)
        QCOMPARE(managed.status, OwnCertificateIssuer::IncompleteOutput);
    QCOMPARE(TestFiles::entries(pki + "/staged"), issues ? kPair : QStringList());
    QCOMPARE(TestFiles::entries(pki + "/own"), QStringList());

    // The plug-in's issuer.
    QTemporaryDir configuration;
    QDomDocument document = SectionXml().document();
    QDir folder(configuration.path());
    ApplicationCertificateIssuer::Outcome outcome;
    QCOMPARE(ApplicationCertificateIssuer::generateCertificates(document.documentElement(), folder,
                                                                &outcome),
             issues);
    // A failure text goes with a return of false and is absent on success.
    QCOMPARE(outcome.failure.isEmpty(), issues);
    // Nothing under PKI_SECURITY was made beforehand, so for a good pair the issuer has to create
    // the staged folder itself.
    QCOMPARE(TestFiles::entries(configuration.filePath("PKI_SECURITY/staged")),
             issues ? kPair : QStringList());
    QCOMPARE(outcome.certificateFileName, issues ? QStringLiteral("app.der") : QString());
    // The issuer reads the document only: the plug-in writes what it returned.
    QCOMPARE(document.toString(), SectionXml().document().toString());
}

// Two ways to have no generator. The folder from init holds no script, so the result names the
// full path that was tried; with the variable unset there is no path to name. Empty parameters are
// enough, since the status is GeneratorMissing in both cases.
void tst_GeneratorRun::generatorMissing()
{
    // Has to be set here: init leaves the variable alone, and after the rows of output it still
    // names a folder that has been deleted since.
    qputenv("COMMONPROGRAMFILES", m_commonFiles->path().toLocal8Bit());
    const Run::Result missing = Run::issue(CertificateGeneratorContract::Parameters());
    QCOMPARE(missing.status, Run::GeneratorMissing);
    QCOMPARE(missing.generator,
             m_commonFiles->path() + "/OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe");
    qunsetenv("COMMONPROGRAMFILES");
    const Run::Result unset = Run::issue(CertificateGeneratorContract::Parameters());
    QCOMPARE(unset.status, Run::GeneratorMissing);
    QVERIFY(unset.generator.isEmpty());
}

TRV_TEST_GUILESS_MAIN(tst_GeneratorRun)
#include "tst_generatorrun.moc"
