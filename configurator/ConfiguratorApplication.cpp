#include "ConfiguratorApplication.h"

#include "BatchImportCommand.h"
#include "BatchRequestCommand.h"
#include "CheckCommand.h"
#include "ConfigurationLock.h"
#include "ConfigurationSession.h"
#include "ConfigurationStore.h"
#include "ConfigurationSummary.h"
#include "ConfiguratorCore.h"
#include "ConfiguratorMainWindow.h"
#include "ConfiguratorOptions.h"
#include "HeadlessMessagePresenter.h"
#include "LanguageSwitcher.h"
#include "PlatformDefaults.h"
#include "PluginHost.h"
#include "ScreenshotWriter.h"

#include <CfgMessageBox.h>
#include <DiscoveryTrustExchange.h>
#include <SafeFile.h>
#include <TerminationSignals.h>
#include <UAServerSection.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// A timer this short is part of what the window is doing now (the page's
// deferred check takes 100 ms); the cursor's blinking and the like are not.
const int ShortTimerMs = 250;
// Settling never takes longer than this, whatever keeps posting.
const int SettleLimitMs = 5000;

bool shortTimerPending(const QObject* window)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        return false;
    // QTimer::singleShot's timers are children of the dispatcher; a QTimer
    // counts when it fires once.
    QList<QObject*> objects = dispatcher->children();
    for (QTimer* timer : window->findChildren<QTimer*>()) {
        if (timer->isActive() && timer->isSingleShot())
            objects.append(timer);
    }
    for (QObject* object : objects) {
        for (const QAbstractEventDispatcher::TimerInfo& timer :
             dispatcher->registeredTimers(object)) {
            if (timer.interval <= ShortTimerMs)
                return true;
        }
    }
    return false;
}

// Whether the document registers at the discovery server, as the plug-in
// reads it: an attribute that is not there means on.
bool discoveryRegistrationIn(const QDomDocument& document)
{
    const QDomElement registration =
        UAServerSection::discoveryRegistration(document.documentElement());
    return !registration.hasAttribute(UAServerSection::Enabled) ||
           UAServerSection::discoveryRegistrationEnabled(document.documentElement());
}

// Why registration went off in this run, or what is wrong with the discovery
// server's certificate while it stays on.
ConfigurationSummary::Discovery discoveryOutcome(ConfigurationSession& session,
                                                 bool registeredBefore)
{
    ConfigurationSummary::Discovery discovery;
    const QDomElement root = session.document().documentElement();
    const DiscoveryTrustExchange::Layout layout = DiscoveryTrustExchange::locate();
    if (UAServerSection::discoveryRegistrationEnabled(root)) {
        discovery.warning = layout.warning;
        return discovery;
    }
    if (!registeredBefore || !UAServerSection::serverEnabled(root))
        return discovery;
    // The host knows the plug-in only through its interface: the discovery
    // server's settings say what is missing, and the plug-in's log line on
    // standard error names the failed step.
    if (!layout.problem.isEmpty())
        discovery.disabledReason = layout.problem;
    else
        discovery.disabledReason = ConfiguratorApplication::tr(
            "the trust exchange with the discovery server failed (see the plug-in's log above)");
    return discovery;
}

} // namespace

ConfiguratorApplication::ConfiguratorApplication() : m_out(stdout), m_err(stderr) {}

ConfiguratorApplication::ConfiguratorApplication(QString* out, QString* err)
    : m_out(out, QIODevice::WriteOnly), m_err(err, QIODevice::WriteOnly)
{
}

