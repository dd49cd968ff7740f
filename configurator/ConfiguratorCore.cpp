/*
 * Answers a plug-in's queries from fields the program has set, writing the answer through the
 * argument and returning 0, or returning a non-zero code with the argument left untouched.
 */
#include "ConfiguratorCore.h"

#include <QDir>
#include <QFileInfo>

ConfiguratorCore::ConfiguratorCore(QObject* parent) : QObject(parent) {}

ConfiguratorCore::~ConfiguratorCore() = default;

QString ConfiguratorCore::configurationFolder() const
{
    // Both parts must be set first: with both empty the result is a bare separator, not an empty
    // string.
    return m_configurationsFolder + QDir::separator() + m_configurationName;
}

TRV_CFG_Result ConfiguratorCore::notifyConfigurationChanged()
{
    emit configurationChanged();
    return 0;
}

TRV_CFG_Result ConfiguratorCore::getConfigurationName(QString& name)
{
    name = m_configurationName;
    return 0;
}

TRV_CFG_Result ConfiguratorCore::getSilentSave(bool* silent)
{
    if (!silent)
        return 0x80400000u;
    *silent = m_silentSave;
    return 0;
}

TRV_CFG_Result ConfiguratorCore::getIntegerSetting(int key, int* value)
{
    // The default port is the one setting known here; another key gets the same code as a null
    // pointer.
    if (!value || key != TRV_CFG_SETTING_DEFAULT_UA_PORT)
        return 0x80400000u;
    *value = m_defaultPort;
    return 0;
}

TRV_CFG_Result ConfiguratorCore::getConfigurationsFolder(QString& folder)
{
    folder = m_configurationsFolder;
    return 0;
}

int ConfiguratorCore::getBrowseStartDirectory(QString& directory)
{
    // Checked at each call, so a folder deleted since it was set counts as none.
    if (m_browseStartDirectory.isEmpty() || !QFileInfo(m_browseStartDirectory).isDir())
        return 1;
    directory = m_browseStartDirectory;
    return 0;
}
