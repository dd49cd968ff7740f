/*
 * Supplies the current UTC time, ranks a validity period against a given moment and words the
 * texts about a certificate that starts too late. One file-wide moment, once set, replaces the
 * system clock in now(). The ranking and the texts take their moment as a parameter, so that
 * replacement reaches them only through a caller that passes now() on.
 */
#include "CertificateClock.h"

#include <DateTexts.h>
#include <QLocale>

namespace {

QDateTime g_nowForTests;

} // namespace

QDateTime CertificateClock::now()
{
    return g_nowForTests.isValid() ? g_nowForTests : QDateTime::currentDateTimeUtc();
}

void CertificateClock::setNowForTests(const QDateTime& moment)
{
    g_nowForTests = moment.isValid() ? moment.toUTC() : QDateTime();
}

CertificateClock::Standing CertificateClock::standing(const QDateTime& validFrom,
                                                      const QDateTime& validTo,
                                                      const QDateTime& now)
{
    // Comes before the expiry test, so a late start is reported whatever the end says. A start 23
    // hours ahead gives 82800 seconds, within the tolerated 86400; 25 hours gives 90000 and
    // AheadOfClock.
    if (validFrom.isValid() && now.secsTo(validFrom) > ToleratedSkewSeconds)
        return AheadOfClock;
    // A missing end counts as expired, while a moment equal to the end is still valid.
    if (!validTo.isValid() || now > validTo)
        return Expired;
    return Valid;
}

QString CertificateClock::shown(const QDateTime& moment)
{
    return DateTexts::moment(moment);
}

QString CertificateClock::aheadWarning(const QDateTime& validFrom, const QDateTime& now)
{
    return tr("The server's certificate is valid only from %1, but this computer's clock says "
              "%2.\nThe certificate is kept: a new one issued by this clock would be valid in "
              "the past only, and clients that trust the present one would be cut off.\n"
              "Set this computer's date and time right. If they are right, the certificate "
              "comes from a computer whose clock is ahead: renew it once that is mended.")
        .arg(shown(validFrom), shown(now));
}

QString CertificateClock::aheadLogLine(const QDateTime& validFrom, const QDateTime& now)
{
    // The log is read by support in any language: ISO dates, English.
    return QStringLiteral("The certificate is kept: it is valid only from %1, this computer's "
                          "clock says %2; set the clock right.")
        .arg(validFrom.toUTC().toString(Qt::ISODate), now.toUTC().toString(Qt::ISODate));
}
