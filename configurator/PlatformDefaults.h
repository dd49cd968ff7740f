#ifndef PLATFORMDEFAULTS_H
#define PLATFORMDEFAULTS_H

#include <QString>

// Windows names the folders the plug-in finds its outside tools in through
// COMMONPROGRAMFILES (the certificate generator) and ALLUSERSPROFILE (the
// discovery server's ini file). This platform sets neither, so when they are
// unset the configurator points them at folders of its own installation:
// <program folder>/../CommonProgramFiles and <program folder>/../AllUsersProfile.
class PlatformDefaults
{
public:
    static const char* const CommonFilesVariable;
    static const char* const AllUsersVariable;

    static QString defaultCommonFiles(const QString& programFolder);
    static QString defaultAllUsers(const QString& programFolder);

    // Sets each variable that is unset or empty to its default.
    static void apply(const QString& programFolder);
};

#endif // PLATFORMDEFAULTS_H
