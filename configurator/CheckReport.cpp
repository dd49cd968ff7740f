/*
 * Answers lookups on a check report: how many items have a status, which item has an id, and the
 * fixed word for a status.
 */
#include "CheckReport.h"

int CheckReport::count(Status status) const
{
    int n = 0;
    for (const Item& item : items) {
        if (item.status == status)
            ++n;
    }
    return n;
}

// The first match wins. The pointer leads into items, so changing that list can invalidate it.
const CheckReport::Item* CheckReport::item(const QString& id) const
{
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
