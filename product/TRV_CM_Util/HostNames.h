#ifndef HOSTNAMES_H
#define HOSTNAMES_H

#include "TRV_CM_Util_global.h"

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
};

#endif // HOSTNAMES_H
