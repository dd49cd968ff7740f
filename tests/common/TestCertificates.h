#ifndef TESTCERTIFICATES_H
#define TESTCERTIFICATES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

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
        QStringList hosts;       // DNS names and IP addresses of the subjectAltName
        bool signedByCa = false; // by a test CA instead of its own key
    };

    // A certificate and its private key, the key PEM-encrypted with password,
    // as the server's own folder holds them.
    struct Pair
    {
        QByteArray certificate; // DER
        QByteArray key;         // PEM
    };

    static QByteArray der(const Spec& spec);
    static QByteArray pem(const Spec& spec);
    static QByteArray toPem(const QByteArray& der);
    // A PEM private key, as the generator writes it beside the certificate.
    static QByteArray privateKeyPem();
    static Pair pair(const Spec& spec, const QString& password);

    static bool write(const QString& path, const QByteArray& data);
    static QByteArray read(const QString& path);
};

#endif // TESTCERTIFICATES_H
