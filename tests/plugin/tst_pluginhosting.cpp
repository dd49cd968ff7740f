// The plug-in object hosting its page for the configurator.

#include "PluginFixture.h"
#include "StandInGenerator.h"

#include <UAServerSection.h>

#include <QApplication>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

class tst_PluginHosting : public QObject, protected PluginFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void getWidgetCreatesOnePage();
    void showPageOnce();
    void hideUnloadedPageWithoutChecks();
    void invalidPageRefusesHideAndSave();
    void editReachesHost();
    void endpointHostEditRequestsRegeneration();
    void closeEmptiesPage();
    void languageSwitchRetranslatesPage();

private:
    // Looks the field up by object name on each call, so no pointer is kept between tests. The
    // result is null when the page has no such child.
    QLineEdit* field(const char* name)
    {
        return m_plugin->getWidget()->findChild<QLineEdit*>(QLatin1String(name));
    }
    void loadEnabled();
    // The evidence is a file left on disk, so it stays true until the file is removed. Remove it
    // before a step whose run is to be judged on its own.
    bool generatorRan() { return QFile::exists(StandInGenerator::argumentsFile(m_common)); }
};

void tst_PluginHosting::init()
{
    startPlugin();
}

void tst_PluginHosting::cleanup()
{
    stopPlugin();
    // The page has no parent widget and counts as top-level, so a page that outlives its plug-in
    // fails here.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Loads twice: the first load works on the document as the fixture gives it, then the server is
// switched on in the document, and the second load brings that into the page. A failed QCOMPARE
// returns from this helper but not from the calling test, which runs on.
void tst_PluginHosting::loadEnabled()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    QCOMPARE(p->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    UAServerSection::uaServer(m_doc.documentElement()).setAttribute("Enabled", "true");
    p->closeConfiguration();
    QCOMPARE(p->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    // Drops the traces of the loading, so generatorRan() and the notification count speak for the
    // test's own steps.
    QFile::remove(StandInGenerator::argumentsFile(m_common));
    m_core.notifications = 0;
}

void tst_PluginHosting::getWidgetCreatesOnePage()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    QWidget* page = p->getWidget();
    QVERIFY(page);
    QCOMPARE(p->getWidget(), page);
    QVERIFY(!page->parentWidget());
    QVERIFY(!page->isVisible());
}

void tst_PluginHosting::showPageOnce()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    QWidget* page = p->getWidget();
    QCOMPARE(p->showPage(nullptr), TRV_CFG_S_OK);
    QVERIFY(page->isVisible());
    // Already shown as far as the plug-in knows: a second call does nothing.
    page->hide();
    QCOMPARE(p->showPage(nullptr), TRV_CFG_S_OK);
    QVERIFY(!page->isVisible());
    // Hiding through the plug-in resets what it knows, so the next showPage() displays the page
    // again.
    QCOMPARE(p->hidePage(), TRV_CFG_S_OK);
    QCOMPARE(p->showPage(nullptr), TRV_CFG_S_OK);
    QVERIFY(page->isVisible());
}

void tst_PluginHosting::hideUnloadedPageWithoutChecks()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    // No document is loaded here, which is what lets the hide pass without validation.
    p->showPage(nullptr);
    QCOMPARE(p->hidePage(), TRV_CFG_S_OK);
    QVERIFY(!p->getWidget()->isVisible());
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_PluginHosting::invalidPageRefusesHideAndSave()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    loadEnabled();
    p->showPage(nullptr);
    QLineEdit* name = field("m_pServerNameLineEdit");
    QVERIFY(name);
    name->selectAll();
    // Typed keys make QLineEdit emit textEdited, which setText() does not, so the field is emptied
    // the way a user would do it.
    QTest::keyClick(name, Qt::Key_Backspace);
    QCOMPARE(name->text(), QString());
    // Cleared so that the check after hidePage() proves the refusal itself is silent.
    m_boxes->clear();

    QCOMPARE(p->hidePage(), TRV_CFG_E_VALIDATION);
    QVERIFY(p->getWidget()->isVisible());
    QVERIFY(m_boxes->boxes.isEmpty());
    // Still shown: showPage has nothing to do, hidePage still refuses.
    QCOMPARE(p->hidePage(), TRV_CFG_E_VALIDATION);

    // The save shows the page's message and refuses too; it issues no
    // certificate for the empty name and the server stays on.
    QCOMPARE(p->saveConfiguration(configFolder()), TRV_CFG_E_VALIDATION);
    QCOMPARE(m_boxes->texts(), QStringList{"Server name cannot be empty."});
    QVERIFY(!generatorRan());
    // A QDomElement refers to the node in the document rather than copying it, so the same
    // variable shows the attribute again after the second save.
    const QDomElement uaServer = UAServerSection::uaServer(m_doc.documentElement());
    QCOMPARE(uaServer.attribute("Enabled"), QStringLiteral("true"));

    // Once the name is back, the save issues the certificate the edits asked for.
    QTest::keyClicks(name, "Line3");
    QCOMPARE(p->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(generatorRan());
    QCOMPARE(uaServer.attribute("Enabled"), QStringLiteral("true"));
}

