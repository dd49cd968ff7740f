/*
 * Keeps certificates, private keys and signing requests as files below one store folder. Each
 * write first makes sure that the store and the subfolder exist, then builds the file name from
 * the cleaned common name plus a thumbprint. The data goes to a temporary file in the target's own
 * folder, and a rename gives it the final name, so a half-written file never appears under that
 * name. A failed write or rename removes the temporary files and ends in a GeneratorError that
 * names the path.
 */
#include "CertificateStore.h"

#include "GeneratorError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Bytes of the common name kept in a file name; with " [<40 hex>].pem" it stays
// far below the usual 255-byte limit even for names outside ASCII.
constexpr std::size_t MaxNameBytes = 128;

GeneratorError failed(const std::string& message)
{
    return GeneratorError(GeneratorError::Failed, message);
}

// Reads errno, so it has to run before unlink() or any other call that may change it; callers
// build the message first and clean up afterwards.
std::string systemError(const std::string& what, const std::string& path)
{
    return what + " \"" + path + "\": " + std::strerror(errno);
}

} // namespace

CertificateStore::CertificateStore(const std::string& storePath) : m_storePath(storePath)
{
    // Absolute from the start, so the paths we print are too.
    std::error_code error;
    // lexically_normal() works on the text alone: with /work as the current folder, "a/../pki"
    // becomes /work/pki. If no absolute path can be formed, the path stays as given.
    const fs::path absolute = fs::absolute(storePath, error);
    if (!error)
        m_storePath = absolute.lexically_normal().string();
}

// Different names can give the same result ("a/b" and "a:b" both become "a+b"); the thumbprint the
// callers append keeps their files apart.
std::string CertificateStore::fileNameOf(const std::string& commonName)
{
    static const char Forbidden[] = "<>:\"/\\|?*";
    std::string name;
    for (std::size_t i = 0; i < commonName.size(); ++i) {
        const auto c = static_cast<unsigned char>(commonName[i]);
        // U+0080 to U+009F are control characters too, encoded in UTF-8 as C2 followed by 80 to
        // 9F. Both bytes together become one '+'.
        const bool c1Control = c == 0xC2 && i + 1 < commonName.size() &&
                               static_cast<unsigned char>(commonName[i + 1]) >= 0x80 &&
                               static_cast<unsigned char>(commonName[i + 1]) <= 0x9F;
        if (c1Control) {
            name += '+';
            ++i;
        } else if (c < 0x20 || c == 0x7F || std::strchr(Forbidden, c) != nullptr) {
            name += '+';
        } else {
            name += static_cast<char>(c);
        }
    }
    // Stops at the first other character, so "..a.b" becomes "++a.b".
    for (char& c : name) {
        if (c != '.')
            break;
        c = '+';
    }
    if (name.size() > MaxNameBytes) {
        // name[cut] is the first byte dropped. If it is a continuation byte, the cut moves back to
        // the start of its character: with 127 ASCII letters and a two-byte letter, name[128] is a
        // continuation byte and the result has 127 bytes.
        std::size_t cut = MaxNameBytes;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut; // do not split a UTF-8 sequence
        name.resize(cut);
    }
    return name;
}

std::string CertificateStore::folder(const char* name, unsigned mode) const
{
    const std::string path = (fs::path(m_storePath) / name).string();
    if (mkdir(path.c_str(), mode) != 0 && errno != EEXIST)
        throw failed(systemError("Cannot create the folder", path));
    // A link could lead the files out of the store.
    struct stat info;
    // mkdir() reports EEXIST for a plain file or a link as well, so the type is checked here.
    // lstat() looks at the link itself, where stat() would follow it.
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        throw failed("\"" + path + "\" is not a folder");
    return path;
}

std::string CertificateStore::writeTemporary(const std::string& folder, const std::string& data,
                                             unsigned mode)
{
    std::string path = folder + "/.issue-XXXXXX";
    std::vector<char> buffer(path.begin(), path.end());
    buffer.push_back('\0');
    // mkstemp() replaces the X's in place, which is why it gets a writable, null-terminated copy;
    // the real name is read back from it.
    const int fd = mkstemp(buffer.data()); // created 0600
    if (fd < 0)
        throw failed(systemError("Cannot create a file in", folder));
    path = buffer.data();
    std::size_t done = 0;
    // Unlike a mode given at creation, fchmod() is not reduced by the umask.
    bool ok = fchmod(fd, mode) == 0;
    // write() may take only part of the data, so the loop continues from the bytes already done.
    while (ok && done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the caller's rename makes it visible under the final
    // name.
    ok = ok && fsync(fd) == 0;
    const int savedErrno = errno;
    // close() stands first so that it runs even after an earlier failure.
    ok = close(fd) == 0 && ok;
    if (!ok) {
        errno = savedErrno;
        const std::string message = systemError("Cannot write", path);
        unlink(path.c_str());
        throw failed(message);
    }
    return path;
}

void CertificateStore::createStore() const
{
    std::error_code error;
    fs::create_directories(m_storePath, error);
    if (error || !fs::is_directory(m_storePath))
        throw failed("Cannot create the store folder \"" + m_storePath + "\"" +
                     (error ? ": " + error.message() : std::string()));
}

CertificateStore::Files CertificateStore::write(const std::string& commonName,
                                                const std::string& thumbprint,
                                                const std::string& certificateDer,
                                                const std::string& privateKeyPem) const
{
    createStore();
    const std::string certs = folder("certs", 0755);
    const std::string keys = folder("private", 0700);

    const std::string baseName = fileNameOf(commonName) + " [" + thumbprint + "]";
    Files files;
    files.certificatePath = certs + "/" + baseName + ".der";
    files.privateKeyPath = keys + "/" + baseName + ".pem";

    // Both temporary files are complete before either rename, so a full disk is normally noticed
    // while no final name has been touched.
    const std::string certificateTemp = writeTemporary(certs, certificateDer, 0644);
    std::string keyTemp;
    try {
        keyTemp = writeTemporary(keys, privateKeyPem, 0600);
    } catch (...) {
        unlink(certificateTemp.c_str());
        throw;
    }
    // The key goes first: a certificate that appears in its folder already has its key in place.
    // If the second rename fails, the key is removed again.
    if (rename(keyTemp.c_str(), files.privateKeyPath.c_str()) != 0) {
        const std::string message = systemError("Cannot write", files.privateKeyPath);
        unlink(keyTemp.c_str());
        unlink(certificateTemp.c_str());
        throw failed(message);
    }
    if (rename(certificateTemp.c_str(), files.certificatePath.c_str()) != 0) {
        const std::string message = systemError("Cannot write", files.certificatePath);
        unlink(certificateTemp.c_str());
        unlink(files.privateKeyPath.c_str());
        throw failed(message);
    }
    return files;
}

std::string CertificateStore::writeRequest(const std::string& commonName,
                                           const std::string& keyThumbprint,
                                           const std::string& requestPem) const
{
    createStore();
    // A request holds nothing secret.
    const std::string requests = folder("requests", 0755);
    const std::string path =
        requests + "/" + fileNameOf(commonName) + " [" + keyThumbprint + "].csr";
    const std::string temporary = writeTemporary(requests, requestPem, 0644);
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string message = systemError("Cannot write", path);
        unlink(temporary.c_str());
        throw failed(message);
    }
    return path;
}
