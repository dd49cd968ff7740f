// The configurator's window driven in-process, hosting the real plug-in
// module: edits on the page reach the file on disk only through Save.
#include "CheckReportDialog.h"
#include "ConfigurationSession.h"
#include "ConfiguratorMainWindow.h"
#include "LanguageSwitcher.h"
#include "RecordingMessagePresenter.h"

#include <UAServerSection.h>

#include <CfgFileDialog.h>

#include "FailingWrites.h"
#include "TestFiles.h"
#include "TinyFileSystem.h"
#include "WindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QDomDocument>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <QtTest>
#include <TestMessages.h>

#include <cerrno>
#include <functional>
#include <memory>

using S = UAServerSection;

namespace {

// Reads the file afresh instead of asking the session, so the tests see what a save wrote and not
// what the window holds in memory.
QDomElement identityOnDisk(const QString& folder)
{
    QDomDocument document;
    document.setContent(TestFiles::read(folder + QStringLiteral("/configuration.xml")));
    return S::identity(document.documentElement());
}

// Gives the path as the document states it. Callers resolve it with QDir(folder).filePath(), which
// puts a relative path under the folder and leaves an absolute one alone.
QString certificateOnDisk(const QString& folder)
{
    QDomDocument document;
    document.setContent(TestFiles::read(folder + QStringLiteral("/configuration.xml")));
    return S::certificatePath(document.documentElement());
}

} // namespace

// Each test gets a new window from init() and drives it through its actions, its fields or its
// public calls. Message boxes go to m_presenter: a test puts the answers in before the step that
// asks, then counts the recorded boxes, so that an unexpected question or warning fails it too.
// What a step did to the disk is judged by comparing the bytes of configuration.xml before and
// after.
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
    void newConfiguration();
    void newConfigurationRefusesBadNames_data();
    void newConfigurationRefusesBadNames();
    void renameMovesTheFolder();
    void renameOntoAnExistingConfigurationFails();
    void renameOfSetNamesNeedsNoSave();
    void oddNameIsAskedBeforeTheFolderMoves_data();
    void oddNameIsAskedBeforeTheFolderMoves();
    void refusedNameComesBackInTheDialog_data();
    void refusedNameComesBackInTheDialog();
    void hostRefreshReissuesTheCertificate();
    void checkShowsTheReport_data();
    void checkShowsTheReport();
    void checkOfAnUnreadableDocumentIsReported();
    void languageSwitchesLive();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void fullFileSystemIsReported_data();
    void fullFileSystemIsReported();
    void refusedNewKeepsTheOpenOne_data();
    void refusedNewKeepsTheOpenOne();
    void refusedOpenKeepsTheOpenOne_data();
    void refusedOpenKeepsTheOpenOne();
    void openTheOpenConfigurationAgain_data();
    void openTheOpenConfigurationAgain();
    void statusBarSaysOnlyWhatIsTrue();
    void completeWhileTheWindowHasItOpen();

private:
    QString configurations() const { return m_fixture->configurations(); }
    QString example() const { return m_fixture->example(); }
    // Looks an action up by its object name and gives null when none has it. The callers use the
    // result unchecked, so a renamed action has to be renamed here as well.
    QAction* action(const char* name) const
    {
        return m_window->findChild<QAction*>(QLatin1String(name));
    }
    // Also finds fields that are hidden, which lets a test ask whether the page is showing.
    QLineEdit* field(const char* name) const
    {
        return m_window->findChild<QLineEdit*>(QLatin1String(name));
    }
    // Replaces a field's text as typing does.
    void type(QLineEdit* edit, const QString& text)
    {
        // A failed check here returns from type() only; the calling test goes on with its next
        // line.
        QVERIFY(edit);
        // Key events make the field emit textEdited, which setText() does not. The old text is
        // selected and deleted first, so that the new text replaces it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Opens the example, saves it and switches the unique namespace: a
    // configuration with unsaved changes whose save issues no certificate.
    void openChangedExample(const QString& folder);
    // Empty when the status bar shows no message, which is what the tests for a cleared message
    // compare with.
    QString status() const { return m_window->statusBar()->currentMessage(); }

    std::unique_ptr<QTemporaryDir> m_dir; // files of the tests beside the configurations
    std::unique_ptr<RecordingMessagePresenter> m_presenter;
    std::unique_ptr<WindowFixture> m_fixture;
    // The window and the session belong to m_fixture. These two are only borrowed and are valid
    // between init() and cleanup().
    ConfiguratorMainWindow* m_window = nullptr;
    ConfigurationSession* m_session = nullptr;
};

