#include "ApplicationCertificateIssuer.h"

#include "DiscoveryTrustExchange.h"

#include <UAServerGlobals.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateHelpers.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>

#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QTemporaryDir>

using S = UAServerSection;

namespace {

const int kGeneratorTimeoutMs = 10000;

void log(const QString& message)
{
    UAServerLog::write(UAServerLog::PluginClass, message);
}

QString commonName(const QString& serverName)
{
    if (serverName.size() > S::CommonNameMaxLength)
        return serverName.left(S::CommonNameMaxLength - 1) + QLatin1Char('*');
    return serverName;
}

// The one file the generator left in a folder of its store, or empty.
QString singleFile(const QString& folder)
{
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    return files.size() == 1 ? files.first().absoluteFilePath() : QString();
}

} // namespace

bool ApplicationCertificateIssuer::generateCertificates(
    const QDomElement& root, QDir& configurationFolder,
    const std::function<void()>& refreshEnableStates)
{
    if (!CertificateHelpers::CreateCertFolders(configurationFolder, S::PkiFolder, true)) {
        log(QStringLiteral("The certificates folders structure cannot be created"));
        return false;
    }
    configurationFolder.cd(S::PkiFolder);

    const QString generator = CertificateHelpers::expandPath(S::GeneratorLocation);
    if (!QFileInfo(generator).isFile()) {
        log(QStringLiteral("Opc.Ua.CertificateGenerator.exe does not exist."));
        configurationFolder.cdUp();
        return false;
    }

    QDomElement identity = S::identity(root);
    S::setAttribute(identity, S::UAServerHostName, g_localHostName);
    const QString serverName = S::attribute(identity, S::UAServerName);

    // A private store for each run: the shared temp folder could be filled
    // by someone else.
    QTemporaryDir store;
    if (!store.isValid()) {
        log(QStringLiteral("Unable to move the APP certificate."));
        configurationFolder.cdUp();
        return false;
    }
    const QString subject = QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=%1/DC=%2")
                                .arg(CertificateHelpers::QuoteSubjectValue(commonName(serverName)),
                                     CertificateHelpers::QuoteSubjectValue(g_localHostName));
    const QString applicationUri =
        S::fillPattern(S::ApplicationUriPattern, {g_localHostName, serverName});
    // An argument list, never one command string: nothing in the server name
    // can change the command.
    const QStringList arguments{QStringLiteral("-command"),
                                QStringLiteral("issue"),
                                QStringLiteral("-storePath"),
                                QDir::toNativeSeparators(store.path()),
                                QStringLiteral("-subjectName"),
                                subject,
                                QStringLiteral("-applicationUri"),
                                applicationUri,
                                QStringLiteral("-pem"),
                                QStringLiteral("true"),
                                QStringLiteral("-pw"),
                                ProductSettings::privateKeyPassword(),
                                QStringLiteral("-keySize"),
                                QStringLiteral("2048"),
                                QStringLiteral("-hashSize"),
                                QStringLiteral("256")};
    ProcessRunner::run(generator, arguments, kGeneratorTimeoutMs);

    // Nothing is moved until both files are there, so a failed run leaves the
    // previous pair in own and the section pointing at it.
    const QString issuedCertificate = singleFile(store.filePath(QStringLiteral("certs")));
    if (issuedCertificate.isEmpty()) {
        log(QStringLiteral("Unable to move the APP certificate."));
        configurationFolder.cdUp();
        return false;
    }
    const QString issuedKey = singleFile(store.filePath(QStringLiteral("private")));
    if (issuedKey.isEmpty()) {
        log(QStringLiteral("Unable to move the APP key."));
        configurationFolder.cdUp();
        return false;
    }

    const QString own = configurationFolder.absolutePath() + QLatin1Char('/') + S::OwnFolder;
    const QString certificate =
        CertificateHelpers::MoveFileToFolder(store.filePath(QStringLiteral("certs")), own);
    if (certificate.isEmpty()) {
        log(QStringLiteral("Unable to move the APP certificate."));
        configurationFolder.cdUp();
        return false;
    }
    const QString key =
        CertificateHelpers::MoveFileToFolder(store.filePath(QStringLiteral("private")), own);
    if (key.isEmpty()) {
        QFile::remove(certificate);
        log(QStringLiteral("Unable to move the APP key."));
        configurationFolder.cdUp();
        return false;
    }
    // own holds the server's one pair: the new one replaces the old.
    QDir ownDir(own);
    for (const QFileInfo& file : ownDir.entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString path = file.absoluteFilePath();
        if (path != certificate && path != key)
            QFile::remove(path);
    }

    configurationFolder.cdUp();

    QDomElement certificates = S::certificates(root);
    S::setAttribute(certificates, S::ApplicationCertificate,
                    QStringLiteral("./") + configurationFolder.relativeFilePath(certificate));
    S::setAttribute(certificates, S::ApplicationPrivateKey,
                    QStringLiteral("./") + configurationFolder.relativeFilePath(key));
    if (!certificates.isNull() && !certificates.hasAttribute(S::CertificateRejectListLocation))
        certificates.setAttribute(S::CertificateRejectListLocation,
                                  S::relativePkiPath(S::RejectedFolder));
    if (!certificates.isNull() && !certificates.hasAttribute(S::CertificateTrustListLocation))
        certificates.setAttribute(S::CertificateTrustListLocation,
                                  S::relativePkiPath(S::TrustedFolder));

    QDir trustFolder(configurationFolder);
    if (!DiscoveryTrustExchange::exchange(root, trustFolder, certificate).ok) {
        S::setAttribute(S::discoveryRegistration(root), S::Enabled, S::False);
        if (refreshEnableStates)
            refreshEnableStates();
    }

    log(QStringLiteral("Certificate generation - finished successfuly."));
    return true;
}

bool ApplicationCertificateIssuer::certificatesNeedRegeneration(const QDomElement& root,
                                                                const QString& ownFolder)
{
    const QDomElement identity = S::identity(root);
    if (S::attribute(identity, S::UAServerHostName).toLower() !=
            QHostInfo::localHostName().toLower() &&
        !g_hostNameManuallyChanged)
        return true;

    QDir folder(ownFolder);
    if (!folder.exists() || !folder.cd(S::PkiFolder) || !folder.cd(S::OwnFolder))
        return true;

    const QStringList files = folder.entryList({QStringLiteral("*.pem"), QStringLiteral("*.der")},
                                               QDir::Files, QDir::Type);
    if (files.size() != 2)
        return true;

    const QDomElement certificates = S::certificates(root);
    const QString certificate = S::attribute(certificates, S::ApplicationCertificate);
    const QString key = S::attribute(certificates, S::ApplicationPrivateKey);
    if (certificate.isEmpty() || key.isEmpty())
        return true;
    return !(certificate.contains(files.at(0)) && key.contains(files.at(1)));
}
