// trv-bench-plugin-page PLUGIN.so
// Loads the plug-in with QPluginLoader, hands it the configurator's core
// (initialize), takes its page (getWidget), shows it and quits as soon as the
// event loop runs: the plug-in's start-up as the host meets it.
#include "AnsweringMessagePresenter.h"
#include "ConfiguratorCore.h"
#include "PlatformDefaults.h"
#include "TRV_CFG_PluginInterface.h"

#include <QApplication>
#include <QPluginLoader>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "Usage: trv-bench-plugin-page PLUGIN.so\n";
        return 1;
    }
    PlatformDefaults::apply(QCoreApplication::applicationDirPath());
    AnsweringMessagePresenter presenter;

    QPluginLoader loader(arguments.at(1));
    QObject* instance = loader.instance();
    auto* plugin = qobject_cast<TRV_CFG_PluginInterface*>(instance);
    if (!plugin) {
        err << "The plug-in " << arguments.at(1) << " cannot be loaded: " << loader.errorString()
            << "\n";
        return 1;
    }
    ConfiguratorCore core;
    plugin->initialize(nullptr, &core);
    QWidget* page = plugin->getWidget();
    if (!page) {
        err << "The plug-in gave no page.\n";
        return 1;
    }
    page->show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int result = QApplication::exec();
    // The host's order: the page, then the plug-in object; the library stays.
    delete page;
    delete instance;
    if (presenter.count() > 0)
        err << presenter.count()
            << " message boxes were answered; the last: " << presenter.lastText() << "\n";
    return result;
}
