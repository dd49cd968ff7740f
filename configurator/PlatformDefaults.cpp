/*
 * Supplies fallback values, derived from the program's folder, for two environment variables that
 * are unset or empty.
 */
#include "PlatformDefaults.h"

#include <QDir>
#include <QFile>

const char* const PlatformDefaults::CommonFilesVariable = "COMMONPROGRAMFILES";
const char* const PlatformDefaults::AllUsersVariable = "ALLUSERSPROFILE";

QString PlatformDefaults::defaultCommonFiles(const QString& programFolder)
{
    // Lexical only: "/opt/t/bin" gives "/opt/t/CommonProgramFiles", whether or not that folder
    // exists.
    return QDir::cleanPath(programFolder + QStringLiteral("/../CommonProgramFiles"));
}

QString PlatformDefaults::defaultAllUsers(const QString& programFolder)
{
    return QDir::cleanPath(programFolder + QStringLiteral("/../AllUsersProfile"));
}

// Changes this process's environment, so it must run before anything reads these variables.
void PlatformDefaults::apply(const QString& programFolder)
{
    if (qEnvironmentVariableIsEmpty(CommonFilesVariable))
        qputenv(CommonFilesVariable, QFile::encodeName(defaultCommonFiles(programFolder)));
    if (qEnvironmentVariableIsEmpty(AllUsersVariable))
        qputenv(AllUsersVariable, QFile::encodeName(defaultAllUsers(programFolder)));
}
