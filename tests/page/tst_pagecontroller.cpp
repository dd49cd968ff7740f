// The page bound to a server section: filling, writing back, signals, the
// published endpoint and the checks of name and endpoint.
#include <TRV_CFG_DestUAServerPluginGui.h>
#include <UAServerGlobals.h>

#include "PageTestSupport.h"
#include "RecordingMessagePresenter.h"

#include <ConfigRepository.h>

#include <HostNames.h>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>
#include <TestMessages.h>
#include <memory>

using namespace PageTest;

namespace {
// The tests compare whole message texts, so each of these strings has to equal the page's wording
// to the letter, final full stop included.
const QString NameMessage = QStringLiteral("Server name cannot be empty.");
const QString HostMessage = QStringLiteral("Invalid Hostname or Ip Address.");
// Builds the expected text for a host made of digits and dots that is no IPv4 address, with the
// offending host quoted at its start. The host passes through QLatin1String, so rows can use plain
// ASCII here.
QString notAnAddress(const char* host)
{
    return QStringLiteral("%1 is not an IP address: an IPv4 address is four numbers from 0 to 255 "
                          "separated by dots.")
        .arg(QLatin1String(host));
}
QString noPort(const char* example)
{
    return QStringLiteral("The endpoint names no port. Write it after the host, as in %1.")
        .arg(QLatin1String(example));
}
const QString SchemeMessage = QStringLiteral("The endpoint must begin with opc.tcp://.");
const QString PortMessage =
    QStringLiteral("Port number must be an integer between 1024 and 65535.");
// Must stay equal to the endpoint in exampleDocument(). The cursor positions in
// endpointEdits_data() count characters of this text.
const QString ExampleEndpoint = QStringLiteral("opc.tcp://plant-7:4840/ua");
} // namespace

// Each test gets a fresh document, message recorder and page from init(). Tests act on the page
// through its child widgets, then read the result from the document, the signal log, the published
// endpoint and the recorded boxes. Text set with setText() or clear() stands for a change by the
// program, which the page does not write back; simulated keystrokes and clicks stand for the user.
class tst_PageController : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void fillingWritesNothing_data();
    void fillingWritesNothing();
    void fillingReadsFlags_data();
    void fillingReadsFlags();
    void clearEmptiesFieldsOnly();
    void updateEnableStatesRereadsBoxes();

    void nameKeystrokesWrite();
    void endpointParsing_data();
    void endpointParsing();
    void endpointEdits_data();
    void endpointEdits();
    void ownHostNameInOtherCaseIsNotManual();
    void serverBoxClickWritesAndPublishes();
    void discoveryBoxClickWrites();
    void uniqueNamespaceClickWritesOnce();

    void unconfiguredPagePasses();
    void deactivatedServerPasses();
    void emptyNameFails();
    void endpointChecks_data();
    void endpointChecks();
    void warningDoesNotRetrigger();
    void twoFinishesGiveOneValidation();

private:
    // The child is looked up by object name at run time. A renamed widget still compiles and shows
    // up as a null pointer in the tests.
    QLineEdit* nameEdit() { return m_page->findChild<QLineEdit*>("m_pServerNameLineEdit"); }
    QLineEdit* endpointEdit() { return m_page->findChild<QLineEdit*>("m_pServerEndpointLineEdit"); }
    QGroupBox* serverBox() { return m_page->findChild<QGroupBox*>("m_pActivateUAServerGroupBox"); }
    QGroupBox* discoveryBox()
    {
        return m_page->findChild<QGroupBox*>("m_pDiscoveryServerGroupBox");
    }
    QCheckBox* uniqueBox()
    {
        return m_page->findChild<QCheckBox*>("m_pUseUniqueNamespaceCheckBox");
    }
    void showActive();
    // QDomElement is a handle to shared nodes, so what the page writes through this root element
    // can be read back from m_doc without asking the page.
    void fill() { m_page->setConfiguration(m_doc.documentElement(), m_dir.path()); }

    // One directory serves the whole run; unlike the other members it is not renewed by init().
    QTemporaryDir m_dir;
    QDomDocument m_doc;
    std::unique_ptr<TRV_CFG_DestUAServerPluginGui> m_page;
    std::unique_ptr<RecordingMessagePresenter> m_boxes;
};

