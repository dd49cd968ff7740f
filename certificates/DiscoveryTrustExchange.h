#ifndef DISCOVERYTRUSTEXCHANGE_H
#define DISCOVERYTRUSTEXCHANGE_H

#include <QDir>
#include <QDomElement>
#include <QString>

// Mutual trust with the Local Discovery Server through the file system: its
// certificate into our trusted folder, our application certificate into its
// trust list. Both are named in the discovery server's ualds.ini.
class DiscoveryTrustExchange
{
public:
    // root: the document element. Logs each failure and returns false.
    static bool exchange(const QDomElement& root, QDir& configurationFolder,
                         const QString& applicationCertificatePath);
};

#endif // DISCOVERYTRUSTEXCHANGE_H
