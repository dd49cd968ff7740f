#include "PrivateTempStore.h"

#include "ProcessInfo.h"
#include "ProcessRunner.h"
#include "SafeFile.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSet>

#include <climits>
#include <mutex>

#ifdef Q_OS_WIN
#include <QTemporaryDir>

#include <windows.h>
#else
#include <QByteArrayList>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

QString storeTemplate(const QString& parentFolder)
{
    return QDir(parentFolder)
        .absoluteFilePath(PrivateTempStore::namePrefix() +
                          QString::number(QCoreApplication::applicationPid()) +
                          QStringLiteral("-XXXXXX"));
}

QString createError(const QString& parentFolder, const QString& reason)
{
    return PrivateTempStore::tr("No private folder could be created in \"%1\": %2")
        .arg(QDir::toNativeSeparators(parentFolder), reason);
}

// The stores alive in this process, by path.
std::mutex g_liveMutex;
QSet<QString>& liveStores()
{
    static QSet<QString> stores;
    return stores;
}

void noteLive(const QString& path, bool live)
{
    if (live)
        TerminationSignals::watchThisCopy();
    const std::lock_guard<std::mutex> guard(g_liveMutex);
    if (live)
        liveStores().insert(path);
    else
        liveStores().remove(path);
}

// The pid in a store's name (trv-ua-store-<pid>-<anything>), or 0 when the
// name is not one of ours.
qint64 ownerPid(const QString& name)
{
    const QString prefix = PrivateTempStore::namePrefix();
    if (!name.startsWith(prefix))
        return 0;
    const int dash = name.indexOf(QLatin1Char('-'), prefix.size());
    if (dash <= prefix.size() || dash == name.size() - 1)
        return 0;
    const QString digits = name.mid(prefix.size(), dash - prefix.size());
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 pid = digits.toLongLong(&ok);
    return ok && pid > 0 && pid <= INT_MAX ? pid : 0;
}

} // namespace

#ifdef Q_OS_WIN

namespace {

bool removeTree(const QString& path)
{
    return !QFileInfo::exists(path) || QDir(path).removeRecursively();
}

bool processRuns(qint64 pid)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid));
    if (!process)
        return ::GetLastError() != ERROR_INVALID_PARAMETER; // denied: it exists
    DWORD code = 0;
    const bool runs = ::GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
    ::CloseHandle(process);
    return runs;
}

} // namespace

void PrivateTempStore::create(const QString& parentFolder)
{
    // The user's temp folder on Windows is the user's own.
    QTemporaryDir folder(storeTemplate(parentFolder));
    folder.setAutoRemove(false);
    if (folder.isValid())
        m_path = folder.path();
    else
        m_errorString = createError(parentFolder, folder.errorString());
}

