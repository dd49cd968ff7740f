#ifndef PROCESSRUNNER_H
#define PROCESSRUNNER_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs an outside program to completion and collects what it printed.
//
// - The program gets the argument list as it is, never through a shell, and
//   the null device as standard input. A program name without a slash is
//   looked up in PATH.
// - On Unix the child is started with posix_spawn (the host's address space
//   is not copied, however large it is), as the leader of a process group of
//   its own, with an empty signal mask, default signal dispositions and no
//   descriptor of the host but the two output pipes.
// - Standard output and standard error are read together while the program
//   runs, so it never blocks on a full pipe. Of each stream at most
//   maxOutputBytes are kept; the rest is read and thrown away and
//   outputTruncated is set.
// - The program may run for timeoutMs (negative: no limit). At the deadline
//   its whole process group is killed.
// - Whatever is left of the group when the program ends by itself is killed
//   too: the programs run here are one-shot tools, and a helper they left
//   behind could go on writing into the folder we are about to read and
//   remove. A program that wants to leave something running must be started
//   differently (QProcess::startDetached). Processes that leave the group
//   (setsid, setpgid) are out of reach.
// - When run returns, the program is reaped and no process of its group is
//   left running (bounded by a short grace for processes that do not die at
//   once, for example in uninterruptible sleep). In a host that ignores
//   SIGCHLD the system reaps the program itself: its exit status is lost
//   (exitCode -1) and its group is not killed, as its number may already
//   belong to someone else.
//
// - Once TerminationSignals are installed, a SIGTERM, SIGINT or SIGHUP that
//   comes while the program runs ends the host there and then (see
//   TerminationSignals::end), the program's group first.
//
// On Windows the program runs under QProcess; at the deadline only the
// program itself is killed, and output is bounded per read, not per pipe.
class ProcessRunner
{
public:
    static constexpr int DefaultMaxOutputBytes = 64 * 1024;

    struct Result
    {
        bool started = false;
        bool finished = false;        // ended by itself before the deadline
        bool crashed = false;         // ended by a signal (also when killed at the deadline)
        int exitCode = -1;            // the exit status, or the signal number when crashed
        bool outputTruncated = false; // a stream printed more than maxOutputBytes
        QByteArray standardOutput;
        // What the program printed on its standard error (at most
        // maxOutputBytes); when it could not be started, the reason, as
        // errorString has it, for callers that read it here.
        QByteArray standardError;
        // Why the program could not be started, with the system's reason;
        // empty when it started.
        QString errorString;
    };

    static Result run(const QString& program, const QStringList& arguments, int timeoutMs,
                      int maxOutputBytes = DefaultMaxOutputBytes);

    // Kills the process group pgid (a program run() started leads one) and
    // waits until none of it runs any more. Windows has no such groups:
    // there it does nothing.
    static void endGroup(qint64 pgid);
    // Ends the groups of every program run() is running now, in any thread
    // (their run() calls return with the program killed: crashed, SIGKILL).
    static void endRunningGroups();
};

#endif // PROCESSRUNNER_H
