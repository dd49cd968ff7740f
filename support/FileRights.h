#ifndef FILERIGHTS_H
#define FILERIGHTS_H

#include <QtGlobal>

#ifdef Q_OS_UNIX

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Who owns a file and who may use it: its mode, owner, group and access ACL.
// SafeFile gives a file that replaces another the rights of the one it
// replaces, and a copy on another file system those of its original, so that
// neither a save nor a move widens or narrows who may read the file.
class FileRights
{
public:
    // The rights of the entry at path (a link itself, never what it points
    // to). False with errno set when they cannot be read.
    static bool read(const QString& path, FileRights* rights);

    // Gives the open file fd these rights: the owner and group (root always,
    // another account keeps the group where it may), the ACL when withAcl
    // (otherwise one the file inherited goes) and mode & modeMask. False with
    // errno set on a failure.
    bool applyTo(int fd, mode_t modeMask, bool withAcl) const;

    // Hands the open file fd to owner and group when this process runs as
    // root; does nothing otherwise. False with errno set on a failure.
    static bool handTo(int fd, uid_t owner, gid_t group);

    // Whether this process may give files away (it runs as root).
    static bool isRoot();

    // The account's user name, or its number when it has none.
    static QString accountName(uid_t owner);

    mode_t mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
    QByteArray acl; // the system.posix_acl_access attribute; empty for none
};

#endif // Q_OS_UNIX

#endif // FILERIGHTS_H
