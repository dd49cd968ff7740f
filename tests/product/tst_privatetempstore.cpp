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

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Makes PrivateTempStore objects in different places and checks what is on disk: the folder's
// mode, its removal and the choice of the folder it goes into. Small helpers read modes and
// contents, age a folder and supply the pid of an ended process, from which the stale-store tests
// build folder names. The rows for TMPDIR run in a forked child that reports over a pipe, so the
// variable, the working folder and the account change there and not in the test process. One
// further test changes TMPDIR in this process and has to put it back.
int mode(const QString& path)
{
    struct stat status;
    // lstat looks at the entry itself, so a link is not mistaken for its target. The -1 on failure
    // cannot equal a real mode.
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // Drops the file type bits: a folder's 040700 becomes 0700. The set-id and sticky bits stay
    // in, so a comparison with 0700 also fails if one of them is set.
    return status.st_mode & 07777;
}

QByteArray readFile(const QString& path)
{
    // The marker keeps a file that is gone or unreadable apart from one that is there but empty.
    QFile file(path);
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
    // The shell prints its own pid and exits, for example "4321\n", which trimming turns into
    // 4321. Output that is no number gives 0.
    const ProcessRunner::Result result =
        ProcessRunner::run(QStringLiteral("/bin/sh"), {"-c", "echo $$"}, 60000);
    return result.standardOutput.trimmed().toLongLong();
}

// How TMPDIR is set for a store made with the default constructor.
struct TempRow
{
    enum Setting
    {
        Unset,
        Empty,
        Relative,    // a folder of that name in the working folder
        Missing,     // an absolute path to nothing
        File,        // an absolute path to a plain file
        ReadOnly,    // a folder the (unprivileged) account may not write into
        Usable,      // a folder of ours
        LinkToUsable // a link to it
    };
    Setting setting;
    bool inTmpdir; // the store goes where TMPDIR says, else into /tmp
    bool warns;    // a warning names the value
};

// What a store made in a child process told.
struct TempOutcome
{
    // Noted while the store still existed; empty when none could be made.
    QString path;
    QString error;
    QStringList warnings;
};

// Filled in the child, whose memory is its own after the fork. The parent's list stays empty, so
// the texts have to travel back through the pipe.
QStringList g_childWarnings;

// An installed handler takes the place of the default output, so messages of other types are
// dropped here.
void collectWarning(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_childWarnings << text;
}