// The presenter is made before the window and cleanup() removes it after the window, so it is
// there for the window's whole life.
void tst_ConfiguratorWindow::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_presenter.reset(new RecordingMessagePresenter);
    m_fixture.reset(new WindowFixture);
    QString error;
    // The language is fixed because the tests compare English texts.
    QVERIFY2(m_fixture->start(QStringLiteral("en"), &error), qPrintable(error));
    m_window = m_fixture->window();
    m_session = m_fixture->session();
}

// Runs after each test, also a failed one, and takes things down in the reverse order of init().
// It ends with a check that the test left no top-level widget behind.
void tst_ConfiguratorWindow::cleanup()
{
    // The handler set by openThroughTheMenu() refers to that test's local variables and must not
    // outlive them.
    CfgFileDialog::setHandler(CfgFileDialog::Handler());
    m_window = nullptr;
    m_session = nullptr;
    m_fixture.reset();
    m_presenter.reset();
    m_dir.reset();
    // Widgets given to deleteLater() go only when this event is delivered, and no event loop runs
    // here to do it. Without this line they would count as leaked below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList leaked = QApplication::topLevelWidgets();
    // The description is built even when the list is empty, so value(0), which then gives null, is
    // used instead of first().
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.value(0) ? leaked.value(0)->objectName() : ""));
}

// Follows one edit from the field to the disk: the window is marked as changed at once, the file
// stays the same until Save, and the save then writes the name together with a certificate that
// fits it.
void tst_ConfiguratorWindow::editServerNameAndSave()
{
    QVERIFY(m_window->openConfiguration(example()));
    const QString certificateBefore = certificateOnDisk(example());
    QVERIFY(!m_window->isWindowModified()); // the example is complete as shipped
    QVERIFY(action("m_pSaveAction")->isEnabled());
    action("m_pSaveAction")->trigger();
    QVERIFY(!m_window->isWindowModified());
    // The baseline is taken after a first save, so that it holds the document as this program
    // writes it. A difference from the shipped file's layout cannot be taken for an edit.
    const QByteArray saved = TestFiles::read(example() + "/configuration.xml");

    QLineEdit* name = field("m_pServerNameLineEdit");
    QVERIFY(name && name->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Bottling_Line_UA_Server"));
    type(name, QStringLiteral("FillingStation"));
    QVERIFY(m_window->isWindowModified());
    // windowTitle() returns the placeholder [*] as it was set; Qt turns it into the modified mark
    // only for display.
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("BottlingLine[*]")));
    // Nothing reaches the disk before Save.
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), saved);

    action("m_pSaveAction")->trigger();
    // The save says once that clients must trust the new certificate.
    QCOMPARE(m_presenter->boxes.size(), 1);
    QCOMPARE(m_presenter->boxes[0].kind, CfgMessagePresenter::Warning);
    QVERIFY2(m_presenter->boxes[0].text.contains(QStringLiteral("must trust the new one")),
             qPrintable(m_presenter->boxes[0].text));
    QVERIFY(!m_window->isWindowModified());
    QCOMPARE(identityOnDisk(example()).attribute(S::UAServerName),
             QStringLiteral("FillingStation"));
    // A new name means a new certificate.
    const QString certificate = certificateOnDisk(example());
    QVERIFY(certificate.contains(QStringLiteral("FillingStation")));
    QVERIFY(certificate != certificateBefore);
    // The document must not name a certificate that is missing: the named file has to exist, seen
    // from the configuration's folder.
    QVERIFY(QFile::exists(QDir(example()).filePath(certificate)));
}

void tst_ConfiguratorWindow::refusedSaveKeepsTheFile()
{
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(m_window->saveConfiguration());
    const QByteArray saved = TestFiles::read(example() + "/configuration.xml");

    QLineEdit* endpoint = field("m_pServerEndpointLineEdit");
    // Turns a port of 4841 into 80, which the page refuses. The replacement needs the example's
    // endpoint to hold ":4841/"; with another port there the text would stay valid and the save
    // would go through.
    type(endpoint, endpoint->text().replace(QStringLiteral(":4841/"), QStringLiteral(":80/")));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(!m_window->saveConfiguration());
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY(m_presenter->boxes[0].text.contains(QStringLiteral("Port number")));
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), saved);
    // The refused edit stays in the window as an unsaved change, so the user can correct it and
    // save again.
    QVERIFY(m_window->isWindowModified());
}