int ConfiguratorApplication::run(const QStringList& arguments)
{
    ConfiguratorOptions options;
    switch (options.parse(arguments)) {
    case ConfiguratorOptions::ShowHelp:
        m_out << options.helpText;
        return Success;
    case ConfiguratorOptions::ShowVersion:
        m_out << options.versionText << "\n";
        return Success;
    case ConfiguratorOptions::Invalid:
        if (options.nagios)
            return CheckCommand(m_out, m_err)
                .refuse(options.error, QFileInfo(arguments.value(0)).fileName());
        m_err << options.error << "\n"
              << tr("Try \"%1 --help\".").arg(QFileInfo(arguments.value(0)).fileName()) << "\n";
        return Failure;
    case ConfiguratorOptions::Run:
        break;
    }

    // The check loads no plug-in: it reads the document and asks the section's rules.
    if (!options.checkFolder.isEmpty())
        return CheckCommand(m_out, m_err).run(options);

    // The batch commands load no plug-in either; the generator and the
    // discovery server are found where the plug-in finds them.
    if (!options.requestFolder.isEmpty() || !options.importFolder.isEmpty()) {
        PlatformDefaults::apply(QCoreApplication::applicationDirPath());
        HeadlessMessagePresenter headless;
        const int result =
            options.requestFolder.isEmpty()
                ? BatchImportCommand(m_out, m_err).run(options.importFolder, options.importInput)
                : BatchRequestCommand(m_out, m_err)
                      .run(options.requestFolder, options.requestOutput);
        m_out.flush();
        m_err.flush();
        return result;
    }

    if (m_displayMissing && options.completeFolder.isEmpty() && options.screenshotFile.isEmpty()) {
        m_err << tr("The window cannot be shown: no display is set (DISPLAY or WAYLAND_DISPLAY). "
                    "Use --complete or --screenshot, or start the configurator on a display.")
              << "\n";
        return Failure;
    }

    PlatformDefaults::apply(QCoreApplication::applicationDirPath());

    // From here on a run may issue certificates and hold a lock: a signal to
    // end it ends the generator, removes its store and the locks, and exits.
    // The event loop (the window's, a modal box's) wakes on the pipe; the
    // generator's wait and the completion's steps look themselves.
    std::unique_ptr<QSocketNotifier> signalled;
    if (TerminationSignals::isInstalled()) {
        signalled.reset(
            new QSocketNotifier(TerminationSignals::descriptor(), QSocketNotifier::Read));
        QObject::connect(signalled.get(), &QSocketNotifier::activated,
                         [] { TerminationSignals::endIfPending(); });
        TerminationSignals::endIfPending();
    }

    // No person watches a completion or a screenshot: no box may wait.
    std::unique_ptr<HeadlessMessagePresenter> headless;
    if (!options.completeFolder.isEmpty() || !options.screenshotFile.isEmpty())
        headless.reset(new HeadlessMessagePresenter);

    PluginHost host;
    QString error;
    if (!host.load(options.pluginFolder, &error)) {
        m_err << error << "\n";
        m_err.flush();
        if (!headless)
            CfgMessageBox::ShowError(error);
        return Failure;
    }

    ConfiguratorCore core;
    core.setDefaultPort(options.defaultPort);
    core.setSilentSave(!options.completeFolder.isEmpty());
    ConfigurationSession session(host.plugin(), &core);
    LanguageSwitcher languages(host.plugin());

    session.initializePlugin();
    if (!languages.setLanguage(options.language))
        m_err << tr("The language catalogue %1 is missing; the texts stay English.")
                     .arg(QDir::toNativeSeparators(
                         LanguageSwitcher::catalogueFile(options.language)))
              << "\n";
    session.page();

    int result = Success;
    if (!options.completeFolder.isEmpty()) {
        result = complete(session, options);
        if (headless && result == Success && headless->errorCount() > 0)
            result = CompletedWithErrors;
        // Without a window the page has no parent to take it along.
        delete session.page();
        m_ranHeadless = true;
    } else {
        result = window(session, languages, options);
    }
    // Run as root on another account's configuration: its files stay that
    // account's, and the user is told whose they are.
    const QStringList accounts = SafeFile::accountsWrittenFor();
    if (!accounts.isEmpty())
        m_err
            << tr("Running as root: files written for %1").arg(accounts.join(QStringLiteral(", ")))
            << "\n";
    m_out.flush();
    m_err.flush();
    return result;
}

