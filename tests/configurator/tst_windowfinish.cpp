// The configurator's window as a new user meets it, in English and German:
// F1 and the Help menu, every mnemonic of the window with one press, the
// keys of the unsaved-changes question, Tab through the page and through the
// security dialog.
#include "ConfigurationSerializer.h"
#include "ConfigurationSession.h"
#include "ConfiguratorMainWindow.h"
#include "DialogDriver.h"
#include "Mnemonics.h"
#include "RecordingMessagePresenter.h"
#include "TRV_CFG_PluginInterface.h"
#include "TestFiles.h"
#include "TextFit.h"
#include "WindowFixture.h"

#include <HelpPages.h>
#include <HelpWindow.h>
#include <OnlineHelp.h>
#include <OnlineHelpKeys.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDirIterator>
#include <QDomDocument>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <TestMessages.h>

#include <functional>
#include <memory>

namespace {

QString shown(QString text)
{
    return text.remove(QLatin1Char('&')).simplified();
}

using Mnemonics::isInside;
using Mnemonics::letterOf;
using Mnemonics::nameOf;

} // namespace

class tst_WindowFinish : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void f1ShowsTheHelpOfWhereTheFocusIs_data();
    void f1ShowsTheHelpOfWhereTheFocusIs();
    void helpMenuOpensTheConfiguratorsHelp_data();
    void helpMenuOpensTheConfiguratorsHelp();
    void configuratorHelpNamesItsMenus_data();
    void configuratorHelpNamesItsMenus();
    void pageHelpEntryOpensThePagesTopic_data();
    void pageHelpEntryOpensThePagesTopic();
    void f1InTheConfiguratorsDialogs_data();
    void f1InTheConfiguratorsDialogs();

    void everyMnemonicReachesItsTarget_data();
    void everyMnemonicReachesItsTarget();
    void unsavedChangesQuestionHasKeys_data();
    void unsavedChangesQuestionHasKeys();
    void tabWalksThePageThroughWhatItShows_data();
    void tabWalksThePageThroughWhatItShows();
    void securityDialogTabRunsDownEachColumn_data();
    void securityDialogTabRunsDownEachColumn();

    void exampleOpensAsShipped_data();
    void exampleOpensAsShipped();
    void typedHostIsShownAfterReopening();

private:
    // Starts the window in language and opens the example.
    void openExample(const QString& language);
    // Checks the page's discovery registration box, as a user does, unless
    // it is on already (the example ships with it on).
    void switchDiscoveryOn();
    QAction* action(const char* name) const
    {
        return m_fixture->window()->findChild<QAction*>(QLatin1String(name));
    }
    QWidget* pageChild(const QString& name) const
    {
        return m_fixture->page()->findChild<QWidget*>(name);
    }
    QString document() const
    {
        return QString::fromUtf8(
            TestFiles::read(m_fixture->example() + QStringLiteral("/configuration.xml")));
    }

    std::unique_ptr<WindowFixture> m_fixture;
};

void tst_WindowFinish::cleanup()
{
    delete OnlineHelp::window();
    m_fixture.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList leaked = QApplication::topLevelWidgets();
    QVERIFY2(leaked.isEmpty(), qPrintable(nameOf(leaked.value(0))));
}

void tst_WindowFinish::openExample(const QString& language)
{
    m_fixture.reset(new WindowFixture);
    QString error;
    QVERIFY2(m_fixture->start(language, &error), qPrintable(error));
    QVERIFY(m_fixture->window()->openConfiguration(m_fixture->example()));
    WindowFixture::settle();
    QVERIFY(m_fixture->page()->isVisible());
    QApplication::setActiveWindow(m_fixture->window());
}

void tst_WindowFinish::switchDiscoveryOn()
{
    auto* discovery =
        qobject_cast<QGroupBox*>(pageChild(QStringLiteral("m_pDiscoveryServerGroupBox")));
    QVERIFY(discovery);
    if (!discovery->isChecked())
        DialogDriver::clickGroupBoxTitle(discovery);
    QVERIFY(discovery->isChecked());
}

