/*
 * Installs signed certificates into one or more configurations. The input folder is read once into
 * the certificates and revocation lists that all imports share, and one moment is taken for all
 * validity tests. Each configuration then gets the newest certificate made for its private key,
 * provided it passes verification. Issuers, revocation lists and the new pair are written before
 * the document, so the stored document does not name a certificate that is not yet in place, and
 * files written so far are removed when a later step fails. A refused configuration does not stop
 * the others.
 */
#include "BatchImportCommand.h"

#include "ConfigurationLock.h"
#include "ConfigurationStore.h"

#include <ApplicationCertificateIssuer.h>
#include <DiscoveryTrustExchange.h>
#include <OwnPairInstaller.h>
#include <UAServerSection.h>

#include <CertificateChainVerifier.h>
#include <CertificateGeneratorContract.h>
#include <PkiFolders.h>
#include <SafeFile.h>
#include <TerminationSignals.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSet>

using S = UAServerSection;

namespace {

// Certificates and lists are small; a larger file is not one.
const qint64 InputReadLimit = 4 * 1024 * 1024;

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Moments are shown in UTC, whatever the time zone of the computer.
QString dateText(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODate);
}

// A certificate without a common name is called by its whole subject, so messages and file names
// still have something to show.
QString nameOf(const CertificateDetails& certificate)
{
    return certificate.commonName().isEmpty() ? certificate.subject() : certificate.commonName();
}

QString issuerNameOf(const CertificateDetails& certificate)
{
    return certificate.issuerCommonName().isEmpty() ? certificate.issuer()
                                                    : certificate.issuerCommonName();
}

// Files of the PKI tree are named as the generator names its own.
QString storeName(const QString& commonName, const QString& thumbprint, const QString& suffix)
{
    return CertificateGeneratorContract::storeFileName(commonName, thumbprint, suffix);
}

// QDir::Files alone leaves out hidden files and sub-folders, so neither is read, whether from the
// input folder or from the PKI tree.
QFileInfoList filesIn(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::Files, QDir::Name);
}

// One file may hold several certificates. A file that cannot be read is passed over without a
// message, and a missing folder gives an empty list.
QList<CertificateDetails> certificatesIn(const QString& folder)
{
    QList<CertificateDetails> found;
    for (const QFileInfo& file : filesIn(folder)) {
        QByteArray data;
        if (SafeFile::readRegularFile(file.absoluteFilePath(), &data, nullptr, InputReadLimit))
            found << CertificateDetails::allFromData(data);
    }
    return found;
}

QList<RevocationList> listsIn(const QString& folder)
{
    QList<RevocationList> found;
    for (const QFileInfo& file : filesIn(folder)) {
        QByteArray data;
        if (SafeFile::readRegularFile(file.absoluteFilePath(), &data, nullptr, InputReadLimit))
            found << RevocationList::allFromData(data);
    }
    return found;
}

// The files an import wrote, removed again when a later step fails.
class WrittenFiles
{
public:
    void add(const QString& path) { m_paths << path; }
    void removeAll()
    {
        // Removing a path that does not exist merely returns false, so a path may be added before
        // its file is written and may stay listed after the file has moved on. Folders created on
        // the way are not removed.
        for (const QString& path : qAsConst(m_paths))
            QFile::remove(path);
        m_paths.clear();
    }

private:
    QStringList m_paths;
};

} // namespace

