#include "ProductSettings.h"

const char* const ProductSettings::privateKeyPasswordVariable = "TRV_UA_KEY_PASSWORD";

QString ProductSettings::privateKeyPassword()
{
    const QString value = qEnvironmentVariable(privateKeyPasswordVariable);
    if (!value.isEmpty())
        return value;
    return QStringLiteral("linkCOREHub-UA-Key");
}
