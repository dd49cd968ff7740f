#ifndef KEYFILEMODE_H
#define KEYFILEMODE_H

#include <QCoreApplication>
#include <QDomElement>
#include <QString>

// Who besides its owner may read the server's private key, and tightening
// it. A key others can read is a key others can copy: whoever has it can pose
// as the server. Keys are only ever narrowed, never widened. Systems without
// POSIX modes (Windows) report every file as private.
class KeyFileMode
{
    Q_DECLARE_TR_FUNCTIONS(KeyFileMode)

public:
    // The mode's permission bits (0644); -1 when the file cannot be read.
    static int mode(const QString& path);
    // "0644"
    static QString modeText(int mode);

    // Group or others may read or write the key.
    static bool keyTooOpen(const QString& keyFile);
    // Group or others may write the folder: they may swap the key.
    static bool folderTooOpen(const QString& folder);

    struct Tightening
    {
        QString keyFile; // absolute
        int before = -1; // the mode found
        int after = -1;  // the mode now
        QString failure; // why it could not be tightened; empty when it was
        bool happened() const { return before >= 0; }
        QString message() const; // for the user
        QString logLine() const; // English
    };

    // Takes group's and others' rights from the key the section names, when
    // it is a plain file inside the configuration folder. Nothing happened
    // (happened() false) when the key was private or is not ours to change.
    static Tightening tightenNamedKey(const QDomElement& root, const QString& configurationFolder);
    static Tightening tighten(const QString& keyFile);
};

#endif // KEYFILEMODE_H
