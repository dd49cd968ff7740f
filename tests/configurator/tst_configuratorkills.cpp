// The configurator killed at any moment, and two of them on one folder: the
// document is always whole, it names a pair in own that the server can use,
// and the discovery server trusts that certificate.
#include "TestFiles.h"

#include <CertificatePairCheck.h>
#include <PrivateTempStore.h>
#include <ProductSettings.h>
#include <TestCertificates.h>

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <TestMessages.h>

namespace {

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/configurator");
}

QDomElement walk(const QDomDocument& document, const QStringList& path)
{
    QDomElement element = document.documentElement();
    for (const QString& name : path)
        element = element.firstChildElement(name);
    return element;
}

} // namespace

class tst_ConfiguratorKills : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void killedAtRandomMoments();
    void killedRightAfterTheWrite();
    void unwrittenRunsKeepTheServersPair_data();
    void unwrittenRunsKeepTheServersPair();
    void concurrentRuns();

private:
    QString configuration() const { return m_dir->filePath("configurations/BottlingLine"); }
    QString own() const { return configuration() + "/PKI_SECURITY/own"; }
    QProcess* start(const QStringList& arguments = QStringList());
    // Gives the document a new server name, so that the next run issues.
    void rename(int run);
    void setIdentity(const QString& attribute, const QString& value);
    // What the server meets: the document parses and names a pair in own
    // whose key opens with the password and matches; with discovery
    // registration on, the discovery server trusts that certificate.
    // certificate: the bytes of the named certificate, for the caller.
    void checkInvariant(QByteArray* certificate = nullptr);
    bool discoveryTrusts(const QByteArray& certificate) const;
    // The pair files of own.
    QStringList ownPairFiles() const;
    // The pki.stray item of --check --json.
    QJsonObject strayItem();
    // No private store is left in the runs' temp folder.
    void checkNoStoresLeft();

    QScopedPointer<QTemporaryDir> m_dir;
    QProcessEnvironment m_environment;
};

void tst_ConfiguratorKills::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations"),
                        m_dir->filePath("configurations"));
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.remove(QStringLiteral("COMMONPROGRAMFILES"));
    m_environment.insert(QStringLiteral("TMPDIR"), m_dir->filePath("tmp"));
    QDir().mkpath(m_dir->filePath("tmp"));
    const QString allUsers = m_dir->filePath("allusers");
    m_environment.insert(QStringLiteral("ALLUSERSPROFILE"), allUsers);
    QDir().mkpath(m_dir->filePath("lds/trusted"));
    QDir().mkpath(allUsers + "/OPC Foundation/UA/Discovery");
    QVERIFY(TestCertificates::write(m_dir->filePath("lds/lds.der"),
                                    TestCertificates::der(TestCertificates::Profile())));
    QVERIFY(TestCertificates::write(
        allUsers + "/OPC Foundation/UA/Discovery/ualds.ini",
        QStringLiteral("[PKI]\nCertificateFile=%1\nTrustListPath=%2\n")
            .arg(m_dir->filePath("lds/lds.der"), m_dir->filePath("lds/trusted"))
            .toUtf8()));
}

void tst_ConfiguratorKills::cleanup()
{
    m_dir.reset();
}

QProcess* tst_ConfiguratorKills::start(const QStringList& arguments)
{
    auto* process = new QProcess(this);
    process->setProcessEnvironment(m_environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program(), arguments.isEmpty()
                                  ? QStringList{QStringLiteral("--complete"), configuration()}
                                  : arguments);
    return process;
}

void tst_ConfiguratorKills::rename(int run)
{
    setIdentity("UAServerName", QStringLiteral("Line_%1").arg(run));
}

void tst_ConfiguratorKills::setIdentity(const QString& attribute, const QString& value)
{
    const QString path = configuration() + "/configuration.xml";
    QDomDocument document;
    QVERIFY(document.setContent(TestFiles::read(path)));
    walk(document, {"GW410", "UA_Server", "Identity"}).setAttribute(attribute, value);
    QVERIFY(TestCertificates::write(path, document.toByteArray(4)));
}

bool tst_ConfiguratorKills::discoveryTrusts(const QByteArray& certificate) const
{
    const QDir list(m_dir->filePath("lds/trusted"));
    for (const QString& name : list.entryList(QDir::Files)) {
        if (TestFiles::read(list.filePath(name)) == certificate)
            return true;
    }
    return false;
}

QStringList tst_ConfiguratorKills::ownPairFiles() const
{
    return QDir(own()).entryList({"*.der", "*.pem"}, QDir::Files, QDir::Name);
}

