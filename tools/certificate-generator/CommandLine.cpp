/*
 * Turns the argument list into a checked GeneratorRequest. One loop takes the arguments in pairs,
 * an option name and its value, and checks each value as it is stored. Rules that depend on the
 * command or on missing options are applied after the loop, because the options may come in any
 * order. The first problem found throws a refusal, so a caller never receives a partly filled
 * request.
 */
#include "CommandLine.h"

#include "GeneratorError.h"
#include "QuotedText.h"

#include <algorithm>
#include <cctype>

namespace {

// The largest RSA key we agree to generate: beyond it key generation takes far
// longer than any caller waits.
constexpr int MaxKeySize = 16384;
// Both limits are inclusive: number() refuses only what lies below the minimum or above the
// maximum, so 1024 and 16384 themselves pass.
constexpr int MinKeySize = 1024;
// A hundred years, so the end date stays well inside what time_t and ASN.1 hold.
constexpr int MaxLifetimeInMonths = 1200;

// Entries must be lower case, since isKnownOption() lowers the argument before comparing. A new
// option also needs a branch in parse(); with an entry here alone it would be accepted and its
// value ignored.
const char* const KnownOptions[] = {
    "-command", "-storepath", "-subjectname", "-applicationuri",   "-domainnames",        "-pem",
    "-pw",      "-keysize",   "-hashsize",    "-lifetimeinmonths", "-privatekeyfilepath",
};

// The lambda takes unsigned char because std::tolower() is undefined for negative values, which a
// plain char can hold for bytes above 0x7F.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool isKnownOption(const std::string& name)
{
    const std::string key = lowered(name);
    return std::find(std::begin(KnownOptions), std::end(KnownOptions), key) !=
           std::end(KnownOptions);
}

// The comparison is exact, so the names looked up must be written in lower case, as they are
// stored in the list of given options.
bool contains(const std::vector<std::string>& list, const char* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

// Inner blanks stay: for "  a b" the first kept index is 2 and the last is 4, so substr(2, 3)
// returns "a b". Text made only of blanks and tabs gives an empty string.
std::string CommandLine::trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

const char* CommandLine::usage()
{
    return "usage: -command issue -storePath <folder> -subjectName <KEY=value/...>"
           " -applicationUri <uri> [-domainNames <host,...>] [-pem true] [-pw <password>]"
           " [-keySize <bits>] [-hashSize 224|256|384|512] [-lifetimeInMonths <months>]\n"
           "       -command request -storePath <folder> -privateKeyFilePath <key.pem>"
           " [-pw <password>] -subjectName <KEY=value/...> -applicationUri <uri>"
           " [-domainNames <host,...>] [-pem true] [-hashSize 224|256|384|512]\n"
           "       A value that begins with a double quote is written in double quotes, every"
           " double quote inside it doubled; so are subject values holding '/' or '\"'.";
}

GeneratorRequest CommandLine::parse(const std::vector<std::string>& arguments)
{
    GeneratorRequest request;
    // The lowered names seen so far. They serve the duplicate check and, later, checkOptionsOf():
    // the request alone cannot tell a -keySize of 2048 that was given from the default.
    std::vector<std::string> given;
    std::string command;
    bool afterPassword = false;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Bound to the option name before the index moves on to the value, so the messages below
        // still show the option as it was typed.
        const std::string& name = arguments[i];
        // Never echo what follows the password: the rest of a password split
        // at a space would end up here, "-" and all.
        if (afterPassword && (name.size() < 2 || name[0] != '-' || !isKnownOption(name)))
            throw GeneratorError::refused("Unexpected argument after the -pw value (not shown)");
        // The length test also catches an empty argument and a lone "-".
        if (name.size() < 2 || name[0] != '-')
            throw GeneratorError::refused("Unexpected argument \"" + name +
                                          "\"; options are written as -name value");
        if (!isKnownOption(name))
            throw GeneratorError::refused("Unknown option \"" + name + "\"");
        // Names are compared in lower case, so "-PEM" after "-pem" counts as a repetition.
        const std::string key = lowered(name);
        if (contains(given, key.c_str()))
            throw GeneratorError::refused("Option " + name + " is given more than once");
        given.push_back(key);
        // A value that is itself one of our option names means the value was
        // left out; a value that really starts with '-' comes in quotes.
        if (i + 1 >= arguments.size() || isKnownOption(arguments[i + 1]))
            throw GeneratorError::refused("Option " + name + " needs a value");
        // Takes the value and moves the index onto it; the loop's own increment then reaches the
        // next option name. The check for a missing value above looks at the raw argument, so a
        // value such as "-pem" in double quotes passes it.
        const std::string value = QuotedText::unquoted(arguments[++i], "The value of " + name);
        // Holds for just the next argument: once a known option follows the password, ordinary
        // messages may quote arguments again.
        afterPassword = key == "-pw";

        if (key == "-command") {
            command = value;
        } else if (key == "-storepath") {
            request.storePath = value;
        } else if (key == "-subjectname") {
            request.subjectName = value;
        } else if (key == "-applicationuri") {
            request.applicationUri = value;
        } else if (key == "-domainnames") {
            request.domainNames = splitList(value);
            // A value such as "," splits into nothing. It is refused because an empty list in the
            // request means that the host is taken from the subject's DC.
            if (request.domainNames.empty())
                throw GeneratorError::refused("Option -domainNames holds no host name");
        } else if (key == "-pem") {
            // Nothing is stored for -pem, as "true" is the only value that gets through.
            const std::string flag = lowered(value);
            if (flag == "false")
                throw GeneratorError::refused("Only PEM private keys are supported (-pem true)");
            if (flag != "true")
                throw GeneratorError::refused("Option -pem takes true or false, not \"" + value +
                                              "\"");
        } else if (key == "-pw") {
            // An empty value would leave the key unprotected without anyone
            // having asked for it.
            if (value.empty())
                throw GeneratorError::refused(
                    "Option -pw is empty; leave -pw out for a key without password");
            if (value.size() > MaxPasswordBytes)
                throw GeneratorError::refused("The -pw value is longer than " +
                                              std::to_string(MaxPasswordBytes) +
                                              " bytes, the most the generator takes");
            request.password = value;
        } else if (key == "-keysize") {
            request.keySize = number(name, value, MinKeySize, MaxKeySize);
        } else if (key == "-hashsize") {
            // The range is only a first sieve: 2000 fails here, while 300 passes and is refused by
            // the list below.
            request.hashSize = number(name, value, 0, 1024);
            if (request.hashSize != 224 && request.hashSize != 256 && request.hashSize != 384 &&
                request.hashSize != 512)
                throw GeneratorError::refused(
                    "Option -hashSize must be 224, 256, 384 or 512 (SHA-2), not " + value);
        } else if (key == "-lifetimeinmonths") {
            request.lifetimeInMonths = number(name, value, 1, MaxLifetimeInMonths);
        } else if (key == "-privatekeyfilepath") {
            request.privateKeyPath = value;
        }
    }

    // Only the lowered copy is compared, so "Issue" works, while the message for an unknown
    // command shows the text as typed.
    const std::string commandName = lowered(command);
    if (command.empty())
        throw GeneratorError::refused(
            "Option -command is missing; the commands are \"issue\" and \"request\"");
    if (commandName == "issue")
        request.command = GeneratorRequest::Issue;
    else if (commandName == "request")
        request.command = GeneratorRequest::Request;
    else
        throw GeneratorError::refused("Unknown command \"" + command +
                                      "\"; the commands are \"issue\" and \"request\"");
    // Runs before the checks for missing values, so an option that belongs to the other command is
    // reported first.
    checkOptionsOf(request.command, given);

    // The fields start out empty, so one test covers both an option left out and one given with an
    // empty value.
    if (request.storePath.empty())
        throw GeneratorError::refused("Option -storePath is missing or empty");
    if (request.command == GeneratorRequest::Request && request.privateKeyPath.empty())
        throw GeneratorError::refused("Option -privateKeyFilePath is missing or empty");
    if (request.subjectName.empty())
        throw GeneratorError::refused("Option -subjectName is missing or empty");
    if (request.applicationUri.empty())
        throw GeneratorError::refused("Option -applicationUri is missing or empty");
    return request;
}

// Expects lowered names. It refuses options that would have no effect on the command instead of
// dropping them silently.
void CommandLine::checkOptionsOf(GeneratorRequest::Command command,
                                 const std::vector<std::string>& given)
{
    if (command == GeneratorRequest::Issue) {
        if (contains(given, "-privatekeyfilepath"))
            throw GeneratorError::refused(
                "Option -privateKeyFilePath belongs to -command request; issue makes a new key");
        return;
    }
    if (contains(given, "-keysize"))
        throw GeneratorError::refused(
            "Option -keySize does not apply to -command request: the key exists already");
    if (contains(given, "-lifetimeinmonths"))
        throw GeneratorError::refused("Option -lifetimeInMonths does not apply to -command "
                                      "request: the issuer sets the validity");
}

// Accepts digits only, so "+5", "-5" and "5 " are refused. The limit of nine characters keeps the
// largest value at 999999999, which fits a 32-bit int, so std::stoi() below cannot overflow;
// leading zeros count towards the nine.
int CommandLine::number(const std::string& option, const std::string& value, int minimum,
                        int maximum)
{
    if (value.empty() || value.size() > 9 ||
        !std::all_of(value.begin(), value.end(),
                     [](unsigned char c) { return std::isdigit(c) != 0; }))
        throw GeneratorError::refused("Option " + option + " needs a whole number, not \"" + value +
                                      "\"");
    const int result = std::stoi(value);
    if (result < minimum || result > maximum)
        throw GeneratorError::refused("Option " + option + " must lie between " +
                                      std::to_string(minimum) + " and " + std::to_string(maximum) +
                                      ", not " + value);
    return result;
}

// Blank items are dropped: "a, ,b" gives "a" and "b".
std::vector<std::string> CommandLine::splitList(const std::string& value)
{
    std::vector<std::string> items;
    std::size_t start = 0;
    while (start <= value.size()) {
        // find() returns npos, the largest value, when no comma is left, so min() picks the end of
        // the text. start then becomes size() + 1 and ends the loop; an empty text goes through
        // once and adds nothing.
        const auto end = std::min(value.find(',', start), value.size());
        const std::string item = CommandLine::trimmed(value.substr(start, end - start));
        if (!item.empty())
            items.push_back(item);
        start = end + 1;
    }
    return items;
}