// Makes a store with the default constructor in a child process working in
// workFolder, with TMPDIR as given (unset when null), as the unprivileged
// account nobody when this runs as root, and removes it again. The child
// keeps this process's environment and stale-store cleaning untouched.
TempOutcome storeInChild(const QString& workFolder, const QByteArray& tmpdir, bool unprivileged)
{
    // Returned as it is when no pipe can be had; the empty path then fails the caller's first
    // check.
    TempOutcome outcome;
    int fds[2];
    if (::pipe(fds) != 0)
        return outcome;
    const pid_t child = ::fork();
    // The child leaves through _exit, so it neither returns into the test run nor runs the exit
    // handlers it inherited from the parent.
    if (child == 0) {
        ::close(fds[0]);
        bool ok = true;
        // Root may write into a folder whatever its mode says, so a read-only folder refuses
        // nothing until the account is changed.
        if (unprivileged && ::geteuid() == 0) {
            const gid_t nogroup = 65534;
            // The order matters: once setuid has given up root, the process may no longer change
            // its groups. setgroups comes first to replace the supplementary groups inherited from
            // root.
            ok = ::setgroups(1, &nogroup) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        }
        // Done after the change of account, so the work folder must be open to that account. A
        // relative TMPDIR is resolved from here.
        ok = ok && ::chdir(QFile::encodeName(workFolder).constData()) == 0;
        // Null and empty differ: a null array removes the variable, an empty one that is not null
        // sets it to an empty value.
        if (tmpdir.isNull())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", tmpdir.constData(), 1);
        // Installed before the store is made, since the warning about TMPDIR comes while its
        // folder is being chosen.
        qInstallMessageHandler(collectWarning);
        QByteArray report;
        if (ok) {
            PrivateTempStore store;
            // Three parts with a zero byte between them: path, error, warnings joined by newlines.
            // A path cannot contain a zero byte, so the parent can split there.
            report = store.path().toUtf8() + '\0' + store.errorString().toUtf8() + '\0' +
                     g_childWarnings.join(QLatin1Char('\n')).toUtf8();
            store.remove();
        } else {
            // The leading zero byte leaves the path part empty, so the text lands in the error
            // part and the caller's check shows it.
            report = QByteArray(1, '\0') + "the child could not be set up" + '\0';
        }
        const char* data = report.constData();
        qint64 left = report.size();
        while (left > 0) {
            // write may take fewer bytes than offered, so the loop goes on from where it stopped.
            const ssize_t n = ::write(fds[1], data, static_cast<size_t>(left));
            if (n <= 0)
                break;
            data += n;
            left -= n;
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    // Read to the end before waiting for the child: a report larger than the pipe holds would
    // block the child's write, and waiting first would then last forever. The end is seen only
    // because the parent closed its own write end above.
    QByteArray report;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        // A read interrupted by a signal (EINTR) is tried again; the end of the data or another
        // error leaves the loop.
        if (n > 0)
            report.append(buffer, static_cast<int>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // value() gives an empty array for a part that is not there, so a child that ended without a
    // report yields an empty path and no crash.
    const QList<QByteArray> parts = report.split('\0');
    outcome.path = QString::fromUtf8(parts.value(0));
    outcome.error = QString::fromUtf8(parts.value(1));
    // Splitting an empty string would give a list with one empty entry, which would count as one
    // warning instead of none.
    if (!parts.value(2).isEmpty())
        outcome.warnings = QString::fromUtf8(parts.value(2)).split(QLatin1Char('\n'));
    return outcome;
}

// Every store below folder, at any depth.
QStringList storesBelow(const QString& folder)
{
    QStringList found;
    const QMap<QString, QByteArray> all = TestFiles::snapshot(folder);
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        // Just the last part of the path is compared, so a file inside a store is not counted for
        // the name of the folder around it.
        if (QFileInfo(it.key()).fileName().startsWith(PrivateTempStore::namePrefix()))
            found << it.key();
    }
    return found;
}

} // namespace

// Lets a QVariant hold a TempRow, which the test data column and QFETCH need. The macro
// specialises a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(TempRow)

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
    void unusableTmpdir_data();
    void unusableTmpdir();
    void noUsableFolderRefuses();
    void liveStoresRemoved();
};

void tst_PrivateTempStore::createsPrivateFolder()
{
    PrivateTempStore first;
    PrivateTempStore second;
    QVERIFY2(first.isValid(), qPrintable(first.errorString()));
    QVERIFY(second.isValid());
    QVERIFY(first.errorString().isEmpty());
    // Both names carry the same pid, so it is the ending after it that must differ.
    QVERIFY(first.path() != second.path());
    // With pid 4321 the name has to begin with "trv-ua-store-4321-". The size check below makes
    // sure that something follows the last dash.
    const QString expectedStart =
        QDir(QDir::tempPath())
            .filePath(QStringLiteral("trv-ua-store-%1-").arg(QCoreApplication::applicationPid()));
    QVERIFY2(first.path().startsWith(expectedStart), qPrintable(first.path()));
    QVERIFY(first.path().size() > expectedStart.size());
    QCOMPARE(mode(first.path()), 0700);
    QCOMPARE(first.filePath(QStringLiteral("certs")), first.path() + QStringLiteral("/certs"));

    QTemporaryDir parent;
    // With a parent given, the store must lie directly in it, not in the temporary folder.
    PrivateTempStore inParent(parent.path());
    QVERIFY(inParent.isValid());
    QCOMPARE(QFileInfo(inParent.path()).absolutePath(), parent.path());
    QCOMPARE(mode(inParent.path()), 0700);
}

void tst_PrivateTempStore::creationRefused()
{
    QTemporaryDir parent;
    // This folder is not created, so making a store in it fails with ENOENT, whose system text
    // ends the expected message.
    const QString missing = parent.filePath(QStringLiteral("missing"));
    PrivateTempStore store(missing);
    QVERIFY(!store.isValid());
    QVERIFY(store.path().isEmpty());
    QCOMPARE(store.errorString(),
             QStringLiteral("No private folder could be created in \"%1\": %2")
                 .arg(QDir::toNativeSeparators(missing), qt_error_string(ENOENT)));
    // With nothing to remove, remove() reports success.
    QVERIFY(store.remove());
}

