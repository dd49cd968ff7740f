// Running outside programs: output, exit codes, bounds, deadlines, the
// process group, start failures, descriptors and signals. The programs are
// small shell scripts.
#include <PrivateTempStore.h>
#include <ProcessRunner.h>
#include <TerminationSignals.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What ps (procps) says of the processes: pid, process group and state.
// The oracle is another program's reading of the system, not a second copy
// of the /proc parser the code under test uses.
struct Seen
{
    qint64 pid;
    qint64 pgid;
    // ps puts the main state letter first and may add flags, as in "Ss" or "R+", so the callers
    // test for a leading 'Z' and not for the whole field.
    QByteArray state;
};

// Takes one snapshot of the process table through ps and turns each line into a Seen. If ps cannot
// be started or takes longer than 30 seconds, the list is empty.
QList<Seen> processes()
{
    QProcess ps;
    // The "=" after each column name gives it an empty heading. With all headings empty ps prints
    // no heading line, so the first line is already a process.
    ps.start(QStringLiteral("ps"),
             {QStringLiteral("-e"), QStringLiteral("-o"), QStringLiteral("pid=,pgid=,stat=")});
    QList<Seen> seen;
    if (!ps.waitForFinished(30000))
        return seen;
    // ps pads its columns: "  12   12 Ss" becomes "12 12 Ss" and then three fields. The piece
    // after the last line break is empty, gives one field and is dropped.
    for (const QByteArray& line : ps.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() == 3)
            seen.append({fields.at(0).toLongLong(), fields.at(1).toLongLong(), fields.at(2)});
    }
    return seen;
}

// The processes of group pgid that still run; zombies hold nothing and do
// not count.
QStringList liveMembers(qint64 pgid)
{
    QStringList members;
    for (const Seen& process : processes()) {
        if (process.pgid == pgid && !process.state.startsWith('Z'))
            members << QString::number(process.pid);
    }
    return members;
}

// Looks a process up by its number alone, whatever its group. This catches one that has left the
// group, which liveMembers() would not list.
bool runs(qint64 pid)
{
    for (const Seen& process : processes()) {
        // A pid occurs once in the table, so the first match decides. A pid that is not listed at
        // all falls through to false.
        if (process.pid == pid)
            return !process.state.startsWith('Z');
    }
    return false;
}

// Counts the entries of /proc/self/fd. Listing that folder opens a descriptor too, so the number
// is useful only against another count taken the same way. QDir::System is needed because links
// such as "pipe:[123]" point to no file, and QDir leaves such links out otherwise.
int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
        .size();
}

// On Linux ru_maxrss is in KiB and is the peak so far, which never falls. The difference of two
// calls therefore shows how far a new peak rose above the old one.
qint64 maxResidentKiB()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Does nothing, but has to be a real handler: a caught signal interrupts a blocking call with
// EINTR, while an ignored one would leave the call undisturbed.
void ignoreSignal(int) {}

} // namespace

// Each test writes small scripts with script(), hands them to ProcessRunner and checks the Result,
// then often asks the system itself through the helpers above. Qt Test calls a slot named X_data
// first and runs X once for each row it added. The tests share only the folder and the script
// counter.
class tst_ProcessRunner : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void output_data();
    void output();
    void floods_data();
    void floods();
    void leavesNoProcess_data();
    void leavesNoProcess();
    void startFailures_data();
    void startFailures();
    void descriptors();
    void signalsReset();
    void interruptedBySignals();
    void hostIgnoringChildSignals();
    void withPrivateStore();
    void endRunningGroups();
    void terminationSignal_data();
    void terminationSignal();

private:
    // An executable shell script in the test folder.
    QString script(const QByteArray& body);

    // Holds the scripts and the marker and start files of the tests, and is removed with its
    // content when the test object goes.
    QTemporaryDir m_dir;
    // Makes the names unique: program-1, program-2 and so on, so that no script overwrites an
    // earlier one.
    int m_scripts = 0;
};