int BatchImportCommand::run(const QString& folder, const QString& inputFolder)
{
    QList<BatchConfigurations::Entry> entries;
    QString error;
    // Both inputs are read before the first configuration is touched, so a wrong folder changes
    // nothing.
    if (!BatchConfigurations::list(folder, &entries, &error) || !readInput(inputFolder, &error)) {
        m_err << error << "\n";
        return Failure;
    }
    // Taken once, so that all configurations are judged at the same moment however long the run
    // takes.
    m_now = QDateTime::currentDateTimeUtc();

    int installed = 0;
    QStringList refused;
    for (const BatchConfigurations::Entry& entry : qAsConst(entries)) {
        // Asked between two configurations, when no import is half done.
        TerminationSignals::endIfPending();
        QString text;
        const Outcome outcome = importInto(entry, &text);
        m_out << entry.name << ": " << text << "\n";
        // An unchanged configuration counts with the installed ones, since the summary tells how
        // many have their signed certificate.
        if (outcome == Refused)
            refused << entry.name;
        else
            ++installed;
    }
    QStringList strays;
    for (const Signed& certificate : qAsConst(m_certificates)) {
        // The certificates of authorities come along as issuers and are not expected to match a
        // key, so they are not reported.
        if (!certificate.matched && !certificate.certificate.isCertificateAuthority())
            strays << tr("%1 (%2)").arg(nameOf(certificate.certificate), native(certificate.file));
    }
    for (const QString& stray : qAsConst(strays))
        m_out << tr("Matches no configuration's key: %1").arg(stray) << "\n";
    m_out << tr("%1 of %2 configurations have their signed certificate.")
                 .arg(installed)
                 .arg(entries.size());
    if (!refused.isEmpty())
        m_out << ' ' << tr("Refused: %1.").arg(refused.join(QStringLiteral(", ")));
    m_out << "\n";
    m_out.flush();
    return refused.isEmpty() ? AllInstalled : SomeRefused;
}

bool BatchImportCommand::readInput(const QString& inputFolder, QString* error)
{
    const QFileInfo info(inputFolder);
    if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
        *error = tr("The folder \"%1\" of signed certificates cannot be read.")
                     .arg(native(info.absoluteFilePath()));
        return false;
    }
    for (const QFileInfo& file : filesIn(info.absoluteFilePath())) {
        QByteArray data;
        QString reason;
        // One unreadable file costs a message, not the run.
        if (!SafeFile::readRegularFile(file.absoluteFilePath(), &data, &reason, InputReadLimit)) {
            m_err << tr("Skipped %1: %2.").arg(native(file.absoluteFilePath()), reason) << "\n";
            continue;
        }
        // The same bytes are parsed for both kinds, because a PEM file can hold certificates and
        // revocation lists together. Only a file that yields neither is reported as skipped.
        const QList<CertificateDetails> certificates = CertificateDetails::allFromData(data);
        const QList<RevocationList> lists = RevocationList::allFromData(data);
        for (const CertificateDetails& certificate : certificates)
            m_certificates << Signed{certificate, file.absoluteFilePath(), false};
        m_lists << lists;
        if (certificates.isEmpty() && lists.isEmpty())
            m_err << tr("Skipped %1: it holds no certificate and no revocation list (DER or PEM).")
                         .arg(native(file.absoluteFilePath()))
                  << "\n";
    }
    // A folder without a single certificate is no failure here; each configuration then finds no
    // match for its key and is refused on its own.
    return true;
}

