/*
 * Runs SafeFile against real files, folders, links and mounted file systems and checks what is
 * left on disk afterwards. Each test starts in a fresh temporary folder from init(), sets up files
 * with the wanted content, mode, owner or ACL, makes the SafeFile call, and then compares content,
 * rights and often the folder listing, where a leftover temporary file would show. Most tests take
 * their cases as rows from a _data slot of the same name. Write failures come either from a
 * replaced write function or from a small mounted file system. Cases that need root, an account,
 * the ACL tools or a mount are skipped with a reason when the machine lacks them.
 */
#include <SafeFile.h>
#include <TestFiles.h>
#include <TinyFileSystem.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <cerrno>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Uses lstat, so for a link the answer is about the link itself. The mask keeps the nine
// permission bits and drops the file type. A path that cannot be examined gives 0, which no
// expected mode in these tests equals, so a missing file fails the comparison.
mode_t modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

// The value -1 in both fields stands for "no such account or file". lchown takes -1 as "leave
// unchanged", so a test that depends on the account nobody looks for it first and skips when it is
// absent.
struct Owner
{
    uid_t user = uid_t(-1);
    gid_t group = gid_t(-1);
    bool operator==(const Owner& other) const { return user == other.user && group == other.group; }
};

// QCOMPARE finds this by argument-dependent lookup, so it has to stay in the namespace of Owner. A
// failed comparison then prints for example 0:0 against 65534:65534. The string is allocated here
// and released by Qt Test.
char* toString(const Owner& owner)
{
    return QTest::toString(QStringLiteral("%1:%2").arg(owner.user).arg(owner.group));
}

// Examines a link itself and does not follow it. On failure it returns the default Owner with -1
// in both fields, which matches no real account.
Owner ownerOf(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Owner();
    return Owner{status.st_uid, status.st_gid};
}

Owner account(const char* name)
{
    // getpwnam returns a pointer to storage that a later call may overwrite, so the two ids are
    // copied out at once. An unknown name gives the default Owner.
    const struct passwd* entry = ::getpwnam(name);
    return entry ? Owner{entry->pw_uid, entry->pw_gid} : Owner();
}

bool changeOwner(const QString& path, const Owner& owner)
{
    // lchown acts on a link itself, matching the lstat in ownerOf(). Giving a file to another
    // account needs root, so callers wrap this in QVERIFY.
    return ::lchown(QFile::encodeName(path).constData(), owner.user, owner.group) == 0;
}

bool changeMode(const QString& path, mode_t mode)
{
    // Unlike lchown above, chmod follows a link. It also ignores the umask, so the tests get
    // exactly the mode they ask for, whatever mask the process runs with.
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The ACL as getfacl prints it, without the header that names the file;
// empty when it cannot be read.
QString aclOf(const QString& path)
{
    QProcess getfacl;
    // The arguments go to the program as a list without a shell, so blanks or quotes in the path
    // need no escaping. Numeric output gives entries such as user:65534:rw-, which the tests can
    // match against a uid.
    getfacl.start(QStringLiteral("getfacl"),
                  {QStringLiteral("--omit-header"), QStringLiteral("--numeric"),
                   QStringLiteral("--absolute-names"), path});
    // waitForFinished() is also false when the program could not be started, so a missing getfacl
    // ends up here too. Two unreadable ACLs would compare equal as empty strings, which a caller
    // has to rule out for itself.
    if (!getfacl.waitForFinished() || getfacl.exitCode() != 0)
        return QString();
    return QString::fromUtf8(getfacl.readAllStandardOutput()).trimmed();
}

// Runs setfacl with arguments; empty on success, otherwise why not.
QString setAcl(const QStringList& arguments)
{
    // Looked up beforehand so that a missing tool gives a skip reason of its own, distinct from a
    // file system that refuses the entry.
    if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
        return QStringLiteral("setfacl is missing (Debian package acl)");
    QProcess setfacl;
    setfacl.start(QStringLiteral("setfacl"), arguments);
    if (!setfacl.waitForFinished())
        return QStringLiteral("setfacl did not finish");
    // setfacl did run but refused. Its own message is appended, so the skipped test shows the
    // exact cause.
    if (setfacl.exitCode() != 0)
        return QStringLiteral("this file system takes no ACL: ") +
               QString::fromUtf8(setfacl.readAllStandardError()).trimmed();
    return QString();
}

// What a child process running as another account reports back.
struct ChildResult
{
    // False as well when the pipe or the fork failed, or when the child died from a signal or
    // could not send its message. Only when this is true does ok tell something about the work
    // itself.
    bool ran = false; // the child could become the account
    bool ok = false;
    QString error;
};

// Runs work in a child process as the account, so that a test run as root
// sees what an unprivileged user meets.
ChildResult runAs(const Owner& owner, const std::function<bool(QString*)>& work)
{
    // The child answers in two ways: the error text goes through this pipe, the verdict through
    // the exit code. Code 0 means the work succeeded, 1 that it returned false, 2 that the account
    // could not be taken on, and 3 that the text could not be sent.
    int channel[2];
    if (::pipe(channel) != 0)
        return ChildResult();
    // The child works on a copy of the memory. Variables that the work captures by reference
    // change in the child alone, so a result has to travel through the error text or the return
    // value.
    const pid_t child = ::fork();
    if (child < 0)
        return ChildResult();
    if (child == 0) {
        ::close(channel[0]);
        // The order matters: once setuid has given up root, the process may no longer change its
        // groups. Without the empty group list the child would keep root's supplementary groups
        // and could have rights the account lacks.
        if (::setgroups(0, nullptr) != 0 || ::setgid(owner.group) != 0 || ::setuid(owner.user) != 0)
            ::_exit(2);
        // From here the child leaves through _exit, which skips the exit handlers and unflushed
        // output buffers inherited from the test program. A plain return would let the child go on
        // running the remaining tests beside its parent.
        QString error;
        const bool ok = work(&error);
        const QByteArray text = error.toUtf8();
        if (::write(channel[1], text.constData(), size_t(text.size())) < 0)
            ::_exit(3);
        ::_exit(ok ? 0 : 1);
    }
    ::close(channel[1]);
    // The parent has just closed its own writing end. While any writing end is open, read() waits
    // for more data instead of reporting the end, and the loop below would not finish.
    QByteArray text;
    char buffer[4096];
    // The pipe is emptied before the child is waited for. With the opposite order a message larger
    // than the pipe's buffer would block the child in write() and the parent in waitpid().
    for (;;) {
        const ssize_t n = ::read(channel[0], buffer, sizeof buffer);
        // A signal interrupted the read before any data came; this is neither an error nor the end
        // of the text.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text.append(buffer, int(n));
    }
    ::close(channel[0]);
    int status = 0;
    // A child killed by a signal has no exit code. It is reported as not having run, so a crash is
    // not mistaken for a refused write.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return ChildResult();
    const int code = WEXITSTATUS(status);
    // For example, code 1 gives ran true and ok false with the reason in error, while code 2 gives
    // ran false.
    return ChildResult{code == 0 || code == 1, code == 0, QString::fromUtf8(text)};
}

// Installed for its lifetime: the data write fails with errno after limit bytes.
class FailingWrites
{
public:
    // The count of bytes covers the whole life of the object and is not reset between files. A
    // limit beyond the data turns the object into an observer that merely records modes.
    FailingWrites(qint64 limit, int error)
    {
        // The writer in force until now comes back from setWriteFunction and is kept for the
        // destructor. The new one captures this, so the object must stay where it is until the
        // destructor has taken the function out again.
        m_previous =
            SafeFile::setWriteFunction([limit, error, this](int fd, const char* data, qint64 size) {
                // The mode is read from the open descriptor on each call, before its data is
                // written. That catches a file that is too open at first and tightened later,
                // which a look at the finished file would miss.
                struct stat status;
                if (::fstat(fd, &status) == 0)
                    modes.append(status.st_mode & 0777);
                // errno is set directly before the return because the calls above could change it,
                // and the caller learns the reason from errno alone.
                if (m_written >= limit) {
                    errno = error;
                    return qint64(-1);
                }
                // The request is cut to what the limit still allows. With a limit of 4096 and a
                // call for 20000 bytes, 4096 bytes really reach the file and the result is a short
                // write; the next call finds 4096 >= 4096 and fails.
                const qint64 n = ::write(fd, data, size_t(qMin(size, limit - m_written)));
                // A real failure returns -1, which must not lower the count.
                if (n > 0)
                    m_written += n;
                return n;
            });
    }
    // Restoring the previous function lets such objects be nested, provided they end in the
    // reverse order of their creation.
    ~FailingWrites() { SafeFile::setWriteFunction(m_previous); }
    // One entry for each write call whose fstat succeeded, in order of the calls.
    QList<mode_t> modes;

private:
    SafeFile::WriteFunction m_previous;
    qint64 m_written = 0;
};

} // namespace

