#ifndef GENERATORPROBE_H
#define GENERATORPROBE_H

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <memory>

#include <openssl/evp.h>
#include <openssl/x509.h>

using Rdns = QList<QPair<QString, QString>>;

// Runs the build's certificate generator and looks at what it wrote, with
// libcrypto only (never through the code under test).
class GeneratorProbe
{
public:
    struct Free
    {
        void operator()(X509* p) const { X509_free(p); }
        void operator()(X509_REQ* p) const { X509_REQ_free(p); }
        void operator()(EVP_PKEY* p) const { EVP_PKEY_free(p); }
    };
    using CertificatePtr = std::unique_ptr<X509, Free>;
    using RequestPtr = std::unique_ptr<X509_REQ, Free>;
    using KeyPtr = std::unique_ptr<EVP_PKEY, Free>;

    // One run and what it reported.
    struct Run
    {
        int exitCode = -1; // -1: crashed or still running after two minutes
        QString out;
        QString err;
        QString privateKeyPath;
        QString certificatePath;
        QString thumbprint;
        QString requestPath;
    };

    static QString generatorPath();
    static Run run(const QStringList& arguments);

    static CertificatePtr loadCertificate(const QString& derPath);
    static RequestPtr loadRequest(const QString& pemPath);
    // PKCS#8 PEM opened with exactly these bytes (PKCS8_decrypt, no callback
    // buffer); a plain key for an empty password.
    static KeyPtr openKey(const QString& pemPath, const QByteArray& password);
    // The same through OpenSSL's decoder with the passphrase set, the way an
    // OpenSSL 3 server opens its key.
    static KeyPtr decodeKey(const QString& pemPath, const QByteArray& password);

    // (short name, UTF-8 text) of each subject entry, in order.
    static Rdns rdns(const X509_NAME* name);
    // "URI:...", "DNS:...", "IP:..." of a subjectAltName.
    static QStringList altNames(const STACK_OF(GENERAL_NAME) * names);
    static QStringList altNames(X509* certificate);
    static QStringList altNames(X509_REQ* request);

    // Every file below root, relative to it, hidden ones included.
    static QStringList filesBelow(const QString& root);
};

#endif // GENERATORPROBE_H
