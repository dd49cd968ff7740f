/*
 * Issues the server's own certificate and key, judges whether the pair on disk still fits the
 * configuration, and puts back a named pair that was set aside. Everything starts from the two
 * file names the document records. A new pair is left in the staged folder and its names are
 * handed back in the Outcome; check() looks there only once the document names the new
 * certificate. Restoring works between own and the superseded folder and rolls its moves back on
 * failure. Issuing and restoring also bring the discovery server's trust in line with the pair.
 */
#include "ApplicationCertificateIssuer.h"

#include <PkiFolders.h>

#include "CertificateClock.h"
#include "DiscoveryTrustExchange.h"

#include <DateTexts.h>
#include <UAServerGlobals.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>
#include <CertificateGeneratorRun.h>
#include <CertificateHelpers.h>
#include <CertificatePairCheck.h>
#include <HostNames.h>
#include <OwnPairInstaller.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QCryptographicHash>
#include <QFileInfo>

using S = UAServerSection;
using Contract = CertificateGeneratorContract;

namespace {

void log(const QString& message)
{
    UAServerLog::write(UAServerLog::PluginClass, message);
}

// For message texts only; file work keeps Qt's forward slashes.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The certificate and key files of own, as the staleness check counts them:
// plain files (or links to them) named *.der or *.pem, a .der before a .pem.
QStringList pairFiles(const QDir& own)
{
    // The sort order matters: check() takes entry 0 as the certificate and entry 1 as the key.
    return own.entryList({QStringLiteral("*.pem"), QStringLiteral("*.der")}, QDir::Files,
                         QDir::Type);
}

// Moves entries of from into to; a same-named file with the same bytes there
// already holds what would be kept. Records what it did so it can be undone.
struct Moves
{
    QList<QPair<QString, QString>> done; // (from, to)

    // On failure nothing is added to done, so the earlier moves can still be undone.
    bool move(const QString& fromFolder, const QString& name, const QString& toFolder,
              QString* reason)
    {
        const QString from = QDir(fromFolder).filePath(name);
        // The name in the target folder can differ from the original, so done records the path
        // really used, and undo() renames from there.
        const QString to = QDir(toFolder).filePath(SafeFile::freeName(toFolder, name));
        if (!SafeFile::rename(from, to, reason))
            return false;
        done.append({from, to});
        return true;
    }

    // Goes back from the last move to the first, so that each rename meets the folders as that
    // move left them. With A moved out of own and then B moved in, B leaves before A returns. A
    // rename that fails here is passed over and the rest still run.
    void undo()
    {
        for (int i = done.size() - 1; i >= 0; --i)
            SafeFile::rename(done.at(i).second, done.at(i).first, nullptr);
        done.clear();
    }
};

// SHA-1 over the whole DER encoding, as 40 upper-case hex digits without separators.
QString thumbprintOf(const QByteArray& der)
{
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex())
        .toUpper();
}

// The file name itself, whichever separators the document was written with:
// "own/server.der" does not name "r.der".
QString fileNameOf(QString path)
{
    // path is the function's own copy, since replace() changes it in place. ".\own\x.der" becomes
    // "./own/x.der" and then "x.der"; an empty path, or one ending in a separator, gives an empty
    // name.
    return path.replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
}

// Refuses a symbolic link even when it leads to a plain file. pairFiles() does list such links, so
// a linked certificate counts towards the pair in check() but ends as Unreadable.
bool readPkiFile(const QString& path, QByteArray* data)
{
    return !QFileInfo(path).isSymLink() &&
           SafeFile::readRegularFile(path, data, nullptr, PkiFolders::FileReadLimit);
}

} // namespace

namespace {

// What the generator left and why it is no usable certificate or key, for the user.
QString outputProblem(const CertificateGeneratorRun::Result& run)
{
    using Run = CertificateGeneratorRun;
    // There is no default, so a compiler can warn when the enumeration gains a fault without a
    // text here.
    switch (run.fault) {
    case Run::NoFile:
        return ApplicationCertificateIssuer::tr("it left no file in %1").arg(native(run.path));
    case Run::SeveralFiles:
        return ApplicationCertificateIssuer::tr("it left %1 files in %2, not one")
            .arg(run.files)
            .arg(native(run.path));
    case Run::NotPlainFile:
        return ApplicationCertificateIssuer::tr("%1 is not a plain file").arg(native(run.path));
    // The suffix that was expected follows from the status: pem when the key was being looked for,
    // der otherwise.
    case Run::WrongSuffix:
        return ApplicationCertificateIssuer::tr("%1 is not named *.%2")
            .arg(native(run.path),
                 run.status == Run::NoKey ? QStringLiteral("pem") : QStringLiteral("der"));
    case Run::NotDerCertificate:
        return ApplicationCertificateIssuer::tr("it is not a certificate in DER form");
    case Run::NotSelfSigned:
        return ApplicationCertificateIssuer::tr("it is not self-signed");
    case Run::KeyUnusable:
        return run.detail;
    case Run::NoFault:
        break;
    }
    // Reached with NoFault, which has no text of its own.
    return QString();
}

} // namespace