int PrivateTempStore::cleanStale(const QString& parentFolder)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(parentFolder)
            .entryInfoList({namePrefix() + QLatin1Char('*')},
                           QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const qint64 pid = ownerPid(entry.fileName());
        if (pid == 0 || entry.isSymLink() || processRuns(pid))
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

#else // Unix

namespace {

// Why path cannot take stores, or empty when it can.
QString folderProblem(const QString& path)
{
    if (!QDir::isAbsolutePath(path))
        return PrivateTempStore::tr("it is not an absolute path");
    const QByteArray encoded = QFile::encodeName(path);
    struct stat status;
    if (::stat(encoded.constData(), &status) != 0)
        return SafeFile::lastSystemReason();
    if (!S_ISDIR(status.st_mode))
        return PrivateTempStore::tr("it is not a folder");
    if (::faccessat(AT_FDCWD, encoded.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return PrivateTempStore::tr("it cannot be written into: %1")
            .arg(SafeFile::lastSystemReason());
    return QString();
}

// One warning for each bad value a process meets, not one for every store.
void warnOnce(const QString& text)
{
    static std::mutex mutex;
    static QSet<QString> said;
    {
        const std::lock_guard<std::mutex> guard(mutex);
        if (said.contains(text))
            return;
        said.insert(text);
    }
    qWarning("%s", qUtf8Printable(text));
}

// Deeper than any store gets; each level holds a descriptor.
const int kMaxDepth = 64;

// Removes the entry name of the folder open as parent. Everything goes
// through descriptors and never follows a link, so an entry swapped for a
// link meanwhile cannot lead the removal out of the folder.
bool removeEntry(int parent, const char* name, int depth)
{
    struct stat status;
    if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(status.st_mode))
        return ::unlinkat(parent, name, 0) == 0 || errno == ENOENT;
    if (depth > kMaxDepth)
        return false;
    const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::openat(parent, name, flags);
    if (fd < 0 && errno == EACCES && status.st_uid == ::geteuid()) {
        // A folder of ours made unreadable: we may give the rights back.
        if (::fchmodat(parent, name, S_IRWXU, 0) == 0)
            fd = ::openat(parent, name, flags);
    }
    if (fd < 0)
        return false;
    // Its entries can only be removed with write and search rights.
    if ((status.st_mode & S_IRWXU) != S_IRWXU && status.st_uid == ::geteuid())
        ::fchmod(fd, (status.st_mode & 07777) | S_IRWXU);
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return false;
    }
    // Names first: removing while reading the folder may skip entries.
    QByteArrayList names;
    while (const dirent* entry = ::readdir(folder)) {
        const QByteArray entryName(entry->d_name);
        if (entryName != "." && entryName != "..")
            names.append(entryName);
    }
    bool ok = true;
    for (const QByteArray& entryName : names)
        ok = removeEntry(::dirfd(folder), entryName.constData(), depth + 1) && ok;
    ::closedir(folder);
    return ok && (::unlinkat(parent, name, AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool removeTree(const QString& path)
{
    const QFileInfo info(path);
    const int parent = ::open(QFile::encodeName(info.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return errno == ENOENT;
    const bool ok = removeEntry(parent, QFile::encodeName(info.fileName()).constData(), 0);
    ::close(parent);
    return ok;
}

// Whether the process that made a store created at folderTime may still
// run.
bool processRuns(qint64 pid, qint64 folderTime)
{
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return false;
    // A later process that got the same id did not make it.
    return !ProcessInfo::startedAfter(pid, QDateTime::fromSecsSinceEpoch(folderTime));
}

// Ends the programs of ours still at work in a store whose owner is gone:
// a generator outlives the run that was killed while it waited for it, and
// would write the store (and its key) again after it was removed. A program
// is known by the store's path among its arguments; ProcessRunner started it
// as the leader of a group of its own, and the whole group goes.
// The parent of a process, from /proc; 0 when it cannot be read.
qint64 parentOf(const QByteArray& procFolder)
{
    QFile file(QString::fromLatin1(procFolder + "/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = file.read(4096);
    // "pid (comm) state ppid ...": the name may hold blanks and parentheses.
    const int close = stat.lastIndexOf(')');
    if (close < 0)
        return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

void endOrphansOf(const QByteArray& storePath, qint64 owner)
{
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return;
    while (const dirent* entry = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0' || pid == ::getpid())
            continue;
        struct stat status;
        const QByteArray folder = QByteArray("/proc/") + entry->d_name;
        if (::stat(folder.constData(), &status) != 0 || status.st_uid != ::geteuid())
            continue;
        QFile file(QString::fromLatin1(folder + "/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray arguments = file.read(256 * 1024);
        // The path as an argument of its own, or the start of one inside it.
        bool names = false;
        for (int at = arguments.indexOf(storePath); at >= 0 && !names;
             at = arguments.indexOf(storePath, at + 1)) {
            const bool starts =
                at == 0 || arguments.at(at - 1) == '\0' || arguments.at(at - 1) == '"';
            const int after = at + storePath.size();
            const char next = after < arguments.size() ? arguments.at(after) : '\0';
            names = starts && (next == '\0' || next == '/' || next == '"');
        }
        if (!names)
            continue;
        // A child of the store's owner is no orphan: the owner still waits
        // for it. It is never ended here.
        if (owner > 0 && parentOf(folder) == owner)
            continue;
        // ProcessRunner starts a program as the leader of a group of its own;
        // that group goes, and is gone before the store is removed.
        if (::getpgid(static_cast<pid_t>(pid)) == static_cast<pid_t>(pid))
            ProcessRunner::endGroup(pid);
    }
    ::closedir(proc);
}

// Whether a program still at work in the store is the child of the store's
// owner: then the owner runs and the store is in use, whatever its folder's
// time said.
bool ownerStillWorksIn(const QByteArray& storePath, qint64 owner)
{
    if (owner <= 0)
        return false;
    DIR* proc = ::opendir("/proc");
    if (!proc)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(proc)) {
        if (found)
            break;
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        if (pid <= 0 || *end != '\0')
            continue;
        const QByteArray folder = QByteArray("/proc/") + entry->d_name;
        if (parentOf(folder) != owner)
            continue;
        QFile file(QString::fromLatin1(folder + "/cmdline"));
        if (file.open(QIODevice::ReadOnly) && file.read(256 * 1024).contains(storePath))
            found = true;
    }
    ::closedir(proc);
    return found;
}

} // namespace

void PrivateTempStore::create(const QString& parentFolder)
{
    // mkdtemp makes the folder 0700 at once, with no moment in which others
    // could look in.
    QByteArray name = QFile::encodeName(storeTemplate(parentFolder));
    if (::mkdtemp(name.data()))
        m_path = QFile::decodeName(name);
    else
        m_errorString = createError(parentFolder, SafeFile::lastSystemReason());
}

int PrivateTempStore::cleanStale(const QString& parentFolder)
{
    const int fd =
        ::open(QFile::encodeName(parentFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    DIR* folder = ::fdopendir(fd);
    if (!folder) {
        ::close(fd);
        return 0;
    }
    const QByteArray prefix = QFile::encodeName(namePrefix());
    QByteArrayList names;
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strncmp(entry->d_name, prefix.constData(), prefix.size()) == 0)
            names.append(QByteArray(entry->d_name));
    }
    int removed = 0;
    for (const QByteArray& name : names) {
        const qint64 pid = ownerPid(QFile::decodeName(name));
        struct stat status;
        if (pid == 0 ||
            ::fstatat(::dirfd(folder), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
            processRuns(pid, status.st_mtime))
            continue;
        const QByteArray storePath =
            QFile::encodeName(QDir(parentFolder).absoluteFilePath(QFile::decodeName(name)));
        // The owner's own program still works there: the store is in use.
        if (ownerStillWorksIn(storePath, pid))
            continue;
        endOrphansOf(storePath, pid);
        if (removeEntry(::dirfd(folder), name.constData(), 0))
            ++removed;
    }
    ::closedir(folder);
    return removed;
}

#endif

PrivateTempStore::PrivateTempStore()
{
    const QString parent = tempFolder(&m_errorString);
    if (parent.isEmpty())
        return;
    create(parent);
    if (m_path.isEmpty())
        return;
    noteLive(m_path, true);
    // Stores of earlier runs that were killed still hold their keys: the
    // first store of a process clears them away, whoever makes it (this one
    // is live and stays).
    static const int cleaned = cleanStale(parent);
    Q_UNUSED(cleaned)
}

PrivateTempStore::PrivateTempStore(const QString& parentFolder)
{
    create(parentFolder);
    if (!m_path.isEmpty())
        noteLive(m_path, true);
}

PrivateTempStore::~PrivateTempStore()
{
    remove();
    if (!m_path.isEmpty())
        noteLive(m_path, false);
}

bool PrivateTempStore::isValid() const
{
    return !m_path.isEmpty() && !m_removed;
}

QString PrivateTempStore::errorString() const
{
    return m_errorString;
}

QString PrivateTempStore::path() const
{
    return m_path;
}

QString PrivateTempStore::filePath(const QString& fileName) const
{
    return m_path.isEmpty() ? QString() : m_path + QLatin1Char('/') + fileName;
}

bool PrivateTempStore::remove()
{
    if (m_path.isEmpty() || m_removed)
        return true;
    m_removed = removeTree(m_path);
    if (m_removed)
        noteLive(m_path, false);
    return m_removed;
}

QString PrivateTempStore::namePrefix()
{
    return QStringLiteral("trv-ua-store-");
}

int PrivateTempStore::cleanStale()
{
    const QString parent = tempFolder();
    return parent.isEmpty() ? 0 : cleanStale(parent);
}

void PrivateTempStore::removeLiveStores()
{
    QSet<QString> stores;
    {
        const std::lock_guard<std::mutex> guard(g_liveMutex);
        stores = liveStores();
    }
    for (const QString& path : stores) {
        if (removeTree(path))
            noteLive(path, false);
    }
}

QString PrivateTempStore::systemTempFolder()
{
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    return QStringLiteral("/tmp");
#endif
}

QString PrivateTempStore::tempFolder(QString* error)
{
    return tempFolder(systemTempFolder(), error);
}

QString PrivateTempStore::tempFolder(const QString& systemFolder, QString* error)
{
#ifdef Q_OS_WIN
    // Windows hands every user a temp folder of their own.
    Q_UNUSED(error)
    return systemFolder;
#else
    // QDir::tempPath() takes TMPDIR as it is: a relative one is a folder in
    // whatever the working folder is, and the store would be left there.
    const QString value = QFile::decodeName(qgetenv("TMPDIR"));
    if (!value.isEmpty()) {
        const QString problem = folderProblem(value);
        if (problem.isEmpty())
            return QDir::cleanPath(value);
        warnOnce(tr("TMPDIR \"%1\" cannot hold the certificate generator's private folder: "
                    "%2. %3 is used instead.")
                     .arg(value, problem, QDir::toNativeSeparators(systemFolder)));
    }
    const QString problem = folderProblem(systemFolder);
    if (problem.isEmpty())
        return QDir::cleanPath(systemFolder);
    if (error)
        *error = tr("No private folder can be created for the certificate generator: the "
                    "system's temporary folder %1 cannot be used: %2. Set TMPDIR to a folder "
                    "of yours that you can write into.")
                     .arg(QDir::toNativeSeparators(systemFolder), problem);
    return QString();
#endif
}