void tst_ProcessRunner::initTestCase()
{
    // A failure in initTestCase() keeps Qt Test from running the test functions, which all rely on
    // this folder or could not write their scripts.
    QVERIFY(m_dir.isValid());
}

// Writes the body behind an interpreter line, makes the file executable for its owner and returns
// its path. If the file cannot be opened, the path is empty.
QString tst_ProcessRunner::script(const QByteArray& body)
{
    const QString path = m_dir.filePath(QStringLiteral("program-%1").arg(++m_scripts));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // "#!" must be the first two bytes, or the kernel does not start the file through /bin/sh.
    file.write("#!/bin/sh\n" + body + '\n');
    // Closing writes out what QFile still buffers. It also has to come before the run, since Linux
    // refuses to execute a file that is open for writing (ETXTBSY).
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The exitCode column has two meanings: the program's own exit code when crashed is false, the
// number of the signal that ended it when crashed is true. maxBytes limits each stream on its own.
void tst_ProcessRunner::output_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("maxBytes");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("crashed");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err");
    QTest::addColumn<bool>("truncated");
    const int bound = ProcessRunner::DefaultMaxOutputBytes;

    QTest::newRow("output and exit code")
        << QByteArray("printf out; printf err >&2") << QStringList() << bound << 0 << false
        << QByteArray("out") << QByteArray("err") << false;
    QTest::newRow("non-zero exit")
        << QByteArray("echo failing >&2; exit 3") << QStringList() << bound << 3 << false
        << QByteArray() << QByteArray("failing\n") << false;
    // "$$" is the shell's own pid, so the script ends itself with SIGTERM. The run counts as
    // finished, with crashed set and 15 as the exit code.
    QTest::newRow("ended by a signal")
        << QByteArray("kill -TERM $$") << QStringList() << bound << int(SIGTERM) << true
        << QByteArray() << QByteArray() << false;
    // readlink prints where descriptor 0 leads. cat then meets the end of its input at once; with
    // an inherited terminal it would wait until the deadline.
    QTest::newRow("standard input is the null device")
        << QByteArray("readlink /proc/self/fd/0; cat") << QStringList() << bound << 0 << false
        << QByteArray("/dev/null\n") << QByteArray() << false;

    // Nothing in an argument is read by a shell: no splitting, no
    // expansion, no second command.
    const QString marker = m_dir.filePath(QStringLiteral("injected"));
    // Four of these would create the marker file if a shell evaluated them, and output() checks
    // that it is absent. The empty string must still arrive as an argument of its own.
    const QStringList arguments{QStringLiteral("a b"),
                                QStringLiteral("\"double\""),
                                QStringLiteral("'single'"),
                                QStringLiteral("$HOME"),
                                QStringLiteral("${PATH}"),
                                QStringLiteral("$(touch %1)").arg(marker),
                                QStringLiteral("`touch %1`").arg(marker),
                                QStringLiteral("; touch %1").arg(marker),
                                QStringLiteral("&& touch %1 |").arg(marker),
                                QStringLiteral("*"),
                                QString(),
                                QStringLiteral("  blanks around  "),
                                QStringLiteral("back\\slash"),
                                QStringLiteral("line\nbreak"),
                                QStringLiteral("-n"),
                                QStringLiteral("Grüße")};
    // The brackets make the borders visible: "a b" has to come back as "<a b>", where a split
    // argument would give "<a><b>".
    QByteArray echoed;
    for (const QString& argument : arguments)
        echoed += '<' + argument.toLocal8Bit() + '>';
    // "for a" without a list walks over the script's arguments, and the quotes around "$a" keep
    // the script itself from splitting or expanding them.
    QTest::newRow("arguments arrive unchanged")
        << QByteArray("for a; do printf '<%s>' \"$a\"; done") << arguments << bound << 0 << false
        << echoed << QByteArray() << false;

    // The edge case: ten bytes against a bound of ten lose nothing, so the output does not count
    // as truncated.
    QTest::newRow("output up to the bound kept whole")
        << QByteArray("printf 0123456789; printf abc >&2") << QStringList() << 10 << 0 << false
        << QByteArray("0123456789") << QByteArray("abc") << false;
    // Both streams keep their first four bytes, "0123" and "abcd", because neither uses up the
    // bound of the other. Exit code 4 still arrives, so reaching the bound does not stop the
    // program.
    QTest::newRow("output beyond the bound cut")
        << QByteArray("printf 0123456789; printf abcdefgh >&2; exit 4") << QStringList() << 4 << 4
        << false << QByteArray("0123") << QByteArray("abcd") << true;
    // A bound of zero is valid: all ten bytes are dropped and reported as truncated, and the
    // program still ends normally.
    QTest::newRow("no output kept") << QByteArray("printf 0123456789") << QStringList() << 0 << 0
                                    << false << QByteArray() << QByteArray() << true;
    // Read one after the other, the program would block on the second pipe.
    QTest::newRow("both streams read at once")
        << QByteArray("head -c 1048576 /dev/zero >&2; printf end; printf end >&2") << QStringList()
        << 2 * 1048576 << 0 << false << QByteArray("end") << QByteArray(1048576, '\0') + "end"
        << false;
}

