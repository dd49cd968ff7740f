/*
 * Reads and writes the OPC UA server settings in a DOM document. Accessors walk from the root to
 * their element and read or write its attributes; names, URIs and the endpoint are built from such
 * values by filling patterns. Security records are turned into a bit set and back through two
 * policy lists with different orders. Elements are handles to shared nodes, so a write through a
 * returned or copied element changes the document itself.
 */
#include "UAServerSection.h"

#include "UAServerGlobals.h"

#include <CertificateHelpers.h>
#include <HostNames.h>

#include <QStringList>

namespace {

QString defaultName(const QString& pattern, const QString& configurationName)
{
    QString name = CertificateHelpers::TransformStringFormat(pattern).arg(configurationName, 0,
                                                                          QLatin1Char(' '));
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

} // namespace

const QVector<UAServerSection::Policy>& UAServerSection::policies()
{
    // securityFlags stops at the first name it finds in a URI, so a policy whose name contains
    // another's must stand before it. With Basic256 first, a Basic256Sha256 URI would read as 4
    // instead of 8.
    static const QVector<Policy> all{
        {PolicyNone, QLatin1String("None"),
         QLatin1String("http://opcfoundation.org/UA/SecurityPolicy#None"), false},
        {PolicyBasic128Rsa15, QLatin1String("Basic128Rsa15"),
         QLatin1String("http://opcfoundation.org/UA/SecurityPolicy#Basic128Rsa15"), true},
        {PolicyBasic256Sha256, QLatin1String("Basic256Sha256"),
         QLatin1String("http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256"), false},
        {PolicyBasic256, QLatin1String("Basic256"),
         QLatin1String("http://opcfoundation.org/UA/SecurityPolicy#Basic256"), true},
        {PolicyAes128Sha256RsaOaep, QLatin1String("Aes128_Sha256_RsaOaep"),
         QLatin1String("http://opcfoundation.org/UA/SecurityPolicy#Aes128_Sha256_RsaOaep"), false},
        {PolicyAes256Sha256RsaPss, QLatin1String("Aes256_Sha256_RsaPss"),
         QLatin1String("http://opcfoundation.org/UA/SecurityPolicy#Aes256_Sha256_RsaPss"), false},
    };
    return all;
}

const QVector<UAServerSection::Policy>& UAServerSection::securePoliciesInWritingOrder()
{
    // This order sets the order of the written records and has no effect on how they are
    // recognised. The entries are looked up by flag, so a policy added here must be in policies()
    // as well.
    static const QVector<Policy> secure{
        policy(PolicyBasic128Rsa15), policy(PolicyBasic256), policy(PolicyBasic256Sha256),
        policy(PolicyAes128Sha256RsaOaep), policy(PolicyAes256Sha256RsaPss)};
    return secure;
}

UAServerSection::Policy UAServerSection::policy(int flag)
{
    for (const Policy& p : policies()) {
        if (p.flag == flag)
            return p;
    }
    // An unknown flag, or several flags combined, gives flag 0, which matches no bit in a mask.
    return Policy{0, QLatin1String(""), QLatin1String(""), false};
}

QString UAServerSection::relativePkiPath(const QString& sub)
{
    return QStringLiteral("./") + PkiFolder + QLatin1Char('/') + sub;
}

QString UAServerSection::defaultServerName(const QString& configurationName)
{
    return defaultName(ServerNamePattern, configurationName);
}

QString UAServerSection::defaultEndPointSuffix(const QString& configurationName)
{
    return defaultName(EndPointSuffixPattern, configurationName);
}

QString UAServerSection::fillPattern(const QString& pattern, const QStringList& values)
{
    // QString::arg with several strings fills all markers in one pass, so a
    // marker inside a value is never substituted again.
    const QString format = CertificateHelpers::TransformStringFormat(pattern);
    // At most four values are used and any beyond them are ignored; a pattern with more markers
    // needs a further case here.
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
    return root.firstChildElement(GW410);
}

QDomElement UAServerSection::uaServer(const QDomElement& root)
{
    // Qt gives a null element for a child of a null one, so the walk needs no checks: without
    // GW410, everything below it comes out null.
    return gw410(root).firstChildElement(UA_Server);
}

QDomElement UAServerSection::identity(const QDomElement& root)
{
    return uaServer(root).firstChildElement(Identity);
}

QDomElement UAServerSection::security(const QDomElement& root)
{
    return uaServer(root).firstChildElement(Security);
}

QDomElement UAServerSection::securityPolicies(const QDomElement& root)
{
    return security(root).firstChildElement(SecurityPolicies);
}

QDomElement UAServerSection::tokenPolicies(const QDomElement& root)
{
    return security(root).firstChildElement(TokenPolicies);
}

QDomElement UAServerSection::discoveryRegistration(const QDomElement& root)
{
    return uaServer(root).firstChildElement(DiscoveryRegistration);
}

QDomElement UAServerSection::certificates(const QDomElement& root)
{
    return uaServer(root).firstChildElement(Certificates);
}

// The parent can be passed by value because the copy refers to the same node, so appending here
// changes the caller's document. The created flag is cleared first, so it is defined even for a
// null parent.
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
    // The comparison is exact, so text such as "True" or "1" reads as false.
    return element.attribute(name) == True;
}

