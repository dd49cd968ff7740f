#ifndef CERTIFICATEFIT_H
#define CERTIFICATEFIT_H

#include <QDateTime>
#include <QDomElement>
#include <QString>
#include <QStringList>

class CertificateDetails;

// The rule whether the server's own certificate still fits its
// configuration, in the pieces its askers need: the issuer's check (which
// decides whether a new pair is issued), the configurator's --check items
// and the page's certificate line ask the same pieces, so that none of them
// calls fitting what another replaces. Verdicts only; each asker words them.
class CertificateFit
{
public:
    // Why the own certificate does not fit; Fits when it does.
    enum Reason
    {
        Fits,
        HostChanged,     // the section's host is no longer this machine's
        PairMissing,     // own (or staged) does not hold exactly one certificate and one key
        NotRecorded,     // the section names no pair, or another one
        Unreadable,      // the certificate or the key cannot be used
        IdentityChanged, // name, URI or host differ from the section's
        Expired,
        // Starts more than a day after this computer's time: the clock is
        // behind or the certificate came from a machine ahead of it. Kept.
        AheadOfClock,
        ExpiresSoon // inside the renewal window
    };

    // The host rule: the certificate follows this computer unless the user
    // typed the host. HostChanged when the section's host is not
    // localHostName (HostNames::sameHost) and the user did not type it.
    static Reason host(const QDomElement& root, const QString& localHostName);

    // What the section asks the certificate to name.
    struct Expected
    {
        QString commonName;     // the subject's, for a self-signed certificate
        QString host;           // UAServerSection::certificateHost
        QString applicationUri; // as the certificate carries it
        QStringList alternateHosts;
    };
    static Expected expected(const QDomElement& root);

    enum Identity
    {
        SameIdentity,
        NameDiffers, // a self-signed certificate's common name; a CA may write its own
        UriDiffers,
        HostNotNamed,
        AlternateNotNamed // one of the names the user listed; which: missing
    };
    static Identity identity(const CertificateDetails& details, bool caSigned,
                             const Expected& expected, QString* missing = nullptr);

    // How the validity stands at now: Fits, AheadOfClock, Expired or
    // ExpiresSoon (inside ProductSettings::certificateRenewalDays), in that
    // order: judged by a clock that is behind, the rest would mislead.
    static Reason validity(const QDateTime& validFrom, const QDateTime& validTo,
                           const QDateTime& now);
};

#endif // CERTIFICATEFIT_H
