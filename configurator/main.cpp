// The configurator: hosts the OPC UA server plug-in for a configuration.
#include "ConfiguratorApplication.h"
#include "ConfiguratorOptions.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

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
#ifndef TRV_SANITIZE
    // Sanitizer builds take everything apart, so that the leak check sees it.
    configurator.setKeepDocumentAtExit(true);
#endif
    const int result = configurator.run(QApplication::arguments());
#ifndef TRV_SANITIZE
    // A completion has saved, synced and printed everything by now; what is
    // left would only be freed, and the system does that at once.
    if (configurator.ranHeadless()) {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(result);
    }
#endif
    return result;
}
