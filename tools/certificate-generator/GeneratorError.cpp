/*
 * Builds the errors that end a run, with either a plain refusal text or a text extended by what
 * OpenSSL has queued.
 */
#include "GeneratorError.h"

#include <openssl/err.h>

GeneratorError::GeneratorError(Kind kind, const std::string& message)
    : std::runtime_error(message), m_kind(kind)
{
}

GeneratorError GeneratorError::fromOpenSsl(const std::string& message)
{
    std::string text = message;
    unsigned long code = 0;
    bool first = true;
    // Takes the oldest entry first and yields "message (first; second)"; with an empty queue the
    // message stays unchanged.
    while ((code = ERR_get_error()) != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += first ? " (" : "; ";
        text += buffer;
        first = false;
    }
    if (!first)
        text += ")";
    return GeneratorError(Failed, text);
}

GeneratorError GeneratorError::refused(const std::string& message)
{
    return GeneratorError(Refused, message);
}
