// The configurator: hosts the OPC UA server plug-in for a configuration.
#include "ConfiguratorApplication.h"
#include "ConfiguratorOptions.h"
#include "RuntimeFolder.h"

#include <TerminationSignals.h>

#include <QApplication>

#include <cstdio>
#include <cstdlib>

// Builds with a sanitizer take everything apart at exit, so that the leak
// check sees it, however the sanitizer was switched on.
#if defined(TRV_SANITIZE) || defined(__SANITIZE_ADDRESS__)
#define TRV_FULL_TEARDOWN
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TRV_FULL_TEARDOWN
#endif
#endif

int main(int argc, char** argv)
{
    // SIGTERM, SIGINT and SIGHUP end a run in order, however far it got: the
    // generator and its private store go, the files stay whole.
    TerminationSignals::install();
    TerminationSignals::setFarewell(&ConfiguratorApplication::farewell);
    // Headless runs must not need a display. Without one Qt would abort
    // before the command line is read, so every run goes offscreen then and a
    // window run is refused in words.
    bool displayMissing = false;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        displayMissing = !ConfiguratorOptions::hasDisplay();
        if (displayMissing || ConfiguratorOptions::wantsOffscreen(argc, argv))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    RuntimeFolder runtime;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("configurator"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    ConfiguratorApplication configurator;
    configurator.setDisplayMissing(displayMissing);
#ifndef TRV_FULL_TEARDOWN
    configurator.setKeepDocumentAtExit(true);
#endif
    const int result = configurator.run(QApplication::arguments());
    // A signal that came while nothing was watching (a check, the help).
    TerminationSignals::endIfPending();
#ifndef TRV_FULL_TEARDOWN
    // A completion has saved, synced and printed everything by now; what is
    // left would only be freed, and the system does that at once.
    if (configurator.ranHeadless()) {
        runtime.remove();
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(result);
    }
#endif
    return result;
}
