#include "CertificateHelpers.h"

#include "CertificateGeneratorContract.h"
#include "ProductSettings.h"
#include "SafeFile.h"
#include "SettingsText.h"

#include <QFileInfo>

// Numbers the markers from left to right, so the first %s takes arg's first value: "%s of %s"
// becomes "%1 of %2". A '%' followed by any other character, or standing last, is copied as it is.
QString CertificateHelpers::TransformStringFormat(const QString& format)
{
    QString result;
    result.reserve(format.size() + 8);
    int marker = 1;
    for (int i = 0; i < format.size(); ++i) {
        if (format.at(i) == QLatin1Char('%') && i + 1 < format.size() &&
            format.at(i + 1) == QLatin1Char('s')) {
            result += QLatin1Char('%') + QString::number(marker++);
            // Skips the 's' as well; otherwise it would be copied behind the number.
            ++i;
        } else {
            result += format.at(i);
        }
    }
    return result;
}

// An empty text passes, since no character fails; a caller that needs a name must check for that
// itself. Letters outside ASCII, such as umlauts, fail.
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
    return ProductSettings::expandPath(path);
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
    // Hidden and system entries count too: one visible file beside one hidden file makes two, and
    // the move is refused rather than picking one.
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
    // A link is refused because moving it would carry over the link, not the file it points to.
    if (from.isSymLink())
        return QString();
    if (SafeFile::rename(from.absoluteFilePath(), destination, nullptr))
        return destination;
    // Across file systems: a checked copy that keeps a private file private,
    // and the original goes only once the copy is complete.
    const bool shared = from.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // With mode 0640 the group may read, so the copy is Shared; with 0600 it is OwnerOnly.
    if (!SafeFile::move(from.absoluteFilePath(), destination,
                        shared ? SafeFile::Shared : SafeFile::OwnerOnly, nullptr))
        return QString();
    return destination;
}

QString CertificateHelpers::LoadValueFromIniFile(const QString& file, const QString& section,
                                                 const QString& key)
{
    // A settings file is small; a pipe or a device in its place must not
    // block or flood the caller: it reads as missing.
    QString text;
    if (!SettingsText::readFile(file, IniFileReadLimit, &text, nullptr))
        return QString();
    return SettingsText::iniValue(text, section, key);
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
    // The removal stands before "&& ok" so that it still runs after an earlier failure; the other
    // way round, the first file that stays would end the clearing. An empty folder gives true.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        ok = dir.remove(name) && ok;
    return ok;
}
