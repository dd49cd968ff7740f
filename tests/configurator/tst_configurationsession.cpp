// The host's side of a configuration against a recording plug-in: the order
// of the plug-in calls, and what the user is told when the folder or the
// document cannot be used.
#include "ConfigurationSession.h"
#include "ConfigurationStore.h"
#include "ConfiguratorCore.h"
#include "ConfiguratorMainWindow.h"
#include "FailingWrites.h"
#include "LanguageSwitcher.h"
#include "RecordingMessagePresenter.h"
#include "RecordingPlugin.h"
#include "TestFiles.h"

#include <QApplication>
#include <QLockFile>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <cerrno>
#include <memory>

namespace {

} // namespace

// Each test drives one real ConfigurationSession over a fresh temporary folder while
// RecordingPlugin notes the names of the calls it gets; the checks compare that list, the error
// text and the files on disk. Qt Test runs init() and cleanup() around each data row, so a row
// never sees the session, plug-in or folder of the row before it.
class tst_ConfigurationSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void callOrder_data();
    void callOrder();
    void messagesKeepOddNames_data();
    void messagesKeepOddNames();
    void folderFailuresSayWhy_data();
    void folderFailuresSayWhy();
    void newConfigurationSaysWhy();
    void unwritableDocumentIsNotSaved();
    void failedWriteIsNotSaved_data();
    void failedWriteIsNotSaved();
    void openLocksTheConfiguration_data();
    void openLocksTheConfiguration();

private:
    // This names the folder without creating it. init() leaves it absent, and a test that needs it
    // gets it through makeConfiguration().
    QString configurations() const { return m_dir->filePath(QStringLiteral("configurations")); }
    QString makeConfiguration(const QString& name, const QByteArray& document);

    // The session is built on raw pointers to the plug-in and the core, so it has to go before
    // them. Members die in reverse order of declaration, which gives the same order as cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingPlugin> m_plugin;
    std::unique_ptr<ConfiguratorCore> m_core;
    std::unique_ptr<ConfigurationSession> m_session;
};

void tst_ConfigurationSession::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_plugin.reset(new RecordingPlugin);
    m_core.reset(new ConfiguratorCore);
    m_session.reset(new ConfigurationSession(m_plugin.get(), m_core.get()));
    // This makes the two start-up calls checked below. A failed check here ends init(), and Qt
    // Test then does not run the test function for that row.
    m_session->initializePlugin();
    QVERIFY(m_session->page());
    QCOMPARE(m_plugin->calls, (QStringList{"initialize", "getWidget"}));
    // The start-up calls are dropped so that the expected lists in the tests begin with the first
    // call after them.
    m_plugin->calls.clear();
}

void tst_ConfigurationSession::cleanup()
{
    m_session.reset();
    m_core.reset();
    m_plugin.reset();
    m_dir.reset();
    // Objects given to deleteLater() die when an event loop delivers their DeferredDelete event.
    // No loop is running here, so the events are delivered by hand; otherwise a widget already due
    // for deletion would count as leaked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList leaked = QApplication::topLevelWidgets();
    // value(0) gives a null pointer for an empty list, so the message can be built without a
    // widget to name.
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.value(0) ? leaked.value(0)->objectName() : ""));
}

// The document is taken as raw bytes, so a row can also store text that is not well-formed XML.
// The folder returned is what open() and prepare() expect.
QString tst_ConfigurationSession::makeConfiguration(const QString& name, const QByteArray& document)
{
    const QString folder = configurations() + QLatin1Char('/') + name;
    TestFiles::write(folder + QStringLiteral("/configuration.xml"), document);
    return folder;
}

void tst_ConfigurationSession::callOrder_data()
{
    // The words in this column are commands for the loop in callOrder(), run from left to right on
    // the same session.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("hideRefused"); // the page's fields fail their checks
    QTest::addColumn<QStringList>("calls");

    const QStringList opened{"loadConfiguration", "showPage"};
    QTest::newRow("open") << QStringList{"open"} << false << opened;
    // Nothing has been changed between open and save, and the plug-in is still expected to get its
    // saveConfiguration call.
    QTest::newRow("open, save, close")
        << QStringList{"open", "save", "close"} << false
        << opened + QStringList{"saveConfiguration", "hidePage", "closeConfiguration"};
    // A rename is more than a new folder name to the plug-in: it hears of the rename while the
    // page is still shown, then goes through a full close and load.
    QTest::newRow("rename") << QStringList{"open", "rename"} << false
                            << opened + QStringList{"configurationRenamed", "hidePage",
                                                    "closeConfiguration", "loadConfiguration",
                                                    "showPage"};
    // A refusal does not keep the configuration open. The first hidePage fails, the configuration
    // is closed all the same, and the page is then asked to hide a second time.
    QTest::newRow("close, the page refuses to hide")
        << QStringList{"open", "close"} << true
        << opened + QStringList{"hidePage", "closeConfiguration", "hidePage"};
    // The second hidePage has to come between closeConfiguration and loadConfiguration, so that
    // the page is asked again before the renamed configuration is loaded and shown.
    QTest::newRow("rename, the page refuses to hide")
        << QStringList{"open", "rename"} << true
        << opened + QStringList{"configurationRenamed", "hidePage",
                                "closeConfiguration",   "hidePage",
                                "loadConfiguration",    "showPage"};
    QTest::newRow("host refresh, save")
        << QStringList{"open", "refresh", "save"} << false
        << opened + QStringList{"requestHostRefresh", "saveConfiguration"};
}