void tst_PrivateTempStore::removesWithoutFollowingLinks()
{
    // Holds the targets of the links made below. Its files must outlive the store, which shows
    // that the links were removed and not what they point to.
    QTemporaryDir outside;
    QVERIFY(QDir(outside.path()).mkdir(QStringLiteral("folder")));
    const QString outsideFile = outside.filePath(QStringLiteral("folder/kept.txt"));
    const QString outsideSingle = outside.filePath(QStringLiteral("single.txt"));
    QVERIFY(TestFiles::write(outsideFile, "kept"));
    QVERIFY(TestFiles::write(outsideSingle, "single"));

    // Declared outside the block because the store's destructor does the removal at its end, and
    // the path is checked after that.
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
        // Deleting a file needs write permission on its folder, not on the file, so a read-only
        // key must not stop the removal.
        QVERIFY(QFile::setPermissions(store.filePath(QStringLiteral("private/app.pem")),
                                      QFile::ReadOwner));
        // Folders their owner may no longer write to, or not even look into.
        QCOMPARE(
            chmod(QFile::encodeName(store.filePath(QStringLiteral("locked"))).constData(), 0500),
            0);
        QCOMPARE(chmod(QFile::encodeName(store.filePath(QStringLiteral("closed"))).constData(), 0),
                 0);
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("folder")),
                            store.filePath(QStringLiteral("link to folder"))));
        QVERIFY(QFile::link(outsideSingle, store.filePath(QStringLiteral("link to file"))));
        // exists() follows links and answers no for this one. A removal that relied on it would
        // leave the link behind, and the folder would not be empty.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("nothing")),
                            store.filePath(QStringLiteral("dangling"))));
        // Opening a fifo for reading can block until a writer comes, so a removal that opened its
        // entries could hang here.
        QCOMPARE(
            mkfifo(QFile::encodeName(store.filePath(QStringLiteral("fifo"))).constData(), 0600), 0);
    }
    QVERIFY(!QFileInfo::exists(path));
    // The check above follows links, so a dangling link left at this path would pass it; this one
    // catches that.
    QVERIFY(!QFileInfo(path).isSymLink());
    QCOMPARE(readFile(outsideFile), QByteArray("kept"));
    QCOMPARE(readFile(outsideSingle), QByteArray("single"));

    PrivateTempStore store;
    QVERIFY(TestFiles::write(store.filePath(QStringLiteral("file")), "x"));
    // Removal by hand instead of by the destructor: the store is no longer valid afterwards, and a
    // second call still succeeds.
    QVERIFY(store.remove());
    QVERIFY(!QFileInfo::exists(store.path()));
    QVERIFY(!store.isValid());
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
    // The process that started this test serves as another one that is running.
    const QString parent = QString::number(getppid());
    // With pid 4321 this gives "trv-ua-store-4321-a1B2c3": prefix, pid, dash, ending. Several rows
    // further down spoil one of these parts, and such a folder must then stay although no running
    // process owns it.
    const QString store = QStringLiteral("trv-ua-store-%1-a1B2c3");
    QTest::newRow("of an ended process") << store.arg(dead) << "folder" << false << true;
    QTest::newRow("of an ended process, old") << store.arg(dead) << "folder" << true << true;
    QTest::newRow("of this process") << store.arg(self) << "folder" << false << false;
    QTest::newRow("of a running process") << store.arg(parent) << "folder" << false << false;
    // The pid was given again: the store is older than the process.
    QTest::newRow("older than its running process") << store.arg(self) << "folder" << true << true;
    QTest::newRow("a file named like a store") << store.arg(dead) << "file" << false << false;
    QTest::newRow("a link named like a store") << store.arg(dead) << "link" << false << false;
    QTest::newRow("no pid") << "trv-ua-store--a1B2c3"
                            << "folder" << false << false;
    QTest::newRow("not a pid") << "trv-ua-store-12ab-a1B2c3"
                               << "folder" << false << false;
    QTest::newRow("nothing after the pid")
        << QStringLiteral("trv-ua-store-%1").arg(dead) << "folder" << false << false;
    QTest::newRow("another prefix")
        << QStringLiteral("trv-ua-other-%1-a1B2c3").arg(dead) << "folder" << false << false;
    // Old and with the pid of an ended process, yet kept: without the prefix, age and pid do not
    // count.
    QTest::newRow("someone else's")
        << QStringLiteral("tmp-%1-a1B2c3").arg(dead) << "folder" << true << false;
    // Giving a folder to another account takes root, so the row is left out otherwise.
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
        // A cleaning that followed this link would delete kept.txt in the outside folder.
        QVERIFY(QFile::link(outside.path(), path));
    } else {
        // What a killed run leaves: the generator's folders and a link out.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/private")));
        QVERIFY(TestFiles::write(path + QStringLiteral("/private/app.pem"), "key"));
        QVERIFY(QFile::link(outside.path(), path + QStringLiteral("/link")));
        if (kind == QLatin1String("foreign"))
            QCOMPARE(lchown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    }
    // Has to come last, because creating entries in a folder sets its modification time to now
    // again.
    if (old)
        QVERIFY(makeOld(path));

    // cleanStale returns the number of stores it removed; the parent folder holds one candidate at
    // most.
    QCOMPARE(PrivateTempStore::cleanStale(parent.path()), removed ? 1 : 0);
    // The link check is there because exists() alone reports a link by its target.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QCOMPARE(readFile(outsideFile), QByteArray("kept"));
}

