// Every window of the configurator, as a user opens it, in English and German:
// no label, group box title, button, tab or window title cuts its text. The
// resolution is the screen's; ctest runs the suite at 96 and at 120 dpi
// (QT_FONT_DPI, which the offscreen platform honours like a real screen).
#include "ConfigurationSession.h"
#include "ConfiguratorMainWindow.h"
#include "DialogDriver.h"
#include "RecordingMessagePresenter.h"
#include "TextFit.h"
#include "WindowFixture.h"

#include <HelpWindow.h>
#include <OnlineHelp.h>
#include <OnlineHelpKeys.h>
#include <SecurityConfigurationDialog.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <TestMessages.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Opens the configurator's windows one per data row and fails the row with the list of texts that
// TextFit::problems finds cut. Each row builds its own WindowFixture in the row's language, and
// cleanup() takes it down again before it looks for windows left behind. A modal window blocks the
// call that opens it, so modalProblems() registers a callback first and measures from inside it;
// windows opened with show() are measured directly once they are exposed and settled. The lists
// found this way end in fail(). A second test compares the security dialog with and without its
// note on a weak certificate.
QAction* action(QWidget* window, const char* name)
{
    return window->findChild<QAction*>(QLatin1String(name));
}

} // namespace

// QVERIFY returns only from the function or lambda it stands in. A check that fails inside a
// callback therefore marks the row as failed, but the code around the callback runs on.
class tst_TextFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls this after every row, also after one that failed halfway, so a row may return
    // early without closing its windows.
    void cleanup();
    void windowsShowTheirTexts_data();
    void windowsShowTheirTexts();
    void weakCertificateNoteWraps_data();
    void weakCertificateNoteWraps();

private:
    // The problems of the window that runs modally while open() runs; the
    // window is then closed as Cancel would.
    QStringList modalProblems(const std::function<void()>& open,
                              const std::function<void(QWidget*)>& more = {});
    void fail(const QStringList& problems);

    // Set anew at the start of each row and emptied by cleanup(). modalProblems() reads it, so a
    // row has to start the fixture first.
    std::unique_ptr<WindowFixture> m_fixture;
};

void tst_TextFit::initTestCase()
{
    qInfo("screen: %g dpi", QGuiApplication::primaryScreen()->logicalDotsPerInch());
}

void tst_TextFit::cleanup()
{
    // A help window still alive would count as a leak in the check below.
    if (HelpWindow* help = OnlineHelp::window())
        delete help;
    m_fixture.reset();
    // Objects given to deleteLater() normally wait for the event loop, which does not run here.
    // Deleting them now, after the fixture has gone, keeps them out of the list of top-level
    // windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList leaked = QApplication::topLevelWidgets();
    // value(0) gives null for an empty list, so the message can be built even when nothing leaked.
    QVERIFY2(leaked.isEmpty(), qPrintable(leaked.value(0) ? leaked.value(0)->objectName() : ""));
}

QStringList tst_TextFit::modalProblems(const std::function<void()>& open,
                                       const std::function<void(QWidget*)>& more)
{
    QStringList problems;
    // Tells a window without problems from one that never opened; both would otherwise give an
    // empty list and pass.
    bool seen = false;
    // Registered before open(), because open() comes back only when the modal window has closed.
    // The lambda may hold references to the locals for the same reason: it runs while this method
    // is still waiting.
    DialogDriver::whenAnyModal(m_fixture->window(), [&](QWidget* modal) {
        seen = true;
        WindowFixture::settle();
        problems = TextFit::problems(modal);
        // Runs while the window is still open, so the caller can operate it further.
        if (more)
            more(modal);
        // A question is answered with its Cancel button.
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            for (QAbstractButton* button : box->buttons()) {
                // Cancel has the reject role, while Save accepts and Discard is destructive. The
                // click thus neither saves nor drops the changes.
                if (box->buttonRole(button) == QMessageBox::RejectRole) {
                    button->click();
                    break;
                }
            }
        }
        // A message box is a QDialog too. One already closed by its button is no longer visible
        // and is left alone; one without a reject button is closed here.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            if (dialog->isVisible())
                dialog->reject();
    });
    open();
    if (!seen)
        problems << QStringLiteral("no window opened");
    return problems;
}

