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
    if (text.isEmpty())
        return false;
    const QByteArray ascii = text.toLatin1();
    if (ascii.contains('\0') || QString::fromLatin1(ascii) != text)
        return false;
    unsigned char address[16];
    return inet_pton(AF_INET, ascii.constData(), address) == 1 ||
           inet_pton(AF_INET6, ascii.constData(), address) == 1;
}