int ConfiguratorApplication::complete(ConfigurationSession& session,
                                      const ConfiguratorOptions& options)
{
    QString error;
    // Locked and read, and the document's place checked, all before the
    // plug-in loads it: loading may issue a certificate, and a document that
    // cannot be written would never name it.
    const bool prepared = session.prepare(options.completeFolder, &error);
    // What the document on disk says, before the plug-in completes it.
    const bool registeredBefore = !prepared || discoveryRegistrationIn(session.preparedDocument());
    if (!prepared || !ConfigurationStore::canWrite(options.completeFolder, &error) ||
        !session.openPrepared(&error)) {
        session.discardPrepared();
        m_err << error << "\n";
        return Failure;
    }
    // Before the save the document is as it was; after it, whole and new.
    TerminationSignals::endIfPending();
    const ConfigurationSession::SaveResult saved = session.save(&error);
    TerminationSignals::endIfPending();
    int result = Success;
    if (saved == ConfigurationSession::Saved) {
        m_out << tr("Saved %1")
                     .arg(QDir::toNativeSeparators(
                         ConfigurationStore::documentPath(session.folder())))
              << "\n";
        if (!session.saveNote().isEmpty())
            m_err << session.saveNote() << "\n";
        const ConfigurationSummary::Discovery discovery =
            discoveryOutcome(session, registeredBefore);
        if (!discovery.disabledReason.isEmpty())
            m_err
                << tr("Discovery registration was switched off: %1.").arg(discovery.disabledReason)
                << "\n";
        if (!discovery.warning.isEmpty())
            m_err << discovery.warning << "\n";
        for (const QString& line :
             ConfigurationSummary::lines(session.document(), session.folder(), discovery))
            m_out << line << "\n";
    } else {
        m_err << error << "\n";
        result = saved == ConfigurationSession::Refused ? ValidationRefused : Failure;
    }
    m_out.flush();
    m_err.flush();
    // Deliberately never freed: taking a large tree apart costs more than the
    // whole save, and the process ends right after.
    if (m_keepDocumentAtExit)
        new QDomDocument(session.document());
    session.close();
    return result;
}

int ConfiguratorApplication::window(ConfigurationSession& session, LanguageSwitcher& languages,
                                    const ConfiguratorOptions& options)
{
    ConfiguratorMainWindow mainWindow(&session, &languages);
    mainWindow.setConfigurationsFolder(options.configurationsFolder);
    bool opened = true;
    if (!options.openFolder.isEmpty())
        opened = mainWindow.openConfiguration(options.openFolder);
    // A screenshot is drawn once, by grab(): while the window settles it is
    // shown and laid out as always but paints nothing on the screen, which
    // would draw every widget a first time for nobody.
    const bool screenshot = !options.screenshotFile.isEmpty();
    if (screenshot)
        mainWindow.setUpdatesEnabled(false);
    mainWindow.show();
    if (!screenshot)
        return QApplication::exec();

    settle(mainWindow);
    const QString file = QFileInfo(options.screenshotFile).absoluteFilePath();
    QString error;
    mainWindow.setUpdatesEnabled(true); // grab() draws nothing without
    if (!ScreenshotWriter::write(mainWindow.grab().toImage(), file, &error)) {
        m_err << tr("The screenshot cannot be written to %1.").arg(QDir::toNativeSeparators(file))
              << "\n"
              << error << "\n";
        return Failure;
    }
    m_out << tr("Screenshot: %1").arg(QDir::toNativeSeparators(file)) << "\n";
    return opened ? Success : Failure;
}

void ConfiguratorApplication::farewell(int signal)
{
    ConfigurationLock::releaseAll();
    const QString text = tr("Stopped by %1: any certificate generator still at work was ended "
                            "and its private folder removed; no file was left half-written.")
                             .arg(TerminationSignals::signalName(signal));
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
}

void ConfiguratorApplication::settle(ConfiguratorMainWindow& window)
{
    // Layouts and the page's deferred work run from posted events and short
    // timers; once none is left, the window shows what it will show.
    const QDeadlineTimer limit(SettleLimitMs);
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        if (!shortTimerPending(&window) || limit.hasExpired())
            break;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}
