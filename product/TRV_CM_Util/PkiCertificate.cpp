/*
 * Loads a DER certificate through OpenSSL and reports its key length; the object owns the X509
 * until its destructor frees it.
 */
#include "PkiCertificate.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/x509.h>

PkiCertificate* PkiCertificate::fromDERFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray der = file.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x509 = d2i_X509(nullptr, &p, der.size());
    if (!x509)
        return nullptr;
    return new PkiCertificate(x509);
}

PkiCertificate::PkiCertificate(void* x509) : m_x509(x509) {}

PkiCertificate::~PkiCertificate()
{
    X509_free(static_cast<X509*>(m_x509));
}

int PkiCertificate::getPublicKeySize() const
{
    // get0 lends the key without adding a reference, so it must not be freed here; null gives 0
    // bits.
    EVP_PKEY* key = X509_get0_pubkey(static_cast<X509*>(m_x509));
    return key ? EVP_PKEY_get_bits(key) : 0;
}
