/*
 * Produces RSA keys and self-signed X.509 v3 certificates through OpenSSL. The build step picks
 * the digest, fills in names, validity and public key, then the serial, then the extensions, and
 * signs last, because the signature covers everything set before it. That order matters: the key
 * identifiers are computed from the public key and serial already in the certificate. Unsupported
 * sizes and failed OpenSSL calls end in a GeneratorError, and the smart pointers release whatever
 * was already allocated.
 */
#include "CertificateBuilder.h"

#include "GeneratorError.h"
#include "SubjectAltNames.h"
#include "SubjectName.h"

#include <algorithm>

#include <openssl/rand.h>
#include <openssl/rsa.h>

namespace {

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Month is zero-based as in std::tm, so 1 is February; year is the full calendar year.
int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && isLeapYear(year) ? 29 : days[month];
}

} // namespace

const EVP_MD* CertificateBuilder::digestFor(int hashSize)
{
    switch (hashSize) {
    case 224:
        return EVP_sha224();
    case 256:
        return EVP_sha256();
    case 384:
        return EVP_sha384();
    case 512:
        return EVP_sha512();
    }
    throw GeneratorError(GeneratorError::Refused,
                         "Hash size " + std::to_string(hashSize) + " is not a SHA-2 size");
}

EvpPkeyPtr CertificateBuilder::generateRsaKey(int bits)
{
    if (bits < 1024)
        throw GeneratorError(GeneratorError::Refused, "RSA keys need at least 1024 bits");
    EvpPkeyCtxPtr context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    // Must start as null so that EVP_PKEY_generate allocates a new key, which the returned pointer
    // then owns.
    EVP_PKEY* key = nullptr;
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), bits) != 1 ||
        EVP_PKEY_generate(context.get(), &key) != 1)
        throw GeneratorError::fromOpenSsl("The RSA key cannot be generated");
    return EvpPkeyPtr(key);
}

std::time_t CertificateBuilder::addMonths(std::time_t start, int months)
{
    std::tm parts{};
    gmtime_r(&start, &parts);
    // Counts from January of the start year, so the division carries whole years: November (10)
    // plus 14 gives 24, which is January two years later. Expects months not to be negative.
    const int monthIndex = parts.tm_mon + months;
    parts.tm_year += monthIndex / 12;
    parts.tm_mon = monthIndex % 12;
    // Runs after year and month are final, since the limit depends on both: 31 January 2023 plus
    // one month becomes 28 February. Without it timegm would roll the surplus days into March.
    parts.tm_mday = std::min(parts.tm_mday, daysInMonth(parts.tm_year + 1900, parts.tm_mon));
    return timegm(&parts);
}

void CertificateBuilder::setRandomSerial(X509* certificate)
{
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw GeneratorError::fromOpenSsl("No random serial number");
    // Top bit clear keeps the number positive, the next bit set keeps all 16
    // bytes in the encoding.
    bytes[0] = static_cast<unsigned char>((bytes[0] & 0x7F) | 0x40);
    BignumPtr number(BN_bin2bn(bytes, sizeof bytes, nullptr));
    // Writes into the certificate's own serial field, so there is no separate integer to free.
    if (!number || !BN_to_ASN1_INTEGER(number.get(), X509_get_serialNumber(certificate)))
        throw GeneratorError::fromOpenSsl("The serial number cannot be set");
}

void CertificateBuilder::addExtension(X509* certificate, X509V3_CTX* context, int nid,
                                      const char* value)
{
    X509ExtensionPtr extension(X509V3_EXT_conf_nid(nullptr, context, nid, value));
    // X509_add_ext stores a copy at the end of the list (-1), so the local extension is still
    // freed here.
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1)
        throw GeneratorError::fromOpenSsl(std::string("The extension ") + OBJ_nid2sn(nid) +
                                          " cannot be added");
}

X509Ptr CertificateBuilder::build(const SubjectName& subject, const SubjectAltNames& altNames,
                                  EVP_PKEY* key, int hashSize, int lifetimeInMonths,
                                  std::time_t now)
{
    // Comes first so that an unsupported hash size is refused before anything is allocated.
    const EVP_MD* digest = digestFor(hashSize);
    X509Ptr certificate(X509_new());
    if (!certificate)
        throw GeneratorError::fromOpenSsl("Out of memory");
    X509* x = certificate.get();

    X509NamePtr name = subject.toX509Name();
    const std::time_t notBefore = now - 24 * 60 * 60;
    const std::time_t notAfter = addMonths(notBefore, lifetimeInMonths);
    if (X509_set_version(x, X509_VERSION_3) != 1 || X509_set_subject_name(x, name.get()) != 1 ||
        X509_set_issuer_name(x, name.get()) != 1 || X509_set_pubkey(x, key) != 1 ||
        !ASN1_TIME_set(X509_getm_notBefore(x), notBefore) ||
        !ASN1_TIME_set(X509_getm_notAfter(x), notAfter))
        throw GeneratorError::fromOpenSsl("The certificate fields cannot be set");
    // Has to precede the extensions, because issuer:always copies the issuer name and serial into
    // the authority key identifier.
    setRandomSerial(x);

    X509V3_CTX context;
    // The certificate is passed as both issuer and subject, as it signs itself.
    X509V3_set_ctx(&context, x, x, nullptr, nullptr, 0);
    addExtension(x, &context, NID_basic_constraints, "critical,CA:FALSE");
    addExtension(x, &context, NID_key_usage,
                 "critical,digitalSignature,nonRepudiation,keyEncipherment,dataEncipherment,"
                 "keyCertSign");
    addExtension(x, &context, NID_ext_key_usage, "serverAuth,clientAuth");
    // The key identifier first: the authority key identifier of a
    // self-signed certificate is taken from it.
    addExtension(x, &context, NID_subject_key_identifier, "hash");
    addExtension(x, &context, NID_authority_key_identifier, "keyid:always,issuer:always");

    // Built from parts rather than from a configuration string, so commas
    // and colons in the URI stay what they are.
    GeneralNamesPtr names = altNames.toGeneralNames();
    if (X509_add1_ext_i2d(x, NID_subject_alt_name, names.get(), 0, X509V3_ADD_DEFAULT) != 1)
        throw GeneratorError::fromOpenSsl("The subject alternative name cannot be added");

    // X509_sign returns the signature length on success, hence the test for a positive value
    // rather than for 1.
    if (X509_sign(x, key, digest) <= 0)
        throw GeneratorError::fromOpenSsl("The certificate cannot be signed");
    return certificate;
}