// Checks the folders, runs the generator, stages its pair and then updates the discovery server's
// trust. False means that no new pair was staged, or that staging failed, with the reason in
// outcome->failure. True means that the pair is staged, even if the discovery server part failed.
// The document is not changed here: the caller has to record the names from the outcome.
bool ApplicationCertificateIssuer::generateCertificates(const QDomElement& root,
                                                        QDir& configurationFolder, Outcome* outcome,
                                                        const QStringList& keptNames)
{
    using Run = CertificateGeneratorRun;
    // outcome may be null; local then takes the results, so the code below writes to out without
    // asking.
    Outcome local;
    Outcome& out = outcome ? *outcome : local;
    // Clears what an earlier call left in the same object, such as an old failure text.
    out = Outcome();
    const QString configuration = configurationFolder.absolutePath();
    // Writes a fixed text to the log and keeps the translated reason for the user. It returns
    // false so that every failing exit can be a single return statement.
    auto fail = [&out](const char* logMessage, const QString& reason) {
        log(QLatin1String(logMessage));
        out.failure = reason;
        return false;
    };

    QString problem;
    const OwnPairInstaller pairs(configuration);
    if (!pairs.treeInside(&problem))
        return fail("The certificates folders structure cannot be created", problem);
    if (!CertificateHelpers::CreateCertFolders(configurationFolder, S::PkiFolder, true))
        return fail("The certificates folders structure cannot be created",
                    tr("The certificate folders cannot be created in %1: %2")
                        .arg(native(configuration), SafeFile::lastSystemReason()));
    // Asked a second time because the folders may only exist since the call above; the first
    // answer could not cover them.
    if (!pairs.treeInside(&problem))
        return fail("The certificates folders structure cannot be created", problem);

    // Told before the section's host is touched; the run finds it missing
    // too when it goes between this check and the start.
    const QString generator = Run::generatorPath();
    // Shared by the check just below and by the run's own GeneratorMissing status, so both give
    // the same message.
    auto generatorMissing = [&] {
        return fail(
            "Opc.Ua.CertificateGenerator.exe does not exist.",
            generator.isEmpty()
                ? tr("The certificate generator cannot be found: %1 is not set.")
                      .arg(QStringLiteral("%COMMONPROGRAMFILES%"))
                : tr("The certificate generator %1 does not exist.").arg(native(generator)));
    };
    if (generator.isEmpty() || !QFileInfo(generator).isFile())
        return generatorMissing();

    // A host the user typed stays; otherwise the certificate and the section
    // follow this machine.
    const QString host = S::certificateHost(root);
    // hostName stays empty in the outcome when the configuration keeps a host of its own.
    if (S::followsThisComputer(root))
        out.hostName = g_localHostName;
    const QString serverName = S::serverName(root);

    Contract::Parameters parameters;
    parameters.serverName = serverName;
    parameters.hostName = host;
    // Every name a client may dial: a client that checks the host refuses a
    // certificate that does not name the one it used.
    parameters.otherHosts =
        HostNames::certificateNames(host, g_localHostName, S::alternateHostNames(root));
    // check() opens the key with this same password; a key issued under a different one would be
    // reported as Unreadable.
    parameters.password = ProductSettings::privateKeyPassword();
    // What the generator left is checked before anything in own changes: one
    // self-signed DER certificate and one key that opens with the password
    // and matches it.
    const Run::Result run = Run::issue(parameters);
    // Only Issued goes on past this switch; every other status returns, so the certificate and key
    // of run are used only after a successful run.
    switch (run.status) {
    case Run::Issued:
        break;
    case Run::GeneratorMissing:
        return generatorMissing();
    case Run::StoreFailed:
        return fail("Unable to move the APP certificate.", run.detail);
    case Run::ArgumentsRefused:
        return fail("Unable to move the APP certificate.",
                    tr("The certificate cannot be issued: %1.").arg(run.detail));
    case Run::NotStarted:
        return fail("Unable to move the APP certificate.",
                    tr("The certificate generator could not be started: %1.").arg(run.detail));
    // Whole seconds: the division drops a remainder, so 2500 ms would read as 2 seconds.
    case Run::TimedOut:
        return fail("Unable to move the APP certificate.",
                    tr("The certificate generator did not finish within %1 seconds.")
                        .arg(Contract::GeneratorTimeoutMs / 1000));
    // The exit code is shown only when the run has no detail to give.
    case Run::Failed:
        return fail(
            "Unable to move the APP certificate.",
            tr("The certificate generator failed: %1.")
                .arg(run.detail.isEmpty() ? tr("exit code %1").arg(run.exitCode) : run.detail));
    case Run::NoCertificate:
        return fail("Unable to move the APP certificate.",
                    tr("The certificate generator produced no usable certificate: %1.")
                        .arg(outputProblem(run)));
    case Run::NoKey:
    case Run::NoRequest: // only a request run ends so
        return fail("Unable to move the APP key.",
                    tr("The certificate generator produced no usable private key: %1.")
                        .arg(outputProblem(run)));
    }
    const QByteArray& certificate = run.certificate;

    // The new pair waits in staged: own keeps what the document on disk
    // names until a save that names the new one is accepted.
    QByteArray replacedCertificate;
    {
        // The certificate being replaced is the one the document names. If that cannot be found or
        // read, a single .der in own is taken instead; with none or several there the choice would
        // be a guess, so nothing is taken.
        const QString named = pairs.find(namedPair(root).at(0));
        if (named.isEmpty() || !readPkiFile(named, &replacedCertificate)) {
            const QStringList certificates =
                QDir(pairs.ownFolder()).entryList({QStringLiteral("*.der")}, QDir::Files);
            if (certificates.size() == 1)
                readPkiFile(QDir(pairs.ownFolder()).filePath(certificates.first()),
                            &replacedCertificate);
        }
    }
    // Copies, because freeNames() receives them by pointer and may change them. From here on these
    // names count, not those in run.
    QString certificateName = run.certificateFileName;
    QString keyName = run.keyFileName;
    pairs.freeNames(&certificateName, &keyName);
    QList<QByteArray> dropped;
    if (!pairs.stage(certificateName, certificate, keyName, run.key, &problem, &dropped))
        return fail("Unable to move the APP certificate.", problem);
    // A pair that waited and was never saved: no document names it.
    for (const QByteArray& unsaved : dropped) {
        // A dropped pair can hold the very certificate just issued; withdrawing that would take
        // back trust the new one needs.
        if (unsaved != certificate)
            DiscoveryTrustExchange::withdraw(unsaved);
    }
    const QString certificatePath = QDir(pairs.stagedFolder()).filePath(certificateName);
    // root still names the previous pair at this point, so its names are passed along with the
    // caller's keptNames.
    pairs.pruneSuperseded(KeptSupersededPairs, keptNames + namedPair(root));

    out.certificateFileName = certificateName;
    out.keyFileName = keyName;
    out.thumbprint = thumbprintOf(certificate);
    // Tells whether an earlier certificate could be read, not whether a file was moved.
    out.replaced = !replacedCertificate.isEmpty();

    QDir trustFolder(configuration);
    // Trusting the new certificate now is harmless; the replaced one stays
    // trusted until a load finds it set aside.
    const DiscoveryTrustExchange::Result exchanged =
        DiscoveryTrustExchange::exchange(trustFolder, certificatePath);
    out.discoveryServerCertificate = exchanged.discoveryServerCertificate;
    // Does not fail the issue: the pair is already staged and usable, so the problem is reported
    // beside a true result.
    if (!exchanged.ok) {
        out.discoveryOk = false;
        out.discoveryProblem = exchanged.reason;
    }

    log(QStringLiteral("Certificate generation - finished successfuly."));
    return true;
}

