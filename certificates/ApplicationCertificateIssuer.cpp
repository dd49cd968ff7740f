#include "ApplicationCertificateIssuer.h"

#include <PkiFolders.h>

#include "CertificateClock.h"
#include "DiscoveryTrustExchange.h"
#include "OwnPairInstaller.h"

#include <DateTexts.h>
#include <UAServerGlobals.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>
#include <CertificateHelpers.h>
#include <CertificatePairCheck.h>
#include <HostNames.h>
#include <PrivateTempStore.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>

#include <algorithm>

using S = UAServerSection;
using Contract = CertificateGeneratorContract;

namespace {

void log(const QString& message)
{
    UAServerLog::write(UAServerLog::PluginClass, message);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The certificate and key files of own, as the staleness check counts them:
// plain files (or links to them) named *.der or *.pem, a .der before a .pem.
QStringList pairFiles(const QDir& own)
{
    return own.entryList({QStringLiteral("*.pem"), QStringLiteral("*.der")}, QDir::Files,
                         QDir::Type);
}

// The one entry of a folder of the generator's store: a plain file, never a
// link (a generator could leave a link to a file of the system there).
QString singleFile(const QString& folder, QString* problem)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::System |
                                                             QDir::Hidden | QDir::NoDotAndDotDot);
    if (entries.isEmpty()) {
        *problem = ApplicationCertificateIssuer::tr("it left no file in %1").arg(native(folder));
        return QString();
    }
    if (entries.size() > 1) {
        *problem = ApplicationCertificateIssuer::tr("it left %1 files in %2, not one")
                       .arg(entries.size())
                       .arg(native(folder));
        return QString();
    }
    const QFileInfo file = entries.first();
    if (file.isSymLink() || !file.isFile()) {
        *problem = ApplicationCertificateIssuer::tr("%1 is not a plain file")
                       .arg(native(file.absoluteFilePath()));
        return QString();
    }
    return file.absoluteFilePath();
}

// Moves entries of from into to; a same-named file with the same bytes there
// already holds what would be kept. Records what it did so it can be undone.
struct Moves
{
    QList<QPair<QString, QString>> done; // (from, to)

    bool move(const QString& fromFolder, const QString& name, const QString& toFolder,
              QString* reason)
    {
        const QString from = QDir(fromFolder).filePath(name);
        const QString to = QDir(toFolder).filePath(SafeFile::freeName(toFolder, name));
        if (!SafeFile::rename(from, to, reason))
            return false;
        done.append({from, to});
        return true;
    }

    void undo()
    {
        for (int i = done.size() - 1; i >= 0; --i)
            SafeFile::rename(done.at(i).second, done.at(i).first, nullptr);
        done.clear();
    }
};

QString thumbprintOf(const QByteArray& der)
{
    return QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex())
        .toUpper();
}

// The file name itself, whichever separators the document was written with:
// "own/server.der" does not name "r.der".
QString fileNameOf(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
}

bool readPkiFile(const QString& path, QByteArray* data)
{
    return !QFileInfo(path).isSymLink() &&
           SafeFile::readRegularFile(path, data, nullptr, PkiFolders::FileReadLimit);
}

} // namespace

