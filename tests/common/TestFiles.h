#ifndef TESTFILES_H
#define TESTFILES_H

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Files of a test, written and read without SafeFile, so that what is checked
// does not depend on the code under test.
class TestFiles
{
public:
    // Creates the file's folder first; false unless every byte was written.
    static bool write(const QString& path, const QByteArray& data);
    // Empty when the file cannot be read.
    static QByteArray read(const QString& path);
    // text in UTF-16 with its byte order mark, little or big endian.
    static QByteArray utf16(const QString& text, bool littleEndian);
    // The names in a folder, hidden and system entries included, sorted by name.
    static QStringList entries(const QString& folder);
    // Everything below a folder, hidden entries included: relative path ->
    // content (empty for a folder).
    static QMap<QString, QByteArray> snapshot(const QString& folder);
    // Copies a folder tree (hidden entries too) into to, creating it; false
    // when a folder or file could not be made. Private keys in an own folder
    // are copied 0600.
    static bool copyTree(const QString& from, const QString& to);
};

#endif // TESTFILES_H
