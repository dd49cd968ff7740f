/*
 * Works with the private key's permissions as octal mode bits: reads them from Qt's flags, judges
 * whether others have too much access, and strips the excess. tightenNamedKey() resolves the path
 * the section stores and hands it to tighten(), which records the mode before and after. message()
 * and logLine() turn that record into text. A record whose before is still -1 means that nothing
 * was attempted.
 */
#include "KeyFileMode.h"

#include <UAServerSection.h>

#include <SafeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using S = UAServerSection;

namespace {

// Octal masks: 077 covers read, write and execute for group and others, 022 just their two write
// bits.
const int GroupAndOthers = 077;
const int WritableByGroupOrOthers = 022;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

int KeyFileMode::mode(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return -1;
    // Each flag adds its own bit: owner read and write plus group and others read give 0400 + 0200
    // + 040 + 04 = 0644.
    const QFile::Permissions p = info.permissions();
    int bits = 0;
    bits |= p.testFlag(QFile::ReadOwner) ? 0400 : 0;
    bits |= p.testFlag(QFile::WriteOwner) ? 0200 : 0;
    bits |= p.testFlag(QFile::ExeOwner) ? 0100 : 0;
    bits |= p.testFlag(QFile::ReadGroup) ? 040 : 0;
    bits |= p.testFlag(QFile::WriteGroup) ? 020 : 0;
    bits |= p.testFlag(QFile::ExeGroup) ? 010 : 0;
    bits |= p.testFlag(QFile::ReadOther) ? 04 : 0;
    bits |= p.testFlag(QFile::WriteOther) ? 02 : 0;
    bits |= p.testFlag(QFile::ExeOther) ? 01 : 0;
    return bits;
}

QString KeyFileMode::modeText(int mode)
{
    // Four places, base 8, padded with zeros: the value 0600 prints as "0600", not as "600" or the
    // decimal 384.
    return QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'));
}

bool KeyFileMode::keyTooOpen(const QString& keyFile)
{
#ifdef Q_OS_UNIX
    // -1 for a missing file has all its bits set and would look wide open, hence the test for >= 0
    // first. 0640 & 066 leaves 040, too open; 0711 & 066 leaves 0.
    const int bits = mode(keyFile);
    // Execute alone gives nothing away; reading or writing does.
    return bits >= 0 && (bits & 066) != 0;
#else
    Q_UNUSED(keyFile)
    return false;
#endif
}

bool KeyFileMode::folderTooOpen(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int bits = mode(folder);
    // Reading is no objection here: 0755 & 022 is 0 and passes, while 0775 leaves 020.
    return bits >= 0 && (bits & WritableByGroupOrOthers) != 0;
#else
    Q_UNUSED(folder)
    return false;
#endif
}

KeyFileMode::Tightening KeyFileMode::tightenNamedKey(const QDomElement& root,
                                                     const QString& configurationFolder)
{
    const QString stored = S::privateKeyPath(root);
    if (stored.isEmpty() || configurationFolder.isEmpty())
        return Tightening();
    // An absolute stored path stays as it is, a relative one is taken from the configuration
    // folder. Any ".." is folded first, so that isInside() judges where the path leads.
    const QString keyFile = QDir::cleanPath(QDir(configurationFolder).absoluteFilePath(stored));
    // A key outside the folder, or behind a link, is not written through:
    // the check names those.
    if (!SafeFile::isInside(keyFile, configurationFolder))
        return Tightening();
    return tighten(keyFile);
}

KeyFileMode::Tightening KeyFileMode::tighten(const QString& keyFile)
{
    Tightening t;
    const QFileInfo info(keyFile);
    // isFile() follows links, so a link is ruled out separately; otherwise the change would land
    // on its target.
    if (info.isSymLink() || !info.isFile() || !keyTooOpen(keyFile))
        return t;
    t.keyFile = info.absoluteFilePath();
    t.before = mode(keyFile);
    // The owner's bits stay as they were: 0640 becomes 0600, and a read-only 0440 becomes 0400,
    // not 0600. Only owner flags are built from it below.
    const int wanted = t.before & ~GroupAndOthers;
    QFile::Permissions p;
    if (wanted & 0400)
        p |= QFile::ReadOwner | QFile::ReadUser;
    if (wanted & 0200)
        p |= QFile::WriteOwner | QFile::WriteUser;
    if (wanted & 0100)
        p |= QFile::ExeOwner | QFile::ExeUser;
    QFile file(keyFile);
    if (!file.setPermissions(p))
        t.failure = file.errorString();
    // Read back from the file instead of assumed, after a failure too.
    t.after = mode(keyFile);
    return t;
}

QString KeyFileMode::Tightening::message() const
{
    // Meant for a record whose happened() is true; an untouched one has no path or mode to show.
    if (!failure.isEmpty())
        return tr("The server's private key %1 can be read by other users of this computer "
                  "(mode %2), and it could not be made private: %3.\nWhoever copies it can pose "
                  "as the server. Run chmod 600 on it as its owner.")
            .arg(native(keyFile), modeText(before), failure);
    return tr("The server's private key %1 could be read by other users of this computer (mode "
              "%2): it is now readable by its owner only (mode %3).")
        .arg(native(keyFile), modeText(before), modeText(after));
}

QString KeyFileMode::Tightening::logLine() const
{
    if (!failure.isEmpty())
        return QStringLiteral("The private key %1 has the mode %2 and could not be made private: "
                              "%3.")
            .arg(native(keyFile), modeText(before), failure);
    return QStringLiteral("The private key %1 had the mode %2; it now has the mode %3.")
        .arg(native(keyFile), modeText(before), modeText(after));
}
