#ifndef PKICERTIFICATE_H
#define PKICERTIFICATE_H

#include "TRV_CM_Util_global.h"

#include <QString>

// A certificate read from a DER file.
class TRV_CM_UTIL_EXPORT PkiCertificate
{
public:
    // A new object owned by the caller; nullptr when the file cannot be read
    // or holds no DER certificate.
    static PkiCertificate* fromDERFile(const QString& path);
    ~PkiCertificate();

    PkiCertificate(const PkiCertificate&) = delete;
    PkiCertificate& operator=(const PkiCertificate&) = delete;

    // Length of the public key in bits.
    int getPublicKeySize() const;

private:
    explicit PkiCertificate(void* x509);
    void* m_x509; // X509*
};

#endif // PKICERTIFICATE_H