bool ApplicationCertificateIssuer::generateCertificates(
    const QDomElement& root, QDir& configurationFolder,
    const std::function<void()>& refreshEnableStates, Outcome* outcome,
    const QStringList& keptNames)
{
    Outcome local;
    Outcome& out = outcome ? *outcome : local;
    out = Outcome();
    const QString configuration = configurationFolder.absolutePath();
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
    if (!pairs.treeInside(&problem))
        return fail("The certificates folders structure cannot be created", problem);

    const QString generator = CertificateHelpers::expandPath(S::GeneratorLocation);
    if (generator.isEmpty() || !QFileInfo(generator).isFile())
        return fail(
            "Opc.Ua.CertificateGenerator.exe does not exist.",
            generator.isEmpty()
                ? tr("The certificate generator cannot be found: %1 is not set.")
                      .arg(QStringLiteral("%COMMONPROGRAMFILES%"))
                : tr("The certificate generator %1 does not exist.").arg(native(generator)));

    // A host the user typed stays; otherwise the certificate and the section
    // follow this machine.
    const QString host = S::certificateHost(root);
    if (!g_hostNameManuallyChanged)
        S::setHostName(root, g_localHostName);
    const QString serverName = S::serverName(root);

    const PrivateTempStore store;
    if (!store.isValid())
        return fail("Unable to move the APP certificate.", store.errorString());

    Contract::Parameters parameters;
    parameters.storePath = QDir::toNativeSeparators(store.path());
    parameters.serverName = serverName;
    parameters.hostName = host;
    // Every name a client may dial: a client that checks the host refuses a
    // certificate that does not name the one it used.
    parameters.otherHosts =
        HostNames::certificateNames(host, g_localHostName, S::alternateHostNames(root));
    parameters.password = ProductSettings::privateKeyPassword();
    QString refusal;
    const QStringList arguments = Contract::issueArguments(parameters, &refusal);
    if (arguments.isEmpty())
        return fail("Unable to move the APP certificate.",
                    tr("The certificate cannot be issued: %1.").arg(refusal));

    const ProcessRunner::Result run =
        ProcessRunner::run(generator, arguments, Contract::GeneratorTimeoutMs);
    const Contract::Output output = Contract::readOutput(run.standardOutput);
    if (!run.started)
        return fail("Unable to move the APP certificate.",
                    tr("The certificate generator could not be started: %1.").arg(run.errorString));
    if (!run.finished)
        return fail("Unable to move the APP certificate.",
                    tr("The certificate generator did not finish within %1 seconds.")
                        .arg(Contract::GeneratorTimeoutMs / 1000));
    if (run.crashed || run.exitCode != 0 || !output.error.isEmpty())
        return fail(
            "Unable to move the APP certificate.",
            tr("The certificate generator failed: %1.")
                .arg(output.error.isEmpty() ? tr("exit code %1").arg(run.exitCode) : output.error));

    // What the generator left is checked before anything in own changes: one
    // DER certificate and one key that opens with the password and matches it.
    const QString issuedCertificate = singleFile(store.filePath(QStringLiteral("certs")), &problem);
    QByteArray certificate;
    if (issuedCertificate.isEmpty() || !readPkiFile(issuedCertificate, &certificate) ||
        !CertificatePairCheck::isDerCertificate(certificate))
        return fail(
            "Unable to move the APP certificate.",
            tr("The certificate generator produced no usable certificate: %1.")
                .arg(problem.isEmpty() ? tr("it is not a certificate in DER form") : problem));
    problem.clear();
    const QString issuedKey = singleFile(store.filePath(QStringLiteral("private")), &problem);
    QByteArray key;
    if (issuedKey.isEmpty() || !readPkiFile(issuedKey, &key) ||
        !CertificatePairCheck::keyMatches(key, parameters.password, certificate, &problem))
        return fail(
            "Unable to move the APP key.",
            tr("The certificate generator produced no usable private key: %1.").arg(problem));

    // The new pair waits in staged: own keeps what the document on disk
    // names until a save that names the new one is accepted.
    QByteArray replacedCertificate;
    {
        const QString named = pairs.find(namedPair(root).at(0));
        if (named.isEmpty() || !readPkiFile(named, &replacedCertificate)) {
            const QStringList certificates =
                QDir(pairs.ownFolder()).entryList({QStringLiteral("*.der")}, QDir::Files);
            if (certificates.size() == 1)
                readPkiFile(QDir(pairs.ownFolder()).filePath(certificates.first()),
                            &replacedCertificate);
        }
    }
    QString certificateName = QFileInfo(issuedCertificate).fileName();
    QString keyName = QFileInfo(issuedKey).fileName();
    pairs.freeNames(&certificateName, &keyName);
    QList<QByteArray> dropped;
    if (!pairs.stage(certificateName, certificate, keyName, key, &problem, &dropped))
        return fail("Unable to move the APP certificate.", problem);
    // A pair that waited and was never saved: no document names it.
    for (const QByteArray& unsaved : dropped) {
        if (unsaved != certificate)
            DiscoveryTrustExchange::withdraw(unsaved);
    }
    const QString certificatePath = QDir(pairs.stagedFolder()).filePath(certificateName);
    pairs.pruneSuperseded(KeptSupersededPairs, keptNames + namedPair(root));

    S::setOwnCertificate(root, certificateName, keyName);
    out.thumbprint = thumbprintOf(certificate);
    out.replaced = !replacedCertificate.isEmpty();

    QDir trustFolder(configuration);
    // Trusting the new certificate now is harmless; the replaced one stays
    // trusted until a load finds it set aside.
    const DiscoveryTrustExchange::Result exchanged =
        DiscoveryTrustExchange::exchange(root, trustFolder, certificatePath);
    if (!exchanged.ok) {
        out.discoveryOk = false;
        out.discoveryProblem = exchanged.reason;
        if (S::discoveryRegistrationEnabled(root)) {
            S::setDiscoveryRegistrationEnabled(root, false);
            if (refreshEnableStates)
                refreshEnableStates();
        }
    }

    log(QStringLiteral("Certificate generation - finished successfuly."));
    return true;
}