void tst_WindowFinish::f1ShowsTheHelpOfWhereTheFocusIs_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("focus"); // a widget of the page; empty: none of the page's
    QTest::addColumn<bool>("open");     // a configuration is open
    QTest::addColumn<QString>("page");
    const QString server = HelpPages::pageForKey(OnlineHelpKeys::ServerPage);
    const QString configurator = HelpPages::pageForKey(OnlineHelpKeys::Configurator);
    for (const char* language : {"en", "de"}) {
        for (const char* focus :
             {"m_pServerNameLineEdit", "m_pServerEndpointLineEdit", "m_pAuthSettingsAdvanced",
              "m_pUseUniqueNamespaceCheckBox", "m_pDiscoveryServerGroupBox"})
            QTest::addRow("%s %s", language, focus) << language << focus << true << server;
        QTest::addRow("%s outside the page", language) << language << "" << true << configurator;
        QTest::addRow("%s nothing open", language) << language << "" << false << configurator;
    }
}

void tst_WindowFinish::f1ShowsTheHelpOfWhereTheFocusIs()
{
    QFETCH(QString, language);
    QFETCH(QString, focus);
    QFETCH(bool, open);
    QFETCH(QString, page);
    if (open) {
        openExample(language);
    } else {
        m_fixture.reset(new WindowFixture);
        QString error;
        QVERIFY2(m_fixture->start(language, &error), qPrintable(error));
    }
    ConfiguratorMainWindow* window = m_fixture->window();
    QWidget* target = window;
    if (!focus.isEmpty()) {
        target = pageChild(focus);
        QVERIFY(target);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
    } else if (QWidget* focused = QApplication::focusWidget()) {
        focused->clearFocus();
    }
    QVERIFY(!isInside(QApplication::focusWidget(), m_fixture->page()) || !focus.isEmpty());

    QTest::keyClick(target, Qt::Key_F1);
    HelpWindow* help = OnlineHelp::window();
    QVERIFY2(help && help->isVisible(), "F1 opened no help");
    QCOMPARE(help->currentPage(), page);
    QCOMPARE(help->language(), language);
    QCOMPARE(help->owner(), static_cast<QWidget*>(window));
}

void tst_WindowFinish::helpMenuOpensTheConfiguratorsHelp_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
}

// The entry is the configurator's help wherever the focus was.
void tst_WindowFinish::helpMenuOpensTheConfiguratorsHelp()
{
    QFETCH(QString, language);
    openExample(language);
    pageChild(QStringLiteral("m_pServerNameLineEdit"))->setFocus();
    auto* help = m_fixture->window()->findChild<QMenu*>(QStringLiteral("m_pHelpMenu"));
    QVERIFY(help);
    QVERIFY(m_fixture->window()->menuBar()->actions().contains(help->menuAction()));
    QCOMPARE(help->actions().value(0), action("m_pHelpAction"));
    QCOMPARE(action("m_pHelpAction")->shortcut(), QKeySequence(QKeySequence::HelpContents));
    action("m_pHelpAction")->trigger();
    HelpWindow* window = OnlineHelp::window();
    QVERIFY(window && window->isVisible());
    QCOMPARE(window->currentPage(), HelpPages::pageForKey(OnlineHelpKeys::Configurator));
    QCOMPARE(window->language(), language);
}

void tst_WindowFinish::pageHelpEntryOpensThePagesTopic_data()
{
    helpMenuOpensTheConfiguratorsHelp_data();
}

// The host asks the plug-in for its page's topic; the entry waits for a page.
void tst_WindowFinish::pageHelpEntryOpensThePagesTopic()
{
    QFETCH(QString, language);
    m_fixture.reset(new WindowFixture);
    QString error;
    QVERIFY2(m_fixture->start(language, &error), qPrintable(error));
    QVERIFY(!action("m_pPageHelpAction")->isEnabled());
    QVERIFY(m_fixture->window()->openConfiguration(m_fixture->example()));
    WindowFixture::settle();
    QVERIFY(action("m_pPageHelpAction")->isEnabled());
    action("m_pPageHelpAction")->trigger();
    HelpWindow* help = OnlineHelp::window();
    QVERIFY(help && help->isVisible());
    QCOMPARE(help->currentPage(),
             HelpPages::pageForKey(m_fixture->session()->plugin()->getOnlineHelpKey()));
    QCOMPARE(help->currentPage(), HelpPages::pageForKey(OnlineHelpKeys::ServerPage));
    QCOMPARE(help->language(), language);
}

