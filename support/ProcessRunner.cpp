#include "ProcessRunner.h"

#include "SafeFile.h"
#include "TerminationSignals.h"

#include <QDeadlineTimer>
#include <QDir>

#ifdef Q_OS_WIN
#include <QProcess>
#else
#include <QFile>
#include <QSet>
#include <QThread>
#include <QVector>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;
#endif

namespace {

// Keeps what still fits below limit, and says whether something did not.
void keep(const char* data, qint64 size, int limit, QByteArray& kept, bool& truncated)
{
    const qint64 room = qMax<qint64>(0, limit - kept.size());
    const qint64 taken = qMin(room, size);
    if (taken > 0)
        kept.append(data, static_cast<int>(taken));
    if (size > taken)
        truncated = true;
}

} // namespace

#ifdef Q_OS_WIN

ProcessRunner::Result ProcessRunner::run(const QString& program, const QStringList& arguments,
                                         int timeoutMs, int maxOutputBytes)
{
    Result result;
    const int limit = qMax(0, maxOutputBytes);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        result.errorString =
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(program), process.errorString());
        result.standardError = result.errorString.toLocal8Bit();
        return result;
    }
    result.started = true;
    // QProcess buffers what arrives between two looks, so the bound holds per
    // slice, not per pipe.
    const auto collect = [&]() {
        const QByteArray out = process.readAllStandardOutput();
        keep(out.constData(), out.size(), limit, result.standardOutput, result.outputTruncated);
        const QByteArray err = process.readAllStandardError();
        keep(err.constData(), err.size(), limit, result.standardError, result.outputTruncated);
    };
    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    const int sliceMs = 20;
    while (process.state() != QProcess::NotRunning) {
        const qint64 remaining = deadline.remainingTime();
        if (remaining == 0)
            break;
        process.waitForFinished(remaining < 0 ? sliceMs
                                              : static_cast<int>(qMin<qint64>(remaining, sliceMs)));
        collect();
    }
    result.finished = process.state() == QProcess::NotRunning;
    if (!result.finished) {
        // Only the program itself: its children would need a job object.
        process.kill();
        process.waitForFinished(-1);
    }
    collect();
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    return result;
}

void ProcessRunner::endGroup(qint64) {}

void ProcessRunner::endRunningGroups() {}

#else // Unix

namespace {

// How long to wait for a killed group to be gone.
const int kGroupGraceMs = 1000;
// Without a process descriptor, how often to look whether the program ended.
const int kTickMs = 10;
// What is read and thrown away after the end, against a writer that left
// the group and floods on.
const qint64 kDrainBytes = 16 * 1024 * 1024;

class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        // Not retried on EINTR: the descriptor is gone either way.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// fd, moved above the standard descriptors (a host that closed one of them
// must not have its pipe end overwritten when 0, 1 and 2 are set up in the
// child). Closes fd when the move fails.
int aboveStandard(int fd)
{
    if (fd < 0 || fd > STDERR_FILENO)
        return fd;
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    const int error = errno;
    ::close(fd);
    errno = error;
    return moved;
}

// A pipe whose ends are closed on exec; the read end does not block.
// Returns 0 or the system's error.
int makePipe(Descriptor& readEnd, Descriptor& writeEnd)
{
    int fds[2];
#ifdef Q_OS_LINUX
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return errno;
#else
    if (::pipe(fds) != 0)
        return errno;
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(fds[1], F_SETFD, FD_CLOEXEC);
#endif
    const int readFd = aboveStandard(fds[0]);
    const int readError = errno;
    const int writeFd = aboveStandard(fds[1]);
    const int writeError = errno;
    readEnd.reset(readFd);
    writeEnd.reset(writeFd);
    if (readFd < 0)
        return readError;
    if (writeFd < 0)
        return writeError;
    const int flags = ::fcntl(readFd, F_GETFL);
    if (flags < 0 || ::fcntl(readFd, F_SETFL, flags | O_NONBLOCK) != 0)
        return errno;
    return 0;
}

// One output stream of the child: what we keep of it and its pipe.
struct Stream
{
    Descriptor pipe;
    QByteArray* kept = nullptr;

    enum Read
    {
        Data,
        Empty,
        End,
    };

