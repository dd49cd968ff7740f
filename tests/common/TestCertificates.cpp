/*
 * Makes certificates, revocation lists and private keys in memory with libcrypto and hands them
 * out as DER or PEM bytes. A Profile goes through make(), which builds and signs the X509, and
 * derOf(), which serialises and frees it; certificate PEM is converted from that DER. All keys
 * come from the cache in key(), so the same size and index give the same key for the whole
 * process. That is what makes a separately requested private key fit its certificate, and an
 * issuer's signature fit the issuer's own certificate.
 */
#include "TestCertificates.h"

#include "TestFiles.h"

#include <QFile>
#include <QMap>
#include <QPair>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};

// Key generation is the slow part: one key per size and index for the whole run.
EVP_PKEY* key(int bits, int index = 0)
{
    // The map owns the keys and keeps them until the process ends. Callers get a borrowed pointer
    // and must not free it.
    static QMap<QPair<int, int>, std::shared_ptr<EVP_PKEY>> keys;
    const QPair<int, int> id(bits, index);
    if (!keys.contains(id))
        keys.insert(id, std::shared_ptr<EVP_PKEY>(EVP_RSA_gen(bits), KeyFree()));
    return keys.value(id).get();
}

// Subject, issuer and revocation list names are all built here, with the same entries in the same
// order. An issued certificate's issuer name therefore equals its authority's subject name, which
// chain building compares. The lengths of -1 mean the strings are NUL-terminated.
void setName(X509_NAME* name, const QString& commonName)
{
    const QByteArray cn = commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
}

// value is in OpenSSL's configuration syntax, such as "critical,CA:TRUE". X509_add_ext() stores a
// copy, so the extension made here is still ours to free.
void addExtension(X509* x509, X509* issuer, int nid, const QByteArray& value)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, x509, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.constData());
    X509_add_ext(x509, ext, -1);
    X509_EXTENSION_free(ext);
}

// issuer null: self-signed.
X509* make(const TestCertificates::Profile& spec, const TestCertificates::Profile* issuer)
{
    EVP_PKEY* pkey = key(spec.keyBits, spec.keyIndex);
    X509* x509 = X509_new();
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), spec.serial);
    // Days become seconds relative to now: the default fromDays of -1 gives a start 86400 seconds
    // ago, and a negative toDays gives a certificate that has already expired.
    X509_gmtime_adj(X509_getm_notBefore(x509), long(spec.fromDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x509), long(spec.toDays) * 86400);
    X509_set_pubkey(x509, pkey);
    setName(X509_get_subject_name(x509), spec.commonName);
    X509_NAME* issuerName = X509_NAME_new();
    setName(issuerName, issuer ? issuer->commonName : spec.commonName);
    // The name is copied into the certificate, so the local one is freed right after.
    X509_set_issuer_name(x509, issuerName);
    X509_NAME_free(issuerName);
    // All alternative names go into one extension, comma-separated. The application URI
    // urn:client/App with the DNS name plant-7 gives "URI:urn:client/App,DNS:plant-7"; without a
    // URI the first DNS or IP entry starts the list with no comma. When nothing was collected, the
    // extension is left out.
    QByteArray san;
    if (!spec.applicationUri.isEmpty())
        san = "URI:" + spec.applicationUri.toUtf8();
    for (const QString& dns : spec.dnsNames)
        san += (san.isEmpty() ? "DNS:" : ",DNS:") + dns.toUtf8();
    for (const QString& ip : spec.ipAddresses)
        san += (san.isEmpty() ? "IP:" : ",IP:") + ip.toUtf8();
    if (!san.isEmpty())
        addExtension(x509, x509, NID_subject_alt_name, san);
    if (!spec.keyUsage.isEmpty())
        addExtension(x509, x509, NID_key_usage, spec.keyUsage);
    if (!spec.extendedKeyUsage.isEmpty())
        addExtension(x509, x509, NID_ext_key_usage, spec.extendedKeyUsage);
    if (spec.authority) {
        addExtension(x509, x509, NID_basic_constraints, "critical,CA:TRUE");
        addExtension(x509, x509, NID_key_usage, "critical,keyCertSign,cRLSign");
    }
    // The issuer's Profile is enough to find its signing key in the cache; its certificate need
    // not have been made yet. Signing comes last because the signature covers all the fields and
    // extensions set above.
    EVP_PKEY* signer = issuer ? key(issuer->keyBits, issuer->keyIndex) : pkey;
    X509_sign(x509, signer, EVP_get_digestbyname(spec.hash));
    return x509;
}

// Takes ownership of x509 and frees it. With out null, i2d_X509() allocates the buffer itself, so
// the bytes are copied before that buffer is released.
QByteArray derOf(X509* x509)
{
    unsigned char* out = nullptr;
    const int length = i2d_X509(x509, &out);
    QByteArray data(reinterpret_cast<const char*>(out), length);
    OPENSSL_free(out);
    X509_free(x509);
    return data;
}

