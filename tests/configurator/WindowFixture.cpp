/*
 * Builds the configurator's window from its real parts over a temporary copy of a configurations
 * tree, and takes it apart again. start() creates the folder, plug-in host, core, session,
 * languages and window in that order, since later ones are given pointers to earlier ones. It
 * returns at the first failure and leaves what exists by then to stop(), which the destructor
 * calls too.
 */
#include "WindowFixture.h"

#include "ConfigurationSession.h"
#include "ConfiguratorCore.h"
#include "ConfiguratorMainWindow.h"
#include "LanguageSwitcher.h"
#include "PluginHost.h"
#include "TestFiles.h"

#include <QApplication>
#include <QDir>
#include <QTest>

WindowFixture::WindowFixture() = default;

WindowFixture::~WindowFixture()
{
    stop();
}

bool WindowFixture::start(const QString& language, QString* error,
                          const QString& configurationsFrom)
{
    m_dir.reset(new QTemporaryDir);
    if (!m_dir->isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    TestFiles::copyTree(configurationsFrom.isEmpty()
                            ? QStringLiteral(TRV_EXAMPLES_DIR "/configurations")
                            : configurationsFrom,
                        configurations());
    m_host.reset(new PluginHost);
    if (!m_host->load(qEnvironmentVariable("TRV_PLUGIN_DIR"), error))
        return false;
    m_core.reset(new ConfiguratorCore);
    m_session.reset(new ConfigurationSession(m_host->plugin(), m_core.get()));
    m_languages.reset(new LanguageSwitcher(m_host->plugin()));
    // The program's start-up order: initialize, setLanguage, getWidget.
    m_session->initializePlugin();
    if (!m_languages->setLanguage(language)) {
        *error = QStringLiteral("no catalogue for ") + language;
        return false;
    }
    m_window.reset(new ConfiguratorMainWindow(m_session.get(), m_languages.get()));
    m_window->setConfigurationsFolder(configurations());
    m_window->show();
    // A display without a window manager (Xvfb) activates nothing by itself.
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get())) {
        *error = QStringLiteral("the window did not become active");
        return false;
    }
    return true;
}

void WindowFixture::stop()
{
    // The session is closed while the plug-in and the window still exist; the members then go in
    // reverse order of creation, users before what they point to.
    if (m_session)
        m_session->close();
    m_window.reset();
    m_languages.reset();
    m_session.reset();
    m_core.reset();
    m_host.reset();
    m_dir.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString WindowFixture::configurations() const
{
    // Empty before start() and after stop(), as there is no folder then.
    return m_dir ? m_dir->filePath(QStringLiteral("configurations")) : QString();
}

QString WindowFixture::example() const
{
    return configurations() + QStringLiteral("/BottlingLine");
}

QWidget* WindowFixture::page() const
{
    return m_session ? m_session->page() : nullptr;
}

void WindowFixture::settle()
{
    // Events handled in one round may post new ones, which the next round picks up; ten rounds
    // bound the loop.
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}
