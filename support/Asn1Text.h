#ifndef ASN1TEXT_H
#define ASN1TEXT_H

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <openssl/asn1.h>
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
};

#endif // ASN1TEXT_H
