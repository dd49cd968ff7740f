#ifndef TERMINATIONSIGNALS_H
#define TERMINATIONSIGNALS_H

#include <QString>

// SIGTERM, SIGINT and SIGHUP, turned into an orderly end: the programs
// ProcessRunner runs are ended with their groups, the private stores alive
// in this process are removed (the generator's key goes with them), and the
// process exits with 128 + the signal.
//
// The handler itself only notes the signal and writes one byte into a pipe
// (the self-pipe trick): everything else happens outside it, where the
// program looks: ProcessRunner polls the pipe while its program runs, an
// event loop watches it with a QSocketNotifier on descriptor(), and code
// that works without either calls endIfPending() where stopping leaves the
// files whole.
class TerminationSignals
{
public:
    using Farewell = void (*)(int signal);

    // Catches the three signals from now on; true when they are caught.
    // Unix only: elsewhere it does nothing and returns false.
    static bool install();
    static bool isInstalled();
    // The read end of the pipe, readable once a signal came; -1 when not
    // installed.
    static int descriptor();
    // The first signal that came, or 0.
    static int pending();
    // Ends the process for signal: ends the running programs' groups,
    // removes the live private stores, calls the farewell, exits.
    [[noreturn]] static void end(int signal);
    // end(pending()) when a signal came; returns otherwise.
    static void endIfPending();
    // Called by end() after the clean-up and before the exit, to say why in
    // the program's words.
    static void setFarewell(Farewell farewell);
    // Makes the end by signal clean up after this module's copy of this
    // code as well (its programs, its stores); the runner and the store call
    // it when they start work. A copy that did not install sees the
    // installing copy's signals through descriptor() and pending().
    static void watchThisCopy();
    // "SIGTERM", "SIGINT", "SIGHUP" (the number for another one).
    static QString signalName(int signal);
};

#endif // TERMINATIONSIGNALS_H
