/*
 * Converts a finished check report into a JSON tree and then into text. toObject() builds the
 * parts from the inside out, first the items, then the card with its security pairs and
 * certificate, and joins them at the end; format() only serializes the result. The report is read
 * and never changed. Scripts depend on the key names, so renaming one here breaks them.
 */
#include "CheckReportJson.h"

#include <QJsonArray>
#include <QJsonDocument>

QJsonObject CheckReportJson::toObject(const CheckReport& report)
{
    QJsonArray items;
    // Keeps the report's order. Every item has all five keys; for an Ok item added through add()
    // the advice is an empty string, not a missing key.
    for (const CheckReport::Item& item : report.items)
        items.append(QJsonObject{{QStringLiteral("id"), item.id},
                                 {QStringLiteral("status"), CheckReport::statusName(item.status)},
                                 {QStringLiteral("title"), item.title},
                                 {QStringLiteral("reason"), item.reason},
                                 {QStringLiteral("advice"), item.advice}});

    const CheckReport::Card& card = report.card;
    // Stays an empty array when no pair is offered, so a reader can loop over it without a test.
    QJsonArray security;
    for (const CheckReport::SecurityPair& pair : card.security)
        security.append(QJsonObject{{QStringLiteral("mode"), pair.mode},
                                    {QStringLiteral("policy"), pair.policy},
                                    {QStringLiteral("policyUri"), pair.policyUri}});
    // Starts as null so that the key is present even without a certificate.
    QJsonValue certificate = QJsonValue::Null;
    // The certificate fields of the card hold meaningful values only under this flag; without it,
    // default dates and empty thumbprints would be written as if they had been found. Inside, an
    // empty trustAnchor becomes null, which marks a self-signed certificate.
    if (card.hasCertificate)
        certificate =
            QJsonObject{{QStringLiteral("subject"), card.subject},
                        {QStringLiteral("validFrom"), CheckReport::isoTime(card.validFrom)},
                        {QStringLiteral("validTo"), CheckReport::isoTime(card.validTo)},
                        {QStringLiteral("sha1Thumbprint"), card.sha1Thumbprint},
                        {QStringLiteral("sha256Thumbprint"), card.sha256Thumbprint},
                        {QStringLiteral("names"), QJsonArray::fromStringList(card.names)},
                        {QStringLiteral("issuer"), card.issuer},
                        {QStringLiteral("trustAnchor"), card.trustAnchor.isEmpty()
                                                            ? QJsonValue(QJsonValue::Null)
                                                            : QJsonValue(card.trustAnchor)}};
    const QJsonObject cardObject{
        {QStringLiteral("endpointUrl"), card.endpointUrl},
        {QStringLiteral("serverName"), card.serverName},
        {QStringLiteral("serverUri"), card.serverUri},
        {QStringLiteral("productUri"), card.productUri},
        {QStringLiteral("security"), security},
        {QStringLiteral("userTokenTypes"), QJsonArray::fromStringList(card.userTokenTypes)},
        {QStringLiteral("certificate"), certificate}};

    // Both totals are counted from the same items as the array above, so they agree with it. Ok
    // items have no total of their own.
    return QJsonObject{{QStringLiteral("folder"), report.folder},
                       {QStringLiteral("errors"), report.count(CheckReport::Error)},
                       {QStringLiteral("warnings"), report.count(CheckReport::Warning)},
                       {QStringLiteral("items"), items},
                       {QStringLiteral("card"), cardObject}};
}

QByteArray CheckReportJson::format(const CheckReport& report)
{
    // QJsonObject keeps its keys sorted, so the text lists them alphabetically, whatever order
    // toObject() names them in.
    return QJsonDocument(toObject(report)).toJson(QJsonDocument::Indented);
}
