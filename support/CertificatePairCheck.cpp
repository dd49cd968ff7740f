/*
 * Answers, with OpenSSL, whether certificate bytes parse, whether a key opens with its password
 * and whether the two belong together. Certificates go through parse and keys through openKey, so
 * the public checks agree on what counts as readable. Nothing is kept between calls, and the
 * parsed objects sit in owning pointers that free them on each return path.
 */
#include "CertificatePairCheck.h"

#include "CertificateReader.h"

#include <openssl/bio.h>
#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace {

using X509Ptr = CertificateReader::Pointer;

struct PkeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using PkeyPtr = std::unique_ptr<EVP_PKEY, PkeyFree>;

X509Ptr parse(const QByteArray& der)
{
    return CertificateReader::fromDer(der);
}

} // namespace

bool CertificatePairCheck::isDerCertificate(const QByteArray& der)
{
    return !der.isEmpty() && parse(der) != nullptr;
}

namespace {

// The private key in keyPem opened with password; null when it does not open.
PkeyPtr openKey(const QByteArray& keyPem, const QString& password)
{
    // The passphrase is handed over whole, not through a callback's buffer.
    EVP_PKEY* opened = nullptr;
    // The decoder keeps the address of opened and stores the key there when decoding succeeds, so
    // opened must outlive it. The key type is left open, so RSA and EC keys are both accepted.
    OSSL_DECODER_CTX* decoder = OSSL_DECODER_CTX_new_for_pkey(&opened, "PEM", nullptr, nullptr,
                                                              EVP_PKEY_KEYPAIR, nullptr, nullptr);
    // The password counts as its UTF-8 bytes: "ä" is handed over as the two bytes C3 A4, and a key
    // encrypted under another encoding of it does not open.
    const QByteArray secret = password.toUtf8();
    const auto* data = reinterpret_cast<const unsigned char*>(keyPem.constData());
    // OSSL_DECODER_from_data moves the pointer and reduces the length as it reads, hence the local
    // copies.
    std::size_t length = std::size_t(keyPem.size());
    // The chain stops at the first failure, so a decoder that could not be created is not passed
    // on.
    const bool decoded = decoder &&
                         OSSL_DECODER_CTX_set_passphrase(
                             decoder, reinterpret_cast<const unsigned char*>(secret.constData()),
                             std::size_t(secret.size())) == 1 &&
                         OSSL_DECODER_from_data(decoder, &data, &length) == 1;
    OSSL_DECODER_CTX_free(decoder);
    // Failed attempts leave entries in the thread's OpenSSL error queue, where a later, unrelated
    // call could take them for its own.
    ERR_clear_error();
    // Takes ownership before the outcome is looked at, so that a key set by a failed decode is
    // still freed.
    PkeyPtr key(opened);
    if (!decoded)
        key.reset();
    return key;
}

} // namespace

bool CertificatePairCheck::keyOpens(const QByteArray& keyPem, const QString& password,
                                    QString* reason)
{
    if (openKey(keyPem, password))
        return true;
    if (reason)
        *reason = tr("the private key does not open with the product's key password");
    return false;
}

bool CertificatePairCheck::keyMatches(const QByteArray& keyPem, const QString& password,
                                      const QByteArray& certificateDer, QString* reason)
{
    // Returns false itself, so that each failure below is a single return; reason may be null.
    auto fail = [reason](const QString& text) {
        if (reason)
            *reason = text;
        return false;
    };
    const X509Ptr certificate = parse(certificateDer);
    if (!certificate)
        return fail(tr("the certificate is not an X.509 certificate in DER form"));
    const PkeyPtr key = openKey(keyPem, password);
    if (!key)
        return fail(tr("the private key does not open with the product's key password"));
    // Compares the public key in the certificate with the public part of the private key.
    if (X509_check_private_key(certificate.get(), key.get()) != 1) {
        ERR_clear_error();
        return fail(tr("the private key does not belong to the certificate"));
    }
    return true;
}

bool CertificatePairCheck::isSelfSigned(const QByteArray& certificateDer)
{
    const X509Ptr certificate = parse(certificateDer);
    if (!certificate)
        return false;
    // The answer rests on the subject and issuer names being equal, for which X509_NAME_cmp gives
    // 0. Both names belong to the certificate and must not be freed here.
    const bool self = X509_NAME_cmp(X509_get_subject_name(certificate.get()),
                                    X509_get_issuer_name(certificate.get())) == 0;
    ERR_clear_error();
    return self;
}
