#include "ConfigurationLock.h"

#include <HostNames.h>
#include <ProcessInfo.h>
#include <SafeFile.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QThread>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The locks this process holds, by canonical folder.
QHash<QString, std::weak_ptr<ConfigurationLock>>& held()
{
    static QHash<QString, std::weak_ptr<ConfigurationLock>> locks;
    return locks;
}

// A lock file whose owner cannot be read was cut short while it was being
// written (a crash, a full disk); writing it takes a moment, not this long.
const qint64 UnreadableLockAge = 10 * 1000;
// How long a fresh lock file may stay without its owner's name.
const int UnnamedLockPatience = 1000;
// An unnamed lock file that no process holds is taken over once it is this
// old (ms): its owner died before it wrote its name.
const int UnheldLockAge = 300;

// Below QLockFile's lines (pid, program, host, machine, boot) the owner
// adds when its process started, in the kernel's clock ticks since boot,
// and the boot: together they name the process for good.
const QByteArray StartKey = "start-ticks=";
const QByteArray BootKey = "boot-id=";

void writeOwnerStart(const QString& file)
{
    const qint64 ticks = ProcessInfo::startTicks(QCoreApplication::applicationPid());
    const QByteArray boot = ProcessInfo::bootId();
    if (ticks < 0 || boot.isEmpty())
        return; // the file stays as QLockFile wrote it, and is judged as such
    QFile lock(file);
    if (lock.open(QIODevice::WriteOnly | QIODevice::Append))
        lock.write(StartKey + QByteArray::number(ticks) + '\n' + BootKey + boot + '\n');
}

// The owner's start and boot as its file gives them; false for a file
// without them (written by QLockFile alone, or by an older configurator).
bool readOwnerStart(const QString& file, qint64* ticks, QByteArray* boot)
{
    QFile lock(file);
    if (!lock.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = lock.read(4096).split('\n');
    bool haveTicks = false;
    for (const QByteArray& line : lines) {
        if (line.startsWith(StartKey))
            *ticks = line.mid(StartKey.size()).toLongLong(&haveTicks);
        else if (line.startsWith(BootKey))
            *boot = line.mid(BootKey.size()).trimmed();
    }
    return haveTicks && *ticks >= 0 && !boot->isEmpty();
}

// QLockFile takes a lock for live when a process of the owner's program
// runs under the owner's process id. Ids are reused (soon, where there are
// only 32768 of them): a process that started at another tick than the one
// the file names is another one, and so is any process of a later boot.
// Ticks since boot do not follow the wall clock, so no step of it makes a
// live owner look gone. A file without them is judged by its time: a
// process that started well after it was written did not write it.
bool ownerGone(const QString& file, qint64 pid, const QString& host)
{
    if (!host.isEmpty() && !HostNames::sameHost(host, HostNames::localHostName()))
        return false;
    qint64 ticks = -1;
    QByteArray boot;
    const QByteArray currentBoot = ProcessInfo::bootId();
    if (readOwnerStart(file, &ticks, &boot) && !currentBoot.isEmpty()) {
        if (boot != currentBoot)
            return true;
        // Unknown (a /proc that hides others' processes): QLockFile has
        // judged it already.
        const qint64 now = ProcessInfo::startTicks(pid);
        return now >= 0 && now != ticks;
    }
    return ProcessInfo::startedAfter(pid, QFileInfo(file).lastModified());
}

// Whether a process holds the lock file open as its owner. QLockFile's owner
// keeps an flock on the file from the moment it made it, before it writes
// its name: a file that names no owner and that nobody holds was left by an
// owner that died before it wrote its name. Unknown (a file system without
// flock) counts as held.
bool heldByAProcess(const QString& file)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno != ENOENT;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool unknown = !free && errno != EWOULDBLOCK;
    ::close(fd);
    return !free || unknown;
#else
    Q_UNUSED(file)
    return true;
#endif
}

} // namespace

