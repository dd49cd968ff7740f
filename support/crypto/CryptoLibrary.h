#pragma once

#include <QString>

// OpenSSL's libcrypto, opened at the first call of one of its functions
// rather than together with the library that calls it: a host that opens
// the plug-in only to show its page never maps it. Each function listed in
// functions.txt has a small entry of the same name, hidden in the library
// that links it, which jumps to the real function once it is bound; its
// first call lands here (see CryptoTrampolines.cpp, made at configure time).
class CryptoLibrary
{
public:
    // The library's file name as the dynamic loader looks it up.
    static QString fileName();
    // The real address of function `index` of functions.txt: loads the
    // library the first time and ends the process with a message when it or
    // the function cannot be found (a broken installation, as a missing
    // DLL on Windows is).
    static void* bind(unsigned index);
};