void tst_ProcessRunner::output()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, arguments);
    QFETCH(int, maxBytes);
    QFETCH(int, exitCode);
    QFETCH(bool, crashed);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    QFETCH(bool, truncated);

    // The deadline of 60 seconds is far above what any row needs, so each of them must come back
    // as finished.
    const ProcessRunner::Result result =
        ProcessRunner::run(script(body), arguments, 60000, maxBytes);
    QVERIFY(result.started);
    QVERIFY(result.errorString.isEmpty());
    QVERIFY(result.finished);
    QCOMPARE(result.crashed, crashed);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.standardOutput, out);
    QCOMPARE(result.standardError, err);
    QCOMPARE(result.outputTruncated, truncated);
    // Checked after each row, though only the row with the shell characters passes text that could
    // create the file.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("injected"))));
}

void tst_ProcessRunner::floods_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("errSize");

    const int bound = ProcessRunner::DefaultMaxOutputBytes;
    // 2147483648 bytes are 2 GiB. head can write them all only if the runner goes on emptying the
    // pipe after its bound is reached; the three bytes of "end" on the other stream show that the
    // script got past it.
    QTest::newRow("gigabytes, then exits")
        << QByteArray("head -c 2147483648 /dev/zero; printf end >&2") << 120000 << true << 3;
    // exec replaces the shell, so cat is the program itself. It never ends by itself and has to be
    // killed after 1000 ms.
    QTest::newRow("floods until killed") << QByteArray("exec cat /dev/zero") << 1000 << false << 0;
    // The background cat fills standard error and the other one standard output, so both streams
    // must reach the bound before the deadline.
    QTest::newRow("both streams until killed")
        << QByteArray("cat /dev/zero >&2 & exec cat /dev/zero") << 1000 << false << bound;
}

// Runs each row without a bound of its own, so the default one applies, and compares the memory
// peak of this process before and after.
void tst_ProcessRunner::floods()
{
    QFETCH(QByteArray, body);
    QFETCH(int, timeoutMs);
    QFETCH(bool, finished);
    QFETCH(int, errSize);

    // Taken before the run because the peak cannot be reset: only growth above this value can be
    // blamed on the run.
    const qint64 residentBefore = maxResidentKiB();
    const ProcessRunner::Result result = ProcessRunner::run(script(body), {}, timeoutMs);
    QVERIFY(result.started);
    QCOMPARE(result.finished, finished);
    // Only a program that ended by itself has an exit code of its own; leavesNoProcess() checks
    // what a killed one reports.
    if (finished)
        QCOMPARE(result.exitCode, 0);
    QVERIFY(result.outputTruncated);
    QCOMPARE(result.standardOutput.size(), ProcessRunner::DefaultMaxOutputBytes);
    QCOMPARE(result.standardError.size(), errSize);
    // What went through was read and dropped, not held.
    QVERIFY2(maxResidentKiB() - residentBefore < 64 * 1024,
             qPrintable(QStringLiteral("grew by %1 KiB").arg(maxResidentKiB() - residentBefore)));
}

