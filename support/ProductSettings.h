#ifndef PRODUCTSETTINGS_H
#define PRODUCTSETTINGS_H

#include <QString>

// Settings the product shares between its configuration tools and its runtime.
class ProductSettings
{
public:
    // Password that protects the OPC UA server's private key; the server runtime
    // opens the key with the same value. Taken from TRV_UA_KEY_PASSWORD, the
    // product's default when unset or empty. Never log or show it.
    static QString privateKeyPassword();

    static const char* const privateKeyPasswordVariable;

    // TRV_UA_CERT_RENEW_DAYS as it was read: the days before its end in which
    // the server's certificate is renewed.
    struct RenewalDays
    {
        int days = DefaultRenewalDays; // the days used
        bool set = false;              // the variable holds more than blanks
        bool malformed = false;        // set, but not a whole number from 0 to 3650
        QString value;                 // as set
        // "TRV_UA_CERT_RENEW_DAYS=45d is not a number of days; 30 is used"
        QString notice() const;
    };
    static constexpr int DefaultRenewalDays = 30;
    static constexpr int MaximumRenewalDays = 3650;

    static RenewalDays renewalDays();
    // renewalDays().days. A malformed value is named once per process as a
    // Qt warning (standard error, or the host's log).
    static int certificateRenewalDays();
    // The next malformed value is named again; for tests.
    static void forgetRenewalDaysNotice();

    static const char* const certificateRenewalDaysVariable;

    // A path with %VARIABLE% references (the product's Windows form) with
    // each replaced by the environment's value and, outside Windows, its
    // backslashes turned into slashes. Empty when a variable is unset or
    // empty: the path is missing, never one relative to the current folder.
    static QString expandPath(const QString& path);
};

#endif // PRODUCTSETTINGS_H
