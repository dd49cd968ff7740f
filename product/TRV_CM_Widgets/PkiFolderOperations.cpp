/*
 * Carries out what the user does with certificates, private key pairs and revocation lists in a
 * PKI folder, and reports each outcome in a Result. An operation first reads and checks its input,
 * asks through m_ask where the user must agree, then writes or moves files and brings the index up
 * to date. A Result with neither done nor a text usually means that the user declined. Changes to
 * the server's own pair go through OwnCertificateIssuer into a staging folder and take effect once
 * the configuration is saved.
 */
#include "PkiFolderOperations.h"

#include "OwnCertificateIssuer.h"
#include "OwnCertificateRequest.h"

#include <CertificateGeneratorContract.h>
#include <CertificateHelpers.h>
#include <DateTexts.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// A moment as the lists and messages of the certificate manager show it,
// in the language of the catalogue the plug-in installed.
QString dateText(const QDateTime& moment)
{
    // The catalogue translates "en" to the name of its own locale; without a translation the dates
    // come out in English form.
    return DateTexts::moment(
        moment, QLocale(QCoreApplication::translate("CertificatesManager", "en",
                                                    "locale of the dates in the lists")));
}

// For messages only: paths stay in Qt's form with forward slashes everywhere else, since the index
// uses them as keys.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// Whether a folder entry of that name is there, a link that leads nowhere
// included: writing to it would replace the link.
bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Files of the PKI tree are named as the generator names its own.
QString storeName(const QString& commonName, const QString& thumbprint, const QString& suffix)
{
    return CertificateGeneratorContract::storeFileName(commonName, thumbprint, suffix);
}

// Falls back to the whole subject when a certificate has no common name, so that a message never
// shows an empty name where the subject has one.
QString nameOf(const CertificateDetails& details)
{
    return details.commonName().isEmpty() ? details.subject() : details.commonName();
}

QString issuerNameOf(const CertificateDetails& details)
{
    return details.issuerCommonName().isEmpty() ? details.issuer() : details.issuerCommonName();
}

QString issuerNameOf(const RevocationList& list)
{
    return list.issuerCommonName().isEmpty() ? list.issuer() : list.issuerCommonName();
}

QByteArray pemOf(const QByteArray& der)
{
    QByteArray pem = "-----BEGIN CERTIFICATE-----\n";
    const QByteArray base64 = der.toBase64();
    // PEM lines hold 64 characters. A DER of 1000 bytes gives 1336 base64 characters: 20 full
    // lines and a last one of 56.
    for (int i = 0; i < base64.size(); i += 64)
        pem += base64.mid(i, 64) + '\n';
    return pem + "-----END CERTIFICATE-----\n";
}

// What a file chosen for import holds, parsed by `parse`; empty with the
// reason in error (`nothing`, with %1 for the file, and the system's
// reason when the file could not be read).
template <typename T>
QList<T> readImport(const QString& source, QList<T> (*parse)(const QByteArray&),
                    const QString& nothing, QString* error)
{
    // Two failures end in the same empty list: the file could not be read, or it was read and
    // holds nothing of the kind. Only the first adds the system's reason. On success the error
    // text is left untouched.
    QByteArray data;
    QString readError;
    const bool read = SafeFile::readRegularFile(source, &data, &readError);
    const QList<T> found = read ? parse(data) : QList<T>();
    if (found.isEmpty()) {
        *error = nothing.arg(native(source));
        if (!read)
            *error += QLatin1Char('\n') + readError + QLatin1Char('.');
    }
    return found;
}

QString unquoted(QString value)
{
    // Takes off one pair of quotes. The size check keeps a value that is a single quote character,
    // which both starts and ends with it, from being cut.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

// The thumbprint of the certificate the discovery server presents, as its
// ualds.ini names it (CertificateFile, or the store of CertificateStorePath);
// empty when there is no discovery server or it has no readable certificate.
QString discoveryServerThumbprint()
{
    const QString settings = CertificateHelpers::expandPath(
        QStringLiteral("%ALLUSERSPROFILE%\\OPC Foundation\\UA\\Discovery\\ualds.ini"));
    if (settings.isEmpty())
        return QString();
    const QString section = QStringLiteral("PKI");
    QString certificate = unquoted(CertificateHelpers::LoadValueFromIniFile(
        settings, section, QStringLiteral("CertificateFile")));
    // CertificateFile takes precedence; the store is searched only when that setting is empty.
    if (certificate.isEmpty()) {
        const QString store = unquoted(CertificateHelpers::LoadValueFromIniFile(
            settings, section, QStringLiteral("CertificateStorePath")));
        if (store.isEmpty())
            return QString();
        const QDir certs(store + QStringLiteral("/own/certs"));
        // The name ualdscert.der wins. Otherwise a single .der file is taken; with several and
        // none of that name there is no telling which one is in use, and the result is empty.
        const QStringList files = certs.entryList({QStringLiteral("*.der")}, QDir::Files);
        if (files.contains(QStringLiteral("ualdscert.der")))
            certificate = certs.filePath(QStringLiteral("ualdscert.der"));
        else if (files.size() == 1)
            certificate = certs.filePath(files.first());
    }
    QByteArray data;
    if (certificate.isEmpty() ||
        !SafeFile::readRegularFile(QDir::fromNativeSeparators(certificate), &data, nullptr))
        return QString();
    const CertificateDetails details = CertificateDetails::fromData(data);
    return details.isCertificate() ? details.thumbprint() : QString();
}

} // namespace

PkiFolderOperations::PkiFolderOperations(PkiFolderIndex& index, const Identity& identity, Ask ask)
    : m_index(index), m_identity(identity), m_ask(std::move(ask))
{
}

// Reads the discovery server's settings and certificate again on each call, so a change there is
// seen at once.
bool PkiFolderOperations::isDiscoveryServers(const CertificateDetails& details)
{
    const QString thumbprint = discoveryServerThumbprint();
    // Without the check for empty, details without a thumbprint would count as the discovery
    // server's when no discovery server is found.
    return !thumbprint.isEmpty() && thumbprint == details.thumbprint();
}

