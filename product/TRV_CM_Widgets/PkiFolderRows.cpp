/*
 * Turns what the index read of a file in a PKI folder into words: one list row, or the fuller
 * details of the same file. Both public builders fetch the entry by its path, take revocation
 * lists on a branch of their own, and otherwise judge the certificate against the expectations in
 * the context, with the server's URI and host names added for the own folder. Revocation and a
 * list's signer come from the index, validity from the clock, so a row is a snapshot and must be
 * built again when files, context or time change. Nothing is kept between calls and no file is
 * read here.
 */
#include "PkiFolderRows.h"

#include <DateTexts.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

// These values index the arrays of PkiRow, which hold ColumnCount entries each.
constexpr int CommonNameColumn = PkiRow::CommonNameColumn;
constexpr int ValidToColumn = PkiRow::ValidToColumn;
constexpr int StatusColumn = PkiRow::StatusColumn;
constexpr int ThumbprintColumn = PkiRow::ThumbprintColumn;
constexpr int NoteColumn = PkiRow::NoteColumn;
constexpr int FileColumn = PkiRow::FileColumn;
constexpr PkiFolderIndex::Folder OwnFolder = PkiFolderIndex::OwnFolder;
constexpr PkiFolderIndex::Folder RejectedFolder = PkiFolderIndex::RejectedFolder;
constexpr PkiFolderIndex::Folder CrlFolder = PkiFolderIndex::CrlFolder;

// For display alone: lookups in the index and in movedByUser use the path as it was passed in.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString fileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

// The language of the catalogue the plug-in installed, not the system's.
QLocale listLocale()
{
    // The locale name is itself a translatable text: a catalogue supplies its own, and without a
    // translation translate() returns the source text "en", so the dates come out in English.
    return QLocale(QCoreApplication::translate("CertificatesManager", "en",
                                               "locale of the dates in the lists"));
}

} // namespace

// The first reason that applies wins, so the order of the checks is the order of importance: the
// user's own rejection, weakness, revocation, then validity. A certificate that is both weak and
// expired is thus described by its weakness alone.
QString PkiFolderRows::rejectedReason(const PkiFolderIndex& index, const QString& path,
                                      const CertificateDetails& details, const Context& context)
{
    // The set is optional, hence the null test. It is searched by exact string, so its paths must
    // be spelled as the caller spells path here.
    if (context.movedByUser && context.movedByUser->contains(path))
        return tr("moved by you");
    const QStringList weak = details.weaknessReasons();
    if (!weak.isEmpty())
        return weak.join(QStringLiteral(", "));
    if (!index.revokedBy(details).isEmpty())
        return tr("revoked");
    switch (details.validityAt(QDateTime::currentDateTimeUtc())) {
    case CertificateDetails::Expired:
        return tr("expired");
    case CertificateDetails::NotYetValid:
        return tr("not yet valid");
    case CertificateDetails::Valid:
        break;
    }
    // Reached when nothing speaks against the certificate itself: it is in the rejected folder
    // because nobody has trusted it so far.
    return tr("not trusted yet");
}

