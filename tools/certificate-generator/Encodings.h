#ifndef ENCODINGS_H
#define ENCODINGS_H

#include "OpenSslPointers.h"

#include <string>

// The file forms of what the generator issues.
class Encodings
{
public:
    static std::string der(X509* certificate);
    // Upper-case hex SHA-1 of the DER certificate, the name OPC UA stacks
    // file certificates under.
    static std::string thumbprint(const std::string& der);
    // PKCS#8 PEM, encrypted with AES-256-CBC under the password; plain only
    // for an empty password.
    static std::string privateKeyPem(EVP_PKEY* key, const std::string& password);
};

#endif // ENCODINGS_H