// A free name needs no question and gives true. Callers ask this right before they write or move,
// after their other checks.
bool PkiFolderOperations::mayReplace(const QString& path) const
{
    if (!taken(path))
        return true;
    const QFileInfo info(path);
    return m_ask(tr("The folder \"%1\" already holds a file named \"%2\".\nReplace it?")
                     .arg(native(info.absolutePath()), info.fileName()));
}

bool PkiFolderOperations::mayTrust(const CertificateDetails& details, const QString& name) const
{
    const QString policies = m_identity.weakPolicies;
    // The question comes only when weakPolicies names something and the certificate is too weak;
    // in other cases trusting needs no consent here.
    if (policies.isEmpty() || !details.isTooWeakForBasic256Sha256())
        return true;
    return m_ask(
        tr("The certificate \"%1\" is too weak for %2: %3.\nClients and servers that use %2 "
           "refuse it, and while %2 is offered, the certificate manager moves it back to the "
           "rejected certificates each time it opens.\nTrust it anyway?")
            .arg(name, policies, details.weaknessReasons().join(QStringLiteral(", "))));
}

// Returns an empty text on success, also when the folder was there already, and the message to
// show on failure.
QString PkiFolderOperations::makeFolder(Folder folder) const
{
    const QString path = m_index.folderPath(folder);
    if (QDir().mkpath(path))
        return QString();
    // Qt's folder operations report no reason; the system's is still in errno.
    const QString reason = SafeFile::lastSystemReason();
    // The reason was taken before this line because building the message could run other system
    // calls that overwrite it.
    return tr("The folder \"%1\" could not be created: %2.").arg(native(path), reason);
}

// Moves one file between two folders of the index under its own name. Asks no question except
// about a name that is taken; trust() and reject() ask theirs before they call it.
PkiFolderOperations::Result PkiFolderOperations::move(const QString& path, Folder from, Folder to)
{
    Result result;
    // Named from the start, so the caller brings this row up to date even when the move fails or
    // is declined.
    result.changed << path;
    result.error = makeFolder(to);
    if (!result.error.isEmpty())
        return result;
    const QString target = m_index.folderPath(to);
    const QString name = fileName(path);
    const QString destination = QDir(target).absoluteFilePath(name);
    // Declined: neither done nor an error, so there is nothing to show.
    if (!mayReplace(destination))
        return result;
    // A replaced file keeps its content until the new one is complete; a
    // link at the destination is replaced, never written through.
    QString reason;
    if (!SafeFile::move(path, destination, SafeFile::Shared, &reason)) {
        result.error = tr("The file \"%1\" could not be moved to the folder \"%2\": %3.")
                           .arg(name, native(target), reason);
        // Looks at the source again, as the failure may come from the file having changed or gone.
        m_index.update(from, path);
        return result;
    }
    // Must come before the update of the destination: it hands over the parsed contents, so that
    // update() finds them and does not read the file again.
    m_index.moved(path, destination);
    // The file is gone from here, so this takes it out of the tables of the old folder.
    m_index.update(from, path);
    m_index.update(to, destination);
    result.changed << destination;
    result.shown = destination;
    result.done = true;
    return result;
}

PkiFolderOperations::Result PkiFolderOperations::trust(const QString& rejectedPath)
{
    // Judges the file as it is on disk now: entry() reads it again if it changed since it was
    // listed.
    if (!mayTrust(m_index.entry(rejectedPath, false).certificate, fileName(rejectedPath)))
        return Result();
    return move(rejectedPath, PkiFolderIndex::RejectedFolder, PkiFolderIndex::TrustedFolder);
}

PkiFolderOperations::Result PkiFolderOperations::reject(const QString& trustedPath)
{
    const CertificateDetails details = m_index.entry(trustedPath, false).certificate;
    const QString name =
        details.commonName().isEmpty() ? fileName(trustedPath) : details.commonName();
    QString question = tr("Reject the certificate \"%1\"?\nIt moves to the rejected "
                          "certificates: the application it belongs to can no longer connect "
                          "with security until you trust it again.")
                           .arg(name);
    // The warning is added to the one question, so the user still answers only once.
    if (isDiscoveryServers(details))
        question += QStringLiteral("\n\n") +
                    tr("This is the certificate of the discovery server. Without it the "
                       "server's registration at the discovery server fails.");
    if (!m_ask(question))
        return Result();
    return move(trustedPath, PkiFolderIndex::TrustedFolder, PkiFolderIndex::RejectedFolder);
}

PkiFolderOperations::Result PkiFolderOperations::remove(const QString& path)
{
    Result result;
    const QFileInfo file(path);
    if (!m_ask(tr("Delete the file \"%1\" from the folder \"%2\"?\nThis cannot be undone.")
                   .arg(file.fileName(), native(file.absolutePath()))))
        return result;
    // Set only after the user agreed, so a declined deletion leaves the Result empty.
    result.changed << path;
    QString reason;
    if (SafeFile::remove(path, &reason)) {
        // Takes out the registration, so lookups by thumbprint or subject no longer find the file.
        m_index.forget(path);
        result.done = true;
    } else {
        result.error = tr("The file \"%1\" could not be deleted: %2.").arg(native(path), reason);
    }
    return result;
}