// Gives 28 rows, 14 windows in two languages, such as "de check report". The names have to match
// the comparisons in windowsShowTheirTexts(); one without a branch there ends in QFAIL.
void tst_TextFit::windowsShowTheirTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    const char* const windows[] = {"empty window",
                                   "window with the page",
                                   "server identity",
                                   "security configuration",
                                   "weak certificate",
                                   "authentication settings",
                                   "discovery registration",
                                   "certificate manager",
                                   "new configuration",
                                   "rename configuration",
                                   "check report",
                                   "unsaved changes",
                                   "page help",
                                   "configurator help"};
    for (const char* language : {"en", "de"}) {
        for (const char* window : windows)
            QTest::addRow("%s %s", language, window) << language << window;
    }
}

void tst_TextFit::windowsShowTheirTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, window);
    m_fixture.reset(new WindowFixture);
    QString error;
    QVERIFY2(m_fixture->start(language, &error), qPrintable(error));
    ConfiguratorMainWindow* main = m_fixture->window();
    // Measured before any configuration is opened; the other rows go on with the example open.
    if (window == QLatin1String("empty window")) {
        WindowFixture::settle();
        fail(TextFit::problems(main));
        return;
    }
    {
        // Opening may tell about the certificate it issued.
        RecordingMessagePresenter messages;
        QVERIFY(main->openConfiguration(m_fixture->example()));
    }
    QWidget* page = m_fixture->page();
    QVERIFY(page && page->isVisible());
    // Returns the click as a function instead of clicking at once, so that modalProblems() can
    // register its callback first. Page and name are captured by value because the returned
    // function outlives this call.
    const auto pageButton = [page](const char* name) {
        return [page, name]() {
            auto* button = page->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        };
    };

    WindowFixture::settle();
    QStringList problems;
    if (window == QLatin1String("window with the page")) {
        problems = TextFit::problems(main);
    } else if (window == QLatin1String("server identity")) {
        problems = modalProblems(pageButton("m_pIdentityMoreInfoButton"));
    } else if (window == QLatin1String("security configuration")) {
        problems = modalProblems(pageButton("m_pSecurityConfigurationAdvanced"));
    } else if (window == QLatin1String("weak certificate")) {
        // As the page opens it when its own certificate has a short key.
        SecurityConfigurationDialog dialog(page, 16 + 1 + 32 + 8);
        // Called before show(), so the first layout already includes the note.
        dialog.disableBasic256Sha256();
        dialog.show();
        // show() does not block, so this dialog is measured here without modalProblems().
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        WindowFixture::settle();
        problems = TextFit::problems(&dialog);
    } else if (window == QLatin1String("authentication settings")) {
        problems = modalProblems(pageButton("m_pAuthSettingsAdvanced"));
    } else if (window == QLatin1String("discovery registration")) {
        // Registration off greys the dialog's button.
        auto* discovery = page->findChild<QGroupBox*>(QStringLiteral("m_pDiscoveryServerGroupBox"));
        QVERIFY(discovery);
        // A click toggles the box, so it is made only when registration is off.
        if (!discovery->isChecked())
            DialogDriver::clickGroupBoxTitle(discovery);
        problems = modalProblems(pageButton("m_pDiscoveryAdvancedPushButton"));
    } else if (window == QLatin1String("certificate manager")) {
        problems = modalProblems(pageButton("m_pCertifiAdvancedPushButton"), [&](QWidget* manager) {
            // Every tab, and the details of the server's own certificate.
            auto* tabs = manager->findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
            QVERIFY(tabs);
            for (int i = 1; i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                WindowFixture::settle();
                problems += TextFit::problems(manager);
            }
            tabs->setCurrentIndex(0);
            auto* own = manager->findChild<QTreeView*>(QStringLiteral("m_pOwnTree"));
            QVERIFY(own && own->model()->rowCount() > 0);
            // The details need a current row; the check below makes sure the button is enabled
            // before it is clicked.
            own->setCurrentIndex(own->model()->index(0, 0));
            auto* details = manager->findChild<QPushButton*>(QStringLiteral("m_pDetailsButton"));
            QVERIFY(details && details->isEnabled());
            bool seen = false;
            DialogDriver::whenAnyModal(manager, [&](QWidget* modal) {
                // The manager is itself modal and still open, so only a different window counts as
                // the details.
                seen = modal != manager;
                WindowFixture::settle();
                problems += TextFit::problems(modal);
            });
            QTest::mouseClick(details, Qt::LeftButton);
            QVERIFY2(seen, "no details");
        });
    } else if (window == QLatin1String("new configuration")) {
        problems = modalProblems([main]() { action(main, "m_pNewAction")->trigger(); });
    } else if (window == QLatin1String("rename configuration")) {
        problems = modalProblems([main]() { action(main, "m_pRenameAction")->trigger(); });
    } else if (window == QLatin1String("check report")) {
        problems = modalProblems([main]() { action(main, "m_pCheckAction")->trigger(); });
    } else if (window == QLatin1String("unsaved changes")) {
        // Closing asks its question only when something has changed, so one box is switched first.
        page->findChild<QCheckBox*>(QStringLiteral("m_pUseUniqueNamespaceCheckBox"))->click();
        QVERIFY(main->isWindowModified());
        problems = modalProblems([main]() { action(main, "m_pCloseAction")->trigger(); });
        // Still open means the question was answered with Cancel.
        QVERIFY(m_fixture->session()->isOpen());
    } else if (window == QLatin1String("page help") ||
               window == QLatin1String("configurator help")) {
        const int key = window == QLatin1String("page help") ? OnlineHelpKeys::ServerPage
                                                             : OnlineHelpKeys::Configurator;
        HelpWindow* help = OnlineHelp::show(key, page);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        WindowFixture::settle();
        problems = TextFit::problems(help);
    } else {
        QFAIL("unknown window");
    }
    fail(problems);
}

