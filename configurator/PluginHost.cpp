/*
 * Loads one Qt plug-in from a folder and hands out its configurator interface. load() checks that
 * the file exists, then that its embedded metadata names the expected interface id and key, and
 * only then creates the library's root object and casts it. m_instance and m_plugin are set
 * together at the very end, so plugin() stays null until a load has succeeded.
 */
#include "PluginHost.h"

#include "TRV_CFG_PluginInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

const char* const PluginHost::PluginFileName = "TRV_DD_UAServer.so";
const char* const PluginHost::ExpectedIid = "TRV_DD_UAServer";
const char* const PluginHost::ExpectedKey = "TRMax";

PluginHost::PluginHost() = default;

PluginHost::~PluginHost()
{
    // The QPointer turns null when the object is destroyed elsewhere, and deleting null does
    // nothing, so a host that never loaded a plug-in needs no special case.
    delete m_instance.data();
}

QString PluginHost::defaultPluginFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("plugins"));
}

QString PluginHost::pluginPath(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(PluginFileName));
}

bool PluginHost::load(const QString& folder, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // An absolute path: QPluginLoader searches the library paths for a relative one.
    const QString path = QFileInfo(pluginPath(folder)).absoluteFilePath();
    if (!QFileInfo(path).isFile())
        return fail(tr("The plug-in \"%1\" does not exist.").arg(path));

    m_loader.setFileName(path);
    // The metadata is read without running any code of the library.
    const QJsonObject meta = m_loader.metaData();
    if (meta.isEmpty())
        return fail(tr("\"%1\" is not a Qt plug-in: it carries no plug-in metadata.").arg(path));
    const QString iid = meta.value(QLatin1String("IID")).toString();
    if (iid != QLatin1String(ExpectedIid))
        return fail(tr("\"%1\" is not the OPC UA server plug-in: its interface id is \"%2\", "
                       "expected \"%3\".")
                        .arg(path, iid, QLatin1String(ExpectedIid)));
    const QJsonArray keys =
        meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
    // One match among the keys is enough. A missing MetaData or Keys entry becomes an empty array
    // and is refused here too.
    if (!keys.contains(QLatin1String(ExpectedKey)))
        return fail(tr("\"%1\" is not the OPC UA server plug-in: its metadata keys do not "
                       "contain \"%2\".")
                        .arg(path, QLatin1String(ExpectedKey)));

    // The first step that maps the library and runs its code, hence after the metadata checks.
    QObject* instance = m_loader.instance();
    if (!instance)
        return fail(
            tr("The plug-in \"%1\" cannot be loaded: %2").arg(path, m_loader.errorString()));
    auto* plugin = qobject_cast<TRV_CFG_PluginInterface*>(instance);
    if (!plugin) {
        // Unloading also deletes the root object, so instance must not be used afterwards.
        m_loader.unload();
        return fail(tr("\"%1\" does not implement the configurator plug-in interface (%2).")
                        .arg(path, QLatin1String(TRV_CFG_PluginInterface_iid)));
    }
    m_instance = instance;
    m_plugin = plugin;
    return true;
}
