/*
 * Decodes certificates into plain values and judges them against dates, host names and the limits
 * of security policies. Data comes in through fromFile, fromData or allFromData, and fromX509
 * copies everything needed out of OpenSSL's object, so that no OpenSSL pointer outlives the call.
 * The DER bytes are kept as well: the SHA-256 thumbprint and the public key are worked out from
 * them on demand. weaknesses gives a general verdict on key and hash, while objections writes
 * sentences for one intended use, taking its limits from limitsOf.
 */
#include "CertificateDetails.h"

#include "PkiFolders.h"

#include "DateTexts.h"

#include "Asn1Text.h"
#include "CertificateReader.h"

#include "HostNames.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>

#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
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
const int kStrongMinimumKeySize = 2048;

using X509Ptr = CertificateReader::Pointer;

struct BioFree
{
    void operator()(BIO* b) const { BIO_free(b); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;

// The octets are the bare address, 4 bytes for IPv4 and 16 for IPv6. value must not be null.
QString ipAddress(const ASN1_OCTET_STRING* value)
{
    const int length = ASN1_STRING_length(value);
    const unsigned char* data = ASN1_STRING_get0_data(value);
    return HostNames::addressText(data, length);
}

QList<CertificateDetails::AltName> altNamesOf(X509* x509)
{
    QList<CertificateDetails::AltName> result;
    // Null when the extension is absent or cannot be decoded; both give an empty list. Otherwise
    // the decoded names belong to this function and are freed at the end.
    auto* names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x509, NID_subject_alt_name, nullptr, nullptr));
    if (!names)
        return result;
    for (int i = 0; i < sk_GENERAL_NAME_num(names); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        switch (name->type) {
        case GEN_URI:
            result.append(
                {CertificateDetails::UriName, Asn1Text::string(name->d.uniformResourceIdentifier)});
            break;
        case GEN_DNS:
            result.append({CertificateDetails::DnsName, Asn1Text::string(name->d.dNSName)});
            break;
        case GEN_IPADD:
            result.append({CertificateDetails::IpAddress, ipAddress(name->d.iPAddress)});
            break;
        case GEN_EMAIL:
            result.append({CertificateDetails::EmailAddress, Asn1Text::string(name->d.rfc822Name)});
            break;
        case GEN_DIRNAME:
            result.append(
                {CertificateDetails::OtherName, Asn1Text::oneLine(name->d.directoryName)});
            break;
        case GEN_RID:
            result.append(
                {CertificateDetails::OtherName, Asn1Text::objectName(name->d.registeredID)});
            break;
        // Kinds that are not decoded still get an entry with an empty value, so the list has as
        // many entries as the extension.
        default:
            result.append({CertificateDetails::OtherName, QString()});
            break;
        }
    }
    GENERAL_NAMES_free(names);
    return result;
}

// An empty result also stands for a certificate without the extension, which objections takes as
// no restriction.
QStringList extendedKeyUsagesOf(X509* x509)
{
    QStringList result;
    auto* usages = static_cast<EXTENDED_KEY_USAGE*>(
        X509_get_ext_d2i(x509, NID_ext_key_usage, nullptr, nullptr));
    if (!usages)
        return result;
    // These are short names such as "serverAuth", or dotted numbers; objections and
    // extendedKeyUsageName compare against the short names.
    for (int i = 0; i < sk_ASN1_OBJECT_num(usages); ++i)
        result << Asn1Text::objectName(sk_ASN1_OBJECT_value(usages, i));
    EXTENDED_KEY_USAGE_free(usages);
    return result;
}

// Upper-case hex with two digits for each byte: serial 2748 gives "0ABC". It goes through a BIGNUM
// because a serial number can be longer than any built-in integer.
QString serialOf(X509* x509)
{
    BIGNUM* number = ASN1_INTEGER_to_BN(X509_get0_serialNumber(x509), nullptr);
    if (!number)
        return QString();
    char* hex = BN_bn2hex(number);
    const QString text = hex ? QString::fromLatin1(hex) : QString();
    // Both the text and the number were allocated by OpenSSL for the caller; OPENSSL_free accepts
    // the null of a failed conversion.
    OPENSSL_free(hex);
    BN_free(number);
    return text;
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
    // Other hashes keep OpenSSL's short name, so the text is not empty for a hash that is merely
    // missing above.
    default:
        return QString::fromLatin1(OBJ_nid2sn(nid));
    }
}

