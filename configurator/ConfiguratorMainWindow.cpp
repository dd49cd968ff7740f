#include "ConfiguratorMainWindow.h"

#include "CheckReportDialog.h"
#include "ConfigurationNameDialog.h"
#include "ConfigurationSession.h"
#include "ConfigurationStore.h"
#include "ConfiguratorCore.h"
#include "LanguageSwitcher.h"
#include "TRV_CFG_PluginInterface.h"
#include "ui_ConfiguratorMainWindow.h"

#include <CertificateHelpers.h>
#include <CfgFileDialog.h>
#include <CfgMessageBox.h>
#include <CfgOnlineHelp.h>
#include <OnlineHelpKeys.h>
#include <ProductStyle.h>

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>

ConfiguratorMainWindow::ConfiguratorMainWindow(ConfigurationSession* session,
                                               LanguageSwitcher* languages, QWidget* parent)
    : QMainWindow(parent), ui(new Ui::ConfiguratorMainWindowClass), m_session(session),
      m_languages(languages), m_pFolderLabel(new QLabel(this))
{
    // The product's windows, the plug-in's page and dialogs among them, are
    // laid out for its style.
    ProductStyle::install();
    ui->setupUi(this);
    statusBar()->addPermanentWidget(m_pFolderLabel);

    auto* languageGroup = new QActionGroup(this);
    languageGroup->addAction(ui->m_pEnglishAction);
    languageGroup->addAction(ui->m_pGermanAction);

    // The page belongs to the window from here on; it stays hidden until the
    // plug-in shows it for a configuration.
    QWidget* page = m_session->page();
    ui->m_pPageLayout->addWidget(page);
    page->hide();
    // The page overrides nothing of QWidget: its F1 is the host's to offer.
    page->installEventFilter(this);
    fitToPage(page);
    if (QIcon* icon = m_session->plugin()->getIcon(nullptr))
        setWindowIcon(*icon);

    connect(ui->m_pNewAction, SIGNAL(triggered()), this, SLOT(newSlot()));
    connect(ui->m_pOpenAction, SIGNAL(triggered()), this, SLOT(openSlot()));
    connect(ui->m_pSaveAction, SIGNAL(triggered()), this, SLOT(saveSlot()));
    connect(ui->m_pRenameAction, SIGNAL(triggered()), this, SLOT(renameSlot()));
    connect(ui->m_pCloseAction, SIGNAL(triggered()), this, SLOT(closeSlot()));
    connect(ui->m_pRefreshHostAction, SIGNAL(triggered()), this, SLOT(refreshHostSlot()));
    connect(ui->m_pCheckAction, SIGNAL(triggered()), this, SLOT(checkSlot()));
    connect(ui->m_pQuitAction, SIGNAL(triggered()), this, SLOT(close()));
    connect(ui->m_pHelpAction, SIGNAL(triggered()), this, SLOT(helpSlot()));
    connect(ui->m_pPageHelpAction, SIGNAL(triggered()), this, SLOT(pageHelpSlot()));
    connect(ui->m_pEnglishAction, SIGNAL(triggered()), this, SLOT(englishSlot()));
    connect(ui->m_pGermanAction, SIGNAL(triggered()), this, SLOT(germanSlot()));
    connect(m_session, SIGNAL(stateChanged()), this, SLOT(sessionStateChangedSlot()));
    connect(m_session, SIGNAL(modifiedChanged(bool)), this, SLOT(modifiedChangedSlot(bool)));
    // Every edit makes what the status bar said about the last save or
    // refusal stale.
    connect(m_session->core(), SIGNAL(configurationChanged()), statusBar(), SLOT(clearMessage()));
    connect(m_languages, SIGNAL(languageChanged(QString)), this,
            SLOT(languageChangedSlot(QString)));

    languageChangedSlot(m_languages->language());
    sessionStateChangedSlot();
}

ConfiguratorMainWindow::~ConfiguratorMainWindow()
{
    // Before ui is deleted: the connections are still live here, and a stateChanged() sent while
    // closing runs sessionStateChangedSlot(), which uses ui.
    m_session->close();
    delete ui;
}