// Moves the weak trusted certificates without asking, and does not look at weakPolicies: whether
// to run it is for the caller to decide. It works from the index, so the trusted folder must have
// been registered before, as scan() does.
PkiFolderOperations::Result PkiFolderOperations::rejectWeak()
{
    Result result;
    QStringList weak;
    for (const QString& path : m_index.registeredIn(PkiFolderIndex::TrustedFolder)) {
        if (m_index.certificate(path).isTooWeakForBasic256Sha256())
            weak << path;
    }
    QStringList moved;
    QStringList failed;
    const QString rejectedFolder = m_index.folderPath(PkiFolderIndex::RejectedFolder);
    // The folder is made once, and only when there is something to move. The reason for a failure
    // is kept here because it applies to each file of the loop below.
    const QString folderReason =
        weak.isEmpty() || QDir().mkpath(rejectedFolder) ? QString() : SafeFile::lastSystemReason();
    const QDir rejected(rejectedFolder);
    for (const QString& path : qAsConst(weak)) {
        const CertificateDetails details = m_index.certificate(path);
        const QString line = QStringLiteral("%1: %2").arg(
            fileName(path), details.weaknessReasons().join(QStringLiteral(", ")));
        // Without the folder no move can work, so each file is reported with the same reason and
        // left where it is.
        if (!folderReason.isEmpty()) {
            failed << QStringLiteral("%1: %2").arg(fileName(path), folderReason);
            continue;
        }
        QString name = fileName(path);
        QString reason;
        result.changed << path;
        if (taken(rejected.absoluteFilePath(name))) {
            // The same bytes are already rejected: the trusted copy can go
            // without losing anything. Otherwise keep both under a new name.
            if (SafeFile::sameContent(path, rejected.absoluteFilePath(name))) {
                if (SafeFile::remove(path, &reason))
                    moved << line;
                else
                    failed << QStringLiteral("%1: %2").arg(fileName(path), reason);
                // Run after success and failure alike: a deleted file drops out, one that could
                // not be deleted stays registered.
                m_index.update(PkiFolderIndex::TrustedFolder, path);
                continue;
            }
            // Another certificate has this name, so a free one is chosen instead of asking or
            // replacing.
            name = SafeFile::freeName(rejectedFolder, name);
        }
        const QString destination = rejected.absoluteFilePath(name);
        if (SafeFile::move(path, destination, SafeFile::Shared, &reason)) {
            // Before the two updates below, so that the file is not parsed again at its new place.
            m_index.moved(path, destination);
            moved << line;
        } else {
            failed << QStringLiteral("%1: %2").arg(fileName(path), reason);
        }
        // Both places are looked at again whatever the outcome, so the index follows what is on
        // disk even after a failed move.
        m_index.update(PkiFolderIndex::TrustedFolder, path);
        m_index.update(PkiFolderIndex::RejectedFolder, destination);
        result.changed << destination;
    }
    QString text;
    if (!moved.isEmpty())
        text = tr("These trusted certificates cannot be used with Basic256Sha256 and were moved "
                  "to the rejected certificates:\n%1")
                   .arg(moved.join(QLatin1Char('\n')));
    if (!failed.isEmpty()) {
        // If two of three certificates were moved and one failed, a single text tells both, with
        // an empty line between the parts.
        if (!text.isEmpty())
            text += QStringLiteral("\n\n");
        text += tr("These trusted certificates cannot be used with Basic256Sha256, but they could "
                   "not be moved to the rejected certificates:\n%1")
                    .arg(failed.join(QLatin1Char('\n')));
        // One failure makes the whole text an error, the part about the moved files included.
        result.error = text;
    } else {
        result.information = text;
    }
    // Also true when nothing was weak; both texts are empty then, and there is nothing to show.
    result.done = failed.isEmpty();
    return result;
}

// Takes the first certificate of a file into the trusted folder. The cases are tried in turn:
// trusted already, rejected before, new. Only the last writes a file.
PkiFolderOperations::Result PkiFolderOperations::importCertificate(const QString& source)
{
    Result result;
    const QFileInfo sourceInfo(source);
    const QList<CertificateDetails> found = readImport<CertificateDetails>(
        source, &CertificateDetails::allFromData,
        tr("The file \"%1\" is not a certificate (DER or PEM). It was not imported."),
        &result.error);
    // readImport() has put the reason into result.error already.
    if (found.isEmpty())
        return result;
    const CertificateDetails details = found.first();
    // A chain in one PEM file: the first is the peer's, the rest belong to
    // the issuers, which this import does not take.
    if (found.size() > 1 &&
        !m_ask(tr("The file \"%1\" holds %2 certificates. Only the first, \"%3\", is trusted "
                  "here; import the others on the Issuers tab.\nTrust the first?")
                   .arg(native(source))
                   .arg(found.size())
                   .arg(details.commonName().isEmpty() ? details.subject() : details.commonName())))
        return result;

    // Looks by thumbprint, so the same certificate is found under another file name.
    const QString known =
        m_index.withThumbprint(PkiFolderIndex::TrustedFolder, details.thumbprint());
    if (!known.isEmpty()) {
        result.information =
            tr("The certificate is already trusted (file \"%1\").").arg(fileName(known));
        // Not done, since nothing changed, but tab and shown still lead the user to the file that
        // is there.
        result.tab = PkiFolderIndex::TrustedFolder;
        result.shown = known;
        return result;
    }
    // Asked before the rejected folder is searched, so a weak certificate needs consent on either
    // way. The move below does not ask about it again.
    if (!mayTrust(details, sourceInfo.fileName()))
        return result;

    // Rejected before: trusting it moves that file, so there is no second copy.
    const QString rejected =
        m_index.withThumbprint(PkiFolderIndex::RejectedFolder, details.thumbprint());
    if (!rejected.isEmpty()) {
        // Replaces the whole Result, so tab and information have to be set after it.
        result = move(rejected, PkiFolderIndex::RejectedFolder, PkiFolderIndex::TrustedFolder);
        // Either an error or a declined replacement; both are passed on as they are.
        if (!result.done)
            return result;
        result.tab = PkiFolderIndex::TrustedFolder;
        result.information = tr("The certificate was among the rejected certificates "
                                "(file \"%1\"). It was moved to the trusted "
                                "certificates.")
                                 .arg(fileName(rejected));
        return result;
    }

    result.error = makeFolder(PkiFolderIndex::TrustedFolder);
    if (!result.error.isEmpty())
        return result;
    const QString trusted = m_index.folderPath(PkiFolderIndex::TrustedFolder);
    // The server reads DER: a PEM file is stored in its DER form.
    const QString suffix = sourceInfo.suffix().toLower();
    // "peer.v2.pem" becomes "peer.v2.der", while names ending in .der or .cer stay, whatever their
    // case. What is written is the DER form in each case.
    const QString name = (suffix == QLatin1String("der") || suffix == QLatin1String("cer"))
                             ? sourceInfo.fileName()
                             : sourceInfo.completeBaseName() + QStringLiteral(".der");
    const QString destination = QDir(trusted).absoluteFilePath(name);
    if (!mayReplace(destination))
        return result;
    QString reason;
    if (!SafeFile::write(destination, details.der(), SafeFile::Shared, &reason)) {
        result.error = tr("The certificate could not be written to \"%1\": %2.")
                           .arg(native(destination), reason);
        return result;
    }
    // First the contents, then the registration: update() finds the size and time just noted and
    // does not read back what was written.
    m_index.remember(destination, details);
    m_index.update(PkiFolderIndex::TrustedFolder, destination);
    result.changed << destination;
    result.tab = PkiFolderIndex::TrustedFolder;
    result.shown = destination;
    result.done = true;
    return result;
}