// An undetermined hash (NID_undef) does not count as weak, so it adds neither a weakness nor an
// objection.
bool isWeakHash(int nid)
{
    switch (nid) {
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

// Weaker than SHA-1: no policy accepts it.
bool isBrokenHash(int nid)
{
    // MD5 gives true, SHA-1 and SHA-256 give false. SHA-1 is left out because some policies still
    // allow it, which limitsOf says for each one.
    return isWeakHash(nid) && nid != NID_sha1;
}

// DER must be the whole file: a truncated or padded file is not one certificate.
X509Ptr readDer(const QByteArray& data)
{
    return CertificateReader::fromDer(data);
}

// Key sizes in bits, both ends included: a 2048-bit key is the longest for Basic256 and the
// shortest for Basic256Sha256, so it fits both.
struct Limits
{
    int minimumKeySize;
    int maximumKeySize;
    bool sha1Allowed;
};

Limits limitsOf(CertificateDetails::SecurityPolicy policy)
{
    // There is no default case, so that compilers can warn when a policy is added without limits.
    switch (policy) {
    case CertificateDetails::PolicyBasic128Rsa15:
    case CertificateDetails::PolicyBasic256:
        return {1024, 2048, true};
    case CertificateDetails::PolicyBasic256Sha256:
    case CertificateDetails::PolicyAes128Sha256RsaOaep:
    case CertificateDetails::PolicyAes256Sha256RsaPss:
        return {kStrongMinimumKeySize, 4096, false};
    case CertificateDetails::PolicyNone:
        break;
    }
    // Placeholder limits for PolicyNone; objections skips that policy before it compares a key
    // with them.
    return {0, 0, true};
}

} // namespace

CertificateDetails CertificateDetails::fromFile(const QString& path)
{
    // Only plain files are read: opening a pipe waits for a writer, a device
    // such as /dev/zero never ends.
    if (!QFileInfo(path).isFile())
        return CertificateDetails();
    QFile file(path);
    // The size is checked before reading, so a file over the limit is not loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > PkiFolders::FileReadLimit)
        return CertificateDetails();
    return fromData(file.readAll());
}

// A certificate is looked for first, so data that holds both a certificate and a private key
// counts as a certificate. For a key alone only the kind is recorded, nothing of the key itself.
// Data that is neither gives a default object.
CertificateDetails CertificateDetails::fromData(const QByteArray& data)
{
    if (data.isEmpty())
        return CertificateDetails();
    if (X509Ptr x509 = CertificateReader::fromData(data))
        return fromX509(x509.get());
    CertificateDetails details;
    // The server's private key lives beside its certificate in own.
    if (data.contains("-----BEGIN ") && data.contains(" PRIVATE KEY-----"))
        details.m_kind = PrivateKey;
    return details;
}

QList<CertificateDetails> CertificateDetails::allFromData(const QByteArray& data)
{
    QList<CertificateDetails> result;
    if (data.isEmpty())
        return result;
    // DER can only be one certificate, so a match ends the search; otherwise the data is read as
    // PEM, which may hold several.
    if (X509Ptr x509 = readDer(data)) {
        result << fromX509(x509.get());
        return result;
    }
    for (const X509Ptr& x509 : CertificateReader::allFromPem(data)) {
        const CertificateDetails details = fromX509(x509.get());
        // fromX509 leaves the kind unset when a certificate cannot be encoded; such entries are
        // dropped.
        if (details.isCertificate())
            result << details;
    }
    return result;
}

QByteArray CertificateDetails::publicKeyDer() const
{
    if (!isCertificate())
        return QByteArray();
    // No X509 object is kept, so the stored bytes are decoded again on each call.
    const X509Ptr x509 = readDer(m_der);
    return x509 ? Asn1Text::der(X509_get0_pubkey(x509.get()), i2d_PUBKEY) : QByteArray();
}

// Gives the public half in the same encoding as publicKeyDer, so that comparing the two results
// tells whether a key belongs to a certificate. Unreadable data or a wrong password gives an empty
// result.
QByteArray CertificateDetails::publicKeyOfPrivateKey(const QByteArray& pem,
                                                     const QByteArray& password)
{
    // The BIO reads straight from pem without copying it, so pem must outlive it.
    BioPtr bio(BIO_new_mem_buf(pem.constData(), pem.size()));
    if (!bio)
        return QByteArray();
    // Without a callback, OpenSSL takes the last argument as the password.
    const QByteArray terminated = password + '\0';
    // The pointer is non-null even for an empty password; with null, OpenSSL's default callback
    // would ask on the terminal. The password is read as a C string and so ends at its first zero
    // byte.
    EVP_PKEY* key = PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr,
                                            const_cast<char*>(terminated.constData()));
    ERR_clear_error();
    // key is null when reading failed: der then answers with an empty value, and EVP_PKEY_free
    // accepts null.
    const QByteArray result = Asn1Text::der(key, i2d_PUBKEY);
    EVP_PKEY_free(key);
    return result;
}

