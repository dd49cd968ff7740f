#ifndef GENERATORREQUEST_H
#define GENERATORREQUEST_H

#include <string>
#include <vector>

// What one run of the generator asks for, as read from the command line.
struct GeneratorRequest
{
    enum Command
    {
        Issue,  // a new key and a self-signed certificate
        Request // a certificate signing request for an existing key
    };

    Command command = Issue;
    std::string storePath;
    std::string subjectName;
    std::string applicationUri;
    std::vector<std::string> domainNames; // empty: take the subject's DC
    std::string password;                 // empty: the key is (or is written) unencrypted
    std::string privateKeyPath;           // Request only
    int keySize = 2048;                   // Issue only
    int hashSize = 256;
    int lifetimeInMonths = 60; // Issue only
};

#endif // GENERATORREQUEST_H
