/*
 * Keeps an in-memory picture of a PKI folder so that the lists and file operations need not parse
 * a file again while it is unchanged. A path first passes through the parse cache, is then
 * registered under its folder, and a certificate also goes into the thumbprint and subject tables.
 * Revocation lists are judged separately: updateRevocations() matches the registered lists with
 * signers found by subject and stores the outcome. signerOf() and revokedBy() answer from that
 * stored outcome, so updateRevocations() has to run after certificates or lists change.
 */
#include "PkiFolderIndex.h"

#include <PkiFolders.h>
#include <SafeFile.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Indexed by the Folder enum, so the order here must stay that of the enum: Own, Trusted,
// Rejected, Issuers, Crl. FolderCount is no valid index.
const char* const FolderNames[] = {PkiFolders::Own, PkiFolders::Trusted, PkiFolders::Rejected,
                                   PkiFolders::Issuers, PkiFolders::Crl};

} // namespace

PkiFolderIndex::PkiFolderIndex(const QString& pkiFolder) : m_pkiFolder(pkiFolder) {}

QString PkiFolderIndex::pkiFolder() const
{
    return m_pkiFolder;
}

QString PkiFolderIndex::folderPath(Folder folder) const
{
    return QDir(m_pkiFolder).absoluteFilePath(QLatin1String(FolderNames[folder]));
}

