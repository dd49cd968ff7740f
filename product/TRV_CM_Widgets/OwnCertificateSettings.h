#ifndef OWNCERTIFICATESETTINGS_H
#define OWNCERTIFICATESETTINGS_H

// How the server's application certificate is issued. The configuration page
// issues it with the same generator and the same parameters; the two must not
// drift apart, or a certificate made here would be replaced at the next save.
namespace OwnCertificateSettings {

// Before CertificateHelpers::expandPath.
constexpr const char* GeneratorLocation =
    "%COMMONPROGRAMFILES%\\OPC Foundation\\UA\\v1.0\\Bin\\Opc.Ua.CertificateGenerator.exe";
// %1 common name, %2 host.
constexpr const char* SubjectPattern = "O=\"Brantel IA GmbH\"/OU=IA/CN=\"%1\"/DC=\"%2\"";
// %1 host, %2 full server name.
constexpr const char* ApplicationUriPattern = "urn:%1/Brantel/linkCOREHub/OpcUA/%2";
// A longer server name is cut to CommonNameMaxLength - 1 characters and "*".
constexpr int CommonNameMaxLength = 64;
constexpr int KeySize = 2048;
constexpr int HashSize = 256;
constexpr int GeneratorTimeoutMs = 10000;

constexpr const char* OwnFolder = "own";
constexpr const char* TrustedFolder = "trusted";
constexpr const char* RejectedFolder = "rejected";
// Certificates of certificate authorities, which chains end in, and their
// revocation lists.
constexpr const char* IssuersFolder = "issuers";
constexpr const char* CrlFolder = "crl";

} // namespace OwnCertificateSettings

#endif // OWNCERTIFICATESETTINGS_H
