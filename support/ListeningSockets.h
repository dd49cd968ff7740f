#ifndef LISTENINGSOCKETS_H
#define LISTENINGSOCKETS_H

#include <QList>
#include <QString>

// Which programs listen on a TCP port of this machine, as far as the system
// tells: on Linux from /proc/net/tcp, /proc/net/tcp6 and the processes' open
// files (a process of another user shows without its name unless we may read
// its files). Other systems tell nothing here; the caller then only knows
// that the port is taken.
class ListeningSockets
{
public:
    struct Listener
    {
        QString address; // the local address as the system prints it, e.g. 0.0.0.0 or ::
        quint16 port = 0;
        qint64 pid = 0;  // 0 when the owning process is not known
        QString program; // empty when not known
    };

    // Every socket listening on port, in the order the system lists them.
    static QList<Listener> onPort(quint16 port);
};

#endif // LISTENINGSOCKETS_H
