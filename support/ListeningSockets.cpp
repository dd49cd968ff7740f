#include "ListeningSockets.h"

#ifdef Q_OS_LINUX
#include "HostNames.h"
#include <QDir>
#include <QFile>
#include <QHash>

#include <cstring>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
namespace {

// Larger than any table of sockets a machine will have; keeps a read bounded.
const qint64 TableReadLimit = 64 * 1024 * 1024;
// The state column's value for LISTEN.
const char* const ListenState = "0A";

QByteArray readProcFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // /proc files report no size: read to the end.
    return file.read(TableReadLimit);
}

// The kernel prints each 32-bit word of the address as the hex value the
// word has in memory order, so the bytes come back by copying the words.
QString addressText(const QByteArray& hex)
{
    const int words = hex.size() / 8;
    if (words != 1 && words != 4)
        return QString::fromLatin1(hex);
    quint8 bytes[16] = {};
    for (int i = 0; i < words; ++i) {
        bool ok = false;
        const quint32 word = hex.mid(i * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return QString::fromLatin1(hex);
        std::memcpy(bytes + 4 * i, &word, 4);
    }
    // The kernel prints each word in the machine's order: in memory again,
    // the bytes are the address's.
    return HostNames::addressText(bytes, words == 1 ? 4 : 16);
}

// Reads one table (/proc/net/tcp or tcp6): inode -> listener.
void readTable(const QString& path, quint16 port,
               QList<QPair<QByteArray, ListeningSockets::Listener>>* found)
{
    const QList<QByteArray> lines = readProcFile(path).split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines.at(i).simplified().split(' ');
        // sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode
        if (fields.size() < 10 || fields.at(3) != ListenState)
            continue;
        const QList<QByteArray> local = fields.at(1).split(':');
        if (local.size() != 2)
            continue;
        bool ok = false;
        if (local.at(1).toUShort(&ok, 16) != port || !ok)
            continue;
        ListeningSockets::Listener listener;
        listener.address = addressText(local.at(0));
        listener.port = port;
        found->append({fields.at(9), listener});
    }
}

QString programOf(const QString& pidFolder)
{
    return QString::fromLocal8Bit(readProcFile(pidFolder + QStringLiteral("/comm"))).trimmed();
}

} // namespace
#endif

QList<ListeningSockets::Listener> ListeningSockets::onPort(quint16 port)
{
    QList<Listener> listeners;
#ifdef Q_OS_LINUX
    QList<QPair<QByteArray, Listener>> found;
    readTable(QStringLiteral("/proc/net/tcp"), port, &found);
    readTable(QStringLiteral("/proc/net/tcp6"), port, &found);
    if (found.isEmpty())
        return listeners;

    // Each process's open files name their sockets as "socket:[<inode>]".
    QHash<QByteArray, int> wanted;
    for (int i = 0; i < found.size(); ++i)
        wanted.insert(QByteArrayLiteral("socket:[") + found.at(i).first + ']', i);
    int open = found.size();
    const QStringList pids =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : pids) {
        bool numeric = false;
        const qint64 id = pid.toLongLong(&numeric);
        if (!numeric)
            continue;
        const QString folder = QStringLiteral("/proc/") + pid;
        const QStringList fds =
            QDir(folder + QStringLiteral("/fd"))
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& fd : fds) {
            char target[64];
            const QByteArray link = QFile::encodeName(folder + QStringLiteral("/fd/") + fd);
            const ssize_t length = ::readlink(link.constData(), target, sizeof(target) - 1);
            if (length <= 0)
                continue;
            const auto it = wanted.constFind(QByteArray(target, int(length)));
            if (it == wanted.constEnd() || found.at(it.value()).second.pid != 0)
                continue;
            found[it.value()].second.pid = id;
            found[it.value()].second.program = programOf(folder);
            --open;
        }
        if (open == 0)
            break;
    }
    for (const auto& entry : found)
        listeners << entry.second;
#else
    Q_UNUSED(port)
#endif
    return listeners;
}
