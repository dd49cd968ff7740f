#ifndef GENERATORERROR_H
#define GENERATORERROR_H

#include <stdexcept>
#include <string>

// A failure that ends the run; its text is printed after "-error". Texts never
// carry the private-key password.
class GeneratorError : public std::runtime_error
{
public:
    enum Kind
    {
        Refused, // the command line asks for something we do not do
        Failed,  // a valid request that could not be carried out
    };

    GeneratorError(Kind kind, const std::string& message);

    static GeneratorError refused(const std::string& message);
    // Appends OpenSSL's queued error texts (and clears the queue).
    static GeneratorError fromOpenSsl(const std::string& message);

    Kind kind() const { return m_kind; }
    int exitCode() const { return m_kind == Refused ? 1 : 2; }

private:
    Kind m_kind;
};

#endif // GENERATORERROR_H
