#ifndef SETTINGSTEXT_H
#define SETTINGSTEXT_H

#include <QCoreApplication>
#include <QString>

// Small text files written by people or other programs (settings files,
// ini files): read without blocking on a pipe or flooding on a device, in
// the encodings editors write, and refused with a reason a user can act on.
class SettingsText
{
    Q_DECLARE_TR_FUNCTIONS(SettingsText)

public:
    // Why path is no regular file of at most maxBytes, for the user: missing, a
    // link in a loop, a link to nothing, a folder, a device, a named pipe, a
    // socket, too large (the limit named). Empty when it is one. Opens nothing,
    // so a pipe cannot block.
    static QString regularFileProblem(const QString& path, qint64 maxBytes);

    // Reads a regular file of at most maxBytes as text: UTF-8 with or without a
    // byte order mark, or UTF-16 (little or big endian) with one. False with the
    // reason for the user when it is no such file or text.
    static bool readFile(const QString& path, qint64 maxBytes, QString* text, QString* reason);

    // The value of key in [section] of an ini file's text exactly as written
    // after the '=' (surrounding blanks trimmed, quotes and backslashes kept);
    // empty when missing. Section and key names match ignoring case; lines
    // starting with ';' or '#' are comments.
    static QString iniValue(const QString& text, const QString& section, const QString& key);
};

#endif // SETTINGSTEXT_H
