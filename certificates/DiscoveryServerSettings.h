#ifndef DISCOVERYSERVERSETTINGS_H
#define DISCOVERYSERVERSETTINGS_H

#include "DiscoveryTrustExchange.h"

#include <CertificateDetails.h>

#include <PkiFolders.h>
#include <QCoreApplication>
#include <QDateTime>

#include <QString>

// Reads the discovery server's ualds.ini and checks the certificate it names,
// so that every refusal says what is really wrong on this machine.
class DiscoveryServerSettings
{
    Q_DECLARE_TR_FUNCTIONS(DiscoveryServerSettings)

public:
    static constexpr qint64 SettingsReadLimit = PkiFolders::FileReadLimit;
    static constexpr qint64 CertificateReadLimit = PkiFolders::FileReadLimit;

    // The settings file, its certificate and trust list; problem names the
    // first thing that keeps the exchange from working, warning what is wrong
    // with a certificate that is still used.
    static DiscoveryTrustExchange::Layout locate();

    // The one warning for a discovery server certificate that is expired, not
    // yet valid or too weak (key under 2048 bits, SHA-1 signature): it is still
    // trusted, as it is the discovery server's own, but the user hears of it.
    // Empty when there is nothing to say.
    static QString certificateWarning(const CertificateDetails& certificate, const QString& path,
                                      const QDateTime& now = QDateTime::currentDateTimeUtc());
};

#endif // DISCOVERYSERVERSETTINGS_H
