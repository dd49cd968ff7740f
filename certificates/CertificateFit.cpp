/*
 * Compares what the configuration section asks for with what a certificate carries, one aspect per
 * function: host, identity and validity. expected() gathers the section's side, and identity()
 * needs that result as its input. The functions return at the first mismatch, so the order of
 * their tests decides which reason the caller gets.
 */
#include "CertificateFit.h"

#include "CertificateClock.h"

#include <UAServerSection.h>

#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>
#include <HostNames.h>
#include <ProductSettings.h>

using S = UAServerSection;
using Contract = CertificateGeneratorContract;

CertificateFit::Reason CertificateFit::host(const QDomElement& root, const QString& localHostName)
{
    if (!S::followsThisComputer(root) || HostNames::sameHost(S::hostName(root), localHostName))
        return Fits;
    return HostChanged;
}

CertificateFit::Expected CertificateFit::expected(const QDomElement& root)
{
    Expected expected;
    const QString serverName = S::serverName(root);
    expected.commonName = Contract::commonName(serverName);
    expected.host = S::certificateHost(root);
    // Built from the certificate's host, not the section's plain host name, and passed through the
    // contract's own conversion, because identity() compares the two URIs exactly.
    expected.applicationUri =
        Contract::certificateUri(S::applicationUri(expected.host, serverName));
    expected.alternateHosts = S::alternateHostNames(root);
    return expected;
}

CertificateFit::Identity CertificateFit::identity(const CertificateDetails& details, bool caSigned,
                                                  const Expected& expected, QString* missing)
{
    // What clients check is the URI and the host.
    if (!caSigned && details.commonName() != expected.commonName)
        return NameDiffers;
    if (details.applicationUri() != expected.applicationUri)
        return UriDiffers;
    if (!details.namesHost(expected.host))
        return HostNotNamed;
    // The names the user listed count like the host; addresses of the
    // interfaces do not (they come and go, the check reports them).
    for (const QString& extra : expected.alternateHosts) {
        // The first listed name that is not found ends the search; missing is written for this
        // verdict alone and stays untouched otherwise.
        if (!details.namesHost(extra)) {
            if (missing)
                *missing = extra;
            return AlternateNotNamed;
        }
    }
    return SameIdentity;
}

CertificateFit::Reason CertificateFit::validity(const QDateTime& validFrom,
                                                const QDateTime& validTo, const QDateTime& now)
{
    switch (CertificateClock::standing(validFrom, validTo, now)) {
    case CertificateClock::AheadOfClock:
        return AheadOfClock;
    case CertificateClock::Expired:
        return Expired;
    case CertificateClock::Valid:
        break;
    }
    // The end is known to be valid and not yet passed here. With a renewal window of 30 days, an
    // end 20 days away gives ExpiresSoon, and one exactly 30 days away still fits.
    if (now.addDays(ProductSettings::certificateRenewalDays()) > validTo)
        return ExpiresSoon;
    return Fits;
}
