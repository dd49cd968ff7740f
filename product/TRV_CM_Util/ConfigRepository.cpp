/*
 * Keeps plug-in values in one hash; a write stores first and signals second, so a directly
 * connected slot already reads the new value.
 */
#include "ConfigRepository.h"

namespace {
QString entryKey(const QString& pluginId, const QString& key)
{
    // The newline keeps "ab" with "c" apart from "a" with "bc", as long as no id holds a newline.
    return pluginId + QLatin1Char('\n') + key;
}
} // namespace

ConfigRepository* ConfigRepository::Instance()
{
    static ConfigRepository instance;
    return &instance;
}

void ConfigRepository::setPluginData(const QString& pluginId, const QString& key,
                                     const QString& value)
{
    m_data.insert(entryKey(pluginId, key), value);
    emit pluginDataChanged(pluginId, key, value);
}

QString ConfigRepository::pluginData(const QString& pluginId, const QString& key) const
{
    return m_data.value(entryKey(pluginId, key));
}

bool ConfigRepository::hasPluginData(const QString& pluginId, const QString& key) const
{
    return m_data.contains(entryKey(pluginId, key));
}

void ConfigRepository::clear()
{
    m_data.clear();
}