// Goes from the cheapest question to the dearest: host, files present, names recorded, contents
// readable, identity, validity. The first that fails sets the reason and ends the check, so a
// later problem stays unreported until the earlier one is solved. It changes nothing on disk.
ApplicationCertificateIssuer::Fit ApplicationCertificateIssuer::check(const QDomElement& root,
                                                                      const QString& ownFolder,
                                                                      const QStringList& keptNames)
{
    Fit fit;
    // Needs no file, so a changed host is reported even where no certificate exists yet.
    if (CertificateFit::host(root, HostNames::localHostName()) == HostChanged) {
        fit.reason = HostChanged;
        fit.detail = tr("the configuration names the host %1, this computer is %2")
                         .arg(S::hostName(root), HostNames::localHostName());
        return fit;
    }

    QDir folder(ownFolder);
    if (!folder.exists() || !folder.cd(S::PkiFolder) || !folder.cd(S::OwnFolder)) {
        fit.reason = PairMissing;
        fit.detail = tr("there is no certificate yet");
        return fit;
    }
    const QString certificatePath = S::certificatePath(root);
    const QString keyPath = S::privateKeyPath(root);
    const QStringList named = namedPair(root);
    // Pairs a document on disk may still name wait in own for the next load
    // to set them aside; they are no second pair.
    QStringList files = pairFiles(folder);
    // A kept name that this document itself uses must stay in the list. With a.der, a.pem, b.der
    // and b.pem in own, the document naming b and keptNames holding the a pair, b.der and b.pem
    // remain and the count of two below holds.
    for (const QString& name : keptNames) {
        if (!named.contains(name))
            files.removeAll(name);
    }
    // A new pair waits in staged until its save is accepted.
    if (!named.at(0).isEmpty() && !files.contains(named.at(0))) {
        const OwnPairInstaller pairs(ownFolder);
        const QDir staged(pairs.stagedFolder());
        const QStringList waiting = staged.exists() ? pairFiles(staged) : QStringList();
        if (waiting.contains(named.at(0))) {
            // Files left in own at this point are neither named by the document nor kept for
            // another one, so the waiting pair would not be the only one.
            if (!files.isEmpty()) {
                fit.reason = PairMissing;
                fit.detail = tr("%1 holds another certificate or key besides the new one "
                                "waiting in %2")
                                 .arg(native(folder.absolutePath()), native(staged.absolutePath()));
                return fit;
            }
            // From here on all checks, and the paths in their messages, concern staged instead of
            // own.
            folder = staged;
            files = waiting;
        }
    }
    // Two files need not be one of each kind; the comparison of names and the reading of the
    // contents below settle that.
    if (files.size() != 2) {
        fit.reason = PairMissing;
        fit.detail = tr("%1 does not hold one certificate and one private key")
                         .arg(native(folder.absolutePath()));
        return fit;
    }
    if (certificatePath.isEmpty() || keyPath.isEmpty() || named.at(0) != files.at(0) ||
        named.at(1) != files.at(1)) {
        fit.reason = NotRecorded;
        fit.detail = tr("the configuration does not name the certificate in %1")
                         .arg(native(folder.absolutePath()));
        return fit;
    }

    QByteArray certificate;
    QByteArray key;
    QString problem;
    if (!readPkiFile(folder.filePath(files.at(0)), &certificate) ||
        !CertificatePairCheck::isDerCertificate(certificate)) {
        fit.reason = Unreadable;
        fit.detail = tr("%1 is not a certificate").arg(files.at(0));
        return fit;
    }
    // problem stays empty when the file cannot be read, because keyMatches() is then not called;
    // the detail falls back to a general text.
    if (!readPkiFile(folder.filePath(files.at(1)), &key) ||
        !CertificatePairCheck::keyMatches(key, ProductSettings::privateKeyPassword(), certificate,
                                          &problem)) {
        fit.reason = Unreadable;
        fit.detail = problem.isEmpty() ? tr("%1 cannot be read").arg(files.at(1)) : problem;
        return fit;
    }

    const CertificateDetails details = CertificateDetails::fromData(certificate);
    // Set before the identity is judged, so a result of IdentityChanged still carries validTo and
    // caSigned; validFrom is filled in only after the identity has passed.
    fit.validTo = details.validTo();
    // Whatever is not self-signed counts as signed by a CA.
    fit.caSigned = !CertificatePairCheck::isSelfSigned(certificate);

    const CertificateFit::Expected expected = CertificateFit::expected(root);
    QString missing;
    switch (CertificateFit::identity(details, fit.caSigned, expected, &missing)) {
    case CertificateFit::SameIdentity:
        break;
    case CertificateFit::NameDiffers:
        fit.reason = IdentityChanged;
        fit.detail = tr("the certificate names the server %1, the configuration %2")
                         .arg(details.commonName(), S::serverName(root));
        return fit;
    case CertificateFit::UriDiffers:
        fit.reason = IdentityChanged;
        fit.detail = tr("the certificate's application URI is %1, the configuration's %2")
                         .arg(details.applicationUri(), expected.applicationUri);
        return fit;
    case CertificateFit::HostNotNamed:
        fit.reason = IdentityChanged;
        fit.detail = tr("the certificate does not name the host %1").arg(expected.host);
        return fit;
    case CertificateFit::AlternateNotNamed:
        fit.reason = IdentityChanged;
        fit.detail =
            tr("the certificate does not name %1, one of the names clients dial").arg(missing);
        return fit;
    }

    // Read once, so that the verdict and the time shown in the message belong together.
    const QDateTime now = CertificateClock::now();
    fit.validFrom = details.validFrom();
    fit.reason = CertificateFit::validity(fit.validFrom, fit.validTo, now);
    switch (fit.reason) {
    case AheadOfClock:
        fit.detail = tr("the certificate is valid only from %1, this computer's clock says %2")
                         .arg(CertificateClock::shown(fit.validFrom), CertificateClock::shown(now));
        break;
    case Expired:
        fit.detail = tr("the certificate expired on %1").arg(DateTexts::moment(fit.validTo));
        break;
    case ExpiresSoon:
        fit.detail = tr("the certificate expires on %1").arg(DateTexts::moment(fit.validTo));
        break;
    // Without one of the reasons above, detail stays empty.
    default:
        break;
    }
    return fit;
}

