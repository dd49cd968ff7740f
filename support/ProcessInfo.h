#ifndef PROCESSINFO_H
#define PROCESSINFO_H

#include <QByteArray>
#include <QDateTime>

// What the system tells of another process of this computer.
class ProcessInfo
{
public:
    // When process pid started, to the system's clock tick; invalid when it
    // does not run or the system does not say. Process ids are reused: a
    // process that started after something was written cannot have written it.
    static QDateTime startTime(qint64 pid);
    // Whether process pid started after moment by more than the clock may
    // have been stepped meanwhile (60 s), so that it cannot have made what
    // is dated moment: its id was given again. False when unknown.
    static bool startedAfter(qint64 pid, const QDateTime& moment);
    // When process pid started as the kernel counts it: clock ticks since the
    // system booted (field 22 of /proc/PID/stat); -1 when it does not run or
    // the system does not say. Together with bootId() it names one process
    // for good: a later one with the same id starts at another tick, and no
    // step of the wall clock changes it.
    static qint64 startTicks(qint64 pid);
    // The id of the system's current boot (/proc/sys/kernel/random/boot_id);
    // empty when unknown.
    static QByteArray bootId();
};

#endif // PROCESSINFO_H
