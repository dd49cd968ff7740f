#include "SubjectName.h"

#include "CommandLine.h"
#include "GeneratorError.h"

#include <algorithm>
#include <cctype>

#include <openssl/asn1.h>
#include <openssl/obj_mac.h>

namespace {

struct KeyInfo
{
    const char* key;
    int nid;
};

const KeyInfo Keys[] = {
    {"CN", NID_commonName},         {"O", NID_organizationName}, {"OU", NID_organizationalUnitName},
    {"DC", NID_domainComponent},    {"L", NID_localityName},     {"ST", NID_stateOrProvinceName},
    {"S", NID_stateOrProvinceName}, {"C", NID_countryName},      {"STREET", NID_streetAddress},
};

int nidOf(const std::string& key)
{
    for (const KeyInfo& info : Keys) {
        if (key == info.key)
            return info.nid;
    }
    return NID_undef;
}

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

SubjectName SubjectName::parse(const std::string& text)
{
    SubjectName subject;
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] == '/') { // empty parts, as in a leading "/CN=..."
            ++pos;
            continue;
        }
        const auto equals = text.find('=', pos);
        const auto slash = text.find('/', pos);
        if (equals == std::string::npos || (slash != std::string::npos && slash < equals))
            throw GeneratorError::refused("Subject part \"" + text.substr(pos, slash - pos) +
                                          "\" is not written as KEY=value");
        const std::string key = upper(CommandLine::trimmed(text.substr(pos, equals - pos)));
        if (nidOf(key) == NID_undef)
            throw GeneratorError::refused("Subject key \"" + key +
                                          "\" is not supported (CN, O, OU, DC, L, ST, C, STREET)");

        std::size_t valueStart = equals + 1;
        while (valueStart < text.size() && text[valueStart] == ' ')
            ++valueStart;
        std::string value;
        if (valueStart < text.size() && text[valueStart] == '"') {
            std::size_t close = valueStart + 1;
            for (;; ++close) {
                close = text.find('"', close);
                if (close == std::string::npos)
                    throw GeneratorError::refused("Subject value of " + key +
                                                  " has no closing quote");
                const auto after = text.find_first_not_of(' ', close + 1);
                if (after == std::string::npos || text[after] == '/')
                    break;
            }
            value = text.substr(valueStart + 1, close - valueStart - 1);
            pos = text.find('/', close + 1);
        } else {
            const auto end = text.find('/', valueStart);
            value = text.substr(valueStart,
                                end == std::string::npos ? std::string::npos : end - valueStart);
            pos = end;
        }
        if (value.empty())
            throw GeneratorError::refused("Subject value of " + key + " is empty");
        subject.m_entries.emplace_back(key, value);
        if (pos == std::string::npos)
            break;
    }
    if (subject.commonName().empty())
        throw GeneratorError::refused("Subject has no common name (CN=...)");
    return subject;
}

std::string SubjectName::commonName() const
{
    for (const auto& entry : m_entries) {
        if (entry.first == "CN")
            return entry.second;
    }
    return std::string();
}

std::string SubjectName::domainName() const
{
    std::string name;
    for (const auto& entry : m_entries) {
        if (entry.first == "DC")
            name += (name.empty() ? "" : ".") + entry.second;
    }
    return name;
}

X509NamePtr SubjectName::toX509Name() const
{
    X509NamePtr name(X509_NAME_new());
    if (!name)
        throw GeneratorError::fromOpenSsl("Out of memory");
    for (const auto& entry : m_entries) {
        // OpenSSL picks the string type per attribute (UTF8String under its
        // default mask, PrintableString for C, IA5String for DC) and enforces
        // the X.520 length bounds, such as 64 characters for CN.
        const int nid = nidOf(entry.first);
        const ASN1_STRING_TABLE* bounds = ASN1_STRING_TABLE_get(nid);
        const long characters = std::count_if(entry.second.begin(), entry.second.end(),
                                              [](unsigned char c) { return (c & 0xC0) != 0x80; });
        if (bounds && bounds->maxsize > 0 && characters > bounds->maxsize)
            throw GeneratorError::refused("Subject value of " + entry.first + " is longer than " +
                                          std::to_string(bounds->maxsize) + " characters");
        const auto* bytes = reinterpret_cast<const unsigned char*>(entry.second.data());
        if (X509_NAME_add_entry_by_NID(name.get(), nid, MBSTRING_UTF8, bytes,
                                       static_cast<int>(entry.second.size()), -1, 0) != 1) {
            auto error =
                GeneratorError::fromOpenSsl("Subject value of " + entry.first + " is not allowed");
            throw GeneratorError(GeneratorError::Refused, error.what());
        }
    }
    return name;
}