    // One read of what is there; the pipe is closed at its end.
    Read readSome(QByteArray& buffer, int limit, bool& truncated, qint64* size = nullptr)
    {
        for (;;) {
            const ssize_t n = ::read(pipe.get(), buffer.data(), buffer.size());
            if (n > 0) {
                keep(buffer.constData(), n, limit, *kept, truncated);
                if (size)
                    *size = n;
                return Data;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return Empty;
            pipe.reset();
            return End;
        }
    }

    // What the child left in the pipe; a writer still holding it (one that
    // left the group) is not waited for.
    void drain(QByteArray& buffer, int limit, bool& truncated)
    {
        qint64 budget = kDrainBytes;
        qint64 size = 0;
        while (pipe.isOpen() && budget > 0 && readSome(buffer, limit, truncated, &size) == Data)
            budget -= size;
        pipe.reset();
    }
};

// Child settings for posix_spawn, released however run returns.
class SpawnSettings
{
public:
    SpawnSettings(int outFd, int errFd)
    {
        m_error = ::posix_spawn_file_actions_init(&m_actions);
        if (m_error != 0)
            return;
        m_hasActions = true;
        m_error = ::posix_spawnattr_init(&m_attributes);
        if (m_error != 0)
            return;
        m_hasAttributes = true;
        m_error = setUp(outFd, errFd);
    }
    ~SpawnSettings()
    {
        if (m_hasActions)
            ::posix_spawn_file_actions_destroy(&m_actions);
        if (m_hasAttributes)
            ::posix_spawnattr_destroy(&m_attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    int error() const { return m_error; }
    const posix_spawn_file_actions_t* actions() const { return &m_actions; }
    const posix_spawnattr_t* attributes() const { return &m_attributes; }

private:
    int setUp(int outFd, int errFd)
    {
        if (int e = ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null",
                                                       O_RDONLY, 0))
            return e;
        if (int e = ::posix_spawn_file_actions_adddup2(&m_actions, outFd, STDOUT_FILENO))
            return e;
        if (int e = ::posix_spawn_file_actions_adddup2(&m_actions, errFd, STDERR_FILENO))
            return e;
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
        // Ours are closed on exec anyway; this also catches what other code
        // in the host opened without O_CLOEXEC.
        if (int e = ::posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1))
            return e;
#endif
        // The host may block or ignore signals (ignored ones survive exec); the
        // program gets the defaults. glibc keeps its own two (32, 33) out of
        // this and hands them on ignored; its programs take them back.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        if (int e = ::posix_spawnattr_setsigmask(&m_attributes, &none))
            return e;
        if (int e = ::posix_spawnattr_setsigdefault(&m_attributes, &all))
            return e;
        // A group of its own (its number is the child's pid), so that one
        // kill reaches everything it started.
        if (int e = ::posix_spawnattr_setpgroup(&m_attributes, 0))
            return e;
        return ::posix_spawnattr_setflags(
            &m_attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    posix_spawn_file_actions_t m_actions;
    posix_spawnattr_t m_attributes;
    bool m_hasActions = false;
    bool m_hasAttributes = false;
    int m_error = 0;
};

// Whether the child has ended. It is left unreaped: while it is a zombie its
// pid, which is also the number of its group, cannot be given to another
// process, so killing the group afterwards cannot hit a stranger. lost is
// set when someone else reaped it (a host ignoring SIGCHLD).
bool hasEnded(pid_t pid, bool& lost)
{
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    for (;;) {
        if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0)
            return info.si_pid == pid;
        if (errno != EINTR) {
            lost = true;
            return true;
        }
    }
}

// The wait status of the ended child; lost when it was reaped elsewhere.
int reap(pid_t pid, bool& lost)
{
    int status = 0;
    for (;;) {
        if (::waitpid(pid, &status, 0) == pid)
            return status;
        if (errno != EINTR) {
            lost = true;
            return 0;
        }
    }
}

// Whether a process of group pgid still runs. kill() also finds zombies,
// which hold nothing open any more; on Linux /proc tells them apart.
bool groupRuns(pid_t pgid)
{
    if (::kill(-pgid, 0) != 0 && errno == ESRCH)
        return false;
#ifdef Q_OS_LINUX
    const QDir proc(QStringLiteral("/proc"));
    if (!proc.exists(QStringLiteral("self/stat")))
        return true;
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile stat(proc.filePath(entry + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid pgrp ...": the name may hold anything.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields =
            line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
        if (fields.size() > 2 && fields.at(2).toLongLong() == pgid && fields.at(0) != "Z" &&
            fields.at(0) != "X")
            return true;
    }
    return false;
#else
    return true;
#endif
}

void waitForGroup(pid_t pgid)
{
    QDeadlineTimer grace(kGroupGraceMs);
    unsigned long pauseMs = 1;
    while (groupRuns(pgid) && !grace.hasExpired()) {
        QThread::msleep(pauseMs);
        pauseMs = qMin(pauseMs * 2, 20UL);
    }
}

QString startError(const QString& program, int error)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(program),
                                        SafeFile::systemReason(error));
}

// The groups of the programs run() is running now, for an end by signal.
std::mutex g_runningMutex;
QSet<qint64>& running()
{
    static QSet<qint64> groups;
    return groups;
}

// Keeps a running child's group in running() while it runs; its number
// cannot go to anyone else while the child is unreaped.
class RunningGroup
{
public:
    explicit RunningGroup(pid_t pid) : m_pid(pid)
    {
        TerminationSignals::watchThisCopy();
        const std::lock_guard<std::mutex> guard(g_runningMutex);
        running().insert(pid);
    }
    ~RunningGroup() { release(); }
    RunningGroup(const RunningGroup&) = delete;
    RunningGroup& operator=(const RunningGroup&) = delete;

