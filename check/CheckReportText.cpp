/*
 * Writes one check report as text in two parts, the list of checked items and the connection card.
 * format() puts the summary line on top, prints each item with its reason and advice indented
 * below it, and ends with card(). The card is built as label and value rows which the local
 * table() aligns. Nothing is kept between calls; everything comes from the report passed in.
 */
#include "CheckReportText.h"

#include <QDir>
#include <QStringList>

namespace {

const int CardIndent = 2;

QString dateText(const QDateTime& moment)
{
    return CheckReport::timeText(moment);
}

// Label and value lines with the values in one column; a value of several
// lines keeps that column.
QString table(const QList<QPair<QString, QStringList>>& rows)
{
    // Values start after the indent, the longest label and two spaces: with a longest label of 10
    // characters that is 2 + 10 + 2 = 14 characters into the line.
    int width = 0;
    for (const auto& row : rows)
        width = qMax(width, row.first.size());
    QString text;
    for (const auto& row : rows) {
        // A row without values still prints one line, so its label does not vanish.
        const QStringList values = row.second.isEmpty() ? QStringList{QString()} : row.second;
        for (int i = 0; i < values.size(); ++i) {
            const QString label = i == 0 ? row.first : QString();
            QString line = QString(CardIndent, QLatin1Char(' ')) + label.leftJustified(width + 2) +
                           values.at(i);
            // An empty value would leave the padding of its label at the end of the line.
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            text += line + QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace

QString CheckReportText::statusText(CheckReport::Status status)
{
    switch (status) {
    case CheckReport::Ok:
        return tr("OK");
    case CheckReport::Warning:
        return tr("WARNING");
    case CheckReport::Error:
        return tr("ERROR");
    }
    return QString();
}

QString CheckReportText::summary(const CheckReport& report)
{
    const int errors = report.count(CheckReport::Error);
    const int warnings = report.count(CheckReport::Warning);
    // None, one and several have their own texts, so a translation can word each properly. Two
    // errors and one warning give "Result: 2 errors, 1 warning."
    const QString e = errors == 0   ? tr("no errors")
                      : errors == 1 ? tr("1 error")
                                    : tr("%1 errors").arg(errors);
    const QString w = warnings == 0   ? tr("no warnings")
                      : warnings == 1 ? tr("1 warning")
                                      : tr("%1 warnings").arg(warnings);
    return tr("Result: %1, %2.").arg(e, w);
}

QString CheckReportText::card(const CheckReport::Card& card)
{
    QStringList security;
    // The three values go into one arg() call, so a percent sign in one of them is not taken as a
    // place marker for the next.
    for (const CheckReport::SecurityPair& pair : card.security)
        security << QStringLiteral("%1, %2 (%3)").arg(pair.mode, pair.policy, pair.policyUri);
    QList<QPair<QString, QStringList>> rows{
        {tr("Endpoint URL"), {card.endpointUrl}},
        {tr("Server name"), {card.serverName}},
        {tr("Server URI"), {card.serverUri}},
        {tr("Product URI"), {card.productUri}},
        {tr("Security (mode, policy)"), security.isEmpty() ? QStringList{tr("(none)")} : security},
        {tr("User tokens"),
         {card.userTokenTypes.isEmpty() ? tr("(none)")
                                        : card.userTokenTypes.join(QStringLiteral(", "))}}};
    // The certificate's fields are read only when hasCertificate is set. An empty trustAnchor
    // stands for a self-signed certificate, as ConfigurationCheck::fillCard leaves it empty then.
    if (card.hasCertificate) {
        rows << qMakePair(tr("Certificate subject"), QStringList{card.subject})
             << qMakePair(tr("Valid from"), QStringList{dateText(card.validFrom)})
             << qMakePair(tr("Valid to"), QStringList{dateText(card.validTo)})
             << qMakePair(tr("Thumbprint SHA-1"), QStringList{card.sha1Thumbprint})
             << qMakePair(tr("Thumbprint SHA-256"), QStringList{card.sha256Thumbprint})
             << qMakePair(tr("Names in the certificate"),
                          card.names.isEmpty() ? QStringList{tr("(none)")} : card.names)
             << qMakePair(tr("Issuer"), QStringList{card.issuer})
             << qMakePair(tr("Clients trust"),
                          QStringList{card.trustAnchor.isEmpty()
                                          ? tr("this certificate itself (self-signed)")
                                          : card.trustAnchor});
    } else {
        rows << qMakePair(tr("Certificate"), QStringList{tr("(none that can be read)")});
    }
    return tr("Connection card") + QLatin1Char('\n') + table(rows);
}

QString CheckReportText::format(const CheckReport& report)
{
    QString text = tr("Configuration check of %1").arg(QDir::toNativeSeparators(report.folder)) +
                   QLatin1Char('\n') + summary(report) + QStringLiteral("\n\n");
    // The width comes from the translated words, not from fixed numbers. In English WARNING is the
    // longest with 7 characters, so titles, reasons and advice all start after 9 characters, and
    // OK is followed by seven spaces.
    int width = 0;
    for (CheckReport::Status status : {CheckReport::Ok, CheckReport::Warning, CheckReport::Error})
        width = qMax(width, statusText(status).size());
    const QString indent(width + 2, QLatin1Char(' '));
    for (const CheckReport::Item& item : report.items) {
        text += statusText(item.status).leftJustified(width + 2) + item.title +
                QStringLiteral(" [") + item.id + QStringLiteral("]\n");
        text += indent + item.reason + QLatin1Char('\n');
        // Items without advice, such as most that are OK, get no "What to do" line.
        if (!item.advice.isEmpty())
            text += indent + tr("What to do: %1").arg(item.advice) + QLatin1Char('\n');
    }
    return text + QLatin1Char('\n') + card(report.card);
}