void tst_ConfigurationSession::callOrder()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, hideRefused);
    QFETCH(QStringList, calls);
    // The refusal is set before the first step and stays for the whole row, so both hidePage calls
    // in the expected lists meet it.
    if (hideRefused)
        m_plugin->hideResult = TRV_CFG_E_VALIDATION;
    const QString folder = makeConfiguration(QStringLiteral("Plant"), "<TRVConfiguration/>");

    QString error;
    for (const QString& step : steps) {
        if (step == QLatin1String("open")) {
            QVERIFY2(m_session->open(folder, &error), qPrintable(error));
        } else if (step == QLatin1String("save")) {
            QCOMPARE(m_session->save(&error), ConfigurationSession::Saved);
        } else if (step == QLatin1String("rename")) {
            QVERIFY2(m_session->rename(QStringLiteral("Works"), &error), qPrintable(error));
            QVERIFY(QFileInfo::exists(configurations() + QStringLiteral("/Works")));
        } else if (step == QLatin1String("refresh")) {
            m_session->requestHostRefresh();
        } else if (step == QLatin1String("close")) {
            m_session->close();
            // This holds in the refusing row too: close() ends with a closed session whatever the
            // page answered.
            QVERIFY(!m_session->isOpen());
        }
    }
    // The whole list is compared, so an extra or repeated call fails the row just as a missing one
    // does.
    QCOMPARE(m_plugin->calls, calls);
}

void tst_ConfigurationSession::messagesKeepOddNames_data()
{
    // QString::arg() fills the lowest-numbered marker it finds, also one that came in with an
    // earlier argument. With "%1 (result %2)", a first arg("%1 Plant") gives "%1 Plant (result
    // %2)", and a second arg() would then overwrite the name and leave %2 standing. These names
    // show up such chained calls.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("pluginRefuses"); // else the document is not XML
    QTest::addColumn<QString>("message");

    QTest::newRow("not XML, %1 in the name")
        << "%1 Plant" << false << "/%1 Plant/configuration.xml\" is not an XML document";
    QTest::newRow("not XML, %2 in the name")
        << "Line %2" << false << "/Line %2/configuration.xml\" is not an XML document";
    QTest::newRow("refused, %1 in the name")
        << "%1 Plant" << true << "refused the configuration \"%1 Plant\" (result 0x80ab0000)";
}

