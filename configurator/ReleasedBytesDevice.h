#ifndef RELEASEDBYTESDEVICE_H
#define RELEASEDBYTESDEVICE_H

#include <QByteArray>
#include <QIODevice>
#include <QMutex>
#include <QWaitCondition>

// A read-only, sequential device over bytes that hands out only the part
// another thread has released so far: a read waits until more is released,
// all of it (finish), or nothing more (abort, and the reader sees the end).
// Lets a parser follow a check of the same bytes on the heels of the check,
// never past it.
class ReleasedBytesDevice : public QIODevice
{
public:
    explicit ReleasedBytesDevice(const QByteArray& bytes);

    // The first count bytes may be read (a smaller count than before changes
    // nothing).
    void release(qint64 count);
    void finish();
    void abort();

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    const QByteArray m_bytes;
    mutable QMutex m_mutex;
    QWaitCondition m_released;
    qint64 m_releasedCount = 0;
    qint64 m_position = 0;
    bool m_ended = false;
};

#endif // RELEASEDBYTESDEVICE_H
