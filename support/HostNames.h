#ifndef HOSTNAMES_H
#define HOSTNAMES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// The names a server is reached by, without the network library: this
// machine's name and whether a text is an IP address literal.
class HostNames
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
    // Loopback (127/8, ::1) and link-local (169.254/16, fe80::/10) addresses:
    // no other computer dials them.
    static bool isLoopbackAddress(const QString& text);
    static bool isLinkLocalAddress(const QString& text);

    // This machine's fully qualified name as the resolver knows it; empty when
    // it knows none or only the short name. Looked up once.
    static QString localFullHostName();
    // The addresses of this machine's interfaces that are up, neither loopback
    // nor link-local: what other computers may dial.
    static QStringList interfaceAddresses();
    // Settings that replace the two above when they are set, even empty: the
    // full name, and the addresses comma-separated. An administrator names
    // what clients really dial (no internal addresses, the name a proxy
    // answers to); empty names none. The sources below replace them in-process
    // (nullptr restores the system's).
    static constexpr const char* FullHostNameVariable = "TRV_FULL_HOST_NAME";
    static constexpr const char* InterfaceAddressesVariable = "TRV_INTERFACE_ADDRESSES";
    using NameSource = QString (*)();
    using AddressSource = QStringList (*)();
    static void setFullHostNameSource(NameSource source);
    static void setInterfaceAddressSource(AddressSource source);

    // Every name a server's certificate names so that each address clients
    // dial is in it, in this order: the endpoint's host, the extra names the
    // user lists, this machine's short name (shortName) and full name, its
    // interface addresses. Each once (names ignore case, addresses by
    // value), empty ones left out.
    static QStringList certificateNames(const QString& endpointHost, const QString& shortName,
                                        const QStringList& extraNames);
    // The names of a certificate that certificateNames puts in by itself for
    // none of hosts: the extra names the user listed when it was issued.
    static QStringList extraNames(const QStringList& certificateNames, const QStringList& hosts);
    // A comma-separated list of names as the user writes it: trimmed, empty
    // entries and repeats left out.
    static QStringList splitNames(const QString& text);
};

#endif // HOSTNAMES_H
