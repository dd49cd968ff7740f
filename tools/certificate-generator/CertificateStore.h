#ifndef CERTIFICATESTORE_H
#define CERTIFICATESTORE_H

#include <string>

// The generator's certificate store: <store>/certs holds the DER certificate,
// <store>/private the PEM key, both named "<CN> [<thumbprint>]";
// <store>/requests holds signing requests, "<CN> [<key thumbprint>].csr".
class CertificateStore
{
public:
    struct Files
    {
        std::string certificatePath;
        std::string privateKeyPath;
    };

    explicit CertificateStore(const std::string& storePath);

    // Writes both files or, on failure, neither: each goes to a temporary
    // name in its folder first and is renamed into place. The key is readable
    // by its owner only. Throws a GeneratorError of kind Failed.
    Files write(const std::string& commonName, const std::string& thumbprint,
                const std::string& certificateDer, const std::string& privateKeyPem) const;

    // Writes the PEM request and returns its path; a request for the same
    // name and key before it is replaced. Throws a GeneratorError of kind Failed.
    std::string writeRequest(const std::string& commonName, const std::string& keyThumbprint,
                             const std::string& requestPem) const;

    // The common name made safe as a file name: path separators, the
    // characters Windows forbids and control characters become '+', so do
    // leading dots (no hidden files, no "..""), and the name is cut to a
    // length every file system takes.
    static std::string fileNameOf(const std::string& commonName);

private:
    void createStore() const;
    std::string folder(const char* name, unsigned mode) const;
    static std::string writeTemporary(const std::string& folder, const std::string& data,
                                      unsigned mode);

    std::string m_storePath;
};

#endif // CERTIFICATESTORE_H
