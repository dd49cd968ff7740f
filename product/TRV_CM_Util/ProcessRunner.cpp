/*
 * Runs one program synchronously and collects its outcome and output in a Result. The calling
 * thread is blocked throughout.
 */
#include "ProcessRunner.h"

#include <QProcess>

ProcessRunner::Result ProcessRunner::run(const QString& program, const QStringList& arguments,
                                         int timeoutMs)
{
    Result result;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The program reads end of file at once instead of waiting for input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs)) {
        result.standardError = process.errorString().toLocal8Bit();
        return result;
    }
    result.started = true;
    // The timeout starts afresh here: with 1000 ms a call can take about 1 + 1 + 5 seconds.
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        process.waitForFinished(5000);
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}