// Qt Test finds the private slots through the meta object, calls init() before each data row, and
// runs a test once for every row its _data slot adds. A helper must therefore stay out of the
// slots section, or it would be run as a test.
class tst_SafeFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void writeNewAndReplace_data();
    void writeNewAndReplace();
    void ownerOnlyAtEveryMoment();
    void failedWriteKeepsOldFile_data();
    void failedWriteKeepsOldFile();
    void verifierDecides();
    void linkIsReplacedNotFollowed();
    void missingFolder();
    void fullFileSystem();

    void replaceKeepsRights_data();
    void replaceKeepsRights();
    void newFileFollowsDefaultAcl_data();
    void newFileFollowsDefaultAcl();
    void readOnlyIsNotReplaced_data();
    void readOnlyIsNotReplaced();
    void rootWritesForTheOwner_data();
    void rootWritesForTheOwner();
    void folderGivenToOwner();

    void renameAcrossFileSystems_data();
    void renameAcrossFileSystems();
    void failedRenameAcrossKeepsSource_data();
    void failedRenameAcrossKeepsSource();

    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void copyAndMove();

    void sameContent_data();
    void sameContent();
    void isInside_data();
    void isInside();
    void freeName_data();
    void freeName();

private:
    // Owns the folder of the current test; its destructor deletes the folder with everything in
    // it.
    QScopedPointer<QTemporaryDir> m_dir;
    // Builds a name inside the folder without creating anything.
    QString path(const QString& name) const { return m_dir->filePath(name); }
};

void tst_SafeFile::init()
{
    // Replacing the pointer deletes the folder of the previous test or row, so no row finds files
    // left by another. The path changes too, so nothing may keep one from an earlier row.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_SafeFile::writeNewAndReplace_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("mode");
    // The umask can be read only by setting it, so it is put to 0 and restored at once. With a
    // mask of 022 the shared rows expect 0666 & ~022 = 0644; the owner-only rows expect 0600 under
    // any mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QTest::newRow("new shared") << false << int(SafeFile::Shared) << int(0666 & ~mask);
    QTest::newRow("new owner only") << false << int(SafeFile::OwnerOnly) << 0600;
    QTest::newRow("replace shared") << true << int(SafeFile::Shared) << int(0666 & ~mask);
    QTest::newRow("replace owner only") << true << int(SafeFile::OwnerOnly) << 0600;
}

