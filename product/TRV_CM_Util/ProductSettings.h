#ifndef PRODUCTSETTINGS_H
#define PRODUCTSETTINGS_H

#include "TRV_CM_Util_global.h"

#include <QString>

// Settings the product shares between its configuration tools and its runtime.
class TRV_CM_UTIL_EXPORT ProductSettings
{
public:
    // Password that protects the OPC UA server's private key; the server runtime
    // opens the key with the same value. Taken from TRV_UA_KEY_PASSWORD, the
    // product's default when unset or empty. Never log or show it.
    static QString privateKeyPassword();

    static const char* const privateKeyPasswordVariable;

    // Days before its end in which the server's certificate is renewed: from
    // TRV_UA_CERT_RENEW_DAYS (a whole number from 0 to 3650), else 30.
    static int certificateRenewalDays();

    static const char* const certificateRenewalDaysVariable;
};

#endif // PRODUCTSETTINGS_H
