/*
 * Has the generator make a certificate request for an existing private key and hands it on only if
 * it really is for that key. create() takes its parameters and its failure statuses from
 * OwnCertificateIssuer, then lets isRequestFor() compare the request with the expected public key.
 * The PEM text is returned in the result; nothing is staged here.
 */
#include "OwnCertificateRequest.h"

#include <CertificateGeneratorContract.h>
#include <CertificateGeneratorRun.h>

#include <QDir>
#include <QFileInfo>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

bool OwnCertificateRequest::isRequestFor(const QByteArray& pem, const QByteArray& publicKeyDer)
{
    // The BIO reads pem in place without a copy, so pem must outlive it.
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    X509_REQ* request = bio ? PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    bool matches = false;
    if (request) {
        // Borrowed from the request: it must not be freed, and the request has to live until the
        // checks are done.
        EVP_PKEY* key = X509_REQ_get0_pubkey(request);
        unsigned char* der = nullptr;
        // With der null, OpenSSL allocates the buffer, hence OPENSSL_free() below. The encoding is
        // SubjectPublicKeyInfo; publicKeyDer must have the same form, or even the same key
        // compares as different.
        const int length = key ? i2d_PUBKEY(key, &der) : 0;
        // The length is 0 without a key and negative on an encoding error. X509_REQ_verify() can
        // also return a negative value, so only 1 counts as a valid signature.
        matches = length > 0 &&
                  QByteArray(reinterpret_cast<const char*>(der), length) == publicKeyDer &&
                  X509_REQ_verify(request, key) == 1;
        OPENSSL_free(der);
        X509_REQ_free(request);
    }
    // Text that is no request leaves errors in the thread's OpenSSL queue, where a later call
    // could take them for its own.
    ERR_clear_error();
    return matches;
}

OwnCertificateRequest::Result OwnCertificateRequest::create(const QString& privateKeyPath,
                                                            const QByteArray& publicKeyDer,
                                                            const QString& serverName,
                                                            const QString& applicationUri,
                                                            const QStringList& hostNames)
{
    CertificateGeneratorContract::Parameters parameters =
        OwnCertificateIssuer::parameters(QString(), serverName, hostNames);
    parameters.applicationUri = applicationUri;
    const CertificateGeneratorRun::Result run =
        CertificateGeneratorRun::request(parameters, privateKeyPath);
    Result result;
    // failure() fills only status and detail, so nothing else needs copying.
    if (run.status != CertificateGeneratorRun::Issued) {
        const OwnCertificateIssuer::Result failed = OwnCertificateIssuer::failure(run);
        result.status = failed.status;
        result.detail = failed.detail;
        return result;
    }
    // A request for another key would come back signed for a key the
    // server does not have.
    const QByteArray pem = run.request;
    // Also catches empty or unreadable PEM, for which isRequestFor() returns false.
    if (!isRequestFor(pem, publicKeyDer)) {
        result.status = OwnCertificateIssuer::IncompleteOutput;
        result.detail = QDir::toNativeSeparators(run.path);
        return result;
    }
    result.status = OwnCertificateIssuer::Issued;
    result.pem = pem;
    return result;
}
