#ifndef CERTIFICATEBUILDER_H
#define CERTIFICATEBUILDER_H

#include "OpenSslPointers.h"

#include <ctime>

class SubjectAltNames;
class SubjectName;

// Issues a self-signed OPC UA application instance certificate: X.509 v3, a
// random positive 16-byte serial, SHA-2 signature, the key usages OPC UA
// requires of an application certificate.
class CertificateBuilder
{
public:
    static EvpPkeyPtr generateRsaKey(int bits);
    // SHA-2 of hashSize bits (224, 256, 384, 512) for the signature.
    static const EVP_MD* digestFor(int hashSize);

    // Valid from one day before `now` (for clocks running behind ours) for
    // lifetimeInMonths calendar months.
    static X509Ptr build(const SubjectName& subject, const SubjectAltNames& altNames, EVP_PKEY* key,
                         int hashSize, int lifetimeInMonths, std::time_t now = std::time(nullptr));

    // The end of the validity: `start` plus whole calendar months, the day
    // clamped to the end of a shorter month.
    static std::time_t addMonths(std::time_t start, int months);

private:
    static void setRandomSerial(X509* certificate);
    static void addExtension(X509* certificate, X509V3_CTX* context, int nid, const char* value);
};

#endif // CERTIFICATEBUILDER_H
