/*
 * Tells address literals from names by parsing the text, with no name lookup. The address tests
 * and the host comparison all rest on addressBytes, whose result length (0, 4 or 16) says which
 * kind of text it was.
 */
#include "HostNames.h"

#include <QSysInfo>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#endif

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
    // A NUL would end the C string early, and toLatin1 replaces characters it cannot hold, so
    // inet_pton would judge a different text.
    if (ascii.contains('\0') || QString::fromLatin1(ascii) != text)
        return QByteArray();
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
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(bytes), qMax(length, 0)).toHex());
}

bool HostNames::sameHost(const QString& a, const QString& b)
{
    const QByteArray first = addressBytes(a);
    const QByteArray second = addressBytes(b);
    if (!first.isEmpty() && !second.isEmpty())
        return first == second;
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