void tst_PrivateTempStore::cleanStaleKeepsLiveStores()
{
    PrivateTempStore store;
    QVERIFY(TestFiles::write(store.filePath(QStringLiteral("file")), "x"));
    // Without an argument it works on the default folder, where this test's own store lies. The
    // count is not compared, since other runs may have left stores there.
    PrivateTempStore::cleanStale();
    QCOMPARE(readFile(store.filePath(QStringLiteral("file"))), QByteArray("x"));
    // A folder that does not exist counts as having nothing to clean.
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
    // The pid in the name belongs to an ended process, so the store counts as stale although
    // something still writes into it.
    const QString store = parent.filePath(QStringLiteral("trv-ua-store-%1-a1B2c3").arg(endedPid()));
    QVERIFY(QDir().mkpath(store + QStringLiteral("/private")));
    // Makes the folder again about every 20 ms, so a store deleted while the loop runs would soon
    // be back.
    const QString loop = QStringLiteral("while :; do mkdir -p \"$1/private\"; sleep 0.02; done");
    // Started as ProcessRunner starts the generator: the leader of its own group.
    QProcess orphan;
    // sh -c takes the first word after the script as $0, here "generator", so the store's path
    // becomes the $1 that the loop uses.
    orphan.start(QStringLiteral("setsid"), {QStringLiteral("sh"), QStringLiteral("-c"), loop,
                                            QStringLiteral("generator"), store});
    // Names another folder that only begins like the store: it stays.
    QProcess bystander;
    bystander.start(QStringLiteral("setsid"),
                    {QStringLiteral("sh"), QStringLiteral("-c"), QStringLiteral("sleep 30"),
                     QStringLiteral("other"), store + QStringLiteral("x")});
    QVERIFY(orphan.waitForStarted() && bystander.waitForStarted());
    // Gives both shells time to start, so that the cleaning meets a loop already at work.
    QTest::qWait(100);

    QCOMPARE(PrivateTempStore::cleanStale(parent.path()), 1);
    // The test has not stopped this process itself, so its end within five seconds is the
    // cleaning's doing.
    QVERIFY(orphan.waitForFinished(5000));
    // Time for about five rounds of the loop: if a part of it had survived, the store would exist
    // again at the next check.
    QTest::qWait(100);
    QVERIFY(!QFileInfo::exists(store));
    QCOMPARE(bystander.state(), QProcess::Running);
    // Ended by hand, since the cleaning rightly left it running.
    bystander.kill();
    QVERIFY(bystander.waitForFinished(5000));
}

