#ifndef ASN1TEXT_H
#define ASN1TEXT_H

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <openssl/asn1.h>
#include <openssl/crypto.h>
#include <openssl/x509.h>

// The parts of certificates and revocation lists as the product shows them.
// Every function takes null and answers with an empty value.
class Asn1Text
{
public:
    static QString string(const ASN1_STRING* value);
    // UTC; invalid when the time cannot be read.
    static QDateTime time(const ASN1_TIME* time);
    // The short name ("CN"), or the dotted number of an object OpenSSL does not know.
    static QString objectName(const ASN1_OBJECT* object);
    // "O=Company, CN=Server": the parts in the name's own order.
    static QString oneLine(const X509_NAME* name);
    static QString commonName(const X509_NAME* name);
    static QByteArray der(const X509_NAME* name);
    // What an i2d function (i2d_X509, i2d_X509_CRL, ...) writes of object;
    // empty when it writes nothing.
    template <typename T, typename Encode> static QByteArray der(const T* object, Encode i2d)
    {
        unsigned char* bytes = nullptr;
        const int length = object ? i2d(object, &bytes) : 0;
        if (length <= 0)
            return QByteArray();
        const QByteArray result(reinterpret_cast<const char*>(bytes), length);
        OPENSSL_free(bytes);
        return result;
    }
};

#endif // ASN1TEXT_H