void tst_ProcessRunner::leavesNoProcess_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<bool>("finished");

    // Each program prints its pid (its group's number), then the pid of
    // what it left running.
    QTest::newRow("hangs") << QByteArray("echo $$; exec sleep 600") << 500 << false;
    // "$!" is the pid of the last background command. wait keeps the shell alive, so at the
    // deadline two processes of the group are running.
    QTest::newRow("hangs with a grandchild")
        << QByteArray("echo $$; sleep 600 & echo $!; wait") << 500 << false;
    // An ignored signal stays ignored in the programs a shell starts, so sleep shrugs off TERM and
    // HUP as well. Only SIGKILL ends these two.
    QTest::newRow("hangs ignoring TERM and HUP")
        << QByteArray("trap '' TERM HUP; echo $$; sleep 600 & echo $!; wait") << 500 << false;
    // The grandchild holds the output pipes open: the end of the program,
    // not the end of its output, ends the wait.
    QTest::newRow("leaves a grandchild holding the pipes")
        << QByteArray("echo $$; sleep 600 & echo $!") << 60000 << true;
    // With its output sent elsewhere nothing in the pipes hints at the helper; it can be found
    // only through its process group.
    QTest::newRow("leaves a grandchild with the pipes closed")
        << QByteArray("echo $$; sleep 600 >/dev/null 2>&1 & echo $!") << 60000 << true;
}

// Reads the pids the program printed and checks with ps that neither its group nor any single
// process is left, then with waitpid() that the program was reaped.
void tst_ProcessRunner::leavesNoProcess()
{
    QFETCH(QByteArray, body);
    QFETCH(int, timeoutMs);
    QFETCH(bool, finished);

    const ProcessRunner::Result result = ProcessRunner::run(script(body), {}, timeoutMs);
    QVERIFY(result.started);
    QCOMPARE(result.finished, finished);
    if (finished) {
        QCOMPARE(result.exitCode, 0);
        QVERIFY(!result.crashed);
    } else {
        // A run stopped at its deadline is not finished, yet counts as crashed and carries signal
        // 9 as its exit code.
        QVERIFY(result.crashed);
        QCOMPARE(result.exitCode, int(SIGKILL));
    }
    // "812\n813\n" is trimmed first, so that the last line break does not add an empty third
    // entry, which would read as pid 0.
    const QList<QByteArray> pids = result.standardOutput.trimmed().split('\n');
    QVERIFY(!pids.isEmpty());
    // The first number serves as pid and as group: a program put at the head of a new group gives
    // the group its own pid.
    const qint64 pgid = pids.first().toLongLong();
    QVERIFY(pgid > 0);
    // In a shared group, killing the group would take this test process along.
    QVERIFY(pgid != getpgrp());
    QCOMPARE(liveMembers(pgid), QStringList());
    for (const QByteArray& pid : pids)
        QVERIFY2(!runs(pid.toLongLong()), pid.constData());
    // Reaped: no zombie of ours is left.
    QCOMPARE(waitpid(static_cast<pid_t>(pgid), nullptr, WNOHANG), -1);
    // ECHILD says the pid is no child of this process any more. A zombie would have made waitpid()
    // return its pid, a child still running 0.
    QCOMPARE(errno, ECHILD);
}

void tst_ProcessRunner::startFailures_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("error");

    QTest::newRow("missing") << m_dir.filePath(QStringLiteral("missing program")) << ENOENT;
    // A name without a slash is searched for in PATH, a different way to the same ENOENT.
    QTest::newRow("not in PATH") << QStringLiteral("trv-no-such-program") << ENOENT;
    const QString plain = m_dir.filePath(QStringLiteral("not executable"));
    QFile file(plain);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho ran\n");
    file.close();
    // The content is a valid script and only the execute permission is missing, so "ran" would
    // appear if a shell were used to read the file instead.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    QTest::newRow("not executable") << plain << EACCES;
    // A folder usually has its execute bits set, but executing one is refused with EACCES all the
    // same.
    QTest::newRow("a folder") << m_dir.path() << EACCES;
}