void ConfiguratorMainWindow::setConfigurationsFolder(const QString& folder)
{
    m_configurationsFolder = folder;
}

bool ConfiguratorMainWindow::newConfiguration(const QString& name)
{
    QString error;
    // Asked first, so that an unusable name is refused before the user has to decide about unsaved
    // changes.
    if (!ConfigurationStore::canCreate(m_configurationsFolder, name, &error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    // Ahead of create(), so that a cancelled question leaves no new folder behind.
    if (!mayClose())
        return false;
    // Made before the open one is closed: a configuration that cannot be
    // made leaves the user with what was open.
    const QString folder = QDir(m_configurationsFolder).filePath(name);
    if (!ConfigurationStore::create(m_configurationsFolder, name, &error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    if (!m_session->prepare(folder, &error)) {
        // Nothing half made stays behind to refuse the name the next time.
        QDir(folder).removeRecursively();
        CfgMessageBox::ShowError(error);
        return false;
    }
    // The point of no return: if openPrepared() fails after this, the former configuration is no
    // longer open.
    m_session->close();
    if (!m_session->openPrepared(&error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    // Shown last, because sessionStateChangedSlot() clears the status bar and would wipe an
    // earlier message.
    statusBar()->showMessage(tr("Created the configuration \"%1\".").arg(name));
    return true;
}

bool ConfiguratorMainWindow::openConfiguration(const QString& folder)
{
    QString error;
    // Prepared before any question is asked: a folder that cannot be read costs the user neither
    // an answer nor the open configuration.
    if (!m_session->prepare(folder, &error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    // Tells whether mayClose() wrote the old configuration. This matters when folder is the one
    // already open: what was prepared then predates the save and has to be read again. After
    // Discard nothing was written, so the first reading stands.
    bool saved = false;
    if (!mayClose(&saved)) {
        // A cancelled switch must give up what prepare() took; the open configuration goes on
        // unchanged.
        m_session->discardPrepared();
        return false;
    }
    // Saving may just have rewritten the document that was read.
    if (saved && !m_session->prepare(folder, &error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    m_session->close();
    if (!m_session->openPrepared(&error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    return true;
}

bool ConfiguratorMainWindow::saveConfiguration()
{
    if (!m_session->isOpen())
        return false;
    QString error;
    switch (m_session->save(&error)) {
    case ConfigurationSession::Saved:
        statusBar()->showMessage(tr("Saved %1.")
                                     .arg(QDir::toNativeSeparators(
                                         ConfigurationStore::documentPath(m_session->folder()))));
        if (!m_session->saveNote().isEmpty())
            CfgMessageBox::ShowWarning(m_session->saveNote());
        return true;
    case ConfigurationSession::Refused:
        // The page has told the user what to correct.
        statusBar()->showMessage(error);
        return false;
    case ConfigurationSession::WriteFailed:
        CfgMessageBox::ShowError(error);
        return false;
    }
    return false;
}

bool ConfiguratorMainWindow::renameConfiguration(const QString& newName)
{
    if (!m_session->isOpen())
        return false;
    // The OPC UA server may not cope with such a name: asked before the
    // folder moves, while Cancel still leaves everything as it was.
    if (newName != m_session->name() && !CertificateHelpers::isStringUriUnreserved(newName) &&
        CfgMessageBox::ShowWarning(
            tr("The name \"%1\" holds characters outside a-z, A-Z, 0-9, '-', '.', '_', '~' and "
               "space. The OPC UA server may not work with such a configuration name.\n"
               "Rename the configuration anyway?")
                .arg(newName),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) != QMessageBox::Ok)
        return false;
    QString error;
    if (!m_session->rename(newName, &error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    // Renamed, but another configurator took the lock in the new place.
    if (!error.isEmpty())
        CfgMessageBox::ShowWarning(error);
    return true;
}

// Returns whether the caller may go on to close, but closes nothing itself. With nothing open or
// nothing modified it agrees without a question. If given, *saved is reset first, so it is defined
// on each way out, and becomes true only after a save that succeeded, not after Discard.
bool ConfiguratorMainWindow::mayClose(bool* saved)
{
    if (saved)
        *saved = false;
    if (!m_session->isOpen() || !m_session->isModified())
        return true;
    const QMessageBox::StandardButton answer = CfgMessageBox::ShowWarning(
        tr("The configuration \"%1\" has unsaved changes.\nDo you want to save them?")
            .arg(m_session->name()),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save) {
        if (!saveConfiguration())
            return false;
        if (saved)
            *saved = true;
    }
    return true;
}

bool ConfiguratorMainWindow::closeConfiguration()
{
    // With nothing open mayClose() agrees at once, so this returns true and the window can close.
    if (!mayClose())
        return false;
    m_session->close();
    return true;
}

void ConfiguratorMainWindow::closeEvent(QCloseEvent* event)
{
    if (closeConfiguration())
        event->accept();
    else
        event->ignore();
}

// A language change reaches the window as an event. updateTitle() follows retranslateUi() because
// the form may set a title of its own, and because the title holds a translated word.
void ConfiguratorMainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        updateTitle();
    }
    QMainWindow::changeEvent(event);
}

void ConfiguratorMainWindow::newSlot()
{
    // A name New refused comes back in the dialog to be corrected.
    QString name;
    while (
        ConfigurationNameDialog::getName(this, tr("New configuration"),
                                         tr("Name of the new configuration (a folder in %1):")
                                             .arg(QDir::toNativeSeparators(m_configurationsFolder)),
                                         &name)) {
        if (newConfiguration(name))
            break;
    }
}

void ConfiguratorMainWindow::openSlot()
{
    const QString file = CfgFileDialog::getOpenFileName(
        this, tr("Open configuration"), m_configurationsFolder,
        tr("Configuration documents (%1)")
            .arg(QLatin1String(ConfigurationStore::DocumentFileName)));
    // The user picks the document, but a configuration is addressed by its folder, so a document
    // in /c/A opens /c/A. An empty result means the dialog was cancelled.
    if (!file.isEmpty())
        openConfiguration(QFileInfo(file).absolutePath());
}

void ConfiguratorMainWindow::saveSlot()
{
    saveConfiguration();
}

void ConfiguratorMainWindow::renameSlot()
{
    // A name the rename refused comes back in the dialog to be corrected.
    QString name = m_session->name();
    while (ConfigurationNameDialog::getName(this, tr("Rename configuration"), tr("New name:"),
                                            &name)) {
        if (renameConfiguration(name))
            break;
    }
}

void ConfiguratorMainWindow::closeSlot()
{
    closeConfiguration();
}

void ConfiguratorMainWindow::refreshHostSlot()
{
    if (!m_session->isOpen())
        return;
    m_session->requestHostRefresh();
    statusBar()->showMessage(
        tr("The host name of this computer is taken over when the configuration is saved."));
}

void ConfiguratorMainWindow::checkSlot()
{
    if (m_session->isOpen())
        CheckReportDialog::showReport(this, m_session->folder(), m_session->isModified());
}

void ConfiguratorMainWindow::helpSlot()
{
    CfgOnlineHelp::show(OnlineHelpKeys::Configurator, this);
}

void ConfiguratorMainWindow::pageHelpSlot()
{
    if (m_session->isOpen())
        CfgOnlineHelp::show(m_session->plugin()->getOnlineHelpKey(), this);
}

bool ConfiguratorMainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Key events the page's widgets leave alone reach the page on their way
    // up. Taking the override keeps the window's own F1 from firing; the key
    // press that follows opens the page's topic.
    if (watched == m_session->page() &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::HelpContents)) {
        event->accept();
        if (event->type() == QEvent::KeyPress)
            pageHelpSlot();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void ConfiguratorMainWindow::englishSlot()
{
    switchLanguage(QLatin1String(LanguageSwitcher::English));
}

void ConfiguratorMainWindow::germanSlot()
{
    switchLanguage(QLatin1String(LanguageSwitcher::German));
}

void ConfiguratorMainWindow::switchLanguage(const QString& language)
{
    if (!m_languages->setLanguage(language))
        CfgMessageBox::ShowError(
            tr("The language catalogue %1 is missing or damaged.")
                .arg(QDir::toNativeSeparators(LanguageSwitcher::catalogueFile(language))));
}

void ConfiguratorMainWindow::sessionStateChangedSlot()
{
    // Opened, closed or renamed: nothing said before is about this state.
    statusBar()->clearMessage();
    // The next New or Open starts beside this configuration: opening /work/A makes this /work.
    // After a close the last value stays.
    if (m_session->isOpen())
        m_configurationsFolder = QFileInfo(m_session->folder()).absolutePath();
    ui->m_pStack->setCurrentWidget(m_session->isOpen() ? static_cast<QWidget*>(ui->m_pPageArea)
                                                       : ui->m_pEmptyPage);
    // A configuration's page may show more lines (certificate, discovery)
    // than the empty one asked room for.
    if (m_session->isOpen())
        fitToPage(m_session->page());
    // Ahead of setWindowModified(), which shows its mark at the [*] placeholder that updateTitle()
    // puts into the title.
    updateTitle();
    setWindowModified(m_session->isModified());
    updateActions();
}

void ConfiguratorMainWindow::modifiedChangedSlot(bool modified)
{
    // The plug-in may report a change while the configuration is being opened,
    // before the title names it.
    statusBar()->clearMessage();
    updateTitle();
    setWindowModified(modified);
}

void ConfiguratorMainWindow::languageChangedSlot(const QString& language)
{
    // Set from the language in force, not from the click, so the start-up language is marked as
    // well. setChecked() does not emit triggered(), so this cannot lead back into englishSlot() or
    // germanSlot().
    ui->m_pEnglishAction->setChecked(language == QLatin1String(LanguageSwitcher::English));
    ui->m_pGermanAction->setChecked(language == QLatin1String(LanguageSwitcher::German));
}

void ConfiguratorMainWindow::fitToPage(QWidget* page)
{
    // The page's texts do not wrap: give it the room it asks for where the
    // screen has it, and let the scroll area take the rest. Never smaller
    // than the window is: the user may have made it larger.
    QSize size = page->sizeHint();
    // Leaves room for both scroll bars, so that one appearing does not take space from the page
    // and call up the other.
    size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    size.rheight() += menuBar()->sizeHint().height() + statusBar()->sizeHint().height() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The order decides who wins: first the larger of page and window, then the screen as upper
    // limit. If the page needs 916 x 758 and the window is 1000 x 600, this gives 1000 x 758; a
    // screen with 1366 x 728 available cuts it to 1000 x 728.
    size = size.expandedTo(this->size());
    // The offscreen platform's screen is only nominal.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && QGuiApplication::platformName() != QLatin1String("offscreen"))
        size = size.boundedTo(screen->availableGeometry().size());
    resize(size);
}

void ConfiguratorMainWindow::updateTitle()
{
    const QString program = tr("Configurator");
    if (!m_session->name().isEmpty()) {
        // The two-argument arg() replaces both markers in one pass, so a configuration name that
        // contains "%2" is shown as it is.
        setWindowTitle(QStringLiteral("%1[*] - %2").arg(m_session->name(), program));
        m_pFolderLabel->setText(QDir::toNativeSeparators(m_session->folder()));
    } else {
        setWindowTitle(program);
        m_pFolderLabel->clear();
    }
}

void ConfiguratorMainWindow::updateActions()
{
    const bool open = m_session->isOpen();
    ui->m_pSaveAction->setEnabled(open);
    ui->m_pRenameAction->setEnabled(open);
    ui->m_pCloseAction->setEnabled(open);
    ui->m_pRefreshHostAction->setEnabled(open);
    ui->m_pCheckAction->setEnabled(open);
    ui->m_pPageHelpAction->setEnabled(open);
}
