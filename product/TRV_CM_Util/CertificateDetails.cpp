/*
 * Turns the bytes of one file into a description of a certificate, or a note that they hold a
 * private key or nothing readable. Loading from a path checks the file and passes its content to
 * the parser of raw data, which fills the fields in one pass through the OpenSSL helpers above it.
 * The DER form is kept, so the SHA-256 thumbprint and the subject text can be worked out later
 * without the file. The validity and strength checks use the stored fields alone.
 */
#include "CertificateDetails.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/objects.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// Larger than any certificate or key a PKI folder should hold; stops a stray
// big file from being read whole.
const qint64 kMaxFileSize = 1024 * 1024;

struct X509Free
{
    void operator()(X509* x) const { X509_free(x); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;

// OpenSSL allocates the UTF-8 buffer, so it is copied into the QString and then freed here; a null
// value or a failed conversion gives an empty text.
QString asn1String(const ASN1_STRING* value)
{
    if (!value)
        return QString();
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, value);
    if (length < 0)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return text;
}

// The null test must come first, because ASN1_TIME_to_tm fills in the current time for a null
// pointer. Years count from 1900 and months from 0: tm_year 130 with tm_mon 0 becomes January
// 2030. A time that cannot be read gives an invalid QDateTime.
QDateTime asn1Time(const ASN1_TIME* time)
{
    struct tm tm = {};
    if (!time || ASN1_TIME_to_tm(time, &tm) != 1)
        return QDateTime();
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

QString commonNameOf(X509* x509)
{
    const X509_NAME* subject = X509_get_subject_name(x509);
    // Starting at -1 searches from the first entry, so the first common name wins when a subject
    // has several.
    const int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0)
        return QString();
    return asn1String(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index)));
}

// Takes the first non-empty URI among the subject alternative names; DNS names and IP addresses
// are passed over. The decoded list belongs to this function and must be freed after the loop.
QString applicationUriOf(X509* x509)
{
    auto* names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x509, NID_subject_alt_name, nullptr, nullptr));
    if (!names)
        return QString();
    QString uri;
    for (int i = 0; i < sk_GENERAL_NAME_num(names) && uri.isEmpty(); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        if (name->type == GEN_URI)
            uri = asn1String(name->d.uniformResourceIdentifier);
    }
    GENERAL_NAMES_free(names);
    return uri;
}

QString hashName(int nid)
{
    switch (nid) {
    case NID_md5:
        return QStringLiteral("MD5");
    case NID_sha1:
        return QStringLiteral("SHA-1");
    case NID_sha224:
        return QStringLiteral("SHA-224");
    case NID_sha256:
        return QStringLiteral("SHA-256");
    case NID_sha384:
        return QStringLiteral("SHA-384");
    case NID_sha512:
        return QStringLiteral("SHA-512");
    case NID_undef:
        return QString();
    default:
        return QString::fromLatin1(OBJ_nid2sn(nid));
    }
}

// Tries DER first, then PEM. d2i_X509 moves p past what it parsed, so comparing p with the end of
// the data detects trailing bytes.
X509Ptr readCertificate(const QByteArray& data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    X509Ptr x509(d2i_X509(nullptr, &p, data.size()));
    // DER must be the whole file: a truncated or padded file is not one certificate.
    if (x509 && p == reinterpret_cast<const unsigned char*>(data.constData()) + data.size())
        return x509;
    x509.reset();
    if (!data.contains("-----BEGIN CERTIFICATE-----"))
        return x509;
    // The BIO reads data in place without copying it, so data must outlive it.
    BIO* bio = BIO_new_mem_buf(data.constData(), data.size());
    if (bio) {
        x509.reset(PEM_read_bio_X509(bio, nullptr, nullptr, nullptr));
        BIO_free(bio);
    }
    return x509;
}

} // namespace

CertificateDetails CertificateDetails::fromFile(const QString& path)
{
    // Only plain files are read: opening a pipe waits for a writer, a device
    // such as /dev/zero never ends.
    if (!QFileInfo(path).isFile())
        return CertificateDetails();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return CertificateDetails();
    return fromData(file.readAll());
}