// Fills the row from general to particular: file name, certificate data, status, then the note
// that depends on the folder. Later steps overwrite status text and tip set earlier, so their
// order matters. A file that cannot be read as what the folder holds returns early with the
// columns filled so far.
PkiRow PkiFolderRows::describe(const PkiFolderIndex& index, PkiFolderIndex::Folder folder,
                               const QString& path, const QString& keyPath, bool staged,
                               const Context& context)
{
    // A local entry, which the references list and details below point into: it must live as long
    // as they are used.
    const PkiFolderIndex::Entry entry = index.known(path);
    const QLocale locale = listLocale();
    // Taken once, so that the status and the objections of a certificate are judged at the same
    // moment and cannot disagree at the edge of its validity.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    PkiRow row;
    // Set before any early return: even an unreadable file can be told by its name and path.
    row.text[FileColumn] = fileName(path);
    row.toolTip[FileColumn] = native(path);

    // A revocation list uses the same columns with other meanings: the issuer as the name, the
    // next update as the end of validity, the number of revoked certificates as the note.
    if (folder == CrlFolder) {
        const RevocationList& list = entry.revocationList;
        if (!list.isValid()) {
            row.text[StatusColumn] = tr("Unreadable");
            row.toolTip[StatusColumn] = tr("The file is not a revocation list.");
            row.mark = PkiRow::Unreadable;
            return row;
        }
        const QString issuer =
            list.issuerCommonName().isEmpty() ? list.issuer() : list.issuerCommonName();
        row.text[CommonNameColumn] = issuer;
        // With the limit of 40, an issuer's common name of 41 characters is put whole above the
        // full name, while one of 40 leaves the full name alone. The comparison avoids showing the
        // full name twice when it already stands in for a missing common name.
        row.toolTip[CommonNameColumn] = issuer.size() > ShownTextLength && issuer != list.issuer()
                                            ? issuer + QLatin1Char('\n') + list.issuer()
                                            : list.issuer();
        row.text[ValidToColumn] =
            list.nextUpdate().isValid()
                ? DateTexts::day(list.nextUpdate().toLocalTime().date(), locale)
                : QString();
        // Sorted by the moment and not by the text, whose order would depend on how the locale
        // writes a day. A list without a next update has empty text and an invalid moment here.
        row.sortValue[ValidToColumn] = list.nextUpdate();
        // The signer is decided before the date: a list without one is not used, so its status
        // says that even when it is outdated as well.
        const QString signer = index.signerOf(path);
        if (!signer.isEmpty()) {
            const bool outdated = list.isOutdatedAt(now);
            row.text[StatusColumn] = outdated ? tr("Outdated") : tr("Valid");
            row.toolTip[StatusColumn] = outdated
                                            ? tr("The issuer has published a newer list by now.")
                                            : tr("Signed by \"%1\".").arg(fileName(signer));
            if (outdated)
                row.mark = PkiRow::Alarm;
        } else {
            // No signer has two causes. If some certificate bears the issuer's name, the signature
            // did not verify with it; if none does, the issuer is missing. The name is compared in
            // its encoded form, not as display text.
            const bool issuerThere = !index.withSubject(list.issuerNameDer()).isEmpty();
            row.text[StatusColumn] = issuerThere ? tr("Signature invalid") : tr("Issuer missing");
            row.toolTip[StatusColumn] =
                issuerThere ? tr("The list does not verify with the key of its issuer. It is not "
                                 "used.")
                            : tr("The issuer is neither among the issuer nor among the trusted "
                                 "certificates. The list is not used.");
            row.mark = PkiRow::Alarm;
        }
        row.text[ThumbprintColumn] = list.thumbprint();
        row.fixedPitchThumbprint = true;
        row.text[NoteColumn] = QString::number(list.revokedCount());
        // Kept as a number beside the text, so that 10 sorts after 9.
        row.sortValue[NoteColumn] = list.revokedCount();
        return row;
    }

    const CertificateDetails& details = entry.certificate;
    // Tested ahead of isCertificate(), so that a key on its own gets its own wording and keeps the
    // Plain mark instead of being greyed as unreadable.
    if (details.kind() == CertificateDetails::PrivateKey) {
        row.text[CommonNameColumn] = tr("Private key without certificate");
        row.text[StatusColumn] = tr("Private key");
        return row;
    }
    if (!details.isCertificate()) {
        row.text[StatusColumn] = tr("Unreadable");
        row.toolTip[StatusColumn] = tr("The file is not a certificate.");
        row.mark = PkiRow::Unreadable;
        return row;
    }

    row.text[CommonNameColumn] = details.commonName();
    QStringList nameTip{details.subject()};
    // A long name is cut in the list: the tip has it whole.
    if (details.commonName().size() > ShownTextLength)
        nameTip.prepend(details.commonName());
    if (!details.applicationUri().isEmpty())
        nameTip << details.applicationUri();
    row.toolTip[CommonNameColumn] = nameTip.join(QLatin1Char('\n'));
    const QDateTime validTo = details.validTo().toLocalTime();
    row.text[ValidToColumn] = DateTexts::day(validTo.date(), locale);
    row.toolTip[ValidToColumn] = DateTexts::moment(validTo, locale);
    row.sortValue[ValidToColumn] = details.validTo();
    row.text[ThumbprintColumn] = details.thumbprint();
    row.fixedPitchThumbprint = true;

    // The offered policies apply to every folder, the URI and host names to the own folder alone:
    // certificates elsewhere need not carry the server's identity.
    CertificateDetails::Expectations expectations;
    expectations.offeredPolicies = context.offeredPolicies;
    if (folder == OwnFolder) {
        expectations.ownCertificate = true;
        expectations.applicationUri = context.applicationUri;
        expectations.hostNames = context.hostNames;
    }
    // Objections go into the tip and do not change the mark: a certificate in its validity period
    // that merely has objections stays Plain. The list is not const because revocation and staging
    // are put in front of it below.
    QStringList objections = details.objections(expectations, now, locale);
    const CertificateDetails::Validity validity = details.validityAt(now);
    const QString revoked = index.revokedBy(details);
    // Revocation outranks validity in the status: a certificate both revoked and expired reads
    // "Revoked".
    if (!revoked.isEmpty()) {
        row.text[StatusColumn] = tr("Revoked");
        objections.prepend(tr("Revoked by the revocation list \"%1\".").arg(fileName(revoked)));
    } else {
        switch (validity) {
        case CertificateDetails::Valid:
            row.text[StatusColumn] = tr("Valid");
            break;
        case CertificateDetails::Expired:
            row.text[StatusColumn] = tr("Expired");
            break;
        case CertificateDetails::NotYetValid:
            row.text[StatusColumn] = tr("Not yet valid");
            break;
        }
    }
    row.toolTip[StatusColumn] = objections.join(QLatin1Char('\n'));

    // The note column means something else in each folder: the key file for own, the reason for
    // rejected, the issuer for the rest.
    switch (folder) {
    case OwnFolder: {
        const QString key = keyPath;
        row.text[NoteColumn] = key.isEmpty() ? tr("none") : fileName(key);
        row.toolTip[NoteColumn] = key.isEmpty() ? tr("The own folder holds no private key for this "
                                                     "certificate: the server cannot use it.")
                                                : native(key);
        // Without its key the server cannot use it, whatever else holds.
        if (key.isEmpty()) {
            row.text[StatusColumn] = tr("No private key");
            row.toolTip[StatusColumn] = row.toolTip[NoteColumn];
            row.mark = PkiRow::Alarm;
        } else if (staged) {
            // The server still runs with the pair of own: this one is what
            // it gets once the configuration is saved.
            const QString status = row.text[StatusColumn];
            // A staged certificate in good order reads as new. Otherwise its trouble stays in
            // front: an expired one becomes "Expired – new, used after the next save".
            row.text[StatusColumn] = revoked.isEmpty() && validity == CertificateDetails::Valid
                                         ? tr("New – used after the next save")
                                         : tr("%1 – new, used after the next save").arg(status);
            objections.prepend(tr("The server's new certificate. It waits in the folder "
                                  "\"staged\" and replaces the current one when the "
                                  "configuration is saved; clients must trust it by then."));
            // Joined a second time, because the tip set before the switch lacks the line just
            // prepended. That line now stands first, ahead of a revocation.
            row.toolTip[StatusColumn] = objections.join(QLatin1Char('\n'));
        }
        break;
    }
    case RejectedFolder:
        row.text[NoteColumn] = rejectedReason(index, path, details, context);
        row.toolTip[NoteColumn] = row.text[NoteColumn];
        break;
    default:
        row.text[NoteColumn] = details.isSelfIssued() ? tr("self-signed")
                                                      : (details.issuerCommonName().isEmpty()
                                                             ? details.issuer()
                                                             : details.issuerCommonName());
        row.toolTip[NoteColumn] = details.issuer();
        break;
    }
    // Comes after the switch and only ever raises the mark, so the alarm for a missing private key
    // stands even when the certificate itself is valid.
    if (!revoked.isEmpty() || validity != CertificateDetails::Valid)
        row.mark = PkiRow::Alarm;
    return row;
}

