#ifndef CONFIGURATIONLOCK_H
#define CONFIGURATIONLOCK_H

#include <QCoreApplication>
#include <QLockFile>
#include <QString>

#include <memory>

// Keeps a configuration to one configurator at a time: a lock file in the
// configuration's folder for as long as the configuration is open, so two
// runs never interleave their saves. A lock left by a process that is gone
// is taken over. Within one process the lock of a folder is shared: opening
// the open configuration again keeps it locked throughout.
class ConfigurationLock
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationLock)

public:
    static const char* const FileName;

    // The lock of folder, or nullptr with the reason (naming the process
    // that holds it) in error.
    static std::shared_ptr<ConfigurationLock> acquire(const QString& folder, QString* error);

    ~ConfigurationLock();
    ConfigurationLock(const ConfigurationLock&) = delete;
    ConfigurationLock& operator=(const ConfigurationLock&) = delete;

    static QString path(const QString& folder);
    // Removes the lock files of every lock this process holds, for a run
    // about to end by signal (the objects stay, unlocked).
    static void releaseAll();

private:
    ConfigurationLock(const QString& folder, const QString& key);

    QLockFile m_file;
    QString m_key;
};

#endif // CONFIGURATIONLOCK_H
