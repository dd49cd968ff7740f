#include "TerminationSignals.h"

#include "PrivateTempStore.h"
#include "ProcessRunner.h"

#include <QByteArray>
#include <QCoreApplication>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

std::atomic<TerminationSignals::Farewell> g_farewell{nullptr};

#ifndef Q_OS_WIN

volatile sig_atomic_t g_pending = 0;
int g_pipe[2] = {-1, -1};
// Every module that carries this code (the host, the plug-in) has its own
// copy of it; the installing copy names its socket here, "<pid>:<fd>", so
// the others see a signal too. The pid keeps a child that inherited the
// variable from taking some other descriptor of its own for it.
const char kSocketVariable[] = "TRV_TERMINATION_SOCKET";

int sharedDescriptor()
{
    if (g_pipe[0] >= 0)
        return g_pipe[0];
    const QList<QByteArray> parts = qgetenv(kSocketVariable).split(':');
    if (parts.size() != 2)
        return -1;
    bool pidOk = false;
    bool fdOk = false;
    const qint64 pid = parts[0].toLongLong(&pidOk);
    const int fd = parts[1].toInt(&fdOk);
    if (!pidOk || !fdOk || pid != ::getpid() || fd < 0)
        return -1;
    return fd;
}

// The signal the installing copy's handler noted, without taking it.
int sharedPending()
{
    const int fd = sharedDescriptor();
    if (fd < 0)
        return 0;
    char byte = 0;
    if (::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) != 1)
        return 0;
    return static_cast<unsigned char>(byte);
}

// Runs at the end by signal in every copy, whichever copy saw the signal:
// its programs first (a generator still at work would write its store, and
// its key, again after the store went), then its stores, then the
// farewell of the copy that has one.
void endThisCopysWork()
{
    ProcessRunner::endRunningGroups();
    PrivateTempStore::removeLiveStores();
    if (const TerminationSignals::Farewell farewell = g_farewell.load())
        farewell(TerminationSignals::pending());
    std::fflush(stdout);
    std::fflush(stderr);
}
const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls here: the rest waits for the pipe's reader.
extern "C" void noteSignal(int signal)
{
    const int saved = errno;
    if (g_pending == 0)
        g_pending = signal;
    const char byte = static_cast<char>(signal);
    // A full pipe already wakes its reader; the byte is not needed then.
    const ssize_t written = ::write(g_pipe[1], &byte, 1);
    (void)written;
    errno = saved;
}

#endif

} // namespace

bool TerminationSignals::install()
{
#ifdef Q_OS_WIN
    return false;
#else
    if (isInstalled())
        return true;
    int fds[2];
    // A socket pair rather than a pipe: other copies look at the byte
    // without taking it.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0)
        return false;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        // The handler must never block on a full pipe.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    g_pipe[0] = fds[0];
    g_pipe[1] = fds[1];
    qputenv(kSocketVariable,
            QByteArray::number(qint64(::getpid())) + ':' + QByteArray::number(fds[0]));
    watchThisCopy();
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    // Interrupted reads and writes go on: the program stops where it looks.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (int signal : kSignals)
        sigaddset(&action.sa_mask, signal);
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    return true;
#endif
}

bool TerminationSignals::isInstalled()
{
#ifdef Q_OS_WIN
    return false;
#else
    return g_pipe[0] >= 0;
#endif
}

int TerminationSignals::descriptor()
{
#ifdef Q_OS_WIN
    return -1;
#else
    return sharedDescriptor();
#endif
}

int TerminationSignals::pending()
{
#ifdef Q_OS_WIN
    return 0;
#else
    return g_pending ? int(g_pending) : sharedPending();
#endif
}

void TerminationSignals::watchThisCopy()
{
#ifndef Q_OS_WIN
    static std::once_flag once;
    std::call_once(once, [] { std::at_quick_exit(endThisCopysWork); });
#endif
}

void TerminationSignals::end(int signal)
{
    // quick_exit runs endThisCopysWork of every copy that watched, the last
    // watched first: the plug-in's before the host's and its farewell.
    watchThisCopy();
    std::fflush(stdout);
    std::fflush(stderr);
    std::quick_exit(128 + signal);
}

void TerminationSignals::endIfPending()
{
    if (const int signal = pending())
        end(signal);
}

void TerminationSignals::setFarewell(Farewell farewell)
{
    g_farewell.store(farewell);
}

QString TerminationSignals::signalName(int signal)
{
#ifndef Q_OS_WIN
    switch (signal) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        break;
    }
#endif
    return QString::number(signal);
}
