// trv-bench-make-certificates FOLDER COUNT PREFIX
// Writes COUNT self-signed DER certificates PREFIX_000001.der ... into FOLDER
// (made if missing): RSA 2048, SHA-256, valid from yesterday for five years,
// common name PREFIX_n and application URI urn:bench:PREFIX_n, as a client's
// application certificate looks. They share one key: the lists and the
// parsing under test do not care, and making a key for each would take long.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

// These deleters let unique_ptr release the OpenSSL objects on every early return.
struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct X509Free
{
    void operator()(X509* x) const { X509_free(x); }
};
struct ExtensionFree
{
    void operator()(X509_EXTENSION* e) const { X509_EXTENSION_free(e); }
};

// Returns the exit code, so main can report and leave in one statement.
int fail(const QString& text)
{
    QTextStream(stderr) << "trv-bench-make-certificates: " << text << "\n";
    return 1;
}

// Builds the extension from OpenSSL's configuration syntax, such as "critical,CA:FALSE"; false
// means the value was not accepted or could not be added.
bool addExtension(X509* x509, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is both issuer and subject because it is self-signed.
    X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
    std::unique_ptr<X509_EXTENSION, ExtensionFree> extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // X509_add_ext stores a copy, so the local extension is still freed here; -1 appends it after
    // those already present.
    return extension && X509_add_ext(x509, extension.get(), -1) == 1;
}

// Returns the DER bytes, or an empty array as soon as one step fails, which main takes as the
// failure signal.
QByteArray certificate(EVP_PKEY* key, const QByteArray& name, long serial)
{
    std::unique_ptr<X509, X509Free> x509(X509_new());
    // Version is stored counting from zero, so 2 means X.509 v3, which extensions require. Both
    // validity offsets count in seconds from now: -86,400 for the start and 157,680,000 (1,825
    // days) for the end.
    if (!x509 || X509_set_version(x509.get(), 2) != 1 ||
        ASN1_INTEGER_set(X509_get_serialNumber(x509.get()), serial) != 1 ||
        !X509_gmtime_adj(X509_getm_notBefore(x509.get()), -24L * 3600) ||
        !X509_gmtime_adj(X509_getm_notAfter(x509.get()), 5L * 365 * 24 * 3600) ||
        X509_set_pubkey(x509.get(), key) != 1)
        return QByteArray();
    // This pointer refers to the name inside the certificate, so entries are added in place and
    // nothing is freed. The issuer is copied from it and therefore has to be set after both
    // entries.
    X509_NAME* subject = X509_get_subject_name(x509.get());
    const auto* cn = reinterpret_cast<const unsigned char*>(name.constData());
    const auto* org = reinterpret_cast<const unsigned char*>("Benchmark");
    if (X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8, cn, -1, -1, 0) != 1 ||
        X509_NAME_add_entry_by_txt(subject, "O", MBSTRING_UTF8, org, -1, -1, 0) != 1 ||
        X509_set_issuer_name(x509.get(), subject) != 1)
        return QByteArray();
    const QByteArray uri = "URI:urn:bench:" + name + ",DNS:localhost";
    // Signing comes last because the signature covers the extensions and all fields set before;
    // X509_sign returns the signature's size, or 0 on failure.
    if (!addExtension(x509.get(), NID_subject_alt_name, uri.constData()) ||
        !addExtension(x509.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !addExtension(
            x509.get(), NID_key_usage,
            "critical,digitalSignature,nonRepudiation,keyEncipherment,dataEncipherment") ||
        X509_sign(x509.get(), key, EVP_sha256()) <= 0)
        return QByteArray();
    // A null pointer makes i2d_X509 allocate the buffer, which is freed once QByteArray has copied
    // it.
    unsigned char* der = nullptr;
    const int length = i2d_X509(x509.get(), &der);
    if (length <= 0)
        return QByteArray();
    const QByteArray bytes(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return fail(QStringLiteral("usage: trv-bench-make-certificates FOLDER COUNT PREFIX"));
    const QString folder = QFile::decodeName(argv[1]);
    bool ok = false;
    const int count = QByteArray(argv[2]).toInt(&ok);
    if (!ok || count < 1)
        return fail(QStringLiteral("COUNT must be a whole number above 0, not \"%1\".")
                        .arg(QString::fromLocal8Bit(argv[2])));
    const QByteArray prefix(argv[3]);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("the folder \"%1\" cannot be made.").arg(folder));

    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_RSA_gen(2048));
    if (!key)
        return fail(QStringLiteral("no RSA key could be made."));
    // n is both serial number and name suffix: 7 gives PREFIX_000007, while 1000000 keeps all
    // seven digits, as padding never truncates. A failure ends the run and leaves the files
    // written so far.
    for (int n = 1; n <= count; ++n) {
        const QByteArray name = prefix + '_' + QByteArray::number(n).rightJustified(6, '0');
        const QByteArray der = certificate(key.get(), name, n);
        if (der.isEmpty())
            return fail(QStringLiteral("certificate %1 could not be made.").arg(n));
        QFile out(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".der")));
        // Flushing here brings out errors that buffered writing would hide until later.
        if (!out.open(QIODevice::WriteOnly) || out.write(der) != der.size() || !out.flush()) {
            return fail(QStringLiteral("\"%1\" cannot be written: %2")
                            .arg(out.fileName(), out.errorString()));
        }
        // Closing can fail too, so the error state is checked once more afterwards.
        out.close();
        if (out.error() != QFileDevice::NoError)
            return fail(QStringLiteral("\"%1\" cannot be written: %2")
                            .arg(out.fileName(), out.errorString()));
    }
    return 0;
}