void tst_SafeFile::writeNewAndReplace()
{
    QFETCH(bool, existing);
    QFETCH(int, access);
    QFETCH(int, mode);
    const QString target = path("file.pem");
    // The old text is longer than the three bytes written next, so a write that overwrote in place
    // without truncating would leave a tail and fail the content check.
    if (existing)
        QVERIFY(TestFiles::write(target, "old content that is longer than the new"));
    QString error;
    QVERIFY2(SafeFile::write(target, "new", SafeFile::Access(access), &error), qPrintable(error));
    QCOMPARE(TestFiles::read(target), QByteArray("new"));
    QCOMPARE(int(modeOf(target)), mode);
    // The listing must hold the target alone, which shows that no temporary file stays behind
    // after a success.
    QCOMPARE(TestFiles::entries(m_dir->path()), QStringList{"file.pem"});
}

void tst_SafeFile::ownerOnlyAtEveryMoment()
{
    // A private key must not be readable by others even while it is written.
    FailingWrites spy(1 << 30, 0);
    QString error;
    // The observer's limit of 1 << 30 bytes lies far above the 100000 written here, so the write
    // goes through and the modes are simply collected.
    QVERIFY(SafeFile::write(path("key.pem"), QByteArray(100000, 'k'), SafeFile::OwnerOnly, &error));
    // Without this check the loop would pass on an empty list, for instance if the data went past
    // the installed function.
    QVERIFY(!spy.modes.isEmpty());
    for (mode_t mode : spy.modes)
        QCOMPARE(int(mode), 0600);
}

// The limits place the failure before the first byte, inside the data and at larger offsets. The
// expected texts come from qt_error_string, so they match the system's own wording and language.
void tst_SafeFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    QTest::newRow("disk full at once") << qint64(0) << ENOSPC << qt_error_string(ENOSPC);
    QTest::newRow("disk full after 4096") << qint64(4096) << ENOSPC << qt_error_string(ENOSPC);
    QTest::newRow("quota") << qint64(100) << EDQUOT << qt_error_string(EDQUOT);
    QTest::newRow("i/o error") << qint64(8192) << EIO << qt_error_string(EIO);
}

void tst_SafeFile::failedWriteKeepsOldFile()
{
    QFETCH(qint64, limit);
    QFETCH(int, error);
    QFETCH(QString, reason);
    const QString target = path("configuration.xml");
    QVERIFY(TestFiles::write(target, "<old/>"));
    QString message;
    {
        // The inner block ends the failing writer before the checks begin. The 20000 bytes exceed
        // the largest limit, 8192, so each row does reach its error.
        FailingWrites failing(limit, error);
        QVERIFY(!SafeFile::write(target, QByteArray(20000, 'x'), SafeFile::Shared, &message));
    }
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The message has to name the file the caller asked for, not a temporary one, since the user
    // knows only the former.
    QVERIFY2(message.contains(QDir::toNativeSeparators(target)), qPrintable(message));
    QCOMPARE(TestFiles::read(target), QByteArray("<old/>"));
    // The partly written data must be gone as well: the old file is the single entry left.
    QCOMPARE(TestFiles::entries(m_dir->path()), QStringList{"configuration.xml"});
}

// The verifier has to see the new content already on disk while the target still holds the old
// one. Its verdict then decides whether the replacement takes place.
void tst_SafeFile::verifierDecides()
{
    const QString target = path("cert.der");
    QVERIFY(TestFiles::write(target, "old"));
    QString seen;
    QString error;
    QVERIFY(!SafeFile::write(target, "new", SafeFile::Shared, &error,
                             [&seen](const QString& written, QString* reason) {
                                 // Reading the file at the given path, instead of trusting the
                                 // call, proves that the complete data was there when the verifier
                                 // was asked.
                                 seen = QString::fromLatin1(TestFiles::read(written));
                                 *reason = QStringLiteral("not a certificate");
                                 return false;
                             }));
    QCOMPARE(seen, QStringLiteral("new"));
    // The refusal's reason must arrive word for word, without a prefix.
    QCOMPARE(error, QStringLiteral("not a certificate"));
    QCOMPARE(TestFiles::read(target), QByteArray("old"));
    QCOMPARE(TestFiles::entries(m_dir->path()), QStringList{"cert.der"});

    // The same write with an accepting verifier shows that the refusal above came from the verdict
    // and left nothing that blocks a second attempt.
    QVERIFY(SafeFile::write(target, "new", SafeFile::Shared, &error,
                            [](const QString&, QString*) { return true; }));
    QCOMPARE(TestFiles::read(target), QByteArray("new"));
}

void tst_SafeFile::linkIsReplacedNotFollowed()
{
    const QString elsewhere = path("elsewhere.txt");
    QVERIFY(TestFiles::write(elsewhere, "precious"));
    const QString link = path("link.der");
    QVERIFY(QFile::link(elsewhere, link));
    QString error;
    QVERIFY2(SafeFile::write(link, "cert", SafeFile::Shared, &error), qPrintable(error));
    // The name must now belong to a regular file. Content alone would not show this, because
    // reading through a surviving link would also give "cert".
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(TestFiles::read(link), QByteArray("cert"));
    QCOMPARE(TestFiles::read(elsewhere), QByteArray("precious"));

    // A link that points nowhere is replaced too, and nothing appears where it pointed.
    const QString dangling = path("dangling.der");
    QVERIFY(QFile::link(path("nowhere/file"), dangling));
    QVERIFY(SafeFile::write(dangling, "cert", SafeFile::Shared, &error));
    // Following the link would have needed the folder "nowhere", so its absence shows that nothing
    // was created along the way.
    QVERIFY(!QFileInfo::exists(path("nowhere")));
    QCOMPARE(TestFiles::read(dangling), QByteArray("cert"));

    // remove() takes the link, not what it points to.
    QVERIFY(QFile::link(elsewhere, path("second.der")));
    QVERIFY(SafeFile::remove(path("second.der"), &error));
    QCOMPARE(TestFiles::read(elsewhere), QByteArray("precious"));
}

