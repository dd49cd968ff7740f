/*
 * Writes, moves, reads and compares files so that a failed step leaves the earlier file in place.
 * On Unix a write fills a temporary file beside the target, sets its rights, syncs and closes it,
 * lets the caller verify it and renames it over the target; on Windows QSaveFile does the
 * replacing. A rename that must not replace anything uses a hard link, with a plain rename or a
 * verified copy as fallback. Reading goes through openRegular, which turns away pipes, devices and
 * folders. Failures return false, with a text where the caller passed a place for it. The write
 * function and the list of accounts are shared by the whole process.
 */
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include "FileRights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Moving across file systems and comparing two files go piece by piece, so neither holds a whole
// file in memory.
const qint64 ChunkSize = 64 * 1024;

// The function that setWriteFunction installs. While it is empty, writeAll uses systemWrite. Being
// a local static, it exists from the first call on, whatever the order in which other statics are
// built.
SafeFile::WriteFunction& writeFunction()
{
    static SafeFile::WriteFunction function;
    return function;
}

// Guards accounts(); hold it for as long as the reference that accounts() returns is in use.
QMutex& accountsMutex()
{
    static QMutex mutex;
    return mutex;
}

// Account names, not ids, each listed once because noteWrittenFor looks before it appends.
QStringList& accounts()
{
    static QStringList names;
    return names;
}

// Returns false so that a caller can report and leave in one statement. A null error is allowed:
// sameContent and hasContent want no text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// For messages only; system calls get the path through encoded().
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

#ifndef Q_OS_WIN

// The bytes live only as long as the returned array. Calling constData() on the temporary is good
// for a single system call; a name needed again is kept in a variable first.
QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

qint64 systemWrite(int fd, const char* data, qint64 size)
{
    return ::write(fd, data, static_cast<size_t>(size));
}

