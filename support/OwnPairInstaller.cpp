/*
 * Moves a server's certificate and key between the own, staged and superseded folders of a PKI
 * tree. An object holds only the tree's paths and a flag for the wording of errors, so the outcome
 * of a call follows from what the folders hold at that moment. stage writes a new pair and then
 * clears what waited before it, install checks the pair and moves it into own, and tidy takes the
 * names still in use and clears the rest out of own and staged. These three begin with treeInside
 * and change nothing when it refuses.
 */
#include "OwnPairInstaller.h"

#include "CertificateDetails.h"
#include "CertificatePairCheck.h"
#include "PkiFolders.h"
#include "ProductSettings.h"
#include "SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>

#include <algorithm>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// A link does not count, even when it points to a regular file, so find and install only work with
// files that really lie in the folder.
bool isFile(const QString& folder, const QString& name)
{
    const QFileInfo info(QDir(folder).filePath(name));
    return !info.isSymLink() && info.isFile();
}

// System and Hidden bring in dangling links and dot files, which would otherwise stay in the
// folder unseen.
QFileInfoList everyEntry(const QString& folder)
{
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The path is made absolute once, so a later change of the working directory cannot move the tree.
// m_pki is built from m_configuration and relies on that member being declared first.
OwnPairInstaller::OwnPairInstaller(const QString& configurationFolder)
    : m_configuration(QDir(configurationFolder).absolutePath()),
      m_pki(QDir(m_configuration).filePath(QLatin1String(PkiFolders::Root)))
{
}

// Both paths become the PKI folder itself. treeInside measures against m_configuration, so this
// assignment is what narrows its limit from the configuration folder to the PKI folder; m_pkiOnly
// only selects the matching error text.
OwnPairInstaller OwnPairInstaller::forPkiFolder(const QString& pkiFolder)
{
    OwnPairInstaller installer;
    installer.m_pki = QDir(pkiFolder).absolutePath();
    installer.m_configuration = installer.m_pki;
    installer.m_pkiOnly = true;
    return installer;
}

QString OwnPairInstaller::ownFolder() const
{
    return m_pki + QLatin1Char('/') + QLatin1String(PkiFolders::Own);
}

QString OwnPairInstaller::stagedFolder() const
{
    return m_pki + QLatin1Char('/') + QLatin1String(PkiFolders::Staged);
}

QString OwnPairInstaller::supersededFolder() const
{
    return m_pki + QLatin1Char('/') + QLatin1String(PkiFolders::Superseded);
}

// Checks the root and its subfolders one by one, because each of them may be a link of its own.
// problem may be null here, unlike in stage and install, which write to it without asking.
bool OwnPairInstaller::treeInside(QString* problem) const
{
    const QString pki = m_pki;
    const QStringList folders{pki,
                              ownFolder(),
                              pki + QLatin1Char('/') + QLatin1String(PkiFolders::Trusted),
                              pki + QLatin1Char('/') + QLatin1String(PkiFolders::Rejected),
                              pki + QLatin1Char('/') + QLatin1String(PkiFolders::UserAccessControl),
                              pki + QLatin1Char('/') + QLatin1String(PkiFolders::UserCertificates),
                              supersededFolder(),
                              stagedFolder()};
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        // exists() follows a link and is false for a dangling one, so isSymLink() is asked as
        // well. A folder that is simply absent passes, since it can still be created in its place.
        if ((info.exists() || info.isSymLink()) &&
            (!SafeFile::isInside(folder, m_configuration) || !info.isDir())) {
            if (problem)
                *problem =
                    m_pkiOnly
                        ? tr("%1 leads outside the PKI folder %2 or is not a folder; the "
                             "certificate is not written there")
                              .arg(native(folder), native(m_configuration))
                        : tr("%1 leads outside the configuration folder %2 or is not a folder; "
                             "the certificate is not written there")
                              .arg(native(folder), native(m_configuration));
            return false;
        }
    }
    // The loop above accepts a link that stays inside the tree. For staged that is not enough: if
    // it pointed to own, stage and tidy would delete the server's files as leftovers.
    const QString staged = stagedFolder();
    if (QFileInfo(staged).isSymLink()) {
        if (problem)
            *problem = tr("%1 is a link, not a folder").arg(native(staged));
        return false;
    }
    return true;
}

