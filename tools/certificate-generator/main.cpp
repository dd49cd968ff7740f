// A stand-in for the OPC Foundation's Opc.Ua.CertificateGenerator.exe. See
// CommandLine::usage() for the command line; QuotedText for how a value that
// begins with a double quote is written.
//
// -command issue: a new RSA key and a self-signed application instance
// certificate in a certificate store. Success: exit 0 and, one a line on
// standard output,
//   -privateKeyFilePath <path>
//   -publicKeyFilePath <path>
//   -thumbprint <hex>
//
// -command request: a PKCS#10 certificate signing request (PEM) for the
// existing key of -privateKeyFilePath (opened with -pw), with the subject and
// subjectAltName issue would give the certificate, written to
// <store>/requests/<CN> [<key thumbprint>].csr. Success: exit 0 and
//   -requestFilePath <path>
//
// The -pw value is used as given, every byte of it (at most
// CommandLine::MaxPasswordBytes); it never appears in any output.
// Failure: "-error <message>" on standard output (the one stream callers read),
// no files left behind, exit 1 for a refused command line, 2 when issuing,
// reading the key or writing failed.

#include "CertificateBuilder.h"
#include "CertificateStore.h"
#include "CommandLine.h"
#include "Encodings.h"
#include "GeneratorError.h"
#include "PrivateKeyFile.h"
#include "SigningRequestBuilder.h"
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

// A server certificate has to name its host: without -domainNames, the
// subject's DC.
std::vector<std::string> hostsOf(const GeneratorRequest& request, const SubjectName& subject)
{
    std::vector<std::string> hosts = request.domainNames;
    if (hosts.empty() && !subject.domainName().empty())
        hosts.push_back(subject.domainName());
    return hosts;
}

int finish()
{
    return std::fflush(stdout) == 0 ? 0 : 2;
}

int issue(GeneratorRequest& request)
{
    const SubjectName subject = SubjectName::parse(request.subjectName);
    const SubjectAltNames altNames(request.applicationUri, hostsOf(request, subject));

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
    return finish();
}

int request(GeneratorRequest& request)
{
    // The command line first: a refused subject needs no key.
    const SubjectName subject = SubjectName::parse(request.subjectName);
    const SubjectAltNames altNames(request.applicationUri, hostsOf(request, subject));
    CertificateBuilder::digestFor(request.hashSize);

    EvpPkeyPtr key = PrivateKeyFile::read(request.privateKeyPath, request.password);
    wipe(request.password);
    X509ReqPtr signingRequest =
        SigningRequestBuilder::build(subject, altNames, key.get(), request.hashSize);
    const std::string path =
        CertificateStore(request.storePath)
            .writeRequest(subject.commonName(), Encodings::keyThumbprint(key.get()),
                          Encodings::requestPem(signingRequest.get()));

    std::printf("-requestFilePath %s\n", path.c_str());
    return finish();
}

} // namespace

int main(int argc, char* argv[])
{
    GeneratorRequest parsed;
    try {
        parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
        return parsed.command == GeneratorRequest::Request ? request(parsed) : issue(parsed);
    } catch (const GeneratorError& error) {
        wipe(parsed.password);
        std::printf("-error %s\n", error.what());
        if (error.kind() == GeneratorError::Refused)
            std::printf("%s\n", CommandLine::usage());
        return error.exitCode();
    } catch (const std::exception& error) {
        wipe(parsed.password);
        std::printf("-error %s\n", error.what());
        return 2;
    }
}
