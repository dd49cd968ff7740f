#include "Encodings.h"

#include "GeneratorError.h"

#include <cstdio>

#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/sha.h>

std::string Encodings::der(X509* certificate)
{
    unsigned char* bytes = nullptr;
    const int length = i2d_X509(certificate, &bytes);
    if (length <= 0)
        throw GeneratorError::fromOpenSsl("The certificate cannot be encoded");
    std::string result(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    OPENSSL_free(bytes);
    return result;
}

std::string Encodings::thumbprint(const std::string& der)
{
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(der.data()), der.size(), digest);
    std::string hex;
    for (unsigned char byte : digest) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return hex;
}

std::string Encodings::privateKeyPem(EVP_PKEY* key, const std::string& password)
{
    BioPtr bio(BIO_new(BIO_s_secmem()));
    if (!bio)
        throw GeneratorError::fromOpenSsl("Out of memory");
    const bool encrypted = !password.empty();
    // OpenSSL takes the password as a non-const buffer but only reads it.
    char* pass = encrypted ? const_cast<char*>(password.data()) : nullptr;
    if (PEM_write_bio_PKCS8PrivateKey(bio.get(), key, encrypted ? EVP_aes_256_cbc() : nullptr, pass,
                                      static_cast<int>(password.size()), nullptr, nullptr) != 1)
        throw GeneratorError::fromOpenSsl("The private key cannot be encoded");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}
