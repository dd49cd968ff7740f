#include "CertificateHelpers.h"

#include "CertificateGeneratorContract.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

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
        if (!qEnvironmentVariableIsSet(name.constData()))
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
    if (!root.mkpath(QStringLiteral(".")))
        return false;
    if (!withSubFolders)
        return true;
    for (const char* sub : {"own", "trusted", "rejected", "UserAccessControl/UserCertificates"}) {
        if (!root.mkpath(QLatin1String(sub)))
            return false;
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
    const QString from = files.first().absoluteFilePath();
    if (QFile::rename(from, destination))
        return destination;
    // rename() fails across file systems: copy, then drop the original.
    if (!QFile::copy(from, destination))
        return QString();
    if (!QFile::remove(from)) {
        QFile::remove(destination);
        return QString();
    }
    return destination;
}

QString CertificateHelpers::LoadValueFromIniFile(const QString& file, const QString& section,
                                                 const QString& key)
{
    QFile ini(file);
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&ini);
    in.setCodec("UTF-8");
    bool inSection = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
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
