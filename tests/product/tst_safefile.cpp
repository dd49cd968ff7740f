/*
 * Checks that SafeFile changes a file completely or not at all, and that its reads, comparisons
 * and containment test are not misled by links, pipes or missing entries. Each test works in a
 * fresh folder made by init(), builds its entries there, calls SafeFile and looks at what is left:
 * content, access bits or the listing of the folder. Failing writes come from FailingWrites, which
 * hooks itself into the write function shared by the whole process, or from a tiny real file
 * system where mounting is allowed. Failed operations return false and put a text into the
 * caller's string.
 */
#include <SafeFile.h>
#include <TestFiles.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <cerrno>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// lstat() looks at the entry itself, so a link is not followed. A missing entry gives 0, which
// matches none of the modes expected for a written file.
mode_t modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 0777) : 0;
}

// Installed for its lifetime: the data write fails with errno after limit bytes.
class FailingWrites
{
public:
    // The lambda keeps a pointer to this object, so the object has to stay where it is until the
    // destructor takes the lambda out again. With a limit of 4096 and 20000 bytes offered at once,
    // the first call writes 4096 and reports that short count, and the next one fails; the caller
    // has to carry on after a short write to meet the error.
    FailingWrites(qint64 limit, int error)
    {
        m_previous =
            SafeFile::setWriteFunction([limit, error, this](int fd, const char* data, qint64 size) {
                // Asking the open descriptor gives the mode of the file being written at that
                // moment, whatever its name is.
                struct stat status;
                if (::fstat(fd, &status) == 0)
                    modes.append(status.st_mode & 0777);
                if (m_written >= limit) {
                    errno = error;
                    return qint64(-1);
                }
                const qint64 n = ::write(fd, data, size_t(qMin(size, limit - m_written)));
                if (n > 0)
                    m_written += n;
                return n;
            });
    }
    ~FailingWrites() { SafeFile::setWriteFunction(m_previous); }
    QList<mode_t> modes;

private:
    SafeFile::WriteFunction m_previous;
    qint64 m_written = 0;
};

} // namespace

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

    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void copyAndMove();

    void sameContent_data();
    void sameContent();
    void isInside_data();
    void isInside();

private:
    QScopedPointer<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }
};

// QtTest calls this before each test function and each data row. Replacing the pointer deletes the
// former folder with its content, so no row sees the files of another.
void tst_SafeFile::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_SafeFile::writeNewAndReplace_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<int>("access");
    QTest::addColumn<int>("mode");
    // The mask can be read only by setting it, so it is set to 0 and put back at once. With a mask
    // of 022 a shared file is expected as 0666 & ~022, that is 0644.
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
    // The old content is longer than the new one, so writing over it in place without cutting it
    // would leave a tail behind.
    if (existing)
        QVERIFY(TestFiles::write(target, "old content that is longer than the new"));
    QString error;
    QVERIFY2(SafeFile::write(target, "new", SafeFile::Access(access), &error), qPrintable(error));
    QCOMPARE(TestFiles::read(target), QByteArray("new"));
    QCOMPARE(int(modeOf(target)), mode);
    // Nothing but the target may remain; a leftover temporary file would show up here.
    QCOMPARE(TestFiles::entries(m_dir->path()), QStringList{"file.pem"});
}

// With a limit of 1 << 30 bytes the spy lets the 100000 bytes through and serves to record the
// modes.
void tst_SafeFile::ownerOnlyAtEveryMoment()
{
    // A private key must not be readable by others even while it is written.
    FailingWrites spy(1 << 30, 0);
    QString error;
    QVERIFY(SafeFile::write(path("key.pem"), QByteArray(100000, 'k'), SafeFile::OwnerOnly, &error));
    // Without this the loop would pass on an empty list, having checked nothing.
    QVERIFY(!spy.modes.isEmpty());
    for (mode_t mode : spy.modes)
        QCOMPARE(int(mode), 0600);
}

void tst_SafeFile::failedWriteKeepsOldFile_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("reason");
    // The limits lie below the 20000 bytes offered, so the error comes at the first write or in
    // the middle. The expected reason is built with the same Qt function, so the test does not
    // depend on the system's language.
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
        FailingWrites failing(limit, error);
        QVERIFY(!SafeFile::write(target, QByteArray(20000, 'x'), SafeFile::Shared, &message));
    }
    QVERIFY2(message.contains(reason), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(target)), qPrintable(message));
    QCOMPARE(TestFiles::read(target), QByteArray("<old/>"));
    QCOMPARE(TestFiles::entries(m_dir->path()), QStringList{"configuration.xml"});
}

void tst_SafeFile::verifierDecides()
{
    const QString target = path("cert.der");
    QVERIFY(TestFiles::write(target, "old"));
    QString seen;
    QString error;
    // The verifier gets the path of a file that already holds the new content. Its false leaves
    // the target as it was, and its reason becomes the error text unchanged.
    QVERIFY(!SafeFile::write(target, "new", SafeFile::Shared, &error,
                             [&seen](const QString& written, QString* reason) {
                                 seen = QString::fromLatin1(TestFiles::read(written));
                                 *reason = QStringLiteral("not a certificate");
                                 return false;
                             }));
    QCOMPARE(seen, QStringLiteral("new"));
    QCOMPARE(error, QStringLiteral("not a certificate"));
    QCOMPARE(TestFiles::read(target), QByteArray("old"));
    QCOMPARE(TestFiles::entries(m_dir->path()), QStringList{"cert.der"});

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
    QVERIFY(!QFileInfo(link).isSymLink());
    QCOMPARE(TestFiles::read(link), QByteArray("cert"));
    QCOMPARE(TestFiles::read(elsewhere), QByteArray("precious"));

    // A link that points nowhere is replaced too, and nothing appears where it pointed.
    const QString dangling = path("dangling.der");
    QVERIFY(QFile::link(path("nowhere/file"), dangling));
    QVERIFY(SafeFile::write(dangling, "cert", SafeFile::Shared, &error));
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
    QVERIFY2(error.contains(QDir::toNativeSeparators(path("missing"))), qPrintable(error));
    QVERIFY(!SafeFile::write(m_dir->path(), "x", SafeFile::Shared, &error));
    QVERIFY(!SafeFile::remove(path("missing.txt"), &error));
    QVERIFY2(error.contains(qt_error_string(ENOENT)), qPrintable(error));
}

