/*
 * Fills the gaps in a server section from three tables: the elements that must exist, the
 * attributes they need, and the two identity texts built from the configuration's name. Loading
 * first walks the element table and notes which elements it had to create, then applies the
 * attribute rules, which depend on those notes, and last settles the host name. The rename and
 * save steps work on elements that already exist and create none.
 */
#include "SectionDefaults.h"

#include "UAServerSection.h"

#include <CertificateHelpers.h>
#include <HostNames.h>

#include <QDomDocument>
#include <QVector>

using S = UAServerSection;

namespace {

// The elements of the section, in the order loading creates the missing ones.
enum class Element
{
    GW410,
    UAServer,
    Identity,
    Security,
    SecurityPolicies,
    FirstSecurityPolicy,
    TokenPolicies,
    FirstTokenPolicy,
    DiscoveryRegistration,
    Certificates,
    // Sizes the arrays in completeForLoad, so new elements go above it.
    Count
};

struct ElementRule
{
    Element element;
    Element parent; // Count: the document's root element
    QLatin1String name;
};

// A parent's row must come before its children's, because completeForLoad looks the parent up
// among the elements it has already filled in. A child listed first would get a null parent: it
// would not be created and its attribute rules would be skipped.
const ElementRule Elements[] = {
    {Element::GW410, Element::Count, S::GW410},
    {Element::UAServer, Element::GW410, S::UA_Server},
    {Element::Identity, Element::UAServer, S::Identity},
    {Element::Security, Element::UAServer, S::Security},
    {Element::SecurityPolicies, Element::Security, S::SecurityPolicies},
    {Element::FirstSecurityPolicy, Element::SecurityPolicies, S::SecurityPolicy},
    {Element::TokenPolicies, Element::Security, S::TokenPolicies},
    {Element::FirstTokenPolicy, Element::TokenPolicies, S::TokenPolicy},
    {Element::DiscoveryRegistration, Element::UAServer, S::DiscoveryRegistration},
    {Element::Certificates, Element::UAServer, S::Certificates},
};

// When a default applies.
enum class When
{
    Missing,               // the attribute is missing
    MissingFromNewElement, // missing, and loading has just created its element
    MissingFromOldElement, // missing from an element the document had
};

enum class Change
{
    Counts, // the host is told that the configuration changed
    Silent, // an addition without meaning of its own
};

using Value = std::function<QString(const SectionDefaults::Context&)>;

// The lambda holds its own copy of the text, because the rules outlive the temporary strings they
// are built from.
Value literal(const QString& text)
{
    return [text](const SectionDefaults::Context&) { return text; };
}

struct AttributeRule
{
    Element element;
    QLatin1String attribute;
    When when;
    Value value;
    Change change;
    // Further attributes set with it (a record's type and its id go together).
    QLatin1String companion = QLatin1String("");
    // An empty function means that the rule has no companion.
    Value companionValue = Value();
};

// The two Enabled rows exclude each other through When: a UA_Server element that loading has just
// created starts as "false", while one the document already had without the attribute counts as
// "true".
const QVector<AttributeRule>& loadRules()
{
    static const QVector<AttributeRule> rules{
        {Element::UAServer, S::Enabled, When::MissingFromNewElement, literal(S::False),
         Change::Counts},
        {Element::UAServer, S::Enabled, When::MissingFromOldElement, literal(S::True),
         Change::Counts},
        {Element::UAServer, S::UseUniqueNamespace, When::Missing, literal(S::False),
         Change::Counts},
        {Element::Identity, S::UAServerName, When::Missing,
         [](const SectionDefaults::Context& c) {
             return S::defaultServerName(c.configurationName);
         },
         Change::Counts},
        {Element::Identity, S::UAServerGatewayServerURI, When::Missing, literal(QString()),
         Change::Counts},
        {Element::Identity, S::UAServerPort, When::Missing,
         [](const SectionDefaults::Context& c) {
             // An unset callback gives port 0; calling an empty std::function would throw.
             return QString::number(c.defaultPort ? c.defaultPort() : 0);
         },
         Change::Counts},
        {Element::Identity, S::UAServerHostName, When::Missing,
         [](const SectionDefaults::Context& c) { return c.localHostName; }, Change::Counts},
        {Element::Identity, S::UAServerHostNameManuallyChanged, When::Missing, literal(S::False),
         Change::Silent},
        {Element::Identity, S::UAServerEndPointSuffix, When::Missing,
         [](const SectionDefaults::Context& c) {
             return S::defaultEndPointSuffix(c.configurationName);
         },
         Change::Counts},
        {Element::FirstSecurityPolicy, S::SecurityPolicyUri, When::Missing,
         literal(S::policy(S::PolicyNone).uri), Change::Counts, S::SecurityMode,
         literal(S::ModeNameNone)},
        {Element::FirstTokenPolicy, S::TokenType, When::Missing, literal(S::TokenTypeAnonymous),
         Change::Counts, S::TokenId, literal(S::TokenIdAnonymous)},
        {Element::DiscoveryRegistration, S::Enabled, When::Missing, literal(S::True),
         Change::Counts},
        {Element::DiscoveryRegistration, S::DiscoveryServerEndPoint, When::Missing,
         literal(S::DefaultDiscoveryServerEndPoint), Change::Counts},
    };
    return rules;
}

// The attributes whose defaults follow the configuration's name.
struct NameRule
{
    QLatin1String attribute;
    QLatin1String pattern;
    QString (*defaultFor)(const QString& configurationName);
};

// These are the functions the load rules use, so a default written by loading compares equal when
// it is worked out again from the old name.
const NameRule NameRules[] = {
    {S::UAServerName, S::ServerNamePattern, &S::defaultServerName},
    {S::UAServerEndPointSuffix, S::EndPointSuffixPattern, &S::defaultEndPointSuffix},
};

} // namespace

