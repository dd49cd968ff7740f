/*
 * Writes, copies, moves, compares and reads whole files so that a failure midway does not leave a
 * half-written target. New content goes to a temporary file first and takes the target's name in
 * one final step; copy and move build on write, and reading goes through openRegular, which
 * accepts regular files only. Failures come back as false with a translated text in the optional
 * error argument. On Unix that text is built from errno, so the reason has to be fetched before
 * any cleanup call can change it.
 */
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <QSaveFile>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

const qint64 ChunkSize = 64 * 1024;

// A static inside the function is built on first use, so the hook does not depend on the order in
// which globals are initialised.
SafeFile::WriteFunction& writeFunction()
{
    static SafeFile::WriteFunction function;
    return function;
}

// Returns false in every case, so a caller can report and leave in one statement. error may be
// null.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

#ifndef Q_OS_WIN

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

qint64 systemWrite(int fd, const char* data, qint64 size)
{
    return ::write(fd, data, static_cast<size_t>(size));
}

// write(2) may take fewer bytes than offered, so the loop goes on from done: with 100 bytes and a
// first result of 60, the second call offers the last 40. On failure errno holds the reason for
// the caller.
bool writeAll(int fd, const QByteArray& data)
{
    const SafeFile::WriteFunction& hook = writeFunction();
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = hook ? hook(fd, data.constData() + done, data.size() - done)
                              : systemWrite(fd, data.constData() + done, data.size() - done);
        // A signal interrupted the call before anything was written; the same bytes are offered
        // again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A result of 0 sets no errno, so one is supplied; otherwise the message would show an
            // unrelated earlier error.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// A temporary file beside path: ".<name>.XXXXXX", created 0600 by mkstemp.
int createTemporary(const QString& path, QString* temporary)
{
    const QFileInfo info(path);
    // The temporary file sits in the target's own folder because rename(2) works only within one
    // file system.
    QByteArray pattern = encoded(info.absolutePath() + QLatin1String("/.") + info.fileName() +
                                 QLatin1String(".XXXXXX"));
    // mkostemp replaces the X characters in pattern itself, which afterwards holds the real name.
    // O_CLOEXEC keeps the descriptor from programs the host starts.
    const int fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0)
        *temporary = QFile::decodeName(pattern);
    return fd;
}

