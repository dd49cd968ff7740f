/*
 * Runs the certificate generator in a private store to get a signing request for an existing key,
 * and accepts the result only after checking it with OpenSSL. create() goes from arguments through
 * the process run to the file the output names, and returns at the first step that fails with that
 * step's status. isRequestFor() is the last gate before the bytes are handed out.
 */
#include "OwnCertificateRequest.h"

#include <CertificateGeneratorContract.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <PrivateTempStore.h>
#include <QDir>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

bool OwnCertificateRequest::isRequestFor(const QByteArray& pem, const QByteArray& publicKeyDer)
{
    // The BIO reads the bytes of pem in place, so pem has to outlive it. Data that is no PEM
    // request gives a null request and the answer false.
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    X509_REQ* request = bio ? PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    bool matches = false;
    if (request) {
        // Borrowed from the request: it is not freed here and is valid only until X509_REQ_free().
        EVP_PKEY* key = X509_REQ_get0_pubkey(request);
        unsigned char* der = nullptr;
        // With der null, i2d_PUBKEY allocates the buffer itself, hence the OPENSSL_free() below;
        // an error gives a length of zero or less.
        const int length = key ? i2d_PUBKEY(key, &der) : 0;
        // The first comparison ties the request to the expected key, the signature check shows
        // that it was signed with the private half.
        matches = length > 0 &&
                  QByteArray(reinterpret_cast<const char*>(der), length) == publicKeyDer &&
                  X509_REQ_verify(request, key) == 1;
        OPENSSL_free(der);
        X509_REQ_free(request);
    }
    // A failed parse or check leaves entries in the thread's OpenSSL error queue, which later
    // calls could take for their own.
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
        result.detail = OwnCertificateIssuer::whereGeneratorIs(generator);
        return result;
    }
    const PrivateTempStore store;
    if (!store.isValid()) {
        result.status = OwnCertificateIssuer::GeneratorNotStarted;
        result.detail = store.errorString();
        return result;
    }
    CertificateGeneratorContract::Parameters parameters =
        OwnCertificateIssuer::parameters(store.path(), serverName, hostNames);
    // Set before the arguments are built from the parameters.
    parameters.applicationUri = applicationUri;
    QString refusal;
    const QStringList arguments =
        CertificateGeneratorContract::requestArguments(parameters, privateKeyPath, &refusal);
    if (arguments.isEmpty()) {
        result.status = OwnCertificateIssuer::GeneratorFailed;
        result.detail = refusal;
        return result;
    }
    const ProcessRunner::Result run =
        ProcessRunner::run(generator, arguments, CertificateGeneratorContract::GeneratorTimeoutMs);
    if (!run.started) {
        result.status = OwnCertificateIssuer::GeneratorNotStarted;
        result.detail = run.errorString;
        return result;
    }
    if (!run.finished) {
        result.status = OwnCertificateIssuer::GeneratorTimedOut;
        return result;
    }
    const CertificateGeneratorContract::Output output =
        CertificateGeneratorContract::readOutput(run.standardOutput);
    const QString message = output.error;
    // An error line counts as failure even with exit code 0; without one the code stands in, so
    // exit code 3 gives the detail "3".
    if (run.crashed || run.exitCode != 0 || !message.isEmpty()) {
        result.status = OwnCertificateIssuer::GeneratorFailed;
        result.detail = message.isEmpty() ? QString::number(run.exitCode) : message;
        return result;
    }

    // Set ahead for the early returns below; detail stays empty when the output names no file.
    result.status = OwnCertificateIssuer::IncompleteOutput;
    const QString named = output.requestFilePath;
    if (named.isEmpty())
        return result;
    // A relative name is taken from the store, an absolute one is kept as it is.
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