void tst_ProcessRunner::startFailures()
{
    QFETCH(QString, program);
    QFETCH(int, error);

    const ProcessRunner::Result result = ProcessRunner::run(program, {"-pw", "secret"}, 1000);
    QVERIFY(!result.started);
    QVERIFY(!result.finished);
    // The message is the program and the system's text for the errno, joined by ": ". The exact
    // comparison shows that the reason of the failed start reaches the caller.
    QCOMPARE(result.errorString,
             QDir::toNativeSeparators(program) + QStringLiteral(": ") + qt_error_string(error));
    // The same text is also given as standard error, so a caller that shows only that stream still
    // has the reason.
    QCOMPARE(result.standardError, result.errorString.toLocal8Bit());
    QVERIFY(result.standardOutput.isEmpty());
    // Arguments can carry passwords, so the message may name the program but none of its
    // arguments.
    QVERIFY(!result.errorString.contains(QStringLiteral("secret")));
}

// Checks two things: which descriptors a program receives, and that runs leave none open in this
// process, however they end.
void tst_ProcessRunner::descriptors()
{
    // Looks for descriptor number $1 among those of the shell itself, whose pid is "$$".
    const QString report = script("if [ -e /proc/$$/fd/$1 ]; then echo open; else echo closed; fi");
    ProcessRunner::run(report, {QStringLiteral("0")}, 60000); // anything opened once for all
    const int before = openDescriptors();

    // Opened by other code of the host without O_CLOEXEC: still not passed on.
    const int plain = open("/dev/null", O_RDONLY);
    QVERIFY(plain >= 0);
    // F_DUPFD returns the lowest free number from 200 up, without close-on-exec. The number is far
    // from those a shell uses for itself, so finding it open in the script would mean it was
    // inherited.
    const int inherited = fcntl(plain, F_DUPFD, 200);
    close(plain);
    QVERIFY(inherited >= 200);
    ProcessRunner::Result result = ProcessRunner::run(report, {QString::number(inherited)}, 60000);
    close(inherited);
    QCOMPARE(result.standardOutput, QByteArray("closed\n"));
    // The counter-check: standard error has to be open, which proves that the script can answer
    // "open" at all.
    result = ProcessRunner::run(report, {QStringLiteral("2")}, 60000);
    QCOMPARE(result.standardOutput, QByteArray("open\n"));

    // Three ways for a run to end: killed at the deadline, never started, and finished with a
    // helper left behind. The pipes must be closed in each of them.
    ProcessRunner::run(script("exec sleep 600"), {}, 100);
    ProcessRunner::run(m_dir.filePath(QStringLiteral("missing")), {}, 100);
    ProcessRunner::run(script("sleep 600 &"), {}, 60000);
    QCOMPARE(openDescriptors(), before);
}

// A blocked signal and an ignored one would both pass through exec to the program, so the runner
// has to reset them. The program is grep reading its own status.
void tst_ProcessRunner::signalsReset()
{
    // Blocked and ignored here; the program gets neither.
    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    sigset_t previousMask;
    QCOMPARE(pthread_sigmask(SIG_BLOCK, &blocked, &previousMask), 0);
    const auto previousHandler = signal(SIGUSR2, SIG_IGN);
    // /proc/self is grep itself here, so the two lines show the mask and the ignored signals it
    // was started with.
    const ProcessRunner::Result result = ProcessRunner::run(
        QStringLiteral("grep"), {"-E", "^Sig(Blk|Ign):", "/proc/self/status"}, 60000);
    // Both settings go back before the first check, because a failed QVERIFY leaves the function
    // at once.
    signal(SIGUSR2, previousHandler);
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);

    QVERIFY(result.started);
    QCOMPARE(result.exitCode, 0);
    const QList<QByteArray> lines = result.standardOutput.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QByteArray("SigBlk:\t0000000000000000"));
    QVERIFY(lines.at(1).startsWith("SigIgn:\t"));
    bool ok = false;
    // "SigIgn:\t" is eight characters long, so the hexadecimal mask starts at index 8. Signal n is
    // bit n - 1: SIGUSR2, number 12 on most Linux systems, would show up as 800.
    const quint64 ignored = lines.at(1).mid(8).toULongLong(&ok, 16);
    QVERIFY(ok);
    // glibc keeps its two own signals (32 and 33) out of reach of
    // posix_spawn and hands them on ignored; a program of it takes them back
    // when it needs them.
    const quint64 glibcOwn = (quint64(1) << 31) | (quint64(1) << 32);
    QCOMPARE(ignored & ~glibcOwn, quint64(0));
}