bool UAServerSection::isTrueIgnoringCase(const QDomElement& element, const QString& name)
{
    return element.attribute(name).compare(True, Qt::CaseInsensitive) == 0;
}

QString UAServerSection::flagText(bool value)
{
    return value ? True : False;
}

bool UAServerSection::serverEnabled(const QDomElement& root)
{
    return isTrue(uaServer(root), Enabled);
}

void UAServerSection::setServerEnabled(const QDomElement& root, bool enabled)
{
    setAttribute(uaServer(root), Enabled, flagText(enabled));
}

bool UAServerSection::useUniqueNamespace(const QDomElement& root)
{
    return isTrueIgnoringCase(uaServer(root), UseUniqueNamespace);
}

void UAServerSection::setUseUniqueNamespace(const QDomElement& root, bool use)
{
    setAttribute(uaServer(root), UseUniqueNamespace, flagText(use));
}

QString UAServerSection::serverName(const QDomElement& root)
{
    return attribute(identity(root), UAServerName);
}

void UAServerSection::setServerName(const QDomElement& root, const QString& name)
{
    setAttribute(identity(root), UAServerName, name);
}

QString UAServerSection::hostName(const QDomElement& root)
{
    return attribute(identity(root), UAServerHostName);
}

void UAServerSection::setHostName(const QDomElement& root, const QString& host)
{
    setAttribute(identity(root), UAServerHostName, host);
}

bool UAServerSection::hostNameManuallyChanged(const QDomElement& root)
{
    return isTrueIgnoringCase(identity(root), UAServerHostNameManuallyChanged);
}

void UAServerSection::setHostNameManuallyChanged(const QDomElement& root, bool manual)
{
    setAttribute(identity(root), UAServerHostNameManuallyChanged, flagText(manual));
}

QStringList UAServerSection::alternateHostNames(const QDomElement& root)
{
    return HostNames::splitNames(attribute(identity(root), UAServerAlternateHostNames));
}

void UAServerSection::setAlternateHostNames(const QDomElement& root, const QStringList& names)
{
    QDomElement element = identity(root);
    if (element.isNull())
        return;
    // Joining and splitting again puts the names through the same splitNames that reading uses, so
    // the stored text is built from its result and not from the raw input. A list it leaves empty
    // removes the attribute.
    const QStringList kept = HostNames::splitNames(names.join(QLatin1Char(',')));
    if (kept.isEmpty())
        element.removeAttribute(UAServerAlternateHostNames);
    else if (attribute(element, UAServerAlternateHostNames) != kept.join(QLatin1Char(',')))
        element.setAttribute(UAServerAlternateHostNames, kept.join(QLatin1Char(',')));
}

QString UAServerSection::port(const QDomElement& root)
{
    // The port stays text, so a missing one is empty and not 0.
    return attribute(identity(root), UAServerPort);
}

void UAServerSection::setPort(const QDomElement& root, unsigned int port)
{
    setAttribute(identity(root), UAServerPort, QString::number(port));
}

QString UAServerSection::endPointSuffix(const QDomElement& root)
{
    return attribute(identity(root), UAServerEndPointSuffix);
}

void UAServerSection::setEndPointSuffix(const QDomElement& root, const QString& suffix)
{
    setAttribute(identity(root), UAServerEndPointSuffix, suffix);
}

QString UAServerSection::endpoint(const QDomElement& root)
{
    return fillPattern(EndpointPattern, {hostName(root), port(root), endPointSuffix(root)});
}

QString UAServerSection::applicationUri(const QDomElement& root)
{
    // The host is the section's own, which can differ from certificateHost; the overload below
    // takes any host.
    return applicationUri(hostName(root), serverName(root));
}

QString UAServerSection::applicationUri(const QString& hostName, const QString& serverName)
{
    return fillPattern(ApplicationUriPattern, {hostName, serverName});
}

QString UAServerSection::productUri(const QDomElement& root)
{
    return fillPattern(ProductUriPattern, {hostName(root), serverName(root)});
}

bool UAServerSection::followsThisComputer(const QDomElement& root)
{
    // A section without the flag counts as following, since a missing flag reads as false.
    return !hostNameManuallyChanged(root);
}

bool UAServerSection::followThisComputer(const QDomElement& root, const QString& localHostName)
{
    // The comparison is exact, so a host that differs only in letter case is rewritten. The flag
    // itself is left as it is.
    if (!followsThisComputer(root) || hostName(root) == localHostName)
        return false;
    setHostName(root, localHostName);
    return true;
}

QString UAServerSection::certificateHost(const QDomElement& root)
{
    return certificateHost(root, hostNameManuallyChanged(root));
}

QString UAServerSection::certificateHost(const QDomElement& root, bool hostNameManuallyChanged)
{
    const QString host = hostName(root);
    // An empty host falls back to this machine's name even when the flag says the user set it.
    // With the flag false, the section's host is ignored even if it holds another name.
    return hostNameManuallyChanged && !host.isEmpty() ? host : g_localHostName;
}