void tst_WindowFinish::f1InTheConfiguratorsDialogs_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry"); // the File menu's entry that opens the dialog
    for (const char* language : {"en", "de"}) {
        for (const char* entry : {"m_pNewAction", "m_pRenameAction", "m_pCheckAction"})
            QTest::addRow("%s %s", language, entry) << language << entry;
    }
}

// F1 in New, Rename and the check's report opens the configurator's topic
// above the dialog; Esc closes the help again and leaves the dialog open.
void tst_WindowFinish::f1InTheConfiguratorsDialogs()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    openExample(language);
    QString page;
    bool helpClosed = false;
    bool dialogStayed = false;
    QTimer::singleShot(0, [&]() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        QApplication::setActiveWindow(dialog);
        if (!QTest::qWaitForWindowActive(dialog))
            return;
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
        if (HelpWindow* help = OnlineHelp::window()) {
            page = help->currentPage();
            QApplication::setActiveWindow(help);
            if (QTest::qWaitForWindowActive(help))
                QTest::keyClick(help->focusWidget() ? help->focusWidget() : help, Qt::Key_Escape);
            helpClosed = !help->isVisible();
        }
        dialogStayed = dialog->isVisible();
        QMetaObject::invokeMethod(dialog, "reject");
    });
    action(entry.toLatin1().constData())->trigger();
    QCOMPARE(page, HelpPages::pageForKey(OnlineHelpKeys::Configurator));
    QVERIFY2(helpClosed, "Esc left the help window open");
    QVERIFY(dialogStayed);
}

void tst_WindowFinish::configuratorHelpNamesItsMenus_data()
{
    helpMenuOpensTheConfiguratorsHelp_data();
}

// Every menu and entry of the window is named on the configurator's help page.
void tst_WindowFinish::configuratorHelpNamesItsMenus()
{
    QFETCH(QString, language);
    openExample(language);
    const QString help =
        HelpPages()
            .plainText(HelpPages::pageForKey(OnlineHelpKeys::Configurator), language)
            .simplified();
    QStringList texts;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        texts << menu->title();
        for (QAction* entry : menu->actions()) {
            if (entry->menu())
                walk(entry->menu());
            else if (!entry->isSeparator())
                texts << entry->text();
        }
    };
    for (QAction* top : m_fixture->window()->menuBar()->actions())
        walk(top->menu());
    QVERIFY(texts.size() >= 15);
    for (const QString& text : texts)
        QVERIFY2(help.contains(shown(text)),
                 qPrintable(QStringLiteral("the help does not name \"%1\"").arg(shown(text))));
}

void tst_WindowFinish::everyMnemonicReachesItsTarget_data()
{
    helpMenuOpensTheConfiguratorsHelp_data();
}

