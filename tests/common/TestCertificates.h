#ifndef TESTCERTIFICATES_H
#define TESTCERTIFICATES_H

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Certificates for the tests, made with libcrypto: RSA with the given key
// size, signature hash and validity (days relative to now), self-signed or
// signed by an authority; and revocation lists of an authority.
class TestCertificates
{
public:
    struct Profile
    {
        QString commonName = QStringLiteral("Client");
        QString applicationUri = QStringLiteral("urn:client/App");
        int keyBits = 2048;
        const char* hash = "SHA256";
        int fromDays = -1;
        int toDays = 365;
        QStringList dnsNames; // more subject alternative names
        QStringList ipAddresses;
        // OpenSSL's words for the extensions ("digitalSignature,keyEncipherment",
        // "serverAuth"); empty: none.
        QByteArray keyUsage;
        QByteArray extendedKeyUsage;
        long serial = 1;
        // Which of the run's keys of that size: 0 is the one privateKeyPem() gives.
        int keyIndex = 0;
        // A certificate authority: CA:TRUE, certificate and CRL signing.
        bool authority = false;
    };

    // A certificate authority named name, signed with key keyIndex, valid from
    // `from` to `to` days from now, serial 100 + keyIndex.
    static Profile authority(const QString& name, int keyIndex, int from = -1, int to = 3650);

    static QByteArray der(const Profile& spec);
    static QByteArray pem(const Profile& spec);
    // spec's certificate, issued and signed by the authority issuer describes
    // (its name and key; make the authority's own certificate with der()).
    static QByteArray signedDer(const Profile& spec, const Profile& issuer);
    static QByteArray toPem(const QByteArray& der);
    // A PEM private key, as the generator writes it beside the certificate.
    static QByteArray privateKeyPem(int keyBits = 2048, int keyIndex = 0);
    // The same, encrypted with password (PKCS#8), as the generator writes it.
    static QByteArray encryptedPrivateKeyPem(const QByteArray& password, int keyBits = 2048,
                                             int keyIndex = 0);

    // A DER revocation list of issuer naming the serials, signed with its key.
    static QByteArray crl(const Profile& issuer, const QList<long>& revokedSerials,
                          int fromDays = -1, int nextDays = 30);
    static QByteArray crlToPem(const QByteArray& der);

    // A certificate and its private key, the key encrypted with password, as
    // the server's own folder holds them; signed by issuer when one is given.
    struct Pair
    {
        QByteArray certificate; // DER
        QByteArray key;         // PEM
    };
    static Pair pair(const Profile& spec, const QString& password, const Profile* issuer = nullptr);

    static bool write(const QString& path, const QByteArray& data);
    static QByteArray read(const QString& path);
};

#endif // TESTCERTIFICATES_H
