// A stand-in for the OPC Foundation's Opc.Ua.CertificateGenerator.exe: issues
// a self-signed application instance certificate and its private key into a
// certificate store. See CommandLine::usage() for the command line.
//
// Success: exit 0 and, one a line on standard output,
//   -privateKeyFilePath <path>
//   -publicKeyFilePath <path>
//   -thumbprint <hex>
// Failure: "-error <message>" on standard output (the one stream callers read),
// no files left behind, exit 1 for a refused command line, 2 when issuing or
// writing failed.

#include "CertificateBuilder.h"
#include "CertificateStore.h"
#include "CommandLine.h"
#include "Encodings.h"
#include "GeneratorError.h"
#include "SubjectAltNames.h"
#include "SubjectName.h"

#include <cstdio>
#include <string>
#include <vector>

#include <openssl/crypto.h>

namespace {

void wipe(std::string& secret)
{
    if (!secret.empty())
        OPENSSL_cleanse(&secret[0], secret.size());
}

int issue(IssueRequest& request)
{
    const SubjectName subject = SubjectName::parse(request.subjectName);
    std::vector<std::string> hosts = request.domainNames;
    // A server certificate has to name its host.
    if (hosts.empty() && !subject.domainName().empty())
        hosts.push_back(subject.domainName());
    const SubjectAltNames altNames(request.applicationUri, hosts);

    EvpPkeyPtr key = CertificateBuilder::generateRsaKey(request.keySize);
    X509Ptr certificate = CertificateBuilder::build(subject, altNames, key.get(), request.hashSize,
                                                    request.lifetimeInMonths);
    const std::string der = Encodings::der(certificate.get());
    const std::string thumbprint = Encodings::thumbprint(der);
    std::string keyPem = Encodings::privateKeyPem(key.get(), request.password);
    wipe(request.password);

    CertificateStore::Files files;
    try {
        files = CertificateStore(request.storePath)
                    .write(subject.commonName(), thumbprint, der, keyPem);
    } catch (...) {
        wipe(keyPem);
        throw;
    }
    wipe(keyPem);

    std::printf("-privateKeyFilePath %s\n-publicKeyFilePath %s\n-thumbprint %s\n",
                files.privateKeyPath.c_str(), files.certificatePath.c_str(), thumbprint.c_str());
    return std::fflush(stdout) == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char* argv[])
{
    IssueRequest request;
    try {
        request = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
        return issue(request);
    } catch (const GeneratorError& error) {
        wipe(request.password);
        std::printf("-error %s\n", error.what());
        if (error.kind() == GeneratorError::Refused)
            std::printf("%s\n", CommandLine::usage());
        return error.exitCode();
    } catch (const std::exception& error) {
        wipe(request.password);
        std::printf("-error %s\n", error.what());
        return 2;
    }
}
