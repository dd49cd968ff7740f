#ifndef SUBJECTNAME_H
#define SUBJECTNAME_H

#include "OpenSslPointers.h"

#include <string>
#include <utility>
#include <vector>

// The subject as the generator's callers write it: '/'-separated KEY=value
// parts such as O=Brantel IA GmbH/OU=IA/CN="Line ""1"" / North"/DC=host.
// A value in double quotes (QuotedText: every inner quote doubled) is taken
// character for character, '/', '=', quotes and blanks at its ends included;
// a bare value runs to the next '/', without the blanks around it, and must not
// hold a double quote. Keys are case-insensitive; the order is kept.
class SubjectName
{
public:
    // Throws a GeneratorError of kind Refused for an unknown key, an empty
    // value, a quote outside the rule or a missing CN.
    static SubjectName parse(const std::string& text);

    // (upper-case key, value) in the order given.
    const std::vector<std::pair<std::string, std::string>>& entries() const { return m_entries; }
    std::string commonName() const;
    // The DC values joined by '.', the host the subject names; empty without DC.
    std::string domainName() const;

    // The X.509 name with UTF-8 strings where the attribute allows them.
    X509NamePtr toX509Name() const;

private:
    std::vector<std::pair<std::string, std::string>> m_entries;
};

#endif // SUBJECTNAME_H
