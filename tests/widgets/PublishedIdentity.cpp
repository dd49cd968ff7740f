#include "PublishedIdentity.h"

#include <CertificatesManager.h>
#include <ConfigRepository.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void publishServerIdentity(const QString& pkiFolder, const QString& applicationUri,
                           const QStringList& hostNames, int securityPolicies,
                           const QStringList& alternateHostNames)
{
    const QJsonObject identity{
        {QStringLiteral("pkiFolder"), pkiFolder},
        {QStringLiteral("applicationUri"), applicationUri},
        {QStringLiteral("hostNames"), QJsonArray::fromStringList(hostNames)},
        {QStringLiteral("alternateHostNames"), QJsonArray::fromStringList(alternateHostNames)},
        {QStringLiteral("securityPolicies"), securityPolicies}};
    ConfigRepository::Instance()->setPluginData(
        QStringLiteral("TRV_DD_UAServer"), QLatin1String(CertificatesManager::ServerIdentityKey),
        QString::fromUtf8(QJsonDocument(identity).toJson(QJsonDocument::Compact)));
}