QFileInfoList PkiFolderIndex::filesIn(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

const PkiFolderIndex::Entry& PkiFolderIndex::entry(const QString& path, bool asList)
{
    return entry(path, QFileInfo(path), asList);
}

// The returned reference points into m_cache: take what you need from it before the cache is
// changed again.
const PkiFolderIndex::Entry& PkiFolderIndex::entry(const QString& path, const QFileInfo& info,
                                                   bool asList)
{
    const auto found = m_cache.constFind(path);
    // The kind counts too: an entry read as a certificate has no revocation list in it, so asking
    // for the same path as a list must parse it anew.
    if (found != m_cache.constEnd() && found->size == info.size() &&
        found->modified == info.lastModified() && found->list == asList)
        return *found;
    Entry read;
    read.size = info.size();
    read.modified = info.lastModified();
    read.list = asList;
    QByteArray data;
    // A file that cannot be read still gets an entry, with empty contents, and is not tried again
    // until its size, time or kind differs.
    if (SafeFile::readRegularFile(path, &data, nullptr)) {
        if (asList)
            read.revocationList = RevocationList::fromData(data);
        else
            read.certificate = CertificateDetails::fromData(data);
    }
    ++m_parses;
    return *m_cache.insert(path, read);
}

// Gives a copy; for an unknown path it is a default Entry with size -1.
PkiFolderIndex::Entry PkiFolderIndex::known(const QString& path) const
{
    return m_cache.value(path);
}

CertificateDetails PkiFolderIndex::certificate(const QString& path) const
{
    return m_cache.value(path).certificate;
}

RevocationList PkiFolderIndex::revocationList(const QString& path) const
{
    return m_cache.value(path).revocationList;
}

int PkiFolderIndex::parses() const
{
    return m_parses;
}

// Takes size and time from the disk after the write or move, so that the next entry() call finds
// them equal and does not parse.
void PkiFolderIndex::remember(const QString& path, const Entry& known)
{
    const QFileInfo info(path);
    Entry entry = known;
    entry.size = info.size();
    entry.modified = info.lastModified();
    m_cache.insert(path, entry);
}

void PkiFolderIndex::remember(const QString& path, const CertificateDetails& details)
{
    Entry entry;
    entry.certificate = details;
    remember(path, entry);
}

void PkiFolderIndex::remember(const QString& path, const RevocationList& list)
{
    Entry entry;
    // Without this flag entry() with asList set would see a mismatch and read the file again.
    entry.list = true;
    entry.revocationList = list;
    remember(path, entry);
}

// Carries the parsed contents over to the new path and stamps them with the new file's size and
// time. Does nothing when the old path was never read.
void PkiFolderIndex::moved(const QString& from, const QString& to)
{
    if (m_cache.contains(from))
        remember(to, m_cache.take(from));
}

bool PkiFolderIndex::update(Folder folder, const QString& path)
{
    return update(folder, path, QFileInfo(path));
}

bool PkiFolderIndex::update(Folder folder, const QString& path, const QFileInfo& info)
{
    // A link that leads nowhere is listed too: it takes the name.
    if ((!info.exists() && !info.isSymLink()) || info.isDir()) {
        forget(path);
        return false;
    }
    // The reference stays good across forget() below, which takes out the registration but leaves
    // the cache entry alone.
    const Entry& read = entry(path, info, folder == CrlFolder);
    // Out of the indexes with what it was, in with what it is.
    forget(path);
    // Starts with an empty thumbprint and subject. They stay empty for lists and for files that
    // hold no certificate, which are registered all the same so that they can be listed.
    Registration registration{folder, QString(), QByteArray()};
    if (folder != CrlFolder && read.certificate.isCertificate()) {
        registration.thumbprint = read.certificate.thumbprint();
        m_thumbprints[folder].insert(registration.thumbprint, path);
        // Rejected certificates stay out of the subject table, so they are not found as signers of
        // a revocation list.
        if (folder == TrustedFolder || folder == IssuersFolder) {
            registration.subject = read.certificate.subjectNameDer();
            m_subjects.insert(registration.subject, path);
        }
    }
    m_registered.insert(path, registration);
    return true;
}

void PkiFolderIndex::scan()
{
    for (Folder folder : {TrustedFolder, RejectedFolder, IssuersFolder, CrlFolder}) {
        for (const QFileInfo& file : filesIn(folderPath(folder)))
            update(folder, file.absoluteFilePath(), file);
    }
    // Runs after the loop because a list can only be matched once the trusted and issuer
    // certificates are registered.
    updateRevocations();
}

void PkiFolderIndex::forget(const QString& path)
{
    const auto old = m_registered.constFind(path);
    if (old == m_registered.constEnd())
        return;
    // Removes the exact pair of key and path, so another file with the same certificate or subject
    // keeps its place. An empty key that was never inserted removes nothing.
    m_thumbprints[old->folder].remove(old->thumbprint, path);
    m_subjects.remove(old->subject, path);
    m_registered.erase(old);
}

bool PkiFolderIndex::isRegistered(const QString& path) const
{
    return m_registered.contains(path);
}

QStringList PkiFolderIndex::registeredIn(Folder folder) const
{
    QStringList paths;
    for (auto it = m_registered.constBegin(); it != m_registered.constEnd(); ++it) {
        if (it->folder == folder)
            paths << it.key();
    }
    // The hash has no fixed order; sorting gives callers that go through the files the same order
    // each time.
    paths.sort();
    return paths;
}

QString PkiFolderIndex::withThumbprint(Folder folder, const QString& thumbprint) const
{
    // When several files hold the same certificate, this is the one registered last.
    return m_thumbprints[folder].value(thumbprint);
}

QStringList PkiFolderIndex::withSubject(const QByteArray& subject) const
{
    return m_subjects.values(subject);
}

QList<CertificateDetails> PkiFolderIndex::certificatesIn(Folder folder) const
{
    QList<CertificateDetails> result;
    for (auto it = m_registered.constBegin(); it != m_registered.constEnd(); ++it) {
        // An empty thumbprint marks a registered file that holds no certificate.
        if (it->folder == folder && !it->thumbprint.isEmpty())
            result << m_cache.value(it.key()).certificate;
    }
    return result;
}

QList<RevocationList> PkiFolderIndex::revocationLists() const
{
    QList<RevocationList> lists;
    for (const QString& path : registeredIn(CrlFolder)) {
        const RevocationList list = m_cache.value(path).revocationList;
        if (list.isValid())
            lists << list;
    }
    return lists;
}

bool PkiFolderIndex::isSignedBy(const QString& listPath, const QString& certificatePath)
{
    const RevocationList list = m_cache.value(listPath).revocationList;
    const CertificateDetails certificate = m_cache.value(certificatePath).certificate;
    // Keyed by content, not by path, so a result survives a move or rename, and a changed list or
    // certificate gets a key of its own.
    const QString key = list.thumbprint() + certificate.thumbprint();
    const auto found = m_signatureChecks.constFind(key);
    if (found != m_signatureChecks.constEnd())
        return *found;
    return *m_signatureChecks.insert(key, list.isSignedBy(certificate));
}

PkiFolderIndex::RevocationChange PkiFolderIndex::updateRevocations()
{
    QMultiHash<QByteArray, QString> verified;
    QHash<QString, QString> signers;
    for (const QString& path : registeredIn(CrlFolder)) {
        const RevocationList list = m_cache.value(path).revocationList;
        if (!list.isValid())
            continue;
        // Several certificates can share a subject, for example after an authority renewed its
        // key, so each is tried until one verifies. A list gets one signer at most.
        for (const QString& candidate : m_subjects.values(list.issuerNameDer())) {
            if (isSignedBy(path, candidate)) {
                verified.insert(list.issuerNameDer(), path);
                signers.insert(path, candidate);
                break;
            }
        }
    }
    // Only the certificates of issuers whose lists changed can change.
    RevocationChange change;
    // Names from the new and the previous table together, so that an issuer whose last list went
    // away is compared too. keys() repeats a name for each of its lists; the set drops the
    // repeats.
    QSet<QByteArray> issuers;
    for (const QByteArray& name : verified.keys() + m_lists.keys())
        issuers.insert(name);
    for (const QByteArray& name : qAsConst(issuers)) {
        const QStringList before = m_lists.values(name);
        const QStringList after = verified.values(name);
        if (QSet<QString>(before.begin(), before.end()) !=
            QSet<QString>(after.begin(), after.end()))
            change.issuers.insert(name);
    }
    change.signersChanged = signers != m_listSigner;
    m_lists = verified;
    m_listSigner = signers;
    return change;
}

QString PkiFolderIndex::signerOf(const QString& listPath) const
{
    return m_listSigner.value(listPath);
}

QString PkiFolderIndex::revokedBy(const CertificateDetails& details) const
{
    // Looks only at lists that verified in the last updateRevocations(), so an unsigned or
    // unmatched list revokes nothing here.
    for (const QString& list : m_lists.values(details.issuerNameDer())) {
        if (m_cache.value(list).revocationList.revokes(details))
            return list;
    }
    return QString();
}
