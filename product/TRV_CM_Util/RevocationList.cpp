/*
 * Turns certificate revocation lists, given as DER or PEM, into plain values and answers questions
 * about them. Loading tries DER first and then PEM, and fromCrl copies what is needed out of the
 * OpenSSL object, so that object can be freed afterwards. The kept DER encoding is parsed again
 * when a signature is checked. Signature, validity period and revoked serials are judged by
 * separate methods, and none of them calls the others.
 */
#include "RevocationList.h"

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

QString asn1String(const ASN1_STRING* value)
{
    // OpenSSL allocates this buffer on success, so it must go back through OPENSSL_free once the
    // text is copied.
    unsigned char* utf8 = nullptr;
    const int length = value ? ASN1_STRING_to_UTF8(&utf8, value) : -1;
    if (length < 0)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return text;
}

QDateTime asn1Time(const ASN1_TIME* time)
{
    struct tm tm = {};
    // A missing or unreadable time gives an invalid QDateTime, which isOutdatedAt relies on for
    // lists without a next update.
    if (!time || ASN1_TIME_to_tm(time, &tm) != 1)
        return QDateTime();
    // struct tm counts years from 1900 and months from 0: 125 and 2 stand for March 2025.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

// The same one-line form as CertificateDetails::subject().
QString oneLine(const X509_NAME* name)
{
    QStringList parts;
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry));
        char text[128] = {};
        // A type OpenSSL has no name for is written as its dotted object identifier.
        if (nid == NID_undef)
            OBJ_obj2txt(text, sizeof text, X509_NAME_ENTRY_get_object(entry), 1);
        parts << QString::fromLatin1(nid == NID_undef ? text : OBJ_nid2sn(nid)) + QLatin1Char('=') +
                     asn1String(X509_NAME_ENTRY_get_data(entry));
    }
    return parts.join(QStringLiteral(", "));
}

QString hexOf(const ASN1_INTEGER* serial)
{
    // The text must have the same form as CertificateDetails::serialNumber(), since revokes
    // compares the two as strings. BN_bn2hex writes upper-case digits in whole bytes: 10 becomes
    // "0A".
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
    // d2i_X509_CRL moves p past what it parsed, so this accepts the data only if the list fills it
    // to the last byte.
    if (crl && p == reinterpret_cast<const unsigned char*>(data.constData()) + data.size())
        return crl;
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
    unsigned char* der = nullptr;
    // With der null, OpenSSL allocates the output buffer itself. A failure returns the list with
    // its default values.
    const int length = i2d_X509_CRL(crl, &der);
    if (length <= 0)
        return list;
    list.m_der = QByteArray(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    const X509_NAME* issuer = X509_CRL_get_issuer(crl);
    list.m_issuer = oneLine(issuer);
    // -1 starts the search at the first entry, so the first common name is taken if there are
    // several.
    const int index = X509_NAME_get_index_by_NID(issuer, NID_commonName, -1);
    if (index >= 0)
        list.m_issuerCommonName =
            asn1String(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(issuer, index)));
    unsigned char* name = nullptr;
    const int nameLength = i2d_X509_NAME(issuer, &name);
    // The encoded name is kept beside the readable one because issuers are matched by these bytes,
    // not by display text.
    if (nameLength > 0)
        list.m_issuerNameDer = QByteArray(reinterpret_cast<const char*>(name), nameLength);
    OPENSSL_free(name);
    list.m_thisUpdate = asn1Time(X509_CRL_get0_lastUpdate(crl));
    list.m_nextUpdate = asn1Time(X509_CRL_get0_nextUpdate(crl));
    // This is null for a list that revokes nothing; the count is then -1 and the loop does not
    // run.
    STACK_OF(X509_REVOKED)* revoked = X509_CRL_get_REVOKED(crl);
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
    // One PEM text may hold several lists. The loop ends at the first block that cannot be read,
    // keeping those before it; a null bio skips it.
    while (bio) {
        CrlPtr crl(PEM_read_bio_X509_CRL(bio, nullptr, nullptr, nullptr));
        if (!crl)
            break;
        const RevocationList list = fromCrl(crl.get());
        if (list.isValid())
            result << list;
    }
    BIO_free(bio);
    // Reaching the end of the PEM data also leaves an error in OpenSSL's queue, which later calls
    // on this thread could mistake for their own.
    ERR_clear_error();
    return result;
}

bool RevocationList::isOutdatedAt(const QDateTime& moment) const
{
    // The moment of the next update itself still counts as current.
    return m_nextUpdate.isValid() && moment > m_nextUpdate;
}

bool RevocationList::isSignedBy(const CertificateDetails& issuer) const
{
    // The names are compared first, so a key is tried only for a certificate whose subject is the
    // list's issuer.
    if (!isValid() || !issuer.isCertificate() || issuer.subjectNameDer() != m_issuerNameDer)
        return false;
    const QByteArray publicKey = issuer.publicKeyDer();
    const auto* p = reinterpret_cast<const unsigned char*>(publicKey.constData());
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &p, publicKey.size());
    CrlPtr crl = fromDer(m_der);
    // A key or list that could not be decoded gives false, as does a verification error, since
    // X509_CRL_verify reports that with a value other than 1.
    const bool signedByKey = key && crl && X509_CRL_verify(crl.get(), key) == 1;
    EVP_PKEY_free(key);
    ERR_clear_error();
    return signedByKey;
}

bool RevocationList::revokes(const CertificateDetails& certificate) const
{
    // Serial numbers are unique only within one issuer, so the issuer must match before the serial
    // means anything. Neither the list's signature nor its dates are considered here.
    return certificate.isCertificate() && certificate.issuerNameDer() == m_issuerNameDer &&
           m_revokedSerials.contains(certificate.serialNumber());
}
