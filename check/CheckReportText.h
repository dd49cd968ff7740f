#ifndef CHECKREPORTTEXT_H
#define CHECKREPORTTEXT_H

#include "CheckReport.h"

#include <QCoreApplication>
#include <QString>

// The configuration check as text for people: a summary line, every item
// with its status, reason and what to do, then the connection card, ready to
// paste into a mail or a ticket. In the current language.
class CheckReportText
{
    Q_DECLARE_TR_FUNCTIONS(CheckReportText)

public:
    static QString format(const CheckReport& report);

    // "2 errors, 1 warning", "No errors, no warnings".
    static QString summary(const CheckReport& report);
    static QString statusText(CheckReport::Status status);
    // The connection card alone.
    static QString card(const CheckReport::Card& card);
};

#endif // CHECKREPORTTEXT_H
