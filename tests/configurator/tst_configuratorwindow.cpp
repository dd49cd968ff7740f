// The configurator's window driven in-process, hosting the real plug-in
// module: edits on the page reach the file on disk only through Save.
#include "CheckReportDialog.h"
#include "ConfigurationSession.h"
#include "ConfiguratorCore.h"
#include "ConfiguratorMainWindow.h"
#include "LanguageSwitcher.h"
#include "PluginHost.h"
#include "RecordingMessagePresenter.h"

#include <UAServerSection.h>

#include <CfgFileDialog.h>

#include "ExampleFiles.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>
#include <TestMessages.h>

#include <memory>

using S = UAServerSection;

namespace {

QDomElement identityOnDisk(const QString& folder)
{
    QDomDocument document;
    document.setContent(ExampleFiles::readAll(folder + QStringLiteral("/configuration.xml")));
    return document.documentElement()
        .firstChildElement(S::GW410)
        .firstChildElement(S::UA_Server)
        .firstChildElement(S::Identity);
}

QString certificateOnDisk(const QString& folder)
{
    QDomDocument document;
    document.setContent(ExampleFiles::readAll(folder + QStringLiteral("/configuration.xml")));
    return document.documentElement()
        .firstChildElement(S::GW410)
        .firstChildElement(S::UA_Server)
        .firstChildElement(S::Certificates)
        .attribute(S::ApplicationCertificate);
}

} // namespace

class tst_ConfiguratorWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editServerNameAndSave();
    void refusedSaveKeepsTheFile();
    void closingUnsavedWorkAsks_data();
    void closingUnsavedWorkAsks();
    void quittingUnsavedWorkAsks();
    void openThroughTheMenu();
    void openFailureIsReported_data();
    void openFailureIsReported();
    void newConfiguration();
    void newConfigurationRefusesBadNames_data();
    void newConfigurationRefusesBadNames();
    void renameMovesTheFolder();
    void renameOntoAnExistingConfigurationFails();
    void hostRefreshReissuesTheCertificate();
    void checkShowsTheReport_data();
    void checkShowsTheReport();
    void checkOfAnUnreadableDocumentIsReported();
    void languageSwitchesLive();

private:
    QString configurations() const { return m_dir->filePath(QStringLiteral("configurations")); }
    QString example() const { return configurations() + QStringLiteral("/BottlingLine"); }
    QAction* action(const char* name) const
    {
        return m_window->findChild<QAction*>(QLatin1String(name));
    }
    QLineEdit* field(const char* name) const
    {
        return m_window->findChild<QLineEdit*>(QLatin1String(name));
    }
    // Replaces a field's text as typing does.
    void type(QLineEdit* edit, const QString& text)
    {
        QVERIFY(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessagePresenter> m_presenter;
    std::unique_ptr<PluginHost> m_host;
    std::unique_ptr<ConfiguratorCore> m_core;
    std::unique_ptr<ConfigurationSession> m_session;
    std::unique_ptr<LanguageSwitcher> m_languages;
    std::unique_ptr<ConfiguratorMainWindow> m_window;
};

void tst_ConfiguratorWindow::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    ExampleFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations"), configurations());
    m_presenter.reset(new RecordingMessagePresenter);

    m_host.reset(new PluginHost);
    QString error;
    QVERIFY2(m_host->load(qEnvironmentVariable("TRV_PLUGIN_DIR"), &error), qPrintable(error));
    m_core.reset(new ConfiguratorCore);
    m_session.reset(new ConfigurationSession(m_host->plugin(), m_core.get()));
    m_languages.reset(new LanguageSwitcher(m_host->plugin()));
    // The host's start-up order: initialize, setLanguage, getWidget.
    m_session->initializePlugin();
    m_languages->setLanguage(QStringLiteral("en"));
    m_window.reset(new ConfiguratorMainWindow(m_session.get(), m_languages.get()));
    m_window->setConfigurationsFolder(configurations());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_ConfiguratorWindow::cleanup()
{
    CfgFileDialog::setHandler(CfgFileDialog::Handler());
    m_window.reset();
    m_languages.reset();
    m_session.reset();
    m_core.reset();
    m_host.reset();
    m_presenter.reset();
    m_dir.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList leaked = QApplication::topLevelWidgets();
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.value(0) ? leaked.value(0)->objectName() : ""));
}

