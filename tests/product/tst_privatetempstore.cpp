// Private temporary stores: owner-only folders that are removed with all
// they hold, without following links, and the cleaning of stores left by
// processes that ended before they could remove them.
#include <PrivateTempStore.h>
#include <ProcessRunner.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <TestFiles.h>
#include <TestMessages.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Exercises PrivateTempStore against real folders, links and processes. Small helpers read a
// path's mode and content, age a folder and supply the pid of a process that has ended. With these
// the tests build stores by hand, named after a dead or a living process, and check what
// cleanStale removes and what it leaves; others watch a store's own creation and removal. Folders
// outside the store hold files that must survive, which shows that links were not followed.
int mode(const QString& path)
{
    // lstat looks at a link itself and not at its target.
    struct stat status;
    // No mode is negative, so a missing path cannot pass a comparison with 0700.
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // Drops the file type and keeps the permission bits: a folder's 040700 becomes 0700.
    return status.st_mode & 07777;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one, so a deleted file
    // fails the comparison with its old content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Sets a folder's modification time far into the past.
bool makeOld(const QString& path)
{
    // The first entry is the access time, the second the modification time.
    const timespec times[2] = {{946684800, 0}, {946684800, 0}}; // 2000-01-01
    return utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) ==
           0;
}

// The pid of a process that has ended.
qint64 endedPid()
{
    // The shell prints its own pid, and run() returns only once that shell has ended.
    const ProcessRunner::Result result =
        ProcessRunner::run(QStringLiteral("/bin/sh"), {"-c", "echo $$"}, 60000);
    return result.standardOutput.trimmed().toLongLong();
}

} // namespace

class tst_PrivateTempStore : public QObject
{
    Q_OBJECT
private slots:
    void createsPrivateFolder();
    void creationRefused();
    void removesWithoutFollowingLinks();
    void cleanStale_data();
    void cleanStale();
    void cleanStaleKeepsLiveStores();
    void cleanStaleEndsWhatStillWritesThere();
};

void tst_PrivateTempStore::createsPrivateFolder()
{
    // Both stores live at the same time in the same folder with the same pid in their names, so
    // only the part after the pid can tell them apart.
    PrivateTempStore first;
    PrivateTempStore second;
    QVERIFY2(first.isValid(), qPrintable(first.errorString()));
    QVERIFY(second.isValid());
    QVERIFY(first.errorString().isEmpty());
    QVERIFY(first.path() != second.path());
    const QString expectedStart =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("trv-ua-store-%1-").arg(QCoreApplication::applicationPid()));
    QVERIFY2(first.path().startsWith(expectedStart), qPrintable(first.path()));
    // Something must follow the pid and its dash; cleanStale_data expects a name without that part
    // to be left alone.
    QVERIFY(first.path().size() > expectedStart.size());
    QCOMPARE(mode(first.path()), 0700);
    QCOMPARE(first.filePath(QStringLiteral("certs")), first.path() + QStringLiteral("/certs"));

    QTemporaryDir parent;
    PrivateTempStore inParent(parent.path());
    QVERIFY(inParent.isValid());
    QCOMPARE(QFileInfo(inParent.path()).absolutePath(), parent.path());
    QCOMPARE(mode(inParent.path()), 0700);
}

void tst_PrivateTempStore::creationRefused()
{
    QTemporaryDir parent;
    const QString missing = parent.filePath(QStringLiteral("missing"));
    PrivateTempStore store(missing);
    QVERIFY(!store.isValid());
    QVERIFY(store.path().isEmpty());
    QCOMPARE(store.errorString(),
             QStringLiteral("No private folder could be created in \"%1\": %2")
                 .arg(QDir::toNativeSeparators(missing), qt_error_string(ENOENT)));
    // Nothing was created, so there is nothing to remove, and that counts as success.
    QVERIFY(store.remove());
}

