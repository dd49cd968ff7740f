#ifndef PRIVATEKEYFILE_H
#define PRIVATEKEYFILE_H

#include "OpenSslPointers.h"

#include <string>

// An existing private key as the generator writes it: a PKCS#8 PEM file,
// "ENCRYPTED PRIVATE KEY" opened with every byte of the password (never
// through a callback buffer that would cut it), or a plain "PRIVATE KEY".
class PrivateKeyFile
{
public:
    // Throws a GeneratorError of kind Failed naming the file and what is wrong
    // with it: missing or unreadable, no PEM private key in it, a key the
    // password does not open, or not an RSA key.
    static EvpPkeyPtr read(const std::string& path, const std::string& password);

private:
    static std::string contents(const std::string& path);
    static EvpPkeyPtr fromPkcs8(const std::string& path, const std::string& type,
                                const unsigned char* der, long length, const std::string& password);
};

#endif // PRIVATEKEYFILE_H