// Only borrows x509; the caller still owns it. Fields that cannot be read stay empty or 0, and
// only a failed encoding makes the result something other than a certificate.
CertificateDetails CertificateDetails::fromX509(X509* x509)
{
    CertificateDetails details;
    details.m_der = Asn1Text::der(x509, i2d_X509);
    if (details.m_der.isEmpty())
        return details;

    details.m_kind = Certificate;
    const X509_NAME* subject = X509_get_subject_name(x509);
    const X509_NAME* issuer = X509_get_issuer_name(x509);
    details.m_commonName = Asn1Text::commonName(subject);
    details.m_subject = Asn1Text::oneLine(subject);
    details.m_subjectNameDer = Asn1Text::der(subject);
    details.m_issuer = Asn1Text::oneLine(issuer);
    details.m_issuerCommonName = Asn1Text::commonName(issuer);
    details.m_issuerNameDer = Asn1Text::der(issuer);
    details.m_altNames = altNamesOf(x509);
    // The first URI among the alternative names is the application URI; later ones stay in
    // m_altNames only. qAsConst keeps the loop from detaching the list.
    for (const AltName& name : qAsConst(details.m_altNames)) {
        if (name.type == UriName) {
            details.m_applicationUri = name.value;
            break;
        }
    }
    details.m_validFrom = Asn1Text::time(X509_get0_notBefore(x509));
    details.m_validTo = Asn1Text::time(X509_get0_notAfter(x509));
    details.m_serialNumber = serialOf(x509);
    // The key is borrowed from x509 and must not be freed. One that OpenSSL cannot read counts as
    // 0 bits, which weaknesses reports as a short key.
    EVP_PKEY* key = X509_get0_pubkey(x509);
    details.m_keySize = key ? EVP_PKEY_get_bits(key) : 0;
    int mdNid = NID_undef;
    // mdNid is set back on failure because the call may already have written to it.
    if (X509_get_signature_info(x509, &mdNid, nullptr, nullptr, nullptr) != 1)
        mdNid = NID_undef;
    details.m_signatureHashNid = mdNid;
    details.m_signatureHash = hashName(mdNid);
    // SHA-1 over the whole DER encoding, 40 hex digits. It only identifies the certificate and has
    // nothing to do with the hash of its signature.
    details.m_thumbprint = QString::fromLatin1(
        QCryptographicHash::hash(details.m_der, QCryptographicHash::Sha1).toHex().toUpper());
    const uint32_t flags = X509_get_extension_flags(x509);
    details.m_isCertificateAuthority = (flags & EXFLAG_CA) != 0;
    details.m_hasKeyUsage = (flags & EXFLAG_KUSAGE) != 0;
    // OpenSSL answers with all bits set when the extension is absent. 0 is stored instead, so
    // m_hasKeyUsage has to be asked before a missing bit means anything.
    details.m_keyUsage = details.m_hasKeyUsage ? int(X509_get_key_usage(x509)) : 0;
    details.m_extendedKeyUsages = extendedKeyUsagesOf(x509);
    // Extensions that failed to decode leave entries in OpenSSL's error queue, which later calls
    // on this thread could mistake for their own.
    ERR_clear_error();
    return details;
}

// objections walks this list, so a policy missing here is never checked, and the order here is the
// order of the names in its sentences.
QList<CertificateDetails::SecurityPolicy> CertificateDetails::policies()
{
    return {PolicyNone,           PolicyBasic128Rsa15,       PolicyBasic256,
            PolicyBasic256Sha256, PolicyAes128Sha256RsaOaep, PolicyAes256Sha256RsaPss};
}

QString CertificateDetails::policyName(SecurityPolicy policy)
{
    switch (policy) {
    case PolicyNone:
        return QStringLiteral("None");
    case PolicyBasic128Rsa15:
        return QStringLiteral("Basic128Rsa15");
    case PolicyBasic256:
        return QStringLiteral("Basic256");
    case PolicyBasic256Sha256:
        return QStringLiteral("Basic256Sha256");
    case PolicyAes128Sha256RsaOaep:
        return QStringLiteral("Aes128_Sha256_RsaOaep");
    case PolicyAes256Sha256RsaPss:
        return QStringLiteral("Aes256_Sha256_RsaPss");
    }
    // Reached only for a value that is no single policy, such as several combined bits.
    return QString();
}

