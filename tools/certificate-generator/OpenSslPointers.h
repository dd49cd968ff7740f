/*
 * Gives each OpenSSL type used here a unique_ptr alias that frees the object with its matching
 * function. All aliases share one stateless deleter, and the pointer type selects the overload. A
 * new alias therefore needs its own overload in the deleter.
 */
#ifndef OPENSSLPOINTERS_H
#define OPENSSLPOINTERS_H

#include <memory>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

// Owning handles for the OpenSSL objects the generator creates.
struct OpenSslDeleter
{
    // Keys and certificates are reference counted, so this drops one reference; another holder of
    // a reference keeps the object alive.
    void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    void operator()(EVP_PKEY_CTX* p) const { EVP_PKEY_CTX_free(p); }
    void operator()(X509* p) const { X509_free(p); }
    void operator()(X509_NAME* p) const { X509_NAME_free(p); }
    void operator()(X509_EXTENSION* p) const { X509_EXTENSION_free(p); }
    // Frees the names in the list as well, so a GENERAL_NAME pushed onto it must first be released
    // from its own pointer.
    void operator()(GENERAL_NAMES* p) const { GENERAL_NAMES_free(p); }
    void operator()(GENERAL_NAME* p) const { GENERAL_NAME_free(p); }
    void operator()(ASN1_OCTET_STRING* p) const { ASN1_OCTET_STRING_free(p); }
    void operator()(BIGNUM* p) const { BN_free(p); }
    // Frees a single BIO, not a chain of them.
    void operator()(BIO* p) const { BIO_free(p); }
    void operator()(X509_REQ* p) const { X509_REQ_free(p); }
    void operator()(X509_SIG* p) const { X509_SIG_free(p); }
    // Clears the key material before it goes.
    void operator()(PKCS8_PRIV_KEY_INFO* p) const { PKCS8_PRIV_KEY_INFO_free(p); }
};

using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, OpenSslDeleter>;
using EvpPkeyCtxPtr = std::unique_ptr<EVP_PKEY_CTX, OpenSslDeleter>;
using X509Ptr = std::unique_ptr<X509, OpenSslDeleter>;
using X509NamePtr = std::unique_ptr<X509_NAME, OpenSslDeleter>;
using X509ExtensionPtr = std::unique_ptr<X509_EXTENSION, OpenSslDeleter>;
using GeneralNamesPtr = std::unique_ptr<GENERAL_NAMES, OpenSslDeleter>;
using GeneralNamePtr = std::unique_ptr<GENERAL_NAME, OpenSslDeleter>;
using Asn1OctetStringPtr = std::unique_ptr<ASN1_OCTET_STRING, OpenSslDeleter>;
using BignumPtr = std::unique_ptr<BIGNUM, OpenSslDeleter>;
using BioPtr = std::unique_ptr<BIO, OpenSslDeleter>;
using X509ReqPtr = std::unique_ptr<X509_REQ, OpenSslDeleter>;
using X509SigPtr = std::unique_ptr<X509_SIG, OpenSslDeleter>;
using Pkcs8InfoPtr = std::unique_ptr<PKCS8_PRIV_KEY_INFO, OpenSslDeleter>;

#endif // OPENSSLPOINTERS_H
