#include "ProductSettings.h"

#include <algorithm>

const char* const ProductSettings::privateKeyPasswordVariable = "TRV_UA_KEY_PASSWORD";
const char* const ProductSettings::certificateRenewalDaysVariable = "TRV_UA_CERT_RENEW_DAYS";

QString ProductSettings::privateKeyPassword()
{
    const QString value = qEnvironmentVariable(privateKeyPasswordVariable);
    if (!value.isEmpty())
        return value;
    return QStringLiteral("linkCOREHub-UA-Key");
}

int ProductSettings::certificateRenewalDays()
{
    const QString value = qEnvironmentVariable(certificateRenewalDaysVariable).trimmed();
    bool ok = false;
    const int days = value.toInt(&ok);
    // Only digits, blanks around them aside: "+5", "5d" or "0x1e" is not
    // what a setting of days looks like.
    const bool digits = !value.isEmpty() && std::all_of(value.begin(), value.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (ok && digits && days <= 3650)
        return days;
    return 30;
}