void tst_ConfiguratorWindow::editServerNameAndSave()
{
    QVERIFY(m_window->openConfiguration(example()));
    const QString certificateBefore = certificateOnDisk(example());
    QVERIFY(m_window->isWindowModified()); // completed with defaults on opening
    QVERIFY(action("m_pSaveAction")->isEnabled());
    action("m_pSaveAction")->trigger();
    QVERIFY(!m_window->isWindowModified());
    const QByteArray saved = ExampleFiles::readAll(example() + "/configuration.xml");

    QLineEdit* name = field("m_pServerNameLineEdit");
    QVERIFY(name && name->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Bottling_Line_UA_Server"));
    type(name, QStringLiteral("FillingStation"));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("BottlingLine[*]")));
    // Nothing reaches the disk before Save.
    QCOMPARE(ExampleFiles::readAll(example() + "/configuration.xml"), saved);

    action("m_pSaveAction")->trigger();
    // The save says once that clients must trust the new certificate.
    QCOMPARE(m_presenter->boxes.size(), 1);
    QCOMPARE(m_presenter->boxes[0].kind, CfgMessagePresenter::Information);
    QVERIFY2(m_presenter->boxes[0].text.contains(QStringLiteral("must trust the new one")),
             qPrintable(m_presenter->boxes[0].text));
    QVERIFY(!m_window->isWindowModified());
    QCOMPARE(identityOnDisk(example()).attribute(S::UAServerName),
             QStringLiteral("FillingStation"));
    // A new name means a new certificate.
    const QString certificate = certificateOnDisk(example());
    QVERIFY(certificate.contains(QStringLiteral("FillingStation")));
    QVERIFY(certificate != certificateBefore);
    QVERIFY(QFile::exists(QDir(example()).filePath(certificate)));
}

void tst_ConfiguratorWindow::refusedSaveKeepsTheFile()
{
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(m_window->saveConfiguration());
    const QByteArray saved = ExampleFiles::readAll(example() + "/configuration.xml");

    QLineEdit* endpoint = field("m_pServerEndpointLineEdit");
    type(endpoint, endpoint->text().replace(QStringLiteral(":4841/"), QStringLiteral(":80/")));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(!m_window->saveConfiguration());
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY(m_presenter->boxes[0].text.contains(QStringLiteral("Port number")));
    QCOMPARE(ExampleFiles::readAll(example() + "/configuration.xml"), saved);
    QVERIFY(m_window->isWindowModified());
}

void tst_ConfiguratorWindow::closingUnsavedWorkAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("cancel keeps it open") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard closes without writing") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("save writes and closes") << int(QMessageBox::Save) << true << true;
}

void tst_ConfiguratorWindow::closingUnsavedWorkAsks()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(m_window->saveConfiguration());
    type(field("m_pServerNameLineEdit"), QStringLiteral("Changed"));
    const QByteArray saved = ExampleFiles::readAll(example() + "/configuration.xml");

    m_presenter->answers << QMessageBox::StandardButton(answer);
    action("m_pCloseAction")->trigger();
    // Saving tells about the new certificate the new name needs.
    QCOMPARE(m_presenter->boxes.size(), written ? 2 : 1);
    QVERIFY(m_presenter->boxes[0].text.contains(QStringLiteral("unsaved changes")));
    QCOMPARE(m_presenter->boxes[0].defaultButton, QMessageBox::Save);
    QCOMPARE(m_session->isOpen(), !closed);
    QCOMPARE(action("m_pSaveAction")->isEnabled(), !closed);
    QCOMPARE(ExampleFiles::readAll(example() + "/configuration.xml") != saved, written);
    if (closed) {
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Configurator"));
    }
}

void tst_ConfiguratorWindow::quittingUnsavedWorkAsks()
{
    QVERIFY(m_window->openConfiguration(example()));
    m_presenter->answers << QMessageBox::Cancel;
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_presenter->boxes.size(), 1);

    m_presenter->answers << QMessageBox::Discard;
    action("m_pQuitAction")->trigger();
    QVERIFY(!m_window->isVisible());
    QVERIFY(!m_session->isOpen());
}

void tst_ConfiguratorWindow::openThroughTheMenu()
{
    QString askedIn;
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString& directory, const QString&) {
            askedIn = directory;
            return example() + QStringLiteral("/configuration.xml");
        });
    action("m_pOpenAction")->trigger();
    QCOMPARE(askedIn, configurations());
    QVERIFY(m_session->isOpen());
    QCOMPARE(m_session->name(), QStringLiteral("BottlingLine"));
    QCOMPARE(field("m_pServerNameLineEdit")->text(), QStringLiteral("Bottling_Line_UA_Server"));
    QVERIFY(m_presenter->boxes.isEmpty());
}