void tst_ConfiguratorKills::checkInvariant(QByteArray* certificate)
{
    QDomDocument document;
    QString error;
    QVERIFY2(document.setContent(TestFiles::read(configuration() + "/configuration.xml"), &error),
             qPrintable(error));
    const QDomElement certificates = walk(document, {"GW410", "UA_Server", "Certificates"});
    const QString certificatePath =
        own() + '/' + QFileInfo(certificates.attribute("ApplicationCertificate")).fileName();
    const QString keyPath =
        own() + '/' + QFileInfo(certificates.attribute("ApplicationPrivateKey")).fileName();
    const QByteArray der = TestCertificates::read(certificatePath);
    const QByteArray pem = TestCertificates::read(keyPath);
    QString reason;
    QVERIFY2(
        CertificatePairCheck::keyMatches(pem, ProductSettings::privateKeyPassword(), der, &reason),
        qPrintable(certificatePath + ", " + keyPath + ": " + reason));
    const bool registered =
        walk(document, {"GW410", "UA_Server", "DiscoveryRegistration"}).attribute("Enabled") ==
        QLatin1String("true");
    QVERIFY2(!registered || discoveryTrusts(der),
             qPrintable(certificatePath + " is not in the discovery server's trust list"));
    if (certificate)
        *certificate = der;
}

QJsonObject tst_ConfiguratorKills::strayItem()
{
    QProcess check;
    check.setProcessEnvironment(m_environment);
    check.start(program(), {QStringLiteral("--check"), configuration(), QStringLiteral("--json")});
    if (!check.waitForFinished(60000))
        return QJsonObject();
    const QJsonArray items =
        QJsonDocument::fromJson(check.readAllStandardOutput()).object().value("items").toArray();
    for (const QJsonValue& item : items) {
        if (item.toObject().value("id").toString() == QLatin1String("pki.stray"))
            return item.toObject();
    }
    return QJsonObject();
}

void tst_ConfiguratorKills::checkNoStoresLeft()
{
    const QStringList left =
        QDir(m_dir->filePath("tmp"))
            .entryList({PrivateTempStore::namePrefix() + QLatin1Char('*')},
                       QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
}

void tst_ConfiguratorKills::killedAtRandomMoments()
{
    // How long a whole run takes here, an issue included (the example's own
    // pair fits until it is renamed): the kills are spread over it.
    rename(0);
    QElapsedTimer timer;
    timer.start();
    {
        QScopedPointer<QProcess> first(start());
        QVERIFY(first->waitForFinished(120000));
        QCOMPARE(first->exitCode(), 0);
    }
    const int span = int(timer.elapsed()) + 100;
    checkInvariant();

    // Seeded: a failing kill can be run again at the same moment.
    const quint32 seed = 20261224;
    qInfo("kill moments from seed %u over %d ms", seed, span);
    QRandomGenerator random(seed);
    int waiting = 0;  // kills after which a new pair waited in staged
    int replaced = 0; // kills after which own held the replaced pair beside the named one
    for (int run = 1; run <= 50; ++run) {
        rename(run);
        QScopedPointer<QProcess> process(start());
        QVERIFY(process->waitForStarted());
        const int moment = int(random.bounded(span));
        QThread::msleep(moment);
        process->kill();
        QVERIFY(process->waitForFinished(30000));
        checkInvariant();
        if (QTest::currentTestFailed()) {
            qInfo("run %d killed after %d ms", run, moment);
            return;
        }
        waiting += QDir(configuration() + "/PKI_SECURITY/staged").isEmpty() ? 0 : 1;
        replaced += ownPairFiles().size() > 2 ? 1 : 0;
    }
    qInfo("50 kills; after %d a new pair waited in staged, after %d own still held the replaced "
          "pair",
          waiting, replaced);
    // The next run finds everything in its place again.
    QScopedPointer<QProcess> last(start());
    QVERIFY(last->waitForFinished(120000));
    QCOMPARE(last->exitCode(), 0);
    checkInvariant();
    // Killed runs leave their stores; a later run clears them away.
    checkNoStoresLeft();
}

void tst_ConfiguratorKills::killedRightAfterTheWrite()
{
    rename(0);
    {
        QScopedPointer<QProcess> first(start());
        QVERIFY(first->waitForFinished(120000));
        QCOMPARE(first->exitCode(), 0);
    }
    QByteArray replaced;
    checkInvariant(&replaced);

    // The kill comes as soon as the new document is there: the pair it
    // replaced has not been set aside (that is the next load's work).
    rename(1);
    const QByteArray before = TestFiles::read(configuration() + "/configuration.xml");
    QScopedPointer<QProcess> process(start());
    QVERIFY(process->waitForStarted());
    QElapsedTimer timer;
    timer.start();
    while (process->state() == QProcess::Running && timer.elapsed() < 120000 &&
           TestFiles::read(configuration() + "/configuration.xml") == before)
        QThread::usleep(200);
    process->kill();
    QVERIFY(process->waitForFinished(30000));
    QVERIFY(TestFiles::read(configuration() + "/configuration.xml") != before);
    QByteArray named;
    checkInvariant(&named);
    QVERIFY(named != replaced);
    QCOMPARE(ownPairFiles().size(), 4);
    QVERIFY(discoveryTrusts(replaced));

    // --check calls the replaced pair what it is, not a stray second pair.
    const QJsonObject stray = strayItem();
    QCOMPARE(stray.value("status").toString(), QStringLiteral("ok"));
    QVERIFY2(stray.value("reason").toString().contains("set aside when the configuration is next "
                                                       "opened"),
             qPrintable(stray.value("reason").toString()));

    // The next run tidies: the replaced pair goes aside, and the discovery
    // server no longer trusts it.
    QScopedPointer<QProcess> next(start());
    QVERIFY(next->waitForFinished(120000));
    QCOMPARE(next->exitCode(), 0);
    checkInvariant(&named);
    QCOMPARE(ownPairFiles().size(), 2);
    QVERIFY(!discoveryTrusts(replaced));
    bool kept = false;
    const QDir superseded(configuration() + "/PKI_SECURITY/superseded");
    for (const QString& name : superseded.entryList(QDir::Files))
        kept = kept || TestFiles::read(superseded.filePath(name)) == replaced;
    QVERIFY(kept);
    QCOMPARE(strayItem().value("reason").toString(),
             QStringLiteral("The PKI tree holds no stray or unreadable files."));
}

void tst_ConfiguratorKills::unwrittenRunsKeepTheServersPair_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("--complete refused by the page") << "--complete" << 2;
    QTest::newRow("--screenshot") << "--screenshot" << 0;
}

