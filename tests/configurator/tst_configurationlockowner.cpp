// Whose a configuration's lock is: the owner named by process id, the tick
// its process started at and the boot, so that a reused id never passes for
// the owner and a step of the clock never makes a live owner look gone.
#include "ConfigurationLock.h"
#include "TestFiles.h"

#include <ProcessInfo.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <TestMessages.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LockRow
{
    enum Fields
    {
        None,       // as QLockFile alone writes it
        SameStart,  // the owner's start tick and this boot
        OtherStart, // another start tick: the id was given again
        OtherBoot,  // a boot that is over
    };
    Fields fields;
    qint64 ageBeforeStart; // seconds the file's time lies before the owner's start
    bool takenOver;
};

bool setFileTime(const QString& path, qint64 secondsSinceEpoch)
{
    const timespec times[2] = {{static_cast<time_t>(secondsSinceEpoch), 0},
                               {static_cast<time_t>(secondsSinceEpoch), 0}};
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

} // namespace

Q_DECLARE_METATYPE(LockRow)

class tst_ConfigurationLockOwner : public QObject
{
    Q_OBJECT
private slots:
    void ownerJudged_data();
    void ownerJudged();
    void lockNamesItsOwner();
    void unnamedLockOfNobodyIsTakenOver();
};

void tst_ConfigurationLockOwner::ownerJudged_data()
{
    QTest::addColumn<LockRow>("row");
    QTest::newRow("live id, another start") << LockRow{LockRow::OtherStart, 0, true};
    QTest::newRow("live id, another boot") << LockRow{LockRow::OtherBoot, 0, true};
    QTest::newRow("live owner") << LockRow{LockRow::SameStart, 0, false};
    QTest::newRow("live owner, clock stepped by two hours")
        << LockRow{LockRow::SameStart, 2 * 3600, false};
    QTest::newRow("old file, live owner") << LockRow{LockRow::None, 0, false};
    QTest::newRow("old file, owner started two hours after it")
        << LockRow{LockRow::None, 2 * 3600, true};
}

void tst_ConfigurationLockOwner::ownerJudged()
{
    QFETCH(LockRow, row);
    if (ProcessInfo::startTicks(QCoreApplication::applicationPid()) < 0 ||
        ProcessInfo::bootId().isEmpty())
        QSKIP("The system tells no start ticks or boot id.");
    // A live process of the program the file names: QLockFile itself takes
    // it for the owner.
    QProcess owner;
    owner.start(QStringLiteral("sleep"), {QStringLiteral("120")});
    QVERIFY(owner.waitForStarted());
    const qint64 pid = owner.processId();
    QTRY_VERIFY(ProcessInfo::startTicks(pid) >= 0);
    const qint64 ticks = ProcessInfo::startTicks(pid);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = ConfigurationLock::path(folder.path());
    QByteArray content = QByteArray::number(pid) + "\nsleep\n" +
                         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() +
                         '\n' + QSysInfo::bootUniqueId() + '\n';
    switch (row.fields) {
    case LockRow::None:
        break;
    case LockRow::SameStart:
        content += "start-ticks=" + QByteArray::number(ticks) +
                   "\nboot-id=" + ProcessInfo::bootId() + '\n';
        break;
    case LockRow::OtherStart:
        content += "start-ticks=" + QByteArray::number(ticks > 0 ? ticks - 1 : ticks + 1) +
                   "\nboot-id=" + ProcessInfo::bootId() + '\n';
        break;
    case LockRow::OtherBoot:
        content += "start-ticks=" + QByteArray::number(ticks) +
                   "\nboot-id=00000000-0000-0000-0000-000000000000\n";
        break;
    }
    QVERIFY(TestFiles::write(file, content));
    const QDateTime started = ProcessInfo::startTime(pid);
    QVERIFY(started.isValid());
    QVERIFY(setFileTime(file, started.toSecsSinceEpoch() - row.ageBeforeStart));

    QString error;
    std::shared_ptr<ConfigurationLock> lock = ConfigurationLock::acquire(folder.path(), &error);
    owner.kill();
    owner.waitForFinished();
    if (row.takenOver) {
        QVERIFY2(lock, qPrintable(error));
        const QByteArray now = TestFiles::read(file);
        QVERIFY2(now.startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'),
                 now.constData());
    } else {
        QVERIFY(!lock);
        QVERIFY2(error.contains(QStringLiteral("(process %1 on ").arg(pid)), qPrintable(error));
        QCOMPARE(TestFiles::read(file), content);
    }
}

void tst_ConfigurationLockOwner::lockNamesItsOwner()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString error;
    {
        const std::shared_ptr<ConfigurationLock> lock =
            ConfigurationLock::acquire(folder.path(), &error);
        QVERIFY2(lock, qPrintable(error));
        const QList<QByteArray> lines =
            TestFiles::read(ConfigurationLock::path(folder.path())).split('\n');
        QCOMPARE(lines.value(0), QByteArray::number(QCoreApplication::applicationPid()));
        const qint64 ticks = ProcessInfo::startTicks(QCoreApplication::applicationPid());
        if (ticks >= 0) {
            QVERIFY(lines.contains("start-ticks=" + QByteArray::number(ticks)));
            QVERIFY(lines.contains("boot-id=" + ProcessInfo::bootId()));
        }
        // Released for an end by signal: the file goes, the object stays.
        ConfigurationLock::releaseAll();
        QVERIFY(!QFileInfo::exists(ConfigurationLock::path(folder.path())));
    }
    QVERIFY(!QFileInfo::exists(ConfigurationLock::path(folder.path())));
}

// A configurator killed between making its lock file and writing its name
// leaves an empty file that no process holds: the next one takes it over at
// once. An empty file that a process holds (its owner is writing its name)
// is waited for and then refused.
void tst_ConfigurationLockOwner::unnamedLockOfNobodyIsTakenOver()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = ConfigurationLock::path(folder.path());
    QVERIFY(TestFiles::write(file, QByteArray()));
    QString error;
    {
        const std::shared_ptr<ConfigurationLock> lock =
            ConfigurationLock::acquire(folder.path(), &error);
        QVERIFY2(lock, qPrintable(error));
    }
    QVERIFY(!QFileInfo::exists(file));

    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        QSKIP("flock (util-linux) is missing: the held case cannot be made");
    QVERIFY(TestFiles::write(file, QByteArray()));
    QProcess holder;
    holder.start(QStringLiteral("flock"), {file, QStringLiteral("sleep"), QStringLiteral("30")});
    QVERIFY(holder.waitForStarted());
    // flock has taken the lock once a second one cannot.
    QDeadlineTimer taken(5000);
    while (!taken.hasExpired() &&
           QProcess::execute(QStringLiteral("flock"),
                             {QStringLiteral("-n"), file, QStringLiteral("true")}) == 0)
        QThread::msleep(20);
    QVERIFY(!ConfigurationLock::acquire(folder.path(), &error));
    QVERIFY2(error.contains(QStringLiteral("names no owner")), qPrintable(error));
    holder.kill();
    holder.waitForFinished();
}

TRV_TEST_GUILESS_MAIN(tst_ConfigurationLockOwner)
#include "tst_configurationlockowner.moc"