QStringList CertificateDetails::hostNames() const
{
    QStringList result;
    for (const AltName& name : m_altNames) {
        if (name.type == DnsName || name.type == IpAddress)
            result << name.value;
    }
    return result;
}

// Compares through HostNames::sameHost rather than as plain text. It looks at the same two kinds
// of name that hostNames lists; keep both filters alike.
bool CertificateDetails::namesHost(const QString& host) const
{
    for (const AltName& name : m_altNames) {
        if ((name.type == DnsName || name.type == IpAddress) &&
            HostNames::sameHost(host, name.value))
            return true;
    }
    return false;
}

QString CertificateDetails::thumbprintSha256() const
{
    if (m_der.isEmpty())
        return QString();
    return QString::fromLatin1(
        QCryptographicHash::hash(m_der, QCryptographicHash::Sha256).toHex().toUpper());
}

// Both ends belong to the period: a moment equal to m_validFrom or m_validTo is Valid. An
// unreadable start is ignored, but an unreadable end counts as Expired.
CertificateDetails::Validity CertificateDetails::validityAt(const QDateTime& moment) const
{
    if (m_validFrom.isValid() && moment < m_validFrom)
        return NotYetValid;
    if (!m_validTo.isValid() || moment > m_validTo)
        return Expired;
    return Valid;
}

// A set of bits: a 1024-bit key with a SHA-1 signature gives ShortKey and WeakSignatureHash
// together. 0 means no weakness found, but also that this is not a certificate, so check the kind
// first.
int CertificateDetails::weaknesses() const
{
    if (!isCertificate())
        return 0;
    int result = 0;
    if (m_keySize < kStrongMinimumKeySize)
        result |= ShortKey;
    if (isWeakHash(m_signatureHashNid))
        result |= WeakSignatureHash;
    return result;
}

bool CertificateDetails::isTooWeakForBasic256Sha256() const
{
    // ShortKey and WeakSignatureHash match the lower key limit and the SHA-1 ban that limitsOf
    // gives for this policy. The upper limit of 4096 bits is not part of it.
    return weaknesses() != 0;
}

// One phrase for each bit of weaknesses: a 1024-bit key signed with SHA-1 gives "key shorter than
// 2048 bits" and "SHA-1 signature".
QStringList CertificateDetails::weaknessReasons() const
{
    QStringList reasons;
    const int weak = weaknesses();
    if (weak & ShortKey)
        reasons << tr("key shorter than %1 bits").arg(kStrongMinimumKeySize);
    if (weak & WeakSignatureHash)
        reasons << tr("%1 signature").arg(m_signatureHash);
    return reasons;
}

QList<CertificateDetails::KeyUsage> CertificateDetails::keyUsages()
{
    return {DigitalSignature, NonRepudiation, KeyEncipherment, DataEncipherment, KeyAgreement,
            KeyCertSign,      CrlSign,        EncipherOnly,    DecipherOnly};
}

QString CertificateDetails::keyUsageName(KeyUsage usage)
{
    switch (usage) {
    case DigitalSignature:
        return tr("Digital signature");
    case NonRepudiation:
        return tr("Non-repudiation");
    case KeyEncipherment:
        return tr("Key encipherment");
    case DataEncipherment:
        return tr("Data encipherment");
    case KeyAgreement:
        return tr("Key agreement");
    case KeyCertSign:
        return tr("Certificate signing");
    case CrlSign:
        return tr("Revocation list signing");
    case EncipherOnly:
        return tr("Encipher only");
    case DecipherOnly:
        return tr("Decipher only");
    }
    return QString();
}

QString CertificateDetails::extendedKeyUsageName(const QString& shortName)
{
    if (shortName == QLatin1String("serverAuth"))
        return tr("Server authentication");
    if (shortName == QLatin1String("clientAuth"))
        return tr("Client authentication");
    if (shortName == QLatin1String("codeSigning"))
        return tr("Code signing");
    if (shortName == QLatin1String("emailProtection"))
        return tr("E-mail protection");
    if (shortName == QLatin1String("timeStamping"))
        return tr("Time stamping");
    if (shortName == QLatin1String("OCSPSigning"))
        return tr("OCSP signing");
    // Usages without a translation are shown as they came, including dotted numbers.
    return shortName;
}

