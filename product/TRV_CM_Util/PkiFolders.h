#ifndef PKIFOLDERS_H
#define PKIFOLDERS_H

// The folders of a PKI folder that the plug-in and the certificate manager
// work in. The generator's command line is CertificateGeneratorContract's.
namespace PkiFolders {

constexpr const char* Own = "own";
constexpr const char* Trusted = "trusted";
constexpr const char* Rejected = "rejected";
// Certificates of certificate authorities, which chains end in, and their
// revocation lists.
constexpr const char* Issuers = "issuers";
constexpr const char* Crl = "crl";
// Replaced pairs of own, kept until no saved document can still name them.
constexpr const char* Superseded = "superseded";

} // namespace PkiFolders

#endif // PKIFOLDERS_H
