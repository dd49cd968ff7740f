#include "OwnCertificateIssuer.h"

#include "OwnCertificateSettings.h"
#include <CertificateDetails.h>

#include <CertificateHelpers.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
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
    const QString output = QString::fromLocal8Bit(run.standardOutput + '\n' + run.standardError);
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1String("-error")))
            return trimmed.mid(6).trimmed();
    }
    return QString();
}

// Moves each (from, to) pair; on the first failure moves the done ones back.
bool moveAll(const QList<QPair<QString, QString>>& moves, QList<QPair<QString, QString>>* done)
{
    for (const auto& move : moves) {
        if (!QFile::rename(move.first, move.second))
            return false;
        done->append(move);
    }
    return true;
}

bool moveBack(const QList<QPair<QString, QString>>& done)
{
    bool ok = true;
    for (int i = done.size() - 1; i >= 0; --i)
        ok = QFile::rename(done.at(i).second, done.at(i).first) && ok;
    return ok;
}

} // namespace

QString OwnCertificateIssuer::generatorPath()
{
    return CertificateHelpers::expandPath(QLatin1String(S::GeneratorLocation));
}

QString OwnCertificateIssuer::commonName(const QString& serverName)
{
    if (serverName.size() > S::CommonNameMaxLength)
        return serverName.left(S::CommonNameMaxLength - 1) + QLatin1Char('*');
    return serverName;
}

QString OwnCertificateIssuer::subjectArgument(const QString& serverName, const QString& hostName)
{
    QString pattern = QLatin1String(S::SubjectPattern);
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

OwnCertificateIssuer::Result OwnCertificateIssuer::issue(const QString& pkiFolder,
                                                         const QString& serverName,
                                                         const QString& hostName)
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
    const ProcessRunner::Result run = ProcessRunner::run(
        generator, arguments(store.path(), serverName, hostName), S::GeneratorTimeoutMs);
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
    if (certificate.isEmpty() || key.isEmpty() ||
        !CertificateDetails::fromFile(certificate).isCertificate() ||
        CertificateDetails::fromFile(key).kind() != CertificateDetails::PrivateKey) {
        result.status = IncompleteOutput;
        return result;
    }
    return install(pkiFolder, certificate, key);
}

OwnCertificateIssuer::Result OwnCertificateIssuer::install(const QString& pkiFolder,
                                                           const QString& certificate,
                                                           const QString& key)
{
    Result result;
    result.status = InstallFailed;
    const QDir pki(pkiFolder);
    const QString own = pki.absoluteFilePath(QLatin1String(S::OwnFolder));
    if (!QDir().mkpath(own)) {
        result.detail = QDir::toNativeSeparators(own);
        return result;
    }

    // The store may sit on another file system: copy the new pair next to own
    // first, so that the swap below is made of renames that cannot half-fail
    // for lack of space.
    QTemporaryDir incoming(pki.absoluteFilePath(QStringLiteral(".own-new-XXXXXX")));
    QTemporaryDir previous(pki.absoluteFilePath(QStringLiteral(".own-old-XXXXXX")));
    if (!incoming.isValid() || !previous.isValid()) {
        result.detail = QDir::toNativeSeparators(pkiFolder);
        return result;
    }
    const QString certificateName = QFileInfo(certificate).fileName();
    const QString keyName = QFileInfo(key).fileName();
    if (!QFile::copy(certificate, incoming.filePath(certificateName)) ||
        !QFile::copy(key, incoming.filePath(keyName))) {
        result.detail = QDir::toNativeSeparators(incoming.path());
        return result;
    }

    QList<QPair<QString, QString>> oldMoves;
    for (const QFileInfo& file : QDir(own).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        oldMoves.append({file.absoluteFilePath(), previous.filePath(file.fileName())});
    const QList<QPair<QString, QString>> newMoves{
        {incoming.filePath(certificateName), QDir(own).absoluteFilePath(certificateName)},
        {incoming.filePath(keyName), QDir(own).absoluteFilePath(keyName)}};

    QList<QPair<QString, QString>> oldDone;
    QList<QPair<QString, QString>> newDone;
    if (!moveAll(oldMoves, &oldDone) || !moveAll(newMoves, &newDone)) {
        const bool restored = moveBack(newDone) && moveBack(oldDone);
        if (!restored) {
            // Keep whatever could not go back rather than deleting it.
            previous.setAutoRemove(false);
            result.status = RestoreFailed;
            result.detail = QDir::toNativeSeparators(previous.path());
        } else {
            result.detail = QDir::toNativeSeparators(own);
        }
        return result;
    }

    result.status = Issued;
    result.certificateFileName = certificateName;
    result.privateKeyFileName = keyName;
    return result;
}