void tst_ConfiguratorWindow::openFailureIsReported_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "Missing" << QByteArray() << "does not exist";
    QTest::newRow("not XML") << "Broken" << QByteArray("<TRVConfiguration>") << "not an XML";
    QTest::newRow("wrong root") << "Foreign" << QByteArray("<Project/>") << "root element";
}

void tst_ConfiguratorWindow::openFailureIsReported()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    const QString path = configurations() + QLatin1Char('/') + folder;
    if (!document.isEmpty()) {
        QDir().mkpath(path);
        QFile file(path + "/configuration.xml");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
    }
    QVERIFY(!m_window->openConfiguration(path));
    QCOMPARE(m_presenter->boxes.size(), 1);
    QCOMPARE(m_presenter->boxes[0].kind, CfgMessagePresenter::Error);
    QVERIFY2(m_presenter->boxes[0].text.contains(message), qPrintable(m_presenter->boxes[0].text));
    QVERIFY(!m_session->isOpen());
    QVERIFY(!action("m_pSaveAction")->isEnabled());
    QVERIFY(!field("m_pServerNameLineEdit")->isVisible());
}

void tst_ConfiguratorWindow::newConfiguration()
{
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    const QString folder = configurations() + "/Plant";
    QVERIFY(QFile::exists(folder + "/configuration.xml"));
    QCOMPARE(m_session->name(), QStringLiteral("Plant"));
    QCOMPARE(field("m_pServerNameLineEdit")->text(), S::defaultServerName("Plant"));
    QVERIFY(m_window->saveConfiguration());
    QCOMPARE(identityOnDisk(folder).attribute(S::UAServerName), S::defaultServerName("Plant"));
}

void tst_ConfiguratorWindow::newConfigurationRefusesBadNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << ""
                           << "needs a name";
    QTest::newRow("path") << "a/b"
                          << "cannot be the name of a folder";
    QTest::newRow("parent") << ".."
                            << "cannot be the name of a folder";
    QTest::newRow("existing") << "BottlingLine"
                              << "already exists";
}

void tst_ConfiguratorWindow::newConfigurationRefusesBadNames()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    const QByteArray example = ExampleFiles::readAll(this->example() + "/configuration.xml");
    QVERIFY(!m_window->newConfiguration(name));
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY2(m_presenter->boxes[0].text.contains(message), qPrintable(m_presenter->boxes[0].text));
    QVERIFY(!m_session->isOpen());
    QCOMPARE(QDir(configurations()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"BottlingLine"});
    QCOMPARE(ExampleFiles::readAll(this->example() + "/configuration.xml"), example);
}

void tst_ConfiguratorWindow::renameMovesTheFolder()
{
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    QVERIFY(m_window->saveConfiguration());
    const QString oldCertificate = certificateOnDisk(configurations() + "/Plant");

    QVERIFY(m_window->renameConfiguration(QStringLiteral("Works")));
    const QString folder = configurations() + "/Works";
    QVERIFY(!QFile::exists(configurations() + "/Plant"));
    QVERIFY(QFile::exists(folder + "/configuration.xml"));
    QCOMPARE(m_session->folder(), folder);
    QVERIFY(m_window->isWindowModified());
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("Works[*]")));
    // The plug-in carried the rename into the defaults that follow the name.
    QCOMPARE(field("m_pServerNameLineEdit")->text(), S::defaultServerName("Works"));

    QVERIFY(m_window->saveConfiguration());
    const QDomElement identity = identityOnDisk(folder);
    QCOMPARE(identity.attribute(S::UAServerName), S::defaultServerName("Works"));
    QCOMPARE(identity.attribute(S::UAServerEndPointSuffix), S::defaultEndPointSuffix("Works"));
    const QString certificate = certificateOnDisk(folder);
    QVERIFY(certificate != oldCertificate);
    QVERIFY(QFile::exists(QDir(folder).filePath(certificate)));
}

void tst_ConfiguratorWindow::renameOntoAnExistingConfigurationFails()
{
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    QVERIFY(!m_window->renameConfiguration(QStringLiteral("BottlingLine")));
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY(m_presenter->boxes[0].text.contains(QStringLiteral("already exists")));
    QCOMPARE(m_session->name(), QStringLiteral("Plant"));
    QVERIFY(QFile::exists(configurations() + "/Plant/configuration.xml"));
    QVERIFY(QFile::exists(example() + "/configuration.xml"));
}

void tst_ConfiguratorWindow::hostRefreshReissuesTheCertificate()
{
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(m_window->saveConfiguration());
    const QString before = certificateOnDisk(example());
    QVERIFY(!m_window->isWindowModified());

    // The section already names this computer: the certificate still fits.
    action("m_pRefreshHostAction")->trigger();
    QVERIFY(m_window->isWindowModified());
    QVERIFY(m_window->saveConfiguration());
    QCOMPARE(certificateOnDisk(example()), before);
    QVERIFY(m_presenter->boxes.isEmpty());
}

