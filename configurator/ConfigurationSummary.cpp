/*
 * Describes a configuration document as a list of "label: value" lines in a fixed order. The
 * values come from the document through UAServerSection, the state of the certificate and key
 * files from the disk, and what this run knows about discovery from the caller. The document is
 * only read.
 */
#include "ConfigurationSummary.h"

#include <UAServerSection.h>

#include <QDir>
#include <QFileInfo>

using S = UAServerSection;

namespace {

QString onOff(bool enabled)
{
    return enabled ? QStringLiteral("enabled") : QStringLiteral("disabled");
}

QString listOrNone(const QStringList& items)
{
    return items.isEmpty() ? QStringLiteral("(none)") : items.join(QStringLiteral(", "));
}

// A relative path is resolved against folder, so "own/a.der" in /c/x gives /c/x/own/a.der; an
// absolute one stays as it is. A folder at that path also counts as missing.
QString fileState(const QString& stored, const QString& folder)
{
    if (stored.isEmpty())
        return QStringLiteral("(none)");
    const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(stored));
    return QFileInfo(path).isFile() ? path : path + QStringLiteral(" (missing)");
}

} // namespace

QStringList ConfigurationSummary::lines(const QDomDocument& document, const QString& folder,
                                        const Discovery& discovery)
{
    QStringList out;
    const QDomElement root = document.documentElement();
    // Without the section there is nothing to describe, so this line stands alone.
    if (S::uaServer(root).isNull()) {
        out << QStringLiteral("OPC UA server: (no section)");
        return out;
    }
    out << QStringLiteral("OPC UA server: %1").arg(onOff(S::serverEnabled(root)));
    out << QStringLiteral("Server name: %1").arg(S::serverName(root));
    out << QStringLiteral("Endpoint: %1").arg(S::endpoint(root));

    QStringList modes;
    QStringList policies;
    for (QDomElement p = S::securityPolicies(root).firstChildElement(S::SecurityPolicy);
         !p.isNull(); p = p.nextSiblingElement(S::SecurityPolicy)) {
        const QString mode = p.attribute(S::SecurityMode);
        // The policy name after the URI's '#'.
        const QString uri = p.attribute(S::SecurityPolicyUri);
        const QString policy = uri.mid(uri.lastIndexOf(QLatin1Char('#')) + 1);
        // Each value is listed once, in order of first appearance; which mode belongs to which
        // policy is not shown.
        if (!mode.isEmpty() && !modes.contains(mode))
            modes << mode;
        if (!policy.isEmpty() && !policies.contains(policy))
            policies << policy;
    }
    out << QStringLiteral("Security modes: %1").arg(listOrNone(modes));
    out << QStringLiteral("Security policies: %1").arg(listOrNone(policies));

    QStringList tokens;
    // Unlike the modes above, repeated token types are kept, one item for each element.
    for (QDomElement t = S::tokenPolicies(root).firstChildElement(S::TokenPolicy); !t.isNull();
         t = t.nextSiblingElement(S::TokenPolicy))
        tokens << t.attribute(S::TokenType);
    out << QStringLiteral("Token policies: %1").arg(listOrNone(tokens));

    out << QStringLiteral("Certificate file: %1").arg(fileState(S::certificatePath(root), folder));
    out << QStringLiteral("Private key file: %1").arg(fileState(S::privateKeyPath(root), folder));

    const QDomElement registrationElement = S::discoveryRegistration(root);
    const bool registers = S::discoveryRegistrationEnabled(root);
    QString registration = onOff(registers);
    // Without a reason, a stored endpoint is shown even when registration is off, as "disabled at"
    // and the address.
    const QString endpoint = registrationElement.attribute(S::DiscoveryServerEndPoint);
    // Switched off in this run: why, in place of where it would register.
    if (!registers && !discovery.disabledReason.isEmpty())
        registration += QStringLiteral(" \u2013 %1").arg(discovery.disabledReason);
    else if (!endpoint.isEmpty())
        registration += QStringLiteral(" at %1").arg(endpoint);
    out << QStringLiteral("Discovery registration: %1").arg(registration);
    const QString certificate = registrationElement.attribute(S::DiscoveryServerCertificate);
    // Printed as stored, with no look at the disk.
    if (!certificate.isEmpty())
        out << QStringLiteral("Discovery server certificate: %1").arg(certificate);
    // A warning matters only while registration is on, so it is left out otherwise.
    if (registers && !discovery.warning.isEmpty())
        out << QStringLiteral("Discovery server warning: %1").arg(discovery.warning);
    return out;
}