void tst_PrivateTempStore::unusableTmpdir_data()
{
    // Unset and empty fall back to /tmp without a word. A value that is set but cannot be used
    // falls back with one warning, and a usable folder is taken as it is, also through a link.
    QTest::addColumn<TempRow>("row");
    QTest::newRow("unset") << TempRow{TempRow::Unset, false, false};
    QTest::newRow("empty") << TempRow{TempRow::Empty, false, false};
    QTest::newRow("relative") << TempRow{TempRow::Relative, false, true};
    QTest::newRow("missing") << TempRow{TempRow::Missing, false, true};
    QTest::newRow("a file") << TempRow{TempRow::File, false, true};
    QTest::newRow("not writable") << TempRow{TempRow::ReadOnly, false, true};
    QTest::newRow("usable") << TempRow{TempRow::Usable, true, false};
    QTest::newRow("link to a usable folder") << TempRow{TempRow::LinkToUsable, true, false};
}

void tst_PrivateTempStore::unusableTmpdir()
{
    QFETCH(TempRow, row);
    if (!QFileInfo(QStringLiteral("/tmp")).isDir())
        QSKIP("No /tmp here.");
    // Open to the unprivileged account: it must be able to work here, and
    // the working folder is one it may write into, as a store would need.
    QTemporaryDir base;
    QVERIFY(base.isValid());
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString work = base.filePath(QStringLiteral("work"));
    // The relative folder exists and is opened to writing below, so being relative is the one
    // thing that can rule it out.
    QVERIFY(QDir().mkpath(work + QStringLiteral("/relative")));
    QCOMPARE(::chmod(QFile::encodeName(work).constData(), 0777), 0);
    QCOMPARE(::chmod(QFile::encodeName(work + QStringLiteral("/relative")).constData(), 0777), 0);
    const QString usable = base.filePath(QStringLiteral("usable"));
    QVERIFY(QDir().mkpath(usable));
    QCOMPARE(::chmod(QFile::encodeName(usable).constData(), 0777), 0);
    QVERIFY(QFile::link(usable, base.filePath(QStringLiteral("link"))));
    const QString readOnly = base.filePath(QStringLiteral("read-only"));
    QVERIFY(QDir().mkpath(readOnly));
    // No write permission for anyone, the owner included; just root gets past that, which is why
    // this row changes the account.
    QCOMPARE(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    QVERIFY(TestFiles::write(base.filePath(QStringLiteral("file")), "not a folder"));

    // Starts out null, which storeInChild takes as unset; the Unset case relies on that.
    QByteArray tmpdir;
    switch (row.setting) {
    case TempRow::Unset:
        break;
    case TempRow::Empty:
        tmpdir = QByteArray("");
        break;
    case TempRow::Relative:
        tmpdir = "relative";
        break;
    case TempRow::Missing:
        tmpdir = QFile::encodeName(base.filePath(QStringLiteral("missing")));
        break;
    case TempRow::File:
        tmpdir = QFile::encodeName(base.filePath(QStringLiteral("file")));
        break;
    case TempRow::ReadOnly:
        tmpdir = QFile::encodeName(readOnly);
        break;
    case TempRow::Usable:
        tmpdir = QFile::encodeName(usable);
        break;
    case TempRow::LinkToUsable:
        tmpdir = QFile::encodeName(base.filePath(QStringLiteral("link")));
        break;
    }
    // Only the read-only row needs the unprivileged account; the others run as whoever started the
    // test.
    const TempOutcome outcome = storeInChild(work, tmpdir, row.setting == TempRow::ReadOnly);
    QVERIFY2(!outcome.path.isEmpty(), qPrintable(outcome.error));
    QVERIFY2(QDir::isAbsolutePath(outcome.path), qPrintable(outcome.path));
    const QString expectedParent =
        row.inTmpdir ? QDir::cleanPath(QFile::decodeName(tmpdir)) : QStringLiteral("/tmp");
    // Both sides are resolved first: /tmp may itself be a link on some systems, and in the link
    // row the store's path may go through the link while its real parent is the usable folder.
    QCOMPARE(QFileInfo(QFileInfo(outcome.path).absolutePath()).canonicalFilePath(),
             QFileInfo(expectedParent).canonicalFilePath());
    QVERIFY2(!QFileInfo::exists(outcome.path), qPrintable(outcome.path));
    // A store made from the relative value would lie in work/relative, so the whole work folder is
    // searched.
    QCOMPARE(storesBelow(work), QStringList());
    if (row.warns) {
        QCOMPARE(outcome.warnings.size(), 1);
        // The warning must quote the value as it was set, for example TMPDIR "relative", and name
        // the folder used instead.
        QVERIFY2(outcome.warnings.constFirst().contains(
                     QStringLiteral("TMPDIR \"%1\"").arg(QFile::decodeName(tmpdir))),
                 qPrintable(outcome.warnings.constFirst()));
        QVERIFY2(outcome.warnings.constFirst().contains(QStringLiteral("/tmp")),
                 qPrintable(outcome.warnings.constFirst()));
    } else {
        QCOMPARE(outcome.warnings, QStringList());
    }
}

void tst_PrivateTempStore::noUsableFolderRefuses()
{
    QTemporaryDir base;
    QVERIFY(base.isValid());
    const QString missing = base.filePath(QStringLiteral("missing"));
    const QString system = base.filePath(QStringLiteral("no system folder"));
    // qgetenv returns an empty array both for an unset and for an empty variable, so this flag is
    // needed to restore the right one.
    const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray was = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(missing));
    // Announced before the call that warns. The path is escaped because it may hold characters
    // with a meaning in a regular expression, such as a dot.
    TestMessages::expect(QtWarningMsg, QRegularExpression(QStringLiteral("^TMPDIR \"") +
                                                          QRegularExpression::escape(missing)));
    QString error;
    // The system folder is passed in, so a missing one can take the place of /tmp, and both
    // choices fail.
    const QString folder = PrivateTempStore::tempFolder(system, &error);
    // Restored before the comparisons: a failing QCOMPARE returns at once and would leave the
    // changed TMPDIR to the tests after it.
    wasSet ? qputenv("TMPDIR", was) : qunsetenv("TMPDIR");
    QCOMPARE(folder, QString());
    QCOMPARE(error, QStringLiteral("No private folder can be created for the certificate "
                                   "generator: the system's temporary folder %1 cannot be used: "
                                   "%2. Set TMPDIR to a folder of yours that you can write into.")
                        .arg(system, qt_error_string(ENOENT)));
    // A usable TMPDIR needs no system folder.
    qputenv("TMPDIR", QFile::encodeName(base.path()));
    // The system folder is still missing, so success here shows that TMPDIR alone was enough.
    const QString used = PrivateTempStore::tempFolder(system, &error);
    wasSet ? qputenv("TMPDIR", was) : qunsetenv("TMPDIR");
    QCOMPARE(used, base.path());
}

