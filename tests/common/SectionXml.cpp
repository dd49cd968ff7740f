/*
 * Builds a configuration document as text from a map of attributes per element plus two ready-made
 * strings of policy and token records. The constructor fills in a complete default, the chained
 * setters change single parts, and toString() joins them in a fixed element order for document()
 * to parse. canonical() goes the other way and turns a DOM tree back into text for comparison.
 */
#include "SectionXml.h"

#include <QStringList>

namespace {

QString escaped(const QString& text)
{
    // Replaces &, <, > and the double quote, so a value can't end its attribute early.
    return text.toHtmlEscaped();
}

} // namespace

SectionXml::SectionXml()
{
    m_attributes[QStringLiteral("UA_Server")] = {
        {"Enabled", "true"}, {"UseUniqueNamespace", "false"}, {"RebrowseTimeoutInterval", "10000"}};
    m_attributes[QStringLiteral("Identity")] = {{"UAServerName", "Line_3"},
                                                {"UAServerGatewayServerURI", ""},
                                                {"UAServerPort", "4840"},
                                                {"UAServerHostName", "plant-7"},
                                                {"UAServerHostNameManuallyChanged", "true"},
                                                {"UAServerEndPointSuffix", "ua"}};
    m_attributes[QStringLiteral("DiscoveryRegistration")] = {
        {"Enabled", "true"},
        {"DiscoveryServerEndPoint", "opc.tcp://localhost/4840/UADiscovery"},
        {"DiscoveryServerCertificate", ""}};
    m_attributes[QStringLiteral("Certificates")] = {
        {"ApplicationCertificate", "./PKI_SECURITY/own/server.der"},
        {"ApplicationPrivateKey", "./PKI_SECURITY/own/server.pem"},
        {"CertificateRejectListLocation", "./PKI_SECURITY/rejected"},
        {"CertificateTrustListLocation", "./PKI_SECURITY/trusted"}};
    m_policies = policy(QStringLiteral("None"), QStringLiteral("None"));
    m_tokens =
        QStringLiteral("<TokenPolicy TokenType=\"Anonymous\" TokenId=\"Anonymous_Policy\"/>");
}

SectionXml& SectionXml::set(const QString& element, const QString& attribute, const QString& value)
{
    // Only the elements filled by the constructor are known, as toString() prints no others. The
    // attribute itself may be new.
    Q_ASSERT(m_attributes.contains(element));
    m_attributes[element][attribute] = value;
    return *this;
}

SectionXml& SectionXml::remove(const QString& element, const QString& attribute)
{
    Q_ASSERT(m_attributes.contains(element));
    // Leaves the attribute out of the document, unlike set() with an empty value, which still
    // prints it as "".
    m_attributes[element].remove(attribute);
    return *this;
}

SectionXml& SectionXml::policies(const QString& records)
{
    // Replaces the default record instead of adding to it. The text goes in unescaped, so it must
    // be well-formed XML; for several records, join the results of policy().
    m_policies = records;
    return *this;
}

SectionXml& SectionXml::tokens(const QString& records)
{
    m_tokens = records;
    return *this;
}

SectionXml& SectionXml::rootName(const QString& name)
{
    m_root = name;
    return *this;
}

QString SectionXml::toString() const
{
    // Leaves the tag unfinished so that the caller picks the ending: "/>" for an empty element,
    // ">" for UA_Server, which encloses the others. QMap iterates by key, so attributes come out
    // in alphabetical order.
    auto open = [this](const QString& element) {
        QString text = QLatin1Char('<') + element;
        const QMap<QString, QString>& attributes = m_attributes[element];
        for (auto it = attributes.begin(); it != attributes.end(); ++it)
            text += QStringLiteral(" %1=\"%2\"").arg(it.key(), escaped(it.value()));
        return text;
    };
    return QLatin1Char('<') + m_root + QStringLiteral("><GW410>") + open("UA_Server") +
           QLatin1Char('>') + open("Identity") + QStringLiteral("/><Security><SecurityPolicies>") +
           m_policies + QStringLiteral("</SecurityPolicies><TokenPolicies>") + m_tokens +
           QStringLiteral("</TokenPolicies></Security>") + open("DiscoveryRegistration") +
           QStringLiteral("/>") + open("Certificates") +
           QStringLiteral("/></UA_Server></GW410></") + m_root + QLatin1Char('>');
}

QDomDocument SectionXml::document() const
{
    QDomDocument document;
    // Parsed outside the assertion, because Q_ASSERT drops its expression in release builds and
    // the document would stay empty.
    const bool parsed = document.setContent(toString());
    Q_ASSERT(parsed);
    Q_UNUSED(parsed);
    return document;
}

QString SectionXml::policy(const QString& name, const QString& mode)
{
    return QStringLiteral("<SecurityPolicy "
                          "SecurityPolicyUri=\"http://opcfoundation.org/UA/SecurityPolicy#%1\" "
                          "SecurityMode=\"%2\"/>")
        .arg(name, mode);
}

QString SectionXml::canonical(const QDomNode& node)
{
    // A document counts as its root element, so a declaration or comment outside the root makes no
    // difference.
    if (node.isDocument())
        return canonical(node.toDocument().documentElement());
    if (node.isText())
        return escaped(node.toText().data());
    // Comments and processing instructions add nothing to the text.
    if (!node.isElement())
        return QString();
    const QDomElement element = node.toElement();
    QStringList attributes;
    const QDomNamedNodeMap map = element.attributes();
    for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes << QStringLiteral("%1=\"%2\"").arg(attribute.name(), escaped(attribute.value()));
    }
    // QDomNamedNodeMap promises no order, so without sorting two equal elements could give
    // different text.
    attributes.sort();
    QString text = QLatin1Char('<') + element.tagName();
    for (const QString& attribute : attributes)
        text += QLatin1Char(' ') + attribute;
    QString children;
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        children += canonical(child);
    // An element without content takes the short form, so <a></a> and <a/> compare equal.
    if (children.isEmpty())
        return text + QStringLiteral("/>");
    return text + QLatin1Char('>') + children + QStringLiteral("</") + element.tagName() +
           QLatin1Char('>');
}
