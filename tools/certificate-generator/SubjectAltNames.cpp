/*
 * Turns an application URI and a list of hosts into the entries of a subjectAltName. The
 * constructor encodes the URI and checks the hosts, so bad input is refused before a key is
 * generated or read. toGeneralNames then builds a fresh list on each call, the URI first and the
 * hosts in the order given, using the same address test as the check.
 */
#include "SubjectAltNames.h"

#include "GeneratorError.h"

#include <cctype>
#include <cstdio>

namespace {

GeneralNamePtr ia5Name(int type, const std::string& text)
{
    GeneralNamePtr name(GENERAL_NAME_new());
    ASN1_IA5STRING* value = ASN1_IA5STRING_new();
    if (!name || !value ||
        ASN1_STRING_set(value, text.data(), static_cast<int>(text.size())) != 1) {
        // The name does not own the value until GENERAL_NAME_set0_value, so it is freed by hand
        // here; freeing null does nothing.
        ASN1_IA5STRING_free(value);
        throw GeneratorError::fromOpenSsl("Out of memory");
    }
    GENERAL_NAME_set0_value(name.get(), type, value);
    return name;
}

} // namespace

SubjectAltNames::SubjectAltNames(const std::string& applicationUri,
                                 const std::vector<std::string>& hosts)
    : m_uri(encodedUri(applicationUri)), m_hosts(hosts)
{
    for (const std::string& host : m_hosts)
        checkHost(host);
}

bool SubjectAltNames::isIpAddress(const std::string& host)
{
    // OpenSSL's own parser decides: it returns null for text that is not an address literal.
    Asn1OctetStringPtr address(a2i_IPADDRESS(host.c_str()));
    return address != nullptr;
}

std::string SubjectAltNames::encodedUri(const std::string& uri)
{
    if (uri.find(':') == std::string::npos)
        throw GeneratorError::refused("Application URI \"" + uri +
                                      "\" has no scheme (such as urn:)");
    std::string encoded;
    for (unsigned char c : uri) {
        if (c < 0x20 || c == 0x7F)
            throw GeneratorError::refused("Application URI holds a control character");
        // A percent sign is ASCII and passes unchanged, so a URI that is already percent-encoded
        // is not encoded twice.
        if (c < 0x80) {
            encoded += static_cast<char>(c);
        } else {
            char escape[4];
            // The UTF-8 bytes C3 BC become %C3%BC. Four bytes hold the percent sign, two digits
            // and the terminator.
            std::snprintf(escape, sizeof escape, "%%%02X", c);
            encoded += escape;
        }
    }
    return encoded;
}

void SubjectAltNames::checkHost(const std::string& host)
{
    if (isIpAddress(host))
        return;
    // DNS names are IA5Strings; a name outside ASCII has to be given in its
    // punycode form.
    for (unsigned char c : host) {
        if (!std::isalnum(c) && c != '-' && c != '.' && c != '_' && c != '*')
            throw GeneratorError::refused(
                "Host name \"" + host +
                "\" is neither an IP address nor a DNS name (letters, digits, '-', "
                "'.')");
    }
}

GeneralNamesPtr SubjectAltNames::toGeneralNames() const
{
    GeneralNamesPtr names(GENERAL_NAMES_new());
    if (!names)
        throw GeneratorError::fromOpenSsl("Out of memory");
    auto push = [&names](GeneralNamePtr name) {
        if (sk_GENERAL_NAME_push(names.get(), name.get()) <= 0)
            throw GeneratorError::fromOpenSsl("Out of memory");
        // Released only once the stack holds the pointer; if the push fails, the smart pointer
        // still frees the name.
        name.release();
    };

    push(ia5Name(GEN_URI, m_uri));
    for (const std::string& host : m_hosts) {
        if (isIpAddress(host)) {
            GeneralNamePtr name(GENERAL_NAME_new());
            ASN1_OCTET_STRING* address = a2i_IPADDRESS(host.c_str());
            if (!name || !address) {
                ASN1_OCTET_STRING_free(address);
                throw GeneratorError::fromOpenSsl("Out of memory");
            }
            GENERAL_NAME_set0_value(name.get(), GEN_IPADD, address);
            push(std::move(name));
        } else {
            push(ia5Name(GEN_DNS, host));
        }
    }
    return names;
}