ApplicationCertificateIssuer::Fit ApplicationCertificateIssuer::check(const QDomElement& root,
                                                                      const QString& ownFolder,
                                                                      const QStringList& keptNames)
{
    Fit fit;
    const QString host = S::hostName(root);
    if (host.toLower() != HostNames::localHostName().toLower() && !g_hostNameManuallyChanged) {
        fit.reason = HostChanged;
        fit.detail = tr("the configuration names the host %1, this computer is %2")
                         .arg(host, HostNames::localHostName());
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
            if (!files.isEmpty()) {
                fit.reason = PairMissing;
                fit.detail = tr("%1 holds another certificate or key besides the new one "
                                "waiting in %2")
                                 .arg(native(folder.absolutePath()), native(staged.absolutePath()));
                return fit;
            }
            folder = staged;
            files = waiting;
        }
    }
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
    if (!readPkiFile(folder.filePath(files.at(1)), &key) ||
        !CertificatePairCheck::keyMatches(key, ProductSettings::privateKeyPassword(), certificate,
                                          &problem)) {
        fit.reason = Unreadable;
        fit.detail = problem.isEmpty() ? tr("%1 cannot be read").arg(files.at(1)) : problem;
        return fit;
    }

    const CertificateDetails details = CertificateDetails::fromData(certificate);
    fit.validTo = details.validTo();
    fit.caSigned = !CertificatePairCheck::isSelfSigned(certificate);

    const QString serverName = S::serverName(root);
    const QString expectedHost = S::certificateHost(root);
    const QString expectedUri =
        Contract::certificateUri(S::applicationUri(expectedHost, serverName));
    // A CA may write a subject of its own; what clients check is the URI and host.
    if (!fit.caSigned && details.commonName() != Contract::commonName(serverName)) {
        fit.reason = IdentityChanged;
        fit.detail = tr("the certificate names the server %1, the configuration %2")
                         .arg(details.commonName(), serverName);
        return fit;
    }
    if (details.applicationUri() != expectedUri) {
        fit.reason = IdentityChanged;
        fit.detail = tr("the certificate's application URI is %1, the configuration's %2")
                         .arg(details.applicationUri(), expectedUri);
        return fit;
    }
    const QStringList hosts = CertificatePairCheck::hostNames(certificate);
    const bool hostNamed =
        std::any_of(hosts.begin(), hosts.end(), [&expectedHost](const QString& h) {
            return h.compare(expectedHost, Qt::CaseInsensitive) == 0;
        });
    if (!hostNamed) {
        fit.reason = IdentityChanged;
        fit.detail = tr("the certificate does not name the host %1").arg(expectedHost);
        return fit;
    }
    // The names the user listed count like the host; addresses of the
    // interfaces do not (they come and go, the check reports them).
    for (const QString& extra : S::alternateHostNames(root)) {
        if (!details.namesHost(extra)) {
            fit.reason = IdentityChanged;
            fit.detail =
                tr("the certificate does not name %1, one of the names clients dial").arg(extra);
            return fit;
        }
    }

    const QDateTime now = CertificateClock::now();
    fit.validFrom = details.validFrom();
    const CertificateClock::Standing standing =
        CertificateClock::standing(fit.validFrom, fit.validTo, now);
    if (standing == CertificateClock::AheadOfClock) {
        fit.reason = AheadOfClock;
        fit.detail = tr("the certificate is valid only from %1, this computer's clock says %2")
                         .arg(CertificateClock::shown(fit.validFrom), CertificateClock::shown(now));
        return fit;
    }
    if (standing == CertificateClock::Expired) {
        fit.reason = Expired;
        fit.detail = tr("the certificate expired on %1").arg(DateTexts::moment(fit.validTo));
        return fit;
    }
    if (now.addDays(ProductSettings::certificateRenewalDays()) > fit.validTo) {
        fit.reason = ExpiresSoon;
        fit.detail = tr("the certificate expires on %1").arg(DateTexts::moment(fit.validTo));
        return fit;
    }
    fit.reason = Fits;
    return fit;
}

bool ApplicationCertificateIssuer::certificatesNeedRegeneration(const QDomElement& root,
                                                                const QString& ownFolder,
                                                                const QStringList& keptNames)
{
    return !check(root, ownFolder, keptNames).fits();
}

QStringList ApplicationCertificateIssuer::namedPair(const QDomElement& root)
{
    return {fileNameOf(S::certificatePath(root)), fileNameOf(S::privateKeyPath(root))};
}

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
    if ((certificateAside && !present(superseded, certificateName)) ||
        (keyAside && !present(superseded, keyName)))
        return false;

    QByteArray aside;
    QStringList ownCertificates = QDir(own).entryList({QStringLiteral("*.der")}, QDir::Files);
    ownCertificates.removeAll(certificateName);
    if (ownCertificates.size() == 1)
        readPkiFile(QDir(own).filePath(ownCertificates.first()), &aside);
    Moves moves;
    bool ok = QDir().mkpath(own);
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
    DiscoveryTrustExchange::trust(QDir(own).filePath(certificateName));
    return true;
}