void tst_ConfiguratorKills::unwrittenRunsKeepTheServersPair()
{
    QFETCH(QString, mode);
    QFETCH(int, exitCode);
    rename(0);
    {
        QScopedPointer<QProcess> first(start());
        QVERIFY(first->waitForFinished(120000));
        QCOMPARE(first->exitCode(), 0);
    }
    QByteArray certificate;
    checkInvariant(&certificate);

    // A new name: the load issues. A port below 1024: the page refuses the save.
    rename(1);
    if (mode == "--complete")
        setIdentity("UAServerPort", "80");
    const QByteArray document = TestFiles::read(configuration() + "/configuration.xml");
    const QStringList arguments =
        mode == "--complete"
            ? QStringList{mode, configuration()}
            : QStringList{mode, m_dir->filePath("configurator.png"), configuration()};
    QScopedPointer<QProcess> run(start(arguments));
    QVERIFY(run->waitForFinished(120000));
    QCOMPARE(run->exitCode(), exitCode);
    QCOMPARE(TestFiles::read(configuration() + "/configuration.xml"), document);
    QByteArray named;
    checkInvariant(&named);
    QCOMPARE(named, certificate);
    // The example's pair this configuration replaced went aside at the load;
    // the new pair only waits.
    QCOMPARE(ownPairFiles().size(), 2);
    QVERIFY(!QDir(configuration() + "/PKI_SECURITY/staged").isEmpty());
    QCOMPARE(strayItem().value("status").toString(), QStringLiteral("ok"));
}

void tst_ConfiguratorKills::concurrentRuns()
{
    for (int round = 1; round <= 5; ++round) {
        rename(round);
        QScopedPointer<QProcess> a(start());
        QScopedPointer<QProcess> b(start());
        QVERIFY(a->waitForFinished(120000));
        QVERIFY(b->waitForFinished(120000));
        // One of them may refuse (exit 1) while the other holds the
        // configuration; neither crashes or fails otherwise.
        for (QProcess* run : {a.data(), b.data()}) {
            QCOMPARE(run->exitStatus(), QProcess::NormalExit);
            QVERIFY2(run->exitCode() == 0 || run->exitCode() == 1,
                     qPrintable(QString::number(run->exitCode()) + ": " +
                                QString::fromLocal8Bit(run->readAllStandardError())));
        }
        QVERIFY(a->exitCode() == 0 || b->exitCode() == 0);
        checkInvariant();
    }
}

TRV_TEST_GUILESS_MAIN(tst_ConfiguratorKills)
#include "tst_configuratorkills.moc"
