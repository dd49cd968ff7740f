// The configurator: hosts the OPC UA server plug-in for a configuration.
#include "ConfiguratorApplication.h"
#include "ConfiguratorOptions.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Headless runs must not need a display.
    if (ConfiguratorOptions::wantsOffscreen(argc, argv) &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("configurator"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    ConfiguratorApplication configurator;
    return configurator.run(QApplication::arguments());
}
