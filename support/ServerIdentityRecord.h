#ifndef SERVERIDENTITYRECORD_H
#define SERVERIDENTITYRECORD_H

#include <QString>
#include <QStringList>

// Who the server is, as a plug-in tells the product's certificate manager
// before it opens it: published in the product's plug-in data under Key, as
// one JSON object. The plug-in writes it, the manager reads it; both through
// here, so the two never disagree on a name.
struct ServerIdentityRecord
{
    static constexpr const char* Key = "CertificatesManager/ServerIdentity";

    QString pkiFolder; // the folder the manager is opened on
    QString applicationUri;
    QStringList hostNames; // the endpoint's host first
    QStringList alternateHostNames;
    int securityPolicies = 0; // CertificateDetails::SecurityPolicy bits offered

    QString toJson() const;
    // The record in text when it is one for pkiFolder; false otherwise.
    static bool fromJson(const QString& text, const QString& pkiFolder,
                         ServerIdentityRecord* record);
};

#endif // SERVERIDENTITYRECORD_H
