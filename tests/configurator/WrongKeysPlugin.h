#ifndef WRONGKEYSPLUGIN_H
#define WRONGKEYSPLUGIN_H

#include <QObject>

// A Qt plug-in with the right interface id but metadata keys of another product.
class WrongKeysPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "TRV_DD_UAServer" FILE "WrongKeysPlugin.json")
};

#endif // WRONGKEYSPLUGIN_H
