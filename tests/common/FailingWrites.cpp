/*
 * Passes writes through to the real descriptor until the current file has used up its allowance,
 * then fails them with the chosen errno.
 */
#include "FailingWrites.h"

#include <cerrno>

#include <unistd.h>

FailingWrites::FailingWrites(qint64 limit, int error) : m_limit(limit), m_error(error)
{
    m_previous = SafeFile::setWriteFunction([this](int fd, const char* data, qint64 size) {
        if (fd != m_fd) {
            // Another file: it gets its own allowance.
            m_fd = fd;
            m_written = 0;
        }
        if (m_written >= m_limit) {
            ++m_failures;
            errno = m_error;
            return qint64(-1);
        }
        // Cut to what is left: with limit 10 and 8 written, a request for 5 writes 2 and the next
        // call fails.
        const qint64 n = ::write(fd, data, size_t(qMin(size, m_limit - m_written)));
        if (n > 0)
            m_written += n;
        return n;
    });
}

FailingWrites::~FailingWrites()
{
    SafeFile::setWriteFunction(m_previous);
}
