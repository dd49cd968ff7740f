#ifndef PROCESSINFO_H
#define PROCESSINFO_H

#include "TRV_CM_Util_global.h"

#include <QDateTime>

// What the system tells of another process of this computer.
class TRV_CM_UTIL_EXPORT ProcessInfo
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
};

#endif // PROCESSINFO_H
