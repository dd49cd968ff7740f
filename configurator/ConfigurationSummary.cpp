#include "ConfigurationSummary.h"

#include <UAServerSection.h>

#include <CertificateHelpers.h>

#include <QDir>
#include <QFileInfo>

using S = UAServerSection;

namespace {

QDomElement child(const QDomElement& parent, const char* name)
{
    return parent.firstChildElement(QLatin1String(name));
}

QString attr(const QDomElement& element, const char* name)
{
    return element.attribute(QLatin1String(name));
}

QString onOff(const QDomElement& element)
{
    return attr(element, S::Enabled) == QLatin1String(S::True) ? QStringLiteral("enabled")
                                                               : QStringLiteral("disabled");
}

QString listOrNone(const QStringList& items)
{
    return items.isEmpty() ? QStringLiteral("(none)") : items.join(QStringLiteral(", "));
}

// The policy name after the URI's '#'.
QString policyName(const QString& uri)
{
    const int hash = uri.lastIndexOf(QLatin1Char('#'));
    return hash < 0 ? uri : uri.mid(hash + 1);
}

QString fileState(const QString& stored, const QString& folder)
{
    if (stored.isEmpty())
        return QStringLiteral("(none)");
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(stored));
    return QFileInfo(path).isFile() ? path : path + QStringLiteral(" (missing)");
}

} // namespace

QStringList ConfigurationSummary::lines(const QDomDocument& document, const QString& folder)
{
    QStringList out;
    const QDomElement server = child(child(document.documentElement(), S::GW410), S::UA_Server);
    if (server.isNull()) {
        out << QStringLiteral("OPC UA server: (no section)");
        return out;
    }
    const QDomElement identity = child(server, S::Identity);
    out << QStringLiteral("OPC UA server: %1").arg(onOff(server));
    out << QStringLiteral("Server name: %1").arg(attr(identity, S::UAServerName));
    out << QStringLiteral("Endpoint: %1")
               .arg(CertificateHelpers::TransformStringFormat(QLatin1String(S::EndpointPattern))
                        .arg(attr(identity, S::UAServerHostName), attr(identity, S::UAServerPort),
                             attr(identity, S::UAServerEndPointSuffix)));

    const QDomElement security = child(server, S::Security);
    QStringList modes;
    QStringList policies;
    const QString policyTag = QLatin1String(S::SecurityPolicy);
    for (QDomElement p = child(security, S::SecurityPolicies).firstChildElement(policyTag);
         !p.isNull(); p = p.nextSiblingElement(policyTag)) {
        const QString mode = attr(p, S::SecurityMode);
        const QString policy = policyName(attr(p, S::SecurityPolicyUri));
        if (!mode.isEmpty() && !modes.contains(mode))
            modes << mode;
        if (!policy.isEmpty() && !policies.contains(policy))
            policies << policy;
    }
    out << QStringLiteral("Security modes: %1").arg(listOrNone(modes));
    out << QStringLiteral("Security policies: %1").arg(listOrNone(policies));

    QStringList tokens;
    const QString tokenTag = QLatin1String(S::TokenPolicy);
    for (QDomElement t = child(security, S::TokenPolicies).firstChildElement(tokenTag); !t.isNull();
         t = t.nextSiblingElement(tokenTag))
        tokens << attr(t, S::TokenType);
    out << QStringLiteral("Token policies: %1").arg(listOrNone(tokens));

    const QDomElement certificates = child(server, S::Certificates);
    out << QStringLiteral("Certificate file: %1")
               .arg(fileState(attr(certificates, S::ApplicationCertificate), folder));
    out << QStringLiteral("Private key file: %1")
               .arg(fileState(attr(certificates, S::ApplicationPrivateKey), folder));

    const QDomElement discovery = child(server, S::DiscoveryRegistration);
    QString registration = onOff(discovery);
    if (!attr(discovery, S::DiscoveryServerEndPoint).isEmpty())
        registration += QStringLiteral(" at %1").arg(attr(discovery, S::DiscoveryServerEndPoint));
    out << QStringLiteral("Discovery registration: %1").arg(registration);
    if (!attr(discovery, S::DiscoveryServerCertificate).isEmpty())
        out << QStringLiteral("Discovery server certificate: %1")
                   .arg(attr(discovery, S::DiscoveryServerCertificate));
    return out;
}
