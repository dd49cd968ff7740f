#ifndef SECTIONXML_H
#define SECTIONXML_H

#include <QDomDocument>
#include <QMap>
#include <QString>

// A configuration document with a server section, for the tests. By default it
// is complete: server and discovery registration enabled, server name Line_3,
// endpoint opc.tcp://plant-7:4840/ua (a host set by the user), mode None,
// the anonymous token policy, the own pair ./PKI_SECURITY/own/server.der and
// server.pem. Each test changes what it is about.
class SectionXml
{
public:
    SectionXml();

    // element: UA_Server, Identity, DiscoveryRegistration or Certificates.
    SectionXml& set(const QString& element, const QString& attribute, const QString& value);
    SectionXml& remove(const QString& element, const QString& attribute);
    // The records inside SecurityPolicies / TokenPolicies, as XML text.
    SectionXml& policies(const QString& records);
    SectionXml& tokens(const QString& records);
    SectionXml& rootName(const QString& name);

    QString toString() const;
    QDomDocument document() const;

    // One SecurityPolicy record for the policy's URI fragment and a mode.
    static QString policy(const QString& name, const QString& mode);
    // A node as text with every element's attributes sorted, so that two
    // documents with the same meaning compare equal.
    static QString canonical(const QDomNode& node);

private:
    QString m_root = QStringLiteral("Configuration");
    QMap<QString, QMap<QString, QString>> m_attributes;
    QString m_policies;
    QString m_tokens;
};

#endif // SECTIONXML_H