void tst_SafeFile::fullFileSystem()
{
    // A real file system with too little space: a tiny tmpfs, when this
    // process may mount one.
    const QString mountPoint = path("tiny");
    QVERIFY(QDir().mkpath(mountPoint));
    if (::geteuid() != 0)
        QSKIP("Mounting a small tmpfs needs root; the write seam tests cover the same path.");
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                "size=16k,mode=0700") != 0)
        QSKIP(qPrintable(QStringLiteral("A tmpfs cannot be mounted here (%1); the write seam "
                                        "tests cover the same path.")
                             .arg(qt_error_string(errno))));
    // The destructor runs on every way out of the test, including the early return of a failed
    // check, and so before init() deletes the folder. MNT_DETACH takes the mount out of the tree
    // even if something still uses it.
    struct Unmount
    {
        QByteArray where;
        ~Unmount() { ::umount2(where.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint)};

    const QString target = mountPoint + QStringLiteral("/configuration.xml");
    QVERIFY(TestFiles::write(target, "<old/>"));
    QString error;
    // 1 << 20 bytes are 64 times the 16k of the file system, while the six bytes of the old file
    // fit easily.
    QVERIFY(!SafeFile::write(target, QByteArray(1 << 20, 'x'), SafeFile::Shared, &error));
    QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
    QCOMPARE(TestFiles::read(target), QByteArray("<old/>"));
    QCOMPARE(TestFiles::entries(mountPoint), QStringList{"configuration.xml"});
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
        // Opening a pipe for reading normally blocks until a writer comes, so a careless read
        // would hang here instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(name));
    } else if (kind == QLatin1String("large")) {
        QVERIFY(TestFiles::write(name, QByteArray(2000, 'x')));
    } else if (kind == QLatin1String("device")) {
        name = QStringLiteral("/dev/zero");
    }
    QByteArray data;
    QString error;
    // The limit of 1000 lets the 4 bytes of data pass and refuses the 2000 bytes of the large file
    // as a whole, without handing back a part as success.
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
    QCOMPARE(int(modeOf(path("copy.der"))), 0600);

    // A failed move keeps its source.
    QVERIFY(!SafeFile::move(source, path("missing/moved.der"), SafeFile::Shared, &error));
    QVERIFY(QFileInfo::exists(source));
    QVERIFY(SafeFile::move(source, path("moved.der"), SafeFile::Shared, &error));
    QVERIFY(!QFileInfo::exists(source));
    QCOMPARE(TestFiles::read(path("moved.der")), QByteArray("cert"));

    // A link is never copied as if it were the file.
    QVERIFY(QFile::link(QStringLiteral("/etc/passwd"), path("passwd.der")));
    // This is stricter than readRegularFile(), which accepts a link to a file.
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
    // QByteArray detaches on this write, so big keeps its content. The difference sits in the last
    // of 300000 bytes, so a comparison that stops early would call the two equal.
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
    QCOMPARE(SafeFile::hasContent(path("a"), b), same);
    // A missing file equals nothing, not even an empty one, as the row with two empty arrays
    // shows.
    QVERIFY(!SafeFile::sameContent(path("a"), path("missing")));
}

void tst_SafeFile::isInside_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("inside");
    QTest::newRow("root itself") << "root" << true;
    QTest::newRow("file inside") << "root/own/cert.der" << true;
    QTest::newRow("missing file inside") << "root/own/new.der" << true;
    // Resolved step by step, root/own/../.. is the folder above root, so the entry ends at
    // outside/file even though its text starts with root.
    QTest::newRow("dot dot out") << "root/own/../../outside/file" << false;
    QTest::newRow("link to outside folder") << "root/linked/file" << false;
    QTest::newRow("link to inside folder") << "root/alias/cert.der" << true;
    // A missing file inside counts as inside, but a link whose target is missing does not, even
    // though it names a place within root.
    QTest::newRow("dangling link") << "root/dangling" << false;
    QTest::newRow("outside") << "outside/file" << false;
    // A plain comparison of text would accept root2, as it starts with root; the match has to end
    // at a path separator.
    QTest::newRow("sibling with common prefix") << "root2/file" << false;
}

void tst_SafeFile::isInside()
{
    QFETCH(QString, entry);
    QFETCH(bool, inside);
    QVERIFY(QDir().mkpath(path("root/own")));
    QVERIFY(QDir().mkpath(path("outside")));
    QVERIFY(QDir().mkpath(path("root2")));
    QVERIFY(TestFiles::write(path("root/own/cert.der"), "c"));
    QVERIFY(TestFiles::write(path("outside/file"), "f"));
    QVERIFY(TestFiles::write(path("root2/file"), "f"));
    QVERIFY(QFile::link(path("outside"), path("root/linked")));
    QVERIFY(QFile::link(path("root/own"), path("root/alias")));
    QVERIFY(QFile::link(path("root/nothing"), path("root/dangling")));
    QCOMPARE(SafeFile::isInside(path(entry), path("root")), inside);
}

TRV_TEST_GUILESS_MAIN(tst_SafeFile)
#include "TestFiles.h"
#include "tst_safefile.moc"
