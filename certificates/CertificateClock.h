#ifndef CERTIFICATECLOCK_H
#define CERTIFICATECLOCK_H

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// This computer's time as the certificate rules read it, and how a
// certificate stands against it.
//
// A certificate that starts well after this computer's time is not a reason
// to issue a new one: either the clock is behind (a dead CMOS battery puts it
// years back) or the certificate came from a machine whose clock is ahead. A
// pair issued by the wrong clock would be valid in the past only, and every
// client that trusted the old one would be cut off.
class CertificateClock
{
    Q_DECLARE_TR_FUNCTIONS(CertificateClock)

public:
    enum Standing
    {
        Valid,
        Expired,
        AheadOfClock // starts more than the tolerated skew after now
    };

    // A start at most this far ahead still counts as valid: clocks of
    // machines in one network differ by minutes, time zones set wrong by hours.
    static constexpr qint64 ToleratedSkewSeconds = 24 * 60 * 60;

    // UTC; the moment set by setNowForTests while one is set.
    static QDateTime now();
    // An invalid moment returns to the system clock.
    static void setNowForTests(const QDateTime& moment);

    static Standing standing(const QDateTime& validFrom, const QDateTime& validTo,
                             const QDateTime& now);

    // The warning for a certificate that starts after now: both moments and
    // what to do. For a message box; the log takes logLine.
    static QString aheadWarning(const QDateTime& validFrom, const QDateTime& now);
    static QString aheadLogLine(const QDateTime& validFrom, const QDateTime& now);

    // A moment for a message: the user's short format, local time.
    static QString shown(const QDateTime& moment);
};

#endif // CERTIFICATECLOCK_H