CertificateDetails CertificateDetails::fromData(const QByteArray& data)
{
    CertificateDetails details;
    if (data.isEmpty())
        return details;
    X509Ptr x509 = readCertificate(data);
    if (!x509) {
        // The server's private key lives beside its certificate in own.
        if (data.contains("-----BEGIN ") && data.contains(" PRIVATE KEY-----"))
            details.m_kind = PrivateKey;
        return details;
    }

    // Encoding again gives the same bytes whether the input was DER or PEM, so the thumbprints do
    // not depend on the file format. The kind is set only after this succeeds.
    unsigned char* der = nullptr;
    const int derLength = i2d_X509(x509.get(), &der);
    if (derLength <= 0)
        return details;
    details.m_der = QByteArray(reinterpret_cast<const char*>(der), derLength);
    OPENSSL_free(der);

    details.m_kind = Certificate;
    details.m_commonName = commonNameOf(x509.get());
    details.m_applicationUri = applicationUriOf(x509.get());
    details.m_validFrom = asn1Time(X509_get0_notBefore(x509.get()));
    details.m_validTo = asn1Time(X509_get0_notAfter(x509.get()));
    // The key is borrowed from the certificate and must not be freed; one that cannot be decoded
    // leaves the size at 0.
    EVP_PKEY* key = X509_get0_pubkey(x509.get());
    details.m_keySize = key ? EVP_PKEY_get_bits(key) : 0;
    int mdNid = NID_undef;
    if (X509_get_signature_info(x509.get(), &mdNid, nullptr, nullptr, nullptr) != 1)
        mdNid = NID_undef;
    details.m_signatureHashNid = mdNid;
    details.m_signatureHash = hashName(mdNid);
    details.m_thumbprint = QString::fromLatin1(
        QCryptographicHash::hash(details.m_der, QCryptographicHash::Sha1).toHex().toUpper());
    return details;
}

QString CertificateDetails::sha256Thumbprint() const
{
    // Without this test, the hash of no bytes would look like a real thumbprint.
    if (m_der.isEmpty())
        return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash(m_der, QCryptographicHash::Sha256).toHex().toUpper());
}

QString CertificateDetails::subject() const
{
    if (m_der.isEmpty())
        return QString();
    X509Ptr x509 = readCertificate(m_der);
    BIO* bio = x509 ? BIO_new(BIO_s_mem()) : nullptr;
    if (!bio)
        return QString();
    QString text;
    // In the certificate's own order, UTF-8 as it is (not escaped to \XX):
    // the text is for people to read.
    const unsigned long flags = (ASN1_STRFLGS_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) |
                                XN_FLAG_SEP_CPLUS_SPC | XN_FLAG_FN_SN | XN_FLAG_DUMP_UNKNOWN_FIELDS;
    if (X509_NAME_print_ex(bio, X509_get_subject_name(x509.get()), 0, flags) >= 0) {
        char* data = nullptr;
        // The data pointer refers to the BIO's own memory, so the text is copied before BIO_free.
        const long length = BIO_get_mem_data(bio, &data);
        text = QString::fromUtf8(data, int(length));
    }
    BIO_free(bio);
    return text;
}

// Both ends are inclusive: a moment equal to the start or the end is Valid. An unreadable start is
// ignored, but an unreadable end counts as Expired.
CertificateDetails::Validity CertificateDetails::validityAt(const QDateTime& moment) const
{
    if (m_validFrom.isValid() && moment < m_validFrom)
        return NotYetValid;
    if (!m_validTo.isValid() || moment > m_validTo)
        return Expired;
    return Valid;
}

bool CertificateDetails::isTooWeakForBasic256Sha256() const
{
    if (!isCertificate())
        return false;
    // A size of 0, from an undecodable key, also counts as too weak.
    if (m_keySize < 2048)
        return true;
    switch (m_signatureHashNid) {
    case NID_md2:
    case NID_md4:
    case NID_md5:
    case NID_sha1:
    case NID_md5_sha1:
        return true;
    default:
        return false;
    }
}
