#ifndef TINYFILESYSTEM_H
#define TINYFILESYSTEM_H

#include <QString>

// A small tmpfs mounted on a folder for the lifetime of the object, for
// tests that need a real file system that is full or read-only, or a second
// one to move files to. Mounting needs root: skipReason() tells why there is
// none.
class TinyFileSystem
{
public:
    TinyFileSystem(const QString& mountPoint, int kilobytes);
    ~TinyFileSystem();
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;

    bool isMounted() const { return m_mounted; }
    QString skipReason() const { return m_skipReason; }
    QString path() const { return m_mountPoint; }

    // Takes every block that is left (a file named .filler), so that the
    // next write that needs a block fails with ENOSPC.
    bool fill();
    // As fill(), but leaves one block for a small file still to come.
    bool fillButOneBlock();
    bool remountReadOnly();

private:
    QString m_mountPoint;
    bool m_mounted = false;
    QString m_skipReason;
};

#endif // TINYFILESYSTEM_H
