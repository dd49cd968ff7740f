#include "OwnCertificateIssuer.h"

#include "OwnCertificateSettings.h"
#include <CertificateDetails.h>

#include <CertificateHelpers.h>
#include <HostNames.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>

#include <SafeFile.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

namespace S = OwnCertificateSettings;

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

QString generatorMessage(const ProcessRunner::Result& run)
{
    return OwnCertificateIssuer::outputValue(run.standardOutput, run.standardError,
                                             QStringLiteral("-error"));
}

} // namespace

QString OwnCertificateIssuer::outputValue(const QByteArray& standardOutput,
                                          const QByteArray& standardError, const QString& option)
{
    const QString output = QString::fromLocal8Bit(standardOutput + '\n' + standardError);
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed == option || trimmed.startsWith(option + QLatin1Char(' ')))
            return trimmed.mid(option.size()).trimmed();
    }
    return QString();
}

QString OwnCertificateIssuer::generatorPath()
{
    return CertificateHelpers::expandPath(S::GeneratorLocation);
}

QString OwnCertificateIssuer::commonName(const QString& serverName)
{
    if (serverName.size() > S::CommonNameMaxLength)
        return serverName.left(S::CommonNameMaxLength - 1) + QLatin1Char('*');
    return serverName;
}

QString OwnCertificateIssuer::subjectArgument(const QString& serverName, const QString& hostName)
{
    QString pattern = S::SubjectPattern;
    pattern.remove(QLatin1Char('"'));
    return pattern.arg(CertificateHelpers::QuoteSubjectValue(commonName(serverName)),
                       CertificateHelpers::QuoteSubjectValue(hostName));
}

QString OwnCertificateIssuer::applicationUri(const QString& serverName, const QString& hostName)
{
    return QString::fromLatin1(S::ApplicationUriPattern).arg(hostName, serverName);
}

QStringList OwnCertificateIssuer::arguments(const QString& storePath, const QString& serverName,
                                            const QString& hostName)
{
    return {QStringLiteral("-command"),
            QStringLiteral("issue"),
            QStringLiteral("-storePath"),
            QDir::toNativeSeparators(storePath),
            QStringLiteral("-subjectName"),
            subjectArgument(serverName, hostName),
            QStringLiteral("-applicationUri"),
            applicationUri(serverName, hostName),
            QStringLiteral("-pem"),
            QStringLiteral("true"),
            QStringLiteral("-pw"),
            ProductSettings::privateKeyPassword(),
            QStringLiteral("-keySize"),
            QString::number(S::KeySize),
            QStringLiteral("-hashSize"),
            QString::number(S::HashSize)};
}

QStringList OwnCertificateIssuer::domainNames(const QStringList& hostNames)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& name : hostNames + QStringList{HostNames::localHostName()}) {
        const QString host = name.trimmed();
        if (host.isEmpty() || seen.contains(host.toLower()))
            continue;
        seen.insert(host.toLower());
        result << host;
    }
    return result;
}

OwnCertificateIssuer::Result OwnCertificateIssuer::issue(const QString& pkiFolder,
                                                         const QString& serverName,
                                                         const QStringList& hostNames)
{
    Result result;
    const QString generator = generatorPath();
    if (!QFileInfo(generator).isFile()) {
        result.status = GeneratorMissing;
        result.detail = QDir::toNativeSeparators(generator);
        return result;
    }

    // A private store for each run: nothing left over from an earlier run or
    // put there by someone else can be taken for the new pair.
    QTemporaryDir store;
    if (!store.isValid()) {
        result.status = GeneratorNotStarted;
        result.detail = store.errorString();
        return result;
    }
    const QStringList hosts = domainNames(hostNames);
    const QString subjectHost = hostNames.isEmpty() ? hosts.first() : hostNames.first().trimmed();
    const ProcessRunner::Result run = ProcessRunner::run(
        generator,
        arguments(store.path(), serverName, subjectHost) +
            QStringList{QStringLiteral("-domainNames"), hosts.join(QLatin1Char(','))},
        S::GeneratorTimeoutMs);
    if (!run.started) {
        result.status = GeneratorNotStarted;
        result.detail = QString::fromLocal8Bit(run.standardError);
        return result;
    }
    if (!run.finished) {
        result.status = GeneratorTimedOut;
        return result;
    }
    const QString message = generatorMessage(run);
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
    return install(pkiFolder,
                   {{QFileInfo(certificate).fileName(), certificateData, false},
                    {QFileInfo(key).fileName(), keyData, true}},
                   QStringList());
}

OwnCertificateIssuer::Result
OwnCertificateIssuer::installCertificate(const QString& pkiFolder, const QByteArray& certificateDer,
                                         const QString& certificateFileName,
                                         const QString& privateKeyFileName)
{
    Result result = install(pkiFolder, {{certificateFileName, certificateDer, false}},
                            QStringList{privateKeyFileName});
    if (result.status == Issued)
        result.privateKeyFileName = privateKeyFileName;
    return result;
}

OwnCertificateIssuer::Result OwnCertificateIssuer::install(const QString& pkiFolder,
                                                           const QList<NewFile>& files,
                                                           const QStringList& keep)
{
    Result result;
    result.status = InstallFailed;
    const QDir own(QDir(pkiFolder).absoluteFilePath(QLatin1String(S::OwnFolder)));
    result.detail = QDir::toNativeSeparators(own.path());
    if (!QDir().mkpath(own.path())) {
        result.reason = SafeFile::lastSystemReason();
        return result;
    }

    // A file of the new pair may carry the name of one already there: its
    // old bytes are kept to put back if a later step fails.
    QMap<QString, QByteArray> replaced;
    QList<NewFile> written;
    auto putBack = [&]() {
        for (const NewFile& file : written) {
            const QString path = own.absoluteFilePath(file.name);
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
        const QString path = own.absoluteFilePath(file.name);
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

    // The new files are complete: only now does the previous pair go.
    QSet<QString> stays(keep.begin(), keep.end());
    for (const NewFile& file : files)
        stays.insert(file.name);
    for (const QFileInfo& entry : own.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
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
