#include "TestCertificates.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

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

// Key generation is the slow part: one key per size for the whole run.
EVP_PKEY* key(int bits)
{
    static QMap<int, std::shared_ptr<EVP_PKEY>> keys;
    if (!keys.contains(bits))
        keys.insert(bits, std::shared_ptr<EVP_PKEY>(EVP_RSA_gen(bits), KeyFree()));
    return keys.value(bits).get();
}

// The issuer of the certificates made with signedByCa.
X509_NAME* caName()
{
    static X509_NAME* name = [] {
        X509_NAME* n = X509_NAME_new();
        X509_NAME_add_entry_by_txt(n, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>("Test CA"), -1, -1, 0);
        return n;
    }();
    return name;
}

EVP_PKEY* caKey()
{
    static std::shared_ptr<EVP_PKEY> ca(EVP_RSA_gen(2048), KeyFree());
    return ca.get();
}

X509* make(const TestCertificates::Spec& spec)
{
    EVP_PKEY* pkey = key(spec.keyBits);
    X509* x509 = X509_new();
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), long(spec.fromDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(x509), long(spec.toDays) * 86400);
    X509_set_pubkey(x509, pkey);
    X509_NAME* name = X509_get_subject_name(x509);
    const QByteArray cn = spec.commonName.toUtf8();
    X509_NAME_add_entry_by_txt(name, "O", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Test"), -1, -1, 0);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    X509_set_issuer_name(x509, spec.signedByCa ? caName() : name);
    QStringList altNames;
    if (!spec.applicationUri.isEmpty())
        altNames << "URI:" + spec.applicationUri;
    for (const QString& host : spec.hosts)
        altNames << (host.contains(QLatin1Char(':')) ||
                             QRegularExpression("^[0-9]+(\\.[0-9]+){3}$").match(host).hasMatch()
                         ? "IP:"
                         : "DNS:") +
                        host;
    if (!altNames.isEmpty()) {
        const QByteArray san = altNames.join(QLatin1Char(',')).toUtf8();
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x509, x509, nullptr, nullptr, 0);
        X509_EXTENSION* ext =
            X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, san.constData());
        X509_add_ext(x509, ext, -1);
        X509_EXTENSION_free(ext);
    }
    X509_sign(x509, spec.signedByCa ? caKey() : pkey, EVP_get_digestbyname(spec.hash));
    return x509;
}

} // namespace

QByteArray TestCertificates::der(const Spec& spec)
{
    X509* x509 = make(spec);
    unsigned char* out = nullptr;
    const int length = i2d_X509(x509, &out);
    QByteArray data(reinterpret_cast<const char*>(out), length);
    OPENSSL_free(out);
    X509_free(x509);
    return data;
}

QByteArray TestCertificates::pem(const Spec& spec)
{
    return toPem(der(spec));
}

QByteArray TestCertificates::toPem(const QByteArray& der)
{
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x509 = d2i_X509(nullptr, &p, der.size());
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, x509);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray result(data, int(length));
    BIO_free(bio);
    X509_free(x509);
    return result;
}

QByteArray TestCertificates::privateKeyPem()
{
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, key(2048), nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    QByteArray result(data, int(length));
    BIO_free(bio);
    return result;
}

bool TestCertificates::write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray TestCertificates::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestCertificates::Pair TestCertificates::pair(const Spec& spec, const QString& password)
{
    Pair result;
    result.certificate = der(spec);
    const QByteArray secret = password.toUtf8();
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PKCS8PrivateKey(bio, key(spec.keyBits), EVP_aes_256_cbc(), secret.constData(),
                                  secret.size(), nullptr, nullptr);
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio, &data);
    result.key = QByteArray(data, int(length));
    BIO_free(bio);
    return result;
}