// Handles each certificate of the file by itself, so one that is refused does not stop the others.
// Each ends up in one of three lists, from which report() makes the text.
PkiFolderOperations::Result PkiFolderOperations::importIssuers(const QString& source)
{
    Result result;
    const QList<CertificateDetails> certificates = readImport<CertificateDetails>(
        source, &CertificateDetails::allFromData,
        tr("The file \"%1\" holds no certificate (DER or PEM). Nothing was imported."),
        &result.error);
    if (certificates.isEmpty())
        return result;
    result.error = makeFolder(PkiFolderIndex::IssuersFolder);
    if (!result.error.isEmpty())
        return result;
    QStringList imported;
    QStringList present;
    QStringList notImported;
    const QDir issuers(m_index.folderPath(PkiFolderIndex::IssuersFolder));
    for (const CertificateDetails& details : certificates) {
        const QString name = nameOf(details);
        // Also catches a certificate that occurs twice in the file: the first copy is registered
        // by the time the second is looked up.
        const QString known =
            m_index.withThumbprint(PkiFolderIndex::IssuersFolder, details.thumbprint());
        if (!known.isEmpty()) {
            present << tr("\"%1\": already among the issuer certificates (file \"%2\")")
                           .arg(name, fileName(known));
            continue;
        }
        // A certificate that may not issue others is of no use as an issuer and is refused here.
        if (!details.isCertificateAuthority()) {
            notImported << tr("\"%1\": not a certificate authority (its basic constraints do "
                              "not let it issue certificates)")
                               .arg(name);
            continue;
        }
        // The name is built with the thumbprint, and the write below asks no question about a file
        // that has this name.
        const QString destination = issuers.absoluteFilePath(
            storeName(details.commonName(), details.thumbprint(), QStringLiteral(".der")));
        QString reason;
        if (!SafeFile::write(destination, details.der(), SafeFile::Shared, &reason)) {
            notImported << QStringLiteral("\"%1\": %2").arg(name, reason);
            continue;
        }
        m_index.remember(destination, details);
        m_index.update(PkiFolderIndex::IssuersFolder, destination);
        result.changed << destination;
        imported << tr("\"%1\" as \"%2\"").arg(name, fileName(destination));
        // With several imported, the last one is the one shown.
        result.shown = destination;
    }
    result.tab = PkiFolderIndex::IssuersFolder;
    report(&result, imported, present, notImported);
    return result;
}

// Accepts a list only if a trusted or issuer certificate of its issuer's name verifies its
// signature, so the issuer has to be imported first. Each list is handled by itself, as in
// importIssuers().
PkiFolderOperations::Result PkiFolderOperations::importRevocationLists(const QString& source)
{
    Result result;
    const QList<RevocationList> lists = readImport<RevocationList>(
        source, &RevocationList::allFromData,
        tr("The file \"%1\" holds no revocation list (DER or PEM). Nothing was imported."),
        &result.error);
    if (lists.isEmpty())
        return result;
    result.error = makeFolder(PkiFolderIndex::CrlFolder);
    if (!result.error.isEmpty())
        return result;
    QStringList imported;
    QStringList present;
    QStringList notImported;
    for (const RevocationList& list : lists) {
        const QString issuer = issuerNameOf(list);
        // The name alone only narrows the search; the signature check below decides.
        const QStringList candidates = m_index.withSubject(list.issuerNameDer());
        if (candidates.isEmpty()) {
            notImported << tr("The revocation list of \"%1\": its issuer is neither among the "
                              "issuer nor among the trusted certificates. Import the issuer's "
                              "certificate first.")
                               .arg(issuer);
            continue;
        }
        QString signer;
        for (const QString& candidate : candidates) {
            // Checks the signature directly: the list is not in the index yet, so the index's
            // stored results do not cover it.
            if (list.isSignedBy(m_index.certificate(candidate))) {
                signer = candidate;
                break;
            }
        }
        if (signer.isEmpty()) {
            // All candidates have the same subject, so naming the first is enough for the message.
            notImported << tr("The revocation list of \"%1\": it is not signed by the key of "
                              "the certificate \"%2\" of that name.")
                               .arg(issuer, fileName(candidates.first()));
            continue;
        }
        // One list per issuer: a newer one takes the place of the older
        // (after asking), an older one is refused.
        const QString name =
            storeName(issuer, m_index.certificate(signer).thumbprint(), QStringLiteral(".crl"));
        const QString destination =
            QDir(m_index.folderPath(PkiFolderIndex::CrlFolder)).absoluteFilePath(name);
        // Comes before the date check and the question: importing the same list twice neither asks
        // nor writes.
        if (SafeFile::hasContent(destination, list.der())) {
            present << tr("The revocation list of \"%1\": already there (file \"%2\")")
                           .arg(issuer, name);
            continue;
        }
        // An older list would take back revocations the newer one holds.
        if (QFileInfo::exists(destination)) {
            const RevocationList there = m_index.entry(destination, true).revocationList;
            // Refuses only a list that is strictly older. If the one there was issued on 10 May,
            // one of 3 May is refused, while one of 10 May, or one without a date, goes on to the
            // question.
            if (there.isValid() && there.thisUpdate().isValid() && list.thisUpdate().isValid() &&
                there.thisUpdate() > list.thisUpdate()) {
                notImported << tr("The revocation list of \"%1\": the list already there "
                                  "(file \"%2\", issued %3) is newer than this one (issued %4).")
                                   .arg(issuer, name, dateText(there.thisUpdate()),
                                        dateText(list.thisUpdate()));
                continue;
            }
        }
        // A declined list goes into none of the three groups, so the report does not mention it.
        if (!mayReplace(destination))
            continue;
        QString reason;
        if (!SafeFile::write(destination, list.der(), SafeFile::Shared, &reason)) {
            notImported << tr("The revocation list of \"%1\": %2").arg(issuer, reason);
            continue;
        }
        m_index.remember(destination, list);
        // Registers the list only. signerOf() and revokedBy() take it into account after the next
        // updateRevocations().
        m_index.update(PkiFolderIndex::CrlFolder, destination);
        result.changed << destination;
        imported << tr("The revocation list of \"%1\" as \"%2\"").arg(issuer, name);
        result.shown = destination;
    }
    result.tab = PkiFolderIndex::CrlFolder;
    report(&result, imported, present, notImported);
    return result;
}