void tst_SafeFile::missingFolder()
{
    QString error;
    QVERIFY(!SafeFile::write(path("missing/file"), "x", SafeFile::Shared, &error));
    // The missing part is the folder, so the message has to name the folder.
    QVERIFY2(error.contains(QDir::toNativeSeparators(path("missing"))), qPrintable(error));
    // The target here is an existing folder, which must not be replaced by a file.
    QVERIFY(!SafeFile::write(m_dir->path(), "x", SafeFile::Shared, &error));
    // Removing something that is not there counts as a failure, with the system's text for ENOENT
    // as the reason.
    QVERIFY(!SafeFile::remove(path("missing.txt"), &error));
    QVERIFY2(error.contains(qt_error_string(ENOENT)), qPrintable(error));
}

void tst_SafeFile::fullFileSystem()
{
    // A real file system with too little space: a tiny tmpfs, when this
    // process may mount one.
    TinyFileSystem tiny(path("tiny"), 16);
    if (!tiny.isMounted())
        QSKIP(qPrintable(tiny.skipReason()));
    // No write function is replaced in this test, so the error travels the whole way from the
    // kernel to the message.
    const QString mountPoint = tiny.path();
    const QString target = mountPoint + QStringLiteral("/configuration.xml");
    QVERIFY(TestFiles::write(target, "<old/>"));
    QString error;
    // The data is 1 << 20 = 1048576 bytes and has to run out of space part of the way, while the
    // small old file stays intact beside it.
    QVERIFY(!SafeFile::write(target, QByteArray(1 << 20, 'x'), SafeFile::Shared, &error));
    QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
    QCOMPARE(TestFiles::read(target), QByteArray("<old/>"));
    QCOMPARE(TestFiles::entries(mountPoint), QStringList{"configuration.xml"});
}

void tst_SafeFile::replaceKeepsRights_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("acl");
    QTest::addColumn<int>("expectedMode"); // -1: the mode the old file had
    QTest::addColumn<bool>("aclKept");
    struct Row
    {
        const char* name;
        SafeFile::Access access;
        mode_t mode;
        const char* acl; // setfacl -m entries for the old file
        int expectedMode;
        bool aclKept;
    };
    // Shared rows keep the rights of the old file, including its ACL. Owner-only rows end at 0600
    // whatever the old file allowed, so a key at 0640 is narrowed and an entry for another account
    // disappears.
    const Row rows[] = {
        {"document 0600", SafeFile::Shared, 0600, "", 0600, false},
        {"document 0640", SafeFile::Shared, 0640, "", 0640, false},
        {"document 0644", SafeFile::Shared, 0644, "", 0644, false},
        {"document 0660", SafeFile::Shared, 0660, "", 0660, false},
        {"document with an ACL", SafeFile::Shared, 0640, "u:nobody:rw", -1, true},
        {"key 0600", SafeFile::OwnerOnly, 0600, "", 0600, false},
        {"key 0640 becomes owner only", SafeFile::OwnerOnly, 0640, "", 0600, false},
        {"key with an ACL loses it", SafeFile::OwnerOnly, 0600, "u:nobody:r", 0600, false},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << int(row.access) << int(row.mode) << QString::fromLatin1(row.acl)
                                << row.expectedMode << row.aclKept;
}

void tst_SafeFile::replaceKeepsRights()
{
    QFETCH(int, access);
    QFETCH(int, mode);
    QFETCH(QString, acl);
    QFETCH(int, expectedMode);
    QFETCH(bool, aclKept);
    const QString target = path("configuration.xml");
    QVERIFY(TestFiles::write(target, "<old/>"));
    // The mode is set explicitly after the file exists, so the umask has no part in the starting
    // point. The ACL comes afterwards because a later chmod would alter its mask.
    QVERIFY(changeMode(target, mode_t(mode)));
    if (!acl.isEmpty()) {
        const QString problem = setAcl({QStringLiteral("-m"), acl, target});
        if (!problem.isEmpty())
            QSKIP(qPrintable(problem));
    }
    const QString aclBefore = acl.isEmpty() ? QString() : aclOf(target);
    // Setting an ACL changes the mode as well, since the group bits then show the ACL mask. Adding
    // u:nobody:rw to a 0640 file gives the mask rw and thus 0660, so the expected mode is read
    // from the file here.
    if (expectedMode < 0)
        expectedMode = int(modeOf(target));
    const Owner owner = ownerOf(target);

    QString error;
    QVERIFY2(SafeFile::write(target, "<new/>", SafeFile::Access(access), &error),
             qPrintable(error));
    QCOMPARE(TestFiles::read(target), QByteArray("<new/>"));
    // Compared as octal text so that a failure reads 640 against 600 instead of 416 against 384.
    QCOMPARE(QString::number(modeOf(target), 8), QString::number(expectedMode, 8));
    QCOMPARE(ownerOf(target), owner);
    if (!acl.isEmpty()) {
        const QString after = aclOf(target);
        // The kept ACL must match to the letter. For a key it is enough that no entry for nobody's
        // numeric uid remains; its base entries follow from the mode checked above.
        if (aclKept)
            QCOMPARE(after, aclBefore);
        else
            QVERIFY2(!after.contains(QStringLiteral("user:%1:").arg(account("nobody").user)),
                     qPrintable(after));
    }
    QCOMPARE(TestFiles::entries(m_dir->path()), QStringList{"configuration.xml"});
}

void tst_SafeFile::newFileFollowsDefaultAcl_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("createMode"); // what open(2) would be asked for
    // With a default ACL on the folder the kernel ignores the umask and intersects the ACL with
    // the requested mode. For nobody:rw, group r and others none, asking for 0666 normally ends at
    // 0660, and asking for 0600 at 0600 with an empty mask.
    QTest::newRow("document") << int(SafeFile::Shared) << 0666;
    QTest::newRow("key") << int(SafeFile::OwnerOnly) << 0600;
}

