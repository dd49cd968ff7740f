/*
 * Feeds a fixed byte array to a reader no faster than another thread allows. One mutex guards the
 * released count, the read position and the end flag. release(), finish() and abort() change this
 * state and wake the reader, which sleeps in readData() while it has caught up.
 */
#include "ReleasedBytesDevice.h"

#include <QMutexLocker>

#include <cstring>

ReleasedBytesDevice::ReleasedBytesDevice(const QByteArray& bytes) : m_bytes(bytes)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void ReleasedBytesDevice::release(qint64 count)
{
    QMutexLocker lock(&m_mutex);
    // Clamped to the bytes there are: with 100 bytes, release(150) releases 100.
    const qint64 released = qBound<qint64>(0, count, m_bytes.size());
    if (m_ended || released <= m_releasedCount)
        return;
    m_releasedCount = released;
    m_released.wakeAll();
}

void ReleasedBytesDevice::finish()
{
    QMutexLocker lock(&m_mutex);
    // After abort() the count stays where it was, so a late finish() releases nothing more.
    if (!m_ended)
        m_releasedCount = m_bytes.size();
    m_ended = true;
    m_released.wakeAll();
}

void ReleasedBytesDevice::abort()
{
    QMutexLocker lock(&m_mutex);
    m_ended = true;
    m_released.wakeAll();
}

bool ReleasedBytesDevice::atEnd() const
{
    QMutexLocker lock(&m_mutex);
    return m_ended && m_position >= m_releasedCount;
}

qint64 ReleasedBytesDevice::bytesAvailable() const
{
    QMutexLocker lock(&m_mutex);
    return m_releasedCount - m_position + QIODevice::bytesAvailable();
}

qint64 ReleasedBytesDevice::readData(char* data, qint64 maxSize)
{
    QMutexLocker lock(&m_mutex);
    // A loop, because a wait may wake without new bytes.
    while (!m_ended && m_position >= m_releasedCount)
        m_released.wait(&m_mutex);
    const qint64 count = qMin(maxSize, m_releasedCount - m_position);
    if (count <= 0)
        return 0; // the end: atEnd() says so now
    std::memcpy(data, m_bytes.constData() + m_position, size_t(count));
    m_position += count;
    return count;
}

qint64 ReleasedBytesDevice::writeData(const char*, qint64)
{
    return -1;
}
