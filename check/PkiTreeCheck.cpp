/*
 * Examines a configuration's PKI tree on disk and appends what it finds to a report. The main
 * check goes from the folders that must exist, through links and stray entries, to the trusted
 * certificates; links to nothing are collected while links are judged and reported with the stray
 * entries, so that order has to stay. Each entry read becomes either certificate details or a
 * problem text: the stray part reports those with a problem, the trusted part skips them. File
 * permissions are a separate check that appends one item of its own.
 */
#include "PkiTreeCheck.h"

#include "CheckItems.h"

#include <KeyFileMode.h>
#include <UAServerSection.h>

#include <CertificatePairCheck.h>
#include <PkiFolders.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>

using S = UAServerSection;

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// With sub left empty this is the PKI folder itself, without a trailing slash.
QString pkiPath(const QString& folder, const QString& sub = QString())
{
    const QString pki = QDir(folder).filePath(S::PkiFolder);
    return sub.isEmpty() ? pki : pki + QLatin1Char('/') + sub;
}

// A relative stored path is taken from the configuration's folder, an absolute one stays as it is.
// Cleaning the result lets it be compared as text with the path of a directory entry. An empty
// stored path gives the configuration's folder itself, which matches no entry of own.
QString resolved(const QString& folder, const QString& stored)
{
    return QDir::cleanPath(QDir(folder).absoluteFilePath(stored));
}

