#include "TerminationSignals.h"

#include "PrivateTempStore.h"
#include "ProcessRunner.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#ifndef Q_OS_WIN
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

std::atomic<TerminationSignals::Farewell> g_farewell{nullptr};

#ifndef Q_OS_WIN

volatile sig_atomic_t g_pending = 0;
int g_pipe[2] = {-1, -1};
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
    if (::pipe(fds) != 0)
        return false;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        // The handler must never block on a full pipe.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
    g_pipe[0] = fds[0];
    g_pipe[1] = fds[1];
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
    return g_pipe[0];
#endif
}

int TerminationSignals::pending()
{
#ifdef Q_OS_WIN
    return 0;
#else
    return g_pending;
#endif
}

void TerminationSignals::end(int signal)
{
    // The programs first: a generator still at work would write its store
    // (and its key) again after the store went.
    ProcessRunner::endRunningGroups();
    PrivateTempStore::removeLiveStores();
    if (const Farewell farewell = g_farewell.load())
        farewell(signal);
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(128 + signal);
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