void tst_PrivateTempStore::removesWithoutFollowingLinks()
{
    QTemporaryDir outside;
    QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("folder")));
    const QString outsideFile = outside.filePath(QStringLiteral("folder/kept.txt"));
    const QString outsideSingle = outside.filePath(QStringLiteral("single.txt"));
    QVERIFY(TestFiles::write(outsideFile, "kept"));
    QVERIFY(TestFiles::write(outsideSingle, "single"));

    // Kept outside the block, since the store's destructor does the removal at the closing brace
    // and the path is checked afterwards.
    QString path;
    {
        PrivateTempStore store;
        QVERIFY(store.isValid());
        path = store.path();
        const QDir dir(path);
        QVERIFY(dir.mkpath(QStringLiteral("certs/deeper/deepest")));
        QVERIFY(dir.mkpath(QStringLiteral("private")));
        QVERIFY(dir.mkpath(QStringLiteral("locked/inside")));
        QVERIFY(dir.mkpath(QStringLiteral("closed")));
        QVERIFY(TestFiles::write(store.filePath(QStringLiteral("private/app.pem")), "key"));
        QVERIFY(TestFiles::write(store.filePath(QStringLiteral("certs/deeper/deepest/app.der")),
                                 "der"));
        QVERIFY(TestFiles::write(store.filePath(QStringLiteral(".hidden")), "hidden"));
        QVERIFY(TestFiles::write(store.filePath(QStringLiteral("locked/inside/file")), "locked"));
        // Removing a file needs write access to its folder, not to the file, so a read-only key
        // must not stop the removal.
        QVERIFY(QFile::setPermissions(store.filePath(QStringLiteral("private/app.pem")),
                                      QFile::ReadOwner));
        // Folders their owner may no longer write to, or not even look into.
        QCOMPARE(
            chmod(QFile::encodeName(store.filePath(QStringLiteral("locked"))).constData(), 0500),
            0);
        // With mode 0 the folder cannot even be listed until its owner gives the rights back.
        QCOMPARE(chmod(QFile::encodeName(store.filePath(QStringLiteral("closed"))).constData(), 0),
                 0);
        // Following this link would delete kept.txt in the outside folder; only the link itself
        // may go.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("folder")),
                            store.filePath(QStringLiteral("link to folder"))));
        QVERIFY(QFile::link(outsideSingle, store.filePath(QStringLiteral("link to file"))));
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("nothing")),
                            store.filePath(QStringLiteral("dangling"))));
        // Opening a fifo for reading waits for a writer, so a removal that opened its entries
        // could hang here.
        QCOMPARE(
            mkfifo(QFile::encodeName(store.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    }
    QVERIFY(!QFileInfo::exists(path));
    // exists() follows links and is false for a dangling one, so a link left at the path needs its
    // own check.
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(readFile(outsideFile), QByteArray("kept"));
    QCOMPARE(readFile(outsideSingle), QByteArray("single"));

    PrivateTempStore store;
    QVERIFY(TestFiles::write(store.filePath(QStringLiteral("file")), "x"));
    QVERIFY(store.remove());
    QVERIFY(!QFileInfo::exists(store.path()));
    QVERIFY(!store.isValid());
    // A second removal succeeds too, so calling remove() before the destructor runs does no harm.
    QVERIFY(store.remove());
}

void tst_PrivateTempStore::cleanStale_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("removed");

    const QString dead = QString::number(endedPid());
    const QString self = QString::number(QCoreApplication::applicationPid());
    // The parent process is a running process other than this one.
    const QString parent = QString::number(getppid());
    // The name holds the prefix, the owner's pid and a suffix; the rows below spoil one part at a
    // time.
    const QString store = QStringLiteral("trv-ua-store-%1-a1B2c3");
    QTest::newRow("of an ended process") << store.arg(dead) << "folder" << false << true;
    QTest::newRow("of an ended process, old") << store.arg(dead) << "folder" << true << true;
    QTest::newRow("of this process") << store.arg(self) << "folder" << false << false;
    QTest::newRow("of a running process") << store.arg(parent) << "folder" << false << false;
    // The pid was given again: the store is older than the process.
    QTest::newRow("older than its running process") << store.arg(self) << "folder" << true << true;
    // The pid is dead and the name fits, yet only a real folder counts as a store.
    QTest::newRow("a file named like a store") << store.arg(dead) << "file" << false << false;
    QTest::newRow("a link named like a store") << store.arg(dead) << "link" << false << false;
    // Between the two dashes the pid is empty.
    QTest::newRow("no pid") << "trv-ua-store--a1B2c3"
                            << "folder" << false << false;
    QTest::newRow("not a pid") << "trv-ua-store-12ab-a1B2c3"
                               << "folder" << false << false;
    QTest::newRow("nothing after the pid")
        << QStringLiteral("trv-ua-store-%1").arg(dead) << "folder" << false << false;
    QTest::newRow("another prefix")
        << QStringLiteral("trv-ua-other-%1-a1B2c3").arg(dead) << "folder" << false << false;
    // Made old on purpose: age alone must not get a folder with a foreign name removed.
    QTest::newRow("someone else's")
        << QStringLiteral("tmp-%1-a1B2c3").arg(dead) << "folder" << true << false;
    // Only root may give a folder to another user, so the row exists only when the test runs as
    // root.
    if (geteuid() == 0)
        QTest::newRow("of another user") << store.arg(dead) << "foreign" << false << false;
}

