#include "DiscoveryTrustExchange.h"

bool DiscoveryTrustExchange::exchange(const QDomElement&, QDir&, const QString&)
{
    return false;
}