// The mode an ordinary newly created file would get: umask 022 gives 0644, 027 gives 0640.
// umask(2) can only be read by setting it, so the old value is put back at once.
mode_t sharedMode()
{
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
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

#endif

// Opens a regular file for reading without following a pipe or a device
// into a blocking open.
bool openRegular(QFile& file, const QString& path, QString* error)
{
    const QFileInfo info(path);
    // exists() follows links, so a link that points nowhere is let through here and is refused
    // below as not a regular file.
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
    // Checks the opened file itself, not the name, which may lead elsewhere by now.
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fail(error, SafeFile::tr("\"%1\" is not a regular file").arg(native(path)));
    }
    // From here on the QFile owns fd and closes it; only when open fails does it have to be closed
    // by hand.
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

// On Unix the target keeps its old content until the rename, so each failure before that leaves it
// untouched and removes the temporary file. verify runs on the complete, closed temporary file and
// can still refuse it.
bool SafeFile::write(const QString& path, const QByteArray& data, Access access, QString* error,
                     const Verifier& verify)
{
    const QFileInfo info(path);
    // A link to a folder passes this check: on Unix the rename replaces the link itself, not what
    // it points to.
    if (info.isDir() && !info.isSymLink())
        return fail(error, tr("\"%1\" is a folder").arg(native(path)));
    if (!QFileInfo(info.absolutePath()).isDir())
        return fail(error, tr("The folder \"%1\" does not exist").arg(native(info.absolutePath())));
    auto cannotWrite = [&](const QString& reason) {
        return fail(error, tr("\"%1\" cannot be written: %2").arg(native(path), reason));
    };

#ifndef Q_OS_WIN
    QString temporary;
    const int fd = createTemporary(path, &temporary);
    if (fd < 0)
        return cannotWrite(lastSystemReason());
    const QByteArray temporaryName = encoded(temporary);
    auto abandon = [&](const QString& reason) {
        ::unlink(temporaryName.constData());
        return cannotWrite(reason);
    };
    // mkostemp made the file 0600, which is already what OwnerOnly asks for; only Shared has to
    // widen it.
    if (access == Shared && ::fchmod(fd, sharedMode()) != 0) {
        // Fetched before close and unlink, either of which may overwrite errno.
        const QString reason = lastSystemReason();
        ::close(fd);
        return abandon(reason);
    }
    // The content must reach the disk before the rename does; otherwise a crash could leave the
    // target's name on an empty or partial file.
    if (!writeAll(fd, data) || ::fsync(fd) != 0) {
        const QString reason = lastSystemReason();
        ::close(fd);
        return abandon(reason);
    }
    if (::close(fd) != 0)
        return abandon(lastSystemReason());
    if (verify) {
        QString reason;
        if (!verify(temporary, &reason)) {
            ::unlink(temporaryName.constData());
            // The verifier's own reason is passed on as it is, without the "cannot be written"
            // wording.
            return fail(error, reason);
        }
    }
    if (::rename(temporaryName.constData(), encoded(info.absoluteFilePath()).constData()) != 0)
        return abandon(lastSystemReason());
    syncFolder(info.absolutePath());
    return true;
#else
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return cannotWrite(file.errorString());
    if (file.write(data) != data.size() || !file.flush()) {
        // cancelWriting sets an error text of its own, so the real reason is saved first.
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

bool SafeFile::copy(const QString& source, const QString& target, Access access, QString* error,
                    const Verifier& verify)
{
    // Reading would follow the link and copy the file behind it, so links are refused beforehand.
    if (QFileInfo(source).isSymLink())
        return fail(error, tr("\"%1\" is a link, not a file").arg(native(source)));
    QByteArray data;
    if (!readRegularFile(source, &data, error))
        return false;
    return write(target, data, access, error, verify);
}

// The source is deleted only after the target is completely written. If that deletion fails, the
// result is false although the target is in place, and both files exist.
bool SafeFile::move(const QString& source, const QString& target, Access access, QString* error,
                    const Verifier& verify)
{
    if (!copy(source, target, access, error, verify))
        return false;
    return remove(source, error);
}

// Only looks for a name and reserves nothing, so another process may take it before it is used.
// The number goes before the last suffix: "ca.der" becomes "ca (2).der", then "ca (3).der", and
// "a.tar.gz" becomes "a.tar (2).gz".
QString SafeFile::freeName(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    auto taken = [&dir](const QString& candidate) {
        const QFileInfo info(dir.filePath(candidate));
        // A link that points nowhere does not "exist" but still occupies its name.
        return info.exists() || info.isSymLink();
    };
    if (!taken(name))
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate =
            QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix);
        if (!taken(candidate))
            return candidate;
    }
}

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
    // For a moment the file has both names, so it is never without one; unlinking the old name
    // completes the move.
    if (::link(oldName.constData(), newName.constData()) != 0) {
        // These codes can mean that hard links are not possible here. Any other, such as EEXIST
        // for a target that has just appeared, is a real failure.
        if (errno != EPERM && errno != EXDEV && errno != ENOTSUP)
            return fail(error, tr("\"%1\" cannot be moved to \"%2\": %3")
                                   .arg(native(from), native(to), lastSystemReason()));
        // No hard links here: a plain rename, after the check above.
        if (::rename(oldName.constData(), newName.constData()) != 0)
            return fail(error, tr("\"%1\" cannot be moved to \"%2\": %3")
                                   .arg(native(from), native(to), lastSystemReason()));
    } else if (::unlink(oldName.constData()) != 0) {
        // The old name could not be removed, so the new one is taken back and the file stays where
        // it was.
        const QString reason = lastSystemReason();
        ::unlink(newName.constData());
        return fail(
            error,
            tr("\"%1\" cannot be moved to \"%2\": %3").arg(native(from), native(to), reason));
    }
    // The move changes two folders, and each has to be synced for its own entry.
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

// A link is removed itself, even one to a folder; what it points to stays.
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

// *data is assigned only on success, so after a failure the caller's bytes are unchanged.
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
    // Asks for one byte more than allowed, to notice a file that grew after the size check: with a
    // limit of 10, reading 11 bytes proves it too large, without reading the rest.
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

// False also means that one of the files could not be opened or read. Comparing the sizes first
// saves reading files that cannot match; two empty files are equal.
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
        // A shorter read from the second file differs from chunk too, so it ends the comparison.
        if (chunk.isEmpty() || second.read(chunk.size()) != chunk)
            return false;
    }
    // Reaching the end is not enough: a read error must not pass for equality.
    return second.atEnd() && first.error() == QFileDevice::NoError &&
           second.error() == QFileDevice::NoError;
}

// Empty data matches an empty file: the loop is skipped and the end check decides.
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

// Call it directly after the failed system call, as any later call may change errno.
QString SafeFile::lastSystemReason()
{
    return qt_error_string(errno);
}

// Both paths are compared in canonical form, with links and ".." resolved, so a link inside root
// that leads out of it counts as outside. A root that does not exist contains nothing.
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
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (folder.isEmpty())
            return false;
        // For a file still to be made, the resolved folder plus the plain name stands in for the
        // canonical path.
        resolved = folder + QLatin1Char('/') + info.fileName();
    }
    // The slash keeps a sibling with the same beginning out: "/pki/own2/a" is not inside
    // "/pki/own". The root itself counts as inside.
    return resolved == resolvedRoot || resolved.startsWith(resolvedRoot + QLatin1Char('/'));
}

// Returns the previous function so that the caller can put it back; an empty one makes writeAll
// use the system's write again.
SafeFile::WriteFunction SafeFile::setWriteFunction(WriteFunction function)
{
    WriteFunction previous = writeFunction();
    writeFunction() = std::move(function);
    return previous;
}
