// The configurator asked to stop by a signal while the certificate generator
// works: it ends the generator, removes the generator's private store and
// its lock, leaves the configuration as it was and exits with 128 + signal.
#include "TestFiles.h"

#include <PrivateTempStore.h>
#include <StandInGenerator.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <csignal>

#include <sys/types.h>

namespace {

QString program()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/configurator");
}

// Cuts the line after its last closing parenthesis, because the command name stands in parentheses
// and may itself hold spaces or parentheses. From "812 (a b) S 1 812 ..." this leaves S, 1, 812,
// ..., so index 0 is the state, 1 the parent and 2 the process group. An empty line gives one
// empty field, which processes() drops by its size check.
QList<QByteArray> statFields(const QString& pid)
{
    const QByteArray line = TestFiles::read(QStringLiteral("/proc/%1/stat").arg(pid));
    return line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
}

// The processes (not zombies) whose command line holds text, and those of
// process group pgid.
QStringList processes(const QByteArray& text, qint64 pgid = 0)
{
    QStringList found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QList<QByteArray> fields = statFields(entry);
        // A process can end between the listing and the read, so a line with too few fields is
        // skipped, just as the states of dead processes are.
        if (fields.size() < 3 || fields.at(0) == "Z" || fields.at(0) == "X")
            continue;
        const bool inGroup = pgid > 0 && fields.at(2).toLongLong() == pgid;
        // The empty text is ruled out first: a byte array always contains the empty one, so a
        // search by group alone would match every process.
        const bool named =
            !text.isEmpty() &&
            TestFiles::read(QStringLiteral("/proc/%1/cmdline").arg(entry)).contains(text);
        if (inGroup || named)
            found << entry;
    }
    return found;
}

// The prefix is anchored at the start of the name and escaped, so that its characters count as
// they stand.
QStringList stores(const QString& folder)
{
    return TestFiles::entries(folder).filter(QRegularExpression(
        QStringLiteral("^") + QRegularExpression::escape(PrivateTempStore::namePrefix())));
}

struct Row
{
    int signal;
    bool window;  // the window run rather than --complete
    bool issuing; // the signal comes while the generator runs
};

} // namespace

// Lets addColumn and QFETCH carry a Row. The macro specialises a Qt template, so it has to stand
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Row)

class tst_ConfiguratorSignals : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void endsInOrder_data();
    void endsInOrder();

private:
    QString configuration() const { return m_dir->filePath("configurations/BottlingLine"); }
    QString temp() const { return m_dir->filePath("tmp"); }
    QString common() const { return m_dir->filePath("common"); }

    QScopedPointer<QTemporaryDir> m_dir;
    QProcessEnvironment m_environment;
};

void tst_ConfiguratorSignals::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    QVERIFY(TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations"),
                                m_dir->filePath("configurations")));
    QVERIFY(QDir().mkpath(temp()));
    // The old value is put back after install(), so that the generator's folder reaches the
    // configurator only through m_environment.
    const QByteArray commonFiles = qgetenv("COMMONPROGRAMFILES");
    QVERIFY(!StandInGenerator::install(common(), StandInGenerator::Hangs).isEmpty());
    qputenv("COMMONPROGRAMFILES", commonFiles);
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("COMMONPROGRAMFILES"), common());
    // The run's private stores land here, where stores(temp()) counts them: one while the
    // generator works, none afterwards.
    m_environment.insert(QStringLiteral("TMPDIR"), temp());
    m_environment.insert(QStringLiteral("ALLUSERSPROFILE"), m_dir->filePath("allusers"));
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
}

void tst_ConfiguratorSignals::cleanup()
{
    m_dir.reset();
}

