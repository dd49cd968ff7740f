#ifndef TESTCERTIFICATES_H
#define TESTCERTIFICATES_H

#include <QByteArray>
#include <QString>

// Certificates for the tests, made with libcrypto: self-signed RSA with the
// given key size, signature hash and validity (days relative to now).
class TestCertificates
{
public:
    struct Spec
    {
        QString commonName = QStringLiteral("Client");
        QString applicationUri = QStringLiteral("urn:client/App");
        int keyBits = 2048;
        const char* hash = "SHA256";
        int fromDays = -1;
        int toDays = 365;
    };

    static QByteArray der(const Spec& spec);
    static QByteArray pem(const Spec& spec);
    static QByteArray toPem(const QByteArray& der);
    // A PEM private key, as the generator writes it beside the certificate.
    static QByteArray privateKeyPem();

    static bool write(const QString& path, const QByteArray& data);
    static QByteArray read(const QString& path);
};

#endif // TESTCERTIFICATES_H
