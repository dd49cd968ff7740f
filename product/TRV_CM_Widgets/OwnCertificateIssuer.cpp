#include "OwnCertificateIssuer.h"

#include <CertificateDetails.h>
#include <PkiFolders.h>

#include <CertificateGeneratorContract.h>
#include <CertificateHelpers.h>
#include <HostNames.h>
#include <PrivateTempStore.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>

#include <SafeFile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

namespace {

// The one file of folder whose suffix is suffix, or empty when there is not
// exactly one file.
QString singleFile(const QString& folder, const QString& suffix)
{
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    if (files.size() != 1 || files.first().suffix().compare(suffix, Qt::CaseInsensitive) != 0)
        return QString();
    return files.first().absoluteFilePath();
}

} // namespace

QString OwnCertificateIssuer::generatorPath()
{
    return CertificateHelpers::expandPath(
        QLatin1String(CertificateGeneratorContract::GeneratorLocation));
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
    QStringList hosts;
    for (const QString& host : hostNames) {
        if (!host.trimmed().isEmpty())
            hosts << host.trimmed();
    }
    // The first host is the subject's; every other one, this computer's names
    // and its addresses go into the subject alternative names: clients check
    // the one they dialed.
    parameters.hostName = hosts.isEmpty() ? HostNames::localHostName() : hosts.takeFirst();
    parameters.otherHosts =
        HostNames::certificateNames(parameters.hostName, HostNames::localHostName(), hosts);
    parameters.password = ProductSettings::privateKeyPassword();
    return parameters;
}

OwnCertificateIssuer::Result OwnCertificateIssuer::issue(const QString& pkiFolder,
                                                         const QString& serverName,
                                                         const QStringList& hostNames)
{
    Result result;
    const QString generator = generatorPath();
    if (!QFileInfo(generator).isFile()) {
        result.status = GeneratorMissing;
        result.detail = whereGeneratorIs(generator);
        return result;
    }

    // A private store for each run: nothing left over from an earlier run or
    // put there by someone else can be taken for the new pair.
    const PrivateTempStore store;
    if (!store.isValid()) {
        result.status = GeneratorNotStarted;
        result.detail = store.errorString();
        return result;
    }
    QString refusal;
    const QStringList arguments = CertificateGeneratorContract::issueArguments(
        parameters(store.path(), serverName, hostNames), &refusal);
    if (arguments.isEmpty()) {
        result.status = GeneratorFailed;
        result.detail = refusal;
        return result;
    }
    const ProcessRunner::Result run =
        ProcessRunner::run(generator, arguments, CertificateGeneratorContract::GeneratorTimeoutMs);
    if (!run.started) {
        result.status = GeneratorNotStarted;
        result.detail = run.errorString;
        return result;
    }
    if (!run.finished) {
        result.status = GeneratorTimedOut;
        return result;
    }
    const QString message = CertificateGeneratorContract::readOutput(run.standardOutput).error;
    if (run.crashed || run.exitCode != 0 || !message.isEmpty()) {
        result.status = GeneratorFailed;
        result.detail = message.isEmpty() ? QString::number(run.exitCode) : message;
        return result;
    }

    const QString certificate =
        singleFile(store.filePath(QStringLiteral("certs")), QStringLiteral("der"));
    const QString key =
        singleFile(store.filePath(QStringLiteral("private")), QStringLiteral("pem"));
    QByteArray certificateData;
    QByteArray keyData;
    if (certificate.isEmpty() || key.isEmpty() ||
        !SafeFile::readRegularFile(certificate, &certificateData, nullptr) ||
        !SafeFile::readRegularFile(key, &keyData, nullptr) ||
        !CertificateDetails::fromData(certificateData).isCertificate() ||
        CertificateDetails::fromData(keyData).kind() != CertificateDetails::PrivateKey) {
        result.status = IncompleteOutput;
        return result;
    }
    return stage(pkiFolder, {{QFileInfo(certificate).fileName(), certificateData, false},
                             {QFileInfo(key).fileName(), keyData, true}});
}

OwnCertificateIssuer::Result
OwnCertificateIssuer::stageCertificate(const QString& pkiFolder, const QByteArray& certificateDer,
                                       const QString& certificateFileName,
                                       const QString& privateKeyPath)
{
    // The key is copied, not moved: own keeps its pair until the save.
    QByteArray keyData;
    QString reason;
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
    const QString keyName =
        QFileInfo(certificateFileName).completeBaseName() + QStringLiteral(".pem");
    return stage(pkiFolder,
                 {{certificateFileName, certificateDer, false}, {keyName, keyData, true}});
}

