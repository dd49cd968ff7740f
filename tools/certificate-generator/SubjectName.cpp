/*
 * Parses a '/'-separated subject into an ordered list of key and value pairs and later turns that
 * list into an X.509 name. parse does the syntax checks and admits only keys found in the table,
 * which lets toX509Name look them up again without a check of its own. Length limits and permitted
 * characters are tested only in toX509Name, so a subject that parses can still be refused there.
 */
#include "SubjectName.h"

#include "CommandLine.h"
#include "GeneratorError.h"
#include "QuotedText.h"

#include <algorithm>
#include <cctype>

#include <openssl/asn1.h>
#include <openssl/obj_mac.h>

namespace {

const char Blanks[] = " \t";

struct KeyInfo
{
    const char* key;
    int nid;
};

// S and ST share one attribute, but an entry keeps the key that was written. Keys are compared in
// upper case, so new ones must be added that way.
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
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which
    // bytes outside ASCII can be where char is signed.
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
        // The '=' must come before the next '/'. In "O/CN=x" the slash is at 1 and the '=' at 4,
        // so "O" is refused instead of "O/CN" being taken as a key. Without a slash, the length in
        // the message is huge and substr stops at the end of the text.
        if (equals == std::string::npos || (slash != std::string::npos && slash < equals))
            throw GeneratorError::refused("Subject part \"" + text.substr(pos, slash - pos) +
                                          "\" is not written as KEY=value");
        const std::string key = upper(CommandLine::trimmed(text.substr(pos, equals - pos)));
        if (nidOf(key) == NID_undef)
            throw GeneratorError::refused("Subject key \"" + key +
                                          "\" is not supported (CN, O, OU, DC, L, ST, C, STREET)");

        const std::string what = "Subject value of " + key;
        // Blanks after the '=' are skipped first, so that CN= "x" is still recognised as a quoted
        // value.
        std::size_t valueStart = text.find_first_not_of(Blanks, equals + 1);
        if (valueStart == std::string::npos)
            valueStart = text.size();
        std::string value;
        if (valueStart < text.size() && text[valueStart] == '"') {
            // Quoted: every character as written, blanks at the ends included.
            pos = valueStart;
            value = QuotedText::read(text, pos, what);
            // Only blanks may stand between the closing quote and the next '/'. npos means the
            // text has ended, which also stops the loop below.
            pos = text.find_first_not_of(Blanks, pos);
            if (pos != std::string::npos && text[pos] != '/')
                throw GeneratorError::refused(QuotedText::textAfterClosingQuote(what));
        } else {
            // Bare: up to the next '/', without the blanks around it.
            pos = text.find('/', valueStart);
            value = CommandLine::trimmed(text.substr(
                valueStart, pos == std::string::npos ? std::string::npos : pos - valueStart));
            // A quote here would be read one way by us and another by whoever
            // wrote it; the value has to come in quotes.
            if (value.find('"') != std::string::npos)
                throw GeneratorError::refused(what +
                                              " holds a double quote; write the value in double "
                                              "quotes with every quote inside it doubled");
        }
        // Applies to both forms: a bare value of blanks is empty after trimming, while a quoted
        // blank counts as a value.
        if (value.empty())
            throw GeneratorError::refused(what + " is empty");
        subject.m_entries.emplace_back(key, value);
        if (pos == std::string::npos)
            break;
    }
    // Also catches an empty text or one made of slashes alone, for which the loop adds no entries.
    if (subject.commonName().empty())
        throw GeneratorError::refused("Subject has no common name (CN=...)");
    return subject;
}

std::string SubjectName::commonName() const
{
    // With several CN parts the first one counts here, though toX509Name writes them all.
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
        // DC=plant/DC=example gives "plant.example".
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
        // The bounds count characters, not bytes, so UTF-8 continuation bytes (10xxxxxx) are left
        // out: "Zürich" has 7 bytes but counts as 6.
        const long characters = std::count_if(entry.second.begin(), entry.second.end(),
                                              [](unsigned char c) { return (c & 0xC0) != 0x80; });
        if (bounds && bounds->maxsize > 0 && characters > bounds->maxsize)
            throw GeneratorError::refused("Subject value of " + entry.first + " is longer than " +
                                          std::to_string(bounds->maxsize) + " characters");
        const auto* bytes = reinterpret_cast<const unsigned char*>(entry.second.data());
        // The -1 appends at the end and the 0 starts a new name component, which keeps the order
        // of the entries.
        if (X509_NAME_add_entry_by_NID(name.get(), nid, MBSTRING_UTF8, bytes,
                                       static_cast<int>(entry.second.size()), -1, 0) != 1) {
            auto error =
                GeneratorError::fromOpenSsl("Subject value of " + entry.first + " is not allowed");
            // Raised again as Refused with the same text, because the value came from the caller;
            // main chooses the usage output by this kind.
            throw GeneratorError(GeneratorError::Refused, error.what());
        }
    }
    return name;
}