BatchImportCommand::Outcome BatchImportCommand::importInto(const BatchConfigurations::Entry& entry,
                                                           QString* text)
{
    const QString unchanged = tr("the configuration is unchanged");
    // The text promises that the configuration is unchanged, so whatever has been written must be
    // removed before this is called.
    auto refuse = [&](const QString& reason) {
        *text = tr("refused, %1; %2.").arg(reason, unchanged);
        return Refused;
    };
    // As --complete: no configurator may save it meanwhile.
    QString reason;
    // The lock lives as long as this variable, that is until the method returns, and so covers
    // each step from reading the document to saving it.
    const std::shared_ptr<ConfigurationLock> lock =
        ConfigurationLock::acquire(entry.folder, &reason);
    if (!lock)
        return refuse(reason);
    QDomDocument document;
    // Whether the document can be written is asked now, so that the refusal comes before any file
    // has been created.
    if (!ConfigurationStore::read(entry.folder, &document, &reason) ||
        !ConfigurationStore::canWrite(entry.folder, &reason))
        return refuse(reason);
    // QDomElement shares its node with the document, so changes made through root are part of what
    // is saved at the end.
    const QDomElement root = document.documentElement();
    BatchConfigurations::Key key;
    if (!BatchConfigurations::readKey(root, entry.folder, &key, &reason))
        return refuse(reason);

    // The newest certificate for the key; the others stay unused.
    int leafIndex = -1;
    for (int i = 0; i < m_certificates.size(); ++i) {
        const CertificateDetails& certificate = m_certificates.at(i).certificate;
        if (certificate.publicKeyDer() != key.publicKeyDer)
            continue;
        // Older certificates for the same key are marked too, so that they do not appear among
        // those matching no configuration.
        m_certificates[i].matched = true;
        // The latest start of validity wins, not the latest end. The comparison is strict, so the
        // first one read is kept on a tie: with starts on day 10, 40 and 40 the second is chosen.
        if (leafIndex < 0 ||
            certificate.validFrom() > m_certificates.at(leafIndex).certificate.validFrom())
            leafIndex = i;
    }
    if (leafIndex < 0)
        return refuse(
            tr("no signed certificate carries the public key of its private key %1").arg(key.name));
    const CertificateDetails leaf = m_certificates.at(leafIndex).certificate;
    const OwnPairInstaller pairs(entry.folder);
    const QString currentName = ApplicationCertificateIssuer::namedPair(root).value(0);
    if (!currentName.isEmpty()) {
        const CertificateDetails current =
            CertificateDetails::fromFile(QDir(pairs.ownFolder()).filePath(currentName));
        // Compared by thumbprint, so importing the same files again ends here without writing.
        // This comes before the tests of refusal, so a certificate already in place is not judged
        // anew.
        if (current.thumbprint() == leaf.thumbprint()) {
            *text = tr("unchanged, \"%1\" is already its certificate.").arg(nameOf(leaf));
            return Unchanged;
        }
    }

    const QString pki = QDir(entry.folder).filePath(S::PkiFolder);
    QList<CertificateDetails> chain;
    QList<RevocationList> lists;
    // An empty answer means accepted, and only then is chain filled: the certificate itself at
    // index 0, its issuers from index 1.
    const QString refused = refusal(leaf, BatchConfigurations::identity(root), pki,
                                    S::securityFlags(root), &chain, &lists);
    if (!refused.isEmpty())
        return refuse(refused);
    // The last test before anything is written.
    if (!pairs.treeInside(&reason))
        return refuse(reason);

    // The chain first: the new certificate is of use only with its issuers.
    WrittenFiles written;
    const QString issuersFolder = QDir(pki).filePath(QLatin1String(PkiFolders::Issuers));
    const QString crlFolder = QDir(pki).filePath(QLatin1String(PkiFolders::Crl));
    QSet<QString> known;
    // An issuer already present in either folder is not written again; an authority among the
    // trusted certificates serves as well as one in issuers.
    for (const QString& folder :
         {issuersFolder, QDir(pki).filePath(QLatin1String(PkiFolders::Trusted))}) {
        for (const CertificateDetails& certificate : certificatesIn(folder))
            known << certificate.thumbprint();
    }
    QStringList newIssuers;
    // Starts at 1 because index 0 is the server's own certificate, which belongs in own and not
    // among the issuers.
    for (int i = 1; i < chain.size(); ++i) {
        const CertificateDetails& issuer = chain.at(i);
        if (known.contains(issuer.thumbprint()))
            continue;
        const QString target =
            QDir(issuersFolder)
                .filePath(storeName(nameOf(issuer), issuer.thumbprint(), QStringLiteral(".der")));
        // mkpath also succeeds when the folder is already there, so this holds for a tree that
        // never had issuers.
        if (!QDir().mkpath(issuersFolder) ||
            !SafeFile::write(target, issuer.der(), SafeFile::Shared, &reason)) {
            written.removeAll();
            return refuse(tr("the issuer certificate cannot be written to %1: %2")
                              .arg(native(target), reason));
        }
        // Added only after the write succeeded; an issuer file that was there before is never
        // listed and so survives a removal.
        written.add(target);
        known << issuer.thumbprint();
        newIssuers << nameOf(issuer);
    }
    QSet<QString> knownLists;
    for (const RevocationList& list : listsIn(crlFolder))
        knownLists << list.thumbprint();
    int newLists = 0;
    // Goes through the lists from the input folder only; those of the PKI tree are in place
    // already.
    for (const RevocationList& list : m_lists) {
        if (knownLists.contains(list.thumbprint()))
            continue;
        bool ours = false;
        // Only lists signed by an issuer of this chain are taken. One input folder can thus serve
        // configurations with different authorities without mixing their lists.
        for (int i = 1; i < chain.size() && !ours; ++i)
            ours = list.isSignedBy(chain.at(i));
        if (!ours)
            continue;
        const QString authority =
            list.issuerCommonName().isEmpty() ? list.issuer() : list.issuerCommonName();
        const QString target = QDir(crlFolder).filePath(
            storeName(authority, list.thumbprint(), QStringLiteral(".crl")));
        if (!QDir().mkpath(crlFolder) ||
            !SafeFile::write(target, list.der(), SafeFile::Shared, &reason)) {
            written.removeAll();
            return refuse(
                tr("the revocation list cannot be written to %1: %2").arg(native(target), reason));
        }
        written.add(target);
        // Noting the thumbprint keeps a list that occurs in two input files from being written and
        // counted twice.
        knownLists << list.thumbprint();
        ++newLists;
    }

    // The new pair (the certificate with a copy of the key) beside the old
    // one in own; the old pair stays until the configuration is next opened.
    QString certificateName = storeName(nameOf(leaf), leaf.thumbprint(), QStringLiteral(".der"));
    // Certificate and key share their base name, which is how the two are recognised as a pair:
    // a.b.der goes with a.b.pem.
    QString keyName = QFileInfo(certificateName).completeBaseName() + QStringLiteral(".pem");
    // May change both names, so the paths in own and staged are built only afterwards.
    pairs.freeNames(&certificateName, &keyName);
    const QString ownCertificate = QDir(pairs.ownFolder()).filePath(certificateName);
    const QString ownKey = QDir(pairs.ownFolder()).filePath(keyName);
    const QDir staged(pairs.stagedFolder());
    // Listed before staging begins, so that a pair staged only in part is removed as well.
    written.add(staged.filePath(certificateName));
    written.add(staged.filePath(keyName));
    // A pair left waiting in staged by a manager session that was never
    // saved gives way, as the next load would remove it.
    QList<QByteArray> dropped;
    // The pair goes to staged first and from there into own. dropped receives the certificates of
    // a waiting pair that had to give way.
    if (!pairs.stage(certificateName, leaf.der(), keyName, key.pem, &reason, &dropped) ||
        !pairs.install(certificateName, keyName, &reason)) {
        for (const QByteArray& certificate : qAsConst(dropped))
            DiscoveryTrustExchange::withdraw(certificate);
        // Free names: whatever of them is in own now is this import's.
        written.add(ownCertificate);
        written.add(ownKey);
        written.removeAll();
        return refuse(
            tr("the new pair cannot be put into %1: %2").arg(native(pairs.ownFolder()), reason));
    }
    // From here on a refusal also has to take the new pair out of own again.
    written.add(ownCertificate);
    written.add(ownKey);
    // This changes the document in memory only. Until the save below succeeds, the stored one
    // still names the old pair, so removing the new files is enough to go back.
    S::setOwnCertificate(root, certificateName, keyName);
    // The discovery server must trust the certificate the document names
    // before the document names it.
    bool listedAtDiscovery = false;
    // A server that is switched off or does not register needs no trust from the discovery server,
    // so that step is left out.
    if (S::serverEnabled(root) && S::discoveryRegistrationEnabled(root)) {
        const DiscoveryTrustExchange::Result trust =
            DiscoveryTrustExchange::ensure(entry.folder, ownCertificate);
        if (!trust.discoveryServerCertificate.isEmpty())
            S::setDiscoveryServerCertificate(root, trust.discoveryServerCertificate);
        // A discovery server that was located but did not take the certificate ends the import.
        // One that was not located causes only a message below, and the import goes on.
        if (!trust.ok && trust.located) {
            written.removeAll();
            return refuse(tr("the discovery server cannot be given the new certificate: %1")
                              .arg(trust.reason));
        }
        if (!trust.ok)
            m_err << tr("%1: the discovery server is not set up on this computer (%2); "
                        "registration stays as it is.")
                         .arg(entry.name, trust.reason)
                  << "\n";
        // Remembered so that a failed save withdraws the certificate only if it was listed there.
        listedAtDiscovery = trust.listedOurs;
    }
    // The save makes the import take effect. It comes last because everything before it can still
    // be undone.
    if (!ConfigurationStore::write(entry.folder, document, &reason)) {
        if (listedAtDiscovery)
            DiscoveryTrustExchange::withdraw(leaf.der());
        written.removeAll();
        return refuse(reason);
    }

    // Done only after the save: the pair that was waiting in staged has now given way to the one
    // the document names.
    for (const QByteArray& certificate : qAsConst(dropped))
        DiscoveryTrustExchange::withdraw(certificate);

    // value and not at: a chain without an issuer would give an empty certificate here instead of
    // an assertion.
    const CertificateDetails& signer = chain.value(1);
    *text = tr("installed \"%1\" signed by \"%2\" as %3 (valid to %4)")
                .arg(nameOf(leaf), nameOf(signer), certificateName, dateText(leaf.validTo()));
    if (!newIssuers.isEmpty())
        *text += QStringLiteral("; ") +
                 tr("issuers added: %1").arg(newIssuers.join(QStringLiteral(", ")));
    if (newLists > 0)
        *text += QStringLiteral("; ") + tr("revocation lists added: %1").arg(newLists);
    *text += QLatin1Char('.');
    return Installed;
}