void tst_PrivateTempStore::cleanStale()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, old);
    QFETCH(bool, removed);

    QTemporaryDir parent;
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("kept.txt"));
    QVERIFY(TestFiles::write(outsideFile, "kept"));
    const QString path = parent.filePath(name);
    if (kind == QLatin1String("file")) {
        QVERIFY(TestFiles::write(path, "file"));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QFile::link(outside.path(), path));
    } else {
        // What a killed run leaves: the generator's folders and a link out.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/private")));
        QVERIFY(TestFiles::write(path + QStringLiteral("/private/app.pem"), "key"));
        QVERIFY(QFile::link(outside.path(), path + QStringLiteral("/link")));
        if (kind == QLatin1String("foreign"))
            QCOMPARE(lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    // Done last, because creating entries in a folder sets its modification time to now again.
    if (old)
        QVERIFY(makeOld(path));

    // cleanStale returns the number of stores it removed, and the parent holds a single candidate.
    QCOMPARE(PrivateTempStore::cleanStale(parent.path()), removed ? 1 : 0);
    // The second half is for the link row, where the entry itself has to be seen and not its
    // target.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    // For folders and links alike, a cleaning that went through the link would have deleted this
    // file.
    QCOMPARE(readFile(outsideFile), QByteArray("kept"));
}

void tst_PrivateTempStore::cleanStaleKeepsLiveStores()
{
    PrivateTempStore store;
    QVERIFY(TestFiles::write(store.filePath(QStringLiteral("file")), "x"));
    // Cleans the system's temporary folder, where stores of other runs may lie, so the count is
    // not compared; only this live store has to stay.
    PrivateTempStore::cleanStale();
    QCOMPARE(readFile(store.filePath(QStringLiteral("file"))), QByteArray("x"));
    // A folder that does not exist gives 0 and no failure.
    QCOMPARE(PrivateTempStore::cleanStale(QTemporaryDir().path() + QStringLiteral("/missing")), 0);
}

// A run killed while its generator works leaves the generator behind, and it
// would make the removed store (and the key in it) again: the cleaning ends
// it first, and nothing else.
void tst_PrivateTempStore::cleanStaleEndsWhatStillWritesThere()
{
    if (QStandardPaths::findExecutable(QStringLiteral("setsid")).isEmpty())
        QSKIP("setsid (util-linux) is needed to start a group of its own");
    QTemporaryDir parent;
    // The pid in the name belongs to an ended process, so the store counts as left behind although
    // something still writes to it.
    const QString store = parent.filePath(QStringLiteral("trv-ua-store-%1-a1B2c3").arg(endedPid()));
    QVERIFY(QDir().mkpath(store + QStringLiteral("/private")));
    // Makes the store again about every 20 ms. The path arrives as $1, since the word after the
    // script text, here generator, becomes $0.
    const QString loop = QStringLiteral("while :; do mkdir -p \"$1/private\"; sleep 0.02; done");
    // Started as ProcessRunner starts the generator: the leader of its own group.
    QProcess orphan;
    orphan.start(QStringLiteral("setsid"), {QStringLiteral("sh"), QStringLiteral("-c"), loop,
                                            QStringLiteral("generator"), store});
    // Names another folder that only begins like the store: it stays.
    QProcess bystander;
    bystander.start(QStringLiteral("setsid"),
                    {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("sleep 30"),
                     QStringLiteral("other"), store + QStringLiteral("x")});
    QVERIFY(orphan.waitForStarted() && bystander.waitForStarted());
    // Gives both shells time to get past setsid and into their scripts before the cleaning looks
    // for them.
    QTest::qWait(100);

    QCOMPARE(PrivateTempStore::cleanStale(parent.path()), 1);
    QVERIFY(orphan.waitForFinished(5000));
    // Several rounds of the loop would fit into this time, so a loop that survived would have made
    // the store again by now.
    QTest::qWait(100);
    QVERIFY(!QFileInfo::exists(store));
    // qWait ran the event loop, so an end of the bystander would already show in its state.
    QCOMPARE(bystander.state(), QProcess::Running);
    bystander.kill();
    QVERIFY(bystander.waitForFinished(5000));
}

TRV_TEST_GUILESS_MAIN(tst_PrivateTempStore)
#include "TestFiles.h"
#include "tst_privatetempstore.moc"
