/*
 * Copies the arguments into one identity record and stores its JSON in the process-wide
 * configuration repository under a fixed plug-in name and the record's key. A caller has to run it
 * before it builds the manager that is to use the identity.
 */
#include "PublishedIdentity.h"

#include <ConfigRepository.h>
#include <ServerIdentityRecord.h>

void publishServerIdentity(const QString& pkiFolder, const QString& applicationUri,
                           const QStringList& hostNames, int securityPolicies,
                           const QStringList& alternateHostNames)
{
    ServerIdentityRecord identity;
    identity.pkiFolder = pkiFolder;
    identity.applicationUri = applicationUri;
    identity.hostNames = hostNames;
    identity.alternateHostNames = alternateHostNames;
    identity.securityPolicies = securityPolicies;
    ConfigRepository::Instance()->setPluginData(QStringLiteral("TRV_DD_UAServer"),
                                                QLatin1String(ServerIdentityRecord::Key),
                                                identity.toJson());
}
