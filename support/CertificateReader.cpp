/*
 * Parses bytes into OpenSSL certificates held by owning pointers, from DER, from PEM or from
 * whichever of the two fits. Failure shows as a null pointer or a shorter list, and OpenSSL's
 * error queue is cleared after parsing, so callers learn no reason.
 */
#include "CertificateReader.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

namespace {

struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;

constexpr const char* PemCertificate = "-----BEGIN CERTIFICATE-----";

} // namespace

void CertificateReader::Free::operator()(x509_st* x509) const
{
    X509_free(x509);
}

CertificateReader::Pointer CertificateReader::fromDer(const QByteArray& der)
{
    if (der.isEmpty())
        return Pointer();
    const auto* begin = reinterpret_cast<const unsigned char*>(der.constData());
    const auto* p = begin;
    Pointer x509(d2i_X509(nullptr, &p, der.size()));
    // d2i_X509 moves p to just behind what it parsed. With a 900-byte certificate and one extra
    // byte, p stops at 900 while the size is 901, and the result is dropped.
    if (x509 && p != begin + der.size())
        x509.reset();
    ERR_clear_error();
    return x509;
}

CertificateReader::Pointer CertificateReader::fromData(const QByteArray& data)
{
    if (Pointer x509 = fromDer(data))
        return x509;
    // DER is tried first; without this marker the data is not given to the PEM reader at all.
    if (!data.contains(PemCertificate))
        return Pointer();
    // The memory BIO reads data in place without a copy, so data must stay unchanged while bio is
    // in use.
    BioPtr bio(BIO_new_mem_buf(data.constData(), data.size()));
    Pointer x509(bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr);
    ERR_clear_error();
    return x509;
}

std::vector<CertificateReader::Pointer> CertificateReader::allFromPem(const QByteArray& data)
{
    std::vector<Pointer> result;
    if (!data.contains(PemCertificate))
        return result;
    BioPtr bio(BIO_new_mem_buf(data.constData(), data.size()));
    while (bio) {
        Pointer x509(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
        // Null means the end of the data or a block that does not parse, so certificates behind a
        // broken block are not returned.
        if (!x509)
            break;
        result.push_back(std::move(x509));
    }
    ERR_clear_error();
    return result;
}
