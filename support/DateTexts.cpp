/*
 * Builds date and time texts from the locale's own short formats, with the year widened to four
 * digits.
 */
#include "DateTexts.h"

#include <QRegularExpression>

QString DateTexts::dayFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // "yy" alone, not part of "yyyy" already.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    // "M/d/yy" becomes "M/d/yyyy", while "dd.MM.yyyy" stays as it is, because the look-around
    // refuses a "yy" with another y beside it.
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString DateTexts::moment(const QDateTime& moment, const QLocale& locale)
{
    if (!moment.isValid())
        return QString();
    // Converted first, so that the trailing "t" of the format prints the abbreviation of this
    // computer's zone, not that of the given moment.
    const QDateTime local = moment.toLocalTime();
    return locale.toString(local, dayFormat(locale) + QLatin1Char(' ') +
                                      locale.timeFormat(QLocale::ShortFormat) +
                                      QStringLiteral(" t"));
}

QString DateTexts::day(const QDate& date, const QLocale& locale)
{
    return date.isValid() ? locale.toString(date, dayFormat(locale)) : QString();
}
