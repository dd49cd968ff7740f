/*
 * Plain QFile and QDir helpers that prepare a test's folders and capture their content for
 * comparison. Failures come back as false or as empty data, so a caller of read() cannot tell an
 * unreadable file from an empty one.
 */
#include "TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

bool TestFiles::write(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QFile buffers what it is given; the flush brings out an error that write() has not met yet.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(data) == data.size() && file.flush();
}

QByteArray TestFiles::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList TestFiles::entries(const QString& folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QMap<QString, QByteArray> TestFiles::snapshot(const QString& folder)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // A folder cannot be opened for reading as a file, so read() gives it the empty value and
        // it still appears as a key.
        result.insert(QDir(folder).relativeFilePath(path), read(path));
    }
    return result;
}

bool TestFiles::copyTree(const QString& from, const QString& to)
{
    // In the steps below the call stands before "&& ok", so one failure is remembered but the rest
    // of the tree is still copied. QFile::copy() does not overwrite: a file already present in the
    // target makes the result false.
    bool ok = QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(target) && ok;
        else
            ok = QFile::copy(it.filePath(), target) && ok;
        // A checkout cannot keep a key private (git stores no 0600): the copy
        // is as an installation leaves it, so a save has nothing to tighten.
        if (it.fileInfo().isFile() && it.fileInfo().dir().dirName() == QLatin1String("own") &&
            it.fileName().endsWith(QLatin1String(".pem")))
            ok = QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner) && ok;
    }
    return ok;
}

QByteArray TestFiles::utf16(const QString& text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    // Goes by UTF-16 code unit, so a character outside the basic plane yields its two surrogates
    // in order. "A" (0x0041) becomes 41 00 in little endian and 00 41 in big endian.
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xff);
        const char high = char(c.unicode() >> 8);
        bytes += littleEndian ? QByteArray(1, low) + high : QByteArray(1, high) + low;
    }
    return bytes;
}
