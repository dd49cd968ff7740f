/*
 * Turns OpenSSL objects into the bytes and names that are written to disk: DER for certificates,
 * PEM for private keys and requests, and hex thumbprints. Each encoder copies OpenSSL's output
 * into a std::string, so the result does not depend on the object or buffer it came from. When
 * OpenSSL cannot encode something, the error thrown carries its queued messages.
 */
#include "Encodings.h"

#include "GeneratorError.h"

#include <cstdio>
#include <limits>

#include <openssl/crypto.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/sha.h>

std::string Encodings::der(X509* certificate)
{
    // With a null pointer, i2d_X509() allocates the buffer itself, and the caller has to release
    // it with OPENSSL_free().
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
        // Room for two digits and the terminating null. "%02X" keeps leading zeros (0x0A gives
        // "0A"), so the 20 digest bytes always make 40 characters.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return hex;
}

// Only the public half is hashed, so a key has the same thumbprint whether its file is encrypted
// or not.
std::string Encodings::keyThumbprint(EVP_PKEY* key)
{
    unsigned char* bytes = nullptr;
    const int length = i2d_PUBKEY(key, &bytes);
    if (length <= 0)
        throw GeneratorError::fromOpenSsl("The public key cannot be encoded");
    const std::string der(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    OPENSSL_free(bytes);
    return thumbprint(der);
}

std::string Encodings::privateKeyPem(EVP_PKEY* key, const std::string& password)
{
    // A secure memory BIO, because the encoded key passes through it.
    BioPtr bio(BIO_new(BIO_s_secmem()));
    if (!bio)
        throw GeneratorError::fromOpenSsl("Out of memory");
    if (password.empty()) {
        if (PEM_write_bio_PKCS8PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) !=
            1)
            throw GeneratorError::fromOpenSsl("The private key cannot be encoded");
    } else {
        // Encrypted here rather than by PEM_write_bio_PKCS8PrivateKey: its
        // encoder copies the password into a PEM_BUFSIZE (1024-byte) buffer
        // and would protect the key with the first 1024 bytes only.
        if (password.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw GeneratorError(GeneratorError::Refused, "The password is too long");
        // If this conversion fails, encrypted stays null too, and the one check below covers both
        // steps. In the encryption call, -1 selects PBES2 with the given cipher, and the null salt
        // and zero iteration count leave both to OpenSSL: a random salt and its default count.
        Pkcs8InfoPtr info(EVP_PKEY2PKCS8(key));
        X509SigPtr encrypted(info ? PKCS8_encrypt_ex(-1, EVP_aes_256_cbc(), password.data(),
                                                     static_cast<int>(password.size()), nullptr, 0,
                                                     0, info.get(), nullptr, nullptr)
                                  : nullptr);
        if (!encrypted || PEM_write_bio_PKCS8(bio.get(), encrypted.get()) != 1)
            throw GeneratorError::fromOpenSsl("The private key cannot be encoded");
    }
    char* data = nullptr;
    // data points into the BIO's own memory, so it must be copied before bio is destroyed.
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}

std::string Encodings::requestPem(X509_REQ* request)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || PEM_write_bio_X509_REQ(bio.get(), request) != 1)
        throw GeneratorError::fromOpenSsl("The certificate signing request cannot be encoded");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(length));
}
