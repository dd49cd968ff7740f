// trv-bench-stand-in-generator -command issue -storePath STORE [generator options...]
// Speaks the certificate generator's issue command as far as a host sees it,
// without making a key: copies the pair named by TRV_BENCH_PAIR_CERTIFICATE
// (DER) and TRV_BENCH_PAIR_KEY (PEM, opening with the host's password) into
// STORE/certs and STORE/private and prints their paths. A real key takes
// 0.1 to 0.5 s at random, which would hide what the host spends on issuing.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    std::string store;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-storePath") == 0)
            store = argv[i + 1];
    }
    const char* certificate = std::getenv("TRV_BENCH_PAIR_CERTIFICATE");
    const char* key = std::getenv("TRV_BENCH_PAIR_KEY");
    if (store.empty() || !certificate || !key) {
        std::printf("-error the stand-in needs -storePath, TRV_BENCH_PAIR_CERTIFICATE and "
                    "TRV_BENCH_PAIR_KEY\n");
        return 1;
    }
    std::error_code error;
    const fs::path certificateTo = fs::path(store) / "certs" / fs::path(certificate).filename();
    const fs::path keyTo = fs::path(store) / "private" / fs::path(key).filename();
    fs::create_directories(certificateTo.parent_path(), error);
    fs::create_directories(keyTo.parent_path(), error);
    if (!fs::copy_file(certificate, certificateTo, fs::copy_options::overwrite_existing, error) ||
        !fs::copy_file(key, keyTo, fs::copy_options::overwrite_existing, error)) {
        std::printf("-error the pair cannot be copied into %s: %s\n", store.c_str(),
                    error.message().c_str());
        return 1;
    }
    std::printf("-privateKeyFilePath %s\n-publicKeyFilePath %s\n", keyTo.c_str(),
                certificateTo.c_str());
    return 0;
}
