/*
 * Parses certificate revocation lists and answers whether one names a certificate or was signed by
 * an issuer. Input is tried as DER first and as PEM only after that; either way fromCrl copies
 * what it needs into plain Qt values. No OpenSSL object outlives a call, so isSignedBy parses the
 * kept DER bytes again. Those bytes also decide validity: a list without them is invalid.
 */
#include "RevocationList.h"

#include "Asn1Text.h"
#include "CertificateDetails.h"

#include <QCryptographicHash>
#include <QStringList>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

struct CrlFree
{
    void operator()(X509_CRL* crl) const { X509_CRL_free(crl); }
};
using CrlPtr = std::unique_ptr<X509_CRL, CrlFree>;

// Serials are compared as text, so this form must match CertificateDetails::serialNumber().
// BN_bn2hex writes two upper-case digits per byte: serial 10 becomes "0A".
QString hexOf(const ASN1_INTEGER* serial)
{
    BIGNUM* number = ASN1_INTEGER_to_BN(serial, nullptr);
    if (!number)
        return QString();
    char* hex = BN_bn2hex(number);
    const QString text = hex ? QString::fromLatin1(hex) : QString();
    OPENSSL_free(hex);
    BN_free(number);
    return text;
}

CrlPtr readDer(const QByteArray& data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    CrlPtr crl(d2i_X509_CRL(nullptr, &p, data.size()));
    // d2i_X509_CRL moves p past what it parsed. Unless that is exactly the end of data, the bytes
    // do not count as a DER list.
    if (crl && p == reinterpret_cast<const unsigned char*>(data.constData()) + data.size())
        return crl;
    // OpenSSL's error queue belongs to the thread; a failed attempt left in it would be taken for
    // the error of some later call.
    ERR_clear_error();
    return CrlPtr();
}

CrlPtr fromDer(const QByteArray& der)
{
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return CrlPtr(d2i_X509_CRL(nullptr, &p, der.size()));
}

} // namespace

RevocationList RevocationList::fromCrl(X509_CRL* crl)
{
    RevocationList list;
    list.m_der = Asn1Text::der(crl, i2d_X509_CRL);
    if (list.m_der.isEmpty())
        return list;
    const X509_NAME* issuer = X509_CRL_get_issuer(crl);
    list.m_issuer = Asn1Text::oneLine(issuer);
    list.m_issuerCommonName = Asn1Text::commonName(issuer);
    list.m_issuerNameDer = Asn1Text::der(issuer);
    list.m_thisUpdate = Asn1Text::time(X509_CRL_get0_lastUpdate(crl));
    list.m_nextUpdate = Asn1Text::time(X509_CRL_get0_nextUpdate(crl));
    STACK_OF(X509_REVOKED)* revoked = X509_CRL_get_REVOKED(crl);
    // Without revoked entries the stack is null and its size -1, so the loop does not run.
    for (int i = 0; i < sk_X509_REVOKED_num(revoked); ++i)
        list.m_revokedSerials.insert(
            hexOf(X509_REVOKED_get0_serialNumber(sk_X509_REVOKED_value(revoked, i))));
    list.m_thumbprint = QString::fromLatin1(
        QCryptographicHash::hash(list.m_der, QCryptographicHash::Sha1).toHex().toUpper());
    return list;
}

RevocationList RevocationList::fromData(const QByteArray& data)
{
    const QList<RevocationList> all = allFromData(data);
    return all.isEmpty() ? RevocationList() : all.first();
}

QList<RevocationList> RevocationList::allFromData(const QByteArray& data)
{
    QList<RevocationList> result;
    if (data.isEmpty())
        return result;
    if (CrlPtr crl = readDer(data)) {
        result << fromCrl(crl.get());
        return result;
    }
    if (!data.contains("-----BEGIN X509 CRL-----"))
        return result;
    BIO* bio = BIO_new_mem_buf(data.constData(), data.size());
    while (bio) {
        CrlPtr crl(PEM_read_bio_X509_CRL(bio, nullptr, nullptr, nullptr));
        // Null means the end of the data or a block that does not parse; the lists read before it
        // are kept.
        if (!crl)
            break;
        const RevocationList list = fromCrl(crl.get());
        if (list.isValid())
            result << list;
    }
    BIO_free(bio);
    ERR_clear_error();
    return result;
}

bool RevocationList::isOutdatedAt(const QDateTime& moment) const
{
    // A list that names no next update never counts as outdated, and the moment of the update
    // itself is still in time.
    return m_nextUpdate.isValid() && moment > m_nextUpdate;
}

bool RevocationList::isSignedBy(const CertificateDetails& issuer) const
{
    if (!isValid() || !issuer.isCertificate() || issuer.subjectNameDer() != m_issuerNameDer)
        return false;
    const QByteArray publicKey = issuer.publicKeyDer();
    const auto* p = reinterpret_cast<const unsigned char*>(publicKey.constData());
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, publicKey.size());
    CrlPtr crl = fromDer(m_der);
    // X509_CRL_verify returns 1 only for a matching signature; 0 and negative values both count as
    // not signed.
    const bool signedByKey = key && crl && X509_CRL_verify(crl.get(), key) == 1;
    EVP_PKEY_free(key);
    ERR_clear_error();
    return signedByKey;
}

bool RevocationList::revokes(const CertificateDetails& certificate) const
{
    // Serials are unique per issuer only, hence the name check. Signature and dates are not looked
    // at here.
    return certificate.isCertificate() && certificate.issuerNameDer() == m_issuerNameDer &&
           m_revokedSerials.contains(certificate.serialNumber());
}
