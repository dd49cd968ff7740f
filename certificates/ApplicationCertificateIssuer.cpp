#include "ApplicationCertificateIssuer.h"

#include "CertificateClock.h"
#include "DiscoveryTrustExchange.h"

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

const qint64 PkiFileReadLimit = 1024 * 1024;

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

// Every entry of own that belongs to a pair, dangling links included: what
// an issue sets aside. Other files (notes, backups under other names) stay.
QStringList pairEntries(const QDir& own)
{
    return own.entryList({QStringLiteral("*.pem"), QStringLiteral("*.der")},
                         QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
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

// Whether every folder of the PKI tree that exists lies inside the
// configuration's folder: a link to elsewhere would let an issue write or
// delete there.
bool treeInside(const QString& configurationFolder, QString* problem)
{
    const QString pki = QDir(configurationFolder).filePath(S::PkiFolder);
    const QStringList folders{pki,
                              pki + QLatin1Char('/') + S::OwnFolder,
                              pki + QLatin1Char('/') + S::TrustedFolder,
                              pki + QLatin1Char('/') + S::RejectedFolder,
                              pki + QStringLiteral("/UserAccessControl"),
                              pki + QLatin1Char('/') + S::UserCertificatesFolder,
                              pki + QLatin1Char('/') +
                                  QLatin1String(ApplicationCertificateIssuer::SupersededFolder)};
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        if ((info.exists() || info.isSymLink()) &&
            (!SafeFile::isInside(folder, configurationFolder) || !info.isDir())) {
            *problem = ApplicationCertificateIssuer::tr(
                           "%1 leads outside the configuration folder %2 or is not a folder; "
                           "the certificate is not written there")
                           .arg(native(folder), native(configurationFolder));
            return false;
        }
    }
    return true;
}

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

// Keeps the newest pairs of superseded (files grouped by their base name),
// and always the files of `named`: the pairs a document on disk may still
// name when this issue is never saved.
void pruneSuperseded(const QDir& superseded, int keep, const QStringList& named)
{
    QMap<QString, QDateTime> newest;
    const QFileInfoList files = superseded.entryInfoList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (named.contains(file.fileName()))
            continue;
        const QString base = file.completeBaseName();
        const QDateTime time = file.lastModified();
        if (!newest.contains(base) || newest.value(base) < time)
            newest.insert(base, time);
    }
    QList<QPair<QDateTime, QString>> groups;
    for (auto it = newest.begin(); it != newest.end(); ++it)
        groups.append({it.value(), it.key()});
    std::sort(groups.begin(), groups.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = keep; i < groups.size(); ++i) {
        for (const QFileInfo& file : files) {
            if (file.completeBaseName() == groups.at(i).second && !named.contains(file.fileName()))
                SafeFile::remove(file.absoluteFilePath(), nullptr);
        }
    }
}