    // Before the child is reaped.
    void release()
    {
        if (m_pid <= 0)
            return;
        const std::lock_guard<std::mutex> guard(g_runningMutex);
        running().remove(m_pid);
        m_pid = -1;
    }

private:
    pid_t m_pid;
};

void refuse(ProcessRunner::Result& result, const QString& program, int error)
{
    result.errorString = startError(program, error);
    result.standardError = result.errorString.toLocal8Bit();
}

} // namespace

ProcessRunner::Result ProcessRunner::run(const QString& program, const QStringList& arguments,
                                         int timeoutMs, int maxOutputBytes)
{
    Result result;
    const int limit = qMax(0, maxOutputBytes);

    Stream out;
    out.kept = &result.standardOutput;
    Stream err;
    err.kept = &result.standardError;
    Descriptor outWrite;
    Descriptor errWrite;
    int pipeError = makePipe(out.pipe, outWrite);
    if (pipeError == 0)
        pipeError = makePipe(err.pipe, errWrite);
    if (pipeError != 0) {
        refuse(result, program, pipeError);
        return result;
    }

    QVector<QByteArray> encoded;
    encoded.reserve(arguments.size() + 1);
    encoded.append(QFile::encodeName(program));
    for (const QString& argument : arguments)
        encoded.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(encoded.size() + 1);
    for (QByteArray& argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    pid_t pid = -1;
    {
        const SpawnSettings settings(outWrite.get(), errWrite.get());
        int error = settings.error();
        if (error == 0)
            error = ::posix_spawnp(&pid, argv.front(), settings.actions(), settings.attributes(),
                                   argv.data(), environ);
        if (error != 0) {
            refuse(result, program, error);
            return result;
        }
    }
    result.started = true;
    RunningGroup group(pid);
    outWrite.reset();
    errWrite.reset();

    // Becomes readable when the child ends, so the wait needs no ticks.
#if defined(Q_OS_LINUX) && defined(SYS_pidfd_open)
    const Descriptor ended(static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)));
#else
    const Descriptor ended;
#endif

    const QDeadlineTimer deadline =
        timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    bool lost = false;
    const int signalled = TerminationSignals::descriptor();
    for (;;) {
        // A signal to end the host ends the program first, and the host with it.
        TerminationSignals::endIfPending();
        if (hasEnded(pid, lost)) {
            result.finished = true;
            break;
        }
        const qint64 remaining = deadline.remainingTime();
        if (remaining == 0)
            break;
        pollfd fds[4];
        nfds_t count = 0;
        Stream* polled[2] = {nullptr, nullptr};
        for (Stream* stream : {&out, &err}) {
            if (stream->pipe.isOpen()) {
                polled[count] = stream;
                fds[count++] = {stream->pipe.get(), POLLIN, 0};
            }
        }
        if (ended.isOpen())
            fds[count++] = {ended.get(), POLLIN, 0};
        if (signalled >= 0)
            fds[count++] = {signalled, POLLIN, 0};
        const qint64 wait = ended.isOpen()  ? remaining
                            : remaining < 0 ? kTickMs
                                            : qMin<qint64>(remaining, kTickMs);
        const int ready = ::poll(fds, count, static_cast<int>(qMin<qint64>(wait, INT_MAX)));
        if (ready < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            break; // cannot watch it any more: end it like at the deadline
        }
        for (int i = 0; i < 2; ++i) {
            if (polled[i] && fds[i].revents != 0)
                polled[i]->readSome(buffer, limit, result.outputTruncated);
        }
    }

    // Even after a normal end: what the program left running could still be
    // writing into the files its caller is about to take.
    if (!lost)
        ::kill(-pid, SIGKILL);
    group.release();
    const int status = lost ? 0 : reap(pid, lost);
    if (!lost)
        waitForGroup(pid);
    out.drain(buffer, limit, result.outputTruncated);
    err.drain(buffer, limit, result.outputTruncated);

    if (lost) {
        result.exitCode = -1;
    } else if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.crashed = true;
        result.exitCode = WTERMSIG(status);
    }
    return result;
}

void ProcessRunner::endGroup(qint64 pgid)
{
    if (pgid <= 0)
        return;
    ::kill(-static_cast<pid_t>(pgid), SIGKILL);
    waitForGroup(static_cast<pid_t>(pgid));
}

void ProcessRunner::endRunningGroups()
{
    QSet<qint64> groups;
    {
        // Killed while listed: run() takes its child off the list before it
        // reaps it, so no number here can belong to someone else yet.
        const std::lock_guard<std::mutex> guard(g_runningMutex);
        groups = running();
        for (const qint64 pgid : groups)
            ::kill(-static_cast<pid_t>(pgid), SIGKILL);
    }
    for (const qint64 pgid : groups)
        waitForGroup(static_cast<pid_t>(pgid));
}

#endif
