/*
 * Turns a server identity record into compact JSON and back, using one set of key constants for
 * both directions. Reading first checks that the text names the caller's folder and fills the
 * record only then, so a refused text leaves it untouched.
 */
#include "ServerIdentityRecord.h"

#include "HostNames.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kPkiFolder = QStringLiteral("pkiFolder");
const QString kApplicationUri = QStringLiteral("applicationUri");
const QString kHostNames = QStringLiteral("hostNames");
const QString kAlternateHostNames = QStringLiteral("alternateHostNames");
const QString kSecurityPolicies = QStringLiteral("securityPolicies");

// The entries are joined with commas so that splitNames gets the whole list as one text. A value
// that is no array gives it an empty text.
QStringList namesOf(const QJsonValue& value)
{
    QStringList names;
    for (const QJsonValue& name : value.toArray())
        names << name.toString();
    return HostNames::splitNames(names.join(QLatin1Char(',')));
}

} // namespace

QString ServerIdentityRecord::toJson() const
{
    const QJsonObject object{{kPkiFolder, pkiFolder},
                             {kApplicationUri, applicationUri},
                             {kHostNames, QJsonArray::fromStringList(hostNames)},
                             {kAlternateHostNames, QJsonArray::fromStringList(alternateHostNames)},
                             {kSecurityPolicies, securityPolicies}};
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool ServerIdentityRecord::fromJson(const QString& text, const QString& pkiFolder,
                                    ServerIdentityRecord* record)
{
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString folder = object.value(kPkiFolder).toString();
    // Malformed JSON arrives here as an empty folder and is refused. Cleaning makes "/srv/pki/"
    // match "/srv/pki", but it works on the text alone, so links are not resolved.
    if (folder.isEmpty() || QDir::cleanPath(folder) != QDir::cleanPath(pkiFolder))
        return false;
    record->pkiFolder = folder;
    record->applicationUri = object.value(kApplicationUri).toString().trimmed();
    record->hostNames = namesOf(object.value(kHostNames));
    record->alternateHostNames = namesOf(object.value(kAlternateHostNames));
    record->securityPolicies = object.value(kSecurityPolicies).toInt();
    return true;
}
