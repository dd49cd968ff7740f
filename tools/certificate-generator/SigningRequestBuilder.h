#ifndef SIGNINGREQUESTBUILDER_H
#define SIGNINGREQUESTBUILDER_H

#include "OpenSslPointers.h"

class SubjectAltNames;
class SubjectName;

// A PKCS#10 certificate signing request for an existing key: the subject and
// the subjectAltName (application URI, hosts) that "issue" would put into a
// self-signed certificate, signed with the key itself. Key usages and the
// validity are the certificate authority's to set.
class SigningRequestBuilder
{
public:
    static X509ReqPtr build(const SubjectName& subject, const SubjectAltNames& altNames,
                            EVP_PKEY* key, int hashSize);
};

#endif // SIGNINGREQUESTBUILDER_H
