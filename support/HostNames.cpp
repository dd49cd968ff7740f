/*
 * Finds the names and addresses this computer goes by and merges them with the user's into lists
 * for a certificate. localFullHostName and interfaceAddresses each ask an installed source first,
 * then an environment variable, then the system. Comparisons go through sameHost and addressBytes,
 * so two spellings of one IP address count as the same host. extraNames works the other way and
 * picks out of a finished list what would not have been added automatically.
 */
#include "HostNames.h"

#include <QSysInfo>

#include <algorithm>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif
#ifdef Q_OS_UNIX
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

namespace {

// Null means that no replacement is installed. Both are shared by the whole process and are not
// guarded by a lock.
HostNames::NameSource g_fullNameSource = nullptr;
HostNames::AddressSource g_addressSource = nullptr;

QString systemFullHostName()
{
    QString full;
#ifdef Q_OS_UNIX
    const QByteArray shortName = HostNames::localHostName().toLocal8Bit();
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    // Asks the resolver for the canonical name of the short host name, which can block. On
    // failure, and on systems other than Unix, the result is empty.
    if (!shortName.isEmpty() && getaddrinfo(shortName.constData(), nullptr, &hints, &found) == 0) {
        // The canonical name comes with the first entry and belongs to the list, so it is copied
        // before freeaddrinfo.
        if (found && found->ai_canonname)
            full = QString::fromLocal8Bit(found->ai_canonname);
        freeaddrinfo(found);
    }
#endif
    return full;
}

QStringList systemInterfaceAddresses()
{
    QStringList addresses;
#ifdef Q_OS_UNIX
    ifaddrs* list = nullptr;
    // A failure looks the same to the caller as a computer without usable addresses.
    if (getifaddrs(&list) != 0)
        return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // ifa_addr may be null for an interface that has no address, so it is tested before
        // anything reads the family.
        if (!entry->ifa_addr || !(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        QString text;
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            text = HostNames::addressText(reinterpret_cast<const unsigned char*>(&in->sin_addr), 4);
        } else if (entry->ifa_addr->sa_family == AF_INET6) {
            const auto* in = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            text =
                HostNames::addressText(reinterpret_cast<const unsigned char*>(&in->sin6_addr), 16);
        } else {
            continue;
        }
        // The address itself is tested as well, since the interface flag says nothing about
        // link-local ones. A plain contains() finds duplicates here, because addressText writes
        // equal bytes in one form.
        if (!HostNames::isLoopbackAddress(text) && !HostNames::isLinkLocalAddress(text) &&
            !addresses.contains(text))
            addresses << text;
    }
    freeifaddrs(list);
#endif
    return addresses;
}

} // namespace

QString HostNames::localHostName()
{
    return QSysInfo::machineHostName();
}

bool HostNames::isIpAddress(const QString& text)
{
    return !addressBytes(text).isEmpty();
}

bool HostNames::isMalformedIpv4Address(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c != QLatin1Char('.') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return false;
    }
    return addressBytes(text).size() != 4;
}

QByteArray HostNames::addressBytes(const QString& text)
{
    if (text.isEmpty())
        return QByteArray();
    const QByteArray ascii = text.toLatin1();
    // inet_pton stops at a zero byte and would accept the part before it, so such text is refused
    // first. Characters outside Latin-1 are lost in the conversion, which the comparison with the
    // original reveals.
    if (ascii.contains('\0') || QString::fromLatin1(ascii) != text)
        return QByteArray();
    // Sized for IPv6; an IPv4 address fills the first 4 bytes. The length of the returned array,
    // 4, 16 or 0, is how the callers tell the family.
    unsigned char address[16];
    if (inet_pton(AF_INET, ascii.constData(), address) == 1)
        return QByteArray(reinterpret_cast<const char*>(address), 4);
    if (inet_pton(AF_INET6, ascii.constData(), address) == 1)
        return QByteArray(reinterpret_cast<const char*>(address), 16);
    return QByteArray();
}

QString HostNames::addressText(const unsigned char* bytes, int length)
{
    char text[64] = {};
    if ((length == 4 && inet_ntop(AF_INET, bytes, text, sizeof text)) ||
        (length == 16 && inet_ntop(AF_INET6, bytes, text, sizeof text)))
        return QString::fromLatin1(text);
    // Lengths other than 4 and 16 come out as hex digits: the two bytes 0A 00 give "0a00". A
    // negative length counts as 0 and gives an empty text.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes), qMax(length, 0)).toHex());
}