void PkiFolderOperations::report(Result* result, const QStringList& imported,
                                 const QStringList& present, const QStringList& refused)
{
    // One imported item is enough, even if others were refused.
    result->done = !imported.isEmpty();
    // A single file imported as asked for needs no words.
    if (present.isEmpty() && refused.isEmpty() && imported.size() <= 1)
        return;
    QStringList parts;
    if (!imported.isEmpty())
        parts << tr("Imported:\n%1").arg(imported.join(QLatin1Char('\n')));
    if (!present.isEmpty())
        parts << tr("Already there:\n%1").arg(present.join(QLatin1Char('\n')));
    if (!refused.isEmpty())
        parts << tr("Not imported:\n%1").arg(refused.join(QLatin1Char('\n')));
    const QString text = parts.join(QStringLiteral("\n\n"));
    // An error only when nothing came in and something was refused. Two imported and one refused
    // give information with done set; one already there and nothing else gives information without
    // it.
    if (imported.isEmpty() && !refused.isEmpty())
        result->error = text;
    else
        result->information = text;
}

// Turns a status other than Issued into the message to show. What detail holds depends on the
// status, so each case words it differently. kept is the caller's closing line on what stays as it
// was.
QString PkiFolderOperations::regenerationError(int status, const QString& detail,
                                               const QString& reason, const QString& kept) const
{
    switch (status) {
    case OwnCertificateIssuer::GeneratorMissing:
        return tr("The certificate generator was not found:\n%1").arg(detail) + QLatin1Char('\n') +
               kept;
    case OwnCertificateIssuer::GeneratorNotStarted:
        return tr("The certificate generator could not be started.\n%1").arg(detail) +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::GeneratorTimedOut:
        // Whole seconds: the integer division drops any fraction.
        return tr("The certificate generator did not finish within %1 seconds.")
                   .arg(CertificateGeneratorContract::GeneratorTimeoutMs / 1000) +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::GeneratorFailed:
        return tr("The certificate generator failed: %1").arg(detail) + QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::IncompleteOutput:
        return tr("The certificate generator did not produce one certificate and one private "
                  "key.") +
               QLatin1Char('\n') + kept;
    case OwnCertificateIssuer::InstallFailed:
        return tr("The new certificate could not be put into the folder \"%1\": %2.")
                   .arg(detail, reason) +
               QLatin1Char('\n') + kept;
    // The one case without the closing line from kept: a file that was there before could not be
    // put back, so it cannot be said that all is as it was. Issued would end up here too, so
    // callers check for it first.
    default:
        return tr("The new certificate could not be put into the folder \"staged\", and the "
                  "file \"%1\" could not be put back: %2.")
            .arg(detail, reason);
    }
}

QString PkiFolderOperations::takesEffectText() const
{
    return tr("The server uses it once the configuration is saved; until then it keeps the "
              "current certificate. Clients must trust the new certificate by then.");
}

QString PkiFolderOperations::leftOverText(const QStringList& leftOver) const
{
    return tr("These files that waited in the folder \"staged\" before could not be "
              "removed:\n%1")
        .arg(leftOver.join(QLatin1Char('\n')));
}

// An empty text means that a certificate can be issued. issueOwnPair() does not check the name
// itself, so ask here first.
QString PkiFolderOperations::issueRefusal() const
{
    // A name of spaces only counts as no name.
    if (!m_identity.serverName.trimmed().isEmpty())
        return QString();
    return tr("The server has no name. Enter a server name before issuing a certificate.");
}

PkiFolderOperations::Result PkiFolderOperations::issueOwnPair()
{
    Result result;
    const OwnCertificateIssuer::Result issued = OwnCertificateIssuer::issue(
        m_index.pkiFolder(), m_identity.serverName, m_identity.hostNames);
    // Set before the status is looked at, so that the own list is read again after a failed
    // attempt as well.
    result.ownChanged = true;
    if (issued.status != OwnCertificateIssuer::Issued) {
        result.error = regenerationError(issued.status, issued.detail, issued.reason,
                                         tr("The current certificate is kept."));
        return result;
    }
    result.done = true;
    result.stagedCertificate = issued.certificateFileName;
    result.stagedKey = issued.privateKeyFileName;
    result.tab = PkiFolderIndex::OwnFolder;
    // The new file lies in the staging folder, not in the own folder, so the path to show is built
    // from there.
    result.shown = QDir(OwnCertificateIssuer::stagedFolder(m_index.pkiFolder()))
                       .absoluteFilePath(issued.certificateFileName);
    result.information =
        tr("A new application certificate was issued:\n%1").arg(issued.certificateFileName) +
        QStringLiteral("\n\n") + takesEffectText();
    // Files left over from an earlier attempt do not undo the success; they are only mentioned.
    if (!issued.leftOver.isEmpty())
        result.information += QStringLiteral("\n\n") + leftOverText(issued.leftOver);
    return result;
}

