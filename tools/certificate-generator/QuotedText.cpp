/*
 * Undoes the doubled-quote rule: read works inside a longer text and leaves the position behind
 * the value, while unquoted runs it over a whole value and refuses any leftover.
 */
#include "QuotedText.h"

#include "GeneratorError.h"

std::string QuotedText::read(const std::string& text, std::size_t& pos, const std::string& what)
{
    std::string value;
    std::size_t from = pos + 1;
    for (;;) {
        const auto quote = text.find('"', from);
        if (quote == std::string::npos)
            throw GeneratorError::refused(what + " has no closing quote");
        value.append(text, from, quote - from);
        // For "a""b" from position 0, the quote at 2 is followed by another, so one quote is kept
        // and the search resumes at 4; the quote at 5 closes and pos becomes 6.
        if (quote + 1 < text.size() && text[quote + 1] == '"') {
            value += '"';
            from = quote + 2;
            continue;
        }
        pos = quote + 1;
        return value;
    }
}

std::string QuotedText::unquoted(const std::string& value, const std::string& what)
{
    if (value.empty() || value.front() != '"')
        return value;
    std::size_t pos = 0;
    std::string result = read(value, pos, what);
    if (pos != value.size())
        throw GeneratorError::refused(textAfterClosingQuote(what));
    return result;
}

std::string QuotedText::textAfterClosingQuote(const std::string& what)
{
    return what + " goes on after its closing quote; a double quote inside a quoted value is "
                  "written twice";
}