bool readPkiFile(const QString& path, QByteArray* data)
{
    return !QFileInfo(path).isSymLink() &&
           SafeFile::readRegularFile(path, data, nullptr, PkiFileReadLimit);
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
    if (!treeInside(configuration, &problem))
        return fail("The certificates folders structure cannot be created", problem);
    if (!CertificateHelpers::CreateCertFolders(configurationFolder, S::PkiFolder, true))
        return fail("The certificates folders structure cannot be created",
                    tr("The certificate folders cannot be created in %1: %2")
                        .arg(native(configuration), SafeFile::lastSystemReason()));
    if (!treeInside(configuration, &problem))
        return fail("The certificates folders structure cannot be created", problem);
    const QDir pki(QDir(configuration).filePath(S::PkiFolder));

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
    if (host.compare(g_localHostName, Qt::CaseInsensitive) != 0)
        parameters.otherHosts << g_localHostName;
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

    // Set the replaced pair aside first: whatever happens next, the pair a
    // saved document names is either in own or in superseded.
    const QString own = pki.filePath(S::OwnFolder);
    const QString superseded = pki.filePath(QLatin1String(SupersededFolder));
    if (!QDir().mkpath(superseded))
        return fail("Unable to move the APP certificate.",
                    tr("The folder %1 cannot be created: %2")
                        .arg(native(superseded), SafeFile::lastSystemReason()));
    QFile::setPermissions(superseded,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QByteArray replacedCertificate;
    {
        const QString named = QDir(configuration).filePath(S::certificatePath(root));
        if (!readPkiFile(named, &replacedCertificate)) {
            const QStringList certificates =
                QDir(own).entryList({QStringLiteral("*.der")}, QDir::Files);
            if (certificates.size() == 1)
                readPkiFile(QDir(own).filePath(certificates.first()), &replacedCertificate);
        }
    }
    Moves aside;
    const QStringList replaced = pairEntries(QDir(own));
    for (const QString& name : replaced) {
        if (!aside.move(own, name, superseded, &problem)) {
            aside.undo();
            return fail("Unable to move the APP certificate.",
                        tr("The previous certificate cannot be set aside: %1.").arg(problem));
        }
    }

    const QString certificateName = QFileInfo(issuedCertificate).fileName();
    const QString keyName = QFileInfo(issuedKey).fileName();
    const QString certificatePath = QDir(own).filePath(certificateName);
    const QString keyPath = QDir(own).filePath(keyName);
    if (!SafeFile::write(certificatePath, certificate, SafeFile::Shared, &problem)) {
        aside.undo();
        return fail("Unable to move the APP certificate.", problem);
    }
    if (!SafeFile::write(keyPath, key, SafeFile::OwnerOnly, &problem)) {
        SafeFile::remove(certificatePath, nullptr);
        aside.undo();
        return fail("Unable to move the APP key.", problem);
    }
    pruneSuperseded(QDir(superseded), KeptSupersededPairs, keptNames + namedPair(root));

    S::setOwnCertificate(root, certificateName, keyName);
    out.thumbprint = thumbprintOf(certificate);
    out.replaced = !replacedCertificate.isEmpty();

    QDir trustFolder(configuration);
    const DiscoveryTrustExchange::Result exchanged =
        DiscoveryTrustExchange::exchange(root, trustFolder, certificatePath, replacedCertificate);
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
                                                                      const QString& ownFolder)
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
    const QStringList files = pairFiles(folder);
    if (files.size() != 2) {
        fit.reason = PairMissing;
        fit.detail = tr("%1 does not hold one certificate and one private key")
                         .arg(native(folder.absolutePath()));
        return fit;
    }
    const QString certificatePath = S::certificatePath(root);
    const QString keyPath = S::privateKeyPath(root);
    if (certificatePath.isEmpty() || keyPath.isEmpty() ||
        fileNameOf(certificatePath) != files.at(0) || fileNameOf(keyPath) != files.at(1)) {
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
        fit.detail = tr("the certificate expired on %1")
                         .arg(QLocale().toString(fit.validTo.toLocalTime(), QLocale::ShortFormat));
        return fit;
    }
    if (now.addDays(ProductSettings::certificateRenewalDays()) > fit.validTo) {
        fit.reason = ExpiresSoon;
        fit.detail = tr("the certificate expires on %1")
                         .arg(QLocale().toString(fit.validTo.toLocalTime(), QLocale::ShortFormat));
        return fit;
    }
    fit.reason = Fits;
    return fit;
}

bool ApplicationCertificateIssuer::certificatesNeedRegeneration(const QDomElement& root,
                                                                const QString& ownFolder)
{
    return !check(root, ownFolder).fits();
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
    if (!treeInside(ownFolder, &problem))
        return false;
    const QDir pki(QDir(ownFolder).filePath(S::PkiFolder));
    const QString own = pki.filePath(S::OwnFolder);
    const QString superseded = pki.filePath(QLatin1String(SupersededFolder));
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
    for (const QString& name : pairEntries(QDir(own))) {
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