// QDir::System adds the dangling links that QDir::Files alone leaves out, so tidy can move those
// out of own too.
QStringList OwnPairInstaller::pairEntries(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pem"), QStringLiteral("*.der")},
                                  QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

void OwnPairInstaller::freeNames(QString* certificateName, QString* keyName) const
{
    const QFileInfo certificate(*certificateName);
    const QFileInfo key(*keyName);
    auto taken = [this](const QString& name) {
        for (const QString& folder : {ownFolder(), supersededFolder()}) {
            const QFileInfo info(QDir(folder).filePath(name));
            // A dangling link does not exist for exists(), but it occupies the name all the same.
            if (info.exists() || info.isSymLink())
                return true;
        }
        return false;
    };
    QString c = *certificateName;
    QString k = *keyName;
    for (int n = 2; taken(c) || taken(k); ++n) {
        c = QStringLiteral("%1 (%2).%3")
                .arg(certificate.completeBaseName())
                .arg(n)
                .arg(certificate.suffix());
        k = QStringLiteral("%1 (%2).%3").arg(key.completeBaseName()).arg(n).arg(key.suffix());
    }
    *certificateName = c;
    *keyName = k;
}

// Works on a folder that is already there too: mkpath succeeds then, and owner and permissions are
// set again. problem must not be null.
bool OwnPairInstaller::prepareFolder(const QString& folder, QString* problem) const
{
    // Run as root on another account's configuration: the folder is that
    // account's, as the files SafeFile writes into it.
    if (!QDir().mkpath(folder)) {
        *problem = tr("The folder %1 cannot be created: %2")
                       .arg(native(folder), SafeFile::lastSystemReason());
        return false;
    }
    if (!SafeFile::giveToFolderOwner(folder, problem))
        return false;
    // A key waits here: only the owner may look, whatever the umask made of it.
    if (!QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                           QFileDevice::ExeOwner)) {
        *problem = tr("The folder %1 cannot be made private: %2")
                       .arg(native(folder), SafeFile::lastSystemReason());
        return false;
    }
    return true;
}

// Works in two phases. First both files are written, and any failure there goes through putBack;
// only then are the other entries of staged removed. The earlier pair is therefore still there
// until the new one is complete. A failure in the second phase does not fail the call, it is only
// reported through leftOver.
bool OwnPairInstaller::stage(const QString& certificateName, const QByteArray& certificate,
                             const QString& keyName, const QByteArray& key, QString* problem,
                             QList<QByteArray>* dropped, QStringList* leftOver,
                             QString* notRestored) const
{
    if (!treeInside(problem))
        return false;
    const QString staged = stagedFolder();
    if (!prepareFolder(staged, problem))
        return false;
    // Listed before anything is written, so the clean-up at the end goes through what waited
    // earlier and not through files made by this call.
    const QStringList before = QDir(staged).entryList(QDir::AllEntries | QDir::System |
                                                      QDir::Hidden | QDir::NoDotAndDotDot);
    struct NewFile
    {
        QString name;
        const QByteArray& data;
        bool privateKey;
    };
    const NewFile files[] = {{certificateName, certificate, false}, {keyName, key, true}};
    // A file of the new pair may carry the name of one waiting there: its
    // old bytes are kept to put back if a later step fails.
    QMap<QString, QByteArray> replaced;
    QStringList written;
    // Undoes the files listed in written: one that replaced another gets its old bytes back, one
    // that was new is removed. If the certificate replaced an older one and the key then fails,
    // only the certificate is in written and its old content returns. The result is false in every
    // case, so a failing step can return putBack() directly.
    const auto putBack = [&]() {
        for (const NewFile& file : files) {
            if (!written.contains(file.name))
                continue;
            const QString path = QDir(staged).filePath(file.name);
            QString error;
            const bool back =
                replaced.contains(file.name)
                    ? SafeFile::write(path, replaced.value(file.name),
                                      file.privateKey ? SafeFile::OwnerOnly : SafeFile::Shared,
                                      &error)
                    : SafeFile::remove(path, &error);
            // The error of the failed restore takes the place of the one that started the undo, so
            // that problem explains the path in notRestored.
            if (!back && notRestored) {
                *notRestored = path;
                *problem = error;
            }
        }
        return false;
    };
    for (const NewFile& file : files) {
        const QString path = QDir(staged).filePath(file.name);
        const QFileInfo existing(path);
        if (existing.isFile() && !existing.isSymLink()) {
            QByteArray old;
            if (!SafeFile::readRegularFile(path, &old, problem, PkiFolders::FileReadLimit))
                return putBack();
            // The same bytes are already waiting, so the file is not written. It is in neither
            // replaced nor written, and putBack leaves it alone.
            if (old == file.data)
                continue;
            replaced.insert(file.name, old);
        }
        // Equal bytes are not enough: the file must also be recognised as what it is meant to be,
        // a private key or a certificate.
        const auto readsBack = [&file](const QString& writtenPath, QString* error) {
            const CertificateDetails details = CertificateDetails::fromFile(writtenPath);
            const bool complete =
                SafeFile::hasContent(writtenPath, file.data) &&
                (file.privateKey ? details.kind() == CertificateDetails::PrivateKey
                                 : details.isCertificate());
            if (!complete)
                *error = tr("\"%1\" does not read back as written").arg(native(writtenPath));
            return complete;
        };
        if (!SafeFile::write(path, file.data,
                             file.privateKey ? SafeFile::OwnerOnly : SafeFile::Shared, problem,
                             readsBack))
            return putBack();
        written << file.name;
    }
    // At most one pair waits: the one the section names from now on.
    for (const QString& name : before) {
        // These names now belong to the new pair, also when the file was there before and was
        // replaced or left as it was.
        if (name == certificateName || name == keyName)
            continue;
        const QString path = QDir(staged).filePath(name);
        QByteArray data;
        // The bytes are read before the removal, as they are gone afterwards. Only .der files that
        // are not links are collected; keys are removed without being reported.
        if (dropped && name.endsWith(QLatin1String(".der")) && !QFileInfo(path).isSymLink() &&
            SafeFile::readRegularFile(path, &data, nullptr, PkiFolders::FileReadLimit))
            *dropped << data;
        QString error;
        if (!SafeFile::remove(path, &error) && leftOver)
            *leftOver << error;
    }
    return true;
}