// The button travels as an int, a type that addColumn knows without a declaration, and the test
// casts it back.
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
    // Read after the typing and just before Close, so a difference found later comes from the
    // answer to the question.
    const QByteArray saved = TestFiles::read(example() + "/configuration.xml");

    // The answer has to be there before the trigger, because the question is asked and answered
    // inside it.
    m_presenter->answers << QMessageBox::StandardButton(answer);
    action("m_pCloseAction")->trigger();
    // Saving tells about the new certificate the new name needs.
    QCOMPARE(m_presenter->boxes.size(), written ? 2 : 1);
    QVERIFY(m_presenter->boxes[0].text.contains(QStringLiteral("unsaved changes")));
    QCOMPARE(m_presenter->boxes[0].defaultButton, QMessageBox::Save);
    QCOMPARE(m_session->isOpen(), !closed);
    QCOMPARE(action("m_pSaveAction")->isEnabled(), !closed);
    QCOMPARE(TestFiles::read(example() + "/configuration.xml") != saved, written);
    // With nothing open the title is the program's name alone, without a configuration or a
    // modified mark.
    if (closed) {
        QVERIFY(!m_window->isWindowModified());
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Configurator"));
    }
}

// The window's own close and the Quit action both have to ask. Cancel leaves the window up, and
// the same unsaved change is then asked about again on Quit.
void tst_ConfiguratorWindow::quittingUnsavedWorkAsks()
{
    QVERIFY(m_window->openConfiguration(example()));
    m_window->findChild<QCheckBox*>(QStringLiteral("m_pUseUniqueNamespaceCheckBox"))->click();
    m_presenter->answers << QMessageBox::Cancel;
    // close() returns false when the window ignores the close event, which is how a Cancel shows
    // here.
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
    // Stands in for the file dialog and picks the document itself, not its folder. The captured
    // locals stay valid because the trigger below calls the handler before it returns.
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString& directory, const QString&) {
            askedIn = directory;
            return example() + QStringLiteral("/configuration.xml");
        });
    action("m_pOpenAction")->trigger();
    // The dialog starts in the configurations folder while nothing is open.
    QCOMPARE(askedIn, configurations());
    QVERIFY(m_session->isOpen());
    QCOMPARE(m_session->name(), QStringLiteral("BottlingLine"));
    QCOMPARE(field("m_pServerNameLineEdit")->text(), QStringLiteral("Bottling_Line_UA_Server"));
    QVERIFY(m_presenter->boxes.isEmpty());
}

void tst_ConfiguratorWindow::newConfiguration()
{
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    const QString folder = configurations() + "/Plant";
    // New writes the document at once, before any Save. The default server name is compared on the
    // page first and on disk only after the save.
    QVERIFY(QFile::exists(folder + "/configuration.xml"));
    QCOMPARE(m_session->name(), QStringLiteral("Plant"));
    QCOMPARE(field("m_pServerNameLineEdit")->text(), S::defaultServerName("Plant"));
    QVERIFY(m_window->saveConfiguration());
    QCOMPARE(identityOnDisk(folder).attribute(S::UAServerName), S::defaultServerName("Plant"));
}

// The messages are fragments of the English texts. The rows cover an empty name, two that would
// lead out of a single folder name, and one that is taken.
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
    // This local hides the member function of the same name, hence the this-> in the calls.
    const QByteArray example = TestFiles::read(this->example() + "/configuration.xml");
    QVERIFY(!m_window->newConfiguration(name));
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY2(m_presenter->boxes[0].text.contains(message), qPrintable(m_presenter->boxes[0].text));
    QVERIFY(!m_session->isOpen());
    // A refused name leaves no folder behind, and the row with the taken name must not overwrite
    // the existing document either.
    QCOMPARE(QDir(configurations()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"BottlingLine"});
    QCOMPARE(TestFiles::read(this->example() + "/configuration.xml"), example);
}

void tst_ConfiguratorWindow::renameMovesTheFolder()
{
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    QVERIFY(m_window->saveConfiguration());
    const QString oldCertificate = certificateOnDisk(configurations() + "/Plant");

    // Rename works in two steps: the folder moves at once, while the names that follow from it
    // change only in memory. That is why the window is marked as changed until the save below
    // writes them and brings a new certificate.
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
    // The target exists, so the move has to be refused before anything is touched: afterwards both
    // folders still hold their documents.
    QVERIFY(!m_window->renameConfiguration(QStringLiteral("BottlingLine")));
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY(m_presenter->boxes[0].text.contains(QStringLiteral("already exists")));
    QCOMPARE(m_session->name(), QStringLiteral("Plant"));
    QVERIFY(QFile::exists(configurations() + "/Plant/configuration.xml"));
    QVERIFY(QFile::exists(example() + "/configuration.xml"));
}

