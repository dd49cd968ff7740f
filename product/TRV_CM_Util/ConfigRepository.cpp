/*
 * Keeps the published values in one flat hash whose keys join plug-in id and key. Writers announce
 * each value by signal after storing it, so a slot that reads back already sees the new one.
 */
#include "ConfigRepository.h"

namespace {
QString entryKey(const QString& pluginId, const QString& key)
{
    // "plugA" and "Port" give "plugA\nPort".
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
    // An unknown entry gives a null string; hasPluginData tells it from a stored empty value.
    return m_data.value(entryKey(pluginId, key));
}

bool ConfigRepository::hasPluginData(const QString& pluginId, const QString& key) const
{
    return m_data.contains(entryKey(pluginId, key));
}

QStringList ConfigRepository::pluginDataOfAll(const QString& key) const
{
    QStringList values;
    // The leading line break keeps "Port" from matching an entry for "ServerPort".
    const QString suffix = QLatin1Char('\n') + key;
    for (auto it = m_data.constBegin(); it != m_data.constEnd(); ++it) {
        if (it.key().endsWith(suffix))
            values << it.value();
    }
    return values;
}

void ConfigRepository::clear()
{
    m_data.clear();
}