void tst_ConfigurationSession::messagesKeepOddNames()
{
    QFETCH(QString, name);
    QFETCH(bool, pluginRefuses);
    QFETCH(QString, message);
    if (pluginRefuses)
        m_plugin->loadResult = TRV_CFG_E_BAD_FILE;
    // The refused row gets a well-formed document, so the failure can come from the plug-in alone.
    // The other rows get a root that is never closed, which stops the open at the parser.
    const QString folder =
        makeConfiguration(name, pluginRefuses ? "<TRVConfiguration/>" : "<TRVConfiguration>");

    QString error;
    QVERIFY(!m_session->open(folder, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    if (!pluginRefuses)
        QVERIFY2(error.contains(QStringLiteral("(line 1, column ")), qPrintable(error));
    QVERIFY(!m_session->isOpen());
}

void tst_ConfigurationSession::folderFailuresSayWhy_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("reason"); // errno

    // 300 characters exceed the 255 bytes that common Linux file systems allow for one name, so
    // the system itself refuses the folder with ENAMETOOLONG.
    const QString tooLong(300, QLatin1Char('n'));
    QTest::newRow("new, name too long") << "create" << tooLong << ENAMETOOLONG;
    QTest::newRow("rename, name too long") << "rename" << tooLong << ENAMETOOLONG;
    // The parent folder given to create() is a plain file here, and a path that leads through a
    // file fails with ENOTDIR.
    QTest::newRow("new, configurations folder is a file") << "create in file"
                                                          << "Plant" << ENOTDIR;
}

void tst_ConfigurationSession::folderFailuresSayWhy()
{
    QFETCH(QString, operation);
    QFETCH(QString, name);
    QFETCH(int, reason);
    // The configuration "Old" is made for the create rows as well, so the last check can ask in
    // each row whether an existing configuration survived the failure.
    const QString folder = makeConfiguration(QStringLiteral("Old"), "<TRVConfiguration/>");
    const QString file = m_dir->filePath(QStringLiteral("a file"));
    QVERIFY(TestFiles::write(file, "x"));

    QString error;
    if (operation == QLatin1String("create"))
        QVERIFY(!ConfigurationStore::create(configurations(), name, &error));
    else if (operation == QLatin1String("create in file"))
        QVERIFY(!ConfigurationStore::create(file, name, &error));
    else {
        // Qt's own check of the new name reports the overlong name too.
        TestMessages::expect(QtCriticalMsg,
                             QRegularExpression(QStringLiteral(
                                 "^stat\\(\\) failed for .*\\(File name too long\\)$")));
        // The expectation has to be in place before this call, because the message is logged while
        // the rename runs.
        QVERIFY(!ConfigurationStore::rename(configurations(), QStringLiteral("Old"), name, &error));
    }
    // The expected ending is built from the system's own text for the errno, so the check does not
    // depend on how that text is worded.
    QVERIFY2(error.endsWith(QStringLiteral(": ") + qt_error_string(reason) + QLatin1Char('.')),
             qPrintable(error));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/configuration.xml")));
}

void tst_ConfigurationSession::newConfigurationSaysWhy()
{
    const QString file = m_dir->filePath(QStringLiteral("a file"));
    QVERIFY(TestFiles::write(file, "x"));
    // The presenter is handed to nobody, so it has to exist before the window reports anything.
    // The window is declared last and therefore goes first, while the language switcher and the
    // session it was given are still alive.
    RecordingMessagePresenter boxes;
    LanguageSwitcher languages(m_plugin.get());
    ConfiguratorMainWindow window(m_session.get(), &languages);
    // The folder lies below a plain file, so it can be neither found nor created.
    window.setConfigurationsFolder(file + QStringLiteral("/configurations"));

    QVERIFY(!window.newConfiguration(QStringLiteral("Plant")));
    // Exactly one box: the failure must be neither swallowed nor reported twice on its way up to
    // the window.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.first().kind, CfgMessagePresenter::Error);
    QVERIFY2(boxes.boxes.first().text.contains(qt_error_string(ENOTDIR)),
             qPrintable(boxes.boxes.first().text));
    QVERIFY(!m_session->isOpen());
}

// The plug-in's save replaces the certificate pair on disk; when the document
// cannot follow, the plug-in is not asked at all.
void tst_ConfigurationSession::unwritableDocumentIsNotSaved()
{
    const QString folder = makeConfiguration(QStringLiteral("Plant"), "<TRVConfiguration/>");
    QString error;
    QVERIFY2(m_session->open(folder, &error), qPrintable(error));
    // A folder now stands in the document's place: no file can replace it.
    const QString document = folder + QStringLiteral("/configuration.xml");
    QVERIFY(QFile::remove(document));
    QVERIFY(QDir().mkpath(document));
    // The calls made by open() are dropped, so an empty list after the save means that the save
    // itself reached the plug-in with nothing.
    m_plugin->calls.clear();

    QCOMPARE(m_session->save(&error), ConfigurationSession::WriteFailed);
    QVERIFY2(error.contains(QStringLiteral("cannot be written")), qPrintable(error));
    QVERIFY2(error.contains(document), qPrintable(error));
    QCOMPARE(m_plugin->calls, QStringList());
    QVERIFY(QFileInfo(document).isDir());
    // Beside the document only the lock of the open configuration.
    QCOMPARE(TestFiles::entries(folder), (QStringList{".configuration.lock", "configuration.xml"}));

    // A writable document saves as before, and nothing is left beside it.
    QVERIFY(QDir(document).removeRecursively());
    // The session was not reopened after the failure. It still holds its document and can write it
    // to a place where no file stands any more.
    QCOMPARE(m_session->save(&error), ConfigurationSession::Saved);
    QCOMPARE(m_plugin->calls, QStringList{"saveConfiguration"});
    QCOMPARE(TestFiles::entries(folder), (QStringList{".configuration.lock", "configuration.xml"}));
    m_session->close();
    QCOMPARE(TestFiles::entries(folder), QStringList{"configuration.xml"});
}

// SafeFile's write seam: what QSaveFile once reported as saved after a full
// disk had emptied the document or cut it at 4096 bytes.
void tst_ConfigurationSession::failedWriteIsNotSaved_data()
{
    // The limit is the number of bytes let through before writing fails with the given reason:
    // none, one or 4096.
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("reason");
    QTest::newRow("disk full at once") << qint64(0) << ENOSPC;
    QTest::newRow("disk full after 4096 bytes") << qint64(4096) << ENOSPC;
    QTest::newRow("input/output error") << qint64(1) << EIO;
}

void tst_ConfigurationSession::failedWriteIsNotSaved()
{
    QFETCH(qint64, limit);
    QFETCH(int, reason);
    const QByteArray old = "<TRVConfiguration/>";
    const QString folder = makeConfiguration(QStringLiteral("Plant"), old);
    QString error;
    QVERIFY2(m_session->open(folder, &error), qPrintable(error));
    // 10,000 characters make the new document larger than 4096 bytes, so the row with that limit
    // fails in the middle of the data and not after it.
    m_session->document().documentElement().setAttribute(QStringLiteral("Large"),
                                                         QString(10000, QLatin1Char('x')));
    // A change to the DOM tree sends no signal of its own, so the core has to be told before the
    // session can count as modified.
    m_core->notifyConfigurationChanged();
    QVERIFY(m_session->isModified());

    // The failure begins after the fixture is written and the configuration is open, so that it
    // strikes the save and not the preparation.
    FailingWrites failing(limit, reason);
    QCOMPARE(m_session->save(&error), ConfigurationSession::WriteFailed);
    QVERIFY2(error.contains(qt_error_string(reason)), qPrintable(error));
    // The change must still count as unsaved after the failure, or a later close could drop it
    // without notice.
    QVERIFY(m_session->isModified());
    QCOMPARE(TestFiles::read(folder + QStringLiteral("/configuration.xml")), old);
    QCOMPARE(TestFiles::entries(folder), (QStringList{".configuration.lock", "configuration.xml"}));
}

void tst_ConfigurationSession::openLocksTheConfiguration_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("lockedFolder"); // while open, after the steps
    QTest::newRow("open") << QStringList{"open"} << "Plant";
    QTest::newRow("open, rename") << QStringList{"open", "rename"} << "Works";
    QTest::newRow("open, open again") << QStringList{"open", "reopen"} << "Plant";
    // Preparing takes the lock by itself, before the configuration is opened at all.
    QTest::newRow("prepared only") << QStringList{"prepare"} << "Plant";
}