void tst_PrivateTempStore::liveStoresRemoved()
{
    // What an end by signal removes: every store still there, and only those.
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    PrivateTempStore first(parent.path());
    PrivateTempStore second(parent.path());
    QString gone;
    {
        // This store ends with the block and takes its folder along; only the path is kept, to be
        // used again below.
        PrivateTempStore third(parent.path());
        gone = third.path();
    }
    QVERIFY(QDir().mkpath(first.filePath(QStringLiteral("private"))));
    QVERIFY(TestFiles::write(first.filePath(QStringLiteral("private/app.pem")), "key"));
    QVERIFY(TestFiles::write(parent.filePath(QStringLiteral("kept")), "kept"));
    // A folder of that name made after its store went is not a store any more.
    QVERIFY(QDir().mkpath(gone));
    // Goes by the stores this process still has, not by names on disk: first and second lose their
    // folders, while the one made again at the third's path stays.
    PrivateTempStore::removeLiveStores();
    QVERIFY(!QFileInfo::exists(first.path()));
    QVERIFY(!QFileInfo::exists(second.path()));
    QVERIFY(QFileInfo::exists(gone));
    QVERIFY(QFileInfo::exists(parent.filePath(QStringLiteral("kept"))));
    // The folder is already gone, and remove() still succeeds. The destructors of both stores meet
    // the same state when the test ends.
    QVERIFY(first.remove());
}

TRV_TEST_GUILESS_MAIN(tst_PrivateTempStore)
#include "TestFiles.h"
#include "tst_privatetempstore.moc"