QString OwnCertificateIssuer::stagedFolder(const QString& pkiFolder)
{
    return QDir(pkiFolder).absoluteFilePath(QLatin1String(PkiFolders::Staged));
}

OwnCertificateIssuer::Result OwnCertificateIssuer::stage(const QString& pkiFolder,
                                                         const QList<NewFile>& files)
{
    Result result;
    result.status = InstallFailed;
    const QDir staged(stagedFolder(pkiFolder));
    result.detail = QDir::toNativeSeparators(staged.path());
    // A folder that leads out of the PKI tree would carry the key elsewhere;
    // a link to another folder of the tree (own) would have its files taken
    // for what waited here and removed.
    if (!SafeFile::isInside(staged.path(), pkiFolder)) {
        result.reason =
            QCoreApplication::translate("OwnCertificateIssuer", "%1 leads outside the PKI folder")
                .arg(QDir::toNativeSeparators(staged.path()));
        return result;
    }
    if (QFileInfo(staged.path()).isSymLink()) {
        result.reason =
            QCoreApplication::translate("OwnCertificateIssuer", "%1 is a link, not a folder")
                .arg(QDir::toNativeSeparators(staged.path()));
        return result;
    }
    // Owner-only like the key it holds, whatever the umask made of it.
    if (!QDir().mkpath(staged.path()) || !SafeFile::giveToFolderOwner(staged.path(), nullptr) ||
        !QFile::setPermissions(staged.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner)) {
        result.reason = SafeFile::lastSystemReason();
        return result;
    }

    // A file of the new pair may carry the name of one waiting there: its
    // old bytes are kept to put back if a later step fails.
    QMap<QString, QByteArray> replaced;
    QList<NewFile> written;
    auto putBack = [&]() {
        for (const NewFile& file : written) {
            const QString path = staged.absoluteFilePath(file.name);
            QString error;
            const bool back =
                replaced.contains(file.name)
                    ? SafeFile::write(path, replaced.value(file.name),
                                      file.privateKey ? SafeFile::OwnerOnly : SafeFile::Shared,
                                      &error)
                    : SafeFile::remove(path, &error);
            if (!back) {
                result.status = RestoreFailed;
                result.detail = QDir::toNativeSeparators(path);
                result.reason = error;
            }
        }
    };
    for (const NewFile& file : files) {
        const QString path = staged.absoluteFilePath(file.name);
        const QFileInfo existing(path);
        if (existing.isFile() && !existing.isSymLink()) {
            QByteArray old;
            if (!SafeFile::readRegularFile(path, &old, &result.reason)) {
                putBack();
                return result;
            }
            if (old == file.data)
                continue;
            replaced.insert(file.name, old);
        }
        const auto verify = [&file](const QString& writtenPath, QString* error) {
            const CertificateDetails details = CertificateDetails::fromFile(writtenPath);
            const bool complete =
                SafeFile::hasContent(writtenPath, file.data) &&
                (file.privateKey ? details.kind() == CertificateDetails::PrivateKey
                                 : details.isCertificate());
            if (!complete)
                *error = QCoreApplication::translate("OwnCertificateIssuer",
                                                     "\"%1\" does not read back as written")
                             .arg(QDir::toNativeSeparators(writtenPath));
            return complete;
        };
        if (!SafeFile::write(path, file.data,
                             file.privateKey ? SafeFile::OwnerOnly : SafeFile::Shared,
                             &result.reason, verify)) {
            putBack();
            return result;
        }
        written << file;
    }

    // The new pair is complete: what waited before goes, so that one pair
    // waits. Nothing of it was ever used; own still holds the pair in use.
    QSet<QString> stays;
    for (const NewFile& file : files)
        stays.insert(file.name);
    for (const QFileInfo& entry :
         staged.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (stays.contains(entry.fileName()))
            continue;
        QString error;
        if (!SafeFile::remove(entry.absoluteFilePath(), &error))
            result.leftOver << error;
    }
    result.status = Issued;
    result.detail.clear();
    result.reason.clear();
    result.certificateFileName = files.first().name;
    if (files.size() > 1)
        result.privateKeyFileName = files.at(1).name;
    return result;
}
