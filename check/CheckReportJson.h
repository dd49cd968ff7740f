#ifndef CHECKREPORTJSON_H
#define CHECKREPORTJSON_H

#include "CheckReport.h"

#include <QByteArray>
#include <QJsonObject>

// The configuration check as one JSON object for scripts:
//   {"folder": ..., "errors": n, "warnings": n,
//    "items": [{"id", "status" ("ok" | "warning" | "error"), "title", "reason", "advice"}],
//    "card": {"endpointUrl", "serverName", "serverUri", "productUri",
//             "security": [{"mode", "policy", "policyUri"}], "userTokenTypes": [...],
//             "certificate": {"subject", "validFrom", "validTo", "sha1Thumbprint",
//                             "sha256Thumbprint"} or null}}
// Ids, statuses, keys and the card's values are the same in every language;
// titles, reasons and advice are in the current one. Times are ISO 8601, UTC.
class CheckReportJson
{
public:
    static QJsonObject toObject(const CheckReport& report);
    static QByteArray format(const CheckReport& report);
};

#endif // CHECKREPORTJSON_H
