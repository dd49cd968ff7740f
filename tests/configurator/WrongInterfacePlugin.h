#ifndef WRONGINTERFACEPLUGIN_H
#define WRONGINTERFACEPLUGIN_H

#include <QObject>

// A Qt plug-in that carries the OPC UA server plug-in's metadata but does not
// implement the configurator's plug-in interface.
class WrongInterfacePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "TRV_DD_UAServer" FILE "WrongInterfacePlugin.json")
};

#endif // WRONGINTERFACEPLUGIN_H