void tst_SafeFile::newFileFollowsDefaultAcl()
{
    // A new file gets what the kernel gives one made in its folder.
    QFETCH(int, access);
    QFETCH(int, createMode);
    const QString folder = path("shared");
    QVERIFY(QDir().mkpath(folder));
    // The option -d sets the default ACL, which applies to entries made in the folder later, so it
    // must be in place before either file is created.
    const QString problem = setAcl({QStringLiteral("-d"), QStringLiteral("-m"),
                                    QStringLiteral("u:nobody:rw,g::r,o::-"), folder});
    if (!problem.isEmpty())
        QSKIP(qPrintable(problem));
    const QString reference = folder + QStringLiteral("/reference");
    // The mode given to open counts only when the file is created; O_EXCL makes the call fail on
    // an existing file, so the reference cannot have older rights.
    const int fd =
        ::open(QFile::encodeName(reference).constData(), O_WRONLY | O_CREAT | O_EXCL, createMode);
    QVERIFY(fd >= 0);
    ::close(fd);

    const QString target = folder + QStringLiteral("/new.xml");
    QString error;
    QVERIFY2(SafeFile::write(target, "<new/>", SafeFile::Access(access), &error),
             qPrintable(error));
    QCOMPARE(QString::number(modeOf(target), 8), QString::number(modeOf(reference), 8));
    QCOMPARE(aclOf(target), aclOf(reference));
    // aclOf() returns an empty string on failure, and two failures would have passed the
    // comparison above.
    QVERIFY(!aclOf(target).isEmpty());
}

void tst_SafeFile::readOnlyIsNotReplaced_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("fileOwner"); // empty: the account running the test
    QTest::addColumn<bool>("asNobody");     // write from a child running as nobody
    QTest::addColumn<bool>("replaced");
    struct Row
    {
        const char* name;
        SafeFile::Access access;
        mode_t mode;
        const char* fileOwner;
        bool asNobody;
        bool replaced;
    };
    // One row alone expects success: the account owns the file and its mode lets the owner write.
    // In the first three rows the test may itself run as root, whose rights bypass the mode, and
    // the file must still be refused.
    const Row rows[] = {
        {"document 0444", SafeFile::Shared, 0444, "", false, false},
        {"document 0440", SafeFile::Shared, 0440, "", false, false},
        {"key 0400", SafeFile::OwnerOnly, 0400, "", false, false},
        {"another account's document", SafeFile::Shared, 0644, "root", true, false},
        {"own document as an unprivileged account", SafeFile::Shared, 0640, "nobody", true, true},
        {"own read-only document as an unprivileged account", SafeFile::Shared, 0444, "nobody",
         true, false},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << int(row.access) << int(row.mode)
                                << QString::fromLatin1(row.fileOwner) << row.asNobody
                                << row.replaced;
}

void tst_SafeFile::readOnlyIsNotReplaced()
{
    QFETCH(int, access);
    QFETCH(int, mode);
    QFETCH(QString, fileOwner);
    QFETCH(bool, asNobody);
    QFETCH(bool, replaced);
    const Owner nobody = account("nobody");
    // Becoming another account needs root. The check uses the effective user because that is the
    // identity the kernel judges by.
    if (asNobody && ::geteuid() != 0)
        QSKIP("Running the write as the account nobody needs root.");
    if (asNobody && nobody.user == uid_t(-1))
        QSKIP("This system has no account nobody.");

    // A folder every account may write in, so that only the file's rights decide.
    QVERIFY(changeMode(m_dir->path(), 0755));
    // QTemporaryDir creates its folder for the owner alone, so it was opened to 0755 above;
    // otherwise the child running as nobody could not even reach the folder inside.
    const QString folder = path("open");
    QVERIFY(QDir().mkpath(folder));
    // The mode passed at creation would be reduced by the umask, so the full 0777 is set
    // separately.
    QVERIFY(changeMode(folder, 0777));
    const QString target = folder + QStringLiteral("/configuration.xml");
    QVERIFY(TestFiles::write(target, "<old/>"));
    if (!fileOwner.isEmpty())
        QVERIFY(changeOwner(target, account(fileOwner.toLatin1().constData())));
    QVERIFY(changeMode(target, mode_t(mode)));

    // canReplace() is asked first and write() is not called after a refusal, so the error comes
    // from the first of the two that says no. Both have to agree for the replacement to succeed.
    auto work = [&](QString* error) {
        return SafeFile::canReplace(target, error) &&
               SafeFile::write(target, "<new/>", SafeFile::Access(access), error);
    };
    ChildResult result;
    if (asNobody) {
        result = runAs(nobody, work);
        // Without this check a failed change of account would look like a correctly refused write
        // in the rows that expect a refusal.
        QVERIFY2(result.ran, "the child could not become nobody");
    } else {
        result.ok = work(&result.error);
    }
    QCOMPARE(result.ok, replaced);
    // Holds for both outcomes: neither a success nor a refusal may leave a second entry in the
    // folder.
    QCOMPARE(TestFiles::entries(folder), QStringList{"configuration.xml"});
    if (replaced) {
        QCOMPARE(TestFiles::read(target), QByteArray("<new/>"));
        QCOMPARE(QString::number(modeOf(target), 8), QString::number(mode, 8));
        QCOMPARE(ownerOf(target), nobody);
        return;
    }
    // In the child's case this text was built in the other process and came back through the pipe.
    QVERIFY2(result.error.contains(QDir::toNativeSeparators(target)), qPrintable(result.error));
    QVERIFY2(result.error.contains(QStringLiteral("read-only")), qPrintable(result.error));
    QVERIFY2(result.error.contains(QStringLiteral("not replaced")), qPrintable(result.error));
    QCOMPARE(TestFiles::read(target), QByteArray("<old/>"));
    QCOMPARE(QString::number(modeOf(target), 8), QString::number(mode, 8));
}

