/*
 * Joins entries with semicolons for a one-line reason, at most five in full: seven entries give
 * five, then "and 2 more".
 */
#include "CheckItems.h"

QString CheckItems::listed(const QStringList& entries)
{
    const int shown = 5;
    if (entries.size() <= shown)
        return entries.join(QStringLiteral("; "));
    return tr("%1; and %2 more")
        .arg(entries.mid(0, shown).join(QStringLiteral("; ")))
        .arg(entries.size() - shown);
}
