#include "CryptoLibrary.h"

#include <QLibrary>
#include <QtGlobal>

extern "C" {
// Defined by the trampolines: one slot per function, null until bound.
__attribute__((visibility("hidden"))) extern void* trv_crypto_slots[];
__attribute__((visibility("hidden"))) void* trv_crypto_bind_slot(unsigned index);
}

namespace {

#include "CryptoFunctionNames.inc"

QLibrary& library()
{
    // Never unloaded: bound slots point into it until the process ends.
    static QLibrary* const crypto = [] {
        auto* lib = new QLibrary(CryptoLibrary::fileName());
        if (!lib->load())
            qFatal("OpenSSL cannot be loaded: %s", qPrintable(lib->errorString()));
        return lib;
    }();
    return *crypto;
}

} // namespace

QString CryptoLibrary::fileName()
{
    return QStringLiteral(TRV_CRYPTO_FILE_NAME);
}

void* CryptoLibrary::bind(unsigned index)
{
    if (index >= sizeof(functionNames) / sizeof(functionNames[0]))
        qFatal("OpenSSL function %u is not in the list", index);
    void* slot = __atomic_load_n(&trv_crypto_slots[index], __ATOMIC_ACQUIRE);
    if (slot)
        return slot;
    void* function = reinterpret_cast<void*>(library().resolve(functionNames[index]));
    if (!function)
        qFatal("OpenSSL has no function %s: %s", functionNames[index],
               qPrintable(library().errorString()));
    __atomic_store_n(&trv_crypto_slots[index], function, __ATOMIC_RELEASE);
    return function;
}

// Called by the trampolines' common entry with the caller's arguments saved.
void* trv_crypto_bind_slot(unsigned index)
{
    return CryptoLibrary::bind(index);
}
