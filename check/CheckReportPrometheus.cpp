/*
 * Turns the results of a folder check into gauge metrics and writes them to a file. format() walks
 * the results once and sorts their values into one sample list per metric, and family() then
 * prints each list as a block with its own header. Label values pass through escaped() on the way,
 * so sample lines can be joined without further quoting. write() calls format() and hands the
 * bytes to SafeFile.
 */
#include "CheckReportPrometheus.h"

#include "ConfigurationCheck.h"

#include <SafeFile.h>

namespace {

using Result = ConfigurationsFolderCheck::Result;

// One line of a metric: the finished text between the braces and the number behind it.
struct Sample
{
    QString labels; // already escaped: configuration="...",...
    qint64 value = 0;
};

QString label(const char* name, const QString& value)
{
    return QLatin1String(name) + QStringLiteral("=\"") + CheckReportPrometheus::escaped(value) +
           QLatin1Char('"');
}

QString family(const char* name, const char* help, const QList<Sample>& samples)
{
    // A metric without samples prints nothing, not even its HELP and TYPE lines. With one sample
    // of value 2 the line reads like trv_ua_check_errors{configuration="a"} 2.
    if (samples.isEmpty())
        return QString();
    const QString metric = QLatin1String(name);
    QString text = QStringLiteral("# HELP ") + metric + QLatin1Char(' ') + QLatin1String(help) +
                   QStringLiteral("\n# TYPE ") + metric + QStringLiteral(" gauge\n");
    for (const Sample& sample : samples)
        text += metric + QLatin1Char('{') + sample.labels + QStringLiteral("} ") +
                QString::number(sample.value) + QLatin1Char('\n');
    return text;
}

int statusValue(CheckReport::Status status)
{
    // Error and a value outside the enumeration both end at 2, so an unexpected status is never
    // shown as fine.
    switch (status) {
    case CheckReport::Ok:
        return 0;
    case CheckReport::Warning:
        return 1;
    case CheckReport::Error:
        break;
    }
    return 2;
}

} // namespace

QString CheckReportPrometheus::escaped(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\'))
            text += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"'))
            text += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\n'))
            text += QStringLiteral("\\n");
        else
            text += c;
    }
    return text;
}

QByteArray CheckReportPrometheus::format(const QList<Result>& results)
{
    QList<Sample> notAfter, notBefore, status, errors, warnings, enabled;
    for (const Result& result : results) {
        const CheckReport& report = result.report;
        const QString configuration = label("configuration", result.name);
        if (report.card.hasCertificate) {
            const QString labels =
                configuration + QLatin1Char(',') + label("thumbprint", report.card.sha1Thumbprint);
            // An invalid date gives no sample, because it has no meaningful number of seconds.
            if (report.card.validTo.isValid())
                notAfter << Sample{labels, report.card.validTo.toSecsSinceEpoch()};
            if (report.card.validFrom.isValid())
                notBefore << Sample{labels, report.card.validFrom.toSecsSinceEpoch()};
        }
        for (const CheckReport::Item& item : report.items)
            status << Sample{configuration + QLatin1Char(',') + label("item", item.id),
                             statusValue(item.status)};
        // Both counts are written even when they are 0, so every configuration keeps a series
        // here.
        errors << Sample{configuration, report.count(CheckReport::Error)};
        warnings << Sample{configuration, report.count(CheckReport::Warning)};
        // Unknown while the document cannot be read: no series then.
        if (const CheckReport::Item* item =
                report.item(QLatin1String(ConfigurationCheck::ServerEnabled)))
            enabled << Sample{configuration, item->status == CheckReport::Ok ? 1 : 0};
    }
    // The format wants all lines of one metric together, which is why the samples were collected
    // per metric and not printed per configuration.
    const QString text =
        family("trv_ua_certificate_not_after_timestamp_seconds",
               "End of the validity of the OPC UA server's application certificate.", notAfter) +
        family("trv_ua_certificate_not_before_timestamp_seconds",
               "Start of the validity of the OPC UA server's application certificate.", notBefore) +
        family("trv_ua_check_status",
               "Result of one item of the configuration check: 0 ok, 1 warning, 2 error.", status) +
        family("trv_ua_check_errors", "Errors the configuration check found.", errors) +
        family("trv_ua_check_warnings", "Warnings the configuration check found.", warnings) +
        family("trv_ua_server_enabled",
               "Whether the configuration has the OPC UA server switched on.", enabled);
    return text.toUtf8();
}

bool CheckReportPrometheus::write(const QString& file, const QList<Result>& results, QString* error)
{
    QString reason;
    // The caller must pass a valid error pointer; it is set on failure only.
    if (SafeFile::write(file, format(results), SafeFile::Shared, &reason))
        return true;
    *error = tr("The metrics for Prometheus were not written: %1.").arg(reason);
    return false;
}