// Takes ownership of bio. data points into the BIO's own memory, hence the copy before BIO_free().
QByteArray bioText(BIO* bio)
{
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray result(data, int(length));
    BIO_free(bio);
    return result;
}

} // namespace

QByteArray TestCertificates::der(const Profile& spec)
{
    return derOf(make(spec, nullptr));
}

QByteArray TestCertificates::signedDer(const Profile& spec, const Profile& issuer)
{
    return derOf(make(spec, &issuer));
}

QByteArray TestCertificates::pem(const Profile& spec)
{
    return toPem(der(spec));
}

QByteArray TestCertificates::toPem(const QByteArray& der)
{
    // d2i_X509() moves the pointer it is given past the parsed bytes, so it gets a separate one.
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x509 = d2i_X509(nullptr, &p, der.size());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x509);
    X509_free(x509);
    return bioText(bio);
}

QByteArray TestCertificates::privateKeyPem(int keyBits, int keyIndex)
{
    BIO* bio = BIO_new(BIO_s_mem());
    // No cipher is passed, so the key is written unencrypted.
    PEM_write_bio_PrivateKey(bio, key(keyBits, keyIndex), nullptr, nullptr, 0, nullptr, nullptr);
    return bioText(bio);
}

QByteArray TestCertificates::encryptedPrivateKeyPem(const QByteArray& password, int keyBits,
                                                    int keyIndex)
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PKCS8PrivateKey(bio, key(keyBits, keyIndex), EVP_aes_256_cbc(),
                                  password.constData(), int(password.size()), nullptr, nullptr);
    return bioText(bio);
}

QByteArray TestCertificates::crl(const Profile& issuer, const QList<long>& revokedSerials,
                                 int fromDays, int nextDays)
{
    X509_CRL* crl = X509_CRL_new();
    // Counted from zero as well: 1 means a version 2 list.
    X509_CRL_set_version(crl, 1);
    X509_NAME* name = X509_NAME_new();
    setName(name, issuer.commonName);
    X509_CRL_set_issuer_name(crl, name);
    X509_NAME_free(name);
    ASN1_TIME* last = X509_gmtime_adj(nullptr, long(fromDays) * 86400);
    ASN1_TIME* next = X509_gmtime_adj(nullptr, long(nextDays) * 86400);
    X509_CRL_set1_lastUpdate(crl, last);
    X509_CRL_set1_nextUpdate(crl, next);
    // Serial and date are copied into each entry, so number is freed here, while last serves every
    // entry and is freed after the loop. add0 hands the entry itself to the list, which frees it
    // later.
    for (long serial : revokedSerials) {
        X509_REVOKED* revoked = X509_REVOKED_new();
        ASN1_INTEGER* number = ASN1_INTEGER_new();
        ASN1_INTEGER_set(number, serial);
        X509_REVOKED_set_serialNumber(revoked, number);
        X509_REVOKED_set_revocationDate(revoked, last);
        ASN1_INTEGER_free(number);
        X509_CRL_add0_revoked(crl, revoked);
    }
    ASN1_TIME_free(last);
    ASN1_TIME_free(next);
    // Sorting changes the order of the entries, which is part of the signed content, so it has to
    // come before signing. The hash is SHA-256 here whatever issuer.hash says.
    X509_CRL_sort(crl);
    X509_CRL_sign(crl, key(issuer.keyBits, issuer.keyIndex), EVP_sha256());
    unsigned char* out = nullptr;
    const int length = i2d_X509_CRL(crl, &out);
    QByteArray data(reinterpret_cast<const char*>(out), length);
    OPENSSL_free(out);
    X509_CRL_free(crl);
    return data;
}

QByteArray TestCertificates::crlToPem(const QByteArray& der)
{
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509_CRL* crl = d2i_X509_CRL(nullptr, &p, der.size());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509_CRL(bio, crl);
    X509_CRL_free(crl);
    return bioText(bio);
}

TestCertificates::Pair TestCertificates::pair(const Profile& spec, const QString& password,
                                              const Profile* issuer)
{
    Pair result;
    result.certificate = issuer ? signedDer(spec, *issuer) : der(spec);
    // The key is the one spec names, even when an issuer signed the certificate.
    result.key = encryptedPrivateKeyPem(password.toUtf8(), spec.keyBits, spec.keyIndex);
    return result;
}

TestCertificates::Profile TestCertificates::authority(const QString& name, int keyIndex, int from,
                                                      int to)
{
    Profile s;
    s.commonName = name;
    // A Profile starts with an application URI; clearing it keeps the alternative name extension
    // out of the authority's certificate.
    s.applicationUri.clear();
    s.authority = true;
    // Index 0 is also the default of an ordinary Profile, so an authority made with 0 shares its
    // key with such certificates of the same size.
    s.keyIndex = keyIndex;
    s.fromDays = from;
    s.toDays = to;
    s.serial = 100 + keyIndex;
    return s;
}

bool TestCertificates::write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray TestCertificates::read(const QString& path)
{
    return TestFiles::read(path);
}
