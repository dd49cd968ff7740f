#ifndef CHECKREPORTNAGIOS_H
#define CHECKREPORTNAGIOS_H

#include "ConfigurationsFolderCheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

// The checks as a monitoring plug-in's answer (Nagios, Icinga, Checkmk,
// Naemon): one line "UA CERTIFICATES <STATE> - <text> | <performance data>"
// and the state as the exit code. A check error is CRITICAL, a warning or a
// certificate ending within the warning days WARNING, within the critical
// days CRITICAL. The line names the configurations of the worst state only.
class CheckReportNagios
{
    Q_DECLARE_TR_FUNCTIONS(CheckReportNagios)

public:
    enum State
    {
        Ok = 0,
        Warning = 1,
        Critical = 2,
        Unknown = 3
    };

    struct Outcome
    {
        State state = Unknown;
        QString line; // ends with a line feed
    };

    static Outcome format(const QList<ConfigurationsFolderCheck::Result>& results, int warningDays,
                          int criticalDays, const QDateTime& now);
    // The answer when nothing could be checked.
    static QString unknown(const QString& reason);
    // The same for a refused command line, with the usage the plug-in takes.
    static QString usage(const QString& reason, const QString& program);

    // "OK", "WARNING", "CRITICAL", "UNKNOWN": the words monitoring systems read.
    static QString stateName(State state);
    // One performance data label: quoted, a quote doubled, no '='.
    static QString label(const QString& name);

private:
    // "certificate ends in 12 days", "certificate ended 1 day ago".
    static QString endText(qint64 seconds);
};

#endif // CHECKREPORTNAGIOS_H
