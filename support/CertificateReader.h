#ifndef CERTIFICATEREADER_H
#define CERTIFICATEREADER_H

#include <QByteArray>

#include <memory>
#include <vector>

struct x509_st;

// The one place support/ turns bytes into OpenSSL certificates: the details,
// the pair check and the chain verifier all read through it, so that a file
// one of them takes for a certificate is one for the others too.
namespace CertificateReader {

struct Free
{
    void operator()(x509_st* x509) const;
};
using Pointer = std::unique_ptr<x509_st, Free>;

// One certificate in DER form that is the whole of der: trailing bytes would
// mean the file is something else that begins with a certificate.
Pointer fromDer(const QByteArray& der);
// DER as fromDer reads it, else the first PEM certificate of data.
Pointer fromData(const QByteArray& data);
// The PEM certificates of data in their order (none when data holds none).
std::vector<Pointer> allFromPem(const QByteArray& data);

} // namespace CertificateReader

#endif // CERTIFICATEREADER_H
