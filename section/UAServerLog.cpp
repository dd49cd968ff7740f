/*
 * Builds diagnostic lines and sends them to Qt's debug output, with write taking its text from
 * line.
 */
#include "UAServerLog.h"

#include <QDebug>

QString UAServerLog::line(const char* className, const QString& message)
{
    return QString::fromLatin1(PluginId) + QStringLiteral(" - ") + QLatin1String(className) +
           QStringLiteral(" --> ") + message;
}

void UAServerLog::write(const char* className, const QString& message)
{
    // Without noquote, QDebug would wrap the text in quotes and escape special characters.
    qDebug().noquote() << line(className, message);
}
