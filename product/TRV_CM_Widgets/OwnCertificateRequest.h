#ifndef OWNCERTIFICATEREQUEST_H
#define OWNCERTIFICATEREQUEST_H

#include "TRV_CM_Widgets_global.h"

#include "OwnCertificateIssuer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Asks the certificate generator for a certificate signing request (PKCS#10,
// PEM) for the server's own key, with the subject and the subject
// alternative names a self-signed certificate of the server gets: what the
// company's certificate authority signs.
class TRV_CM_WIDGETS_EXPORT OwnCertificateRequest
{
public:
    struct Result
    {
        // Issued: the request is in pem. IncompleteOutput: the generator named
        // no request, or one that is not for the key (detail says which).
        OwnCertificateIssuer::Status status = OwnCertificateIssuer::GeneratorMissing;
        QString detail;
        QByteArray pem;
    };

    // publicKeyDer: the key's public part (of the own certificate), which the
    // request must carry.
    static Result create(const QString& privateKeyPath, const QByteArray& publicKeyDer,
                         const QString& serverName, const QString& applicationUri,
                         const QStringList& hostNames);

    // Whether pem is a request signed by the key whose public part is publicKeyDer.
    static bool isRequestFor(const QByteArray& pem, const QByteArray& publicKeyDer);
};

#endif // OWNCERTIFICATEREQUEST_H
