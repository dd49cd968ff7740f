#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include "IssueRequest.h"

#include <string>
#include <vector>

// Reads the generator's command line: "-name value" pairs in any order, names
// case-insensitive, a value in double quotes loses them. Anything unknown or
// malformed throws a GeneratorError of kind Refused.
class CommandLine
{
public:
    static IssueRequest parse(const std::vector<std::string>& arguments);

    // The usage text shown with refusals.
    static const char* usage();

    static std::string unquoted(const std::string& value);
    // Without leading and trailing blanks and tabs.
    static std::string trimmed(const std::string& text);

private:
    static int number(const std::string& option, const std::string& value, int minimum,
                      int maximum);
    static std::vector<std::string> splitList(const std::string& value);
};

#endif // COMMANDLINE_H
