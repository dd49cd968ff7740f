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
    // Upper-case hex SHA-1 of the DER SubjectPublicKeyInfo: names a key's files
    // before there is a certificate to name them after.
    static std::string keyThumbprint(EVP_PKEY* key);
    // PKCS#8 PEM, encrypted (PBES2: PBKDF2 with HMAC-SHA-256, AES-256-CBC)
    // under every byte of the password; plain only for an empty password.
    static std::string privateKeyPem(EVP_PKEY* key, const std::string& password);
    // PKCS#10 PEM ("CERTIFICATE REQUEST").
    static std::string requestPem(X509_REQ* request);
};

#endif // ENCODINGS_H