QString PkiFolderOperations::regenerateQuestion(bool waiting) const
{
    QString question =
        tr("Issue a new application certificate for \"%1\"?\nThe server uses the new "
           "certificate and private key once the configuration is saved; until then it keeps the "
           "current ones. Clients that trust the current certificate must trust the new one.")
            .arg(m_identity.serverName);
    if (waiting)
        question += QLatin1Char('\n') + tr("The new certificate that waits for the save is "
                                           "replaced.");
    return question;
}
// Makes the request for the key the server has, and hands it back in the Result. Nothing is
// written to a file here; saveRequest() does that.
PkiFolderOperations::Result PkiFolderOperations::createRequest(const OwnPair& pair,
                                                               const QString& noPair)
{
    Result result;
    if (m_identity.serverName.trimmed().isEmpty()) {
        result.error = tr("The server has no name. Enter a server name before "
                          "requesting a certificate.");
        return result;
    }
    // The caller supplies the wording, since it knows why there is no pair.
    if (pair.certificatePath.isEmpty()) {
        result.error = noPair;
        return result;
    }
    // The public key comes from the pair's certificate, so a request made for another key can be
    // told apart.
    const CertificateDetails own = m_index.entry(pair.certificatePath, false).certificate;
    const OwnCertificateRequest::Result made = OwnCertificateRequest::create(
        pair.privateKeyPath, own.publicKeyDer(), m_identity.serverName, m_identity.applicationUri,
        m_identity.hostNames);
    if (made.status != OwnCertificateIssuer::Issued) {
        const QString nothing = tr("No request was made.");
        // Has its own wording because the one in regenerationError() speaks of a certificate and a
        // private key, and here a request was expected.
        if (made.status == OwnCertificateIssuer::IncompleteOutput)
            result.error =
                tr("The certificate generator did not produce a request "
                   "for the server's key.%1")
                    .arg(made.detail.isEmpty() ? QString()
                                               : QStringLiteral(" (%1)").arg(made.detail)) +
                QLatin1Char('\n') + nothing;
        else
            result.error = regenerationError(made.status, made.detail, QString(), nothing);
        return result;
    }
    result.done = true;
    result.request = made.pem;
    return result;
}

// Takes the first 8 characters of the thumbprint of the present certificate, which keeps the
// suggested name short and still tells requests for different certificates apart.
QString PkiFolderOperations::requestFileName(const OwnPair& pair) const
{
    return storeName(CertificateGeneratorContract::commonName(m_identity.serverName),
                     m_index.entry(pair.certificatePath, false).certificate.thumbprint().left(8),
                     QStringLiteral(".csr"));
}

// Writes to the place the user chose without asking about an existing file; that question is up to
// the caller. The index is not told, as the request is no part of its lists.
PkiFolderOperations::Result PkiFolderOperations::saveRequest(const QString& target,
                                                             const QByteArray& pem)
{
    Result result;
    QString reason;
    if (!SafeFile::write(target, pem, SafeFile::Shared, &reason)) {
        result.error = tr("The certificate request could not be written to \"%1\": %2.")
                           .arg(native(target), reason);
        return result;
    }
    result.done = true;
    result.information =
        tr("The certificate request was saved to \"%1\".\nHave your certificate authority sign "
           "it, then import the certificate it returns, with its issuers, through \"Import from "
           "CA...\".")
            .arg(native(target));
    return result;
}

QString PkiFolderOperations::readSigned(const QStringList& sources,
                                        QList<CertificateDetails>* chosen) const
{
    // Stops at the first file without a certificate: a wrong choice refuses the whole import
    // instead of leaving a gap in the chain unnoticed. What was collected before stays in chosen.
    for (const QString& source : sources) {
        QString error;
        const QList<CertificateDetails> certificates = readImport<CertificateDetails>(
            source, &CertificateDetails::allFromData,
            tr("The file \"%1\" holds no certificate (DER or PEM)."), &error);
        if (certificates.isEmpty())
            return error;
        *chosen << certificates;
    }
    return QString();
}

// Finds the certificate that belongs to one of the server's keys by comparing public keys, not
// names. On success it returns an empty text, sets leaf and pair, and takes the leaf out of
// chosen, so that only possible issuers remain there.
QString PkiFolderOperations::matchKey(const QList<OwnPair>& candidates,
                                      QList<CertificateDetails>* chosen, CertificateDetails* leaf,
                                      OwnPair* pair) const
{
    // Runs parallel to candidates: a key that cannot be read leaves an empty entry, which keeps
    // the positions equal.
    QList<QByteArray> publicKeys;
    for (const OwnPair& candidate : candidates) {
        QByteArray keyPem;
        publicKeys << (SafeFile::readRegularFile(candidate.privateKeyPath, &keyPem, nullptr)
                           ? CertificateDetails::publicKeyOfPrivateKey(
                                 keyPem, ProductSettings::privateKeyPassword().toUtf8())
                           : QByteArray());
    }
    *pair = candidates.value(0);
    // The first candidate must be readable, or the import ends here. It also ends here when there
    // are no candidates, since value(0) is empty then. Later candidates that cannot be read are
    // just passed over.
    if (publicKeys.value(0).isEmpty())
        return tr("The server's private key \"%1\" cannot be read with the product's password: "
                  "the certificate cannot be matched to it.")
            .arg(native(pair->privateKeyPath));
    // The certificate for the key; the others may be its issuers.
    for (int k = 0; k < candidates.size(); ++k) {
        // The order of the candidates comes first: a certificate for candidate 0 wins even if one
        // for candidate 1 stands earlier among the files.
        for (int i = 0; i < chosen->size(); ++i) {
            // The check for empty keeps an unreadable key from matching a certificate whose public
            // key is empty as well.
            if (!publicKeys.at(k).isEmpty() && chosen->at(i).publicKeyDer() == publicKeys.at(k)) {
                *pair = candidates.at(k);
                *leaf = chosen->takeAt(i);
                return QString();
            }
        }
    }
    // A single certificate can be named in the message; with several, only the key is named. pair
    // is still the first candidate here.
    return chosen->size() == 1
               ? tr("The certificate \"%1\" was not issued for the server's private key "
                    "\"%2\": it carries another public key. Import the certificate the "
                    "authority made from this server's request.")
                     .arg(chosen->first().commonName(), fileName(pair->privateKeyPath))
               : tr("None of the chosen certificates was issued for the server's private key "
                    "\"%1\". Import the certificate the authority made from this server's "
                    "request.")
                     .arg(fileName(pair->privateKeyPath));
}

QString PkiFolderOperations::checkNew(const CertificateDetails& leaf, const OwnPair& pair) const
{
    // The thumbprint covers the whole certificate, so one renewed for the same key passes, and
    // only the very same certificate is refused.
    if (leaf.thumbprint() == m_index.entry(pair.certificatePath, false).certificate.thumbprint())
        return (pair.staged ? tr("The certificate \"%1\" is already the server's new certificate.")
                            : tr("The certificate \"%1\" is the server's current certificate."))
            .arg(leaf.commonName());
    // The moment is taken in UTC, so the result does not depend on the time zone of the machine.
    switch (leaf.validityAt(QDateTime::currentDateTimeUtc())) {
    case CertificateDetails::Expired:
        return tr("The certificate \"%1\" expired on %2.")
            .arg(leaf.commonName(), dateText(leaf.validTo()));
    case CertificateDetails::NotYetValid:
        return tr("The certificate \"%1\" is not valid before %2.")
            .arg(leaf.commonName(), dateText(leaf.validFrom()));
    case CertificateDetails::Valid:
        break;
    }
    return QString();
}

