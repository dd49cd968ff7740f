/*
 * Gathers the findings of a check in the order they are added and answers questions about them:
 * how many have a status, which one has an id. Both answers scan the list on each call, so nothing
 * needs updating after add(). The static helpers give the fixed words and time formats used in
 * output.
 */
#include "CheckReport.h"

#include <DateTexts.h>

void CheckReport::add(const char* id, Status status, const QString& title, const QString& reason,
                      const QString& advice)
{
    Item item;
    item.id = QLatin1String(id);
    item.status = status;
    item.title = title;
    item.reason = reason;
    if (status != Ok)
        item.advice = advice;
    items << item;
}

int CheckReport::count(Status status) const
{
    int n = 0;
    for (const Item& item : items) {
        if (item.status == status)
            ++n;
    }
    return n;
}

const CheckReport::Item* CheckReport::item(const QString& id) const
{
    // The first match wins if an id was added twice. The pointer leads into items, so a later
    // add() may invalidate it.
    for (const Item& item : items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

QString CheckReport::statusName(Status status)
{
    switch (status) {
    case Ok:
        return QStringLiteral("ok");
    case Warning:
        return QStringLiteral("warning");
    case Error:
        return QStringLiteral("error");
    }
    return QString();
}

QString CheckReport::isoTime(const QDateTime& moment)
{
    return moment.toUTC().toString(Qt::ISODate);
}

QString CheckReport::timeText(const QDateTime& moment)
{
    // The dates follow the report's language (its catalogue), not the
    // system's, as the texts around them do.
    return DateTexts::moment(moment, QLocale(tr("en", "locale of the dates in the report")));
}
