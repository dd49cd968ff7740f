#ifndef PROCESSRUNNER_H
#define PROCESSRUNNER_H

#include "TRV_CM_Util_global.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs an outside program with an argument list (never through a shell) and
// waits for it. A program still running at the deadline is killed and reaped.
class TRV_CM_UTIL_EXPORT ProcessRunner
{
public:
    struct Result
    {
        bool started = false;
        bool finished = false; // ended by itself before the deadline
        bool crashed = false;
        int exitCode = -1;
        QByteArray standardOutput;
        QByteArray standardError;
    };

    static Result run(const QString& program, const QStringList& arguments, int timeoutMs);
};

#endif // PROCESSRUNNER_H
