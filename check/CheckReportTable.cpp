/*
 * Renders the results of a folder check as plain text, with the full reports first, then a count
 * line and a summary table. format() takes each report's text from CheckReportText and appends
 * table(), which can also be used alone. table() collects all cells before it prints, because a
 * column's width is known only after the last row.
 */
#include "CheckReportTable.h"

#include "CheckReportText.h"

#include <QDir>
#include <QStringList>

QString CheckReportTable::table(const QList<ConfigurationsFolderCheck::Result>& results,
                                const QDateTime& now)
{
    // The header is an ordinary first row, so translated headings count towards the column widths
    // too.
    QList<QStringList> rows{{tr("Configuration"), tr("Errors"), tr("Warnings"),
                             tr("Certificate valid to"), tr("Days left")}};
    for (const ConfigurationsFolderCheck::Result& result : results) {
        const CheckReport& report = result.report;
        qint64 days = 0;
        // days is shown only when daysLeft() returns true; otherwise the date and the days both
        // become "-", so a certificate without a known end is not taken for one with 0 days left.
        const bool known = ConfigurationsFolderCheck::daysLeft(report, now, &days);
        rows << QStringList{
            result.name, QString::number(report.count(CheckReport::Error)),
            QString::number(report.count(CheckReport::Warning)),
            known ? report.card.validTo.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"))
                  : QStringLiteral("-"),
            known ? QString::number(days) : QStringLiteral("-")};
    }
    QList<int> widths;
    for (const QStringList& row : rows) {
        for (int i = 0; i < row.size(); ++i) {
            if (widths.size() <= i)
                widths << 0;
            widths[i] = qMax(widths.at(i), row.at(i).size());
        }
    }
    // Names and dates to the left, numbers to the right, as a reader compares them.
    const QList<bool> rightAligned{false, true, true, false, true};
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (int i = 0; i < row.size(); ++i) {
            if (i > 0)
                line += QStringLiteral("  ");
            // With the heading "Errors" (6 characters) a count of 12 gets four spaces in front, so
            // the units stand below each other.
            line += rightAligned.at(i) ? row.at(i).rightJustified(widths.at(i))
                                       : row.at(i).leftJustified(widths.at(i));
        }
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

QString CheckReportTable::format(const QString& folder,
                                 const QList<ConfigurationsFolderCheck::Result>& results,
                                 const QDateTime& now)
{
    const QString ruler = QString(72, QLatin1Char('=')) + QLatin1Char('\n');
    QString text;
    for (const ConfigurationsFolderCheck::Result& result : results)
        text += ruler + CheckReportText::format(result.report) + QLatin1Char('\n');
    int withErrors = 0;
    for (const ConfigurationsFolderCheck::Result& result : results) {
        // Counts configurations, not errors: one with five errors adds 1.
        if (result.report.hasErrors())
            ++withErrors;
    }
    return text + ruler +
           tr("Configurations in %1: %2 checked, %3 with errors.")
               .arg(QDir::toNativeSeparators(QDir(folder).absolutePath()))
               .arg(results.size())
               .arg(withErrors) +
           QStringLiteral("\n\n") + table(results, now);
}
