/*
 * Puts a certificate and its private key into the staged folder and reports the outcome as one
 * Result. issue() builds the parameters and runs the generator, then passes a finished pair to
 * stagePair() and any other outcome to failure(). stageCertificate() runs no generator: it reads
 * an existing key, checks it and joins the same path at stagePair(). No state is kept between
 * calls. OwnCertificateRequest also uses parameters() and failure(), so a change to either affects
 * certificate requests too.
 */
#include "OwnCertificateIssuer.h"

#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>
#include <CertificateGeneratorRun.h>
#include <HostNames.h>
#include <OwnPairInstaller.h>
#include <PkiFolders.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

using Run = CertificateGeneratorRun;

namespace {

// The pair waits in staged as the plug-in's does: OwnPairInstaller writes it,
// reads it back and only then removes what waited before.
OwnCertificateIssuer::Result stagePair(const QString& pkiFolder, const QString& certificateName,
                                       const QByteArray& certificate, const QString& keyName,
                                       const QByteArray& key)
{
    // A new Result says GeneratorMissing, so each path has to set the status itself.
    OwnCertificateIssuer::Result result;
    const OwnPairInstaller pairs = OwnPairInstaller::forPkiFolder(pkiFolder);
    QString notRestored;
    if (!pairs.stage(certificateName, certificate, keyName, key, &result.reason, nullptr,
                     &result.leftOver, &notRestored)) {
        // notRestored decides between the two failures. Empty: detail names the staged folder.
        // Otherwise detail names what could not be put back, and the user has to look there.
        result.status = notRestored.isEmpty() ? OwnCertificateIssuer::InstallFailed
                                              : OwnCertificateIssuer::RestoreFailed;
        result.detail =
            QDir::toNativeSeparators(notRestored.isEmpty() ? pairs.stagedFolder() : notRestored);
        return result;
    }
    // leftOver may hold entries here too: the new pair counts as issued even if older files could
    // not be removed.
    result.status = OwnCertificateIssuer::Issued;
    result.certificateFileName = certificateName;
    result.privateKeyFileName = keyName;
    return result;
}

} // namespace

QString OwnCertificateIssuer::generatorPath()
{
    return Run::generatorPath();
}

QString OwnCertificateIssuer::whereGeneratorIs(const QString& generator)
{
    // An unset %COMMONPROGRAMFILES% leaves no path to show.
    if (generator.isEmpty())
        return QCoreApplication::translate("OwnCertificateIssuer", "%1 is not set")
            .arg(QStringLiteral("%COMMONPROGRAMFILES%"));
    return QDir::toNativeSeparators(generator);
}

CertificateGeneratorContract::Parameters
OwnCertificateIssuer::parameters(const QString& storePath, const QString& serverName,
                                 const QStringList& hostNames)
{
    CertificateGeneratorContract::Parameters parameters;
    parameters.storePath = QDir::toNativeSeparators(storePath);
    parameters.serverName = serverName;
    // Blank entries are dropped before the first one is taken, so a blank never becomes the
    // subject's host: " ", " srv1 ", "srv2" gives "srv1" as hostName and leaves "srv2".
    QStringList hosts;
    for (const QString& host : hostNames) {
        if (!host.trimmed().isEmpty())
            hosts << host.trimmed();
    }
    // The first host is the subject's; every other one, this computer's names
    // and its addresses go into the subject alternative names: clients check
    // the one they dialed.
    parameters.hostName = hosts.isEmpty() ? HostNames::localHostName() : hosts.takeFirst();
    // takeFirst() has removed the subject's host from hosts, so it is passed separately. If no
    // host was given, this computer's name serves as the subject's.
    parameters.otherHosts =
        HostNames::certificateNames(parameters.hostName, HostNames::localHostName(), hosts);
    parameters.password = ProductSettings::privateKeyPassword();
    return parameters;
}

OwnCertificateIssuer::Result OwnCertificateIssuer::issue(const QString& pkiFolder,
                                                         const QString& serverName,
                                                         const QStringList& hostNames)
{
    const Run::Result run = Run::issue(parameters(QString(), serverName, hostNames));
    // The pair comes back as bytes in the run's result, and stagePair() does the writing.
    if (run.status == Run::Issued)
        return stagePair(pkiFolder, run.certificateFileName, run.certificate, run.keyFileName,
                         run.key);
    return failure(run);
}

OwnCertificateIssuer::Result
OwnCertificateIssuer::failure(const CertificateGeneratorRun::Result& run)
{
    Result result;
    // Without a default label a compiler can warn about a status not handled here; such a status
    // would otherwise be told as GeneratorMissing, the initial value.
    switch (run.status) {
    // Sets no file names, so a successful run has to be handled before calling this, as issue()
    // does.
    case Run::Issued:
        result.status = Issued;
        break;
    case Run::GeneratorMissing:
        result.status = GeneratorMissing;
        result.detail = whereGeneratorIs(run.generator);
        break;
    // Two causes share one status; only detail tells them apart.
    case Run::StoreFailed:
    case Run::NotStarted:
        result.status = GeneratorNotStarted;
        result.detail = run.detail;
        break;
    case Run::ArgumentsRefused:
        result.status = GeneratorFailed;
        result.detail = run.detail;
        break;
    case Run::TimedOut:
        result.status = GeneratorTimedOut;
        break;
    case Run::Failed:
        result.status = GeneratorFailed;
        // A generator that ends without a message is told by its exit code, such as "3".
        result.detail = run.detail.isEmpty() ? QString::number(run.exitCode) : run.detail;
        break;
    case Run::NoCertificate:
    case Run::NoKey:
        result.status = IncompleteOutput;
        break;
    case Run::NoRequest:
        result.status = IncompleteOutput;
        result.detail = run.detail;
        break;
    }
    return result;
}

OwnCertificateIssuer::Result
OwnCertificateIssuer::stageCertificate(const QString& pkiFolder, const QByteArray& certificateDer,
                                       const QString& certificateFileName,
                                       const QString& privateKeyPath)
{
    // The key is copied, not moved: own keeps its pair until the save.
    QByteArray keyData;
    QString reason;
    // The kind is checked only after a successful read. An empty reason below therefore means that
    // the file was read but holds no private key, and the text for that is supplied here.
    if (!SafeFile::readRegularFile(privateKeyPath, &keyData, &reason) ||
        CertificateDetails::fromData(keyData).kind() != CertificateDetails::PrivateKey) {
        Result result;
        result.status = InstallFailed;
        result.detail = QDir::toNativeSeparators(stagedFolder(pkiFolder));
        result.reason =
            reason.isEmpty()
                ? QCoreApplication::translate("OwnCertificateIssuer", "\"%1\" is not a private key")
                      .arg(QDir::toNativeSeparators(privateKeyPath))
                : reason;
        return result;
    }
    // completeBaseName() cuts only the last suffix: "plant.line2.der" gives "plant.line2.pem",
    // where baseName() would leave just "plant".
    const QString keyName =
        QFileInfo(certificateFileName).completeBaseName() + QStringLiteral(".pem");
    return stagePair(pkiFolder, certificateFileName, certificateDer, keyName, keyData);
}

QString OwnCertificateIssuer::stagedFolder(const QString& pkiFolder)
{
    // Only builds the path and creates nothing; a relative pkiFolder is taken from the current
    // directory.
    return QDir(pkiFolder).absoluteFilePath(QLatin1String(PkiFolders::Staged));
}