QString UAServerSection::discoveryProfile(const QDomElement& root)
{
    // Unlike the application and product URIs, this text carries the port and so changes with it.
    return fillPattern(DiscoveryProfilePattern, {hostName(root), port(root), serverName(root)});
}

// The result is a union and does not keep which policy went with which mode. Basic256 with Sign
// and Basic256Sha256 with SignAndEncrypt give 4 + 32 + 8 + 64 = 108; written back, 108 names four
// records, both policies with both modes.
int UAServerSection::securityFlags(const QDomElement& root)
{
    int flags = 0;
    for (QDomElement record = securityPolicies(root).firstChildElement(SecurityPolicy);
         !record.isNull(); record = record.nextSiblingElement(SecurityPolicy)) {
        if (record.hasAttribute(SecurityPolicyUri)) {
            const QString uri = record.attribute(SecurityPolicyUri);
            for (const Policy& p : policies()) {
                if (uri.contains(p.name, Qt::CaseInsensitive)) {
                    flags |= p.flag;
                    break;
                }
            }
        }
        if (record.hasAttribute(SecurityMode)) {
            const QString mode = record.attribute(SecurityMode);
            // None and Sign are compared as whole words, because "SignAndEncrypt" contains "Sign":
            // a looser test would set 32 besides 64. The mode counts even when the record's URI is
            // missing or unknown.
            if (mode.compare(ModeNameNone, Qt::CaseInsensitive) == 0)
                flags |= ModeNone;
            if (mode.compare(ModeNameSign, Qt::CaseInsensitive) == 0)
                flags |= ModeSign;
            if (mode.contains(ModeNameSignAndEncrypt, Qt::CaseInsensitive))
                flags |= ModeSignAndEncrypt;
        }
    }
    return flags;
}

void UAServerSection::writeSecurityPolicies(const QDomElement& root, int flags)
{
    QDomElement records = securityPolicies(root);
    if (records.isNull())
        return;
    // All child nodes go, comments and text included, so flags of 0 leave an empty element. Asking
    // for the first child anew each time avoids stepping on from a node already removed.
    while (!records.firstChild().isNull())
        records.removeChild(records.firstChild());

    QDomDocument document = records.ownerDocument();
    auto append = [&](const QString& uri, const QString& mode) {
        QDomElement record = document.createElement(SecurityPolicy);
        record.setAttribute(SecurityPolicyUri, uri);
        record.setAttribute(SecurityMode, mode);
        records.appendChild(record);
    };
    auto appendSecure = [&](const QString& mode) {
        for (const Policy& p : securePoliciesInWritingOrder()) {
            if (flags & p.flag)
                append(p.uri, mode);
        }
    };
    // Policy None pairs with mode None only; its own bit is not consulted.
    if (flags & ModeNone)
        append(policy(PolicyNone).uri, ModeNameNone);
    // Flags 8 + 32 + 64 = 104 give two records, Basic256Sha256 with Sign and then with
    // SignAndEncrypt. Secure policy bits without one of these modes write nothing, and neither
    // does either mode without a secure policy.
    if (flags & ModeSign)
        appendSecure(ModeNameSign);
    if (flags & ModeSignAndEncrypt)
        appendSecure(ModeNameSignAndEncrypt);
}

bool UAServerSection::discoveryRegistrationEnabled(const QDomElement& root)
{
    return isTrue(discoveryRegistration(root), Enabled);
}

void UAServerSection::setDiscoveryRegistrationEnabled(const QDomElement& root, bool enabled)
{
    setAttribute(discoveryRegistration(root), Enabled, flagText(enabled));
}

void UAServerSection::setDiscoveryServerCertificate(const QDomElement& root, const QString& path)
{
    setAttribute(discoveryRegistration(root), DiscoveryServerCertificate, path);
}

QString UAServerSection::certificatePath(const QDomElement& root)
{
    return attribute(certificates(root), ApplicationCertificate);
}

QString UAServerSection::privateKeyPath(const QDomElement& root)
{
    return attribute(certificates(root), ApplicationPrivateKey);
}

void UAServerSection::setOwnCertificate(const QDomElement& root, const QString& certificateFileName,
                                        const QString& privateKeyFileName)
{
    QDomElement element = certificates(root);
    if (element.isNull())
        return;
    // The prefix is simply put in front, so callers pass bare file names: "server.der" becomes
    // "./PKI_SECURITY/own/server.der". An earlier pair is overwritten.
    element.setAttribute(ApplicationCertificate, OwnPathPrefix + certificateFileName);
    element.setAttribute(ApplicationPrivateKey, OwnPathPrefix + privateKeyFileName);
    // Locations already in the document stay, so a list kept in another folder is not redirected
    // when the own pair changes.
    if (!element.hasAttribute(CertificateRejectListLocation))
        element.setAttribute(CertificateRejectListLocation, relativePkiPath(RejectedFolder));
    if (!element.hasAttribute(CertificateTrustListLocation))
        element.setAttribute(CertificateTrustListLocation, relativePkiPath(TrustedFolder));
}