// Returns the reason against the certificate, or an empty string when it may be installed. Tests
// of the certificate alone come first, then the chain up to its authority, then the strength the
// offered policies ask for. The first failure is the one reported.
QString BatchImportCommand::refusal(const CertificateDetails& leaf,
                                    const BatchConfigurations::Identity& identity,
                                    const QString& pkiFolder, int securityFlags,
                                    QList<CertificateDetails>* chain,
                                    QList<RevocationList>* lists) const
{
    const QString name = nameOf(leaf);
    switch (leaf.validityAt(m_now)) {
    case CertificateDetails::Expired:
        return tr("the certificate \"%1\" expired on %2").arg(name, dateText(leaf.validTo()));
    case CertificateDetails::NotYetValid:
        return tr("the certificate \"%1\" is not valid before %2")
            .arg(name, dateText(leaf.validFrom()));
    case CertificateDetails::Valid:
        break;
    }
    // The URI must match exactly, including case. A certificate without one gets its own message,
    // since there is nothing to compare.
    if (leaf.applicationUri() != identity.applicationUri)
        return leaf.applicationUri().isEmpty()
                   ? tr("the certificate \"%1\" names no application URI; the server's is \"%2\"")
                         .arg(name, identity.applicationUri)
                   : tr("the certificate \"%1\" carries the application URI \"%2\", but the "
                        "server's is \"%3\"")
                         .arg(name, leaf.applicationUri(), identity.applicationUri);
    for (const QString& host : identity.hostNames) {
        if (!leaf.namesHost(host))
            return tr("the certificate \"%1\" does not name the server's host \"%2\"")
                .arg(name, host);
    }

    // Issuers: what came with the certificates, those of the PKI tree, and
    // authorities among the trusted certificates.
    QList<CertificateDetails> issuers;
    for (const Signed& certificate : m_certificates) {
        // The certificate must not stand as a candidate for its own issuer; comparing thumbprints
        // also leaves out copies of it from other files. The rest go in unfiltered, authority or
        // not.
        if (certificate.certificate.thumbprint() != leaf.thumbprint())
            issuers << certificate.certificate;
    }
    issuers << certificatesIn(QDir(pkiFolder).filePath(QLatin1String(PkiFolders::Issuers)));
    for (const CertificateDetails& trusted :
         certificatesIn(QDir(pkiFolder).filePath(QLatin1String(PkiFolders::Trusted)))) {
        // The trusted folder also holds the certificates of clients, so only authorities are taken
        // from it.
        if (trusted.isCertificateAuthority())
            issuers << trusted;
    }
    *lists = m_lists;
    *lists << listsIn(QDir(pkiFolder).filePath(QLatin1String(PkiFolders::Crl)));
    // The lists of the input and of the PKI tree are used together, so a revocation known from an
    // earlier import still counts when the new files do not repeat it.
    const CertificateChainVerifier::Result verified =
        CertificateChainVerifier::verify(leaf, issuers, *lists, m_now);
    // The certificate a status is about can be any in the chain, not only the server's. For a
    // missing issuer it is the last one found, so its issuer field names the authority that is
    // lacking.
    const QString concerned = nameOf(verified.concerned);
    const QString issuer = issuerNameOf(verified.concerned);
    // Each status but Trusted returns its reason; Trusted goes on to the strength test.
    switch (verified.status) {
    case CertificateChainVerifier::Trusted:
        break;
    case CertificateChainVerifier::NoIssuer:
        return tr("no issuer: the certificate of \"%1\", which signed \"%2\", is neither among "
                  "the signed files nor in PKI_SECURITY/issuers or trusted")
            .arg(issuer, concerned);
    // This can speak of an authority because the server's own certificate was tested against the
    // same moment at the top.
    case CertificateChainVerifier::Expired:
        return tr("the certificate of the authority \"%1\" expired on %2")
            .arg(concerned, dateText(verified.concerned.validTo()));
    case CertificateChainVerifier::NotYetValid:
        return tr("the certificate of the authority \"%1\" is not valid before %2")
            .arg(concerned, dateText(verified.concerned.validFrom()));
    case CertificateChainVerifier::Revoked:
        return tr("the certificate \"%1\" is revoked by the revocation list of \"%2\"")
            .arg(concerned, issuer);
    case CertificateChainVerifier::BadSignature:
        return tr("the signature of \"%1\" does not verify with the key of its issuer \"%2\"")
            .arg(concerned, issuer);
    case CertificateChainVerifier::SelfSigned:
        return tr("the certificate \"%1\" is self-signed: it is not one a certificate "
                  "authority issued")
            .arg(concerned);
    case CertificateChainVerifier::NotAnAuthority:
        return tr("the certificate of \"%1\" is not a certificate authority: it cannot issue "
                  "certificates")
            .arg(concerned);
    case CertificateChainVerifier::Failed:
        return tr("the certificate \"%1\" cannot be verified: %2").arg(concerned, verified.detail);
    }
    // The manager asks, with No as its default; without a person the answer is no.
    if ((securityFlags & S::Sha256Policies) && leaf.isTooWeakForBasic256Sha256())
        return tr("the certificate \"%1\" is too weak for the SHA-256 policies the server "
                  "offers: %2")
            .arg(name, leaf.weaknessReasons().join(QStringLiteral(", ")));
    *chain = verified.chain;
    // Reached only when no test objected, right after chain was handed over; on a refusal the
    // caller's chain stays as it was.
    return QString();
}
