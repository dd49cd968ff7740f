#ifndef UASERVERLOG_H
#define UASERVERLOG_H

#include <QString>

// Diagnostic lines in the plug-in's one shape:
// "TRV_DD_UAServer - <class> --> <message>" on Qt's debug output.
class UAServerLog
{
public:
    static constexpr const char* PluginId = "TRV_DD_UAServer";
    static constexpr const char* PluginClass = "TRV_CFG_DestUAServerPluginClass";

    static QString line(const char* className, const QString& message);
    static void write(const char* className, const QString& message);
};

#endif // UASERVERLOG_H