// Collects every objection instead of stopping at the first, in a fixed order: validity,
// own-certificate rules, then policy limits. An empty list also comes back for something that is
// not a certificate, so callers must check the kind themselves.
QStringList CertificateDetails::objections(const Expectations& expectations,
                                           const QDateTime& moment, const QLocale& locale) const
{
    QStringList result;
    if (!isCertificate())
        return result;

    switch (validityAt(moment)) {
    case Expired:
        result << tr("It expired on %1.").arg(DateTexts::moment(m_validTo, locale));
        break;
    case NotYetValid:
        result << tr("It is not valid before %1.").arg(DateTexts::moment(m_validFrom, locale));
        break;
    case Valid:
        break;
    }

    // These rules apply only to the server's own certificate.
    if (expectations.ownCertificate) {
        // A missing URI is always an objection, a different one only when the expected URI is
        // known. Both URIs go into one arg call, because a second call could replace a percent
        // sequence inside the first URI.
        if (m_applicationUri.isEmpty())
            result << tr("It names no application URI: OPC UA clients refuse a server "
                         "certificate without one.");
        else if (!expectations.applicationUri.isEmpty() &&
                 m_applicationUri != expectations.applicationUri)
            result << tr("Its application URI \"%1\" differs from the server's \"%2\".")
                          .arg(m_applicationUri, expectations.applicationUri);
        for (const QString& host : expectations.hostNames) {
            if (!namesHost(host))
                result << tr("It does not name the server's host \"%1\" among its subject "
                             "alternative names.")
                              .arg(host);
        }
        // Without the extension the key may be used for anything, so only a present one can lack
        // something.
        if (m_hasKeyUsage) {
            QStringList missing;
            for (KeyUsage usage : {DigitalSignature, KeyEncipherment}) {
                // The KeyUsage values are the bits of m_keyUsage, so each can be tested directly.
                if (!(m_keyUsage & usage))
                    missing << keyUsageName(usage);
            }
            if (!missing.isEmpty())
                result << tr("Its key usage lacks what an application certificate needs: %1.")
                              .arg(missing.join(QStringLiteral(", ")));
        }
        if (!m_extendedKeyUsages.isEmpty() &&
            !m_extendedKeyUsages.contains(QLatin1String("serverAuth")))
            result << tr("Its extended key usage does not include server authentication.");
    }

    // The same words for every policy with the same limit: one sentence each.
    QMap<int, QStringList> tooShort;
    // Keyed by the limit that was missed, with the names of the policies that share it. QMap
    // iterates in ascending order, so the lower limit comes first.
    QMap<int, QStringList> tooLong;
    QStringList hashTooWeak;
    for (SecurityPolicy policy : policies()) {
        if (!(expectations.offeredPolicies & policy) || policy == PolicyNone)
            continue;
        const Limits limits = limitsOf(policy);
        if (m_keySize < limits.minimumKeySize)
            tooShort[limits.minimumKeySize] << policyName(policy);
        else if (m_keySize > limits.maximumKeySize)
            tooLong[limits.maximumKeySize] << policyName(policy);
        // A broken hash counts against each offered policy, SHA-1 only against those that forbid
        // it.
        if (isBrokenHash(m_signatureHashNid) ||
            (!limits.sha1Allowed && isWeakHash(m_signatureHashNid)))
            hashTooWeak << policyName(policy);
    }
    // With every policy offered, a 1024-bit key meets the minimum of Basic128Rsa15 and Basic256
    // but not the 2048 bits of the other three, which gives one sentence naming those three.
    for (auto it = tooShort.cbegin(); it != tooShort.cend(); ++it)
        result << tr("Too weak for %1: the key has %2 bits, at least %3 are needed.")
                      .arg(it.value().join(QStringLiteral(", ")), QString::number(m_keySize),
                           QString::number(it.key()));
    // The reverse case: a 3072-bit key exceeds the 2048 bits of Basic128Rsa15 and Basic256 and
    // fits the others.
    for (auto it = tooLong.cbegin(); it != tooLong.cend(); ++it)
        result << tr("Not usable with %1: the key has %2 bits, at most %3 are allowed.")
                      .arg(it.value().join(QStringLiteral(", ")), QString::number(m_keySize),
                           QString::number(it.key()));
    // One sentence is enough here, since the hash is the same for all the policies named.
    if (!hashTooWeak.isEmpty())
        result << tr("Too weak for %1: it is signed with %2.")
                      .arg(hashTooWeak.join(QStringLiteral(", ")), m_signatureHash);
    return result;
}
