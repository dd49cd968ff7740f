#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include "GeneratorRequest.h"

#include <cstddef>
#include <string>
#include <vector>

// Reads the generator's command line: "-name value" pairs in any order, names
// case-insensitive. A value beginning with a double quote is written in
// double quotes with every inner quote doubled (QuotedText); any other value is
// taken exactly as given, the -pw value included. Anything unknown, malformed
// or not meant for the command throws a GeneratorError of kind Refused.
class CommandLine
{
public:
    // The longest private-key password taken, in bytes; a longer one is
    // refused, never cut. OpenSSL's usual ways of opening a key (the PEM
    // reader and its decoder) use 1024 bytes of a password at most: a key
    // protected with more could not be opened by the server.
    static constexpr std::size_t MaxPasswordBytes = 1024;

    static GeneratorRequest parse(const std::vector<std::string>& arguments);

    // The usage text shown with refusals.
    static const char* usage();

    // Without leading and trailing blanks and tabs.
    static std::string trimmed(const std::string& text);

private:
    static int number(const std::string& option, const std::string& value, int minimum,
                      int maximum);
    static std::vector<std::string> splitList(const std::string& value);
    static void checkOptionsOf(GeneratorRequest::Command command,
                               const std::vector<std::string>& given);
};

#endif // COMMANDLINE_H
