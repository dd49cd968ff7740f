#ifndef CERTIFICATEHELPERS_H
#define CERTIFICATEHELPERS_H

#include "TRV_CM_Util_global.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

// File, path and text helpers shared by the product's certificate handling.
class TRV_CM_UTIL_EXPORT CertificateHelpers
{
    Q_DECLARE_TR_FUNCTIONS(CertificateHelpers)

public:
    static constexpr qint64 IniFileReadLimit = 1024 * 1024;

    // "a %s b %s" -> "a %1 b %2", ready for QString::arg.
    static QString TransformStringFormat(const QString& format);

    // True when every character is a-z, A-Z, 0-9, '-', '.', '_', '~' or a space.
    static bool isStringUriUnreserved(const QString& text);

    // Replaces every %NAME% by the environment variable's value. Off Windows,
    // backslashes become '/'. A path naming a variable that is not set (or
    // empty) counts as missing: the result is empty, never a path relative to
    // the current or the root folder.
    static QString expandPath(const QString& path);

    // Creates base/name with own, trusted, rejected and
    // UserAccessControl/UserCertificates below it. Existing folders and files are
    // kept. withSubFolders false creates base/name only.
    static bool CreateCertFolders(const QDir& base, const QString& name, bool withSubFolders);

    // Moves the one file of sourceFolder into targetFolder and returns its new
    // path. Fails (empty text) unless sourceFolder holds exactly one file, or when
    // targetFolder already has a file of that name.
    static QString MoveFileToFolder(const QString& sourceFolder, const QString& targetFolder);

    // The value of key in [section] exactly as written after the '=' (surrounding
    // blanks trimmed, quotes and backslashes kept); empty when missing. Section
    // and key names match ignoring case; lines starting with ';' or '#' are comments.
    // Only a regular file of at most 1 MiB is read; anything else reads as missing.
    // The text is read as SettingsText::readFile reads it.
    static QString LoadValueFromIniFile(const QString& file, const QString& section,
                                        const QString& key);

    // A value of the certificate generator's -subjectName as the generator
    // reads it back whole: in double quotes, every inner quote doubled, when
    // it is empty, holds '/' or '"', or begins or ends with white space
    // (CertificateGeneratorContract::quotedSubjectValue).
    static QString QuoteSubjectValue(const QString& value);

    // Deletes every file in folder (sub-folders stay). False when one could not go.
    static bool ClearAllFilesInFolder(const QString& folder);
};

#endif // CERTIFICATEHELPERS_H
