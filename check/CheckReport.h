#ifndef CHECKREPORT_H
#define CHECKREPORT_H

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// What the configuration check found: one item per thing a client or the
// server will meet, in a fixed order, and the connection card a client's
// administrator needs. Items that cannot be judged because an earlier one
// failed (no certificate, no valid port) are left out; the earlier item says so.
class CheckReport
{
    Q_DECLARE_TR_FUNCTIONS(CheckReport)

public:
    enum Status
    {
        Ok,
        Warning,
        Error
    };

    struct Item
    {
        QString id; // stable, for scripts: "certificate.uri", "endpoint.port", ...
        Status status = Ok;
        QString title;  // short, for people
        QString reason; // one line: what was found
        QString advice; // what to do; empty when ok
    };

    // One offered pair of message security mode and security policy.
    struct SecurityPair
    {
        QString mode;   // None, Sign, SignAndEncrypt
        QString policy; // None, Basic256Sha256, ...
        QString policyUri;
    };

    struct Card
    {
        QString endpointUrl;
        QString serverName;
        QString serverUri;
        QString productUri;
        QList<SecurityPair> security;
        QStringList userTokenTypes;
        bool hasCertificate = false; // the fields below are filled
        QString subject;
        QDateTime validFrom; // UTC
        QDateTime validTo;   // UTC
        QString sha1Thumbprint;
        QString sha256Thumbprint;
        QStringList names; // every DNS name and address of subjectAltName
        QString issuer;
        // For a CA-signed certificate: the CA certificate clients must
        // trust; empty for a self-signed one (clients trust it itself).
        QString trustAnchor;
    };

    QString folder; // the configuration's folder, absolute
    QList<Item> items;
    Card card;

    // Appends an item; the advice is kept only when the status is not Ok.
    void add(const char* id, Status status, const QString& title, const QString& reason,
             const QString& advice = QString());

    int count(Status status) const;
    bool hasErrors() const { return count(Error) > 0; }
    // The item of that id; nullptr when the report has none.
    const Item* item(const QString& id) const;

    // "ok", "warning", "error": the names scripts read.
    static QString statusName(Status status);
    // A moment as the report's texts show it to a person: the report's
    // language's short date with a four-digit year, the time and the zone,
    // as every window shows it. (The JSON card keeps ISO 8601 in UTC.)
    static QString timeText(const QDateTime& moment);
    // A moment for scripts (the JSON card): ISO 8601 in UTC, 2026-01-31T12:00:00Z.
    static QString isoTime(const QDateTime& moment);
};

#endif // CHECKREPORT_H
