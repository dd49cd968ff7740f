#ifndef DATETEXTS_H
#define DATETEXTS_H

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>

// One way to show a moment to a person, in every window and report: the
// locale's short date, but with the year in four digits (a certificate's
// end lies decades ahead, and "1/1/46" reads as 1946), the locale's time,
// and the time zone, since a server and its clients often sit in different
// ones. Files for programs (JSON, metrics) keep ISO 8601 in UTC instead.
class DateTexts
{
public:
    // Empty for an invalid moment.
    static QString moment(const QDateTime& moment, const QLocale& locale = QLocale());
    // The date alone (lists where the time would only crowd the column).
    static QString day(const QDate& date, const QLocale& locale = QLocale());
    // The locale's short date format with a four-digit year.
    static QString dayFormat(const QLocale& locale);
};

#endif // DATETEXTS_H
