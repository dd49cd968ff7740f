/*
 * Reads a file's mode, owner, group and, on Linux, access ACL by path, and applies them to another
 * file through its open descriptor. read fills the object and applyTo writes it out in a fixed
 * order: ownership, ACL, mode. Failures come back as false with errno left for the caller.
 */
#include "FileRights.h"

#ifdef Q_OS_UNIX

#include <QFile>

#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/xattr.h>
#endif

namespace {

#ifdef Q_OS_LINUX
const char* const AccessAcl = "system.posix_acl_access";

// No ACL at all, or a file system without them: the mode says everything.
bool noAcl(int error)
{
    return error == ENODATA || error == ENOTSUP;
}
#endif

} // namespace

bool FileRights::read(const QString& path, FileRights* rights)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::lstat(name.constData(), &status) != 0)
        return false;
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits: 0100644
    // becomes 0644.
    rights->mode = status.st_mode & 07777;
    rights->owner = status.st_uid;
    rights->group = status.st_gid;
    rights->acl.clear();
#ifdef Q_OS_LINUX
    // A symbolic link carries no access ACL of its own, so acl stays empty.
    if (S_ISLNK(status.st_mode))
        return true;
    // The size is asked for first and the value second. If the ACL grew in between, ERANGE starts
    // another round; if it shrank, truncate cuts the buffer to what was read.
    for (;;) {
        const ssize_t size = ::lgetxattr(name.constData(), AccessAcl, nullptr, 0);
        if (size < 0)
            return noAcl(errno);
        QByteArray acl(int(size), '\0');
        const ssize_t got = ::lgetxattr(name.constData(), AccessAcl, acl.data(), size_t(size));
        if (got < 0 && errno == ERANGE)
            continue; // changed between the two calls
        if (got < 0)
            return noAcl(errno);
        acl.truncate(int(got));
        rights->acl = acl;
        return true;
    }
#else
    return true;
#endif
}

bool FileRights::applyTo(int fd, mode_t modeMask, bool withAcl) const
{
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    // Ownership comes before the mode, because a chown may clear the setuid and setgid bits, which
    // the final fchmod then sets again. modeMask narrows that mode: 0664 with mask 0600 gives
    // 0600.
    if (status.st_uid != owner || status.st_gid != group) {
        if (isRoot()) {
            if (::fchown(fd, owner, group) != 0)
                return false;
        } else if (status.st_gid != group) {
            // Only an account in the group may keep it; the owner becomes
            // this account in any case.
            const int saved = errno;
            // uid_t(-1) leaves the owner alone. A refusal is tolerated, so errno is put back to
            // what it was.
            if (::fchown(fd, uid_t(-1), group) != 0)
                errno = saved;
        }
    }
#ifdef Q_OS_LINUX
    if (withAcl && !acl.isEmpty()) {
        if (::fsetxattr(fd, AccessAcl, acl.constData(), size_t(acl.size()), 0) != 0)
            return false;
    } else if (::fremovexattr(fd, AccessAcl) != 0 && !noAcl(errno)) {
        return false;
    }
#else
    Q_UNUSED(withAcl)
#endif
    // After the ACL: a change of mode also sets its mask, so both agree.
    return ::fchmod(fd, mode & modeMask) == 0;
}

bool FileRights::handTo(int fd, uid_t owner, gid_t group)
{
    if (!isRoot())
        return true;
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return false;
    // Skips a needless chown, which could clear mode bits even when the owner stays the same.
    if (status.st_uid == owner && status.st_gid == group)
        return true;
    return ::fchown(fd, owner, group) == 0;
}

bool FileRights::isRoot()
{
    return ::geteuid() == 0;
}

QString FileRights::accountName(uid_t owner)
{
    // sysconf gives -1 when the system names no size; the fallback is then 16384 bytes.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    // For an unknown id the call can return 0 and leave found null, so both are tested. The name
    // lies in buffer and must be converted before buffer goes.
    if (::getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) == 0 && found)
        return QFile::decodeName(found->pw_name);
    return QString::number(owner);
}

#endif // Q_OS_UNIX