// Builds the fields in the order they are shown. A file that is neither a readable list nor a
// certificate returns the default PkiDetails, whose valid is false; valid is set at the end of
// each successful path, so callers must look at it before using the rest.
PkiDetails PkiFolderRows::details(const PkiFolderIndex& index, PkiFolderIndex::Folder folder,
                                  const QString& path, const QString& keyPath,
                                  const PkiRowContext& context)
{
    const PkiFolderIndex::Entry entry = index.known(path);
    const QLocale locale = listLocale();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    auto when = [&locale](const QDateTime& moment) {
        return moment.isValid() ? DateTexts::moment(moment, locale) : tr("none");
    };
    PkiDetails shown;

    if (folder == CrlFolder) {
        const RevocationList& list = entry.revocationList;
        if (!list.isValid())
            return shown;
        shown.title =
            (tr("Revocation list of \"%1\"")
                 .arg(list.issuerCommonName().isEmpty() ? list.issuer() : list.issuerCommonName()));
        shown.add(tr("Issuer"), list.issuer());
        shown.add(tr("This update"), when(list.thisUpdate()));
        shown.add(tr("Next update"), when(list.nextUpdate()));
        QStringList serials = list.revokedSerials().values();
        // Sorted as text to give a steady order: "10" comes before "9".
        serials.sort();
        shown.add(tr("Revoked serial numbers"), serials);
        shown.add(tr("Thumbprint (SHA-1)"), list.thumbprint(), true);
        const QString signer = index.signerOf(path);
        shown.add(tr("Signed by"), signer.isEmpty() ? tr("none") : fileName(signer));
        shown.add(tr("File"), native(path));
        QStringList objections;
        // Unlike the row, which has room for one status, the details can carry both objections: a
        // list may lack a signer and be outdated too.
        if (signer.isEmpty())
            objections << (!index.withSubject(list.issuerNameDer()).isEmpty()
                               ? tr("It does not verify with the key of its issuer: it is not "
                                    "used.")
                               : tr("Its issuer is neither among the issuer nor among the "
                                    "trusted certificates: it is not used."));
        if (list.isOutdatedAt(now))
            objections << tr("Its next update was due on %1: applications that check "
                             "revocation refuse the certificates of its issuer until a newer "
                             "list is there.")
                              .arg(when(list.nextUpdate()));
        shown.objections = (objections);
        shown.valid = true;
        return shown;
    }

    const CertificateDetails& details = entry.certificate;
    if (!details.isCertificate())
        return shown;
    shown.title = (details.commonName().isEmpty() ? details.subject() : details.commonName());
    shown.add(tr("Subject"), details.subject());
    shown.add(tr("Issuer"), details.isSelfIssued() ? tr("%1 (self-signed)").arg(details.issuer())
                                                   : details.issuer());
    shown.add(tr("Valid from"), when(details.validFrom()));
    shown.add(tr("Valid to"), when(details.validTo()));
    shown.add(tr("Serial number"), details.serialNumber());
    shown.add(tr("Key size"), tr("%1 bits").arg(details.keySize()));
    shown.add(tr("Signature hash"), details.signatureHash());
    shown.add(tr("Thumbprint (SHA-1)"), details.thumbprint(), true);
    shown.add(tr("Thumbprint (SHA-256)"), details.thumbprintSha256(), true);
    shown.add(tr("Application URI"),
              details.applicationUri().isEmpty() ? tr("none") : details.applicationUri());
    QStringList altNames;
    for (const CertificateDetails::AltName& name : details.subjectAltNames()) {
        switch (name.type) {
        case CertificateDetails::UriName:
            altNames << tr("URI: %1").arg(name.value);
            break;
        case CertificateDetails::DnsName:
            altNames << tr("DNS: %1").arg(name.value);
            break;
        case CertificateDetails::IpAddress:
            altNames << tr("IP address: %1").arg(name.value);
            break;
        case CertificateDetails::EmailAddress:
            altNames << tr("E-mail: %1").arg(name.value);
            break;
        case CertificateDetails::OtherName:
            altNames << tr("Other: %1").arg(name.value);
            break;
        }
    }
    shown.add(tr("Subject alternative names"), altNames);
    QStringList usages;
    for (CertificateDetails::KeyUsage usage : CertificateDetails::keyUsages()) {
        if (details.keyUsage() & usage)
            usages << CertificateDetails::keyUsageName(usage);
    }
    // A certificate without the key usage extension is not restricted, hence "any". With the
    // extension present the list shows just the usages found, even if that is none.
    shown.add(tr("Key usage"), details.hasKeyUsage() ? usages : QStringList{tr("any")});
    QStringList extended;
    for (const QString& usage : details.extendedKeyUsages())
        extended << CertificateDetails::extendedKeyUsageName(usage);
    shown.add(tr("Extended key usage"), extended.isEmpty() ? QStringList{tr("any")} : extended);
    shown.add(tr("Certificate authority"), details.isCertificateAuthority() ? tr("yes") : tr("no"));
    if (folder == OwnFolder) {
        const QString key = keyPath;
        shown.add(tr("Private key"), key.isEmpty() ? tr("none") : native(key));
    }
    // The same function fills the note of the row, so list and details give the same reason.
    if (folder == RejectedFolder)
        shown.add(tr("Reason"), rejectedReason(index, path, details, context));
    shown.add(tr("File"), native(path));

    // Must match the expectations set in describe(): otherwise the tip of a row and the details of
    // the same file would raise different objections.
    CertificateDetails::Expectations expectations;
    expectations.offeredPolicies = context.offeredPolicies;
    if (folder == OwnFolder) {
        expectations.ownCertificate = true;
        expectations.applicationUri = context.applicationUri;
        expectations.hostNames = context.hostNames;
    }
    QStringList objections = details.objections(expectations, now, locale);
    const QString revoked = index.revokedBy(details);
    // Put first, as in the row's tip, since it weighs more than what the expectations found.
    if (!revoked.isEmpty())
        objections.prepend(tr("It is revoked by the revocation list \"%1\" of its issuer.")
                               .arg(fileName(revoked)));
    shown.objections = (objections);
    shown.valid = true;
    return shown;
}