// own comes first, so a name present in both folders means the file the server reads. install
// relies on this to put together a pair that is split between the two.
QString OwnPairInstaller::find(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    for (const QString& folder : {ownFolder(), stagedFolder()}) {
        if (isFile(folder, name))
            return QDir(folder).filePath(name);
    }
    return QString();
}

// Can be repeated: files already in own are skipped, not overwritten, and only missing ones are
// moved. problem must not be null, while installed may be.
bool OwnPairInstaller::install(const QString& certificateName, const QString& keyName,
                               QString* problem, bool* installed) const
{
    if (installed)
        *installed = false;
    if (certificateName.isEmpty() || keyName.isEmpty()) {
        *problem = tr("the configuration names no certificate");
        return false;
    }
    if (!treeInside(problem))
        return false;
    const QString own = ownFolder();
    const QString staged = stagedFolder();
    if (!isFile(own, certificateName) || !isFile(own, keyName)) {
        // Whoever staged it, own gets only a pair the server can use.
        QByteArray certificate;
        QByteArray key;
        QString reason;
        // After an interrupted install the certificate may be in own and the key still in staged.
        // Each is looked up separately, and the check below matches them across the two folders.
        const QString certificatePath = find(certificateName);
        const QString keyPath = find(keyName);
        if (certificatePath.isEmpty() || keyPath.isEmpty()) {
            *problem = tr("%1 is neither in %2 nor in %3")
                           .arg(certificatePath.isEmpty() ? certificateName : keyName, native(own),
                                native(staged));
            return false;
        }
        // The order matters: the key is compared only with a certificate that was read and is in
        // DER form. The DER check gives no reason of its own, which is why an empty reason is
        // reported as that case.
        if (!SafeFile::readRegularFile(certificatePath, &certificate, &reason,
                                       PkiFolders::FileReadLimit) ||
            !CertificatePairCheck::isDerCertificate(certificate) ||
            !SafeFile::readRegularFile(keyPath, &key, &reason, PkiFolders::FileReadLimit) ||
            !CertificatePairCheck::keyMatches(key, ProductSettings::privateKeyPassword(),
                                              certificate, &reason)) {
            *problem = tr("%1 and %2 are no pair the server can use: %3")
                           .arg(native(certificatePath), native(keyPath),
                                reason.isEmpty() ? tr("not a certificate in DER form") : reason);
            return false;
        }
        // Reached only once the pair has passed, so a refused pair does not create own.
        if (!QDir().mkpath(own) || !SafeFile::giveToFolderOwner(own, nullptr)) {
            *problem = tr("The folder %1 cannot be created: %2")
                           .arg(native(own), SafeFile::lastSystemReason());
            return false;
        }
    }
    // Each file on its own: a kill between the two leaves one in each
    // folder, and the next install finishes the pair.
    for (const QString& name : {certificateName, keyName}) {
        if (isFile(own, name))
            continue;
        const QString source = QDir(staged).filePath(name);
        const QString target = QDir(own).filePath(name);
        const SafeFile::Access access = name == keyName ? SafeFile::OwnerOnly : SafeFile::Shared;
        // A rename inside the tree writes nothing, so a full disk cannot stop
        // it; another file system gets a verified copy.
        QString reason;
        if (!SafeFile::rename(source, target, &reason)) {
            // The copy is compared with the staged file itself, and the staged file is removed
            // only after the copy has succeeded. Until then the key or certificate still exists in
            // staged.
            const auto sameAsStaged = [&source](const QString& written, QString* error) {
                if (SafeFile::sameContent(written, source))
                    return true;
                *error = tr("the copy does not hold what %1 holds").arg(native(source));
                return false;
            };
            if (!SafeFile::copy(source, target, access, problem, sameAsStaged))
                return false;
            SafeFile::remove(source, nullptr);
        }
        // Set again after the move, because a renamed file keeps the permissions it had in staged.
        if (access == SafeFile::OwnerOnly)
            QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (installed)
            *installed = true;
    }
    // A staged copy of what own already holds is not waiting for anything.
    for (const QString& name : {certificateName, keyName}) {
        // Only an identical copy is removed. A staged file with the same name but other content
        // stays, as own does not hold what it holds.
        const QString waiting = QDir(staged).filePath(name);
        if (isFile(staged, name) && SafeFile::sameContent(waiting, QDir(own).filePath(name)))
            SafeFile::remove(waiting, nullptr);
    }
    return true;
}