// Alt and each underlined letter of the window (its menus, the page's labels,
// buttons and boxes) reaches its one target with one press.
void tst_WindowFinish::everyMnemonicReachesItsTarget()
{
    QFETCH(QString, language);
    openExample(language);
    switchDiscoveryOn();
    ConfiguratorMainWindow* window = m_fixture->window();
    QList<Mnemonics::Entry> mnemonics;
    for (QAction* top : window->menuBar()->actions()) {
        if (!letterOf(top->text()).isEmpty())
            mnemonics << Mnemonics::Entry{letterOf(top->text()), top->menu(), -1, top->text()};
    }
    QStringList withoutBuddy;
    mnemonics << Mnemonics::collect(window, &withoutBuddy);
    QVERIFY2(withoutBuddy.isEmpty(),
             qPrintable(withoutBuddy.join(", ") + " have a letter but no buddy"));
    QVERIFY(mnemonics.size() >= 13);
    const QStringList clashes = Mnemonics::clashes(mnemonics);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("; ")));

    const QMap<QString, QString> dialogs{
        {"m_pIdentityMoreInfoButton", "ServerIdentityInfo"},
        {"m_pSecurityConfigurationAdvanced", "SecurityConfigurationDialog"},
        {"m_pAuthSettingsAdvanced", "AuthenticationSettingsDialog"},
        {"m_pCertifiAdvancedPushButton", "CertificatesManager"},
        {"m_pDiscoveryAdvancedPushButton", "DiscoverySettingsDialog"}};
    for (const Mnemonics::Entry& m : mnemonics) {
        const QByteArray what = (QStringLiteral("Alt+%1 \"%2\"").arg(m.letter, m.text)).toUtf8();
        // Each press starts from the window with no focus on the way: no
        // menu open, no menu bar in keyboard mode.
        const auto press = [&]() {
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            QApplication::setActiveWindow(window);
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            QTest::keyClick(window, m.letter.at(0).toLatin1(), Qt::AltModifier);
        };
        if (auto* menu = qobject_cast<QMenu*>(m.target)) {
            // The offscreen platform has no keyboard grab for the popup.
            TestMessages::expect(
                QtWarningMsg, QStringLiteral("This plugin does not support grabbing the keyboard"));
            press();
            QVERIFY2(menu->isVisible(), what.constData());
            QTest::keyClick(menu, Qt::Key_Escape);
            QTRY_VERIFY(!menu->isVisible());
        } else if (auto* label = qobject_cast<QLabel*>(m.target)) {
            press();
            QVERIFY2(QApplication::focusWidget() == label->buddy(), what.constData());
        } else if (auto* box = qobject_cast<QGroupBox*>(m.target)) {
            // A box's letter switches it; a second press switches it back.
            const bool before = box->isChecked();
            press();
            QVERIFY2(box->isChecked() != before, what.constData());
            QVERIFY2(box->hasFocus(), what.constData());
            press();
            QVERIFY2(box->isChecked() == before, what.constData());
        } else if (auto* check = qobject_cast<QCheckBox*>(m.target)) {
            const bool before = check->isChecked();
            press();
            QTRY_VERIFY2(check->isChecked() != before, what.constData());
            QVERIFY2(check->hasFocus(), what.constData());
        } else if (auto* button = qobject_cast<QPushButton*>(m.target)) {
            QVERIFY2(dialogs.contains(button->objectName()), what.constData());
            QString opened;
            DialogDriver::whenAnyModal(window, [&](QWidget* modal) {
                opened = QString::fromLatin1(modal->metaObject()->className());
                // Shown, as a user sees it, before it closes: on X11 a dialog
                // closed before its map notification asks for the focus of a
                // window no longer mapped, which the server refuses.
                QVERIFY2(QTest::qWaitForWindowExposed(modal), what.constData());
            });
            press();
            QTRY_COMPARE(opened, dialogs.value(button->objectName()));
            QTRY_VERIFY(!QApplication::activeModalWidget());
        } else {
            QFAIL(what.constData());
        }
    }
}

void tst_WindowFinish::unsavedChangesQuestionHasKeys_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("escape"); // Esc instead of the button's letter
    for (const char* language : {"en", "de"}) {
        QTest::addRow("%s save", language) << language << int(QMessageBox::Save) << false;
        QTest::addRow("%s discard", language) << language << int(QMessageBox::Discard) << false;
        QTest::addRow("%s cancel", language) << language << int(QMessageBox::Cancel) << false;
        QTest::addRow("%s escape", language) << language << int(QMessageBox::Cancel) << true;
    }
}