// Names the user set do not follow the configuration's name: the document
// is as it was, and nothing asks to be saved.
void tst_ConfiguratorWindow::renameOfSetNamesNeedsNoSave()
{
    // The example's server name is its own, not the default of its name.
    QVERIFY(m_window->openConfiguration(example()));
    // Saved first so that the modified flag is known to be off; a flag that is on after the rename
    // can then come only from the rename.
    QVERIFY(m_window->saveConfiguration());
    QVERIFY(!m_window->isWindowModified());
    const QString name = field("m_pServerNameLineEdit")->text();
    QCOMPARE(name, QStringLiteral("Bottling_Line_UA_Server"));

    QVERIFY(m_window->renameConfiguration(QStringLiteral("Works")));
    QCOMPARE(field("m_pServerNameLineEdit")->text(), name);
    QVERIFY(!m_session->isModified());
    QVERIFY(!m_window->isWindowModified());
}

void tst_ConfiguratorWindow::oddNameIsAskedBeforeTheFolderMoves_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false;
    QTest::newRow("OK") << int(QMessageBox::Ok) << true;
}

// A name the OPC UA server may not cope with is asked about while the folder
// is still where it was; Cancel leaves everything as it was.
void tst_ConfiguratorWindow::oddNameIsAskedBeforeTheFolderMoves()
{
    QFETCH(int, answer);
    QFETCH(bool, renamed);
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    // The name holds a letter outside ASCII, written as its two UTF-8 bytes, and a plus sign. A
    // hex escape takes in any hex digits that follow it; the n after the second one ends it.
    const QString name = QString::fromUtf8("Pl\xc3\xa4nt+2");
    bool stillThere = false;
    bool asked = false;
    m_presenter->answers << QMessageBox::StandardButton(answer);
    // Called while a box is open, so the disk can be looked at during the question. Only the first
    // call counts, as later boxes may come after the move.
    m_presenter->whileOpen = [&](const RecordingMessagePresenter::Box&) {
        // The first box is the question.
        if (!asked)
            stillThere = QFileInfo::exists(configurations() + "/Plant/configuration.xml");
        asked = true;
    };
    QCOMPARE(m_window->renameConfiguration(name), renamed);
    QVERIFY(!m_presenter->boxes.isEmpty());
    const auto& question = m_presenter->boxes.first();
    QCOMPARE(question.kind, CfgMessagePresenter::Warning);
    QVERIFY2(question.text.contains(name), qPrintable(question.text));
    QCOMPARE(question.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    // Cancel is the default, so a hasty Enter does not move the folder.
    QCOMPARE(question.defaultButton, QMessageBox::Cancel);
    QVERIFY(stillThere);
    // Exactly one of the two folders exists in either row: "Plant" after Cancel, the new name
    // after OK.
    QCOMPARE(QFileInfo::exists(configurations() + "/" + name), renamed);
    QCOMPARE(QFileInfo::exists(configurations() + "/Plant"), !renamed);
    QCOMPARE(m_session->name(), renamed ? name : QStringLiteral("Plant"));
}

void tst_ConfiguratorWindow::refusedNameComesBackInTheDialog_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::newRow("rename onto an existing one") << "m_pRenameAction"
                                                 << "BottlingLine";
    QTest::newRow("new with a taken name") << "m_pNewAction"
                                           << "BottlingLine";
    QTest::newRow("new with a slash") << "m_pNewAction"
                                      << "a/b";
}

// The refusal is told, then the dialog opens again with what was typed.
void tst_ConfiguratorWindow::refusedNameComesBackInTheDialog()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    QStringList shown; // the name in the dialog each time it opened
    // The function refers to itself by reference because it has to schedule itself again. The
    // timers hold copies, but each copy calls the local one, which lives until trigger() returns.
    std::function<void()> answer = [&]() {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // Another dialog, or none, is up at this moment: look again in 10 ms. The timer runs
        // inside the event loop of the dialog that trigger() waits for.
        if (!dialog) {
            QTimer::singleShot(10, answer);
            return;
        }
        shown << dialog->textValue();
        // The first time the refused name is typed and accepted, and the function arms itself for
        // the dialog that follows. The second time it cancels; otherwise that dialog would stay
        // open and trigger() would not return.
        if (shown.size() == 1) {
            dialog->setTextValue(typed);
            dialog->accept();
            QTimer::singleShot(0, answer);
        } else {
            dialog->reject();
        }
    };
    QTimer::singleShot(0, answer);
    action(entry.toLatin1().constData())->trigger();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(1), typed);
    // One refusal and nothing else: the cancelled second dialog adds no box.
    QCOMPARE(m_presenter->boxes.size(), 1);
    QCOMPARE(m_session->name(), QStringLiteral("Plant"));
}