// Costs a full check(), with the key read and opened, and keeps only the yes or no; call check()
// where the reason matters.
bool ApplicationCertificateIssuer::certificatesNeedRegeneration(const QDomElement& root,
                                                                const QString& ownFolder,
                                                                const QStringList& keptNames)
{
    return !check(root, ownFolder, keptNames).fits();
}

// Always two entries, the certificate first and the key second, either of them empty when the
// document has no path for it; callers index them without asking for the size.
QStringList ApplicationCertificateIssuer::namedPair(const QDomElement& root)
{
    return {fileNameOf(S::certificatePath(root)), fileNameOf(S::privateKeyPath(root))};
}

// Brings the pair the document names back from the superseded folder into own and moves what took
// its place the other way. True only when files were moved back; false covers both nothing to do
// and a failure, which only the log tells apart if a move or the folder fails.
bool ApplicationCertificateIssuer::restoreNamedPair(const QDomElement& root,
                                                    const QString& ownFolder)
{
    // Read as check() reads them: a document written on Windows names
    // ".\\PKI_SECURITY\\own\\x.der".
    const QStringList named = namedPair(root);
    const QString certificateName = named.at(0);
    const QString keyName = named.at(1);
    if (certificateName.isEmpty() || keyName.isEmpty())
        return false;
    QString problem;
    const OwnPairInstaller pairs(ownFolder);
    if (!pairs.treeInside(&problem))
        return false;
    const QString own = pairs.ownFolder();
    const QString superseded = pairs.supersededFolder();
    auto present = [](const QString& folder, const QString& name) {
        return QFileInfo(QDir(folder).filePath(name)).isFile();
    };
    // Each file of the pair is in own or set aside; an issue killed while it
    // set the pair aside leaves one file in each place.
    const bool certificateAside = !present(own, certificateName);
    const bool keyAside = !present(own, keyName);
    if (!certificateAside && !keyAside)
        return false;
    // Both files must be found before anything moves; half a pair would be of no use in own.
    if ((certificateAside && !present(superseded, certificateName)) ||
        (keyAside && !present(superseded, keyName)))
        return false;

    // Read before the moves, while the displaced certificate is still in own; its bytes are needed
    // at the end to withdraw its trust. It stays empty unless exactly one other .der is there.
    QByteArray aside;
    QStringList ownCertificates = QDir(own).entryList({QStringLiteral("*.der")}, QDir::Files);
    ownCertificates.removeAll(certificateName);
    if (ownCertificates.size() == 1)
        readPkiFile(QDir(own).filePath(ownCertificates.first()), &aside);
    Moves moves;
    bool ok = QDir().mkpath(own);
    // Own is emptied of other pairs first, then the named files come in. After a failed move ok
    // stops all further ones, and undo() takes back those already made.
    for (const QString& name : OwnPairInstaller::pairEntries(own)) {
        if (ok && name != certificateName && name != keyName)
            ok = moves.move(own, name, superseded, &problem);
    }
    ok = ok && (!certificateAside || moves.move(superseded, certificateName, own, &problem)) &&
         (!keyAside || moves.move(superseded, keyName, own, &problem));
    if (!ok) {
        moves.undo();
        log(QStringLiteral("The certificate the configuration names cannot be put back: %1")
                .arg(problem));
        return false;
    }
    log(QStringLiteral("The certificate the configuration names was set aside by an earlier "
                       "issue; it is back in place."));
    // The discovery server trusts what it trusted before that issue.
    DiscoveryTrustExchange::withdraw(aside);
    // Comes after the moves because the path leads into own, where the certificate has only now
    // returned.
    DiscoveryTrustExchange::trust(QDir(own).filePath(certificateName));
    return true;
}