const char* const ConfigurationLock::FileName = ".configuration.lock";

QString ConfigurationLock::path(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(FileName));
}

ConfigurationLock::ConfigurationLock(const QString& folder, const QString& key)
    : m_file(path(folder)), m_key(key)
{
    // A live owner keeps its lock however long the configuration stays open;
    // only a lock whose process is gone counts as stale.
    m_file.setStaleLockTime(0);
}

ConfigurationLock::~ConfigurationLock()
{
    m_file.unlock();
    const auto it = held().find(m_key);
    if (it != held().end() && it->expired())
        held().erase(it);
}

void ConfigurationLock::releaseAll()
{
    for (const std::weak_ptr<ConfigurationLock>& entry : held()) {
        if (const std::shared_ptr<ConfigurationLock> lock = entry.lock())
            lock->m_file.unlock();
    }
}

std::shared_ptr<ConfigurationLock> ConfigurationLock::acquire(const QString& folder, QString* error)
{
    const QString key = QFileInfo(folder).canonicalFilePath();
    if (!key.isEmpty()) {
        if (std::shared_ptr<ConfigurationLock> existing = held().value(key).lock())
            return existing;
    }
    std::shared_ptr<ConfigurationLock> lock(new ConfigurationLock(folder, key));
    const QString file = QDir::toNativeSeparators(path(folder));
    // The owner creates the file first and writes its name a moment later;
    // a file without a name is looked at again for a little while.
    QDeadlineTimer patience(UnnamedLockPatience);
    bool removedUnreadable = false;
    bool removedReused = false;
    for (;;) {
        if (lock->m_file.tryLock(0)) {
            writeOwnerStart(path(folder));
            if (!key.isEmpty())
                held().insert(key, lock);
            return lock;
        }
        const int reason = errno;
        if (lock->m_file.error() != QLockFile::LockFailedError) {
            if (error)
                *error = tr("The configuration in \"%1\" cannot be locked for this configurator: "
                            "%2 cannot be created: %3.")
                             .arg(QDir::toNativeSeparators(folder), file,
                                  lock->m_file.error() == QLockFile::PermissionError
                                      ? SafeFile::systemReason(EACCES)
                                      : SafeFile::systemReason(reason));
            return nullptr;
        }
        qint64 pid = 0;
        QString host;
        QString program;
        if (lock->m_file.getLockInfo(&pid, &host, &program)) {
            if (!removedReused && ownerGone(path(folder), pid, host)) {
                removedReused = true;
                if (lock->m_file.removeStaleLockFile())
                    continue;
            }
            if (error)
                *error =
                    tr("The configuration in \"%1\" is open in another configurator: %2 "
                       "(process %3 on %4). Close it there first; nothing was changed "
                       "here.")
                        .arg(QDir::toNativeSeparators(folder),
                             program.isEmpty() ? tr("a program") : program, QString::number(pid),
                             host.isEmpty() ? tr("this computer") : host);
            return nullptr;
        }
        // A configurator killed between making the file and writing its name
        // left it: nobody holds it, and it is taken over at once.
        const QDateTime modified = QFileInfo(path(folder)).lastModified();
        // QLockFile takes its flock right after it made the file: a file a
        // moment old may not be held yet.
        const qint64 age = modified.isValid() ? modified.msecsTo(QDateTime::currentDateTime()) : 0;
        if (!removedUnreadable &&
            ((age > UnheldLockAge && !heldByAProcess(path(folder))) || age > UnreadableLockAge)) {
            removedUnreadable = true;
            if (lock->m_file.removeStaleLockFile())
                continue;
        }
        if (patience.hasExpired())
            break;
        QThread::msleep(20);
    }
    if (error)
        *error = tr("The configuration in \"%1\" is locked by %2, which names no owner. If no "
                    "configurator has it open, delete that file.")
                     .arg(QDir::toNativeSeparators(folder), file);
    return nullptr;
}