void tst_ConfiguratorWindow::hostRefreshReissuesTheCertificate()
{
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(m_window->saveConfiguration());
    const QString before = certificateOnDisk(example());
    QVERIFY(!m_window->isWindowModified());

    // The section already names this computer: the certificate still fits.
    action("m_pRefreshHostAction")->trigger();
    // The refresh counts as a change even where it finds the same computer, so the window asks for
    // a save.
    QVERIFY(m_window->isWindowModified());
    QVERIFY(m_window->saveConfiguration());
    // The save keeps the named certificate. It also shows no box, whereas a new certificate would
    // bring the warning that editServerNameAndSave() expects.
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
    // Either branch leads to a known modified flag: a save clears it, the click on the check box
    // sets it.
    if (saved)
        QVERIFY(m_window->saveConfiguration());
    else
        m_window->findChild<QCheckBox*>(QStringLiteral("m_pUseUniqueNamespaceCheckBox"))->click();
    QCOMPARE(m_window->isWindowModified(), !saved);
    // Emptied so that the text read later can only have come from the Copy button.
    QGuiApplication::clipboard()->clear();

    // The user reads the report, copies it and closes the dialog.
    QString shown;
    QString copied;
    bool unsavedNoteShown = false;
    bool answered = false;
    // trigger() does not return while the report dialog is open, so a timer works the dialog from
    // inside its event loop, looking for it every 5 ms.
    auto* watch = new QTimer(m_window);
    watch->setInterval(5);
    connect(watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CheckReportDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the clicks, so that the timer cannot come round again for the same
        // dialog.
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
    const QByteArray before = TestFiles::read(example() + "/configuration.xml");
    action("m_pCheckAction")->trigger();
    // The timer's function refers to this test's locals, and it would keep running if the dialog
    // had never appeared. Deleting it ends both before the checks.
    delete watch;

    // Tells a dialog that never opened from one with a wrong text; the checks below need the texts
    // it gave.
    QVERIFY(answered);
    QVERIFY2(shown.contains("[certificate.present]"), qPrintable(shown));
    // Saved or not, the example on disk names its certificate.
    QVERIFY(shown.contains("[certificate.uri]"));
    QVERIFY(shown.contains("Connection card"));
    QVERIFY(shown.contains("opc.tcp://"));
    QCOMPARE(copied, shown);
    QCOMPARE(unsavedNoteShown, !saved);
    // Checking is not saving.
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), before);
    QCOMPARE(m_window->isWindowModified(), !saved);
    QVERIFY(m_presenter->boxes.isEmpty());
}

void tst_ConfiguratorWindow::checkOfAnUnreadableDocumentIsReported()
{
    QVERIFY(m_window->openConfiguration(example()));
    // The file is spoilt behind the window's back, after the configuration was opened. The
    // expected message shows that the check reads the disk and not the document in memory.
    QFile document(example() + "/configuration.xml");
    QVERIFY(document.open(QIODevice::WriteOnly | QIODevice::Truncate));
    document.write("no XML");
    document.close();

    action("m_pCheckAction")->trigger();
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY2(m_presenter->boxes[0].text.contains("is not an XML document"),
             qPrintable(m_presenter->boxes[0].text));
    // The check must not mend the file from the copy in memory either.
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), QByteArray("no XML"));
}

void tst_ConfiguratorWindow::languageSwitchesLive()
{
    QVERIFY(m_window->openConfiguration(example()));
    QMenu* file = m_window->findChild<QMenu*>(QStringLiteral("m_pFileMenu"));
    QLabel* title = m_window->findChild<QLabel*>(QStringLiteral("m_pTitleLabel"));
    QVERIFY(file && title);
    // Kept to compare with after switching back, which shows that the texts are translated anew
    // from the source and not from the German ones.
    const QString englishMenu = file->title();
    const QString englishTitle = title->text();
    QCOMPARE(englishMenu, QStringLiteral("Fi&le"));

    action("m_pGermanAction")->trigger();
    QVERIFY(action("m_pGermanAction")->isChecked());
    QCOMPARE(m_fixture->languages()->language(), QStringLiteral("de"));
    // Qt posts the language change to the windows, so the new title appears only once events are
    // processed; the macro does that while it waits.
    QTRY_COMPARE(file->title(), QStringLiteral("&Datei"));
    QVERIFY2(title->text() != englishTitle, qPrintable(title->text()));
    // Only the end is compared, because the title begins with the name of the open configuration.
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

void tst_ConfiguratorWindow::openChangedExample(const QString& folder)
{
    QVERIFY(m_window->openConfiguration(folder));
    // The save settles the certificate first. The change made afterwards is then the only unsaved
    // one, and writing it needs no new certificate and brings no warning.
    QVERIFY(m_window->saveConfiguration());
    QCheckBox* unique =
        m_window->findChild<QCheckBox*>(QStringLiteral("m_pUseUniqueNamespaceCheckBox"));
    QVERIFY(unique && unique->isVisible());
    unique->click();
    QVERIFY(m_window->isWindowModified());
    // Forgets boxes from the setup, so the callers count from zero.
    m_presenter->clear();
}

// Each row gives the operation, the limit handed to FailingWrites and the errno value whose system
// text the message must contain.
void tst_ConfiguratorWindow::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("reason");
    QTest::newRow("save, disk full") << "save" << qint64(0) << ENOSPC;
    QTest::newRow("save, disk full after 4096 bytes") << "save" << qint64(4096) << ENOSPC;
    QTest::newRow("save, input/output error") << "save" << qint64(1) << EIO;
    QTest::newRow("new, disk full") << "new" << qint64(0) << ENOSPC;
    QTest::newRow("new, input/output error") << "new" << qint64(1) << EIO;
}