// Closing with unsaved changes asks; each answer has a letter of its own.
void tst_WindowFinish::unsavedChangesQuestionHasKeys()
{
    QFETCH(QString, language);
    QFETCH(int, button);
    QFETCH(bool, escape);
    openExample(language);
    QVERIFY(m_fixture->window()->saveConfiguration());
    const QString saved = document();
    auto* unique =
        qobject_cast<QCheckBox*>(pageChild(QStringLiteral("m_pUseUniqueNamespaceCheckBox")));
    QVERIFY(unique);
    const bool before = unique->isChecked();
    unique->click();
    QVERIFY(m_fixture->window()->isWindowModified());

    bool asked = false;
    DialogDriver::whenAnyModal(m_fixture->window(), [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY2(box, qPrintable(nameOf(modal)));
        asked = true;
        QSet<QString> letters;
        for (QAbstractButton* b : box->buttons()) {
            const QString letter = letterOf(b->text());
            QVERIFY2(!letter.isEmpty(), qPrintable(b->text() + " has no letter"));
            QVERIFY2(!letters.contains(letter), qPrintable(b->text() + " shares its letter"));
            letters << letter;
        }
        QAbstractButton* answer = box->button(QMessageBox::StandardButton(button));
        QVERIFY(answer);
        // Shortcuts go to the active window; the offscreen platform may not
        // have made the box it yet.
        QApplication::setActiveWindow(box);
        QVERIFY(QTest::qWaitForWindowActive(box));
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::keyClick(box, letterOf(answer->text()).at(0).toLatin1(), Qt::AltModifier);
        // A letter presses the button as a click would: released a moment later.
        QTRY_VERIFY2(!box->isVisible(), "the key did not answer");
    });
    const bool closed = m_fixture->window()->closeConfiguration();
    QVERIFY(asked);
    QCOMPARE(closed, button != QMessageBox::Cancel);
    QCOMPARE(m_fixture->session()->isOpen(), button == QMessageBox::Cancel);
    if (button == QMessageBox::Cancel)
        QVERIFY(m_fixture->window()->isWindowModified());
    // Saved: the switched box is on disk; discarded or kept open: it is not.
    QCOMPARE(document() != saved, button == QMessageBox::Save);
    Q_UNUSED(before);
}

void tst_WindowFinish::tabWalksThePageThroughWhatItShows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("enabled"); // the server
    for (const char* language : {"en", "de"}) {
        QTest::addRow("%s server on", language) << language << true;
        QTest::addRow("%s server off", language) << language << false;
    }
}

// Tab from the page's first stop goes round the page and back, and every stop
// on the way is a widget the user sees and can use.
void tst_WindowFinish::tabWalksThePageThroughWhatItShows()
{
    QFETCH(QString, language);
    QFETCH(bool, enabled);
    openExample(language);
    auto* server =
        qobject_cast<QGroupBox*>(pageChild(QStringLiteral("m_pActivateUAServerGroupBox")));
    QVERIFY(server);
    switchDiscoveryOn();
    if (server->isChecked() != enabled)
        DialogDriver::clickGroupBoxTitle(server);
    QCOMPARE(server->isChecked(), enabled);
    server->setFocus();
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(server));

    QStringList stops;
    for (int step = 0; step < 40; ++step) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
        QWidget* next = QApplication::focusWidget();
        // Back at the start: round (with the server off, at once).
        if (next == server)
            break;
        QVERIFY2(next && next != focus, qPrintable("Tab stays on " + nameOf(focus)));
        stops << next->objectName();
        const QByteArray where = (QStringLiteral("after ") + stops.join(", ")).toUtf8();
        QVERIFY2(isInside(next, m_fixture->page()), where.constData());
        QVERIFY2(next->isVisible() && next->isEnabled(), where.constData());
        QVERIFY2(!TextFit::shownRect(next).isEmpty(), where.constData());
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(server));
    const QStringList expected =
        enabled ? QStringList{"m_pServerNameLineEdit",        "m_pServerEndpointLineEdit",
                              "m_pIdentityMoreInfoButton",    "m_pSecurityConfigurationAdvanced",
                              "m_pAuthSettingsAdvanced",      "m_pCertifiAdvancedPushButton",
                              "m_pDiscoveryServerGroupBox",   "m_pDiscoveryAdvancedPushButton",
                              "m_pUseUniqueNamespaceCheckBox"}
                : QStringList();
    QCOMPARE(stops, expected);
}

void tst_WindowFinish::securityDialogTabRunsDownEachColumn_data()
{
    helpMenuOpensTheConfiguratorsHelp_data();
}

