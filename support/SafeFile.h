#ifndef SAFEFILE_H
#define SAFEFILE_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

// The one way the product replaces a file that must never be lost or seen
// half-written: the configuration document and everything in the PKI tree.
//
// write() puts the bytes into a temporary file beside the target (same folder,
// so the final rename cannot turn into a copy), checks every write, flushes
// and syncs it, lets the caller verify the written file, then renames it over
// the target and syncs the folder. On any failure the target keeps its old
// content and the temporary file is gone. A link at the target is replaced by
// the new file, never written through. An owner-only file is created with that
// mode, so a private key is readable by others at no moment.
//
// A replaced file's rights stay as they were: its mode, owner, group and ACL
// (an owner-only file keeps at most read and write for its owner, and no
// ACL). A new file gets what the kernel gives it in its folder (the umask, or
// the folder's default ACL). A file without write permission for its owner
// (or for this account) is not replaced, by root neither: it was made
// read-only on purpose. Run as root in a folder of another account, new files
// belong to the folder's owner and group, so the server's account can still
// read what root wrote.
class SafeFile
{
    Q_DECLARE_TR_FUNCTIONS(SafeFile)

public:
    enum Access
    {
        Shared,   // the usual mode for new files (0666 less the umask)
        OwnerOnly // read and write for the owner only (private keys)
    };

    // Checks the complete temporary file before it replaces the target; false
    // (with a reason) keeps the target as it was.
    using Verifier = std::function<bool(const QString& writtenPath, QString* error)>;

    // Files larger than this are not read (a PKI folder holds small files; a
    // larger one is not what the caller thinks it is).
    static constexpr qint64 DefaultReadLimit = 16 * 1024 * 1024;

    static bool write(const QString& path, const QByteArray& data, Access access, QString* error,
                      const Verifier& verify = Verifier());
    // Whether write() would replace the file at path as far as its rights
    // go: false (with the reason) for a read-only file. Nothing is changed.
    static bool canReplace(const QString& path, QString* error);

    // Copies a regular file (never a link, a pipe or a device) through write().
    static bool copy(const QString& source, const QString& target, Access access, QString* error,
                     const Verifier& verify = Verifier());
    // copy(), then removes the source; the source stays when anything failed.
    static bool move(const QString& source, const QString& target, Access access, QString* error,
                     const Verifier& verify = Verifier());

    // Renames a file (the PKI tree): never onto an existing entry, never
    // through a link. Inside one file system it is atomic; across file
    // systems a regular file is copied (its mode, owner, group and ACL
    // included), read back, synced, and only then is the source removed. A
    // failure leaves the source as it was and no target.
    static bool rename(const QString& from, const QString& to, QString* error);
    // A name in folder that no entry (a dangling link included) takes: name
    // itself, or "base (2).ext", "base (3).ext", ...
    static QString freeName(const QString& folder, const QString& name);

    // Run as root: gives path (a folder or file just made) the owner and
    // group of the folder it is in when that belongs to another account, as
    // write() does with its new files. Does nothing otherwise.
    static bool giveToFolderOwner(const QString& path, QString* error);
    // The user names of the accounts this process, run as root, has written
    // files or folders for (in the order first met); empty when it has not.
    static QStringList accountsWrittenFor();

    // Removes a file or a link (never what a link points to).
    static bool remove(const QString& path, QString* error);

    // Reads a regular file of at most maxBytes. A pipe, a device, a folder or
    // a missing file fails at once with a reason (nothing blocks).
    static bool readRegularFile(const QString& path, QByteArray* data, QString* error,
                                qint64 maxBytes = DefaultReadLimit);

    // Whether both are regular files with the same bytes, compared in chunks.
    static bool sameContent(const QString& a, const QString& b);
    // Whether the regular file at path holds exactly data, compared in chunks.
    static bool hasContent(const QString& path, const QByteArray& data);

    // The system's reason for a failed file operation, as Qt's folder and
    // static file calls do not report one.
    static QString systemReason(int errorNumber);
    static QString lastSystemReason();

    // Whether path lies inside root once every link on the way is resolved
    // (a missing last part is resolved through its folder).
    static bool isInside(const QString& path, const QString& root);

    // Test seam: the call that writes the data to the temporary file. It gets
    // the file descriptor, the bytes and their count and returns what write(2)
    // returns (setting errno on failure). An empty function restores the
    // system's. Returns the previous one.
    using WriteFunction = std::function<qint64(int fd, const char* data, qint64 size)>;
    static WriteFunction setWriteFunction(WriteFunction function);
};

#endif // SAFEFILE_H
