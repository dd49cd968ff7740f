// The plug-in's page as a host shows it: the real module through
// QPluginLoader, its page and its help topic, in English and German. F1 is
// the host's to offer (the configurator's window does, with the topic the
// plug-in names); the page's help names what the page shows.
#include "TRV_CFG_PluginInterface.h"
#include "TestCoreInterface.h"

#include <HelpPages.h>
#include <HelpWindow.h>
#include <OnlineHelp.h>
#include <OnlineHelpKeys.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QTest>
#include <TestMessages.h>

namespace {

QString shown(QString text)
{
    return text.remove(QLatin1Char('&')).simplified();
}

} // namespace

class tst_HelpWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void f1OnThePage_data();
    void f1OnThePage();
    void pageHelpNamesWhatThePageShows_data();
    void pageHelpNamesWhatThePageShows();

private:
    void useLanguage(const QString& language);

    QPluginLoader m_loader;
    TRV_CFG_PluginInterface* m_plugin = nullptr;
    TestCoreInterface m_core;
    QWidget* m_page = nullptr;
};

void tst_HelpWiring::initTestCase()
{
    m_loader.setFileName(QDir(qEnvironmentVariable("TRV_PLUGIN_DIR"))
                             .filePath(QStringLiteral("TRV_DD_UAServer.so")));
    QObject* instance = m_loader.instance();
    QVERIFY2(instance, qPrintable(m_loader.errorString()));
    m_plugin = qobject_cast<TRV_CFG_PluginInterface*>(instance);
    QVERIFY(m_plugin);
    // A host's start-up: initialize, setLanguage, getWidget.
    QCOMPARE(m_plugin->initialize(nullptr, &m_core), TRV_CFG_Result(0));
    useLanguage(QStringLiteral("en"));
    m_page = m_plugin->getWidget();
    QVERIFY(m_page);
    // The product's widget library came with the plug-in and took the help.
    QVERIFY(OnlineHelp::isInstalled());
}

void tst_HelpWiring::cleanupTestCase()
{
    delete m_page;
    m_page = nullptr;
    // The plug-in object goes, the library stays (its widgets' code may run).
    delete m_loader.instance();
}

void tst_HelpWiring::cleanup()
{
    delete OnlineHelp::window();
    m_page->hide();
    useLanguage(QStringLiteral("en"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_HelpWiring::useLanguage(const QString& language)
{
    QCOMPARE(m_plugin->setLanguage(language), TRV_CFG_Result(0));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void tst_HelpWiring::f1OnThePage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("focus"); // the page's widget that has the focus
    for (const char* language : {"en", "de"}) {
        for (const char* focus :
             {"m_pServerNameLineEdit", "m_pServerEndpointLineEdit", "m_pCertifiAdvancedPushButton",
              "m_pUseUniqueNamespaceCheckBox", "m_pActivateUAServerGroupBox"})
            QTest::addRow("%s %s", language, focus) << language << focus;
    }
}

void tst_HelpWiring::f1OnThePage()
{
    QFETCH(QString, language);
    QFETCH(QString, focus);
    useLanguage(language);
    QCOMPARE(m_plugin->showPage(nullptr), TRV_CFG_Result(0));
    m_page->show();
    QApplication::setActiveWindow(m_page);
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    auto* target = m_page->findChild<QWidget*>(focus);
    QVERIFY(target);
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    // The page takes no key of the host's: without a host offering help, F1
    // opens nothing.
    QTest::keyClick(target, Qt::Key_F1);
    QVERIFY(!OnlineHelp::window() || !OnlineHelp::window()->isVisible());
    // The topic a host opens for the page.
    QCOMPARE(m_plugin->getOnlineHelpKey(), OnlineHelpKeys::ServerPage);
    QCOMPARE(HelpPages::pageForKey(m_plugin->getOnlineHelpKey()),
             QStringLiteral("server-page.html"));
    QCOMPARE(m_plugin->hidePage(), TRV_CFG_Result(0));
}

void tst_HelpWiring::pageHelpNamesWhatThePageShows_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("de") << "de";
}

// Every title, field label, button and box of the page is named on its help
// page, in the page's language.
void tst_HelpWiring::pageHelpNamesWhatThePageShows()
{
    QFETCH(QString, language);
    useLanguage(language);
    QStringList texts;
    for (QGroupBox* box : m_page->findChildren<QGroupBox*>())
        texts << box->title();
    for (QLabel* label : m_page->findChildren<QLabel*>()) {
        if (label->buddy())
            texts << label->text();
    }
    for (QAbstractButton* button : m_page->findChildren<QAbstractButton*>())
        texts << button->text();
    QVERIFY(texts.size() >= 12);
    const QString page = HelpPages::pageForKey(m_plugin->getOnlineHelpKey());
    const QString help = HelpPages().plainText(page, language).simplified();
    QVERIFY(!help.isEmpty());
    for (const QString& text : texts)
        QVERIFY2(help.contains(shown(text)),
                 qPrintable(QStringLiteral("%1 does not name \"%2\"").arg(page, shown(text))));
}

TRV_TEST_MAIN(tst_HelpWiring)
#include "tst_helpwiring.moc"