void tst_SafeFile::rootWritesForTheOwner_data()
{
    QTest::addColumn<int>("access");
    QTest::addColumn<QString>("folderOwner");
    QTest::addColumn<QString>("fileOwner"); // empty: no file there yet
    QTest::addColumn<QString>("expected");
    struct Row
    {
        const char* name;
        SafeFile::Access access;
        const char* folderOwner;
        const char* fileOwner;
        const char* expected;
    };
    // The expected owner is that of the replaced file when there is one, and otherwise that of the
    // folder. The row with root's file in nobody's folder separates the two rules: the file's
    // owner wins.
    const Row rows[] = {
        {"replaced document of nobody", SafeFile::Shared, "root", "nobody", "nobody"},
        {"replaced key of nobody", SafeFile::OwnerOnly, "root", "nobody", "nobody"},
        {"new document in nobody's folder", SafeFile::Shared, "nobody", "", "nobody"},
        {"new key in nobody's folder", SafeFile::OwnerOnly, "nobody", "", "nobody"},
        {"replaced root file in nobody's folder", SafeFile::Shared, "nobody", "root", "root"},
        {"new file in root's folder", SafeFile::Shared, "root", "", "root"},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << int(row.access) << QString::fromLatin1(row.folderOwner)
                                << QString::fromLatin1(row.fileOwner)
                                << QString::fromLatin1(row.expected);
}

void tst_SafeFile::rootWritesForTheOwner()
{
    QFETCH(int, access);
    QFETCH(QString, folderOwner);
    QFETCH(QString, fileOwner);
    QFETCH(QString, expected);
    if (::geteuid() != 0)
        QSKIP("Only root writes files for another account.");
    if (account("nobody").user == uid_t(-1))
        QSKIP("This system has no account nobody.");
    const QString folder = path("own");
    QVERIFY(QDir().mkpath(folder));
    // Done before the file is made, because the owner of the folder is what a new file is expected
    // to take over.
    QVERIFY(changeOwner(folder, account(folderOwner.toLatin1().constData())));
    const QString target = folder + QStringLiteral("/key.pem");
    if (!fileOwner.isEmpty()) {
        QVERIFY(TestFiles::write(target, "old"));
        QVERIFY(changeMode(target, 0600));
        QVERIFY(changeOwner(target, account(fileOwner.toLatin1().constData())));
    }
    QString error;
    QVERIFY2(SafeFile::write(target, "new", SafeFile::Access(access), &error), qPrintable(error));
    QCOMPARE(TestFiles::read(target), QByteArray("new"));
    QCOMPARE(ownerOf(target), account(expected.toLatin1().constData()));
    // Handing a key to another account must not widen its mode.
    if (access == SafeFile::OwnerOnly)
        QCOMPARE(QString::number(modeOf(target), 8), QStringLiteral("600"));
    // Accounts other than root that received a file have to be reported by name.
    if (expected != QLatin1String("root"))
        QVERIFY(SafeFile::accountsWrittenFor().contains(expected));
}

void tst_SafeFile::folderGivenToOwner()
{
    // An unprivileged process still makes the call, which must succeed without doing anything,
    // before the rest of the test is skipped.
    if (::geteuid() != 0) {
        // Nothing to hand over: the call leaves the folder as it is.
        QVERIFY(QDir().mkpath(path("own/superseded")));
        QString error;
        QVERIFY(SafeFile::giveToFolderOwner(path("own/superseded"), &error));
        QSKIP("Only root gives folders to another account.");
    }
    const Owner nobody = account("nobody");
    if (nobody.user == uid_t(-1))
        QSKIP("This system has no account nobody.");
    QVERIFY(QDir().mkpath(path("own")));
    // Only the parent is handed over. The folder "superseded" is made by root afterwards, so it
    // starts as root's and changes owner through the call under test alone.
    QVERIFY(changeOwner(path("own"), nobody));
    QVERIFY(QDir().mkpath(path("own/superseded")));
    QVERIFY(QDir().mkpath(path("root's/superseded")));
    QString error;
    QVERIFY2(SafeFile::giveToFolderOwner(path("own/superseded"), &error), qPrintable(error));
    // The counterpart: with a parent owned by root the same call succeeds and the folder stays
    // root's.
    QVERIFY2(SafeFile::giveToFolderOwner(path("root's/superseded"), &error), qPrintable(error));
    QCOMPARE(ownerOf(path("own/superseded")), nobody);
    QCOMPARE(ownerOf(path("root's/superseded")), account("root"));
    QVERIFY(SafeFile::accountsWrittenFor().contains(QStringLiteral("nobody")));
}

void tst_SafeFile::renameAcrossFileSystems_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("owner"); // empty: the account running the test
    QTest::addColumn<int>("size");
    // The sizes cover no data at all, small files, and one that must be copied in several pieces.
    // The row for nobody checks that owner and mode survive together.
    QTest::newRow("certificate 0644") << 0644 << QString() << 1500;
    QTest::newRow("key 0600") << 0600 << QString() << 1700;
    QTest::newRow("key of nobody 0640") << 0640 << QStringLiteral("nobody") << 1700;
    QTest::newRow("larger than one chunk") << 0644 << QString() << 200000;
    QTest::newRow("empty") << 0644 << QString() << 0;
}

