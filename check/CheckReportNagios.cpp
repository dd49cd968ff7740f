/*
 * Condenses the check of several configurations into the single status line a Nagios plug-in
 * prints: state, text for people, then performance data after a bar. format() judges each
 * configuration by itself, takes the worst state as the overall one and names only the
 * configurations in that state, while the performance data covers them all. unknown() and usage()
 * build the line when there are no results to judge.
 */
#include "CheckReportNagios.h"

#include <QStringList>

namespace {

// 64 bits wide, so the products with the int day limits below are computed in 64 bits as well.
const qint64 SecondsPerDay = 24 * 60 * 60;

// The human part of the line may hold neither the separator of the
// performance data nor a line break.
QString plain(QString text)
{
    text.replace(QLatin1Char('|'), QLatin1Char('/'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

QString titlesOf(const CheckReport& report, CheckReport::Status status)
{
    QStringList titles;
    for (const CheckReport::Item& item : report.items) {
        // Several items may share a title; each is named once, in the order of the report.
        if (item.status == status && !titles.contains(item.title))
            titles << item.title;
    }
    return titles.join(QStringLiteral(", "));
}

} // namespace

QString CheckReportNagios::endText(qint64 seconds)
{
    if (seconds < 0) {
        // Whole days, rounded down: -3600 seconds gives 0, "less than a day ago", and -90000 gives
        // 1.
        const qint64 ago = -seconds / SecondsPerDay;
        return ago == 0   ? tr("certificate ended less than a day ago")
               : ago == 1 ? tr("certificate ended 1 day ago")
                          : tr("certificate ended %1 days ago").arg(ago);
    }
    // Rounded down as well: 172799 seconds, one short of two days, still reads "in 1 day".
    const qint64 days = seconds / SecondsPerDay;
    return days == 0   ? tr("certificate ends within a day")
           : days == 1 ? tr("certificate ends in 1 day")
                       : tr("certificate ends in %1 days").arg(days);
}

QString CheckReportNagios::stateName(State state)
{
    // Without a default, a compiler can warn about a state added later. Unknown shares the final
    // return with any value outside the enum.
    switch (state) {
    case Ok:
        return QStringLiteral("OK");
    case Warning:
        return QStringLiteral("WARNING");
    case Critical:
        return QStringLiteral("CRITICAL");
    case Unknown:
        break;
    }
    return QStringLiteral("UNKNOWN");
}

QString CheckReportNagios::label(const QString& name)
{
    // In performance data "=" ends the label and a quote inside it is written twice. The doubling
    // comes before the outer quotes are added, which must stay single: Line'1 becomes
    // 'Line''1_days_left'.
    QString text = name + QStringLiteral("_days_left");
    text.replace(QLatin1Char('='), QLatin1Char('_'));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

CheckReportNagios::Outcome
CheckReportNagios::format(const QList<ConfigurationsFolderCheck::Result>& results, int warningDays,
                          int criticalDays, const QDateTime& now)
{
    struct Judged
    {
        State state = Ok;
        QString why;
    };
    QList<Judged> judged;
    State worst = Ok;
    QStringList perfdata;
    qint64 fewestDays = 0;
    bool anyCertificate = false;
    for (const ConfigurationsFolderCheck::Result& result : results) {
        const CheckReport& report = result.report;
        qint64 seconds = 0;
        // When the time left is not known, the configuration still gets its performance entry,
        // with U for an undetermined value, but it takes no part in fewestDays or the day limits.
        const bool known = ConfigurationsFolderCheck::secondsLeft(report, now, &seconds);
        qint64 days = 0;
        ConfigurationsFolderCheck::daysLeft(report, now, &days);
        if (known) {
            // The first known value replaces the initial 0, which would otherwise win every qMin
            // against a positive number.
            fewestDays = anyCertificate ? qMin(fewestDays, days) : days;
            anyCertificate = true;
        }
        // The thresholds as ranges: an alert below them.
        perfdata << QStringLiteral("%1=%2;%3:;%4:")
                        .arg(label(result.name),
                             known ? QString::number(days) : QStringLiteral("U"))
                        .arg(warningDays)
                        .arg(criticalDays);

        Judged j;
        QStringList why;
        if (report.hasErrors()) {
            j.state = Critical;
            why << tr("errors: %1").arg(titlesOf(report, CheckReport::Error));
        }
        // Compared in seconds, not in rounded days: with a limit of 7, 604799 seconds is critical
        // and exactly 604800 is not. An ended certificate is negative and so falls below a limit
        // of 0 too.
        if (known && seconds < criticalDays * SecondsPerDay) {
            j.state = Critical;
            why << endText(seconds);
        }
        // Once critical, warnings are not collected, so the reason holds just what made the
        // configuration critical.
        if (j.state != Critical) {
            if (report.count(CheckReport::Warning) > 0) {
                j.state = Warning;
                why << tr("warnings: %1").arg(titlesOf(report, CheckReport::Warning));
            }
            if (known && seconds < warningDays * SecondsPerDay) {
                j.state = Warning;
                why << endText(seconds);
            }
        }
        // An Ok configuration gets empty brackets here, which are not shown: reasons are printed
        // only when the worst state is not Ok, and then only for that state.
        j.why =
            result.name + QStringLiteral(" (") + why.join(QStringLiteral("; ")) + QLatin1Char(')');
        // Needs the values of State to rise with severity; reordering the enum would change the
        // overall result.
        worst = qMax(worst, j.state);
        judged << j;
    }

    QString text;
    const bool one = results.size() == 1;
    if (worst == Ok) {
        text = one ? tr("configuration OK") : tr("%1 configurations OK").arg(results.size());
        if (anyCertificate)
            text += QStringLiteral(", ") + tr("fewest days left: %1").arg(fewestDays);
    } else {
        QStringList named;
        for (const Judged& j : judged) {
            if (j.state == worst)
                named << j.why;
        }
        const QString count =
            worst == Critical
                ? tr("%1 of %2 configurations critical").arg(named.size()).arg(results.size())
                : tr("%1 of %2 configurations with warnings").arg(named.size()).arg(results.size());
        // With a single configuration a count such as "1 of 1" says nothing, so its reason stands
        // alone.
        text = (one ? QString() : count + QStringLiteral(": ")) + named.join(QStringLiteral(", "));
    }
    Outcome outcome;
    outcome.state = worst;
    // plain() is applied to the text alone, before the real separator is added; run over the whole
    // line, it would turn that bar into a slash.
    outcome.line = QStringLiteral("UA CERTIFICATES ") + stateName(worst) + QStringLiteral(" - ") +
                   plain(text) + QStringLiteral(" | ") + perfdata.join(QLatin1Char(' ')) +
                   QLatin1Char('\n');
    return outcome;
}

QString CheckReportNagios::unknown(const QString& reason)
{
    // No bar and no performance data here, as nothing was measured.
    return QStringLiteral("UA CERTIFICATES UNKNOWN - ") + plain(reason) + QLatin1Char('\n');
}

QString CheckReportNagios::usage(const QString& reason, const QString& program)
{
    // The status line comes first, since Nagios takes the first line as the plug-in's status text;
    // the usage follows on a line of its own.
    return unknown(reason) +
           tr("Usage: %1 --check FOLDER --nagios [--warn-days DAYS] [--crit-days DAYS] "
              "[--prometheus FILE] [--language en|de]")
               .arg(program) +
           QLatin1Char('\n');
}