// A save or a new configuration that cannot be written says why, and the
// configuration that was open stays open with its unsaved changes.
void tst_ConfiguratorWindow::failedWriteIsReported()
{
    QFETCH(QString, operation);
    QFETCH(qint64, limit);
    QFETCH(int, reason);
    openChangedExample(example());
    // Long enough that a cut after 4096 bytes would show.
    QDomDocument document = m_session->document();
    // QDomDocument copies share one tree, so the comment added here is in the session's document
    // as well. Its 6000 characters push the file past the 4096 bytes of the second row, and a
    // half-written file would then differ from the saved one.
    document.documentElement().appendChild(document.createComment(QString(6000, '.')));
    const QByteArray saved = TestFiles::read(example() + "/configuration.xml");

    // Made only now, because the setup above needs a save that succeeds.
    FailingWrites failing(limit, reason);
    if (operation == "save") {
        action("m_pSaveAction")->trigger();
    } else {
        // New asks about the unsaved changes before it writes. Even after the user agreed to
        // discard them, the failure has to leave them in place.
        m_presenter->answers << QMessageBox::Discard;
        QVERIFY(!m_window->newConfiguration(QStringLiteral("Plant")));
    }
    // Shows that a write really did fail, so the box below is not the result of some other
    // refusal.
    QVERIFY(failing.failures() > 0);
    QVERIFY2(!m_presenter->boxes.isEmpty(), qPrintable(status()));
    // The last box, because in the "new" rows the question about unsaved changes comes before the
    // error.
    const RecordingMessagePresenter::Box box = m_presenter->boxes.last();
    QCOMPARE(box.kind, CfgMessagePresenter::Error);
    QVERIFY2(box.text.contains(qt_error_string(reason)), qPrintable(box.text));
    QVERIFY(box.text.contains(QStringLiteral("cannot be written")));
    QCOMPARE(m_session->name(), QStringLiteral("BottlingLine"));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("BottlingLine[*]")));
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), saved);
    // A failed New leaves no "Plant" folder behind.
    QCOMPARE(QDir(configurations()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"BottlingLine"});
}

void tst_ConfiguratorWindow::fullFileSystemIsReported_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("save") << "save";
    QTest::newRow("new") << "new";
}

// Expects the same as failedWriteIsReported(), but on a small file system that is really full.
// Where it cannot be mounted the test is skipped with the reason, not failed.
void tst_ConfiguratorWindow::fullFileSystemIsReported()
{
    QFETCH(QString, operation);
    TinyFileSystem disk(m_dir->filePath("tiny"), 1024);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    // The configurations are copied onto the small file system, so that the saves of this test run
    // out of room there.
    const QString folders = disk.path() + "/configurations";
    TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations"), folders);
    const QString folder = folders + "/BottlingLine";
    openChangedExample(folder);
    const QByteArray saved = TestFiles::read(folder + "/configuration.xml");
    // Filled after the setup, whose copy and first save still need room.
    QVERIFY(disk.fill());

    if (operation == "save") {
        action("m_pSaveAction")->trigger();
    } else {
        m_presenter->answers << QMessageBox::Discard;
        QVERIFY(!m_window->newConfiguration(QStringLiteral("Plant")));
    }
    QVERIFY2(!m_presenter->boxes.isEmpty(), qPrintable(status()));
    const RecordingMessagePresenter::Box box = m_presenter->boxes.last();
    QCOMPARE(box.kind, CfgMessagePresenter::Error);
    QVERIFY2(box.text.contains(qt_error_string(ENOSPC)), qPrintable(box.text));
    // The folder is compared and not just the name, since the fixture has a "BottlingLine" of its
    // own.
    QCOMPARE(m_session->folder(), folder);
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(TestFiles::read(folder + "/configuration.xml"), saved);
    QCOMPARE(QDir(folders).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{"BottlingLine"});
    // Leaves the file system before it goes.
    m_session->close();
}

void tst_ConfiguratorWindow::refusedNewKeepsTheOpenOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("name taken") << "BottlingLine"
                                << "already exists";
    QTest::newRow("not a folder name") << "a/b"
                                       << "cannot be the name of a folder";
    QTest::newRow("configurations folder cannot be made")
        << "CONFIGURATIONS IN A FILE" << qt_error_string(ENOTDIR);
}