QString PkiFolderOperations::checkUri(const CertificateDetails& leaf) const
{
    const QString uri = m_identity.applicationUri;
    // Compared exactly, upper and lower case included.
    if (leaf.applicationUri() == uri)
        return QString();
    return leaf.applicationUri().isEmpty()
               ? tr("The certificate \"%1\" names no application URI; the server's is "
                    "\"%2\".")
                     .arg(leaf.commonName(), uri)
               : tr("The certificate \"%1\" carries the application URI \"%2\", but the "
                    "server's is \"%3\".")
                     .arg(leaf.commonName(), leaf.applicationUri(), uri);
}

QString PkiFolderOperations::checkHosts(const CertificateDetails& leaf) const
{
    // Each host of the server must be named; the first one missing is reported. An empty list of
    // hosts passes.
    for (const QString& host : m_identity.hostNames) {
        if (!leaf.namesHost(host))
            return tr("The certificate \"%1\" does not name the server's host \"%2\".")
                .arg(leaf.commonName(), host);
    }
    return QString();
}

// Checks the leaf against the issuers at hand and puts the verifier's result into chain, which
// importSigned() needs afterwards for the signer's name and for the issuers to add. Returns an
// empty text when the chain is trusted.
QString PkiFolderOperations::checkChain(const CertificateDetails& leaf,
                                        const QList<CertificateDetails>& chosen,
                                        CertificateChainVerifier::Result* chain) const
{
    // The chosen files come first, so an authority can be used before it is imported. The leaf is
    // no longer among them, as matchKey() took it out.
    QList<CertificateDetails> issuers = chosen;
    issuers << m_index.certificatesIn(PkiFolderIndex::IssuersFolder);
    for (const CertificateDetails& trusted :
         m_index.certificatesIn(PkiFolderIndex::TrustedFolder)) {
        // The trusted folder also holds certificates of single applications; only those that may
        // issue others are offered as issuers.
        if (trusted.isCertificateAuthority())
            issuers << trusted;
    }
    *chain = CertificateChainVerifier::verify(leaf, issuers, m_index.revocationLists(),
                                              QDateTime::currentDateTimeUtc());
    // The certificate the status is about, which can be the leaf or one further up the chain; the
    // messages name it and not always the leaf.
    const CertificateDetails& concerned = chain->concerned;
    const QString concernedName = nameOf(concerned);
    const QString issuerName = issuerNameOf(concerned);
    switch (chain->status) {
    case CertificateChainVerifier::Trusted:
        break;
    case CertificateChainVerifier::NoIssuer:
        return tr("No issuer: the certificate of \"%1\", which signed \"%2\", is neither among "
                  "the chosen files nor among the issuer or trusted certificates.")
            .arg(issuerName, concernedName);
    case CertificateChainVerifier::Expired:
        return tr("The certificate of the authority \"%1\" expired on %2.")
            .arg(concernedName, dateText(concerned.validTo()));
    case CertificateChainVerifier::NotYetValid:
        return tr("The certificate of the authority \"%1\" is not valid before %2.")
            .arg(concernedName, dateText(concerned.validFrom()));
    case CertificateChainVerifier::Revoked:
        return tr("The certificate \"%1\" is revoked by the revocation list of \"%2\".")
            .arg(concernedName, issuerName);
    case CertificateChainVerifier::BadSignature:
        return tr("The signature of \"%1\" does not verify with the key of its issuer \"%2\".")
            .arg(concernedName, issuerName);
    case CertificateChainVerifier::SelfSigned:
        return tr("The certificate \"%1\" is self-signed: it is not one a certificate authority "
                  "issued.")
            .arg(concernedName);
    case CertificateChainVerifier::NotAnAuthority:
        return tr("The certificate of \"%1\" is not a certificate authority: it cannot issue "
                  "certificates.")
            .arg(concernedName);
    case CertificateChainVerifier::Failed:
        return tr("The certificate \"%1\" cannot be verified: %2.")
            .arg(concernedName, chain->detail);
    }
    return QString();
}

// Replaces the server's certificate with one an authority signed, while the private key stays. All
// checks and questions come before the first write, so a refusal or a declined question up to that
// point leaves the folder as it was.
PkiFolderOperations::Result PkiFolderOperations::importSigned(const QStringList& sources,
                                                              const QList<OwnPair>& candidates)
{
    Result result;
    const QString unchanged = tr("The server's certificate is unchanged.");
    // Works on the shared result, so files already noted in changed are still reported when a
    // later step is refused.
    auto refused = [&](const QString& text) {
        result.error = text + QLatin1Char('\n') + unchanged;
        return result;
    };

    QList<CertificateDetails> chosen;
    QString refusal = readSigned(sources, &chosen);
    if (!refusal.isEmpty())
        return refused(refusal);
    CertificateDetails leaf;
    OwnPair pair;
    refusal = matchKey(candidates, &chosen, &leaf, &pair);
    // Each check runs only if the ones before it passed, so the user sees one reason, and
    // checkChain() runs for a certificate that fits the server in all other ways.
    if (refusal.isEmpty())
        refusal = checkNew(leaf, pair);
    if (refusal.isEmpty())
        refusal = checkUri(leaf);
    if (refusal.isEmpty())
        refusal = checkHosts(leaf);
    CertificateChainVerifier::Result chain;
    if (refusal.isEmpty())
        refusal = checkChain(leaf, chosen, &chain);
    if (!refusal.isEmpty())
        return refused(refusal);

    const QString policies = m_identity.weakPolicies;
    // Asked only when weakPolicies names something; declining ends the import without an error
    // text.
    if (!policies.isEmpty() && leaf.isTooWeakForBasic256Sha256() &&
        !m_ask(tr("The certificate \"%1\" is too weak for %2: %3.\nClients that use %2 refuse "
                  "the server with it.\nMake it the server's certificate anyway?")
                   .arg(leaf.commonName(), policies,
                        leaf.weaknessReasons().join(QStringLiteral(", ")))))
        return result;
    // Position 0 is the leaf and position 1 the one that signed it. value() gives empty details
    // instead of failing when the chain is shorter.
    const QString signerName = nameOf(chain.chain.value(1));
    if (!m_ask(tr("Make the certificate \"%1\" signed by \"%2\" the server's certificate?\nIt "
                  "keeps the server's private key and is used once the configuration is saved. "
                  "Clients must trust the new certificate or its authority.")
                   .arg(leaf.commonName(), signerName)))
        return result;

    // The issuers first: the new certificate is of use only with its chain.
    const QString failed = addIssuers(chain, &result);
    // Issuers written before the failure stay in their folder and are listed in changed; the
    // server's pair has not been touched yet.
    if (!failed.isEmpty())
        return refused(failed);
    // Up to here changed holds only what addIssuers() wrote, so it serves as the list of new
    // issuers for the message.
    QStringList newIssuers;
    for (const QString& path : qAsConst(result.changed))
        newIssuers << fileName(path);
    stage(leaf, pair, signerName, newIssuers, &result);
    return result;
}