void tst_SafeFile::renameAcrossFileSystems()
{
    QFETCH(int, mode);
    QFETCH(QString, owner);
    QFETCH(int, size);
    // Mounting here puts the target on another file system than the source. rename(2) refuses that
    // with EXDEV, so the content has to be copied and the source removed afterwards.
    TinyFileSystem other(path("superseded"), 1024);
    if (!other.isMounted())
        QSKIP(qPrintable(other.skipReason()));
    const QString source = path("own/cert.der");
    // Each byte depends on its position, so lost, repeated or swapped blocks show up. Multiplying
    // by 7 alone would repeat every 256 bytes; the added i / 251 shifts the pattern, so byte 0 is
    // 0 while byte 256 is 1792 + 1, which is 1 modulo 256.
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7 + i / 251);
    QVERIFY(TestFiles::write(source, bytes));
    QVERIFY(changeMode(source, mode_t(mode)));
    if (!owner.isEmpty())
        QVERIFY(changeOwner(source, account(owner.toLatin1().constData())));
    // Read after the possible change of owner, so it is the state the copy has to reproduce.
    const Owner sourceOwner = ownerOf(source);

    const QString target = other.path() + QStringLiteral("/cert.der");
    QString error;
    QVERIFY2(SafeFile::rename(source, target, &error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(source));
    QVERIFY(TestFiles::read(target) == bytes);
    QCOMPARE(QString::number(modeOf(target), 8), QString::number(mode, 8));
    QCOMPARE(ownerOf(target), sourceOwner);
    // The target must be the only entry there, with no temporary copy next to it.
    QCOMPARE(TestFiles::entries(other.path()), QStringList{"cert.der"});
}

void tst_SafeFile::failedRenameAcrossKeepsSource_data()
{
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("reason");
    QTest::newRow("full file system") << "full" << qt_error_string(ENOSPC);
    // The name being taken is a refusal here, whereas write() replaces an existing file.
    QTest::newRow("name taken there") << "taken" << QString("a file of that name is there");
    QTest::newRow("link as source") << "link" << QString("link");
}

void tst_SafeFile::failedRenameAcrossKeepsSource()
{
    QFETCH(QString, problem);
    QFETCH(QString, reason);
    TinyFileSystem other(path("superseded"), 64);
    if (!other.isMounted())
        QSKIP(qPrintable(other.skipReason()));
    QString source = path("own/key.pem");
    const QByteArray bytes(32 * 1024, 'k');
    QVERIFY(TestFiles::write(source, bytes));
    const QString target = other.path() + QStringLiteral("/key.pem");
    if (problem == QLatin1String("full"))
        QVERIFY(other.fill());
    else if (problem == QLatin1String("taken"))
        QVERIFY(TestFiles::write(target, "earlier"));
    else if (problem == QLatin1String("link"))
        QVERIFY(QFile::link(path("own/key.pem"), path("own/link.pem")));
    // For this row the rename gets the link, while the key behind it keeps its own name and is
    // checked separately below.
    if (problem == QLatin1String("link"))
        source = path("own/link.pem");
    // The listing is taken after the obstacle is in place, so it includes whatever fills the file
    // system or holds the name. The failed call must leave exactly this.
    const QStringList before = TestFiles::entries(other.path());

    QString error;
    QVERIFY(!SafeFile::rename(source, target, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(QFileInfo(source).exists());
    // The source must still be what it was: a link in the link row and a regular file in the
    // others.
    QCOMPARE(QFileInfo(source).isSymLink(), problem == QLatin1String("link"));
    // Always the real key, also when the source was the link, since no failure may cost its
    // content.
    QVERIFY(TestFiles::read(path("own/key.pem")) == bytes);
    QCOMPARE(TestFiles::entries(other.path()), before);
    if (problem == QLatin1String("taken"))
        QCOMPARE(TestFiles::read(target), QByteArray("earlier"));
}

void tst_SafeFile::readsOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readable");
    QTest::newRow("file") << "file" << true;
    QTest::newRow("link to file") << "link" << true;
    QTest::newRow("pipe") << "fifo" << false;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("missing") << "missing" << false;
    QTest::newRow("too large") << "large" << false;
    QTest::newRow("device") << "device" << false;
}

void tst_SafeFile::readsOnlyRegularFiles()
{
    QFETCH(QString, kind);
    QFETCH(bool, readable);
    QString name = path("entry");
    if (kind == QLatin1String("file")) {
        QVERIFY(TestFiles::write(name, "data"));
    } else if (kind == QLatin1String("link")) {
        QVERIFY(TestFiles::write(path("target"), "data"));
        QVERIFY(QFile::link(path("target"), name));
    } else if (kind == QLatin1String("fifo")) {
        // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
        // reader that opened it that way would hang the test instead of failing it.
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(name));
    } else if (kind == QLatin1String("large")) {
        // 2000 bytes against the limit of 1000 passed below; the readable rows hold four.
        QVERIFY(TestFiles::write(name, QByteArray(2000, 'x')));
    } else if (kind == QLatin1String("device")) {
        // Leaves the temporary folder for a real device that supplies zero bytes without end, so
        // reading until the end would not stop.
        name = QStringLiteral("/dev/zero");
    }
    QByteArray data;
    QString error;
    // For the kind "missing" no branch above created anything, so the call meets a name that does
    // not exist.
    const bool ok = SafeFile::readRegularFile(name, &data, &error, 1000);
    QCOMPARE(ok, readable);
    if (ok)
        QCOMPARE(data, QByteArray("data"));
    else
        QVERIFY(!error.isEmpty());
}

