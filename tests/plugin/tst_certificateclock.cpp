// The server's certificate against this computer's clock, and its private key
// against other users: a clock that is behind keeps the pair and says so with
// both moments, a key others can read is made private at every save.
#include <CertificateClock.h>
#include <UAServerGlobals.h>
#include <UAServerSection.h>

#include "PluginFixture.h"
#include "SectionXml.h"
#include "StandInGenerator.h"
#include "TestCertificates.h"

#include <CertificateDetails.h>
#include <ProductSettings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <TestMessages.h>

#include <sys/stat.h>

using S = UAServerSection;

namespace {

QString logLine(const QString& message)
{
    return QStringLiteral("TRV_DD_UAServer - TRV_CFG_DestUAServerPluginClass --> ") + message;
}

int modeOf(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

} // namespace

class tst_CertificateClock : public QObject, protected PluginFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startAgainstTheClock_data();
    void startAgainstTheClock();
    void pairAheadFoundAtSaveIsToldThere();
    void keyIsMadePrivateAtSave_data();
    void keyIsMadePrivateAtSave();

private:
    TRV_CFG_PluginInterface* plugin() { return m_plugin; }
    QDomElement root() { return m_doc.documentElement(); }
    QString own() const { return configFolder() + "/PKI_SECURITY/own"; }
    QString keyFile() const { return own() + "/server.pem"; }
    // The certificate the section names: in own, or in staged while its
    // save has not come yet.
    QByteArray ownCertificate()
    {
        const QString named = QDir(configFolder()).filePath(S::certificatePath(root()));
        if (QFileInfo::exists(named))
            return TestCertificates::read(named);
        return TestCertificates::read(configFolder() + "/PKI_SECURITY/staged/" +
                                      QFileInfo(named).fileName());
    }
    bool generatorRan() { return QFile::exists(StandInGenerator::argumentsFile(m_common)); }
    void setDocument();
    // A pair of the test in own, named by the section; its key 0600 as the
    // generator writes it.
    void writeOwnPair(TestCertificates::Profile spec);
};

void tst_CertificateClock::init()
{
    startPlugin();
    m_plugin->getWidget();
}

void tst_CertificateClock::cleanup()
{
    stopPlugin();
    CertificateClock::setNowForTests(QDateTime());
    g_hostNameManuallyChanged = false;
}

void tst_CertificateClock::setDocument()
{
    m_doc = SectionXml()
                .set("Identity", "UAServerHostName", g_localHostName)
                .remove("Certificates", "ApplicationCertificate")
                .remove("Certificates", "ApplicationPrivateKey")
                .document();
}

void tst_CertificateClock::writeOwnPair(TestCertificates::Profile spec)
{
    QVERIFY(QDir().mkpath(own()));
    const TestCertificates::Pair pair =
        TestCertificates::pair(spec, ProductSettings::privateKeyPassword());
    QVERIFY(TestCertificates::write(own() + "/server.der", pair.certificate));
    QVERIFY(TestCertificates::write(keyFile(), pair.key));
    QVERIFY(QFile::setPermissions(keyFile(), QFile::ReadOwner | QFile::WriteOwner));
    S::setOwnCertificate(root(), "server.der", "server.pem");
}

void tst_CertificateClock::startAgainstTheClock_data()
{
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<QDateTime>("clock"); // this computer's time; invalid: the real one
    QTest::addColumn<bool>("kept");
    QTest::addColumn<bool>("warned"); // the clock is said to be behind
    struct Row
    {
        const char* name;
        int fromDays;
        int toDays;
        QDateTime clock;
        bool kept;
        bool warned;
    };
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const Row rows[] = {
        // A dead CMOS battery: the clock at 2001, the certificate of today.
        {"clock at 2001", -10, 400, QDateTime(QDate(2001, 6, 1), QTime(12, 0), Qt::UTC), true,
         true},
        // The clock stands still here: the warning names the moment it read.
        {"certificate two days ahead", 2, 400, now, true, true},
        // Clocks of two machines differ: half a day is not a wrong clock.
        {"start twelve hours ahead", 0, 400, now.addSecs(-12 * 3600), true, false},
        {"expired", -400, -1, QDateTime(), false, false},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.fromDays << row.toDays << row.clock << row.kept
                                << row.warned;
}

void tst_CertificateClock::startAgainstTheClock()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(QDateTime, clock);
    QFETCH(bool, kept);
    QFETCH(bool, warned);
    setDocument();
    TestCertificates::Profile spec = fittingSpec();
    spec.fromDays = fromDays;
    spec.toDays = toDays;
    writeOwnPair(spec);
    const QByteArray before = ownCertificate();
    const QDateTime validFrom = CertificateDetails::fromData(before).validFrom();
    CertificateClock::setNowForTests(clock);
    const QDateTime now = CertificateClock::now();

    if (warned)
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(logLine(
                            QStringLiteral("The certificate is kept: it is valid only from %1, "
                                           "this computer's clock says %2; set the clock right.")
                                .arg(validFrom.toString(Qt::ISODate), now.toString(Qt::ISODate)))));
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(generatorRan(), !kept);
    QCOMPARE(ownCertificate() == before, kept);
    const auto warnings = boxesOf(CfgMessagePresenter::Warning);
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned) {
        // Both moments as the user reads them, and what to do.
        const QString text = warnings.first().text;
        QVERIFY2(text.contains(CertificateClock::shown(validFrom)), qPrintable(text));
        QVERIFY2(text.contains(CertificateClock::shown(now)), qPrintable(text));
        QVERIFY2(text.contains("Set this computer's date and time right"), qPrintable(text));
    }
    if (!kept) {
        const auto told = boxesOf(IssueNotice);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().text.contains("the certificate expired on "),
                 qPrintable(told.first().text));
    }

    // The save that follows keeps the pair too, and does not say it again.
    const QByteArray loaded = ownCertificate();
    m_boxes->clear();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(ownCertificate(), loaded);
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join('\n')));
}

