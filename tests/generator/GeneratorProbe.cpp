#include "GeneratorProbe.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

#include <arpa/inet.h>

#include <openssl/decoder.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509v3.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString utf8(const ASN1_STRING* value)
{
    unsigned char* text = nullptr;
    const int length = ASN1_STRING_to_UTF8(&text, value);
    if (length < 0)
        return QString();
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
    OPENSSL_free(text);
    return result;
}

struct NamesFree
{
    void operator()(GENERAL_NAMES* p) const { GENERAL_NAMES_free(p); }
    void operator()(STACK_OF(X509_EXTENSION) * p) const
    {
        sk_X509_EXTENSION_pop_free(p, X509_EXTENSION_free);
    }
};

} // namespace

QString GeneratorProbe::generatorPath()
{
    return qEnvironmentVariable("COMMONPROGRAMFILES") +
           "/OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe";
}

GeneratorProbe::Run GeneratorProbe::run(const QStringList& arguments)
{
    QProcess process;
    process.start(generatorPath(), arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    for (const QString& line : run.out.split('\n', Qt::SkipEmptyParts)) {
        const QString value = line.section(' ', 1);
        if (line.startsWith("-privateKeyFilePath "))
            run.privateKeyPath = value;
        else if (line.startsWith("-publicKeyFilePath "))
            run.certificatePath = value;
        else if (line.startsWith("-thumbprint "))
            run.thumbprint = value;
        else if (line.startsWith("-requestFilePath "))
            run.requestPath = value;
    }
    return run;
}

GeneratorProbe::CertificatePtr GeneratorProbe::loadCertificate(const QString& derPath)
{
    const QByteArray der = readAll(derPath);
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    return CertificatePtr(d2i_X509(nullptr, &p, der.size()));
}

GeneratorProbe::RequestPtr GeneratorProbe::loadRequest(const QString& pemPath)
{
    const QByteArray pem = readAll(pemPath);
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    X509_REQ* request = PEM_read_bio_X509_REQ(bio, nullptr, nullptr, nullptr);
    BIO_free(bio);
    ERR_clear_error();
    return RequestPtr(request);
}

GeneratorProbe::KeyPtr GeneratorProbe::openKey(const QString& pemPath, const QByteArray& password)
{
    const QByteArray pem = readAll(pemPath);
    BIO* bio = BIO_new_mem_buf(pem.constData(), pem.size());
    PKCS8_PRIV_KEY_INFO* info = nullptr;
    if (password.isEmpty()) {
        info = PEM_read_bio_PKCS8_PRIV_KEY_INFO(bio, nullptr, nullptr, nullptr);
    } else if (X509_SIG* encrypted = PEM_read_bio_PKCS8(bio, nullptr, nullptr, nullptr)) {
        info = PKCS8_decrypt(encrypted, password.constData(), password.size());
        X509_SIG_free(encrypted);
    }
    BIO_free(bio);
    EVP_PKEY* key = info ? EVP_PKCS82PKEY(info) : nullptr;
    PKCS8_PRIV_KEY_INFO_free(info);
    ERR_clear_error();
    return KeyPtr(key);
}

GeneratorProbe::KeyPtr GeneratorProbe::decodeKey(const QString& pemPath, const QByteArray& password)
{
    const QByteArray pem = readAll(pemPath);
    EVP_PKEY* key = nullptr;
    OSSL_DECODER_CTX* decoder = OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", nullptr, nullptr,
                                                              EVP_PKEY_KEYPAIR, nullptr, nullptr);
    const auto* data = reinterpret_cast<const unsigned char*>(pem.constData());
    std::size_t length = std::size_t(pem.size());
    const bool ok = decoder &&
                    OSSL_DECODER_CTX_set_passphrase(
                        decoder, reinterpret_cast<const unsigned char*>(password.constData()),
                        std::size_t(password.size())) == 1 &&
                    OSSL_DECODER_from_data(decoder, &data, &length) == 1;
    OSSL_DECODER_CTX_free(decoder);
    ERR_clear_error();
    if (!ok) {
        EVP_PKEY_free(key);
        return nullptr;
    }
    return KeyPtr(key);
}

Rdns GeneratorProbe::rdns(const X509_NAME* name)
{
    Rdns result;
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        // Each attribute in a set of its own, in the order given.
        if (X509_NAME_ENTRY_set(entry) != i)
            result.append({"set?", QString::number(X509_NAME_ENTRY_set(entry))});
        const int nid = OBJ_obj2nid(X509_NAME_ENTRY_get_object(entry));
        result.append({OBJ_nid2sn(nid), utf8(X509_NAME_ENTRY_get_data(entry))});
    }
    return result;
}

QStringList GeneratorProbe::altNames(const STACK_OF(GENERAL_NAME) * list)
{
    QStringList names;
    for (int i = 0; list && i < sk_GENERAL_NAME_num(list); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(list, i);
        if (name->type == GEN_URI) {
            names << "URI:" + utf8(name->d.uniformResourceIdentifier);
        } else if (name->type == GEN_DNS) {
            names << "DNS:" + utf8(name->d.dNSName);
        } else if (name->type == GEN_IPADD) {
            char text[INET6_ADDRSTRLEN] = {};
            const int family = name->d.iPAddress->length == 4 ? AF_INET : AF_INET6;
            inet_ntop(family, name->d.iPAddress->data, text, sizeof text);
            names << QString("IP:") + text;
        } else {
            names << "other";
        }
    }
    return names;
}

QStringList GeneratorProbe::altNames(X509* certificate)
{
    std::unique_ptr<GENERAL_NAMES, NamesFree> list(static_cast<GENERAL_NAMES*>(
        X509_get_ext_d2i(certificate, NID_subject_alt_name, nullptr, nullptr)));
    return altNames(list.get());
}

QStringList GeneratorProbe::altNames(X509_REQ* request)
{
    std::unique_ptr<STACK_OF(X509_EXTENSION), NamesFree> extensions(
        X509_REQ_get_extensions(request));
    std::unique_ptr<GENERAL_NAMES, NamesFree> list(static_cast<GENERAL_NAMES*>(
        X509V3_get_d2i(extensions.get(), NID_subject_alt_name, nullptr, nullptr)));
    return altNames(list.get());
}

QStringList GeneratorProbe::filesBelow(const QString& root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}