// Own and staged are handled independently: when superseded cannot be prepared, the entries of own
// stay and staged is still cleaned. With an empty keep, every pair entry of own is set aside. The
// returned list holds only certificates that really left their folder.
QList<QByteArray> OwnPairInstaller::tidy(const QStringList& keep, QStringList* problems) const
{
    QList<QByteArray> setAside;
    QString problem;
    const auto log = [problems](const QString& line) {
        if (problems)
            *problems << line;
    };
    if (!treeInside(&problem)) {
        log(QStringLiteral("The PKI tree is not tidied: %1").arg(problem));
        return setAside;
    }
    const QString own = ownFolder();
    const QString superseded = supersededFolder();
    QStringList leaving;
    for (const QString& name : pairEntries(own)) {
        if (!keep.contains(name))
            leaving << name;
    }
    if (!leaving.isEmpty() && prepareFolder(superseded, &problem)) {
        for (const QString& name : leaving) {
            const QString from = QDir(own).filePath(name);
            QByteArray certificate;
            // Read before the rename, while the file is still at this path. If reading fails the
            // array stays empty; the file is moved all the same but not returned.
            if (name.endsWith(QLatin1String(".der")) && !QFileInfo(from).isSymLink())
                SafeFile::readRegularFile(from, &certificate, nullptr, PkiFolders::FileReadLimit);
            // superseded may already hold a file of this name from an earlier round, so a free one
            // is chosen instead of replacing it.
            const QString to = QDir(superseded).filePath(SafeFile::freeName(superseded, name));
            if (!SafeFile::rename(from, to, &problem)) {
                log(QStringLiteral("%1 cannot be set aside: %2").arg(native(from), problem));
                continue;
            }
            if (!certificate.isEmpty())
                setAside << certificate;
        }
    } else if (!leaving.isEmpty()) {
        log(QStringLiteral("The replaced certificate cannot be set aside: %1").arg(problem));
    }
    // What a closed or killed session staged and never saved.
    for (const QFileInfo& entry : everyEntry(stagedFolder())) {
        // isDir() follows links, so a link to a folder is left in place just like a real
        // subfolder.
        if (keep.contains(entry.fileName()) || entry.isDir())
            continue;
        QByteArray certificate;
        if (entry.suffix() == QLatin1String("der") && !entry.isSymLink())
            SafeFile::readRegularFile(entry.absoluteFilePath(), &certificate, nullptr,
                                      PkiFolders::FileReadLimit);
        if (SafeFile::remove(entry.absoluteFilePath(), nullptr) && !certificate.isEmpty())
            setAside << certificate;
    }
    return setAside;
}

// Files are grouped by their name without the last suffix, so server.der and server.pem count as
// one pair. Files in named are left out of the groups and do not use up any of the keep places.
void OwnPairInstaller::pruneSuperseded(int keep, const QStringList& named) const
{
    const QDir superseded(supersededFolder());
    QMap<QString, QDateTime> newest;
    const QFileInfoList files = superseded.entryInfoList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (named.contains(file.fileName()))
            continue;
        const QString base = file.completeBaseName();
        const QDateTime time = file.lastModified();
        // The younger of its files gives a group its age. This is the time the content was last
        // written, not the time it was set aside, since a rename leaves it unchanged.
        if (!newest.contains(base) || newest.value(base) < time)
            newest.insert(base, time);
    }
    QList<QPair<QDateTime, QString>> groups;
    for (auto it = newest.begin(); it != newest.end(); ++it)
        groups.append({it.value(), it.key()});
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    // Groups are sorted newest first, so the first keep of them survive. With keep 2 and groups
    // from 10:00, 9:00 and 8:00, only index 2, the one from 8:00, is removed. With no more groups
    // than keep, the loop does not run.
    for (int i = keep; i < groups.size(); ++i) {
        for (const QFileInfo& file : files) {
            if (file.completeBaseName() == groups.at(i).second && !named.contains(file.fileName()))
                SafeFile::remove(file.absoluteFilePath(), nullptr);
        }
    }
}
