#ifndef RUNTIMEFOLDER_H
#define RUNTIMEFOLDER_H

#include <QByteArray>

// Qt keeps per-user runtime files in XDG_RUNTIME_DIR and complains on
// standard error when it is not set (a service, a cron job, su without a
// login). Then the configurator makes a private folder (mode 0700) for the
// length of the run and names it there; the folder goes again at the end.
class RuntimeFolder
{
public:
    // Before the QApplication is made.
    RuntimeFolder();
    ~RuntimeFolder();
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    // The folder made for this run; empty when the variable was set.
    QByteArray path() const { return m_path; }
    // Removes the folder made for this run (and what Qt put into it).
    void remove();

private:
    QByteArray m_path;
};

#endif // RUNTIMEFOLDER_H