QString PkiFolderOperations::addIssuers(const CertificateChainVerifier::Result& chain,
                                        Result* result)
{
    // Starts at 1 to pass over the leaf, which belongs in the staging folder and not among the
    // issuers.
    for (int i = 1; i < chain.chain.size(); ++i) {
        const CertificateDetails& issuer = chain.chain.at(i);
        // An issuer present in either folder is not copied, so an authority the user put among the
        // trusted certificates does not appear twice.
        if (!m_index.withThumbprint(PkiFolderIndex::IssuersFolder, issuer.thumbprint()).isEmpty() ||
            !m_index.withThumbprint(PkiFolderIndex::TrustedFolder, issuer.thumbprint()).isEmpty())
            continue;
        // Inside the loop, so the folder is made only when there is an issuer to write.
        const QString folderError = makeFolder(PkiFolderIndex::IssuersFolder);
        if (!folderError.isEmpty())
            return folderError;
        const QString destination =
            QDir(m_index.folderPath(PkiFolderIndex::IssuersFolder))
                .absoluteFilePath(
                    storeName(issuer.commonName(), issuer.thumbprint(), QStringLiteral(".der")));
        QString reason;
        if (!SafeFile::write(destination, issuer.der(), SafeFile::Shared, &reason))
            return tr("The issuer certificate could not be written to \"%1\": %2.")
                .arg(native(destination), reason);
        // Noted and registered at once, so the index knows the issuer without reading back what
        // was just written.
        m_index.remember(destination, issuer);
        m_index.update(PkiFolderIndex::IssuersFolder, destination);
        result->changed << destination;
    }
    return QString();
}

// Puts the new certificate into the staging folder together with the key of the matched pair, and
// completes the Result that addIssuers() began.
void PkiFolderOperations::stage(const CertificateDetails& leaf, const OwnPair& pair,
                                const QString& signerName, const QStringList& newIssuers,
                                Result* result)
{
    const QString name = storeName(leaf.commonName(), leaf.thumbprint(), QStringLiteral(".der"));
    const OwnCertificateIssuer::Result staged = OwnCertificateIssuer::stageCertificate(
        m_index.pkiFolder(), leaf.der(), name, pair.privateKeyPath);
    // Set for success and failure alike, so that the own list is read again in either case.
    result->ownChanged = true;
    if (staged.status != OwnCertificateIssuer::Issued) {
        // The issuers added before stay listed in changed; only the server's own certificate is
        // reported as kept.
        result->error = regenerationError(staged.status, staged.detail, staged.reason,
                                          tr("The current certificate is kept."));
        return;
    }
    result->done = true;
    result->stagedCertificate = staged.certificateFileName;
    result->stagedKey = staged.privateKeyFileName;
    result->tab = PkiFolderIndex::OwnFolder;
    result->shown =
        QDir(OwnCertificateIssuer::stagedFolder(m_index.pkiFolder())).absoluteFilePath(name);
    result->information =
        tr("The certificate signed by \"%1\" is the server's new certificate:\n%2")
            .arg(signerName, name) +
        QStringLiteral("\n\n") + takesEffectText();
    // Added only when the import brought in new issuers; if all were present before, the message
    // leaves them out.
    if (!newIssuers.isEmpty())
        result->information +=
            QStringLiteral("\n\n") + tr("Its issuers were added to the issuer certificates:\n%1")
                                         .arg(newIssuers.join(QLatin1Char('\n')));
    if (!staged.leftOver.isEmpty())
        result->information += QStringLiteral("\n\n") + leftOverText(staged.leftOver);
}

// target is taken by value because a suffix may be added to it. The file on disk is read again if
// it changed since it was listed.
PkiFolderOperations::Result PkiFolderOperations::exportCertificate(const QString& path,
                                                                   QString target, bool pemFilter)
{
    Result result;
    const CertificateDetails details = m_index.entry(path, false).certificate;
    // A file without a certificate gives an empty Result, with no error text.
    if (!details.isCertificate())
        return result;
    // The suffix decides; without one, the chosen filter does.
    QString suffix = QFileInfo(target).suffix().toLower();
    // "hub" becomes "hub.pem" or "hub.der" by the filter. "hub.v1" counts as having a suffix, so
    // it keeps its name and is written as DER.
    if (suffix.isEmpty()) {
        suffix = pemFilter ? QStringLiteral("pem") : QStringLiteral("der");
        target += QLatin1Char('.') + suffix;
        // The save dialog asked about the name without it.
        if (!mayReplace(target))
            return result;
    }
    // Only these two suffixes give PEM; any other, .cer and .der included, gives the plain DER
    // bytes.
    const bool pem = suffix == QLatin1String("pem") || suffix == QLatin1String("crt");
    QString reason;
    if (!SafeFile::write(target, pem ? pemOf(details.der()) : details.der(), SafeFile::Shared,
                         &reason)) {
        result.error =
            tr("The certificate could not be written to \"%1\": %2.").arg(native(target), reason);
        return result;
    }
    // Neither changed nor shown is set, as the export leaves the lists of the PKI folder as they
    // are.
    result.done = true;
    return result;
}