// System and Hidden are asked for because QDir otherwise leaves out broken links, pipes, devices
// and dot files on Unix, and those are entries the check has to report. A missing folder gives an
// empty list.
QFileInfoList entriesOf(const QString& folder)
{
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// A path as the shell takes it, spaces and brackets and all.
QString shellQuoted(const QString& path)
{
    QString quoted = native(path);
    // Inside single quotes a POSIX shell knows no escape, so each quote in the path closes the
    // quoting, adds an escaped quote and opens it again: a'b becomes 'a'\''b'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

bool PkiTreeCheck::isReplacedPair(const QList<QFileInfo>& entries)
{
    // The caller groups entries by base name, so a certificate without its key, or a pair with a
    // third file of the same name, is not a whole pair.
    if (entries.size() != 2)
        return false;
    QByteArray certificate;
    QByteArray key;
    for (const QFileInfo& entry : entries) {
        // isFile follows links, so links have to be ruled out by themselves.
        if (entry.isSymLink() || !entry.isFile())
            return false;
        // The suffix picks the buffer and is compared with its case: a file ending in .DER gets no
        // buffer and ends the test below.
        QByteArray* data = entry.suffix() == QLatin1String("der")   ? &certificate
                           : entry.suffix() == QLatin1String("pem") ? &key
                                                                    : nullptr;
        // A buffer already filled means a second file of the same kind; the pair needs one of
        // each.
        if (!data || !data->isEmpty() ||
            !SafeFile::readRegularFile(entry.absoluteFilePath(), data, nullptr,
                                       PkiFolders::FileReadLimit))
            return false;
    }
    return CertificatePairCheck::isDerCertificate(certificate) &&
           CertificatePairCheck::keyMatches(key, ProductSettings::privateKeyPassword(), certificate,
                                            nullptr);
}

PkiTreeCheck::File PkiTreeCheck::readFile(const QFileInfo& entry)
{
    File file;
    file.path = entry.absoluteFilePath();
    // exists follows a link to its target, so a link that does not exist is one to nothing. This
    // test comes first, as such an entry would otherwise be called not a plain file further down.
    if (entry.isSymLink() && !entry.exists()) {
        file.problem = tr("a link to nothing");
        return file;
    }
    // A link to a folder ends here too, since isDir follows it.
    if (entry.isDir()) {
        file.problem = tr("a folder");
        return file;
    }
    // A pipe or a device is never opened: reading one would wait or not end.
    if (!entry.isFile()) {
        file.problem = tr("not a plain file");
        return file;
    }
    QByteArray data;
    QString reason;
    if (!SafeFile::readRegularFile(file.path, &data, &reason, PkiFolders::FileReadLimit)) {
        file.problem = tr("cannot be read: %1").arg(reason);
        return file;
    }
    // The details are stored even when the data is no certificate; problem, not details, tells
    // whether the entry can be used.
    file.details = CertificateDetails::fromData(data);
    if (!file.details.isCertificate())
        file.problem = tr("not a certificate");
    return file;
}

QList<PkiTreeCheck::File> PkiTreeCheck::readFolder(const QString& folder)
{
    QList<File> files;
    for (const QFileInfo& entry : entriesOf(folder))
        files << readFile(entry);
    return files;
}

void PkiTreeCheck::check(const Input& s, CheckReport* report)
{
    const QString pki = pkiPath(s.folder);
    const QString userCertificates = pkiPath(s.folder, S::UserCertificatesFolder);

    QStringList required{pki, pkiPath(s.folder, S::OwnFolder), pkiPath(s.folder, S::TrustedFolder),
                         pkiPath(s.folder, S::RejectedFolder)};
    // The user certificates folder is required only while such certificates are accepted, but its
    // entries are looked through for strays in either case.
    if (s.certificateTokens)
        required << userCertificates;
    QStringList missing;
    for (const QString& folder : required) {
        // isDir follows links, so a link to a folder counts as present here; where it leads is
        // judged further down.
        if (!QFileInfo(folder).isDir())
            missing << native(folder);
    }
    const QString foldersTitle = tr("PKI folders");
    if (missing.isEmpty())
        report->add(CheckItems::PkiFolders, CheckReport::Ok, foldersTitle,
                    tr("The PKI folders are in place in %1.").arg(native(pki)));
    else
        report->add(
            CheckItems::PkiFolders, CheckReport::Error, foldersTitle,
            tr("These PKI folders are missing: %1.").arg(CheckItems::listed(missing)),
            // Saving makes them only when it issues a certificate.
            tr("Create the missing folders (empty ones will do): the server keeps the client "
               "certificates it trusts and those it rejected there."));

    // Links anywhere in the tree, and the pair the document names.
    QStringList outside;
    QStringList dangling;
    // Only links can lead out: a folder behind one is judged by its link.
    auto judge = [&](const QFileInfo& entry) {
        if (!entry.isSymLink())
            return;
        // A link to nothing does not count as leading outside. It is kept for the stray entries,
        // where it causes a warning and not an error.
        if (!entry.exists())
            dangling << native(entry.absoluteFilePath());
        else if (!SafeFile::isInside(entry.absoluteFilePath(), s.folder))
            outside << tr("%1 (leads to %2)")
                           .arg(native(entry.absoluteFilePath()), native(entry.symLinkTarget()));
    };
    const QFileInfo root(pki);
    // exists is false when the PKI folder is itself a broken link, hence the second test. The
    // iterator lists only what lies below the folder, so the folder is judged by itself first.
    if (root.exists() || root.isSymLink()) {
        judge(root);
        // Subdirectories without FollowSymlinks lists a linked folder but does not enter it, which
        // also keeps links that form a circle from being walked without end.
        QDirIterator it(pki, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            judge(it.fileInfo());
        }
    }
    for (const QString& stored : {S::certificatePath(s.root), S::privateKeyPath(s.root)}) {
        const QFileInfo named(resolved(s.folder, stored));
        // An empty name would resolve to the configuration's folder, so it is passed over. Leaving
        // out links keeps one that the walk above has already listed from appearing twice.
        if (!stored.isEmpty() && !named.isSymLink() &&
            !SafeFile::isInside(named.absoluteFilePath(), s.folder))
            outside << tr("%1 (named in the document)").arg(native(named.absoluteFilePath()));
    }
    const QString linksTitle = tr("Links in the PKI tree");
    if (outside.isEmpty())
        report->add(CheckItems::PkiLinks, CheckReport::Ok, linksTitle,
                    tr("Nothing in the PKI tree leads outside the configuration folder."));
    else
        report->add(
            CheckItems::PkiLinks, CheckReport::Error, linksTitle,
            tr("These lead outside the configuration folder: %1.").arg(CheckItems::listed(outside)),
            tr("Put the files themselves into the PKI tree and remove the links: the "
               "configurator does not write through them, and the server would trust what "
               "lies elsewhere."));

    // Stray entries: what the server cannot use where it looks.
    QStringList stray;
    for (const QString& link : dangling)
        stray << tr("%1 (a link to nothing)").arg(link);
    // Links to nothing were added from dangling just above; skipping them here keeps each from
    // being listed a second time with another reason.
    auto strayEntry = [&stray](const QFileInfo& entry, const QString& why) {
        if (!(entry.isSymLink() && !entry.exists()))
            stray << tr("%1 (%2)").arg(native(entry.absoluteFilePath()), why);
    };
    // These names may stand directly in the PKI folder. Being known does not mean that the
    // contents are examined: of the superseded, issuers and crl folders only the links are judged,
    // by the walk above.
    const QStringList known{S::OwnFolder,
                            S::TrustedFolder,
                            S::RejectedFolder,
                            QStringLiteral("UserAccessControl"),
                            QLatin1String(PkiFolders::Superseded),
                            QLatin1String(PkiFolders::Staged),
                            QLatin1String(PkiFolders::Issuers),
                            QLatin1String(PkiFolders::Crl)};
    for (const QFileInfo& entry : entriesOf(pki)) {
        // The name alone is not enough: a plain file under one of the known names is stray as
        // well. A link to a folder passes here, as isDir follows it.
        if (!entry.isDir() || !known.contains(entry.fileName()))
            strayEntry(entry, tr("not part of the PKI tree"));
    }
    for (const QFileInfo& entry :
         entriesOf(pkiPath(s.folder, QStringLiteral("UserAccessControl")))) {
        // The only entry allowed here is the user certificates folder, known by the last part of
        // its path.
        if (!entry.isDir() || entry.fileName() != QFileInfo(userCertificates).fileName())
            strayEntry(entry, tr("not part of the PKI tree"));
    }
    const QStringList named{resolved(s.folder, S::certificatePath(s.root)),
                            resolved(s.folder, S::privateKeyPath(s.root))};
    // A whole pair the document no longer names is the one a save replaced:
    // the next opening of the configuration sets it aside.
    QStringList replaced;
    QMap<QString, QList<QFileInfo>> unnamed;
    for (const QFileInfo& entry : entriesOf(pkiPath(s.folder, S::OwnFolder))) {
        // Grouped by the name up to its last dot, so a.b.der and a.b.pem meet under a.b. Files the
        // document names are left out, which means that an extra file sharing their base name
        // forms a group without them.
        if (!named.contains(QDir::cleanPath(entry.absoluteFilePath())))
            unnamed[entry.completeBaseName()] << entry;
    }
    for (auto it = unnamed.cbegin(); it != unnamed.cend(); ++it) {
        if (isReplacedPair(it.value())) {
            // The entries come sorted by name, so the first of the pair is the .der file; it
            // stands for both.
            replaced << native(it.value().first().absoluteFilePath());
            continue;
        }
        // Anything short of a whole matching pair is listed file by file, for instance a key left
        // without its certificate.
        for (const QFileInfo& entry : it.value())
            strayEntry(entry, tr("not the certificate or key the document names"));
    }
    // The trusted folder was already read by the caller and comes with the input, so only the
    // other two folders are read here.
    QList<File> files = s.trusted;
    for (const QString& folder : {pkiPath(s.folder, S::RejectedFolder), userCertificates})
        files << readFolder(folder);
    for (const File& file : files) {
        // Links to nothing also carry a problem from reading, but are in the list already. The
        // paths are compared in native form, as dangling stores them.
        if (!file.problem.isEmpty() && !dangling.contains(native(file.path)))
            stray << tr("%1 (%2)").arg(native(file.path), file.problem);
    }
    // A pair issued or imported and not saved yet waits in staged: it is the
    // server's next certificate, nothing to remove.
    QStringList waiting;
    for (const QFileInfo& entry : entriesOf(pkiPath(s.folder, QLatin1String(PkiFolders::Staged)))) {
        // The .der file stands for the waiting pair; its key is not mentioned. Here the suffix is
        // compared without regard to case.
        if (entry.isFile() &&
            entry.suffix().compare(QLatin1String("der"), Qt::CaseInsensitive) == 0)
            waiting << native(entry.absoluteFilePath());
    }
    // The text starts with a space because it is appended to whichever result follows. A waiting
    // certificate does not change how severe the result is.
    const QString waitingText =
        waiting.isEmpty()
            ? QString()
            : QLatin1Char(' ') + tr("A new certificate waits until the configuration is saved "
                                    "(the server uses it from then on): %1.")
                                     .arg(CheckItems::listed(waiting));
    const QString strayTitle = tr("Stray files");
    // Replaced pairs alone leave the item at Ok and are only named; a single stray entry makes it
    // a warning.
    if (stray.isEmpty() && replaced.isEmpty())
        report->add(CheckItems::PkiStray, CheckReport::Ok, strayTitle,
                    tr("The PKI tree holds no stray or unreadable files.") + waitingText);
    else if (stray.isEmpty())
        report->add(CheckItems::PkiStray, CheckReport::Ok, strayTitle,
                    tr("The PKI tree holds no stray or unreadable files. Replaced, set aside when "
                       "the configuration is next opened: %1.")
                            .arg(CheckItems::listed(replaced)) +
                        waitingText);
    else
        report->add(CheckItems::PkiStray, CheckReport::Warning, strayTitle,
                    tr("The server cannot use these: %1.").arg(CheckItems::listed(stray)) +
                        waitingText,
                    tr("Remove them or move them out of the PKI tree; a further certificate or "
                       "key in own makes the configurator issue a new certificate."));

    // Trusted certificates the server would refuse to use.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList unusable;
    int usable = 0;
    for (const File& file : s.trusted) {
        // Entries that are no certificate were reported with the stray files and are not counted
        // here.
        if (!file.problem.isEmpty())
            continue;
        const QString name = native(file.path);
        // The continue statements go on with the next file of the loop, so only a certificate
        // valid at this moment reaches the strength test and the count.
        switch (file.details.validityAt(now)) {
        case CertificateDetails::Expired:
            unusable << tr("%1 (expired on %2)")
                            .arg(name, CheckReport::timeText(file.details.validTo()));
            continue;
        case CertificateDetails::NotYetValid:
            unusable << tr("%1 (valid only from %2)")
                            .arg(name, CheckReport::timeText(file.details.validFrom()));
            continue;
        case CertificateDetails::Valid:
            break;
        }
        // A weak certificate matters only when a policy that needs SHA-256 is offered; otherwise
        // it counts as usable.
        if (s.sha256Policies && file.details.isTooWeakForBasic256Sha256()) {
            unusable << tr("%1 (too weak for Basic256Sha256: %2 bits, %3)")
                            .arg(name)
                            .arg(file.details.keySize())
                            .arg(file.details.signatureHash());
            continue;
        }
        ++usable;
    }
    const QString trustedTitle = tr("Trusted certificates");
    // With nothing unusable, a count of 0 means that the folder holds no certificate at all,
    // though it may hold entries already listed as stray.
    if (unusable.isEmpty())
        report->add(CheckItems::PkiTrusted, CheckReport::Ok, trustedTitle,
                    usable == 0
                        ? tr("No client certificate is trusted yet.")
                        : tr("Every trusted certificate is valid (%1 in all).").arg(usable));
    else
        report->add(
            CheckItems::PkiTrusted, CheckReport::Warning, trustedTitle,
            tr("Clients with these trusted certificates cannot connect: %1.")
                .arg(CheckItems::listed(unusable)),
            tr("Ask those clients' administrators for new certificates, or reject these in the "
               "certificate manager."));
}

void PkiTreeCheck::checkKeyMode(const QString& keyFile, const QString& ownFolder,
                                CheckReport* report)
{
    // open collects the sentences for the report, the other two the quoted paths for the command.
    // Key and folders are kept apart because they need different modes: 600 for a file, 700 for a
    // folder, which cannot be entered without its execute bit.
    QStringList open;
    QStringList keyFix;
    QStringList folderFix;
    if (KeyFileMode::keyTooOpen(keyFile)) {
        open << tr("the private key %1 can be read or written by other users of this computer "
                   "(mode %2)")
                    .arg(native(keyFile), KeyFileMode::modeText(KeyFileMode::mode(keyFile)));
        keyFix << shellQuoted(keyFile);
    }
    QStringList folders{ownFolder};
    const QString keyFolder = QFileInfo(keyFile).absolutePath();
    // The document may name a key outside own, and then both folders are examined. Comparing
    // cleaned paths keeps one folder written in two ways from being reported twice.
    if (QDir::cleanPath(keyFolder) != QDir::cleanPath(ownFolder))
        folders << keyFolder;
    for (const QString& folder : folders) {
        // Replacing a file is governed by the write permission of its folder, not by that of the
        // file, so a key with mode 600 can still be swapped in a folder others may write.
        if (!KeyFileMode::folderTooOpen(folder))
            continue;
        open << tr("other users of this computer may write %1 (mode %2) and so swap the key")
                    .arg(native(folder), KeyFileMode::modeText(KeyFileMode::mode(folder)));
        folderFix << shellQuoted(folder);
    }
    const QString title = tr("Private key kept private");
    if (open.isEmpty()) {
        report->add(CheckItems::CertificateKeyMode, CheckReport::Ok, title,
                    tr("Only its owner may read the private key %1.").arg(native(keyFile)));
        return;
    }
    // One command for each mode, with all its paths: an open key k and open folders a and b give
    // chmod 600 'k'; chmod 700 'a' 'b'.
    QStringList fix;
    if (!keyFix.isEmpty())
        fix << QStringLiteral("chmod 600 %1").arg(keyFix.join(QLatin1Char(' ')));
    if (!folderFix.isEmpty())
        fix << QStringLiteral("chmod 700 %1").arg(folderFix.join(QLatin1Char(' ')));
    // The hint about saving speaks of the key alone, so it is added only when the key itself is
    // too open; folders are left to the command.
    report->add(CheckItems::CertificateKeyMode, CheckReport::Error, title,
                tr("Others can reach the server's key: %1. Whoever copies it can pose as the "
                   "server.")
                    .arg(open.join(QStringLiteral("; "))),
                keyFix.isEmpty()
                    ? tr("Run %1 as the files' owner.").arg(fix.join(QStringLiteral("; ")))
                    : tr("Run %1 as the files' owner; saving the configuration in the "
                         "configurator makes the key private too.")
                          .arg(fix.join(QStringLiteral("; "))));
}
