#ifndef PKIFOLDERS_H
#define PKIFOLDERS_H

// The folders of a PKI folder that the plug-in and the certificate manager
// work in. The generator's command line is CertificateGeneratorContract's.
namespace PkiFolders {

// The PKI folder inside a configuration's folder.
constexpr const char* Root = "PKI_SECURITY";

constexpr const char* Own = "own";
constexpr const char* Trusted = "trusted";
constexpr const char* Rejected = "rejected";
constexpr const char* UserAccessControl = "UserAccessControl";
constexpr const char* UserCertificates = "UserAccessControl/UserCertificates";
// Certificates of certificate authorities, which chains end in, and their
// revocation lists.
constexpr const char* Issuers = "issuers";
constexpr const char* Crl = "crl";
// Replaced pairs of own, kept until no saved document can still name them.
constexpr const char* Superseded = "superseded";
// A new pair (issued or imported) waits here until a save that names it is
// accepted; only then does it go into own, so that own keeps naming what the
// document on disk names.
constexpr const char* Staged = "staged";

// A file of the PKI tree (a certificate, a key, a revocation list, the
// discovery server's settings) is read whole; none that belongs there comes
// near this size, and a larger one is refused as not one of them.
constexpr long long FileReadLimit = 1024 * 1024;

} // namespace PkiFolders

#endif // PKIFOLDERS_H
