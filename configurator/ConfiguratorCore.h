/*
 * Holds the few values a plug-in can query and passes its change notice on as a Qt signal. The
 * program fills them through the setters, and the overrides of TRV_CFG_CoreInterface read them
 * back. The setters only store and emit nothing, so a new value is seen the next time it is asked
 * for.
 */
#ifndef CONFIGURATORCORE_H
#define CONFIGURATORCORE_H

#include "TRV_CFG_CoreInterface.h"

#include <QObject>
#include <QString>

// The configurator's side of the host contract: what a plug-in may ask about
// the open configuration. Modified notifications become a signal.
class ConfiguratorCore : public QObject, public TRV_CFG_CoreInterface
{
    Q_OBJECT

public:
    // In force until setDefaultPort() is called; 4840 is the port registered for OPC UA.
    static constexpr int DefaultUaPort = 4840;

    explicit ConfiguratorCore(QObject* parent = nullptr);
    ~ConfiguratorCore() override;

    void setConfigurationName(const QString& name) { m_configurationName = name; }
    QString configurationName() const { return m_configurationName; }
    void setConfigurationsFolder(const QString& folder) { m_configurationsFolder = folder; }
    QString configurationsFolder() const { return m_configurationsFolder; }
    // The configuration's own folder, as the plug-in forms it.
    QString configurationFolder() const;
    void setSilentSave(bool silent) { m_silentSave = silent; }
    void setDefaultPort(int port) { m_defaultPort = port; }
    int defaultPort() const { return m_defaultPort; }
    // Any text is accepted here; getBrowseStartDirectory() decides whether it names a folder.
    void setBrowseStartDirectory(const QString& directory) { m_browseStartDirectory = directory; }

    TRV_CFG_Result notifyConfigurationChanged() override;
    TRV_CFG_Result getConfigurationName(QString& name) override;
    TRV_CFG_Result getSilentSave(bool* silent) override;
    TRV_CFG_Result getIntegerSetting(int key, int* value) override;
    TRV_CFG_Result getConfigurationsFolder(QString& folder) override;
    int getBrowseStartDirectory(QString& directory) override;

    TRV_CFG_CORE_IMPLEMENT_RESERVED

signals:
    // Emitted from within notifyConfigurationChanged(), so directly connected slots run before the
    // plug-in's call returns.
    void configurationChanged();

private:
    QString m_configurationName;
    QString m_configurationsFolder;
    bool m_silentSave = false;
    int m_defaultPort = DefaultUaPort;
    QString m_browseStartDirectory;
};

#endif // CONFIGURATORCORE_H