bool HostNames::sameHost(const QString& a, const QString& b)
{
    const QByteArray first = addressBytes(a);
    const QByteArray second = addressBytes(b);
    // Compared as bytes, "::1" equals "0:0:0:0:0:0:0:1". An IPv4 address and its IPv6-mapped form
    // differ, being 4 and 16 bytes long. Host names fall through to the comparison that ignores
    // case.
    if (!first.isEmpty() && !second.isEmpty())
        return first == second;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HostNames::isLoopbackAddress(const QString& text)
{
    const QByteArray bytes = addressBytes(text);
    if (bytes.size() == 4)
        return quint8(bytes.at(0)) == 127;
    // IPv6 has a single loopback address, 15 zero bytes and a one, whereas for IPv4 the first byte
    // decides.
    if (bytes.size() == 16)
        return bytes == QByteArray(15, '\0') + '\1';
    return false;
}

bool HostNames::isLinkLocalAddress(const QString& text)
{
    const QByteArray bytes = addressBytes(text);
    // Where char is signed, the byte 169 would read as -87 without the cast and not match.
    if (bytes.size() == 4)
        return quint8(bytes.at(0)) == 169 && quint8(bytes.at(1)) == 254;
    // The mask keeps the top two bits of the second byte, so the range runs from fe80 to febf: BF
    // & C0 is 80, but C0 & C0 is C0.
    if (bytes.size() == 16)
        return quint8(bytes.at(0)) == 0xfe && (quint8(bytes.at(1)) & 0xc0) == 0x80;
    return false;
}

QString HostNames::localFullHostName()
{
    if (g_fullNameSource)
        return g_fullNameSource();
    // A variable that is set but empty still counts and gives an empty name, which keeps the
    // resolver from being asked.
    if (qEnvironmentVariableIsSet(FullHostNameVariable))
        return qEnvironmentVariable(FullHostNameVariable).trimmed();
    // A resolver that waits for a name server would make every issue wait.
    static const QString full = systemFullHostName();
    // A full name that merely repeats the short one adds nothing and is returned as empty. Names
    // from a source or the variable are not compared this way.
    return full.compare(localHostName(), Qt::CaseInsensitive) == 0 ? QString() : full;
}

QStringList HostNames::interfaceAddresses()
{
    if (g_addressSource)
        return g_addressSource();
    // A variable that is set but empty gives an empty list, and the interfaces are not read.
    if (qEnvironmentVariableIsSet(InterfaceAddressesVariable))
        return splitNames(qEnvironmentVariable(InterfaceAddressesVariable));
    return systemInterfaceAddresses();
}

void HostNames::setFullHostNameSource(NameSource source)
{
    // Null brings back the variable and the system lookup; a system name already looked up stays
    // cached.
    g_fullNameSource = source;
}

void HostNames::setInterfaceAddressSource(AddressSource source)
{
    g_addressSource = source;
}

QStringList HostNames::certificateNames(const QString& endpointHost, const QString& shortName,
                                        const QStringList& extraNames)
{
    QStringList names;
    // The user's names before this computer's: they are the ones the user
    // reads first in the certificate.
    const QStringList all = QStringList{endpointHost} + extraNames +
                            QStringList{shortName, localFullHostName()} + interfaceAddresses();
    for (const QString& name : all) {
        const QString trimmed = name.trimmed();
        if (trimmed.isEmpty())
            continue;
        // The first spelling wins: with endpoint "Host" and extra name "HOST" only "Host" is kept.
        // The order of the joined list therefore also decides which form appears.
        const bool known = std::any_of(names.begin(), names.end(), [&trimmed](const QString& n) {
            return sameHost(n, trimmed);
        });
        if (!known)
            names << trimmed;
    }
    return names;
}

QStringList HostNames::splitNames(const QString& text)
{
    QStringList names;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        // Compares text, not addresses: "a, B,,b" gives "a" and "B", but two spellings of one IPv6
        // address both stay.
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

QStringList HostNames::extraNames(const QStringList& certificateNames, const QStringList& hosts)
{
    // Rebuilds what certificateNames would add for each host without extra names. It uses the
    // computer's present names and addresses, so an address it has since lost comes out as extra.
    // With no hosts the list is empty and even the local names count as extra.
    QStringList automatic;
    for (const QString& host : hosts)
        automatic += HostNames::certificateNames(host, localHostName(), {});
    QStringList extra;
    for (const QString& name : certificateNames) {
        const bool isAutomatic = std::any_of(automatic.cbegin(), automatic.cend(),
                                             [&](const QString& a) { return sameHost(a, name); });
        const bool seen = std::any_of(extra.cbegin(), extra.cend(),
                                      [&](const QString& e) { return sameHost(e, name); });
        // For names "h1" and "alias" with host "h1", only "alias" is left, provided it is not one
        // of this computer's own names.
        if (!isAutomatic && !seen)
            extra << name;
    }
    return extra;
}
