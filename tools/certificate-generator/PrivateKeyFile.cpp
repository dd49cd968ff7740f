/*
 * Loads an RSA private key from a PEM file. The whole file is read into memory and walked block by
 * block until a PKCS#8 key turns up, which is then decrypted if needed, decoded and checked for
 * its type. The file text is wiped whether this succeeds or throws, and the decoded blocks are
 * cleared as they are released.
 */
#include "PrivateKeyFile.h"

#include "GeneratorError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include <sys/stat.h>

namespace {

// Far more than any PEM key; a larger file is not what was meant.
constexpr long MaxFileBytes = 1024 * 1024;

// Empties OpenSSL's error queue, so that entries from this failure do not show up in a later
// fromOpenSsl() message.
GeneratorError failed(const std::string& message)
{
    ERR_clear_error();
    return GeneratorError(GeneratorError::Failed, message);
}

std::string quoted(const std::string& path)
{
    return "\"" + path + "\"";
}

struct FileCloser
{
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// What PEM_read_bio hands out, freed (and the DER cleared) on every path.
struct PemBlock
{
    char* name = nullptr;
    char* header = nullptr;
    unsigned char* data = nullptr;
    long length = 0;

    ~PemBlock() { clear(); }
    // Runs after each block and again in the destructor, so the fields are reset to keep the
    // second call from freeing them twice. Without the call between blocks, PEM_read_bio() would
    // overwrite the pointers and leak the buffers.
    void clear()
    {
        OPENSSL_free(name);
        OPENSSL_free(header);
        OPENSSL_clear_free(data, static_cast<std::size_t>(length));
        name = header = nullptr;
        data = nullptr;
        length = 0;
    }
};

} // namespace

std::string PrivateKeyFile::contents(const std::string& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw failed("Cannot open the private key file " + quoted(path) + ": " +
                     std::strerror(errno));
    // fstat() examines the file already open, so the checks hold for what is read even if the path
    // is replaced meanwhile.
    struct stat info;
    if (fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode))
        throw failed("The private key file " + quoted(path) + " is not a file");
    // This limit also keeps the size within the int that read() passes to BIO_new_mem_buf().
    if (info.st_size > MaxFileBytes)
        throw failed("The private key file " + quoted(path) + " is too large to be a PEM key");
    std::string data(static_cast<std::size_t>(info.st_size), '\0');
    const std::size_t read = std::fread(&data[0], 1, data.size(), file.get());
    // A file that shrank after fstat() gives a short read and is refused; what was read is wiped
    // first.
    if (read != data.size() || std::ferror(file.get())) {
        OPENSSL_cleanse(&data[0], data.size());
        throw failed("Cannot read the private key file " + quoted(path) + ": " +
                     std::strerror(errno));
    }
    return data;
}

// The d2i functions advance the pointer they are given. der is this function's own copy, so the
// caller's pointer still marks the start of the buffer when it is freed.
EvpPkeyPtr PrivateKeyFile::fromPkcs8(const std::string& path, const std::string& type,
                                     const unsigned char* der, long length,
                                     const std::string& password)
{
    Pkcs8InfoPtr info;
    if (type == "ENCRYPTED PRIVATE KEY") {
        if (password.empty())
            throw failed("The private key in " + quoted(path) +
                         " is protected by a password; give it with -pw");
        if (password.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
            throw failed("The password is too long");
        X509SigPtr encrypted(d2i_X509_SIG(nullptr, &der, length));
        if (!encrypted)
            throw failed("The private key file " + quoted(path) + " is damaged");
        // The length is passed explicitly, so a password may hold null bytes.
        info.reset(PKCS8_decrypt_ex(encrypted.get(), password.data(),
                                    static_cast<int>(password.size()), nullptr, nullptr));
        if (!info)
            throw failed("The private key in " + quoted(path) +
                         " does not open with the -pw password (a wrong password, or a damaged "
                         "file)");
    } else {
        info.reset(d2i_PKCS8_PRIV_KEY_INFO(nullptr, &der, length));
        if (!info)
            throw failed("The private key file " + quoted(path) + " is damaged");
    }
    EvpPkeyPtr key(EVP_PKCS82PKEY(info.get()));
    if (!key)
        throw failed("The private key in " + quoted(path) + " is of a kind we cannot read");
    if (EVP_PKEY_get_base_id(key.get()) != EVP_PKEY_RSA)
        throw failed("The private key in " + quoted(path) +
                     " is not an RSA key, as OPC UA application certificates need");
    return key;
}

EvpPkeyPtr PrivateKeyFile::read(const std::string& path, const std::string& password)
{
    std::string text = contents(path);
    // The BIO reads text in place without copying it, so text must stay intact until the last
    // block has been read.
    BioPtr bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())));
    if (!bio) {
        OPENSSL_cleanse(&text[0], text.size());
        throw GeneratorError::fromOpenSsl("Out of memory");
    }
    // Types of the skipped blocks, such as "CERTIFICATE", listed in the message if no key turns
    // up.
    std::string found;
    EvpPkeyPtr key;
    PemBlock block;
    try {
        // The first private key in the file; certificates beside it are skipped.
        while (!key && PEM_read_bio(bio.get(), &block.name, &block.header, &block.data,
                                    &block.length) == 1) {
            // The two PKCS#8 types are tested first because "ENCRYPTED PRIVATE KEY" also ends in "
            // PRIVATE KEY". That ending has 12 characters, so "RSA PRIVATE KEY" (15) matches and
            // is refused by name.
            const std::string type = block.name;
            if (type == "ENCRYPTED PRIVATE KEY" || type == "PRIVATE KEY")
                key = fromPkcs8(path, type, block.data, block.length, password);
            else if (type.size() > 12 && type.compare(type.size() - 12, 12, " PRIVATE KEY") == 0)
                throw failed("The private key in " + quoted(path) + " is in the " + type +
                             " format; only PKCS#8 keys (BEGIN PRIVATE KEY or BEGIN ENCRYPTED "
                             "PRIVATE KEY) are read");
            else
                found += (found.empty() ? "" : ", ") + type;
            block.clear();
        }
    } catch (...) {
        OPENSSL_cleanse(&text[0], text.size());
        throw;
    }
    OPENSSL_cleanse(&text[0], text.size());
    // Reaching the end of the file without another block leaves an error in OpenSSL's queue,
    // although it is the normal way for this loop to end when there is no key.
    ERR_clear_error();
    if (!key)
        throw failed("The file " + quoted(path) + " holds no PEM private key" +
                     (found.empty() ? std::string() : " (only " + found + ")"));
    return key;
}