void tst_SafeFile::copyAndMove()
{
    const QString source = path("source.der");
    QVERIFY(TestFiles::write(source, "cert"));
    QString error;
    QVERIFY(SafeFile::copy(source, path("copy.der"), SafeFile::OwnerOnly, &error));
    QCOMPARE(TestFiles::read(path("copy.der")), QByteArray("cert"));
    // The copy is owner-only because of the access requested, independent of the rights of the
    // source.
    QCOMPARE(int(modeOf(path("copy.der"))), 0600);

    // A failed move keeps its source.
    QVERIFY(!SafeFile::move(source, path("missing/moved.der"), SafeFile::Shared, &error));
    // The target's folder does not exist, so the copy cannot be made and the source must not be
    // removed.
    QVERIFY(QFileInfo::exists(source));
    QVERIFY(SafeFile::move(source, path("moved.der"), SafeFile::Shared, &error));
    QVERIFY(!QFileInfo::exists(source));
    QCOMPARE(TestFiles::read(path("moved.der")), QByteArray("cert"));

    // A link is never copied as if it were the file.
    QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), path("passwd.der")));
    // The file behind the link is normally readable by everyone, so the refusal has to come from
    // the link and not from missing rights. readRegularFile(), by contrast, accepts a link to a
    // file.
    QVERIFY(!SafeFile::copy(path("passwd.der"), path("copied.der"), SafeFile::Shared, &error));
    QVERIFY(!QFileInfo::exists(path("copied.der")));
}

void tst_SafeFile::sameContent_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("same");
    const QByteArray big(300000, 'a');
    QByteArray bigOther = big;
    // Writing to the element detaches bigOther from the shared data, so big stays unchanged. The
    // two differ in the last of 300000 bytes alone, which a comparison that stops early would
    // miss.
    bigOther[299999] = 'b';
    QTest::newRow("equal") << QByteArray("x") << QByteArray("x") << true;
    QTest::newRow("empty") << QByteArray() << QByteArray() << true;
    QTest::newRow("different") << QByteArray("x") << QByteArray("y") << false;
    QTest::newRow("prefix") << QByteArray("xy") << QByteArray("x") << false;
    QTest::newRow("big equal") << big << big << true;
    QTest::newRow("big last byte") << big << bigOther << false;
}

void tst_SafeFile::sameContent()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, same);
    QVERIFY(TestFiles::write(path("a"), a));
    QVERIFY(TestFiles::write(path("b"), b));
    QCOMPARE(SafeFile::sameContent(path("a"), path("b")), same);
    // Comparing a file with bytes in memory must give the same answer as comparing two files.
    QCOMPARE(SafeFile::hasContent(path("a"), b), same);
    // A missing file equals nothing, not even an empty one, which the row "empty" puts to the
    // test.
    QVERIFY(!SafeFile::sameContent(path("a"), path("missing")));
}

void tst_SafeFile::isInside_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inside");
    // The root counts as inside itself, and a name that does not exist yet is judged by where it
    // would lie. The last row guards against a plain text comparison, since "root2/file" also
    // begins with "root".
    QTest::newRow("root itself") << "root" << true;
    QTest::newRow("file inside") << "root/own/cert.der" << true;
    QTest::newRow("missing file inside") << "root/own/new.der" << true;
    QTest::newRow("dot dot out") << "root/own/../../outside/file" << false;
    QTest::newRow("link to outside folder") << "root/linked/file" << false;
    QTest::newRow("link to inside folder") << "root/alias/cert.der" << true;
    QTest::newRow("dangling link") << "root/dangling" << false;
    QTest::newRow("outside") << "outside/file" << false;
    QTest::newRow("sibling with common prefix") << "root2/file" << false;
}

void tst_SafeFile::isInside()
{
    QFETCH(QString, entry);
    QFETCH(bool, inside);
    // The whole layout is built for each row, so every entry is judged in the same surroundings.
    QVERIFY(QDir().mkpath(path("root/own")));
    QVERIFY(QDir().mkpath(path("outside")));
    QVERIFY(QDir().mkpath(path("root2")));
    QVERIFY(TestFiles::write(path("root/own/cert.der"), "c"));
    QVERIFY(TestFiles::write(path("outside/file"), "f"));
    QVERIFY(TestFiles::write(path("root2/file"), "f"));
    QVERIFY(QFile::link(path("outside"), path("root/linked")));
    QVERIFY(QFile::link(path("root/own"), path("root/alias")));
    // The link points to a name inside the root, yet the expected answer is no, because what it
    // leads to does not exist.
    QVERIFY(QFile::link(path("root/nothing"), path("root/dangling")));
    QCOMPARE(SafeFile::isInside(path(entry), path("root")), inside);
}

void tst_SafeFile::freeName_data()
{
    struct Row
    {
        const char* name;
        QStringList present; // entries already in the folder ("->" a link that leads nowhere)
        const char* wanted;
        const char* free;
    };
    // The number goes before the suffix and starts at 2, then counts up past names already taken:
    // with "a.der" and "a (2).der" present the result is "a (3).der". The row with percent signs
    // would break if the name were used as a pattern for QString::arg().
    const Row rows[] = {
        {"name free", {}, "a.der", "a.der"},
        {"taken once", {"a.der"}, "a.der", "a (2).der"},
        {"taken twice", {"a.der", "a (2).der"}, "a.der", "a (3).der"},
        {"dangling link takes the name", {"->a.der"}, "a.der", "a (2).der"},
        {"no suffix", {"a"}, "a", "a (2)"},
        {"percent signs stay", {"50%1 %2.der"}, "50%1 %2.der", "50%1 %2 (2).der"},
    };
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QString>("free");
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.present << QString(row.wanted) << QString(row.free);
}

void tst_SafeFile::freeName()
{
    QFETCH(QStringList, present);
    QFETCH(QString, wanted);
    QFETCH(QString, free);
    for (const QString& entry : qAsConst(present)) {
        // The marker is cut off with mid(2), so "->a.der" becomes a link named "a.der". Its target
        // is not created, so a test for existence that follows links would call the name free.
        if (entry.startsWith("->"))
            QVERIFY(QFile::link(path("nothing"), path(entry.mid(2))));
        else
            QVERIFY(TestFiles::write(path(entry), "x"));
    }
    QCOMPARE(SafeFile::freeName(m_dir->path(), wanted), free);
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included at the end, where the class is complete.
TRV_TEST_GUILESS_MAIN(tst_SafeFile)
#include "TestFiles.h"
#include "tst_safefile.moc"
