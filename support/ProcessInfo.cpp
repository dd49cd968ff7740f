#include "ProcessInfo.h"

#include <QFile>
#include <QList>

#ifdef Q_OS_LINUX
#include <time.h>
#include <unistd.h>
#endif

qint64 ProcessInfo::startTicks(qint64 pid)
{
#ifdef Q_OS_LINUX
    if (pid <= 0)
        return -1;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // "pid (name) state ppid ...": the name may hold anything, so the fields
    // are counted from its closing parenthesis; the start time is field 22.
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    bool ok = false;
    const qint64 ticks = fields.size() > 19 ? fields.at(19).toLongLong(&ok) : -1;
    return ok && ticks >= 0 ? ticks : -1;
#else
    Q_UNUSED(pid)
    return -1;
#endif
}

QByteArray ProcessInfo::bootId()
{
#ifdef Q_OS_LINUX
    QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(128).trimmed();
#else
    return QByteArray();
#endif
}

QDateTime ProcessInfo::startTime(qint64 pid)
{
#ifdef Q_OS_LINUX
    const qint64 ticks = startTicks(pid);
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec sinceBoot = {};
    if (ticks < 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0)
        return QDateTime();
    const qint64 nowMs = qint64(sinceBoot.tv_sec) * 1000 + sinceBoot.tv_nsec / 1000000;
    const qint64 startedMs = ticks * 1000 / perSecond;
    return QDateTime::currentDateTimeUtc().addMSecs(startedMs - nowMs);
#else
    Q_UNUSED(pid)
    return QDateTime();
#endif
}

bool ProcessInfo::startedAfter(qint64 pid, const QDateTime& moment)
{
    // The start time follows the wall clock now; a file's time is the wall
    // clock of its writing (or of a file server). A step of the clock
    // between the two (a time sync, a virtual machine resumed) must not make
    // a live owner look like a newcomer.
    const qint64 marginMs = 60 * 1000;
    const QDateTime started = startTime(pid);
    return started.isValid() && moment.isValid() && moment.msecsTo(started) > marginMs;
}