void tst_ProcessRunner::interruptedBySignals()
{
    // A handler without SA_RESTART: every wait of the runner is cut short
    // again and again.
    struct sigaction action = {};
    action.sa_handler = ignoreSignal;
    sigemptyset(&action.sa_mask);
    struct sigaction previous = {};
    QCOMPARE(sigaction(SIGUSR1, &action, &previous), 0);
    // Taken out here because pthread_self() inside the lambda would name the interrupting thread.
    const pthread_t runner = pthread_self();
    std::atomic<bool> done{false};
    std::thread interrupter([&]() {
        while (!done) {
            // Aimed at the thread that is in the run. A signal sent to the whole process could be
            // handled by any of its threads and leave the runner undisturbed.
            pthread_kill(runner, SIGUSR1);
            usleep(500);
        }
    });
    // The sleep keeps the runner waiting under fire. The 300000 bytes are more than a pipe holds
    // by default, so they need several reads, and they stay below the bound of 1000000.
    const ProcessRunner::Result result = ProcessRunner::run(
        script("sleep 1; head -c 300000 /dev/zero; printf end >&2; exit 5"), {}, 60000, 1000000);
    // The other thread must be gone before the old handler returns: the default action of SIGUSR1
    // would end the test process.
    done = true;
    interrupter.join();
    sigaction(SIGUSR1, &previous, nullptr);

    QVERIFY(result.started);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 5);
    QCOMPARE(result.standardOutput, QByteArray(300000, '\0'));
    QCOMPARE(result.standardError, QByteArray("end"));
}

void tst_ProcessRunner::hostIgnoringChildSignals()
{
    // The system reaps the program itself: the run still ends, with its
    // output, but without an exit status.
    const auto previous = signal(SIGCHLD, SIG_IGN);
    const ProcessRunner::Result result =
        ProcessRunner::run(script("sleep 0.2; printf out; exit 3"), {}, 60000);
    // Put back before the checks, since with SIGCHLD ignored no later test could learn an exit
    // status.
    signal(SIGCHLD, previous);
    QVERIFY(result.started);
    QVERIFY(result.finished);
    // The script ends with 3, but that status is lost with the reaping; -1 stands for an unknown
    // one.
    QCOMPARE(result.exitCode, -1);
    QCOMPARE(result.standardOutput, QByteArray("out"));
}

void tst_ProcessRunner::withPrivateStore()
{
    // As the certificate issuers use it: the program writes its key into a
    // private store and leaves a helper sitting in it; once the run is
    // over the store can go.
    QString storePath;
    {
        PrivateTempStore store;
        QVERIFY2(store.isValid(), qPrintable(store.errorString()));
        storePath = store.path();
        // "$1" is the folder of the store. If mkdir or echo fails the script exits with 1, so the
        // 0 below shows that the key was written. The "&" lets the script end while sleep still
        // has its working directory in the store.
        const ProcessRunner::Result result = ProcessRunner::run(
            script("mkdir \"$1/private\" && echo key > \"$1/private/app.pem\" || exit 1\n"
                   "cd \"$1/private\" && sleep 600 &"),
            {store.path()}, 60000);
        QVERIFY(result.finished);
        QCOMPARE(result.exitCode, 0);
        // The run ends processes but leaves files alone: the key has to be readable until the
        // store goes out of scope.
        QFile key(store.filePath(QStringLiteral("private/app.pem")));
        QVERIFY(key.open(QIODevice::ReadOnly));
        QCOMPARE(key.readAll(), QByteArray("key\n"));
    }
    QVERIFY(!QFileInfo::exists(storePath));
}

