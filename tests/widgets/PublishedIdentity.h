#ifndef PUBLISHEDIDENTITY_H
#define PUBLISHEDIDENTITY_H

#include <QString>
#include <QStringList>

// The server's identity as the plug-in publishes it for the certificate
// manager of pkiFolder (ServerIdentityRecord::Key); a manager
// built afterwards checks and issues for it.
void publishServerIdentity(const QString& pkiFolder, const QString& applicationUri,
                           const QStringList& hostNames, int securityPolicies,
                           const QStringList& alternateHostNames = {});

#endif // PUBLISHEDIDENTITY_H
