/*
 * Takes the configurator's main window through a short session and grabs it at each stop. It works
 * on a temporary copy of the examples and on the plug-in loaded from its default folder. Plain
 * window states are grabbed directly after settle(), while dialogs and the question block their
 * caller and go through saveModal(). The objects depend on each other in the order they are
 * declared: plug-in host, core, session and languages, then the window in an inner block, so the
 * window is destroyed first.
 */
#include "WindowPictures.h"

#include <ConfigurationSession.h>
#include <ConfiguratorCore.h>
#include <ConfiguratorMainWindow.h>
#include <LanguageSwitcher.h>
#include <PlatformDefaults.h>
#include <PluginHost.h>
#include <RecordingMessagePresenter.h>

#include <TestFiles.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>

namespace {

// Handling one event can post others, such as a layout request after a resize, so a single pass
// may not be enough. The fixed number of rounds keeps it from running on without end.
void settle()
{
    for (int round = 0; round < 10; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool save(QWidget* window, const QString& outFolder, const QString& name, const QString& language)
{
    const QString file =
        QDir(outFolder).filePath(QStringLiteral("Configurator_%1_%2.png").arg(name, language));
    if (window->grab().save(file))
        return true;
    QTextStream(stderr) << "cannot write " << file << '\n';
    return false;
}

// Grabs the window that runs modally while open() runs, then closes it as
// Cancel would.
bool saveModal(QWidget* owner, const std::function<void()>& open, const QString& outFolder,
               const QString& name, const QString& language)
{
    // Set only by the timer's handler, so it stays false when open() returns without a modal
    // window having appeared.
    bool ok = false;
    auto* timer = new QTimer(owner);
    timer->setInterval(5);
    // Runs inside the event loop of the modal window, while open() is still waiting. The locals
    // captured by reference are therefore still alive.
    QObject::connect(timer, &QTimer::timeout, [&, timer]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Has to come before settle(), which processes events: a timer still running could enter
        // this handler again.
        timer->stop();
        settle();
        ok = save(modal, outFolder, name, language);
        // Clicking the button gives the code that asked a real Cancel answer.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (QAbstractButton* cancel = box->button(QMessageBox::Cancel))
                cancel->click();
        }
        // A message box is a QDialog too, so this is also reached after the click above. The check
        // for visibility keeps it from being rejected a second time.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            if (dialog->isVisible())
                dialog->reject();
    });
    // Started before open(), which returns only once the modal window has closed.
    timer->start();
    open();
    // The window owns the timer and would keep it longer, but its handler refers to locals of this
    // function, so it must go before they do.
    delete timer;
    if (!ok)
        QTextStream(stderr) << "no picture of " << name
                            << ": nothing opened, or it was not saved\n";
    return ok;
}

} // namespace

bool renderWindowPictures(const QString& outFolder, const QString& language)
{
    QTemporaryDir work;
    const QString configurations = work.filePath(QStringLiteral("configurations"));
    // The window is given the copy, so nothing done in the session touches the shipped examples.
    if (!work.isValid() ||
        !TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations"), configurations)) {
        QTextStream(stderr) << "cannot copy the examples\n";
        return false;
    }
    PlatformDefaults::apply(QCoreApplication::applicationDirPath());
    PluginHost host;
    QString error;
    if (!host.load(PluginHost::defaultPluginFolder(), &error)) {
        QTextStream(stderr) << error << '\n';
        return false;
    }
    // The session holds pointers to the plug-in and the core, so both are declared before it and
    // outlive it.
    ConfiguratorCore core;
    ConfigurationSession session(host.plugin(), &core);
    LanguageSwitcher languages(host.plugin());
    session.initializePlugin();
    languages.setLanguage(language);
    bool ok = true;
    {
        ConfiguratorMainWindow window(&session, &languages);
        window.setConfigurationsFolder(configurations);
        window.show();
        settle();
        ok = save(&window, outFolder, QStringLiteral("empty"), language) && ok;

        // Nothing but the certificate's first issue could ask anything here.
        RecordingMessagePresenter messages;
        const QString example = configurations + QStringLiteral("/BottlingLine");
        ok = window.openConfiguration(example) && ok;
        settle();
        ok = save(&window, outFolder, QStringLiteral("page"), language) && ok;

        // Makes a function that looks the action up only when saveModal() runs it. If there is no
        // such action, nothing opens and saveModal() returns false.
        const auto trigger = [&window](const char* name) {
            return [&window, name]() {
                if (auto* action = window.findChild<QAction*>(QLatin1String(name)))
                    action->trigger();
                else
                    QTextStream(stderr) << "the window has no action " << name << '\n';
            };
        };
        ok = saveModal(&window, trigger("m_pNewAction"), outFolder, QStringLiteral("new"),
                       language) &&
             ok;
        ok = saveModal(&window, trigger("m_pRenameAction"), outFolder, QStringLiteral("rename"),
                       language) &&
             ok;

        // The question about unsaved changes is the real box.
        if (auto* unique =
                window.findChild<QCheckBox*>(QStringLiteral("m_pUseUniqueNamespaceCheckBox")))
            unique->click();
        {
            // With no presenter installed, the question appears as a real message box that can be
            // grabbed. The previous presenter is kept and put back after the picture.
            CfgMessagePresenter* recorder = CfgMessagePresenter::install(nullptr);
            ok = saveModal(&window, trigger("m_pCloseAction"), outFolder, QStringLiteral("unsaved"),
                           language) &&
                 ok;
            CfgMessagePresenter::install(recorder);
        }
        // Closes through the session, not through the window's close action, whose question was
        // cancelled above.
        session.close();
    }
    return ok;
}
