#ifndef CERTIFICATEDETAILS_H
#define CERTIFICATEDETAILS_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class QLocale;
struct x509_st;

// What the product shows and checks of one file of a PKI folder: a DER or PEM
// certificate, a PEM private key, or something it cannot read. Everything is
// taken from one parse of the file; the getters cost nothing.
class CertificateDetails
{
    Q_DECLARE_TR_FUNCTIONS(CertificateDetails)
public:
    enum Kind
    {
        Unreadable,
        Certificate,
        PrivateKey
    };
    enum Validity
    {
        Valid,
        Expired,
        NotYetValid
    };
    // The security policies a server offers, as the bits of the configuration's
    // security flags.
    enum SecurityPolicy
    {
        PolicyNone = 1,
        PolicyBasic128Rsa15 = 2,
        PolicyBasic256 = 4,
        PolicyBasic256Sha256 = 8,
        PolicyAes128Sha256RsaOaep = 128,
        PolicyAes256Sha256RsaPss = 256
    };
    // The policies that need a key of 2048 bits or more and a SHA-256 signature.
    static constexpr int StrongPolicies =
        PolicyBasic256Sha256 | PolicyAes128Sha256RsaOaep | PolicyAes256Sha256RsaPss;
    // Every policy above, in the order they are named to the user.
    static QList<SecurityPolicy> policies();
    static QString policyName(SecurityPolicy policy);

    // Why a certificate is too weak for the strong policies (flags).
    enum Weakness
    {
        ShortKey = 1,         // under 2048 bits
        WeakSignatureHash = 2 // SHA-1, MD5, ...
    };

    enum AltNameType
    {
        UriName,
        DnsName,
        IpAddress,
        EmailAddress,
        OtherName
    };
    struct AltName
    {
        AltNameType type;
        QString value;
    };

    // The key usage bits, as X.509 numbers them (OpenSSL's KU_ values).
    enum KeyUsage
    {
        DigitalSignature = 0x0080,
        NonRepudiation = 0x0040,
        KeyEncipherment = 0x0020,
        DataEncipherment = 0x0010,
        KeyAgreement = 0x0008,
        KeyCertSign = 0x0004,
        CrlSign = 0x0002,
        EncipherOnly = 0x0001,
        DecipherOnly = 0x8000
    };

    // What a server's configuration expects of its own certificate, and the
    // policies it offers; the base of objections().
    struct Expectations
    {
        QString applicationUri;  // empty: not checked
        QStringList hostNames;   // each must be named; empty: not checked
        int offeredPolicies = 0; // SecurityPolicy bits
        bool ownCertificate = false;
    };

    static CertificateDetails fromFile(const QString& path);
    // The first certificate of data (DER, or the first of a PEM file).
    static CertificateDetails fromData(const QByteArray& data);
    // Every certificate of data: the one of a DER file, each of a PEM file.
    // Empty when data holds none.
    static QList<CertificateDetails> allFromData(const QByteArray& data);

    // The public key of a PEM private key, encrypted with password or plain, in
    // the DER form publicKeyDer() gives; empty when it cannot be read.
    static QByteArray publicKeyOfPrivateKey(const QByteArray& pem, const QByteArray& password);

    Kind kind() const { return m_kind; }
    bool isCertificate() const { return m_kind == Certificate; }

    QString commonName() const { return m_commonName; }
    // "O=Company, CN=Server", in the order of the certificate.
    QString subject() const { return m_subject; }
    QString issuer() const { return m_issuer; }
    QString issuerCommonName() const { return m_issuerCommonName; }
    // The names in their DER form: equal bytes, equal names.
    QByteArray subjectNameDer() const { return m_subjectNameDer; }
    QByteArray issuerNameDer() const { return m_issuerNameDer; }
    // Issued by the owner of its own name (a self-signed certificate or a root).
    bool isSelfIssued() const { return m_subjectNameDer == m_issuerNameDer; }
    bool isCertificateAuthority() const { return m_isCertificateAuthority; }

    // The first URI of the subject alternative names.
    QString applicationUri() const { return m_applicationUri; }
    QList<AltName> subjectAltNames() const { return m_altNames; }
    // DNS names and IP addresses of the subject alternative names.
    QStringList hostNames() const;
    // Whether host is among them (names ignoring case, addresses by value).
    bool namesHost(const QString& host) const;

    QDateTime validFrom() const { return m_validFrom; }
    QDateTime validTo() const { return m_validTo; }
    // Upper-case hex, without leading zero bytes.
    QString serialNumber() const { return m_serialNumber; }
    int keySize() const { return m_keySize; }
    // Encoded when asked: few callers need it, and encoding costs as much as
    // reading the whole certificate.
    QByteArray publicKeyDer() const;
    // "SHA-1", "SHA-256", ...; the OpenSSL name for others.
    QString signatureHash() const { return m_signatureHash; }
    // Upper-case hex of the SHA-1 over the DER form.
    QString thumbprint() const { return m_thumbprint; }
    QString thumbprintSha256() const;
    QByteArray der() const { return m_der; }

    bool hasKeyUsage() const { return m_hasKeyUsage; }
    int keyUsage() const { return m_keyUsage; } // KeyUsage bits
    // OpenSSL's short names ("serverAuth", "clientAuth", ...) or the OID.
    QStringList extendedKeyUsages() const { return m_extendedKeyUsages; }

    Validity validityAt(const QDateTime& moment) const;
    int weaknesses() const; // Weakness bits
    // A certificate Basic256Sha256 cannot use: key under 2048 bits or a
    // signature hash weaker than SHA-256's family (SHA-1, MD5, ...).
    bool isTooWeakForBasic256Sha256() const;
    // "key shorter than 2048 bits", "SHA-1 signature", ... (translated).
    QStringList weaknessReasons() const;

    static QString keyUsageName(KeyUsage usage);
    // "Server authentication", ...; the name itself when not one of the usual.
    static QString extendedKeyUsageName(const QString& shortName);
    static QList<KeyUsage> keyUsages();

    // What OPC UA applications will object to, one translated sentence each;
    // empty when nothing. Dates in locale's short format.
    QStringList objections(const Expectations& expectations, const QDateTime& moment,
                           const QLocale& locale) const;

private:
    static CertificateDetails fromX509(x509_st* x509);

    Kind m_kind = Unreadable;
    QString m_commonName;
    QString m_subject;
    QString m_issuer;
    QString m_issuerCommonName;
    QByteArray m_subjectNameDer;
    QByteArray m_issuerNameDer;
    bool m_isCertificateAuthority = false;
    QString m_applicationUri;
    QList<AltName> m_altNames;
    QDateTime m_validFrom;
    QDateTime m_validTo;
    QString m_serialNumber;
    int m_keySize = 0;
    QString m_signatureHash;
    int m_signatureHashNid = 0;
    QString m_thumbprint;
    QByteArray m_der;
    bool m_hasKeyUsage = false;
    int m_keyUsage = 0;
    QStringList m_extendedKeyUsages;
};

#endif // CERTIFICATEDETAILS_H
