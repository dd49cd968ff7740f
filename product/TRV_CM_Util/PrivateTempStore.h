#ifndef PRIVATETEMPSTORE_H
#define PRIVATETEMPSTORE_H

#include "TRV_CM_Util_global.h"

#include <QString>

// A folder of our own for one run of a program that writes secrets (the
// certificate generator writes a private key there).
//
// It is created owner-only (0700, atomically) in the temp folder, named
// trv-ua-store-<pid>-XXXXXX, and removed with all it holds when the object
// goes. Removing never follows a link: a link inside is removed as a link,
// and what it points to is left alone.
//
// A run that is killed or crashes leaves its store behind; cleanStale()
// removes such leftovers of processes that no longer run, after ending what
// of ours still works in them (a generator that outlived its run would make
// the store again). The first store a process makes in the temp folder
// calls it.
class TRV_CM_UTIL_EXPORT PrivateTempStore
{
public:
    // In QDir::tempPath(); the first one of a process cleans stale stores.
    PrivateTempStore();
    explicit PrivateTempStore(const QString& parentFolder);
    ~PrivateTempStore();
    PrivateTempStore(const PrivateTempStore&) = delete;
    PrivateTempStore& operator=(const PrivateTempStore&) = delete;

    bool isValid() const;
    // Why the folder could not be created, with the system's reason.
    QString errorString() const;
    QString path() const;
    QString filePath(const QString& fileName) const;
    // Removes the folder now; true when it is gone.
    bool remove();

    // "trv-ua-store-": what every store's name starts with.
    static QString namePrefix();
    // Removes the stores in QDir::tempPath() (or parentFolder) whose process
    // no longer runs: only folders of the current user named like ours, and
    // none of a process that is still running, unless the folder is older than
    // that process (its pid was given again). Returns how many were removed.
    static int cleanStale();
    static int cleanStale(const QString& parentFolder);

private:
    QString m_path;
    QString m_errorString;
    bool m_removed = false;
};

#endif // PRIVATETEMPSTORE_H
