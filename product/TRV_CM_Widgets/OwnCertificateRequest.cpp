#include "OwnCertificateRequest.h"

#include "OwnCertificateSettings.h"

#include <ProcessRunner.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace S = OwnCertificateSettings;

QStringList OwnCertificateRequest::arguments(const QString& storePath,
                                             const QString& privateKeyPath,
                                             const QString& serverName,
                                             const QString& applicationUri,
                                             const QStringList& hostNames)
{
    const QStringList hosts = OwnCertificateIssuer::domainNames(hostNames);
    const QString subjectHost = hostNames.isEmpty() ? hosts.first() : hostNames.first().trimmed();
    return {QStringLiteral("-command"),
            QStringLiteral("request"),
            QStringLiteral("-storePath"),
            QDir::toNativeSeparators(storePath),
            QStringLiteral("-privateKeyFilePath"),
            QDir::toNativeSeparators(privateKeyPath),
            QStringLiteral("-pw"),
            ProductSettings::privateKeyPassword(),
            QStringLiteral("-subjectName"),
            OwnCertificateIssuer::subjectArgument(serverName, subjectHost),
            QStringLiteral("-applicationUri"),
            applicationUri,
            QStringLiteral("-domainNames"),
            hosts.join(QLatin1Char(','))};
}

bool OwnCertificateRequest::isRequestFor(const QByteArray& pem, const QByteArray& publicKeyDer)
{
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    X509_REQ* request = bio ? PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    bool matches = false;
    if (request) {
        EVP_PKEY* key = X509_REQ_get0_pubkey(request);
        unsigned char* der = nullptr;
        const int length = key ? i2d_PUBKEY(key, &der) : 0;
        matches = length > 0 &&
                  QByteArray(reinterpret_cast<const char*>(der), length) == publicKeyDer &&
                  X509_REQ_verify(request, key) == 1;
        OPENSSL_free(der);
        X509_REQ_free(request);
    }
    ERR_clear_error();
    return matches;
}

OwnCertificateRequest::Result OwnCertificateRequest::create(const QString& privateKeyPath,
                                                            const QByteArray& publicKeyDer,
                                                            const QString& serverName,
                                                            const QString& applicationUri,
                                                            const QStringList& hostNames)
{
    Result result;
    const QString generator = OwnCertificateIssuer::generatorPath();
    if (!QFileInfo(generator).isFile()) {
        result.status = OwnCertificateIssuer::GeneratorMissing;
        result.detail = QDir::toNativeSeparators(generator);
        return result;
    }
    QTemporaryDir store;
    if (!store.isValid()) {
        result.status = OwnCertificateIssuer::GeneratorNotStarted;
        result.detail = store.errorString();
        return result;
    }
    const ProcessRunner::Result run = ProcessRunner::run(
        generator, arguments(store.path(), privateKeyPath, serverName, applicationUri, hostNames),
        S::GeneratorTimeoutMs);
    if (!run.started) {
        result.status = OwnCertificateIssuer::GeneratorNotStarted;
        result.detail = QString::fromLocal8Bit(run.standardError);
        return result;
    }
    if (!run.finished) {
        result.status = OwnCertificateIssuer::GeneratorTimedOut;
        return result;
    }
    const QString message = OwnCertificateIssuer::outputValue(run.standardOutput, run.standardError,
                                                              QStringLiteral("-error"));
    if (run.crashed || run.exitCode != 0 || !message.isEmpty()) {
        result.status = OwnCertificateIssuer::GeneratorFailed;
        result.detail = message.isEmpty() ? QString::number(run.exitCode) : message;
        return result;
    }

    result.status = OwnCertificateIssuer::IncompleteOutput;
    const QString named = OwnCertificateIssuer::outputValue(run.standardOutput, QByteArray(),
                                                            QStringLiteral("-requestFilePath"));
    if (named.isEmpty())
        return result;
    const QString path = QDir(store.path()).absoluteFilePath(QDir::fromNativeSeparators(named));
    QByteArray pem;
    if (!SafeFile::readRegularFile(path, &pem, &result.detail))
        return result;
    if (!isRequestFor(pem, publicKeyDer)) {
        result.detail = QDir::toNativeSeparators(path);
        return result;
    }
    result.status = OwnCertificateIssuer::Issued;
    result.pem = pem;
    return result;
}