void tst_ConfiguratorSignals::endsInOrder_data()
{
    QTest::addColumn<Row>("row");
    QTest::newRow("complete, SIGTERM while issuing") << Row{SIGTERM, false, true};
    QTest::newRow("complete, SIGINT while issuing") << Row{SIGINT, false, true};
    QTest::newRow("complete, SIGHUP while issuing") << Row{SIGHUP, false, true};
    QTest::newRow("window, SIGTERM while issuing") << Row{SIGTERM, true, true};
    QTest::newRow("window, SIGHUP while idle") << Row{SIGHUP, true, false};
}

void tst_ConfiguratorSignals::endsInOrder()
{
    QFETCH(Row, row);
    const QString document = configuration() + "/configuration.xml";
    if (row.issuing) {
        // Another server name: the example's pair no longer fits and loading
        // issues a new one.
        QDomDocument dom;
        QVERIFY(dom.setContent(TestFiles::read(document)));
        QDomElement identity = dom.documentElement()
                                   .firstChildElement("GW410")
                                   .firstChildElement("UA_Server")
                                   .firstChildElement("Identity");
        QVERIFY(!identity.isNull());
        identity.setAttribute("UAServerName", "Signalled_Line");
        QVERIFY(TestFiles::write(document, dom.toByteArray(4)));
    }
    // Taken after the new server name is written and before the start, so the comparison at the
    // end shows only what the configurator did.
    const QMap<QString, QByteArray> before = TestFiles::snapshot(configuration());

    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    const QStringList arguments = row.window
                                      ? QStringList{configuration()}
                                      : QStringList{QStringLiteral("--complete"), configuration()};
    process.start(program(), arguments);
    QVERIFY(process.waitForStarted());

    qint64 generatorGroup = 0;
    if (row.issuing) {
        // The generator's script, led by the shell that runs it, is at work
        // in its store.
        const QByteArray script = QFile::encodeName(StandInGenerator::generatorPath(common()));
        QTRY_VERIFY_WITH_TIMEOUT(!processes(script).isEmpty(), 60000);
        // The process id serves as the group's id, which fits a process that leads its own group.
        // The group search at the end then also finds children whose command line does not name
        // the script.
        generatorGroup = processes(script).constFirst().toLongLong();
        QVERIFY(generatorGroup > 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            TestFiles::read(StandInGenerator::argumentsFile(common())).contains("\n--\n"), 5000);
        QCOMPARE(stores(temp()).size(), 1);
    } else {
        // With no generator to wait for, the lock file is the sign that the configuration is open
        // and the signal can be sent.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(configuration() + "/.configuration.lock"),
                                 60000);
    }
    QVERIFY(::kill(static_cast<pid_t>(process.processId()), row.signal) == 0);
    QVERIFY(process.waitForFinished(30000));
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError());

    // A process ended by the signal itself would report CrashExit. NormalExit shows that the
    // signal was caught and the program left by its own exit, with 128 + 15 = 143 for SIGTERM.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 128 + row.signal);
    QVERIFY2(errors.contains(QStringLiteral("Stopped by SIG")), qPrintable(errors));
    // Nothing of the generator is left: no store, no process of its group.
    QCOMPARE(stores(temp()), QStringList());
    // The group stays 0 in the idle row, which waits for no generator.
    if (generatorGroup > 0)
        QCOMPARE(processes(QByteArray(), generatorGroup), QStringList());
    // Every file is as it was, no lock is left; loading may have made the
    // PKI tree's empty folders.
    const QMap<QString, QByteArray> after = TestFiles::snapshot(configuration());
    // The two loops compare both ways: this one finds changed or lost entries, the next one new
    // entries that are not folders.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        QVERIFY2(after.contains(it.key()) && after.value(it.key()) == it.value(),
                 qPrintable(it.key()));
    for (const QString& name : after.keys()) {
        QVERIFY2(before.contains(name) || QFileInfo(configuration() + '/' + name).isDir(),
                 qPrintable(name));
    }
}

TRV_TEST_GUILESS_MAIN(tst_ConfiguratorSignals)
#include "tst_configuratorsignals.moc"