// Through the page's button: Tab goes down the modes, then down the policies
// (the enabled ones), then to the buttons, and round.
void tst_WindowFinish::securityDialogTabRunsDownEachColumn()
{
    QFETCH(QString, language);
    openExample(language);
    QStringList stops;
    bool opened = false;
    DialogDriver::whenAnyModal(m_fixture->window(), [&](QWidget* dialog) {
        opened = true;
        QWidget* first = dialog->findChild<QWidget*>(QStringLiteral("m_pSecurityModeNoneCheckBox"));
        QVERIFY(first);
        QApplication::setActiveWindow(dialog);
        first->setFocus();
        stops << first->objectName();
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            QVERIFY(next);
            if (next == first)
                break;
            QVERIFY2(next->isVisible() && next->isEnabled(), qPrintable(nameOf(next)));
            stops << (qobject_cast<QPushButton*>(next) ? QStringLiteral("button")
                                                       : next->objectName());
        }
        QCOMPARE(QApplication::focusWidget(), first);
    });
    QTest::mouseClick(pageChild(QStringLiteral("m_pSecurityConfigurationAdvanced")),
                      Qt::LeftButton);
    QVERIFY(opened);
    // The example offers None, Sign and Sign and encrypt with Basic256Sha256.
    const QStringList expected{"m_pSecurityModeNoneCheckBox",
                               "m_pSecurityModeSignCheckBox",
                               "m_pSecurityModeSignECheckBox",
                               "m_pSecurityPolicyBasic128CheckBox",
                               "m_pSecurityPolicyBasic256CheckBox",
                               "m_pSecurityPolicyBasic256Sha256CheckBox",
                               "m_pSecurityPolicyAes128Sha256RsaOaepCheckBox",
                               "m_pSecurityPolicyAes256Sha256RsaPssCheckBox",
                               "button",
                               "button"};
    QCOMPARE(stops, expected);
}

namespace {

// Every file below folder with its bytes, the lock file left out.
QMap<QString, QByteArray> filesBelow(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName() != QLatin1String(".configuration.lock"))
            files.insert(QDir(folder).relativeFilePath(path), TestFiles::read(path));
    }
    return files;
}

QDomElement identityIn(const QString& document)
{
    QDomDocument dom;
    dom.setContent(TestFiles::read(document));
    return dom.documentElement()
        .firstChildElement(QStringLiteral("GW410"))
        .firstChildElement(QStringLiteral("UA_Server"))
        .firstChildElement(QStringLiteral("Identity"));
}

} // namespace

void tst_WindowFinish::exampleOpensAsShipped_data()
{
    helpMenuOpensTheConfiguratorsHelp_data();
}

