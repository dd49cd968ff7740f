#ifndef REVOCATIONLIST_H
#define REVOCATIONLIST_H

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

class CertificateDetails;
struct X509_crl_st;

// A certificate revocation list (CRL) of a PKI folder, DER or PEM, read once.
class RevocationList
{
public:
    // The first list of data (DER, or the first of a PEM file).
    static RevocationList fromData(const QByteArray& data);
    // Every list of data: the one of a DER file, each of a PEM file.
    static QList<RevocationList> allFromData(const QByteArray& data);

    bool isValid() const { return !m_der.isEmpty(); }
    QString issuer() const { return m_issuer; }
    QString issuerCommonName() const { return m_issuerCommonName; }
    QByteArray issuerNameDer() const { return m_issuerNameDer; }
    QDateTime thisUpdate() const { return m_thisUpdate; }
    // Invalid when the list names none.
    QDateTime nextUpdate() const { return m_nextUpdate; }
    // Past its next update: the issuer has published a newer one by now.
    bool isOutdatedAt(const QDateTime& moment) const;
    int revokedCount() const { return m_revokedSerials.size(); }
    // Upper-case hex, as CertificateDetails::serialNumber() gives them.
    QSet<QString> revokedSerials() const { return m_revokedSerials; }
    // Upper-case hex of the SHA-1 over the DER form.
    QString thumbprint() const { return m_thumbprint; }
    QByteArray der() const { return m_der; }

    // Whether the issuer's key signed this list (names and signature).
    bool isSignedBy(const CertificateDetails& issuer) const;
    // Whether the list names the certificate: same issuer, serial listed.
    bool revokes(const CertificateDetails& certificate) const;

private:
    static RevocationList fromCrl(X509_crl_st* crl);

    QString m_issuer;
    QString m_issuerCommonName;
    QByteArray m_issuerNameDer;
    QDateTime m_thisUpdate;
    QDateTime m_nextUpdate;
    QSet<QString> m_revokedSerials;
    QString m_thumbprint;
    QByteArray m_der;
};

#endif // REVOCATIONLIST_H
