#ifndef PLUGINHOST_H
#define PLUGINHOST_H

#include <QCoreApplication>
#include <QPluginLoader>
#include <QPointer>
#include <QString>

class TRV_CFG_PluginInterface;

// Finds the OPC UA server plug-in and loads it with QPluginLoader. Anything
// whose metadata or interface does not fit is refused before it is used.
class PluginHost
{
    Q_DECLARE_TR_FUNCTIONS(PluginHost)

public:
    static const char* const PluginFileName; // TRV_DD_UAServer.so
    static const char* const ExpectedIid;    // TRV_DD_UAServer
    static const char* const ExpectedKey;    // TRMax

    PluginHost();
    // Deletes the plug-in object (the library stays loaded: the code of
    // widgets it made may still run).
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    static QString defaultPluginFolder(); // <program folder>/plugins
    static QString pluginPath(const QString& folder);

    // Loads <folder>/TRV_DD_UAServer.so; on failure error holds a sentence
    // for the user and nothing stays loaded.
    bool load(const QString& folder, QString* error);

    TRV_CFG_PluginInterface* plugin() const { return m_plugin; }
    QString fileName() const { return m_loader.fileName(); }

private:
    QPluginLoader m_loader;
    QPointer<QObject> m_instance;
    TRV_CFG_PluginInterface* m_plugin = nullptr;
};

#endif // PLUGINHOST_H
