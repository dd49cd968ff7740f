#ifndef FAILINGWRITES_H
#define FAILINGWRITES_H

#include <SafeFile.h>

// Installed for its lifetime through SafeFile's write seam: every file
// written takes limit bytes, then the next write fails with error (ENOSPC
// for a full disk, EIO, ...).
class FailingWrites
{
public:
    FailingWrites(qint64 limit, int error);
    ~FailingWrites();
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

    // How many writes were refused.
    int failures() const { return m_failures; }

private:
    SafeFile::WriteFunction m_previous;
    qint64 m_limit;
    int m_error;
    int m_fd = -1;
    qint64 m_written = 0;
    int m_failures = 0;
};

#endif // FAILINGWRITES_H