// Repeats until everything is written, as one write may take only part: of 100 bytes it takes 60,
// and the next call offers the 40 from offset 60. An installed hook has to keep to the rules of
// write(2), returning a count, or a negative number with errno set.
bool writeAll(int fd, const QByteArray& data)
{
    const SafeFile::WriteFunction& hook = writeFunction();
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = hook ? hook(fd, data.constData() + done, data.size() - done)
                              : systemWrite(fd, data.constData() + done, data.size() - done);
        // Interrupted by a signal before anything was written: the same piece is offered again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, yet the callers build their message from
            // it. Trying again instead could loop forever.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// A temporary file beside path, ".<name>.XXXXXX", created with mode (less
// the umask, or as the folder's default ACL says) and never through a link.
int createTemporary(const QString& path, QString* temporary, mode_t mode)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QFileInfo info(path);
    const QString stem =
        info.absolutePath() + QLatin1String("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString suffix;
        // bounded(62) gives 0 to 61, which covers the letters and digits and leaves out the
        // terminating zero. For "data.txt" a candidate looks like ".data.txt.k3ZpQa".
        for (int i = 0; i < 6; ++i)
            suffix += QLatin1Char(letters[QRandomGenerator::global()->bounded(62)]);
        const QString candidate = stem + suffix;
        // O_EXCL makes creation fail on any existing entry, even a link that points nowhere, so a
        // file of someone else is never opened here.
        const int fd = ::open(encoded(candidate).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            *temporary = candidate;
            return fd;
        }
        // Only a name already taken is worth another try; a missing right or a full disk would
        // fail the same way each time.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

QString octal(mode_t mode)
{
    // Drops the file type bits and keeps the permission and special bits: 0100644 becomes 0644,
    // printed as "0644".
    return QString::number(mode & 07777, 8).rightJustified(4, QLatin1Char('0'));
}

// Remembers that root wrote a file that belongs to owner.
void noteWrittenFor(uid_t owner)
{
    if (!FileRights::isRoot() || owner == 0)
        return;
    const QString name = FileRights::accountName(owner);
    QMutexLocker lock(&accountsMutex());
    if (!accounts().contains(name))
        accounts().append(name);
}

// The folder's owner and group, when a file root makes there must be given
// to them: the folder belongs to another account.
bool folderOwner(const QString& folder, uid_t* owner, gid_t* group)
{
    // stat follows links, so a linked folder counts with its real owner. When the result is false,
    // owner and group are left as they were.
    struct stat status;
    if (!FileRights::isRoot() || ::stat(encoded(folder).constData(), &status) != 0 ||
        status.st_uid == 0)
        return false;
    *owner = status.st_uid;
    *group = status.st_gid;
    return true;
}

// Whether the regular file with status may be replaced; the reason when not.
bool mayReplace(const QString& path, const struct stat& status, QString* error)
{
    // Renaming over a file needs rights on the folder only, so the system would replace a
    // read-only file without complaint. This test and the next one make the file's own mode count.
    // The owner's write bit is asked of root as well.
    if (!(status.st_mode & S_IWUSR))
        return fail(error, SafeFile::tr("\"%1\" is read-only (mode %2); it was not replaced. Give "
                                        "its owner write permission if it is to be replaced")
                               .arg(native(path), octal(status.st_mode)));
    // AT_EACCESS checks with the effective ids, the ones that count when a file is opened. Errors
    // other than EACCES do not refuse here; they are left to the write itself.
    if (!FileRights::isRoot() &&
        ::faccessat(AT_FDCWD, encoded(path).constData(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return fail(
            error,
            SafeFile::tr("\"%1\" is read-only for this account (it belongs to %2, mode "
                         "%3); it was not replaced")
                .arg(native(path), FileRights::accountName(status.st_uid), octal(status.st_mode)));
    return true;
}

void syncFolder(const QString& folder)
{
    // Makes the rename itself durable; a failure here cannot undo it, so it
    // is not reported.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// rename() across file systems: a copy beside the target with the source's
// rights, read back and synced, put in place without replacing anything; the
// source goes last. Every failure leaves the source and no target.
bool moveAcross(const QString& from, const QString& to, QString* error)
{
    const QByteArray oldName = encoded(from);
    const QByteArray newName = encoded(to);
    auto cannotMove = [&](const QString& reason) {
        return fail(error, SafeFile::tr("\"%1\" cannot be moved to \"%2\": %3")
                               .arg(native(from), native(to), reason));
    };
    // O_NOFOLLOW turns a link into ELOOP, which gets a message of its own below. O_NONBLOCK keeps
    // a pipe under this name from holding up the open.
    const int in = ::open(oldName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0)
        return cannotMove(errno == ELOOP
                              ? SafeFile::tr("a link is not moved to another file system")
                              : SafeFile::lastSystemReason());
    struct stat status = {};
    FileRights rights;
    if (::fstat(in, &status) != 0 || !S_ISREG(status.st_mode) || !FileRights::read(from, &rights)) {
        const QString reason =
            S_ISREG(status.st_mode)
                ? SafeFile::lastSystemReason()
                : SafeFile::tr("only a regular file moves to another file system");
        ::close(in);
        return cannotMove(reason);
    }
    QString temporary;
    // Private until the content is complete and the source's rights are applied.
    const int out = createTemporary(to, &temporary, 0600);
    if (out < 0) {
        const QString reason = SafeFile::lastSystemReason();
        ::close(in);
        return cannotMove(reason);
    }
    const QByteArray temporaryName = encoded(temporary);
    // The reason is built before this runs, so the unlink cannot disturb the errno it came from.
    auto abandon = [&](const QString& reason) {
        ::unlink(temporaryName.constData());
        return cannotMove(reason);
    };
    bool ok = true;
    QByteArray chunk(int(ChunkSize), '\0');
    for (;;) {
        const ssize_t n = ::read(in, chunk.data(), size_t(chunk.size()));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Zero is the end of the file; a negative result is a read error, whose errno the
            // message below uses.
            ok = n == 0;
            break;
        }
        // fromRawData wraps the buffer without copying it. That works because writeAll is done
        // with it before the next read overwrites it.
        if (!writeAll(out, QByteArray::fromRawData(chunk.constData(), int(n)))) {
            ok = false;
            break;
        }
    }
    if (ok)
        ok = rights.applyTo(out, 0777, true);
    // The content must be on disk before the name points to it; otherwise a crash could leave the
    // new name with an incomplete file.
    if (!ok || ::fsync(out) != 0) {
        // Taken before the two closes, which may change errno.
        const QString reason = SafeFile::lastSystemReason();
        ::close(in);
        ::close(out);
        return abandon(reason);
    }
    ::close(in);
    // Some file systems report a failed write only at close, so this result counts like that of a
    // write.
    if (::close(out) != 0)
        return abandon(SafeFile::lastSystemReason());
    // Opens both files anew by name, so a source that changed during the copy is noticed too.
    if (!SafeFile::sameContent(from, temporary))
        return abandon(SafeFile::tr("the copy does not read back as the original"));
    // link(2) puts the copy in place only where no entry took the name.
    if (::link(temporaryName.constData(), newName.constData()) == 0) {
        ::unlink(temporaryName.constData());
    } else {
        // EPERM and ENOTSUP are what a file system without hard links answers; any other error
        // ends the move.
        if (errno != EPERM && errno != ENOTSUP)
            return abandon(SafeFile::lastSystemReason());
        // rename(2) would silently replace a file, so the name is checked first. exists() follows
        // links and is false for one that points nowhere, hence the second test.
        const QFileInfo taken(to);
        if (taken.exists() || taken.isSymLink())
            return abandon(SafeFile::systemReason(EEXIST));
        if (::rename(temporaryName.constData(), newName.constData()) != 0)
            return abandon(SafeFile::lastSystemReason());
    }
    // The new entry is made durable before the source goes. The other way round, a crash in
    // between could lose both.
    syncFolder(QFileInfo(to).absolutePath());
    if (::unlink(oldName.constData()) != 0) {
        // Two copies would leave the caller unsure which one counts.
        const QString reason = SafeFile::lastSystemReason();
        ::unlink(newName.constData());
        syncFolder(QFileInfo(to).absolutePath());
        return cannotMove(reason);
    }
    syncFolder(QFileInfo(from).absolutePath());
    noteWrittenFor(rights.owner);
    return true;
}

#endif

// Opens a regular file for reading without following a pipe or a device
// into a blocking open.
bool openRegular(QFile& file, const QString& path, QString* error)
{
    const QFileInfo info(path);
    // A link that points nowhere passes this test and is reported below as not a regular file,
    // since the name itself is there.
    if (!info.exists() && !info.isSymLink())
        return fail(error, SafeFile::tr("\"%1\" does not exist").arg(native(path)));
    if (!info.isFile())
        return fail(error, SafeFile::tr("\"%1\" is not a regular file").arg(native(path)));
#ifndef Q_OS_WIN
    // The check above and the open below are two steps: a pipe put in place
    // between them must not block the open.
    const int fd = ::open(encoded(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fail(error, SafeFile::tr("\"%1\" cannot be read: %2")
                               .arg(native(path), SafeFile::lastSystemReason()));
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(error, SafeFile::tr("\"%1\" is not a regular file").arg(native(path)));
    }
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(
            error, SafeFile::tr("\"%1\" cannot be read: %2").arg(native(path), file.errorString()));
    }
    return true;
#else
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(
            error, SafeFile::tr("\"%1\" cannot be read: %2").arg(native(path), file.errorString()));
    return true;
#endif
}

} // namespace

// Replaces path or creates it. Up to the final rename only the temporary file is touched on Unix,
// so every earlier failure leaves the target as it was. The folder must exist; it is not created.
bool SafeFile::write(const QString& path, const QByteArray& data, Access access, QString* error,
                     const Verifier& verify)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return fail(error, tr("\"%1\" is a folder").arg(native(path)));
    if (!QFileInfo(info.absolutePath()).isDir())
        return fail(error, tr("The folder \"%1\" does not exist").arg(native(info.absolutePath())));
    auto cannotWrite = [&](const QString& reason) {
        return fail(error, tr("\"%1\" cannot be written: %2").arg(native(path), reason));
    };

#ifndef Q_OS_WIN
    const QByteArray targetName = encoded(info.absoluteFilePath());
    struct stat existing;
    // lstat does not follow a link, so a link counts as nothing to replace: no rights are taken
    // over, and the rename puts the new file in place of the link, leaving what it pointed to
    // alone.
    const bool replacing =
        ::lstat(targetName.constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    FileRights rights;
    bool handOver = false;
    if (replacing) {
        if (!mayReplace(path, existing, error))
            return false;
        if (!FileRights::read(info.absoluteFilePath(), &rights))
            return cannotWrite(lastSystemReason());
    } else {
        // True only for root in another account's folder; the new file is then given to the
        // folder's owner, who could not manage a file of root's otherwise.
        handOver = folderOwner(info.absolutePath(), &rights.owner, &rights.group);
    }
    // A replacing file stays private until it has the old one's rights; a
    // new shared one gets at once what the kernel gives a new file there.
    QString temporary;
    const int fd =
        createTemporary(path, &temporary, replacing || access == OwnerOnly ? 0600 : 0666);
    if (fd < 0)
        return cannotWrite(lastSystemReason());
    const QByteArray temporaryName = encoded(temporary);
    auto abandon = [&](const QString& reason) {
        ::unlink(temporaryName.constData());
        return cannotWrite(reason);
    };
    // The order matters: content first, then rights, so nobody gains access to a half-written
    // file, then fsync to cover both. If neither branch below applies, the file keeps what
    // createTemporary gave it.
    bool ok = writeAll(fd, data);
    if (ok && replacing)
        ok = rights.applyTo(fd, access == OwnerOnly ? 0600 : 0777, access == Shared);
    else if (ok && handOver)
        ok = FileRights::handTo(fd, rights.owner, rights.group);
    if (!ok || ::fsync(fd) != 0) {
        const QString reason = lastSystemReason();
        ::close(fd);
        return abandon(reason);
    }
    if (::close(fd) != 0)
        return abandon(lastSystemReason());
    // The file is closed by now, so the verifier sees the full content under the temporary name.
    // Its reason is passed on word for word, without the "cannot be written" around it.
    if (verify) {
        QString reason;
        if (!verify(temporary, &reason)) {
            ::unlink(temporaryName.constData());
            return fail(error, reason);
        }
    }
    // Within one folder rename(2) is atomic: a reader finds either the old file or the new one,
    // never a part.
    if (::rename(temporaryName.constData(), targetName.constData()) != 0)
        return abandon(lastSystemReason());
    syncFolder(info.absolutePath());
    // In the remaining case rights.owner was not filled in from a file or folder.
    if (replacing || handOver)
        noteWrittenFor(rights.owner);
    return true;
#else
    if (!canReplace(path, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(file.errorString());
    // Data may still sit in a buffer after write; the flush brings errors such as a full disk to
    // light before the commit.
    if (file.write(data) != data.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return cannotWrite(reason);
    }
    if (access == OwnerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (verify) {
        QString reason;
        if (!verify(file.fileName(), &reason)) {
            file.cancelWriting();
            return fail(error, reason);
        }
    }
    if (!file.commit())
        return cannotWrite(file.errorString());
    return true;
#endif
}

// Lets a caller ask before it starts on a longer job; write makes the same check itself. A missing
// target, or on Unix one that is not a regular file, gives true, as there is no file whose mode
// would forbid it.
bool SafeFile::canReplace(const QString& path, QString* error)
{
#ifndef Q_OS_WIN
    struct stat status;
    if (::lstat(encoded(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return true;
    return mayReplace(path, status, error);
#else
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink() && !info.isWritable())
        return fail(error, tr("\"%1\" is read-only; it was not replaced").arg(native(path)));
    return true;
#endif
}

// Holds the whole source in memory, so readRegularFile's default size limit applies. openRegular
// would follow a link, which is why links are refused first. An existing target is replaced under
// write's rules.
bool SafeFile::copy(const QString& source, const QString& target, Access access, QString* error,
                    const Verifier& verify)
{
    if (QFileInfo(source).isSymLink())
        return fail(error, tr("\"%1\" is a link, not a file").arg(native(source)));
    QByteArray data;
    if (!readRegularFile(source, &data, error))
        return false;
    return write(target, data, access, error, verify);
}

// Unlike rename, this replaces an existing target and sets rights by access instead of keeping the
// source's. The source goes only after the copy succeeded. If just the removal fails, the result
// is false although the target is already written.
bool SafeFile::move(const QString& source, const QString& target, Access access, QString* error,
                    const Verifier& verify)
{
    if (!copy(source, target, access, error, verify))
        return false;
    return remove(source, error);
}

// Returns name itself when it is free, otherwise the first free number from 2 on. Only the last
// suffix stays behind the number: "report.tar.gz" becomes "report.tar (2).gz", and "notes" becomes
// "notes (2)". The name is not reserved, so whoever uses it must still expect it to be taken.
QString SafeFile::freeName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    auto taken = [&dir](const QString& candidate) {
        const QFileInfo info(dir.filePath(candidate));
        return info.exists() || info.isSymLink();
    };
    if (!taken(name))
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        // One arg call with all three texts fills the places in a single pass, so a "%2" inside a
        // file name stays as it is.
        const QString candidate =
            QStringLiteral("%1 (%2)%3").arg(info.completeBaseName(), QString::number(n), suffix);
        if (!taken(candidate))
            return candidate;
    }
}

// Moves without ever replacing an entry that the checks find. With hard links the file briefly has
// both names: the new one is made first and the old one removed after, so the content is reachable
// throughout.
bool SafeFile::rename(const QString& from, const QString& to, QString* error)
{
    const QFileInfo source(from);
    if (!source.exists() && !source.isSymLink())
        return fail(error, tr("\"%1\" does not exist").arg(native(from)));
    const QFileInfo target(to);
    if (target.exists() || target.isSymLink())
        return fail(error, tr("\"%1\" cannot be moved to \"%2\": a file of that name is there")
                               .arg(native(from), native(to)));
#ifndef Q_OS_WIN
    // link(2) fails on an existing target, so nothing is replaced even if
    // the target appeared since the check.
    const QByteArray oldName = encoded(from);
    const QByteArray newName = encoded(to);
    auto cannotMove = [&](const QString& reason) {
        return fail(
            error,
            tr("\"%1\" cannot be moved to \"%2\": %3").arg(native(from), native(to), reason));
    };
    if (::link(oldName.constData(), newName.constData()) != 0) {
        // A hard link cannot reach another file system, so the content has to be copied.
        if (errno == EXDEV)
            return moveAcross(from, to, error);
        if (errno != EPERM && errno != ENOTSUP)
            return cannotMove(lastSystemReason());
        // No hard links here: a plain rename, after the check above.
        if (::rename(oldName.constData(), newName.constData()) != 0) {
            if (errno == EXDEV)
                return moveAcross(from, to, error);
            return cannotMove(lastSystemReason());
        }
    } else if (::unlink(oldName.constData()) != 0) {
        // The old name could not be removed, so the new one is taken back and the file stays where
        // it was.
        const QString reason = lastSystemReason();
        ::unlink(newName.constData());
        return cannotMove(reason);
    }
    // One folder gained an entry and the other lost one; each needs its own sync to survive a
    // crash.
    syncFolder(source.absolutePath());
    syncFolder(target.absolutePath());
    return true;
#else
    QFile file(from);
    if (!file.rename(to))
        return fail(error, tr("\"%1\" cannot be moved to \"%2\": %3")
                               .arg(native(from), native(to), file.errorString()));
    return true;
#endif
}

// For files made by other means than write. Succeeds without doing anything unless this is root
// working in a folder of another account; on Windows it does nothing.
bool SafeFile::giveToFolderOwner(const QString& path, QString* error)
{
#ifndef Q_OS_WIN
    const QFileInfo info(path);
    uid_t owner = 0;
    gid_t group = 0;
    if (!folderOwner(info.absolutePath(), &owner, &group))
        return true;
    struct stat status;
    const QByteArray name = encoded(info.absoluteFilePath());
    if (::lstat(name.constData(), &status) != 0)
        return fail(error,
                    tr("\"%1\" cannot be given to %2: %3")
                        .arg(native(path), FileRights::accountName(owner), lastSystemReason()));
    // lchown changes a link itself, not the file it points to, in line with the lstat above.
    if ((status.st_uid != owner || status.st_gid != group) &&
        ::lchown(name.constData(), owner, group) != 0)
        return fail(error,
                    tr("\"%1\" cannot be given to %2: %3")
                        .arg(native(path), FileRights::accountName(owner), lastSystemReason()));
    noteWrittenFor(owner);
    return true;
#else
    Q_UNUSED(path)
    Q_UNUSED(error)
    return true;
#endif
}

QStringList SafeFile::accountsWrittenFor()
{
    QMutexLocker lock(&accountsMutex());
    // The list is copied into the return value before the lock is released, so the caller's copy
    // needs no mutex.
    return accounts();
}

// Takes away a link itself, even one to a folder; real folders are refused. A missing file is a
// failure, not a success.
bool SafeFile::remove(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        return fail(error, tr("\"%1\" is a folder").arg(native(path)));
#ifndef Q_OS_WIN
    if (::unlink(encoded(path).constData()) != 0)
        return fail(error,
                    tr("\"%1\" cannot be deleted: %2").arg(native(path), lastSystemReason()));
    syncFolder(info.absolutePath());
    return true;
#else
    QFile file(path);
    if (!file.remove())
        return fail(error,
                    tr("\"%1\" cannot be deleted: %2").arg(native(path), file.errorString()));
    return true;
#endif
}

// data is set only on success, so the caller's bytes survive a failed read.
bool SafeFile::readRegularFile(const QString& path, QByteArray* data, QString* error,
                               qint64 maxBytes)
{
    QFile file;
    if (!openRegular(file, path, error))
        return false;
    if (file.size() > maxBytes)
        return fail(
            error,
            tr("\"%1\" is larger than %2 bytes").arg(native(path), QString::number(maxBytes)));
    // Asks for one byte more than allowed, because the size seen above may be out of date or, as
    // for files under /proc, reported as 0. With a limit of 100, getting 101 bytes shows that the
    // file is too large.
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(error, tr("\"%1\" cannot be read: %2").arg(native(path), file.errorString()));
    if (bytes.size() > maxBytes)
        return fail(
            error,
            tr("\"%1\" is larger than %2 bytes").arg(native(path), QString::number(maxBytes)));
    *data = bytes;
    return true;
}

// False means different or unreadable; a caller cannot tell which. Comparing the sizes first
// spares reading files that cannot match.
bool SafeFile::sameContent(const QString& a, const QString& b)
{
    QFile first;
    QFile second;
    if (!openRegular(first, a, nullptr) || !openRegular(second, b, nullptr))
        return false;
    if (first.size() != second.size())
        return false;
    while (!first.atEnd()) {
        const QByteArray chunk = first.read(ChunkSize);
        // An empty piece before the end means a read error or a file that shrank, and leaving here
        // keeps the loop from spinning. A shorter piece from the second file counts as a
        // difference.
        if (chunk.isEmpty() || second.read(chunk.size()) != chunk)
            return false;
    }
    // Reaching the end is not enough: the second file may have grown since the size check, or a
    // read may have failed.
    return second.atEnd() && first.error() == QFileDevice::NoError &&
           second.error() == QFileDevice::NoError;
}

// Compares a file with bytes in memory. The sizes must agree first; for empty data the loop is
// skipped and an empty file matches.
bool SafeFile::hasContent(const QString& path, const QByteArray& data)
{
    QFile file;
    if (!openRegular(file, path, nullptr) || file.size() != data.size())
        return false;
    qint64 offset = 0;
    while (offset < data.size()) {
        const QByteArray chunk = file.read(ChunkSize);
        if (chunk.isEmpty() ||
            std::memcmp(chunk.constData(), data.constData() + offset, chunk.size()) != 0)
            return false;
        offset += chunk.size();
    }
    return file.atEnd() && file.error() == QFileDevice::NoError;
}

QString SafeFile::systemReason(int errorNumber)
{
    return qt_error_string(errorNumber);
}

// Call it right after the failed call, before a close or unlink that may overwrite errno.
QString SafeFile::lastSystemReason()
{
    return qt_error_string(errno);
}

// Compares paths with links and ".." resolved, so a link inside root that leads elsewhere does not
// count as inside. The root itself does. A root that does not exist contains nothing.
bool SafeFile::isInside(const QString& path, const QString& root)
{
    const QString resolvedRoot = QFileInfo(root).canonicalFilePath();
    if (resolvedRoot.isEmpty())
        return false;
    QFileInfo info(path);
    QString resolved = info.canonicalFilePath();
    if (resolved.isEmpty()) {
        // Not there (yet): a link that points nowhere is outside by
        // definition; otherwise judge the folder it would be made in.
        if (info.isSymLink())
            return false;
        // For a file still to be made, the folder is resolved and the name appended: "new.crl" in
        // a folder that resolves to "/srv/pki" is judged as "/srv/pki/new.crl".
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        resolved = folder + QLatin1Char('/') + info.fileName();
    }
    // The slash keeps neighbours out: "/srv/pki-old/a" starts with "/srv/pki" but not with
    // "/srv/pki/".
    return resolved == resolvedRoot || resolved.startsWith(resolvedRoot + QLatin1Char('/'));
}

// Hands back the earlier function so that a caller can put it back afterwards; an empty one
// restores the system's write. On Windows write does not go through it.
SafeFile::WriteFunction SafeFile::setWriteFunction(WriteFunction function)
{
    WriteFunction previous = writeFunction();
    writeFunction() = std::move(function);
    return previous;
}