// The shipped example, opened with the real plug-in: nothing is completed,
// issued or written; the window is not modified; a save without edits
// leaves the file alone.
void tst_WindowFinish::exampleOpensAsShipped()
{
    QFETCH(QString, language);
    m_fixture.reset(new WindowFixture);
    QString error;
    QVERIFY2(m_fixture->start(language, &error), qPrintable(error));
    const QString folder = m_fixture->example();
    const QString documentPath = folder + QStringLiteral("/configuration.xml");
    const QMap<QString, QByteArray> shipped = filesBelow(folder);
    QVERIFY(shipped.size() == 3); // the document and the pair
    const QDateTime written = QFileInfo(documentPath).lastModified();

    RecordingMessagePresenter messages;
    ConfiguratorMainWindow* window = m_fixture->window();
    QVERIFY(window->openConfiguration(folder));
    WindowFixture::settle();
    QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.texts().join('\n')));
    QVERIFY(!window->isWindowModified());
    QVERIFY(!m_fixture->session()->isModified());
    QVERIFY(!QString(window->windowTitle()).remove(QLatin1String("[*]")).contains('*'));
    // The page holds the document as the file has it: completion added nothing.
    QDomDocument onDisk;
    QVERIFY(onDisk.setContent(shipped.value(QStringLiteral("configuration.xml"))));
    QString difference;
    QVERIFY2(
        ConfigurationSerializer::sameContent(m_fixture->session()->document(), onDisk, &difference),
        qPrintable(difference));
    // It shows the shipped certificate, not the promise of one.
    auto* status = qobject_cast<QLabel*>(pageChild(QStringLiteral("m_pCertificateStatusLabel")));
    QVERIFY(status && status->isVisible());
    const QString certificate = QFileInfo(shipped.keys().value(0)).completeBaseName();
    const QString thumbprint =
        certificate.section(QLatin1Char('['), 1).section(QLatin1Char(']'), 0, 0);
    QVERIFY2(status->text().contains(thumbprint), qPrintable(status->text()));
    QCOMPARE(filesBelow(folder), shipped);

    // Saved unchanged: the save completes the trust with the build's discovery
    // server (as shipped neither side holds the other's certificate), which
    // the document records once; a second save does not write it at all.
    action("m_pSaveAction")->trigger();
    QVERIFY(messages.boxes.isEmpty());
    QMap<QString, QByteArray> exchanged = shipped;
    exchanged.insert(
        QStringLiteral("PKI_SECURITY/trusted/ualdscert.der"),
        filesBelow(folder).value(QStringLiteral("PKI_SECURITY/trusted/ualdscert.der")));
    exchanged.insert(QStringLiteral("configuration.xml"), TestFiles::read(documentPath));
    QVERIFY(exchanged.value(QStringLiteral("configuration.xml"))
                .contains("DiscoveryServerCertificate="));
    QCOMPARE(filesBelow(folder), exchanged);
    QVERIFY(!exchanged.value(QStringLiteral("PKI_SECURITY/trusted/ualdscert.der")).isEmpty());
    const QDateTime once = QFileInfo(documentPath).lastModified();
    QVERIFY(once != written);
    action("m_pSaveAction")->trigger();
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(QFileInfo(documentPath).lastModified(), once);
    QVERIFY(m_fixture->window()->closeConfiguration());
    QCOMPARE(filesBelow(folder), exchanged);
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/.configuration.lock")));
}

// A session as a user has it, through the keyboard: Alt+E to the endpoint,
// a host typed over it, Ctrl+S, Ctrl+W; then a new window with a new plug-in
// object opens the configuration again and shows the host.
void tst_WindowFinish::typedHostIsShownAfterReopening()
{
    const QString endpoint = QStringLiteral("opc.tcp://plant-7:4841/BottlingLine");
    QTemporaryDir kept;
    QVERIFY(kept.isValid());
    {
        openExample(QStringLiteral("en"));
        RecordingMessagePresenter messages;
        ConfiguratorMainWindow* window = m_fixture->window();
        QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(field);
        QCOMPARE(field->objectName(), QStringLiteral("m_pServerEndpointLineEdit"));
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, endpoint);
        QTest::keyClick(field, Qt::Key_Tab);
        QVERIFY(window->isWindowModified());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(!window->isWindowModified(), qPrintable(messages.texts().join('\n')));
        // A new host: a new certificate, for the host typed.
        const QDomElement identity = identityIn(m_fixture->example() + "/configuration.xml");
        QCOMPARE(identity.attribute(QStringLiteral("UAServerHostName")), QStringLiteral("plant-7"));
        QCOMPARE(identity.attribute(QStringLiteral("UAServerHostNameManuallyChanged")),
                 QStringLiteral("true"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(!m_fixture->session()->isOpen());
        TestFiles::copyTree(m_fixture->configurations(), kept.path());
        m_fixture.reset();
    }

    m_fixture.reset(new WindowFixture);
    QString error;
    QVERIFY2(m_fixture->start(QStringLiteral("en"), &error, kept.path()), qPrintable(error));
    RecordingMessagePresenter messages;
    QVERIFY(m_fixture->window()->openConfiguration(m_fixture->example()));
    WindowFixture::settle();
    auto* field = qobject_cast<QLineEdit*>(pageChild(QStringLiteral("m_pServerEndpointLineEdit")));
    QVERIFY(field && field->isVisible());
    QCOMPARE(field->text(), endpoint);
    // What the save issued fits: opening again issues nothing.
    QVERIFY(!m_fixture->window()->isWindowModified());
    QVERIFY2(messages.boxes.isEmpty(), qPrintable(messages.texts().join('\n')));
}

TRV_TEST_MAIN(tst_WindowFinish)
#include "tst_windowfinish.moc"
