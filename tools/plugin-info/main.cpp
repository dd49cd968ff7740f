// Loads the plug-in library with QPluginLoader and prints what a host sees.
#include "TRV_CFG_PluginInterface.h"

#include <QApplication>
#include <QJsonDocument>
#include <QPluginLoader>
#include <QTextStream>

// Takes the library's path as an optional argument, otherwise the one from the build's plug-in
// folder. Returns 1 when the library yields no configurator plug-in, else 0.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral(TRV_PLUGIN_DIR "/TRV_DD_UAServer.so");
    QPluginLoader loader(path);
    // The metadata is read without loading the library's code, so it is printed even when the next
    // step fails.
    out << "metadata: " << QJsonDocument(loader.metaData()).toJson(QJsonDocument::Compact) << "\n";
    // instance() loads the library and gives null on failure, and the cast gives null for another
    // interface, so one check covers both.
    auto* plugin = qobject_cast<TRV_CFG_PluginInterface*>(loader.instance());
    if (!plugin) {
        err << "not a configurator plug-in: " << loader.errorString() << "\n";
        return 1;
    }
    plugin->initialize(nullptr, nullptr);
    plugin->setLanguage(QStringLiteral("en"));
    out << "id: " << plugin->getPluginId() << "\n"
        << "display name: " << plugin->getDisplayName(nullptr) << "\n"
        << "description: " << plugin->getDescription(nullptr) << "\n"
        << "type/state/group: " << plugin->getTypeCode() << "/" << plugin->getStateCode(nullptr)
        << "/" << plugin->getGroupCode() << "\n"
        << "help key: " << plugin->getOnlineHelpKey() << "\n";
    // The German name is printed only if the plug-in accepts the language.
    if (plugin->setLanguage(QStringLiteral("de")) == TRV_CFG_S_OK)
        out << "display name (de): " << plugin->getDisplayName(nullptr) << "\n";
    return 0;
}
