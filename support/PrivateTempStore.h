#ifndef PRIVATETEMPSTORE_H
#define PRIVATETEMPSTORE_H

#include <QCoreApplication>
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
//
// The stores alive in a process are listed, so that an end by signal
// (TerminationSignals) removes them too.
class PrivateTempStore
{
    Q_DECLARE_TR_FUNCTIONS(PrivateTempStore)

public:
    // In tempFolder(); the first one of a process cleans stale stores.
    // Invalid, with the reason, when there is no usable temp folder.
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
    // Where stores go: TMPDIR when it names a folder by an absolute path that
    // we may write into; otherwise (unset, empty, relative, missing, not a
    // folder, not writable) systemTempFolder(), with a warning naming the bad
    // value. Never the working folder: empty, with the reason in error, when
    // the system's folder cannot be used either.
    static QString tempFolder(QString* error = nullptr);
    // The same with another folder in the system's place.
    static QString tempFolder(const QString& systemFolder, QString* error);
    // The system's own temp folder (/tmp on Unix), whatever TMPDIR says.
    static QString systemTempFolder();
    // Removes every store of this process that is still there; for an end
    // by signal, after the programs working in them were ended.
    static void removeLiveStores();
    // Removes the stores in tempFolder() (or parentFolder) whose process
    // no longer runs: only folders of the current user named like ours, and
    // none of a process that is still running, unless the folder is older than
    // that process (its pid was given again). Returns how many were removed.
    static int cleanStale();
    static int cleanStale(const QString& parentFolder);

private:
    void create(const QString& parentFolder);

    QString m_path;
    QString m_errorString;
    bool m_removed = false;
};

#endif // PRIVATETEMPSTORE_H
