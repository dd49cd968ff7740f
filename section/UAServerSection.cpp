#include "UAServerSection.h"

#include <CertificateHelpers.h>

#include <QStringList>

QString UAServerSection::relativePkiPath(const QString& sub)
{
    return QStringLiteral("./") + QLatin1String(PkiFolder) + QLatin1Char('/') + sub;
}

namespace {
QString defaultName(const char* pattern, const QString& configurationName)
{
    QString name = CertificateHelpers::TransformStringFormat(QLatin1String(pattern))
                       .arg(configurationName, 0, QLatin1Char(' '));
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}
} // namespace

QString UAServerSection::defaultServerName(const QString& configurationName)
{
    return defaultName(ServerNamePattern, configurationName);
}

QString UAServerSection::defaultEndPointSuffix(const QString& configurationName)
{
    return defaultName(EndPointSuffixPattern, configurationName);
}

QString UAServerSection::fillPattern(const char* pattern, const QStringList& values)
{
    // QString::arg with several strings fills all markers in one pass, so a
    // marker inside a value is never substituted again.
    const QString format = CertificateHelpers::TransformStringFormat(QLatin1String(pattern));
    switch (values.size()) {
    case 0:
        return format;
    case 1:
        return format.arg(values[0]);
    case 2:
        return format.arg(values[0], values[1]);
    case 3:
        return format.arg(values[0], values[1], values[2]);
    default:
        return format.arg(values[0], values[1], values[2], values[3]);
    }
}

QDomElement UAServerSection::gw410(const QDomElement& root)
{
    return root.firstChildElement(QLatin1String(GW410));
}

QDomElement UAServerSection::uaServer(const QDomElement& root)
{
    return gw410(root).firstChildElement(QLatin1String(UA_Server));
}

QDomElement UAServerSection::identity(const QDomElement& root)
{
    return uaServer(root).firstChildElement(QLatin1String(Identity));
}

QDomElement UAServerSection::security(const QDomElement& root)
{
    return uaServer(root).firstChildElement(QLatin1String(Security));
}

QDomElement UAServerSection::securityPolicies(const QDomElement& root)
{
    return security(root).firstChildElement(QLatin1String(SecurityPolicies));
}

QDomElement UAServerSection::tokenPolicies(const QDomElement& root)
{
    return security(root).firstChildElement(QLatin1String(TokenPolicies));
}

QDomElement UAServerSection::discoveryRegistration(const QDomElement& root)
{
    return uaServer(root).firstChildElement(QLatin1String(DiscoveryRegistration));
}

QDomElement UAServerSection::certificates(const QDomElement& root)
{
    return uaServer(root).firstChildElement(QLatin1String(Certificates));
}

QDomElement UAServerSection::ensureChild(QDomElement parent, const QString& name, bool* created)
{
    if (created)
        *created = false;
    if (parent.isNull())
        return QDomElement();
    QDomElement child = parent.firstChildElement(name);
    if (child.isNull()) {
        child = parent.ownerDocument().createElement(name);
        parent.appendChild(child);
        if (created)
            *created = true;
    }
    return child;
}

QString UAServerSection::attribute(const QDomElement& element, const QString& name)
{
    return element.attribute(name);
}

void UAServerSection::setAttribute(QDomElement element, const QString& name, const QString& value)
{
    if (!element.isNull())
        element.setAttribute(name, value);
}

bool UAServerSection::isTrue(const QDomElement& element, const QString& name)
{
    return element.attribute(name) == QLatin1String(True);
}