void tst_TextFit::weakCertificateNoteWraps_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
}

// The note a short own key adds to the SHA-256 policies wraps within the
// dialog's width instead of widening the dialog to its length.
void tst_TextFit::weakCertificateNoteWraps()
{
    QFETCH(QString, language);
    m_fixture.reset(new WindowFixture);
    QString error;
    QVERIFY2(m_fixture->start(language, &error), qPrintable(error));
    QWidget* page = m_fixture->page();
    // Both dialogs get the same flags, so the call to disableBasic256Sha256() is the only
    // difference between their widths.
    const int flags = 16 + 1 + 32 + 8;
    SecurityConfigurationDialog plain(page, flags);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    SecurityConfigurationDialog weak(page, flags);
    weak.disableBasic256Sha256();
    weak.show();
    QVERIFY(QTest::qWaitForWindowExposed(&weak));
    WindowFixture::settle();
    auto* box =
        weak.findChild<QCheckBox*>(QStringLiteral("m_pSecurityPolicyBasic256Sha256CheckBox"));
    // The line break separates the policy's name, lines[0] below, from the note, lines.value(1).
    QVERIFY(box && box->text().contains(QLatin1Char('\n')));
    // At most as much wider as the note's longest word is wider than the
    // policy's name: a word cannot wrap.
    const QStringList lines = box->text().split(QLatin1Char('\n'));
    int longestWord = 0;
    for (const QString& word : lines.value(1).split(QLatin1Char(' ')))
        longestWord = std::max(longestWord, box->fontMetrics().horizontalAdvance(word));
    // With a name of 120 px and a longest word of 150 px the overhang is 30, so a plain dialog of
    // 600 px allows up to 630. With a longest word of 90 px it is 0, and the weak dialog may not
    // be wider at all.
    const int overhang = std::max(0, longestWord - box->fontMetrics().horizontalAdvance(lines[0]));
    QVERIFY2(weak.width() <= plain.width() + overhang,
             qPrintable(QStringLiteral("%1 px wide, %2 px without the note")
                            .arg(weak.width())
                            .arg(plain.width())));
    // The name and a note on a single line would make two lines of text. At a font height of 16 px
    // the box has to be taller than 32 px, which shows that the note took more than one line.
    QVERIFY(box->height() > box->fontMetrics().height() * 2);
    fail(TextFit::problems(&weak));
}

// QVERIFY2 leaves only this method, not the test that called it, so callers make this their last
// step or return right after it. The leading line break starts the list on a line of its own.
void tst_TextFit::fail(const QStringList& problems)
{
    QVERIFY2(problems.isEmpty(), qPrintable(QLatin1String("\n") + problems.join('\n')));
}

int main(int argc, char* argv[])
{
    // Not TRV_TEST_MAIN: its fixed 96 dpi would hide the screen's resolution.
    QApplication app(argc, argv);
    // Declared after the application and so destroyed before it; widgets must not outlive
    // QApplication.
    tst_TextFit test;
    // Records the source path that QFINDTESTDATA uses to look up test files.
    QTEST_SET_MAIN_SOURCE_PATH
    return TestMessages::run(&test, argc, argv);
}

#include "tst_textfit.moc"
