/*
 * Loads small text files and looks up ini values in text already in memory. readFile first asks
 * regularFileProblem for a reason to refuse the path, then has SafeFile read the bytes, picks the
 * decoder from the leading byte order mark and accepts the result only if it decoded completely
 * and passes plainText. iniValue opens no file and works on text such as readFile returns. The
 * caller's text is set only on success.
 */
#include "SettingsText.h"

#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

#include <QDir>
namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Returns false in every case, so a caller can store the reason and leave in one statement; reason
// may be null.
bool fail(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
    return false;
}

// No NUL (most likely UTF-16 without its mark) and no half of a surrogate
// pair, which Qt's UTF-16 decoder lets through.
bool plainText(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A low surrogate met here has no high one before it, since the loop steps over the second
        // half of each complete pair.
        if (c.isNull() || c.isLowSurrogate())
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    return true;
}

} // namespace

QString SettingsText::regularFileProblem(const QString& path, qint64 maxBytes)
{
    const QString shown = native(path);
    qint64 size = 0;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
        // Saved at once because the lstat below may overwrite errno. stat follows links and lstat
        // does not, so ENOENT from the first and success from the second mean that the link exists
        // but its target does not.
        const int error = errno;
        struct stat link;
        if (error == ELOOP)
            return tr("\"%1\" is a link that leads round in a loop").arg(shown);
        if (error == ENOENT && ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
            return tr("\"%1\" is a link to \"%2\", which does not exist")
                .arg(shown, native(QFile::symLinkTarget(path)));
        if (error == ENOENT)
            return tr("\"%1\" does not exist").arg(shown);
        return tr("\"%1\" cannot be read: %2").arg(shown, SafeFile::systemReason(error));
    }
    if (S_ISDIR(status.st_mode))
        return tr("\"%1\" is a folder, not a file").arg(shown);
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return tr("\"%1\" is a device, not a file").arg(shown);
    if (S_ISFIFO(status.st_mode))
        return tr("\"%1\" is a named pipe (FIFO), not a file").arg(shown);
    if (S_ISSOCK(status.st_mode))
        return tr("\"%1\" is a socket, not a file").arg(shown);
    if (!S_ISREG(status.st_mode))
        return tr("\"%1\" is not a regular file").arg(shown);
    size = status.st_size;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return info.isSymLink() ? tr("\"%1\" is a link to \"%2\", which does not exist")
                                      .arg(shown, native(info.symLinkTarget()))
                                : tr("\"%1\" does not exist").arg(shown);
    if (info.isDir())
        return tr("\"%1\" is a folder, not a file").arg(shown);
    if (!info.isFile())
        return tr("\"%1\" is not a regular file").arg(shown);
    size = info.size();
#endif
    // A file of exactly maxBytes passes. Giving arg all values in one call keeps a "%2" in the
    // path from being taken for a placeholder.
    if (size > maxBytes)
        return tr("\"%1\" is %2 bytes long, more than the limit of %3 bytes")
            .arg(shown, QString::number(size), QString::number(maxBytes));
    return QString();
}

bool SettingsText::readFile(const QString& path, qint64 maxBytes, QString* text, QString* reason)
{
    const QString problem = regularFileProblem(path, maxBytes);
    if (!problem.isEmpty())
        return fail(reason, problem);
    // Opened without blocking and checked again: the file may have changed since.
    QByteArray bytes;
    if (!SafeFile::readRegularFile(path, &bytes, reason, maxBytes))
        return false;

    // Without a mark the bytes are taken as UTF-8. A mark length of 2 also serves below as the
    // sign of UTF-16.
    const char* codecName = "UTF-8";
    int mark = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        mark = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        codecName = "UTF-16LE";
        mark = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        codecName = "UTF-16BE";
        mark = 2;
    }
    QTextCodec* codec = QTextCodec::codecForName(codecName);
    // The mark is skipped here; a second one is text.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString decoded =
        codec ? codec->toUnicode(bytes.constData() + mark, bytes.size() - mark, &state) : QString();
    // remainingChars catches a sequence cut off at the end, such as a lone last byte C3 in UTF-8.
    // A 7-byte UTF-16 file leaves 5 bytes after its mark, an odd number, and is refused.
    if (!codec || state.invalidChars > 0 || state.remainingChars > 0 || !plainText(decoded) ||
        (mark == 2 && (bytes.size() - mark) % 2 != 0))
        return fail(reason, mark == 2 ? tr("\"%1\" is not readable UTF-16 text").arg(native(path))
                                      : tr("\"%1\" is neither UTF-8 text nor UTF-16 text with "
                                           "a byte order mark")
                                            .arg(native(path)));
    *text = decoded;
    return true;
}

QString SettingsText::iniValue(const QString& text, const QString& section, const QString& key)
{
    bool inSection = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return that a Windows line end leaves after the split.
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Each header sets the flag anew, so a section that appears twice is searched in both
            // places.
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        // Skips lines without '=' (-1) or with nothing before it (0). Only the first '=' splits,
        // so "path = a=b" gives "a=b"; the first matching key wins.
        if (equals <= 0)
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}