// Qt Test runs this before each test function and, for data-driven ones, before each row, so no
// row sees another's edits.
void tst_PageController::init()
{
    // The repository is a single instance for the whole process. Without clearing it, an endpoint
    // published in an earlier row could be taken for one published in this row.
    ConfigRepository::Instance()->clear();
    m_doc = exampleDocument();
    m_boxes.reset(new RecordingMessagePresenter);
    m_page.reset(new TRV_CFG_DestUAServerPluginGui(nullptr, Qt::WindowFlags()));
}

void tst_PageController::cleanup()
{
    // The page goes before the recorder, the reverse of their creation in init(), so the recorder
    // is there for as long as the page lives.
    m_page.reset();
    m_boxes.reset();
    // Objects released with deleteLater() wait for an event loop to delete them. Delivering those
    // events here keeps them from being counted as leftover windows by the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Needed before a test relies on keyboard focus, because QApplication::focusWidget() reports a
// widget in the active window. A failing QVERIFY returns from this helper alone: the test is
// marked failed, but the calling function runs on.
void tst_PageController::showActive()
{
    m_page->show();
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

// The second row holds TRUE in capitals: the page reads it as set, but must not rewrite it as true
// while filling.
void tst_PageController::fillingWritesNothing_data()
{
    QTest::addColumn<QString>("serverEnabled");
    QTest::addColumn<QString>("unique");
    QTest::newRow("enabled, unique false") << "true"
                                           << "false";
    QTest::newRow("disabled, unique in capitals") << "false"
                                                  << "TRUE";
}

void tst_PageController::fillingWritesNothing()
{
    QFETCH(QString, serverEnabled);
    QFETCH(QString, unique);
    uaServer(m_doc).setAttribute("Enabled", serverEnabled);
    uaServer(m_doc).setAttribute("UseUniqueNamespace", unique);
    // Taken after the row's attributes are set, so the later comparison shows just what filling
    // did to the document.
    const QString before = text(m_doc);
    SignalLog log(m_page.get(), m_doc);

    fill();
    fill(); // a second fill must not double the namespace box's connection either

    QCOMPARE(text(m_doc), before);
    QVERIFY(log.names.isEmpty());
    QCOMPARE(nameEdit()->text(), QString("Brantel_linkCORE_Hub_UA_Server_Plant"));
    QCOMPARE(endpointEdit()->text(), ExampleEndpoint);
    // Published whatever the server's state.
    QCOMPARE(endpointDatum(), ExampleEndpoint);
    QVERIFY(m_boxes->boxes.isEmpty());
}

// A null string stands for a missing attribute. The two Enabled flags count as set for exactly
// "true", while UseUniqueNamespace ignores case, hence false, false, true for the row in capitals.
void tst_PageController::fillingReadsFlags_data()
{
    QTest::addColumn<QString>("serverEnabled");
    QTest::addColumn<QString>("discoveryEnabled");
    QTest::addColumn<QString>("unique");
    QTest::addColumn<bool>("serverChecked");
    QTest::addColumn<bool>("discoveryChecked");
    QTest::addColumn<bool>("uniqueChecked");
    QTest::newRow("all true") << "true"
                              << "true"
                              << "true" << true << true << true;
    QTest::newRow("all false") << "false"
                               << "false"
                               << "false" << false << false << false;
    QTest::newRow("capitals: only unique ignores case") << "TRUE"
                                                        << "True"
                                                        << "TRUE" << false << false << true;
    QTest::newRow("missing attributes")
        << QString() << QString() << QString() << false << false << false;
}

void tst_PageController::fillingReadsFlags()
{
    QFETCH(QString, serverEnabled);
    QFETCH(QString, discoveryEnabled);
    QFETCH(QString, unique);
    // The element is passed by value but still refers to the node in m_doc, so the change reaches
    // the document. The test is isNull() rather than isEmpty(), which keeps a missing attribute
    // apart from an empty one.
    auto set = [](QDomElement e, const QString& name, const QString& value) {
        if (value.isNull())
            e.removeAttribute(name);
        else
            e.setAttribute(name, value);
    };
    set(uaServer(m_doc), "Enabled", serverEnabled);
    set(child(m_doc, "DiscoveryRegistration"), "Enabled", discoveryEnabled);
    set(uaServer(m_doc), "UseUniqueNamespace", unique);
    // Start from the opposite states so that every box really gets set.
    serverBox()->setChecked(!serverBox()->isChecked());
    uniqueBox()->setChecked(true);

    fill();

    QTEST(serverBox()->isChecked(), "serverChecked");
    QTEST(discoveryBox()->isChecked(), "discoveryChecked");
    QTEST(uniqueBox()->isChecked(), "uniqueChecked");
}

// Clearing also detaches the page from its section: the emptied fields are not written back, and
// validation passes as on a page that was never filled.
void tst_PageController::clearEmptiesFieldsOnly()
{
    fill();
    const QString before = text(m_doc);
    SignalLog log(m_page.get(), m_doc);
    m_page->clearConfiguration();
    QVERIFY(nameEdit()->text().isEmpty());
    QVERIFY(endpointEdit()->text().isEmpty());
    QCOMPARE(text(m_doc), before);
    QVERIFY(log.names.isEmpty());
    // Unconfigured again: an empty name no longer blocks.
    QVERIFY(m_page->validatePage(true));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_PageController::updateEnableStatesRereadsBoxes()
{
    fill();
    SignalLog log(m_page.get(), m_doc);
    // The document is changed behind the page's back, so the boxes are out of date until
    // updateEnableStates() reads both flags again. That reading must not count as a user's click,
    // so no signal may come.
    uaServer(m_doc).setAttribute("Enabled", "false");
    child(m_doc, "DiscoveryRegistration").setAttribute("Enabled", "false");
    m_page->updateEnableStates();
    QVERIFY(!serverBox()->isChecked());
    QVERIFY(!discoveryBox()->isChecked());
    QVERIFY(log.names.isEmpty());
    QCOMPARE(uaServer(m_doc).attribute("Enabled"), QString("false"));
}

void tst_PageController::nameKeystrokesWrite()
{
    fill();
    showActive();
    SignalLog log(m_page.get(), m_doc);
    // clear() is a change by the program and adds nothing to the log; the first entry expected
    // below belongs to the letter a.
    nameEdit()->clear();
    nameEdit()->setFocus();
    QTest::keyClicks(nameEdit(), "ab c");

    // The space is refused by the validator: no edit, no signal.
    QCOMPARE(nameEdit()->text(), QString("abc"));
    QCOMPARE(identity(m_doc).attribute("UAServerName"), QString("abc"));
    // Four keys are sent and three accepted, each giving one pair. For the name,
    // configurationChanged() comes first; for a changed host in endpointEdits_data() the
    // certificate signal comes first.
    QCOMPARE(log.names, QStringList({"changed", "cert", "changed", "cert", "changed", "cert"}));
    QCOMPARE(log.changedSnapshots,
             QStringList({"a|plant-7", "ab|plant-7", "abc|plant-7"})); // written before the signal
}

// The expected values fit a text cut at its colons into exactly three parts: scheme, // with the
// host, and port with path. The port is the third part up to its first slash, the suffix the
// segment after that slash, so 4840/ua/server gives 4840 and ua. A port that is not plain digits
// gives 0.
void tst_PageController::endpointParsing_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<uint>("port");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("full") << "opc.tcp://plant-7:4840/ua" << 4840u << "plant-7"
                          << "ua";
    QTest::newRow("two path segments") << "opc.tcp://plant-7:4840/ua/server" << 4840u << "plant-7"
                                       << "ua";
    QTest::newRow("no suffix") << "opc.tcp://h:4840" << 4840u << "h"
                               << "";
    QTest::newRow("empty suffix") << "opc.tcp://h:4840/" << 4840u << "h"
                                  << "";
    // With a single colon there are two parts, so even the host stays empty although h can be read
    // in the text.
    QTest::newRow("no port") << "opc.tcp://h/x" << 0u << ""
                             << "";
    QTest::newRow("empty port") << "opc.tcp://h:/x" << 0u << "h"
                                << "x";
    QTest::newRow("port with letter") << "opc.tcp://h:48a0/x" << 0u << "h"
                                      << "x";
    // Expected as 0, not as the large number that -1 would become in an unsigned type.
    QTest::newRow("negative port") << "opc.tcp://h:-1/x" << 0u << "h"
                                   << "x";
    // The section's numbers are decimal text without sign or blanks.
    QTest::newRow("port with a plus sign") << "opc.tcp://h:+4841/x" << 0u << "h"
                                           << "x";
    QTest::newRow("port after a blank") << "opc.tcp://h: 4841/x" << 0u << "h"
                                        << "x";
    QTest::newRow("port before a blank") << "opc.tcp://h:4841 /x" << 0u << "h"
                                         << "x";
    // The parts are judged separately: a missing host does not cost the port or the suffix.
    QTest::newRow("empty host") << "opc.tcp://:4840/x" << 4840u << ""
                                << "x";
    // The host counts as such after two slashes; with none, or with one as in the next row, it is
    // empty while port and suffix are still read.
    QTest::newRow("no slashes") << "opc.tcp:h:4840/x" << 4840u << ""
                                << "x";
    QTest::newRow("single slash") << "opc.tcp:/h:4840/x" << 4840u << ""
                                  << "x";
    // The brackets hold two colons of their own, which makes four in all and five parts, so
    // nothing is taken from the text.
    QTest::newRow("ipv6") << "opc.tcp://[::1]:4840/x" << 0u << ""
                          << "";
    QTest::newRow("empty") << "" << 0u << ""
                           << "";
    QTest::newRow("third part empty") << "opc.tcp://h:" << 0u << "h"
                                      << "";
}

// The three functions are static and work on the text alone, so no section is bound to the page
// here.
void tst_PageController::endpointParsing()
{
    QFETCH(QString, endpoint);
    QTEST(TRV_CFG_DestUAServerPluginGui::portFromEndpoint(endpoint), "port");
    QTEST(TRV_CFG_DestUAServerPluginGui::hostFromEndpoint(endpoint), "host");
    QTEST(TRV_CFG_DestUAServerPluginGui::suffixFromEndpoint(endpoint), "suffix");
}

void tst_PageController::endpointEdits_data()
{
    // The field starts as opc.tcp://plant-7:4840/ua with host plant-7 stored;
    // the cursor goes to `cursor`, `backspaces` characters are erased and
    // `typed` is typed, one keystroke each.
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QStringList>("emitted");
    const QStringList two = {"changed", "changed"};
    // One backspace leaves 484 and the typed 1 makes 4841: two edits, two signals. The host stays
    // the same, so no certificate signal is expected.
    QTest::newRow("port only") << 22 << 1 << "1"
                               << "4841"
                               << "plant-7"
                               << "ua"
                               << "true" << two;
    // The path becomes ua/b, but the stored suffix is its first segment and stays ua. The edits
    // are signalled all the same.
    QTest::newRow("suffix only") << 25 << 0 << "/b"
                                 << "4840"
                                 << "plant-7"
                                 << "ua"
                                 << "true" << two;
    // Erasing p stores lant-7 and typing P stores Plant-7. Each is a new host text, so each edit
    // asks for a certificate before it reports the change.
    QTest::newRow("host letter case")
        << 11 << 1 << "P"
        << "4840"
        << "Plant-7"
        << "ua"
        << "true" << QStringList({"cert", "changed", "cert", "changed"});
    // Four backspaces eat the digits and leave the host readable. The fifth removes the colon, the
    // host becomes empty, and that edit alone asks for a certificate.
    QTest::newRow("port removed") << 22 << 5 << ""
                                  << "0"
                                  << ""
                                  << ""
                                  << "true"
                                  << QStringList({"changed", "changed", "changed", "changed",
                                                  "cert", "changed"});
    // Nothing is edited here, so the stored values, the manual mark included, are those the
    // example document came with.
    QTest::newRow("space refused") << 25 << 0 << " "
                                   << "4840"
                                   << "plant-7"
                                   << "ua"
                                   << "true" << QStringList();
}

void tst_PageController::endpointEdits()
{
    QFETCH(int, cursor);
    QFETCH(int, backspaces);
    QFETCH(QString, typed);
    QFETCH(QStringList, emitted);
    fill();
    showActive();
    endpointEdit()->setFocus();
    endpointEdit()->setCursorPosition(cursor);
    SignalLog log(m_page.get(), m_doc);

    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(endpointEdit(), Qt::Key_Backspace);
    QTest::keyClicks(endpointEdit(), typed);

    const QDomElement id = identity(m_doc);
    QTEST(id.attribute("UAServerPort"), "port");
    QTEST(id.attribute("UAServerHostName"), "host");
    QTEST(id.attribute("UAServerEndPointSuffix"), "suffix");
    QTEST(id.attribute("UAServerHostNameManuallyChanged"), "manual");
    QCOMPARE(log.names, emitted);
    // The published endpoint follows each accepted edit; in the row with the refused space it is
    // still the one published by filling.
    QCOMPARE(endpointDatum(), endpointEdit()->text());
}

void tst_PageController::ownHostNameInOtherCaseIsNotManual()
{
    const QString local = HostNames::localHostName();
    QVERIFY(!local.isEmpty());
    fill();
    showActive();
    // Set to the opposite of the expected outcome, so the later check proves that typing the
    // machine's own name resets it.
    g_hostNameManuallyChanged = true;
    SignalLog log(m_page.get(), m_doc);
    endpointEdit()->clear();
    endpointEdit()->setFocus();
    const QString typed = "opc.tcp://" + local.toUpper() + ":4841/s";
    QTest::keyClicks(endpointEdit(), typed);

    // This handle stays tied to the node, so the attribute read near the end of the test already
    // shows the later typing.
    const QDomElement id = identity(m_doc);
    QCOMPARE(id.attribute("UAServerHostName"), local.toUpper());
    QCOMPARE(id.attribute("UAServerHostNameManuallyChanged"), QString("false"));
    QVERIFY(!g_hostNameManuallyChanged);
    QCOMPARE(id.attribute("UAServerPort"), QString("4841"));
    QCOMPARE(id.attribute("UAServerEndPointSuffix"), QString("s"));
    QCOMPARE(endpointDatum(), typed);
    // One configurationChanged() per keystroke; every one that changed the
    // host came after its certRegenerateNeeded().
    QCOMPARE(log.names.count("changed"), typed.size());
    // The first keystroke leaves no readable host, so plant-7 is replaced by an empty one. The
    // second colon then makes the typed host readable, which is the second change.
    QVERIFY(log.names.count("cert") >= 2);
    QVERIFY(log.names.first() == "cert" && log.names.last() == "changed");

    // Typing some other host afterwards counts as manual again.
    endpointEdit()->setText("opc.tcp://:4841/s");
    endpointEdit()->setCursorPosition(10);
    QTest::keyClicks(endpointEdit(), "other-host");
    QCOMPARE(id.attribute("UAServerHostNameManuallyChanged"), QString("true"));
    QVERIFY(g_hostNameManuallyChanged);
}

// Switching the server off writes the flag and withdraws the published endpoint; switching it on
// publishes again. Each click gives one configurationChanged() and one change in the repository.
void tst_PageController::serverBoxClickWritesAndPublishes()
{
    fill();
    showActive();
    SignalLog log(m_page.get(), m_doc);
    QSignalSpy datum(ConfigRepository::Instance(), &ConfigRepository::pluginDataChanged);

    QTest::mouseClick(serverBox(), Qt::LeftButton, Qt::NoModifier, checkIndicator(serverBox()));
    QVERIFY(!serverBox()->isChecked());
    QCOMPARE(uaServer(m_doc).attribute("Enabled"), QString("false"));
    QCOMPARE(endpointDatum(), QString());
    QCOMPARE(log.names, QStringList({"changed"}));
    // Everything inside follows the box; the banner lies outside it.
    QVERIFY(!nameEdit()->isEnabled());
    QVERIFY(!discoveryBox()->isEnabled());
    QVERIFY(m_page->findChild<QWidget*>("m_pTitleLabel")->isEnabled());

    endpointEdit()->setText("opc.tcp://typed:5000/x"); // as the field shows it, not the document
    QTest::mouseClick(serverBox(), Qt::LeftButton, Qt::NoModifier, checkIndicator(serverBox()));
    QVERIFY(serverBox()->isChecked());
    QCOMPARE(uaServer(m_doc).attribute("Enabled"), QString("true"));
    QCOMPARE(endpointDatum(), QString("opc.tcp://typed:5000/x"));
    QCOMPARE(log.names, QStringList({"changed", "changed"}));
    // One change for each click. The setText() between them must not publish anything, or the
    // count would be three.
    QCOMPARE(datum.count(), 2);
}

void tst_PageController::discoveryBoxClickWrites()
{
    fill();
    showActive();
    SignalLog log(m_page.get(), m_doc);
    const QDomElement discovery = child(m_doc, "DiscoveryRegistration");
    QTest::mouseClick(discoveryBox(), Qt::LeftButton, Qt::NoModifier,
                      checkIndicator(discoveryBox()));
    QCOMPARE(discovery.attribute("Enabled"), QString("false"));
    QTest::mouseClick(discoveryBox(), Qt::LeftButton, Qt::NoModifier,
                      checkIndicator(discoveryBox()));
    QCOMPARE(discovery.attribute("Enabled"), QString("true"));
    QCOMPARE(log.names, QStringList({"changed", "changed"}));
    // Both sections name their flag Enabled, so this guards against the discovery box writing to
    // the server's element.
    QCOMPARE(uaServer(m_doc).attribute("Enabled"), QString("true"));
}

// The page is filled twice first: if the second fill connected the box again, one click would give
// two signals.
void tst_PageController::uniqueNamespaceClickWritesOnce()
{
    fill();
    fill();
    showActive();
    SignalLog log(m_page.get(), m_doc);
    QStyleOptionButton option;
    option.initFrom(uniqueBox());
    // The style decides where the indicator is drawn, so its rectangle is asked for instead of
    // clicking at a fixed point.
    const QPoint indicator =
        uniqueBox()
            ->style()
            ->subElementRect(QStyle::SE_CheckBoxIndicator, &option, uniqueBox())
            .center();
    QTest::mouseClick(uniqueBox(), Qt::LeftButton, Qt::NoModifier, indicator);
    QCOMPARE(uaServer(m_doc).attribute("UseUniqueNamespace"), QString("true"));
    QCOMPARE(log.names, QStringList({"changed"}));
    QTest::keyClick(uniqueBox(), Qt::Key_Space);
    QCOMPARE(uaServer(m_doc).attribute("UseUniqueNamespace"), QString("false"));
    QCOMPARE(log.names, QStringList({"changed", "changed"}));
}

// Before the first fill() there is no section to check, so all ways of validating pass and no box
// appears.
void tst_PageController::unconfiguredPagePasses()
{
    QVERIFY(m_page->validatePage(true));
    QVERIFY(m_page->validatePage(false));
    QVERIFY(m_page->validatePageSlot());
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_PageController::deactivatedServerPasses()
{
    // Set before filling, so the page takes the server as switched off; neither the empty name nor
    // the unusable endpoint is then held against it.
    uaServer(m_doc).setAttribute("Enabled", "false");
    fill();
    nameEdit()->clear();
    endpointEdit()->setText("anything");
    QVERIFY(m_page->validatePage(true));
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_PageController::emptyNameFails()
{
    fill();
    nameEdit()->clear();
    endpointEdit()->setText("not an endpoint");
    // With false the page gives its verdict silently; with true it also shows the warning. Both
    // fields are bad here, and the name is checked first and ends the check.
    QVERIFY(!m_page->validatePage(false));
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(!m_page->validatePage(true));
    // Only the name is reported, as is: no framing line feeds.
    QCOMPARE(m_boxes->texts(), QStringList({NameMessage}));
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
}

void tst_PageController::endpointChecks_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("message"); // empty: passes
    QTest::newRow("example") << ExampleEndpoint << "";
    QTest::newRow("ipv4 address") << "opc.tcp://192.168.0.10:4840/x"
                                  << "";
    // Digits and dots are meant as an address; one that is none is named so.
    QTest::newRow("digit labels") << "opc.tcp://999.1.1.1:4840/x" << notAnAddress("999.1.1.1");
    QTest::newRow("number over 255") << "opc.tcp://300.1.1.1:4840/x" << notAnAddress("300.1.1.1");
    QTest::newRow("three numbers") << "opc.tcp://10.0.1:4840/x" << notAnAddress("10.0.1");
    QTest::newRow("five numbers") << "opc.tcp://1.2.3.4.5:4840/x" << notAnAddress("1.2.3.4.5");
    QTest::newRow("digits only") << "opc.tcp://12345:4840/x" << notAnAddress("12345");
    QTest::newRow("digits with a letter") << "opc.tcp://1.2.3.4a:4840/x"
                                          << "";
    QTest::newRow("highest address") << "opc.tcp://255.255.255.255:4840/x"
                                     << "";
    QTest::newRow("underscore") << "opc.tcp://my_host:4840/x"
                                << "";
    QTest::newRow("trailing underscore") << "opc.tcp://host_:4840/x"
                                         << "";
    QTest::newRow("dotted") << "opc.tcp://plant-7.local:4840/x"
                            << "";
    QTest::newRow("single character") << "opc.tcp://h:4840/x"
                                      << "";
    QTest::newRow("leading hyphen") << "opc.tcp://-host:4840/x" << HostMessage;
    QTest::newRow("trailing hyphen") << "opc.tcp://host-:4840/x" << HostMessage;
    QTest::newRow("trailing dot") << "opc.tcp://host.:4840/x" << HostMessage;
    QTest::newRow("empty label") << "opc.tcp://a..b:4840/x" << HostMessage;
    QTest::newRow("empty host") << "opc.tcp://:4840/x" << HostMessage;
    QTest::newRow("ipv6 literal") << "opc.tcp://[::1]:4840/x" << HostMessage;
    QTest::newRow("umlaut") << QString::fromUtf8("opc.tcp://m\xc3\xbcller:4840/x") << HostMessage;
    // This and the next three rows fix both ends of the range as included: 1023 and 65536 fail,
    // 1024 and 65535 pass.
    QTest::newRow("port 1023") << "opc.tcp://h:1023/x" << PortMessage;
    QTest::newRow("port 1024") << "opc.tcp://h:1024/x"
                               << "";
    QTest::newRow("port 65535") << "opc.tcp://h:65535/x"
                                << "";
    QTest::newRow("port 65536") << "opc.tcp://h:65536/x" << PortMessage;
    QTest::newRow("port with letter") << "opc.tcp://h:48a0/x" << PortMessage;
    QTest::newRow("no port") << "opc.tcp://h/x" << noPort("opc.tcp://h:4840/x");
    QTest::newRow("no port, no path")
        << "opc.tcp://plant-7.local" << noPort("opc.tcp://plant-7.local:4840");
    QTest::newRow("no port, address")
        << "opc.tcp://10.1.2.3/UA/Server" << noPort("opc.tcp://10.1.2.3:4840/UA/Server");
    QTest::newRow("no port, bad host") << "opc.tcp://-h/x" << HostMessage;
    // The colon is there, so the port counts as written but empty and gets the range message, not
    // the hint that the endpoint names no port.
    QTest::newRow("no port, host passes") << "opc.tcp://h:/x" << PortMessage;
    QTest::newRow("host and port bad") << "opc.tcp://-h:1/x" << HostMessage;
    QTest::newRow("port with a plus sign") << "opc.tcp://h:+4841/x" << PortMessage;
    QTest::newRow("port after a blank") << "opc.tcp://h: 4841/x" << PortMessage;
    QTest::newRow("another scheme") << "http://vm:4851/x" << SchemeMessage;
    // The scheme is compared without regard to case.
    QTest::newRow("scheme in capitals") << "OPC.TCP://h:4840/x"
                                        << "";
}

void tst_PageController::endpointChecks()
{
    QFETCH(QString, endpoint);
    QFETCH(QString, message);
    fill();
    endpointEdit()->setText(endpoint);
    // Read after setText(), so the comparison at the end covers validation alone: neither the
    // silent nor the showing call may write to the document.
    const QString before = text(m_doc);

    QCOMPARE(m_page->validatePage(false), message.isEmpty());
    QVERIFY(m_boxes->boxes.isEmpty());
    // Endpoint messages are expected with a line feed before and after, unlike the name message,
    // which emptyNameFails() expects bare.
    QCOMPARE(m_page->validatePage(true), message.isEmpty());
    if (message.isEmpty())
        QVERIFY(m_boxes->boxes.isEmpty());
    else
        QCOMPARE(m_boxes->texts(), QStringList({"\n" + message + "\n"}));
    QCOMPARE(text(m_doc), before);
}

void tst_PageController::warningDoesNotRetrigger()
{
    fill();
    showActive();
    nameEdit()->clear();
    nameEdit()->setFocus();
    endpointEdit()->setText("opc.tcp://h:1/x");
    // While the box is open the field's editingFinished() must reach nobody.
    m_boxes->whileOpen = [this](const RecordingMessagePresenter::Box& box) {
        if (box.text == NameMessage)
            emit nameEdit()->editingFinished();
        else
            emit endpointEdit()->editingFinished();
    };
    QVERIFY(!m_page->validatePage(true));
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(QApplication::focusWidget(), nameEdit());
    // Gives a check wrongly deferred by the signal sent during the box time to run; it would
    // appear as a second box.
    QTest::qWait(250);
    QCOMPARE(m_boxes->boxes.size(), 1);

    // Afterwards exactly one connection: one finish, one deferred check.
    m_boxes->whileOpen = nullptr;
    // The recorder is emptied and the callback removed, so the next count starts at zero and no
    // signal is sent from inside the box.
    m_boxes->clear();
    emit nameEdit()->editingFinished();
    QTRY_COMPARE(m_boxes->boxes.size(), 1);
    QTest::qWait(250);
    QCOMPARE(m_boxes->texts(), QStringList({NameMessage}));

    // With the name filled, the check reaches the endpoint, whose port 1 lies below 1024. The same
    // guard is then tried for the endpoint field.
    nameEdit()->setText("x");
    m_boxes->whileOpen = [this](const RecordingMessagePresenter::Box&) {
        emit endpointEdit()->editingFinished();
    };
    m_boxes->clear();
    QVERIFY(!m_page->validatePage(true));
    QCOMPARE(QApplication::focusWidget(), endpointEdit());
    QTest::qWait(250);
    QCOMPARE(m_boxes->texts(), QStringList({"\n" + PortMessage + "\n"}));
}

// Validation after a finished field is deferred, and finishes that come before it runs are
// gathered into one check. Without that, tabbing through two bad fields would bring up one warning
// after another.
void tst_PageController::twoFinishesGiveOneValidation()
{
    fill();
    showActive();
    nameEdit()->clear();
    endpointEdit()->setText("opc.tcp://-bad:1/x");
    nameEdit()->setFocus();
    SignalLog log(m_page.get(), m_doc);

    // Leaving the name for the endpoint, then leaving the endpoint: two finishes.
    QTest::keyClick(nameEdit(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), endpointEdit());
    QTest::keyClick(endpointEdit(), Qt::Key_Tab);
    QVERIFY(m_boxes->boxes.isEmpty()); // deferred, not at once

    QTRY_COMPARE(m_boxes->boxes.size(), 1);
    // QTRY_COMPARE returns as soon as the first box is there; the extra wait is what shows that no
    // second one follows.
    QTest::qWait(250);
    QCOMPARE(m_boxes->texts(), QStringList({NameMessage}));
    QCOMPARE(QApplication::focusWidget(), nameEdit());
    QVERIFY(log.names.isEmpty());

    // The next finish is checked again: the pending mark was cleared.
    m_boxes->clear();
    nameEdit()->setText("n");
    endpointEdit()->setFocus(); // the name finishes once more and passes
    QTest::qWait(250);
    QVERIFY(m_boxes->boxes.isEmpty());
    // Return finishes the field without moving the focus, and now the endpoint is checked. Host
    // and port are both bad, and the host is the one reported.
    QTest::keyClick(endpointEdit(), Qt::Key_Return);
    QTRY_COMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->texts(), QStringList({"\n" + HostMessage + "\n"}));
}

TRV_TEST_MAIN(tst_PageController)
#include "tst_pagecontroller.moc"