void tst_CertificateClock::pairAheadFoundAtSaveIsToldThere()
{
    setDocument();
    writeOwnPair(fittingSpec());
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    QVERIFY(m_boxes->boxes.isEmpty());

    // While it is open the pair is replaced by one from a machine ahead.
    TestCertificates::Profile spec = fittingSpec();
    spec.fromDays = 5;
    writeOwnPair(spec);
    const QByteArray ahead = ownCertificate();
    const QDateTime validFrom = CertificateDetails::fromData(ahead).validFrom();
    CertificateClock::setNowForTests(QDateTime::currentDateTimeUtc());
    m_core.silentSave = true;
    QTest::ignoreMessage(
        QtDebugMsg,
        QRegularExpression("The certificate is kept: it is valid only from " +
                           QRegularExpression::escape(validFrom.toString(Qt::ISODate))));
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    QCOMPARE(ownCertificate(), ahead);
    const auto warnings = boxesOf(CfgMessagePresenter::Warning);
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.first().text.contains(CertificateClock::shown(validFrom)),
             qPrintable(warnings.first().text));

    // Once told, the next save of the same pair is quiet.
    m_boxes->clear();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_CertificateClock::keyIsMadePrivateAtSave_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("silent");
    struct Row
    {
        const char* name;
        int mode;
        int after;
        bool silent;
    };
    const Row rows[] = {
        {"0600 stays", 0600, 0600, false},
        // Narrowed, never widened: the owner does not gain the right to write.
        {"0400 stays", 0400, 0400, false},
        {"0640 is narrowed", 0640, 0600, false},
        {"0644 is narrowed", 0644, 0600, false},
        {"0666 is narrowed", 0666, 0600, false},
        {"0444 loses group and others only", 0444, 0400, false},
        {"0666 in a silent save", 0666, 0600, true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.mode << row.after << row.silent;
}

void tst_CertificateClock::keyIsMadePrivateAtSave()
{
    QFETCH(int, mode);
    QFETCH(int, after);
    QFETCH(bool, silent);
    setDocument();
    writeOwnPair(fittingSpec());
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(m_boxes->boxes.isEmpty());
    QCOMPARE(::chmod(QFile::encodeName(keyFile()).constData(), mode_t(mode)), 0);

    const bool narrowed = after != mode;
    const QString from = QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
    const QString to = QStringLiteral("%1").arg(after, 4, 8, QLatin1Char('0'));
    if (narrowed)
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(logLine(QStringLiteral("The private key %1 had the mode %2; it "
                                                          "now has the mode %3.")
                                               .arg(keyFile(), from, to))));
    m_core.silentSave = silent;
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(modeOf(keyFile()), after);
    QVERIFY(!generatorRan());
    // Said in the window, and in a silent save on standard error (the host's
    // presenter of a run without a window prints boxes there).
    const auto warnings = boxesOf(CfgMessagePresenter::Warning);
    QCOMPARE(warnings.size(), narrowed ? 1 : 0);
    if (narrowed) {
        const QString text = warnings.first().text;
        QVERIFY2(text.contains(keyFile()) && text.contains(from) && text.contains(to),
                 qPrintable(text));
    }
}

TRV_TEST_MAIN(tst_CertificateClock)
#include "tst_certificateclock.moc"
