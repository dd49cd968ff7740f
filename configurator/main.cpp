// The configurator: hosts the OPC UA server plug-in for a configuration.
#include "ConfiguratorApplication.h"
#include "ConfiguratorOptions.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Headless runs must not need a display. Without one Qt would abort
    // before the command line is read, so every run goes offscreen then and a
    // window run is refused in words.
    bool displayMissing = false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        displayMissing = !ConfiguratorOptions::hasDisplay();
        if (displayMissing || ConfiguratorOptions::wantsOffscreen(argc, argv))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("configurator"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    ConfiguratorApplication configurator;
    configurator.setDisplayMissing(displayMissing);
    return configurator.run(QApplication::arguments());
}