void tst_PluginHosting::editReachesHost()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    loadEnabled();
    QLineEdit* name = field("m_pServerNameLineEdit");
    name->setFocus();
    name->end(false);
    QTest::keyClick(name, Qt::Key_X);
    // loadEnabled() set the count to zero, so one key press must give exactly one notification.
    QCOMPARE(m_core.notifications, 1);
    QVERIFY(!generatorRan());

    // The edit asked for new certificates: the next save makes them, even
    // though the files on disk still match.
    QCOMPARE(p->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(generatorRan());
    // With the trace gone, the second save shows that the request for new certificates was used up
    // by the first.
    QFile::remove(StandInGenerator::argumentsFile(m_common));
    QCOMPARE(p->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
}

void tst_PluginHosting::endpointHostEditRequestsRegeneration()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    loadEnabled();
    QLineEdit* endpoint = field("m_pServerEndpointLineEdit");
    endpoint->setFocus();
    // A port edit alone keeps the certificate.
    endpoint->end(false);
    QTest::keyClick(endpoint, Qt::Key_Z);
    QCOMPARE(m_core.notifications, 1);
    QCOMPARE(p->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());

    // Clearing with setText() emits no textEdited; the keys typed next do. The generator had not
    // run up to here, so a trace found at the end comes from the second save.
    endpoint->setText(QString());
    QTest::keyClicks(endpoint, "opc.tcp://plant-7:4840/x");
    QCOMPARE(p->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(generatorRan());
}

void tst_PluginHosting::closeEmptiesPage()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    loadEnabled();
    // Checked before closing, so the empty text afterwards is known to come from
    // closeConfiguration().
    QVERIFY(!field("m_pServerNameLineEdit")->text().isEmpty());
    QCOMPARE(p->closeConfiguration(), TRV_CFG_S_OK);
    QCOMPARE(field("m_pServerNameLineEdit")->text(), QString());
    QCOMPARE(field("m_pServerEndpointLineEdit")->text(), QString());
    // Nothing loaded: hiding and saving need no checks.
    QCOMPARE(p->hidePage(), TRV_CFG_S_OK);
    // The name is empty here too, yet the save succeeds, while the same empty name is refused when
    // a document is loaded.
    QCOMPARE(p->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_PluginHosting::languageSwitchRetranslatesPage()
{
    TRV_CFG_PluginInterface* p = m_plugin;
    loadEnabled();
    QWidget* page = p->getWidget();
    auto* title = page->findChild<QLabel*>("m_pTitleLabel");
    auto* box = page->findChild<QGroupBox*>("m_pActivateUAServerGroupBox");
    QCOMPARE(title->text(), QStringLiteral("Data Destination - OPC UA Client"));
    const QString english = box->title();
    QCOMPARE(p->setLanguage("de"), TRV_CFG_S_OK);
    // The label and box pointers were fetched before the switch, so the existing widgets must
    // change in place. Checking for a difference, not a fixed text, keeps the test independent of
    // the translation's wording.
    QVERIFY(title->text() != QStringLiteral("Data Destination - OPC UA Client"));
    QVERIFY(box->title() != english);
    // The English catalogue is empty: switching back shows the source texts.
    QCOMPARE(p->setLanguage("en"), TRV_CFG_S_OK);
    QCOMPARE(title->text(), QStringLiteral("Data Destination - OPC UA Client"));
    QCOMPARE(box->title(), english);
    QCOMPARE(p->getDisplayName(nullptr), QStringLiteral("OPC UA Client"));
}

TRV_TEST_MAIN(tst_PluginHosting)
#include "tst_pluginhosting.moc"
