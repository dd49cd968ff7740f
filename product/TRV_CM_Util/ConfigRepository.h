#ifndef CONFIGREPOSITORY_H
#define CONFIGREPOSITORY_H

#include "TRV_CM_Util_global.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

// One process-wide store of data that plug-ins publish for the rest of the product.
class TRV_CM_UTIL_EXPORT ConfigRepository : public QObject
{
    Q_OBJECT
public:
    static ConfigRepository* Instance();

    void setPluginData(const QString& pluginId, const QString& key, const QString& value);
    QString pluginData(const QString& pluginId, const QString& key) const;
    bool hasPluginData(const QString& pluginId, const QString& key) const;
    // What every plug-in published under key, in no particular order.
    QStringList pluginDataOfAll(const QString& key) const;
    void clear();

signals:
    void pluginDataChanged(const QString& pluginId, const QString& key, const QString& value);

private:
    ConfigRepository() = default;
    QHash<QString, QString> m_data;
};

#endif // CONFIGREPOSITORY_H