void tst_ConfiguratorWindow::checkShowsTheReport_data()
{
    QTest::addColumn<bool>("saved");
    QTest::newRow("saved") << true;
    QTest::newRow("unsaved changes") << false;
}

void tst_ConfiguratorWindow::checkShowsTheReport()
{
    QFETCH(bool, saved);
    QVERIFY(!action("m_pCheckAction")->isEnabled()); // nothing to check yet
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(action("m_pCheckAction")->isEnabled());
    if (saved)
        QVERIFY(m_window->saveConfiguration());
    QCOMPARE(m_window->isWindowModified(), !saved);
    QGuiApplication::clipboard()->clear();

    // The user reads the report, copies it and closes the dialog.
    QString shown;
    QString copied;
    bool unsavedNoteShown = false;
    bool answered = false;
    auto* watch = new QTimer(m_window.get());
    watch->setInterval(5);
    connect(watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CheckReportDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        watch->stop();
        answered = true;
        shown = dialog->findChild<QPlainTextEdit*>("m_pReportView")->toPlainText();
        unsavedNoteShown = dialog->findChild<QLabel*>("m_pUnsavedLabel")->isVisible();
        QTest::mouseClick(dialog->findChild<QPushButton*>("m_pCopyButton"), Qt::LeftButton);
        copied = QGuiApplication::clipboard()->text();
        dialog->findChild<QDialogButtonBox*>("m_pButtonBox")
            ->button(QDialogButtonBox::Close)
            ->click();
    });
    watch->start();
    const QByteArray before = ExampleFiles::readAll(example() + "/configuration.xml");
    action("m_pCheckAction")->trigger();
    delete watch;

    QVERIFY(answered);
    QVERIFY2(shown.contains("[certificate.present]"), qPrintable(shown));
    // On disk the unsaved example names no certificate yet.
    QCOMPARE(shown.contains("[certificate.uri]"), saved);
    QVERIFY(shown.contains("Connection card"));
    QVERIFY(shown.contains("opc.tcp://"));
    QCOMPARE(copied, shown);
    QCOMPARE(unsavedNoteShown, !saved);
    // Checking is not saving.
    QCOMPARE(ExampleFiles::readAll(example() + "/configuration.xml"), before);
    QCOMPARE(m_window->isWindowModified(), !saved);
    QVERIFY(m_presenter->boxes.isEmpty());
}

void tst_ConfiguratorWindow::checkOfAnUnreadableDocumentIsReported()
{
    QVERIFY(m_window->openConfiguration(example()));
    QFile document(example() + "/configuration.xml");
    QVERIFY(document.open(QIODevice::WriteOnly | QIODevice::Truncate));
    document.write("no XML");
    document.close();

    action("m_pCheckAction")->trigger();
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY2(m_presenter->boxes[0].text.contains("is not an XML document"),
             qPrintable(m_presenter->boxes[0].text));
    QCOMPARE(ExampleFiles::readAll(example() + "/configuration.xml"), QByteArray("no XML"));
}

void tst_ConfiguratorWindow::languageSwitchesLive()
{
    QVERIFY(m_window->openConfiguration(example()));
    QMenu* file = m_window->findChild<QMenu*>(QStringLiteral("m_pFileMenu"));
    QLabel* title = m_window->findChild<QLabel*>(QStringLiteral("m_pTitleLabel"));
    QVERIFY(file && title);
    const QString englishMenu = file->title();
    const QString englishTitle = title->text();
    QCOMPARE(englishMenu, QStringLiteral("&File"));

    action("m_pGermanAction")->trigger();
    QVERIFY(action("m_pGermanAction")->isChecked());
    QCOMPARE(m_languages->language(), QStringLiteral("de"));
    QTRY_COMPARE(file->title(), QStringLiteral("&Datei"));
    QVERIFY2(title->text() != englishTitle, qPrintable(title->text()));
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("Konfigurator")));
    // Qt's own texts (the dialogs' standard buttons) follow.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    action("m_pEnglishAction")->trigger();
    QVERIFY(action("m_pEnglishAction")->isChecked());
    QTRY_COMPARE(file->title(), englishMenu);
    QCOMPARE(title->text(), englishTitle);
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("Configurator")));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    QVERIFY(m_presenter->boxes.isEmpty());
}

TRV_TEST_MAIN(tst_ConfiguratorWindow)
#include "tst_configuratorwindow.moc"
