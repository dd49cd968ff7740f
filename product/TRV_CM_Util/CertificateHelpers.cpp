#include "CertificateHelpers.h"

#include "CertificateGeneratorContract.h"
#include "SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

QString CertificateHelpers::TransformStringFormat(const QString& format)
{
    QString result;
    result.reserve(format.size() + 8);
    int marker = 1;
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() &&
            format.at(i + 1) == QLatin1Char('s')) {
            result += QLatin1Char('%') + QString::number(marker++);
            ++i;
        } else {
            result += format.at(i);
        }
    }
    return result;
}

bool CertificateHelpers::isStringUriUnreserved(const QString& text)
{
    for (const QChar c : text) {
        const ushort u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '-' || u == '.' || u == '_' || u == '~' ||
                        u == ' ';
        if (!ok)
            return false;
    }
    return true;
}

QString CertificateHelpers::expandPath(const QString& path)
{
    static const QRegularExpression reference(QStringLiteral("%([^%]+)%"));
    QString result;
    int last = 0;
    auto it = reference.globalMatch(path);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += path.mid(last, match.capturedStart() - last);
        const QByteArray name = match.captured(1).toLocal8Bit();
        // Unset or empty (Windows knows no empty variable): the path is
        // missing, never one relative to the current or the root folder.
        if (qEnvironmentVariableIsEmpty(name.constData()))
            return QString();
        result += qEnvironmentVariable(name.constData());
        last = match.capturedEnd();
    }
    result += path.mid(last);
#ifndef Q_OS_WIN
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return result;
}

bool CertificateHelpers::CreateCertFolders(const QDir& base, const QString& name,
                                           bool withSubFolders)
{
    if (name.isEmpty() || !base.exists())
        return false;
    QDir root(base.absoluteFilePath(name));
    // Run as root on another account's configuration, the folders are that
    // account's, so that its server can use them.
    if (!root.mkpath(QStringLiteral(".")) || !SafeFile::giveToFolderOwner(root.path(), nullptr))
        return false;
    if (!withSubFolders)
        return true;
    for (const char* sub : {"own", "trusted", "rejected", "UserAccessControl/UserCertificates"}) {
        if (!root.mkpath(QLatin1String(sub)))
            return false;
        // Each level in turn: UserAccessControl before UserCertificates.
        QString path = root.path();
        for (const QString& part : QString::fromLatin1(sub).split(QLatin1Char('/'))) {
            path += QLatin1Char('/') + part;
            if (!SafeFile::giveToFolderOwner(path, nullptr))
                return false;
        }
    }
    return true;
}

QString CertificateHelpers::MoveFileToFolder(const QString& sourceFolder,
                                             const QString& targetFolder)
{
    const QDir source(sourceFolder);
    const QDir target(targetFolder);
    if (!source.exists() || !target.exists())
        return QString();
    const QFileInfoList files =
        source.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (files.size() != 1)
        return QString();
    const QString destination = target.absoluteFilePath(files.first().fileName());
    // A link that points nowhere does not "exist", but a move would write through it.
    const QFileInfo taken(destination);
    if (taken.exists() || taken.isSymLink())
        return QString();
    const QFileInfo from = files.first();
    if (from.isSymLink())
        return QString();
    if (SafeFile::rename(from.absoluteFilePath(), destination, nullptr))
        return destination;
    // Across file systems: a checked copy that keeps a private file private,
    // and the original goes only once the copy is complete.
    const bool shared = from.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (!SafeFile::move(from.absoluteFilePath(), destination,
                        shared ? SafeFile::Shared : SafeFile::OwnerOnly, nullptr))
        return QString();
    return destination;
}

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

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

QString CertificateHelpers::RegularFileProblem(const QString& path, qint64 maxBytes)
{
    const QString shown = native(path);
    qint64 size = 0;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0) {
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
    if (size > maxBytes)
        return tr("\"%1\" is %2 bytes long, more than the limit of %3 bytes")
            .arg(shown, QString::number(size), QString::number(maxBytes));
    return QString();
}

bool CertificateHelpers::ReadTextFile(const QString& path, qint64 maxBytes, QString* text,
                                      QString* reason)
{
    const QString problem = RegularFileProblem(path, maxBytes);
    if (!problem.isEmpty())
        return fail(reason, problem);
    // Opened without blocking and checked again: the file may have changed since.
    QByteArray bytes;
    if (!SafeFile::readRegularFile(path, &bytes, reason, maxBytes))
        return false;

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
    if (!codec || state.invalidChars > 0 || state.remainingChars > 0 || !plainText(decoded) ||
        (mark == 2 && (bytes.size() - mark) % 2 != 0))
        return fail(reason, mark == 2 ? tr("\"%1\" is not readable UTF-16 text").arg(native(path))
                                      : tr("\"%1\" is neither UTF-8 text nor UTF-16 text with "
                                           "a byte order mark")
                                            .arg(native(path)));
    *text = decoded;
    return true;
}

QString CertificateHelpers::LoadValueFromIniFile(const QString& file, const QString& section,
                                                 const QString& key)
{
    // A settings file is small; a pipe or a device in its place must not
    // block or flood the caller: it reads as missing.
    QString text;
    if (!ReadTextFile(file, IniFileReadLimit, &text, nullptr))
        return QString();
    return IniValue(text, section, key);
}

QString CertificateHelpers::IniValue(const QString& text, const QString& section,
                                     const QString& key)
{
    bool inSection = false;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

QString CertificateHelpers::QuoteSubjectValue(const QString& value)
{
    return CertificateGeneratorContract::quotedSubjectValue(value);
}

bool CertificateHelpers::ClearAllFilesInFolder(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    bool ok = true;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ok = dir.remove(name) && ok;
    return ok;
}
