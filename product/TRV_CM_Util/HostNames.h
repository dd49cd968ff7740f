#ifndef HOSTNAMES_H
#define HOSTNAMES_H

#include "TRV_CM_Util_global.h"

#include <QByteArray>
#include <QString>

// The names a server is reached by, without the network library: this
// machine's name and whether a text is an IP address literal.
class TRV_CM_UTIL_EXPORT HostNames
{
public:
    // This machine's host name, as the system names it.
    static QString localHostName();
    // True for an IPv4 address in dotted decimal form or an IPv6 address.
    static bool isIpAddress(const QString& text);
    // Digits and dots only, but not four numbers from 0 to 255: meant as an
    // IPv4 address (300.1.1.1, 10.0.1) and neither an address nor a name.
    static bool isMalformedIpv4Address(const QString& text);
    // The address's 4 (IPv4) or 16 (IPv6) bytes; empty when text is none.
    static QByteArray addressBytes(const QString& text);
    // 4 or 16 bytes as an address is written (IPv6 shortened as RFC 5952
    // has it); other lengths as hex.
    static QString addressText(const unsigned char* bytes, int length);
    // Whether two host names or addresses name the same host: addresses by
    // their bytes, names ignoring case.
    static bool sameHost(const QString& a, const QString& b);
};

#endif // HOSTNAMES_H