// New checks the name and the folder before it asks about the open
// configuration: a refusal leaves it open, changes and all.
void tst_ConfiguratorWindow::refusedNewKeepsTheOpenOne()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    openChangedExample(example());
    // This row's name is a marker and is never given to New. The configurations folder is set
    // below a plain file, so making it fails with ENOTDIR, and the name is replaced by one that is
    // fine in itself.
    if (name == "CONFIGURATIONS IN A FILE") {
        const QString file = m_dir->filePath("a file");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        m_window->setConfigurationsFolder(file + "/configurations");
        name = "Plant";
    }
    QVERIFY(!m_window->newConfiguration(name));
    // A single box, and it is the error: the question about unsaved changes was not asked. No
    // answer was put in for one.
    QCOMPARE(m_presenter->boxes.size(), 1);
    QCOMPARE(m_presenter->boxes[0].kind, CfgMessagePresenter::Error);
    QVERIFY2(m_presenter->boxes[0].text.contains(message), qPrintable(m_presenter->boxes[0].text));
    QCOMPARE(m_session->name(), QStringLiteral("BottlingLine"));
    QVERIFY(m_window->isWindowModified());
    QVERIFY(field("m_pServerNameLineEdit")->isVisible());
}

void tst_ConfiguratorWindow::refusedOpenKeepsTheOpenOne_data()
{
    QTest::addColumn<bool>("anOpenOne"); // a changed configuration is open before
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    // Runs the five cases twice, with and without a configuration already open, which gives ten
    // rows such as "one open, not XML".
    for (const bool open : {false, true}) {
        const auto addRow = [open](const char* name, const QString& folder,
                                   const QByteArray& document, const QString& message) {
            QTest::addRow("%s, %s", open ? "one open" : "none open", name)
                << open << folder << document << message;
        };
        // An empty document means that the test makes no folder at all.
        addRow("missing folder", "Missing", QByteArray(), "does not exist");
        addRow("not XML", "Broken", "<TRVConfiguration>", "not an XML");
        addRow("wrong root", "Foreign", "<Project/>", "root element");
        // The reference names half of a surrogate pair, which is not a character that XML allows,
        // although the markup around it is well formed.
        addRow("lone surrogate", "Odd",
               "<TRVConfiguration><GW410 x=\"&#xDC00;\"/></TRVConfiguration>",
               "Invalid character reference. (line 1, column ");
        addRow("open elsewhere", "Elsewhere", "<TRVConfiguration/>",
               "is open in another configurator");
    }
}

// Open reads and locks the next configuration before it closes the open one:
// a refusal says why and leaves the window as it was.
void tst_ConfiguratorWindow::refusedOpenKeepsTheOpenOne()
{
    QFETCH(bool, anOpenOne);
    QFETCH(QString, folder);
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    if (anOpenOne)
        openChangedExample(example());
    const QString path = configurations() + QLatin1Char('/') + folder;
    if (!document.isEmpty()) {
        QDir().mkpath(path);
        QFile file(path + "/configuration.xml");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, which flushes it to disk before the window
        // reads it.
        file.write(document);
    }
    // Creating the object locks nothing. Only the "Elsewhere" row takes the lock, and it holds it
    // to the end of the test, as a second configurator would.
    QLockFile elsewhere(path + "/.configuration.lock");
    if (folder == "Elsewhere")
        QVERIFY(elsewhere.tryLock(0));

    QVERIFY(!m_window->openConfiguration(path));
    QCOMPARE(m_presenter->boxes.size(), 1);
    QCOMPARE(m_presenter->boxes[0].kind, CfgMessagePresenter::Error);
    QVERIFY2(m_presenter->boxes[0].text.contains(message), qPrintable(m_presenter->boxes[0].text));
    QCOMPARE(m_session->isOpen(), anOpenOne);
    // One flag answers for the window's whole state: with a configuration open before, it is still
    // open, changed, shown and ready to save; without one, none of this may have been switched on.
    QCOMPARE(m_window->isWindowModified(), anOpenOne);
    QCOMPARE(field("m_pServerNameLineEdit")->isVisible(), anOpenOne);
    QCOMPARE(action("m_pSaveAction")->isEnabled(), anOpenOne);
    if (anOpenOne)
        QCOMPARE(m_session->name(), QStringLiteral("BottlingLine"));
}

// openChangedExample() switches the check box on without saving. Discard therefore reads it back
// as off, and Save writes it first and reads it back as on.
void tst_ConfiguratorWindow::openTheOpenConfigurationAgain_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("unique");
    QTest::newRow("discard") << int(QMessageBox::Discard) << false;
    QTest::newRow("save") << int(QMessageBox::Save) << true;
}