void tst_ProcessRunner::endRunningGroups()
{
    // A run in another thread, its program and a helper at work: ended
    // from here, the run returns with the program killed.
    const QString started = m_dir.filePath(QStringLiteral("running-started"));
    // The pid is written after the helper was started, so a start file with content means that
    // both are running.
    const QString program = script("sleep 600 & echo $$ > \"$1\"; wait");
    ProcessRunner::Result result;
    // result is written by the other thread and must not be read before join().
    std::thread runner([&]() { result = ProcessRunner::run(program, {started}, 120000); });
    QTRY_VERIFY_WITH_TIMEOUT(QFile(started).size() > 0, 30000);
    QFile file(started);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 group = file.readAll().trimmed().toLongLong();
    // The call names no group, so it has to reach the run that another thread started.
    ProcessRunner::endRunningGroups();
    runner.join();
    QVERIFY(result.started);
    QVERIFY(result.crashed);
    QCOMPARE(result.exitCode, int(SIGKILL));
    QCOMPARE(liveMembers(group), QStringList());
}

void tst_ProcessRunner::terminationSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void tst_ProcessRunner::terminationSignal()
{
    // A host that catches the signals, stopped while its program works in a
    // private store: the program's group and the store go, and the host
    // exits with 128 + signal. The host is a child of this test.
    QFETCH(int, signal);
    // A folder of its own, so that the search below finds only the store of this row's host.
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    const QString started = parent.filePath(QStringLiteral("started"));
    const QString program =
        script("mkdir \"$1/private\" && echo key > \"$1/private/app.pem\" || exit 1\n"
               "sleep 600 & echo $$ > \"$2\"; wait");
    // The child goes on in the branch with a copy of this process, and the handlers it installs
    // leave the test process as it is.
    const pid_t host = ::fork();
    if (host == 0) {
        TerminationSignals::install();
        PrivateTempStore store(parent.path());
        ProcessRunner::run(program, {store.path(), started}, 120000);
        ::_exit(99); // not reached: the signal ends the host in the run
    }
    QVERIFY(host > 0);
    QTRY_VERIFY_WITH_TIMEOUT(QFile(started).size() > 0, 30000);
    QFile file(started);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const qint64 group = file.readAll().trimmed().toLongLong();
    // The store was created in the child, so its path is unknown here and it is found by its
    // prefix. QDir::Hidden includes names that begin with a dot.
    const QStringList stores = QDir(parent.path())
                                   .entryList({PrivateTempStore::namePrefix() + QLatin1Char('*')},
                                              QDir::Dirs | QDir::Hidden);
    QCOMPARE(stores.size(), 1);
    QVERIFY(QFileInfo::exists(parent.filePath(stores.constFirst() + "/private/app.pem")));
    // Only the host gets the signal. Its program is in another group, so it can end only through
    // what the host does.
    QCOMPARE(::kill(host, signal), 0);
    int status = 0;
    QCOMPARE(::waitpid(host, &status, 0), host);
    QVERIFY2(WIFEXITED(status), qPrintable(QString::number(status)));
    // 143 for SIGTERM, 130 for SIGINT and 129 for SIGHUP. A 99 would mean that the run had
    // returned in the host.
    QCOMPARE(WEXITSTATUS(status), 128 + signal);
    QCOMPARE(liveMembers(group), QStringList());
    QVERIFY(!QFileInfo::exists(parent.filePath(stores.constFirst())));
}

TRV_TEST_GUILESS_MAIN(tst_ProcessRunner)
#include "tst_processrunner.moc"
