#include "ApplicationCertificateIssuer.h"

bool ApplicationCertificateIssuer::generateCertificates(const QDomElement&, QDir&,
                                                        const std::function<void()>&)
{
    return false;
}

bool ApplicationCertificateIssuer::certificatesNeedRegeneration(const QDomElement&,
                                                                const QString&)
{
    return false;
}
