#ifndef ISSUEREQUEST_H
#define ISSUEREQUEST_H

#include <string>
#include <vector>

// What one "-command issue" run asks for, as read from the command line.
struct IssueRequest
{
    std::string storePath;
    std::string subjectName;
    std::string applicationUri;
    std::vector<std::string> domainNames; // empty: take the subject's DC
    std::string password;                 // empty: the key is written unencrypted
    int keySize = 2048;
    int hashSize = 256;
    int lifetimeInMonths = 60;
};

#endif // ISSUEREQUEST_H
