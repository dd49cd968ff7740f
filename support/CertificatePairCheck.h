#ifndef CERTIFICATEPAIRCHECK_H
#define CERTIFICATEPAIRCHECK_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

// Whether an application certificate and its private key make a pair the
// server can use. What the certificate names is CertificateDetails'.
class CertificatePairCheck
{
    Q_DECLARE_TR_FUNCTIONS(CertificatePairCheck)

public:
    // True when der is one X.509 certificate in DER form, nothing before or after it.
    static bool isDerCertificate(const QByteArray& der);

    // True when keyPem is a PEM private key that opens with password;
    // otherwise reason says why not.
    static bool keyOpens(const QByteArray& keyPem, const QString& password, QString* reason);

    // True when keyPem is a PEM private key that opens with password and
    // belongs to the certificate; otherwise reason says which it is not.
    static bool keyMatches(const QByteArray& keyPem, const QString& password,
                           const QByteArray& certificateDer, QString* reason);

    // True when the certificate names itself as its issuer (no CA signed it).
    static bool isSelfSigned(const QByteArray& certificateDer);
};

#endif // CERTIFICATEPAIRCHECK_H