bool SectionDefaults::completeForLoad(const QDomElement& root, const Context& context)
{
    if (root.isNull())
        return false;
    bool changed = false;
    QDomElement elements[int(Element::Count)];
    bool created[int(Element::Count)] = {};
    for (const ElementRule& rule : Elements) {
        const QDomElement parent =
            rule.parent == Element::Count ? root : elements[int(rule.parent)];
        elements[int(rule.element)] =
            S::ensureChild(parent, rule.name, &created[int(rule.element)]);
        changed = changed || created[int(rule.element)];
    }

    for (const AttributeRule& rule : loadRules()) {
        QDomElement element = elements[int(rule.element)];
        // An attribute that is present is kept, even when its text is empty.
        if (element.isNull() || element.hasAttribute(rule.attribute))
            continue;
        const bool isNew = created[int(rule.element)];
        if ((rule.when == When::MissingFromNewElement && !isNew) ||
            (rule.when == When::MissingFromOldElement && isNew))
            continue;
        element.setAttribute(rule.attribute, rule.value(context));
        // The companion is written even if the record already has one: a policy record with mode
        // "Sign" but no URI becomes policy None with mode "None", so the two match.
        if (rule.companionValue)
            element.setAttribute(rule.companion, rule.companionValue(context));
        changed = changed || rule.change == Change::Counts;
    }

    // A disabled server still named "localhost" takes the machine's name; an
    // enabled one keeps what it serves under.
    const QDomElement identity = elements[int(Element::Identity)];
    // This has to follow the rules, since it reads what they wrote: an older section without
    // Enabled is "true" by now and keeps "localhost", whereas a newly created one is "false".
    if (S::attribute(S::uaServer(root), S::Enabled) == S::False &&
        HostNames::sameHost(S::attribute(identity, S::UAServerHostName),
                            QStringLiteral("localhost"))) {
        S::setHostName(root, context.localHostName);
        changed = true;
    }
    return changed;
}

void SectionDefaults::applyRenamedDefaults(const QDomElement& root, const QString& oldName,
                                           const QString& newName)
{
    QDomElement identity = S::identity(root);
    if (identity.isNull())
        return;
    for (const NameRule& rule : NameRules) {
        // A text that differs in any way from the old default counts as the user's own and stays.
        if (identity.attribute(rule.attribute) != rule.defaultFor(oldName))
            continue;
        const QString renamed =
            CertificateHelpers::TransformStringFormat(
                QString(rule.pattern).replace(QLatin1Char(' '), QLatin1Char('_')))
                .arg(newName, 0, QLatin1Char(' '));
        identity.setAttribute(rule.attribute, renamed);
    }
}

void SectionDefaults::completeForSave(const QDomElement& root)
{
    // A missing UA_Server needs no check of its own, as serverEnabled is then false. An interval
    // already stored is kept.
    QDomElement uaServer = S::uaServer(root);
    if (S::serverEnabled(root) && !uaServer.hasAttribute(S::RebrowseTimeoutInterval))
        uaServer.setAttribute(S::RebrowseTimeoutInterval, S::DefaultRebrowseTimeoutInterval);
}
