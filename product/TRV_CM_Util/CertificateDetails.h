#ifndef CERTIFICATEDETAILS_H
#define CERTIFICATEDETAILS_H

#include "TRV_CM_Util_global.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// What the certificate manager shows of one file of a PKI folder: a DER or PEM
// certificate, a PEM private key, or something it cannot read.
class TRV_CM_UTIL_EXPORT CertificateDetails
{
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

    static CertificateDetails fromFile(const QString& path);
    static CertificateDetails fromData(const QByteArray& data);

    Kind kind() const { return m_kind; }
    bool isCertificate() const { return m_kind == Certificate; }

    QString commonName() const { return m_commonName; }
    QString applicationUri() const { return m_applicationUri; }
    QDateTime validFrom() const { return m_validFrom; }
    QDateTime validTo() const { return m_validTo; }
    int keySize() const { return m_keySize; }
    // "SHA-1", "SHA-256", ...; the OpenSSL name for others.
    QString signatureHash() const { return m_signatureHash; }
    // Upper-case hex of the SHA-1 over the DER form.
    QString thumbprint() const { return m_thumbprint; }
    // Upper-case hex of the SHA-256 over the DER form; computed when asked.
    QString sha256Thumbprint() const;
    // The whole subject, "O=..., CN=..." in the certificate's order; made
    // when asked, so that a folder of thousands of certificates does not pay for it.
    QString subject() const;
    QByteArray der() const { return m_der; }

    Validity validityAt(const QDateTime& moment) const;
    // A certificate Basic256Sha256 cannot use: key under 2048 bits or a
    // signature hash weaker than SHA-256's family (SHA-1, MD5, ...).
    bool isTooWeakForBasic256Sha256() const;

private:
    Kind m_kind = Unreadable;
    QString m_commonName;
    QString m_applicationUri;
    QDateTime m_validFrom;
    QDateTime m_validTo;
    int m_keySize = 0;
    QString m_signatureHash;
    int m_signatureHashNid = 0;
    QString m_thumbprint;
    QByteArray m_der;
};

#endif // CERTIFICATEDETAILS_H
