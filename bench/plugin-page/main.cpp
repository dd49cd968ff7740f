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
#include <QElapsedTimer>
#include <cstdio>
#include <time.h>
static double nowms(){timespec t; clock_gettime(CLOCK_MONOTONIC,&t); return t.tv_sec*1e3+t.tv_nsec/1e6;}
static double proc0(){ timespec t; clock_gettime(CLOCK_PROCESS_CPUTIME_ID,&t); return t.tv_sec*1e3+t.tv_nsec/1e6;}

int main(int argc, char** argv)
{
    double t0=nowms(); fprintf(stderr,"cpu before main %.2f\n",proc0());
    QApplication app(argc, argv);
    fprintf(stderr,"app %.2f\n",nowms()-t0);
    const QStringList arguments = QApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "Usage: trv-bench-plugin-page PLUGIN.so\n";
        return 1;
    }
    PlatformDefaults::apply(QCoreApplication::applicationDirPath());
    AnsweringMessagePresenter presenter;

    QPluginLoader loader(arguments.at(1));
    fprintf(stderr,"pre-load %.2f\n",nowms()-t0);
    QObject* instance = loader.instance();
    fprintf(stderr,"loaded %.2f\n",nowms()-t0);
    auto* plugin = qobject_cast<TRV_CFG_PluginInterface*>(instance);
    if (!plugin) {
        err << "The plug-in " << arguments.at(1) << " cannot be loaded: " << loader.errorString()
            << "\n";
        return 1;
    }
    ConfiguratorCore core;
    plugin->initialize(nullptr, &core);
    fprintf(stderr,"init %.2f\n",nowms()-t0);
    QWidget* page = plugin->getWidget();
    fprintf(stderr,"page %.2f\n",nowms()-t0);
    if (!page) {
        err << "The plug-in gave no page.\n";
        return 1;
    }
    page->show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    page->show(); fprintf(stderr,"show %.2f\n",nowms()-t0);
    const int result = QApplication::exec();
    fprintf(stderr,"exec %.2f\n",nowms()-t0);
    // The host's order: the page, then the plug-in object; the library stays.
    delete page;
    delete instance;
    if (presenter.count() > 0)
        err << presenter.count()
            << " message boxes were answered; the last: " << presenter.lastText() << "\n";
    return result;
}