// The lock lives as long as the configuration is open (or prepared), moves
// with a rename and is shared when the open configuration is opened again.
void tst_ConfigurationSession::openLocksTheConfiguration()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, lockedFolder);
    makeConfiguration(QStringLiteral("Plant"), "<TRVConfiguration/>");
    const QString plant = configurations() + QStringLiteral("/Plant");
    QString error;
    for (const QString& step : steps) {
        if (step == QLatin1String("open")) {
            QVERIFY2(m_session->open(plant, &error), qPrintable(error));
        } else if (step == QLatin1String("prepare")) {
            QVERIFY2(m_session->prepare(plant, &error), qPrintable(error));
        } else if (step == QLatin1String("rename")) {
            QVERIFY2(m_session->rename(QStringLiteral("Works"), &error), qPrintable(error));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        } else if (step == QLatin1String("reopen")) {
            // This prepares the folder while the same session holds it open. A second, separate
            // lock would be refused by the session's own, and the close() that follows must not
            // release the lock the prepared configuration still needs.
            QVERIFY2(m_session->prepare(plant, &error), qPrintable(error));
            m_session->close();
            QVERIFY2(m_session->openPrepared(&error), qPrintable(error));
        }
    }
    const QString lock =
        configurations() + QLatin1Char('/') + lockedFolder + QStringLiteral("/.configuration.lock");
    QVERIFY(QFileInfo::exists(lock));
    QLockFile other(lock);
    // A stale time of 0 means that a lock never expires by age, so tryLock() cannot succeed just
    // because the lock file is old.
    other.setStaleLockTime(0);
    QVERIFY(!other.tryLock(0));
    qint64 pid = 0;
    QString host;
    QString program;
    QVERIFY(other.getLockInfo(&pid, &host, &program));
    // The lock names this process, which shows that the session took it and that it is no leftover
    // file.
    QCOMPARE(pid, QCoreApplication::applicationPid());

    // Both calls are made in each row, also where nothing is prepared or nothing was opened, so
    // each has to cope with having nothing to release.
    m_session->discardPrepared();
    m_session->close();
    QVERIFY(!QFileInfo::exists(lock));
    // One folder is left, under the expected name: the rename moved "Plant" to "Works" and left no
    // copy behind.
    QCOMPARE(QDir(configurations()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{lockedFolder});
}

TRV_TEST_MAIN(tst_ConfigurationSession)
#include "tst_configurationsession.moc"
