/*
 * Mounts a size-limited tmpfs on a folder, then fills it or turns it read-only, so that tests meet
 * real write errors. The constructor either mounts and sets m_mounted or leaves a skip reason, and
 * the destructor undoes only a mount that succeeded. Both fill methods write through fillFile,
 * which appends blocks until a write falls short.
 */
#include "TinyFileSystem.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Writes blocks into path until the file system says it is full.
bool fillFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'f');
    for (;;) {
        const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
        // A signal may interrupt write before any byte went out; that is no sign of a full disk,
        // so the block is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < block.size())
            break;
    }
    const bool full = errno == ENOSPC;
    ::fsync(fd);
    ::close(fd);
    return full;
}

} // namespace

TinyFileSystem::TinyFileSystem(const QString& mountPoint, int kilobytes) : m_mountPoint(mountPoint)
{
    QDir().mkpath(mountPoint);
    if (::geteuid() != 0) {
        m_skipReason = QStringLiteral("Mounting a small tmpfs needs root; the write seam tests "
                                      "cover the same path.");
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0755";
    if (::mount("tmpfs", QFile::encodeName(mountPoint).constData(), "tmpfs", 0,
                options.constData()) != 0) {
        m_skipReason = QStringLiteral("A tmpfs cannot be mounted here (%1); the write seam tests "
                                      "cover the same path.")
                           .arg(qt_error_string(errno));
        return;
    }
    m_mounted = true;
}

TinyFileSystem::~TinyFileSystem()
{
    // MNT_DETACH takes the mount off the folder even while a file in it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
}

bool TinyFileSystem::fill()
{
    return fillFile(m_mountPoint + QStringLiteral("/.filler"));
}

bool TinyFileSystem::fillButOneBlock()
{
    // A reserved block, made first and given back after the rest is taken.
    const QString reserve = m_mountPoint + QStringLiteral("/.reserve");
    QFile file(reserve);
    if (!file.open(QIODevice::WriteOnly) || file.write("r") != 1)
        return false;
    file.close();
    // The reserve file must hold its block while fill() takes the rest; removing it afterwards
    // gives that block back.
    if (!fill())
        return false;
    return QFile::remove(reserve);
}

bool TinyFileSystem::remountReadOnly()
{
    return ::mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}
