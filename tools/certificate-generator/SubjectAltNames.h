#ifndef SUBJECTALTNAMES_H
#define SUBJECTALTNAMES_H

#include "OpenSslPointers.h"

#include <string>
#include <vector>

// The subjectAltName of an application instance certificate: the application
// URI and the hosts the application runs on.
class SubjectAltNames
{
public:
    // Hosts that are IPv4 or IPv6 literals become IP addresses, the others DNS
    // names. Throws a GeneratorError of kind Refused for a host or URI that
    // cannot be written.
    SubjectAltNames(const std::string& applicationUri, const std::vector<std::string>& hosts);

    // The URI as written into the certificate: bytes outside ASCII are
    // percent-encoded, because the field is an IA5String.
    const std::string& uri() const { return m_uri; }

    GeneralNamesPtr toGeneralNames() const;

    static bool isIpAddress(const std::string& host);

private:
    static std::string encodedUri(const std::string& uri);
    static void checkHost(const std::string& host);

    std::string m_uri;
    std::vector<std::string> m_hosts;
};

#endif // SUBJECTALTNAMES_H