// Opening the open configuration again re-reads it from disk, after the
// save the user asked for; its lock is never let go on the way.
void tst_ConfiguratorWindow::openTheOpenConfigurationAgain()
{
    QFETCH(int, answer);
    QFETCH(bool, unique);
    openChangedExample(example());
    m_presenter->answers << QMessageBox::StandardButton(answer);
    QVERIFY(m_window->openConfiguration(example()));
    QCOMPARE(m_presenter->boxes.size(), 1);
    QVERIFY2(m_presenter->boxes[0].text.contains("unsaved changes"),
             qPrintable(m_presenter->boxes[0].text));
    // The check box tells which document was read, the one from before the question or the one the
    // save has just written.
    QCOMPARE(m_window->findChild<QCheckBox*>(QStringLiteral("m_pUseUniqueNamespaceCheckBox"))
                 ->isChecked(),
             unique);
    QVERIFY(!m_window->isWindowModified());
    // A second lock on the same file is refused without waiting, so the window still holds its own
    // after the re-read.
    QLockFile other(example() + "/.configuration.lock");
    QVERIFY(!other.tryLock(0));
}

// Each message is replaced or cleared as soon as it is no longer true.
void tst_ConfiguratorWindow::statusBarSaysOnlyWhatIsTrue()
{
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(m_window->saveConfiguration());
    QVERIFY2(status().startsWith("Saved "), qPrintable(status()));
    // An edit makes "Saved" untrue, so the message goes with the first change.
    type(field("m_pServerNameLineEdit"), QStringLiteral("Filling"));
    QCOMPARE(status(), QString());

    QLineEdit* endpoint = field("m_pServerEndpointLineEdit");
    type(endpoint, endpoint->text().replace(QStringLiteral(":4841/"), QStringLiteral(":80/")));
    QVERIFY(!m_window->saveConfiguration());
    QVERIFY2(status().contains("was not saved"), qPrintable(status()));
    // Puts the port back from 80 to 4841. The edit alone clears the refusal; no new attempt to
    // save is needed.
    type(endpoint, endpoint->text().replace(QStringLiteral(":80/"), QStringLiteral(":4841/")));
    QCOMPARE(status(), QString());

    // The edited server name is still unsaved, so New asks once and needs this answer.
    m_presenter->answers << QMessageBox::Discard;
    QVERIFY(m_window->newConfiguration(QStringLiteral("Plant")));
    QCOMPARE(status(), QStringLiteral("Created the configuration \"Plant\"."));
    // The message names "Plant", which no longer exists under that name after the rename.
    QVERIFY(m_window->renameConfiguration(QStringLiteral("Works")));
    QCOMPARE(status(), QString());

    // Writes the names that the rename changed, so that the next New has nothing to ask and needs
    // no answer.
    QVERIFY(m_window->saveConfiguration());
    QVERIFY(m_window->newConfiguration(QStringLiteral("Other")));
    QVERIFY(status().startsWith("Created"));
    QVERIFY(m_window->openConfiguration(example()));
    QCOMPARE(status(), QString());
    QVERIFY(m_window->closeConfiguration());
}

// The window holds the configuration: a completion of the same folder by
// another configurator refuses, naming this process, until it is closed.
void tst_ConfiguratorWindow::completeWhileTheWindowHasItOpen()
{
    QVERIFY(m_window->openConfiguration(example()));
    QVERIFY(m_window->saveConfiguration());
    const QByteArray saved = TestFiles::read(example() + "/configuration.xml");
    // Runs the real program on the open example and hands back its exit code, with the error
    // output in err. It is a process of its own, so it meets the window's lock as another user's
    // configurator would.
    auto complete = [&](QString* err) {
        QProcess process;
        process.start(QCoreApplication::applicationDirPath() + "/configurator",
                      {"--complete", example()});
        if (!process.waitForFinished(180000))
            process.kill();
        *err = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitCode();
    };
    QString err;
    QCOMPARE(complete(&err), 1);
    // The message names the holder by program and process id, here this test itself. The compared
    // text stops before the name of the computer, which differs from one to the next.
    QVERIFY2(err.contains(QStringLiteral("is open in another configurator: "
                                         "tst_configuratorwindow (process %1 on ")
                              .arg(QCoreApplication::applicationPid())),
             qPrintable(err));
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), saved);

    // The same call succeeds once the window lets go, which shows that the refusal came from the
    // lock and not from the configuration.
    QVERIFY(m_window->closeConfiguration());
    QVERIFY2(complete(&err) == 0, qPrintable(err));
}

TRV_TEST_MAIN(tst_ConfiguratorWindow)
#include "tst_configuratorwindow.moc"
