// The names the server's certificate holds: every name and address a client
// may dial, the extra ones the user lists kept in the section, and a pair
// that no longer names them issued anew.
#include <ApplicationCertificateIssuer.h>
#include <UAServerGlobals.h>
#include <UAServerSection.h>

#include "PluginFixture.h"
#include "SectionXml.h"
#include "StandInGenerator.h"
#include "TestCertificates.h"

#include <CertificateDetails.h>
#include <HostNames.h>
#include <ProductSettings.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <TestMessages.h>

#include <algorithm>

using S = UAServerSection;

namespace {

// testAddresses hands out whatever this holds when it is called, so a test can change the
// computer's addresses after the source is registered by assigning here.
// extraNamesMakeThePairStale does that between its two checks.
QStringList g_addresses;
QString g_fullName;
QStringList testAddresses()
{
    return g_addresses;
}
QString testFullName()
{
    return g_fullName;
}

// Takes its own copy, so the caller's list keeps its order. Repeats are kept: a name held twice
// makes the lists differ in a comparison.
QStringList sorted(QStringList list)
{
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

// Qt Test runs the slots in the order declared, with init and cleanup around each data row, so
// every row gets a freshly started plug-in. The tests share m_doc: setDocument fills it,
// loadConfiguration is given its address, and edits made through root() land in that same tree.
// QObject has to stay the first base, as moc requires.
class tst_CertificateNames : public QObject, private PluginFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void namesOfThisComputer_data();
    void namesOfThisComputer();
    void attributeRoundTrip_data();
    void attributeRoundTrip();
    void issueNamesWhatClientsDial_data();
    void issueNamesWhatClientsDial();
    void extraNamesMakeThePairStale_data();
    void extraNamesMakeThePairStale();
    void saveIssuesForANewName();
    void namesThroughTheManager();

private:
    TRV_CFG_PluginInterface* plugin() { return m_plugin; }
    // Fetched anew at each call because setDocument replaces m_doc; an element kept from before
    // would still belong to the old document. The element is a handle on the shared tree, so
    // writing through it changes m_doc itself.
    QDomElement root() { return m_doc.documentElement(); }
    QString own() const { return configFolder() + "/PKI_SECURITY/own"; }
    QString staged() const { return configFolder() + "/PKI_SECURITY/staged"; }
    // The certificate the section names: in own, or in staged until its save.
    QByteArray namedCertificate()
    {
        // Only the file name of the stored path is used. Backslashes are turned first because
        // QFileInfo splits on them only on Windows: elsewhere a path ending in own\a.der would
        // come back whole instead of as a.der.
        const QString name = QFileInfo(S::certificatePath(root()).replace('\\', '/')).fileName();
        const QString installed = own() + '/' + name;
        // The file in own wins when both folders hold the name; staged is read only when own has
        // none.
        return TestCertificates::read(QFileInfo::exists(installed) ? installed
                                                                   : staged() + '/' + name);
    }
    // Puts fixed values in place of this computer's own addresses and full name, so that expected
    // lists hold on any machine. Call it before whatever issues or checks a certificate; the
    // sources stay in place until cleanup.
    void setAddresses(const QStringList& addresses, const QString& fullName)
    {
        g_addresses = addresses;
        g_fullName = fullName;
        HostNames::setInterfaceAddressSource(testAddresses);
        HostNames::setFullHostNameSource(testFullName);
    }
    // Builds a section that names no certificate and no key, so that the next loadConfiguration
    // has to issue a pair. An empty host stands for this computer's name with the manual flag
    // false; any other host counts as typed by the user. Call it before loadConfiguration, since
    // it replaces m_doc.
    void setDocument(const QString& host, const QString& extraNames)
    {
        SectionXml section;
        section.set("Identity", "UAServerHostName", host.isEmpty() ? g_localHostName : host)
            .set("Identity", "UAServerHostNameManuallyChanged", host.isEmpty() ? "false" : "true")
            .remove("Certificates", "ApplicationCertificate")
            .remove("Certificates", "ApplicationPrivateKey");
        // With no extra names the attribute is not set at all, which differs from setting it to an
        // empty text.
        if (!extraNames.isEmpty())
            section.set("Identity", "UAServerAlternateHostNames", extraNames);
        m_doc = section.document();
    }
};

void tst_CertificateNames::init()
{
    startPlugin();
    m_plugin->getWidget();
}

// The flag and the two sources are global and would outlive the plug-in, so they are put back here
// to keep one row's typed host or addresses from reaching the next.
void tst_CertificateNames::cleanup()
{
    stopPlugin();
    g_hostNameManuallyChanged = false;
    HostNames::setInterfaceAddressSource(nullptr);
    HostNames::setFullHostNameSource(nullptr);
}

void tst_CertificateNames::namesOfThisComputer_data()
{
    QTest::addColumn<QString>("endpointHost");
    QTest::addColumn<QStringList>("extraNames");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QStringList>("names");
    // The expected order is endpoint host, extra names, short name, full name, then addresses, and
    // the first spelling of a name wins. In the last row PLANT-7 repeats plant-7, the empty entry
    // is dropped, 2001:db8:0:0::10 keeps its long form, and the later PC and 2001:db8::10 add
    // nothing, which leaves four names.
    const struct
    {
        const char* name;
        const char* endpointHost;
        QStringList extraNames;
        QStringList addresses;
        const char* fullName;
        QStringList names;
    } rows[] = {
        {"the host and the short name", "plant-7", {}, {}, "", {"plant-7", "pc"}},
        {"the endpoint is the short name", "PC", {}, {}, "", {"PC"}},
        {"the full name and the addresses",
         "plant-7",
         {},
         {"192.0.2.10", "2001:db8::10"},
         "pc.example.com",
         {"plant-7", "pc", "pc.example.com", "192.0.2.10", "2001:db8::10"}},
        {"the extra names after the host",
         "192.0.2.10",
         {"nat.example.com", " 198.51.100.4 "},
         {"192.0.2.10"},
         "",
         {"192.0.2.10", "nat.example.com", "198.51.100.4", "pc"}},
        {"each once: case and address forms",
         "plant-7",
         {"PLANT-7", "2001:db8:0:0::10", "Nat.example.com", "nat.example.com", ""},
         {"2001:db8::10"},
         "PC",
         {"plant-7", "2001:db8:0:0::10", "Nat.example.com", "pc"}},
    };
    // Values must be streamed in the order the columns were added, since Qt Test matches them by
    // position and type.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.endpointHost) << row.extraNames
                                << row.addresses << QString::fromLatin1(row.fullName) << row.names;
}

// The names an issue gives the generator, in order, each once.
void tst_CertificateNames::namesOfThisComputer()
{
    QFETCH(QString, endpointHost);
    QFETCH(QStringList, extraNames);
    QFETCH(QStringList, addresses);
    QFETCH(QString, fullName);
    QFETCH(QStringList, names);
    setAddresses(addresses, fullName);
    // The short name is passed in as pc, so the result does not depend on what the machine running
    // the test is called.
    QCOMPARE(HostNames::certificateNames(endpointHost, QStringLiteral("pc"), extraNames), names);
}

void tst_CertificateNames::attributeRoundTrip_data()
{
    QTest::addColumn<QString>("identity"); // the Identity element as stored
    QTest::addColumn<QStringList>("read");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("stored"); // after the write; "-": as it was
    QTest::newRow("absent stays absent")
        << "<Identity UAServerName='a'/>" << QStringList() << QStringList() << "-";
    QTest::newRow("the same names stay as written")
        << "<Identity UAServerAlternateHostNames='a.example.com,192.0.2.4'/>"
        << QStringList{"a.example.com", "192.0.2.4"} << QStringList{"a.example.com", "192.0.2.4"}
        << "-";
    // Reading trims each entry, drops the empty one and takes A as a repeat of a, giving a and b.
    // The list written comes down to the same two names, yet the untidy text is still replaced by
    // a,b.
    QTest::newRow("spaces and repeats read away")
        << "<Identity UAServerAlternateHostNames=' a , ,A,b '/>" << QStringList{"a", "b"}
        << QStringList{"a", " b", "a"} << "a,b";
    // A list holding only a blank counts as no names: the attribute goes away entirely instead of
    // staying empty, and the other attribute is left alone.
    QTest::newRow("none left removes it")
        << "<Identity UAServerName='a' UAServerAlternateHostNames='a'/>" << QStringList{"a"}
        << QStringList{" "} << "<Identity UAServerName=\"a\"/>";
    QTest::newRow("added") << "<Identity/>" << QStringList() << QStringList{"nat.example.com"}
                           << "nat.example.com";
}

void tst_CertificateNames::attributeRoundTrip()
{
    QFETCH(QString, identity);
    QFETCH(QStringList, read);
    QFETCH(QStringList, written);
    QFETCH(QString, stored);
    QDomDocument document;
    QVERIFY(document.setContent("<R><GW410><UA_Server>" + identity + "</UA_Server></GW410></R>"));
    // Taken from the parsed document, not from the row's text, because writing XML out turns the
    // single quotes into double ones. The -1 leaves out line breaks and indentation, so whole
    // documents can be compared as text.
    const QString before = document.toString(-1);
    QCOMPARE(S::alternateHostNames(document.documentElement()), read);
    S::setAlternateHostNames(document.documentElement(), written);
    const QDomElement element = S::identity(document.documentElement());
    // The form of the expected value picks the check: a dash compares the whole document with its
    // earlier text, a leading < compares it with a given element, and anything else is the bare
    // attribute value.
    if (stored == "-")
        QCOMPARE(document.toString(-1), before);
    else if (stored.startsWith('<'))
        QCOMPARE(document.toString(-1),
                 "<R><GW410><UA_Server>" + stored + "</UA_Server></GW410></R>");
    else
        QCOMPARE(element.attribute(S::UAServerAlternateHostNames), stored);
}

void tst_CertificateNames::issueNamesWhatClientsDial_data()
{
    QTest::addColumn<QString>("host"); // empty: this computer's
    QTest::addColumn<QString>("extraNames");
    QTest::addColumn<QStringList>("addresses");
    QTest::addColumn<QStringList>("expected"); // besides this computer's name
    QTest::newRow("this computer") << ""
                                   << "" << QStringList() << QStringList();
    QTest::newRow("its addresses") << ""
                                   << "" << QStringList{"192.0.2.10", "2001:db8::10"}
                                   << QStringList{"192.0.2.10", "2001:db8::10"};
    QTest::newRow("a typed host and extra names")
        << "plant-7.example.net"
        << "nat.example.com,198.51.100.4" << QStringList{"192.0.2.10"}
        << QStringList{"plant-7.example.net", "nat.example.com", "198.51.100.4", "192.0.2.10"};
}

// The real generator writes what the plug-in asks for into subjectAltName:
// DNS names and IP entries clients compare with what they dialed.
void tst_CertificateNames::issueNamesWhatClientsDial()
{
    QFETCH(QString, host);
    QFETCH(QString, extraNames);
    QFETCH(QStringList, addresses);
    QFETCH(QStringList, expected);
    // Set before the load, because the load is what issues the certificate. The empty full name
    // keeps the expected list to the row's names plus this computer's.
    setAddresses(addresses, QString());
    setDocument(host, extraNames);
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    const CertificateDetails details = CertificateDetails::fromData(namedCertificate());
    QVERIFY(details.isCertificate());
    // Sorting both sides leaves the order of entries in the certificate open, but a missing,
    // surplus or repeated name still fails. The typed host row expects five: its four names and
    // this computer's.
    QCOMPARE(sorted(details.hostNames()), sorted(expected + QStringList{g_localHostName}));
    for (const QString& address : addresses)
        QVERIFY(details.namesHost(address));
}

void tst_CertificateNames::extraNamesMakeThePairStale_data()
{
    QTest::addColumn<QString>("issuedWith");
    QTest::addColumn<QStringList>("addressesAfter");
    QTest::addColumn<QString>("changedTo");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("missing");
    QTest::newRow("unchanged") << "nat.example.com" << QStringList() << "nat.example.com" << true
                               << "";
    QTest::newRow("one taken away")
        << "nat.example.com,198.51.100.4" << QStringList() << "198.51.100.4" << true << "";
    QTest::newRow("a name added") << "nat.example.com" << QStringList()
                                  << "nat.example.com,alias.example.com" << false
                                  << "alias.example.com";
    QTest::newRow("an address added")
        << "" << QStringList() << "198.51.100.4" << false << "198.51.100.4";
    // Addresses come and go; the check reports them, a load does not issue.
    QTest::newRow("an interface address found later")
        << "" << QStringList{"192.0.2.77"} << "" << true << "";
}

void tst_CertificateNames::extraNamesMakeThePairStale()
{
    QFETCH(QString, issuedWith);
    QFETCH(QStringList, addressesAfter);
    QFETCH(QString, changedTo);
    QFETCH(bool, fits);
    QFETCH(QString, missing);
    setAddresses({}, QString());
    setDocument(QString(), issuedWith);
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    // The fresh pair has to fit first; otherwise a misfit found below could not be put down to the
    // change of names.
    QVERIFY(ApplicationCertificateIssuer::check(root(), configFolder()).fits());

    g_addresses = addressesAfter;
    // The section is edited with no load or save afterwards, so the check sets the new names
    // against the certificate issued for the old ones.
    S::setAlternateHostNames(root(), HostNames::splitNames(changedTo));
    const ApplicationCertificateIssuer::Fit fit =
        ApplicationCertificateIssuer::check(root(), configFolder());
    QCOMPARE(fit.fits(), fits);
    if (!fits) {
        // The reason and the missing name are looked at only for a misfit; rows that fit leave the
        // missing column empty.
        QCOMPARE(fit.reason, ApplicationCertificateIssuer::IdentityChanged);
        QVERIFY2(fit.detail.contains(missing), qPrintable(fit.detail));
    }
}

// A name added in the manager reaches the section; the save then issues a
// certificate that names it and says why.
void tst_CertificateNames::saveIssuesForANewName()
{
    setAddresses({}, QString());
    setDocument(QString(), QString());
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    // Read after the first save, so that a different certificate later can only come from the
    // second save.
    const QByteArray before = namedCertificate();
    QVERIFY(!CertificateDetails::fromData(before).namesHost("nat.example.com"));

    S::setAlternateHostNames(root(), {"nat.example.com"});
    // Loading and the first save may have left messages of their own; clearing them means the
    // texts checked below come from the second save alone.
    m_boxes->clear();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QByteArray after = namedCertificate();
    QVERIFY(after != before);
    QVERIFY(CertificateDetails::fromData(after).namesHost("nat.example.com"));
    const QString told = m_boxes->texts().join('\n');
    QVERIFY2(told.contains("nat.example.com") && told.contains("A new application certificate"),
             qPrintable(told));
    // Walks the elements by name instead of asking S, so the place and spelling of the stored
    // attribute are tested apart from the code that wrote it.
    QCOMPARE(root()
                 .firstChildElement("GW410")
                 .firstChildElement("UA_Server")
                 .firstChildElement("Identity")
                 .attribute("UAServerAlternateHostNames"),
             QStringLiteral("nat.example.com"));
}

// The manager's "Names in the certificate..." on the page: the manager
// issues for the name, the name reaches the section, the page counts it as a
// change, and the save keeps that pair.
void tst_CertificateNames::namesThroughTheManager()
{
    setAddresses({}, QString());
    setDocument(QString(), QString());
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QByteArray saved = namedCertificate();
    const int changes = m_core.notifications;

    bool edited = false;
    // The timer is set before the click because the click does not return until the manager is
    // closed; the manager's own event loop fires it. Capturing locals by reference works for the
    // same reason: both lambdas run before the function goes on.
    QTimer::singleShot(0, [&] {
        auto* manager = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(manager && manager->inherits("CertificatesManager"));
        // The same arrangement one level down: it is queued before the names button is clicked and
        // runs while that dialog is open. The manager is rejected only after the dialog has
        // closed.
        QTimer::singleShot(0, [&] {
            auto* names = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(names && names->inherits("CertificateNamesDialog"));
            auto* edit = names->findChild<QLineEdit*>("m_pNameEdit");
            QTest::keyClicks(edit, "nat.example.com");
            names->findChild<QPushButton*>("m_pAddButton")->click();
            names->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            edited = true;
        });
        manager->findChild<QPushButton*>("m_pNamesButton")->click();
        manager->reject();
    });
    m_plugin->getWidget()->findChild<QPushButton*>("m_pCertifiAdvancedPushButton")->click();
    // A QVERIFY that fails inside a lambda leaves only the lambda, so this flag, set as its last
    // step, tells the test that the whole dialog sequence ran.
    QVERIFY(edited);
    QCOMPARE(S::alternateHostNames(root()), QStringList{"nat.example.com"});
    QVERIFY(m_core.notifications > changes);
    // The names live in the certificate: the manager issued the pair that
    // names them, and the save keeps it.
    const QByteArray issued = namedCertificate();
    QVERIFY(issued != saved);
    QVERIFY(CertificateDetails::fromData(issued).namesHost("nat.example.com"));
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    // Equal bytes show that the save issued nothing new, since another issue would have given a
    // different certificate.
    QCOMPARE(namedCertificate(), issued);
}

TRV_TEST_MAIN(tst_CertificateNames)
#include "tst_certificatenames.moc"
