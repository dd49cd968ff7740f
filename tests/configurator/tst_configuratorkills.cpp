// The configurator killed at any moment, and two of them on one folder: the
// document is always whole, and the pair it names is never lost.
#include "TestFiles.h"

#include <CertificatePairCheck.h>
#include <PrivateTempStore.h>
#include <ProductSettings.h>
#include <TestCertificates.h>

#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFileInfo>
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
    void concurrentRuns();

private:
    QString configuration() const { return m_dir->filePath("configurations/BottlingLine"); }
    QProcess* start(bool slowTrust);
    // Gives the document a new server name, so that the next run issues.
    void rename(int run);
    // The document parses, and the pair it names is in own or set aside.
    void checkWhole(bool mustBeInOwn);
    // No private store is left in the runs' temp folder.
    void checkNoStoresLeft();

    int m_setAside = 0; // kills after which the document named a pair set aside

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
                                    TestCertificates::der(TestCertificates::Spec())));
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

QProcess* tst_ConfiguratorKills::start(bool slowTrust)
{
    auto* process = new QProcess(this);
    QProcessEnvironment environment = m_environment;
    if (slowTrust)
        environment.insert(QStringLiteral("TRV_UA_TEST_TRUST_DELAY_MS"), QStringLiteral("300"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(program(), {QStringLiteral("--complete"), configuration()});
    return process;
}

void tst_ConfiguratorKills::rename(int run)
{
    const QString path = configuration() + "/configuration.xml";
    QDomDocument document;
    QVERIFY(document.setContent(TestFiles::read(path)));
    walk(document, {"GW410", "UA_Server", "Identity"})
        .setAttribute("UAServerName", QStringLiteral("Line_%1").arg(run));
    QVERIFY(TestCertificates::write(path, document.toByteArray(4)));
}

void tst_ConfiguratorKills::checkWhole(bool mustBeInOwn)
{
    QDomDocument document;
    QString error;
    QVERIFY2(document.setContent(TestFiles::read(configuration() + "/configuration.xml"), &error),
             qPrintable(error));
    const QDomElement certificates = walk(document, {"GW410", "UA_Server", "Certificates"});
    const QString certificate = certificates.attribute("ApplicationCertificate");
    const QString key = certificates.attribute("ApplicationPrivateKey");
    if (certificate.isEmpty()) {
        QVERIFY(!mustBeInOwn);
        return; // killed before the first save
    }
    // Each file in own, or set aside by an issue that was not saved (the next
    // load puts it back); a kill while the pair was set aside leaves one file
    // in each place.
    bool aside = false;
    auto find = [&](const QString& attribute) {
        const QString name = QFileInfo(attribute).fileName();
        const QString inOwn = configuration() + "/PKI_SECURITY/own/" + name;
        if (QFileInfo::exists(inOwn))
            return inOwn;
        aside = true;
        return configuration() + "/PKI_SECURITY/superseded/" + name;
    };
    const QString certificatePath = find(certificate);
    const QString keyPath = find(key);
    QVERIFY2(!mustBeInOwn || !aside, qPrintable(certificatePath + ", " + keyPath));
    if (aside)
        ++m_setAside;
    const QByteArray der = TestCertificates::read(certificatePath);
    const QByteArray pem = TestCertificates::read(keyPath);
    QString reason;
    QVERIFY2(
        CertificatePairCheck::keyMatches(pem, ProductSettings::privateKeyPassword(), der, &reason),
        qPrintable(certificatePath + ", " + keyPath + ": " + reason));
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
        QScopedPointer<QProcess> first(start(true));
        QVERIFY(first->waitForFinished(120000));
        QCOMPARE(first->exitCode(), 0);
    }
    const int span = int(timer.elapsed()) + 100;
    checkWhole(true);

    QRandomGenerator random(20261224);
    for (int run = 1; run <= 50; ++run) {
        rename(run);
        QScopedPointer<QProcess> process(start(run % 2 == 0));
        QVERIFY(process->waitForStarted());
        QThread::msleep(random.bounded(span));
        process->kill();
        QVERIFY(process->waitForFinished(30000));
        checkWhole(false);
    }
    qInfo("50 kills; after %d of them the document named a pair that was set aside", m_setAside);
    // The next run finds everything in its place again.
    QScopedPointer<QProcess> last(start(false));
    QVERIFY(last->waitForFinished(120000));
    QCOMPARE(last->exitCode(), 0);
    checkWhole(true);
    // Killed runs leave their stores; a later run clears them away.
    checkNoStoresLeft();
}

void tst_ConfiguratorKills::concurrentRuns()
{
    for (int round = 1; round <= 5; ++round) {
        rename(round);
        QScopedPointer<QProcess> a(start(round % 2 == 0));
        QScopedPointer<QProcess> b(start(false));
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
        checkWhole(true);
    }
}

TRV_TEST_GUILESS_MAIN(tst_ConfiguratorKills)
#include "tst_configuratorkills.moc"
