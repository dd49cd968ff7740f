#ifndef QUOTEDTEXT_H
#define QUOTEDTEXT_H

#include <string>

// The one quoting rule of the generator's command line, for option values and
// for the values inside -subjectName alike: a value written in double quotes
// stands for the text between them, every double quote inside it doubled
// ("say ""hi""" stands for say "hi"). Nothing else is special: backslashes,
// blanks, commas, '=' and bytes outside ASCII stand for themselves.
class QuotedText
{
public:
    // text[pos] is the opening quote. Returns the value and moves pos past the
    // closing quote. Throws a GeneratorError of kind Refused, naming `what`,
    // when the closing quote is missing.
    static std::string read(const std::string& text, std::size_t& pos, const std::string& what);

    // A whole option value: the text between the quotes when it begins with a
    // quote (nothing may follow the closing one), otherwise the value itself.
    static std::string unquoted(const std::string& value, const std::string& what);

    // The message for a quoted value followed by more text.
    static std::string textAfterClosingQuote(const std::string& what);
};

#endif // QUOTEDTEXT_H
