// The server's certificate through the plug-in's interface and its page: what
// the user set stays set, nothing stored is lost, every automatic change is told.
#include <ApplicationCertificateIssuer.h>
#include <UAServerGlobals.h>
#include <UAServerSection.h>

#include "FailingWrites.h"
#include "PluginFixture.h"
#include "SectionXml.h"
#include "StandInGenerator.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <CertificateDetails.h>
#include <CertificatePairCheck.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QCryptographicHash>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <TestMessages.h>

#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using S = UAServerSection;

namespace {

// The prefix in front of the plug-in's messages. Tests that expect a message whose end varies
// escape the result and append a pattern to it.
QString logLine(const QString& message)
{
    return QStringLiteral("TRV_DD_UAServer - TRV_CFG_DestUAServerPluginClass --> ") + message;
}

// What a client reads from a certificate: its subject's DC, its URI and the
// hosts of its subjectAltName.
struct Names
{
    QString domainComponent;
    QString uri;
    QStringList hosts;
};

// Decodes the DER bytes with OpenSSL instead of the plug-in's own classes, so the names are
// checked independently of the code that asked for them. Bytes that are no certificate give empty
// names, and the caller's comparison then fails with a readable message.
Names namesOf(const QByteArray& der)
{
    Names names;
    // d2i_X509 moves the pointer it is given past the bytes it has read, so it gets a copy and not
    // the array's own pointer.
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x509 = d2i_X509(nullptr, &p, der.size());
    if (!x509)
        return names;
    char text[512] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(x509), NID_domainComponent, text,
                                  sizeof text) > 0)
        names.domainComponent = QString::fromUtf8(text);
    // Null when the certificate has no subjectAltName, which is why the loop tests alt before it
    // asks for the count. The decoded list belongs to this function and is freed below, apart from
    // the certificate.
    auto* alt =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x509, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; alt && i < sk_GENERAL_NAME_num(alt); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(alt, i);
        if (name->type == GEN_URI)
            names.uri = QString::fromLatin1(reinterpret_cast<const char*>(
                ASN1_STRING_get0_data(name->d.uniformResourceIdentifier)));
        else if (name->type == GEN_DNS)
            names.hosts << QString::fromLatin1(
                reinterpret_cast<const char*>(ASN1_STRING_get0_data(name->d.dNSName)));
        else if (name->type == GEN_IPADD) {
            const unsigned char* a = ASN1_STRING_get0_data(name->d.iPAddress);
            if (ASN1_STRING_length(name->d.iPAddress) == 4)
                names.hosts
                    << QStringLiteral("%1.%2.%3.%4").arg(a[0]).arg(a[1]).arg(a[2]).arg(a[3]);
        }
    }
    GENERAL_NAMES_free(alt);
    X509_free(x509);
    return names;
}

} // namespace

// The tests drive the plug-in as the host does, with load, save and close, and then compare the
// section in m_doc, the folders below PKI_SECURITY and the recorded boxes. An issued pair waits in
// staged, a save installs it in own, and a load moves a pair from own to superseded when the
// loaded document names another. A successful save changes the section in memory, not a document
// on disk: the host writes that. Tests therefore keep the text of m_doc as the document on disk
// and feed it back to play a session that was never written.
class tst_CertificateLife : public QObject, protected PluginFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void typedHostSurvives_data();
    void typedHostSurvives();
    void typedHostThroughThePage();
    void managerIssuesWhatTheSaveKeeps();
    void managerIssueNeverSavedKeepsTheSavedPair();
    void reissueOnlyOnRealChange_data();
    void reissueOnlyOnRealChange();
    void silentSaveLogsTheIssue();
    void pendingRequestsBelongToTheirConfiguration();
    void discoverySwitchOffIsTold();
    void discoveryServerLayouts_data();
    void discoveryServerLayouts();
    void settingsFileThatIsAPipe();
    void withdrawalLeavesOtherTrusts_data();
    void withdrawalLeavesOtherTrusts();
    void replacedPairIsKeptAndRestored();
    void splitPairIsRestored_data();
    void splitPairIsRestored();
    void namedPairSurvivesUnsavedIssues();
    void loadedPairSurvivesIssuesOfOneSession_data();
    void loadedPairSurvivesIssuesOfOneSession();
    void unrelatedFilesInOwnStay();
    void foldersLeadingOutsideAreRefused_data();
    void foldersLeadingOutsideAreRefused();
    void keyPrivateAcrossFileSystems();
    void failedInstallKeepsThePair();
    void documentNamesTheFileItself_data();
    void documentNamesTheFileItself();
    void staleness_data();
    void staleness();
    void expiryFoundAtSave_data();
    void expiryFoundAtSave();
    void caSignedCertificate_data();
    void caSignedCertificate();
    void unwrittenIssueKeepsTheServersPair_data();
    void unwrittenIssueKeepsTheServersPair();
    void saveRepairsTheDiscoveryTrust_data();
    void saveRepairsTheDiscoveryTrust();
    void pageShowsTheWaitingPair();

private:
    TRV_CFG_PluginInterface* plugin() { return m_plugin; }
    QDomElement root() { return m_doc.documentElement(); }
    QString own() const { return configFolder() + "/PKI_SECURITY/own"; }
    QString superseded() const { return configFolder() + "/PKI_SECURITY/superseded"; }
    QString staged() const { return configFolder() + "/PKI_SECURITY/staged"; }
    QWidget* page() { return m_plugin->getWidget(); }
    template <typename T> T* widget(const char* name)
    {
        return page()->findChild<T*>(QLatin1String(name));
    }
    // A file the section names: in own, or in staged while it waits for its save.
    QString namedFile(const QString& stored) const
    {
        // The section may hold a path written on Windows, so backslashes are turned first:
        // ".\PKI_SECURITY\own\server.der" gives "server.der". Just the file name counts from there
        // on. A file in own wins over one of the same name in staged, and when neither exists the
        // path in staged is returned.
        const QString name = QFileInfo(QString(stored).replace('\\', '/')).fileName();
        const QString installed = own() + '/' + name;
        return QFileInfo::exists(installed) ? installed : staged() + '/' + name;
    }
    QByteArray ownCertificate()
    {
        return TestCertificates::read(namedFile(S::certificatePath(root())));
    }
    // The generator leaves its arguments in a file, so the file's presence means at least one run
    // since forgetRuns last removed it. It does not tell how many runs there were.
    bool generatorRan() { return QFile::exists(StandInGenerator::argumentsFile(m_common)); }
    void forgetRuns() { QFile::remove(StandInGenerator::argumentsFile(m_common)); }
    // The configuration closed unsaved and its saved document opened again:
    // the pair it names is in own, and nothing was issued.
    void reopenFindsThePair(const QString& saved, const QString& pair,
                            const QByteArray& certificate)
    {
        // The runs are forgotten after the close and before the load, so a run found below can
        // only come from the load.
        plugin()->closeConfiguration();
        forgetRuns();
        m_doc.setContent(saved);
        QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
        QVERIFY(!generatorRan());
        QCOMPARE(S::certificatePath(root()), pair);
        QCOMPARE(ownCertificate(), certificate);
    }
    // A section of this machine, enabled, named Line_3.
    void setDocument(const QString& host = QString(), bool manual = false);
    // A pair of the test in own, named by the section.
    void writeOwnPair(TestCertificates::Profile spec, bool signedByCa = false);
    // What the server and the discovery server meet with this document on
    // disk: it names a pair in own holding certificate, the key opens with
    // the password and matches, and the discovery server trusts those bytes.
    void serverFinds(const QString& document, const QByteArray& certificate);
    bool discoveryTrustsBytes(const QByteArray& certificate) const;
};

// Asks for the page before anything is loaded, so the tests find its widgets there and the loads
// and saves work with the page present.
void tst_CertificateLife::init()
{
    startPlugin();
    page();
}

// The flag is a global and the renewal window an environment variable, so neither goes away with
// the plug-in. A host typed in one test, or a window of 60 days, would otherwise change what the
// next test issues.
void tst_CertificateLife::cleanup()
{
    stopPlugin();
    g_hostNameManuallyChanged = false;
    qunsetenv("TRV_UA_CERT_RENEW_DAYS");
}

// Builds the document in memory and loads nothing. Both certificate attributes are removed, so a
// load that follows finds no pair named and issues one, unless writeOwnPair has named one in
// between. An empty host stands for this computer's name.
void tst_CertificateLife::setDocument(const QString& host, bool manual)
{
    m_doc = SectionXml()
                .set("Identity", "UAServerHostName", host.isEmpty() ? g_localHostName : host)
                .set("Identity", "UAServerHostNameManuallyChanged", manual ? "true" : "false")
                .remove("Certificates", "ApplicationCertificate")
                .remove("Certificates", "ApplicationPrivateKey")
                .document();
}

// Needs setDocument first, for it writes the names into the current section. The names are fixed:
// a second call overwrites server.der and server.pem while the document goes on naming them, which
// is how tests exchange a pair behind the back of an open configuration. The QVERIFY macros leave
// just this helper when they fail, not the calling test.
void tst_CertificateLife::writeOwnPair(TestCertificates::Profile spec, bool signedByCa)
{
    QVERIFY(QDir().mkpath(own()));
    TestCertificates::Profile authority;
    authority.commonName = QStringLiteral("Company CA");
    authority.authority = true;
    authority.keyIndex = 1;
    authority.toDays = 3650;
    // The authority is described in either case but handed over only for signedByCa; with a null
    // pointer no authority takes part in the signing.
    const TestCertificates::Pair pair = TestCertificates::pair(
        spec, ProductSettings::privateKeyPassword(), signedByCa ? &authority : nullptr);
    QVERIFY(TestCertificates::write(own() + "/server.der", pair.certificate));
    QVERIFY(TestCertificates::write(own() + "/server.pem", pair.key));
    S::setOwnCertificate(root(), "server.der", "server.pem");
}

void tst_CertificateLife::typedHostSurvives_data()
{
    QTest::addColumn<QString>("host");
    QTest::newRow("DNS name") << "plant-7.example.net";
    // An address may stand in the certificate as four bytes where a DNS name stands as text.
    // namesOf gives both back as strings, so the same checks serve both rows.
    QTest::newRow("IPv4 address") << "127.0.0.1";
}

// The host is marked as typed by the user, so load and save must leave it alone even though it is
// not this computer's name.
void tst_CertificateLife::typedHostSurvives()
{
    QFETCH(QString, host);
    setDocument(host, true);
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(S::hostName(root()), host);

    // The certificate names the typed host, with the URI the identity dialog
    // shows, and this computer too, so a client that dials either validates.
    const Names names = namesOf(ownCertificate());
    QCOMPARE(names.domainComponent, host);
    QCOMPARE(names.uri, S::applicationUri(root()));
    // The line before ties the certificate to what the section computes; this one pins the form of
    // the URI itself. If the rule that builds it changed, both sides of the first comparison would
    // change together and it would still pass.
    QCOMPARE(names.uri, "urn:" + host + "/Brantel/linkCOREHub/OpcUA/Line_3");
    QVERIFY2(names.hosts.contains(host), qPrintable(names.hosts.join(',')));
    QVERIFY2(names.hosts.contains(g_localHostName), qPrintable(names.hosts.join(',')));

    // Opening it again issues nothing: the certificate fits.
    forgetRuns();
    plugin()->closeConfiguration();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    QCOMPARE(S::hostName(root()), host);
}

// Here the host comes from the keyboard and not from the document: the save has to take it out of
// the endpoint's text and also set the mark that it was typed.
void tst_CertificateLife::typedHostThroughThePage()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QLineEdit* endpoint = widget<QLineEdit>("m_pServerEndpointLineEdit");
    // With the whole text selected the first key replaces it. The text then passes through many
    // incomplete addresses before it is whole, and just the final one may count at the save.
    endpoint->selectAll();
    QTest::keyClicks(endpoint, "opc.tcp://plant-7.example.net:4841/ua");
    m_boxes->clear();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(S::hostName(root()), QStringLiteral("plant-7.example.net"));
    QVERIFY(S::hostNameManuallyChanged(root()));
    QCOMPARE(namesOf(ownCertificate()).uri,
             QStringLiteral("urn:plant-7.example.net/Brantel/linkCOREHub/OpcUA/Line_3"));
    QCOMPARE(endpoint->text(), QStringLiteral("opc.tcp://plant-7.example.net:4841/ua"));
}

// The manager dialog and the save issue certificates on separate ways. If they disagreed on the
// names, the save would find the manager's pair unfit and replace at once what the user had just
// made.
void tst_CertificateLife::managerIssuesWhatTheSaveKeeps()
{
    // A typed host: the pair the manager issues names it, as the save's would.
    setDocument("plant-7.example.net", true);
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QByteArray saved = ownCertificate();

    m_boxes->clear();
    m_boxes->answers << QMessageBox::Yes; // the manager's question before it issues
    bool seen = false;
    // The click on the page's button opens a modal dialog and does not return until it closes. The
    // work in the dialog is therefore queued before the click and runs in the dialog's own event
    // loop. Without the reject at its end the test would hang there.
    QTimer::singleShot(0, [&] {
        QWidget* manager = QApplication::activeModalWidget();
        QVERIFY(manager);
        seen = manager->inherits("CertificatesManager");
        manager->findChild<QPushButton*>("m_pRegenerateButton")->click();
        static_cast<QDialog*>(manager)->reject();
    });
    widget<QPushButton>("m_pCertifiAdvancedPushButton")->click();
    // A failed QVERIFY inside the lambda leaves the lambda alone. The flag shows that it ran and
    // that the window it met was the certificates manager.
    QVERIFY(seen);
    // Read before a save, so this is the file in staged. The dialog was rejected, yet the pair
    // stays issued and the section already names it.
    const QByteArray issued = ownCertificate();
    QVERIFY(issued != saved);
    const Names names = namesOf(issued);
    QCOMPARE(names.uri, S::applicationUri(root()));
    QVERIFY2(names.hosts.contains("plant-7.example.net"), qPrintable(names.hosts.join(',')));

    // The save finds the manager's pair fitting and keeps it.
    forgetRuns();
    m_boxes->clear();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    QCOMPARE(ownCertificate(), issued);
    QVERIFY(boxesOf(IssueNotice).isEmpty());
}

// An issue in the manager changes the section in memory at once, while the document on disk goes
// on naming the earlier pair. This test follows that earlier pair from the issue to the next
// opening of the saved document.
void tst_CertificateLife::managerIssueNeverSavedKeepsTheSavedPair()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    // Taken as text after the save, so it names pair A and no longer follows the changes made to
    // m_doc below.
    const QString saved = m_doc.toString();
    const QString pairA = S::certificatePath(root());
    const QByteArray certificateA = ownCertificate();
    // A file that belongs to no pair shows that the issue does not clear the folder.
    QVERIFY(TestFiles::write(own() + "/notes.txt", "kept by the administrator"));

    m_boxes->clear();
    m_boxes->answers << QMessageBox::Yes; // the manager's question before it issues
    // Queued before the click for the same reason as in the test above: the dialog blocks the
    // click until this function rejects it.
    QTimer::singleShot(0, [] {
        QWidget* manager = QApplication::activeModalWidget();
        QVERIFY(manager);
        manager->findChild<QPushButton*>("m_pRegenerateButton")->click();
        static_cast<QDialog*>(manager)->reject();
    });
    widget<QPushButton>("m_pCertifiAdvancedPushButton")->click();
    // The manager's pair waits in staged; own keeps A for the running server.
    QVERIFY(ownCertificate() != certificateA);
    QVERIFY(QFileInfo::exists(staged() + "/" + QFileInfo(S::certificatePath(root())).fileName()));
    QCOMPARE(TestFiles::read(own() + "/" + QFileInfo(pairA).fileName()), certificateA);
    QVERIFY(!TestFiles::entries(superseded()).contains(QFileInfo(pairA).fileName()));
    QCOMPARE(TestFiles::read(own() + "/notes.txt"), QByteArray("kept by the administrator"));

    // The configuration is discarded: the saved document still names A, and
    // opening it finds A again without an issue.
    reopenFindsThePair(saved, pairA, certificateA);
}

void tst_CertificateLife::reissueOnlyOnRealChange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys"); // typed at the end of the field; '<' is a backspace
    QTest::addColumn<bool>("issues");
    // "Line_3" loses its last letter and gets it back: it is "Line_" for a moment and ends as it
    // began. The change signal fires twice, the value at the save is the old one.
    QTest::newRow("a letter deleted and typed again") << "m_pServerNameLineEdit"
                                                      << "<3" << false;
    QTest::newRow("the endpoint's host typed again")
        << "m_pServerEndpointLineEdit" << QString(17, QLatin1Char('<')) << false;
    // The same two keystrokes, but the name ends as "Line_4". The application URI contains the
    // name, so the certificate no longer fits and has to be issued again.
    QTest::newRow("another name") << "m_pServerNameLineEdit"
                                  << "<4" << true;
}

// Whether the save issues must follow from the values it finds, not from the fact that a field was
// edited. The first two rows edit and restore, the third one really changes the name.
void tst_CertificateLife::reissueOnlyOnRealChange()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(bool, issues);
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    const QByteArray before = ownCertificate();
    QVERIFY(!before.isEmpty());
    // The load itself has issued a pair, since the document named none. Its run and its boxes are
    // dropped here, so the counts below belong to the typing and the save.
    forgetRuns();
    m_boxes->clear();

    QLineEdit* edit = widget<QLineEdit>(field.toLatin1().constData());
    edit->setFocus();
    edit->end(false);
    if (field.contains("Endpoint")) {
        // Every keystroke counts while typing: the host passes through shorter names.
        const QString typed = edit->text();
        for (int i = 0; i < typed.size() - 10; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, typed.mid(10));
    } else {
        for (const QChar c : keys) {
            if (c == QLatin1Char('<'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, QString(c));
        }
    }
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(generatorRan(), issues);
    QCOMPARE(ownCertificate() != before, issues);
    const auto told = boxesOf(IssueNotice);
    QCOMPARE(told.size(), issues ? 1 : 0);
    if (issues) {
        // The thumbprint is the SHA-1 of the certificate's DER bytes in upper-case hexadecimal.
        // Computing it from the file shows that the notice speaks of the certificate now named,
        // not of the one it replaced.
        QVERIFY(told.first().text.contains(
            QCryptographicHash::hash(ownCertificate(), QCryptographicHash::Sha1)
                .toHex()
                .toUpper()));
        QVERIFY(told.first().text.contains("must trust the new one"));
    }
    // A second save has nothing left to do.
    forgetRuns();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
}

// In a silent save nobody is there to read a box, so the notice has to go to the log instead. The
// test asks for both: the line in the log and no box.
void tst_CertificateLife::silentSaveLogsTheIssue()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    m_boxes->clear();
    m_core.silentSave = true;
    S::setServerName(root(), "Line_4");
    // ignoreMessage also acts as a check: Qt Test fails the test when an announced message does
    // not arrive. It must therefore be called before the save that writes it.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Certificate generation - finished"));
    // The fixed part ends with an open parenthesis, which would make the pattern invalid if it
    // were not escaped. The thumbprint differs from run to run, so it is matched as forty
    // hexadecimal digits.
    QTest::ignoreMessage(
        QtDebugMsg,
        QRegularExpression(QRegularExpression::escape(
                               logLine("A new application certificate was issued (thumbprint ")) +
                           "[0-9A-F]{40}\\): "));
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(boxesOf(IssueNotice).isEmpty());
}

void tst_CertificateLife::pendingRequestsBelongToTheirConfiguration()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    // The request is left waiting on purpose: no save comes between it and the close, so it is
    // still open when the configuration goes.
    plugin()->requestHostRefresh(nullptr);
    plugin()->closeConfiguration(); // discarded with its request

    // The next configuration is opened as it is: its host is not refreshed.
    setDocument("other-pc", false);
    // "other-pc" is not this computer and is not marked as typed, so a refresh left over from the
    // first configuration would be free to replace it. The name is still there, so the request
    // ended with the close.
    QCOMPARE(plugin()->loadConfigurationForRenewal(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(S::hostName(root()), QStringLiteral("other-pc"));
}

void tst_CertificateLife::discoverySwitchOffIsTold()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    // No discovery server on this machine: the page says so in its own line.
    auto* line = widget<QLabel>("m_pDiscoveryStatusLabel");
    QVERIFY(line);
    const QString ini = m_dir->filePath("allusers/OPC Foundation/UA/Discovery/ualds.ini");
    QCOMPARE(line->text(), "No discovery server found: " + ini + " does not exist");
    QVERIFY(!line->isHidden());
    // The load itself has switched the registration off, since there is no server to register
    // with.
    QVERIFY(!S::discoveryRegistrationEnabled(root()));

    // The user switches it on again; the save that switches it off says why.
    S::setDiscoveryRegistrationEnabled(root(), true);
    // The new name gives the save something to issue, and only then must the certificate be
    // exchanged with the discovery server. A save with nothing to issue leaves the user's choice
    // on when no server is found, as saveRepairsTheDiscoveryTrust shows with its row "no-server".
    S::setServerName(root(), "Line_4");
    m_boxes->clear();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const auto warnings = boxesOf(CfgMessagePresenter::Warning);
    // The same save also tells of the new certificate, but boxesOf counts that notice as a kind of
    // its own, so one warning remains.
    QCOMPARE(warnings.size(), 1);
    QCOMPARE(warnings.first().text,
             "Discovery registration was switched off: No discovery server found: " + ini +
                 " does not exist.");
    QVERIFY(!widget<QGroupBox>("m_pDiscoveryServerGroupBox")->isChecked());

    // With a discovery server the line goes.
    installDiscoveryServer();
    S::setDiscoveryRegistrationEnabled(root(), true);
    // A further new name, so that this save issues as well and has a certificate to give to the
    // discovery server, which is now found.
    S::setServerName(root(), "Line_5");
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(S::discoveryRegistrationEnabled(root()));
    QVERIFY(line->isHidden());
}

void tst_CertificateLife::discoveryServerLayouts_data()
{
    QTest::addColumn<QString>("ini"); // %1 the store, %2 the old certificate, %3 the old trust list
    QTest::addColumn<bool>("exchanged");
    QTest::addColumn<QString>("trustList"); // relative to the test folder
    QTest::newRow("older keys") << "[PKI]\nCertificateFile=%2\nTrustListPath=%3\n"
                                << true << "old/trusted";
    QTest::newRow("older keys, certificate in quotes")
        << "[PKI]\nCertificateFile=\"%2\"\nTrustListPath=%3\n"
        << true << "old/trusted";
    // This layout names a single folder and no files. The certificate is expected below own/certs
    // and the trust list in trusted/certs, both derived from the store's path.
    QTest::newRow("store of today") << "[PKI]\nCertificateStorePath=%1\n"
                                    << true << "pki/trusted/certs";
    QTest::newRow("store of today in quotes") << "[PKI]\nCertificateStorePath=\"%1\"\n"
                                              << true << "pki/trusted/certs";
    QTest::newRow("store with spaces around the equals sign")
        << "[PKI]\nCertificateStorePath = %1\n"
        << true << "pki/trusted/certs";
    // Both layouts are complete and usable here, so just the place where our certificate arrives
    // tells which one was taken.
    QTest::newRow("older keys win over the store")
        << "[PKI]\nCertificateFile=%2\nTrustListPath=%3\nCertificateStorePath=%1\n"
        << true << "old/trusted";
    QTest::newRow("neither") << "[PKI]\nSomethingElse=1\n" << false << "";
    // The key is there but leads to a folder that does not exist. That counts like no key at all:
    // nothing is exchanged and the page gives a reason.
    QTest::newRow("store that does not exist") << "[PKI]\nCertificateStorePath=%1/missing\n"
                                               << false << "";
}

// Both layouts exist on disk in every row and hold the same certificate; the settings file alone
// decides which one is used. The exchange has two directions: our certificate goes into the
// server's trust list, and the server's certificate goes into the configuration's trusted folder.
void tst_CertificateLife::discoveryServerLayouts()
{
    QFETCH(QString, ini);
    QFETCH(bool, exchanged);
    QFETCH(QString, trustList);
    const QByteArray lds = TestCertificates::der(TestCertificates::Profile());
    const QString store = m_dir->filePath("pki");
    QVERIFY(QDir().mkpath(store + "/own/certs"));
    QVERIFY(QDir().mkpath(store + "/trusted/certs"));
    QVERIFY(TestCertificates::write(store + "/own/certs/ualdscert.der", lds));
    QVERIFY(QDir().mkpath(m_dir->filePath("old/trusted")));
    QVERIFY(TestCertificates::write(m_dir->filePath("old/lds.der"), lds));
    const QString path = m_dir->filePath("allusers/OPC Foundation/UA/Discovery/ualds.ini");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // The rows use different sets of the three placeholders. replace leaves a missing one alone,
    // where arg would fill the lowest number present and put a path in the wrong place.
    QVERIFY(TestCertificates::write(path, QString(ini)
                                              .replace("%1", store)
                                              .replace("%2", m_dir->filePath("old/lds.der"))
                                              .replace("%3", m_dir->filePath("old/trusted"))
                                              .toUtf8()));
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(S::discoveryRegistrationEnabled(root()), exchanged);
    if (exchanged) {
        const QString certificate = QFileInfo(S::certificatePath(root())).fileName();
        // Comparing the whole list shows that our certificate came under its own name and that
        // nothing else was put beside it.
        QCOMPARE(TestFiles::entries(m_dir->filePath(trustList)), QStringList{certificate});
        // The other direction. The section records where the server's certificate was stored; its
        // file name is looked up in trusted and its bytes are compared with those written above.
        QVERIFY(SafeFile::hasContent(
            configFolder() + "/PKI_SECURITY/trusted/" +
                QFileInfo(S::discoveryRegistration(root()).attribute("DiscoveryServerCertificate"))
                    .fileName(),
            lds));
    } else {
        QVERIFY(!widget<QLabel>("m_pDiscoveryStatusLabel")->text().isEmpty());
    }
}

void tst_CertificateLife::settingsFileThatIsAPipe()
{
    const QString path = m_dir->filePath("allusers/OPC Foundation/UA/Discovery/ualds.ini");
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // The load must therefore look at the kind of file before it opens it.
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    setDocument();
    // Read as missing: the load neither hangs nor fails.
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!S::discoveryRegistrationEnabled(root()));
    // Trouble with the discovery server costs the registration and not the certificate: the
    // server's own pair is issued all the same.
    QVERIFY(!ownCertificate().isEmpty());
    QCOMPARE(widget<QLabel>("m_pDiscoveryStatusLabel")->text(),
             "The discovery server's settings cannot be read: \"" + path +
                 "\" is a named pipe (FIFO), not a file");
}

void tst_CertificateLife::withdrawalLeavesOtherTrusts_data()
{
    QTest::addColumn<QString>("name");    // in the discovery server's trust list
    QTest::addColumn<QString>("content"); // "other": another certificate; "ours": ours replaced
    QTest::addColumn<bool>("stays");
    QTest::newRow("another certificate") << "other.der"
                                         << "other" << true;
    // The name alone would say that this file is ours. It holds another server's certificate, and
    // removing it would cut that server off.
    QTest::newRow("our old certificate's name, another certificate") << "app 1.der"
                                                                     << "other" << true;
    QTest::newRow("our old certificate's name, other bytes") << "app 1.der"
                                                             << "not a certificate" << true;
    // The reverse case: the name says nothing, but the bytes are those of the certificate being
    // withdrawn. Left there, the discovery server would go on trusting it.
    QTest::newRow("a copy of our old certificate under another name") << "copy.der"
                                                                      << "ours" << false;
}

// A withdrawal goes by content and not by file name. Each row puts one more file into the trust
// list and then forces a new certificate, so that the old one has to leave.
void tst_CertificateLife::withdrawalLeavesOtherTrusts()
{
    QFETCH(QString, name);
    QFETCH(QString, content);
    QFETCH(bool, stays);
    installDiscoveryServer();
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    const QString ours = QFileInfo(S::certificatePath(root())).fileName();
    // The rows write this name literally. If the naming of issued files changed, they would no
    // longer hit our own entry and would pass without testing anything, so the name is checked
    // first.
    QCOMPARE(ours, QStringLiteral("app 1.der"));
    QCOMPARE(discoveryTrusts(), QStringList{ours});

    TestCertificates::Profile other;
    other.commonName = QStringLiteral("Another server");
    other.applicationUri = QStringLiteral("urn:other-host:Another");
    // Read while the section still names the first certificate. "ours" therefore means the bytes
    // that the save below withdraws.
    const QByteArray bytes = content == "other"  ? TestCertificates::der(other)
                             : content == "ours" ? ownCertificate()
                                                 : content.toUtf8();
    // For the rows named "app 1.der" this overwrites our own entry, so the trust list holds a
    // single file with our name and other content. For the other names it becomes a second file.
    QVERIFY(TestFiles::write(discoveryTrustList() + '/' + name, bytes));

    // A new name issues a new certificate; ours leaves the trust list.
    S::setServerName(root(), "Line_4");
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(S::discoveryRegistrationEnabled(root()));
    const QString issued = QFileInfo(S::certificatePath(root())).fileName();
    // The new certificate has a name of its own, so the foreign file left under the old name is
    // not in its way.
    QVERIFY(issued != ours);
    QStringList expected{issued};
    if (stays)
        expected << name;
    // discoveryTrusts lists by name, so the expected names have to be put in the same order before
    // they are compared.
    expected.sort();
    QCOMPARE(discoveryTrusts(), expected);
    if (stays)
        QCOMPARE(TestFiles::read(discoveryTrustList() + '/' + name), bytes);
}

// Follows a pair through a replacement that never reached the disk. Two saves leave both pairs in
// own; the text of the first save is then opened again, and files and trust list must return to
// what it says.
void tst_CertificateLife::replacedPairIsKeptAndRestored()
{
    installDiscoveryServer();
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    // The document as saved: it names pair A.
    const QString saved = m_doc.toString();
    const QString pairA = S::certificatePath(root());
    const QByteArray certificateA = ownCertificate();
    const QStringList trustedA = discoveryTrusts();

    // An issue for a new name replaces A by B; A stays in own, for the
    // document on disk still names it until the host writes the new one.
    S::setServerName(root(), "Line_4");
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QString pairB = S::certificatePath(root());
    QVERIFY(pairB != pairA);
    // Two files for A and two for B. Were A moved away at the save already, a host that failed to
    // write the document would leave it naming files that are gone.
    QCOMPARE(TestFiles::entries(own()).size(), 4);
    QVERIFY(TestFiles::entries(own()).contains(QFileInfo(pairA).fileName()));

    // The host never wrote the document (discarded, a refused write, a kill):
    // opening the saved one finds A again, and issues nothing.
    reopenFindsThePair(saved, pairA, certificateA);
    // A failed check inside the helper returns from the helper alone. Without this test the method
    // would go on and report failures that follow from the first one.
    if (QTest::currentTestFailed())
        return;
    // The load was given a document that names A, so B's two files leave own. They are set aside
    // in superseded, not deleted.
    QCOMPARE(TestFiles::entries(own()).size(), 2);
    QVERIFY(TestFiles::entries(superseded()).contains(QFileInfo(pairB).fileName()));
    // The discovery server trusts A again, and B no longer.
    QCOMPARE(discoveryTrusts(), trustedA);
}

void tst_CertificateLife::splitPairIsRestored_data()
{
    QTest::addColumn<bool>("certificateAside"); // else the key was set aside
    QTest::addColumn<bool>("windowsPaths");     // the document names ".\\PKI_SECURITY\\own\\..."
    QTest::newRow("certificate set aside, key still in own") << true << false;
    QTest::newRow("key set aside, certificate still in own") << false << false;
    QTest::newRow("certificate set aside, paths written on Windows") << true << true;
    QTest::newRow("key set aside, paths written on Windows") << false << true;
}

// A pair is of use only as a whole, so a load that finds one file in own and the other in
// superseded has to bring them together again. Issuing a new pair would also give a working
// server, but its clients would have to trust a new certificate.
void tst_CertificateLife::splitPairIsRestored()
{
    QFETCH(bool, certificateAside);
    QFETCH(bool, windowsPaths);
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QString saved = m_doc.toString();
    if (windowsPaths) {
        const QString prefix = S::OwnPathPrefix;
        // Makes sure that the replacement below finds something. If the prefix were missing, the
        // rows for Windows would silently test the same document as the first two.
        QVERIFY(saved.contains(prefix));
        saved.replace(prefix, QString(prefix).replace('/', '\\'));
    }
    const QString certificate = QFileInfo(S::certificatePath(root())).fileName();
    const QString key = QFileInfo(S::privateKeyPath(root())).fileName();
    const QByteArray certificateA = ownCertificate();

    // A document naming a pair of which one file was set aside (by hand,
    // or by a configurator of old killed while it set the pair aside): one
    // file of it in superseded, the other still in own.
    const QString aside = certificateAside ? certificate : key;
    QVERIFY(QDir().mkpath(superseded()));
    QVERIFY(QFile::rename(own() + '/' + aside, superseded() + '/' + aside));

    plugin()->closeConfiguration();
    forgetRuns();
    m_doc.setContent(saved);
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    QCOMPARE(TestFiles::entries(own()), (QStringList{certificate, key}));
    // The name alone would not show it: the file must hold the original bytes, not a new
    // certificate stored under the old name.
    QCOMPARE(TestFiles::snapshot(own()).value(certificate), certificateA);
}

// superseded keeps a limited number of pairs, so enough unsaved issues could push out the pair
// that the saved document needs. The loop goes beyond that limit and then opens the saved document
// unchanged.
void tst_CertificateLife::namedPairSurvivesUnsavedIssues()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QString saved = m_doc.toString();
    const QByteArray certificateA = ownCertificate();

    // More issues than superseded keeps pairs, none of them saved: each run
    // opens the document as it is on disk, which still names pair A.
    for (int run = 1; run <= ApplicationCertificateIssuer::KeptSupersededPairs + 2; ++run) {
        plugin()->closeConfiguration();
        m_doc.setContent(saved);
        // Each run starts from the text that names A and gets a name not used before, so each load
        // has to issue. If the limit were 3, there would be five runs, with the names Line_11 to
        // Line_15.
        S::setServerName(root(), QStringLiteral("Line_%1").arg(10 + run));
        QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
        QVERIFY(ownCertificate() != certificateA);
    }

    plugin()->closeConfiguration();
    forgetRuns();
    m_doc.setContent(saved);
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    QCOMPARE(ownCertificate(), certificateA);
}

void tst_CertificateLife::loadedPairSurvivesIssuesOfOneSession_data()
{
    QTest::addColumn<bool>("bySave"); // else the host loads the edited document again
    QTest::newRow("saves the host never wrote") << true;
    QTest::newRow("loads of the edited document") << false;
}

// The harder case of the test before: the issues follow one another without a close, so from the
// second on the section in memory names the pair issued last. That A is on disk's document has to
// be remembered from the first load.
void tst_CertificateLife::loadedPairSurvivesIssuesOfOneSession()
{
    QFETCH(bool, bySave);
    setDocument();
    writeOwnPair(fittingSpec());
    const QString saved = m_doc.toString();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    const QByteArray certificateA = ownCertificate();
    // Pairs an earlier session set aside after A and never saved: newer than
    // A, and no document names them any more.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Sets a file's modification time and creates the file first when it is missing. An existing
    // file keeps its content, for opening it with ReadWrite does not truncate it. server.der and
    // server.pem thus become older and stay a valid pair.
    const auto writtenAt = [](const QString& path, const QDateTime& time) {
        QFile file(path);
        return (file.exists() || TestFiles::write(path, "pair")) &&
               file.open(QIODevice::ReadWrite) &&
               file.setFileTime(time, QFileDevice::FileModificationTime);
    };
    // A becomes the oldest pair of all. A clean-up that went by age alone would take it first,
    // which is the mistake this test would notice.
    QVERIFY(writtenAt(own() + "/server.der", now.addDays(-2)));
    QVERIFY(writtenAt(own() + "/server.pem", now.addDays(-2)));
    // One pair more than superseded keeps, so that exactly one has to go. With a limit of 3 there
    // are four, and the newest three stay: "earlier 1" leaves and "earlier 2" remains, as checked
    // below.
    const int earlier = ApplicationCertificateIssuer::KeptSupersededPairs + 1;
    for (int n = 1; n <= earlier; ++n) {
        // The times are a minute apart and rise with n, so the order of age is clear even where a
        // file system stores whole seconds.
        const QDateTime time = now.addDays(-1).addSecs(60 * n);
        QVERIFY(writtenAt(superseded() + QStringLiteral("/earlier %1.der").arg(n), time));
        QVERIFY(writtenAt(superseded() + QStringLiteral("/earlier %1.pem").arg(n), time));
    }

    // Issues in one session: from the second on, the section in memory no
    // longer names A, but the document on disk still does.
    for (int run = 1; run <= ApplicationCertificateIssuer::KeptSupersededPairs + 2; ++run) {
        // Forgotten in each round, so that the check at the end of the round proves an issue in
        // this round and not in an earlier one.
        forgetRuns();
        S::setServerName(root(), QStringLiteral("Line_%1").arg(10 + run));
        if (bySave)
            QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
        else
            QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
        QVERIFY(generatorRan());
    }
    // A never left own: the document on disk may name it until a load
    // of a document that does not.
    const QStringList inOwn = TestFiles::entries(own());
    QVERIFY2(inOwn.contains("server.der") && inOwn.contains("server.pem"),
             qPrintable(inOwn.join(", ")));
    const QStringList aside = TestFiles::entries(superseded());
    // What no document names still goes, the oldest first.
    QVERIFY2(!aside.contains("earlier 1.der") && aside.contains("earlier 2.der"),
             qPrintable(aside.join(", ")));

    reopenFindsThePair(saved, "./PKI_SECURITY/own/server.der", certificateA);
}

void tst_CertificateLife::unrelatedFilesInOwnStay()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(TestCertificates::write(own() + "/notes.txt", "my notes"));
    // A name with a leading dot is left out by an ordinary listing, so code that lists, clears and
    // restores a folder could lose it unnoticed.
    QVERIFY(TestCertificates::write(own() + "/.backup", "hidden"));
    S::setServerName(root(), "Line_4");
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QStringList now = TestFiles::entries(own());
    QVERIFY(now.contains("notes.txt"));
    QVERIFY(now.contains(".backup"));
    // The two foreign files and the two files of the new pair. The pair issued by the load was
    // waiting in staged and was never saved, so it adds nothing to own.
    QCOMPARE(now.size(), 4);
    QCOMPARE(TestCertificates::read(own() + "/notes.txt"), QByteArray("my notes"));
}

void tst_CertificateLife::foldersLeadingOutsideAreRefused_data()
{
    QTest::addColumn<QString>("linked"); // the folder that is a link to elsewhere
    QTest::newRow("own") << "PKI_SECURITY/own";
    QTest::newRow("PKI_SECURITY") << "PKI_SECURITY";
    QTest::newRow("trusted") << "PKI_SECURITY/trusted";
}

// A link in place of a folder would let the plug-in write keys, or tidy files, in a place that
// does not belong to the configuration. The refusal shows as an error box and a disabled server,
// while the load itself still succeeds.
void tst_CertificateLife::foldersLeadingOutsideAreRefused()
{
    QFETCH(QString, linked);
    const QString elsewhere = m_dir->filePath("elsewhere");
    // The target has an own folder as well. When PKI_SECURITY is the link, PKI_SECURITY/own then
    // exists through it and holds a file, so a check of the last folder alone would find an
    // ordinary directory.
    QVERIFY(QDir().mkpath(elsewhere + "/own"));
    QVERIFY(TestCertificates::write(elsewhere + "/notes.txt", "keep"));
    QVERIFY(TestCertificates::write(elsewhere + "/own/old.der", "keep too"));
    const QString link = configFolder() + "/" + linked;
    // Creates the folders above the link and not the link's own place, since a link cannot be made
    // where a folder already stands.
    QVERIFY(QDir().mkpath(QFileInfo(link).absolutePath()));
    QVERIFY(QFile::link(elsewhere, link));

    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    const auto errors = boxesOf(CfgMessagePresenter::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().text.contains("leads outside the configuration folder"),
             qPrintable(errors.first().text));
    QVERIFY(!S::serverEnabled(root()));
    // Nothing was added and nothing removed: no staged or superseded folder appeared in the
    // target, and its files are still there.
    QCOMPARE(TestFiles::entries(elsewhere), (QStringList{"notes.txt", "own"}));
    QCOMPARE(TestFiles::entries(elsewhere + "/own"), QStringList{"old.der"});
}

// A file cannot be renamed from one file system to another, so the key has to be copied, and a
// copy gets its mode from whoever creates it. The test puts the generator's store on another file
// system and then looks at the mode of the installed key.
void tst_CertificateLife::keyPrivateAcrossFileSystems()
{
    // The generator's store on another file system than the configuration.
    if (!QFileInfo("/dev/shm").isDir())
        QSKIP("No /dev/shm here.");
    // Declared before restoreTemp and so destroyed after it: the variable points elsewhere again
    // before this folder is removed.
    QTemporaryDir shm("/dev/shm/tst_certificatelife-XXXXXX");
    QVERIFY(shm.isValid());
    // Put back however the test ends: later tests must not write into a
    // folder that is gone.
    struct RestoreTemp
    {
        // qgetenv gives an empty value both for a variable that is empty and for one that is not
        // set, so the difference is kept apart for the destructor.
        const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray was = qgetenv("TMPDIR");
        ~RestoreTemp() { wasSet ? qputenv("TMPDIR", was) : qunsetenv("TMPDIR"); }
    } restoreTemp;
    qputenv("TMPDIR", shm.path().toLocal8Bit());
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    struct stat status;
    const QByteArray key = QFile::encodeName(namedFile(S::privateKeyPath(root())));
    QCOMPARE(::stat(key.constData(), &status), 0);
    // The mask drops the bits for the kind of file and leaves the permissions: reading and writing
    // for the owner, nothing for group and others.
    QCOMPARE(int(status.st_mode & 0777), 0600);
    // The store held the private key as well, so nothing of it may remain once the pair is taken
    // over.
    QCOMPARE(TestFiles::entries(shm.path()), QStringList());
    // The generator did work in a store there, on the other file system.
    const QStringList arguments =
        QString::fromUtf8(TestFiles::read(StandInGenerator::argumentsFile(m_common))).split('\n');
    // indexOf gives -1 when the option is missing, and value gives an empty string beyond the end,
    // so an unexpected command line fails the check instead of reading outside the list.
    const int store = arguments.indexOf("-storePath");
    QVERIFY2(store >= 0 && arguments.value(store + 1).startsWith(shm.path()),
             qPrintable(arguments.join(' ')));
}

void tst_CertificateLife::failedInstallKeepsThePair()
{
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QStringList before = TestFiles::entries(own());
    QCOMPARE(before.size(), 2);
    const QString certificate = S::certificatePath(root());
    S::setServerName(root(), "Line_4");
    {
        // The disk fills up while the new pair is written.
        const FailingWrites full(0, ENOSPC);
        // The failure lasts as long as this block, so the checks below read a disk that works
        // again. The save still reports success: the section is stored with the earlier pair, and
        // the error box tells of the certificate.
        QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    }
    QCOMPARE(TestFiles::entries(own()), before);
    // The section may change to the new pair only after its files are written. Otherwise the
    // document would name files that do not exist and the server would not start with it.
    QCOMPARE(S::certificatePath(root()), certificate);
    const auto errors = boxesOf(CfgMessagePresenter::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().text.contains(qt_error_string(ENOSPC)),
             qPrintable(errors.first().text));
}

void tst_CertificateLife::documentNamesTheFileItself_data()
{
    QTest::addColumn<QString>("certificate"); // ApplicationCertificate; own holds server.der
    QTest::addColumn<QString>("key");         // ApplicationPrivateKey; own holds server.pem
    QTest::addColumn<bool>("fits");
    QTest::newRow("the pair in own") << "./PKI_SECURITY/own/server.der"
                                     << "./PKI_SECURITY/own/server.pem" << true;
    QTest::newRow("written with backslashes") << ".\\PKI_SECURITY\\own\\server.der"
                                              << ".\\PKI_SECURITY\\own\\server.pem" << true;
    // "old-server.der" ends with "server.der", so a comparison of the endings would take the file
    // in own for the one named here.
    QTest::newRow("names ending alike") << "./PKI_SECURITY/own/old-server.der"
                                        << "./PKI_SECURITY/own/old-server.pem" << false;
    // One half of the pair is right. The certificate alone is no use to a server, so the whole
    // pair counts as not recorded.
    QTest::newRow("key of another name") << "./PKI_SECURITY/own/server.der"
                                         << "./PKI_SECURITY/own/xserver.pem" << false;
}

// Calls the fit rule directly, without a load. A load would issue a new pair for the rows that do
// not fit and hide what the rule had said.
void tst_CertificateLife::documentNamesTheFileItself()
{
    QFETCH(QString, certificate);
    QFETCH(QString, key);
    QFETCH(bool, fits);
    setDocument();
    writeOwnPair(fittingSpec());
    QDomElement element = S::certificates(root());
    // Replaces the names that writeOwnPair has just set; the files in own keep theirs. In the last
    // two rows the document and the folder therefore disagree.
    element.setAttribute("ApplicationCertificate", certificate);
    element.setAttribute("ApplicationPrivateKey", key);
    const ApplicationCertificateIssuer::Fit fit =
        ApplicationCertificateIssuer::check(root(), configFolder());
    QVERIFY2(fit.fits() == fits, qPrintable(fit.detail));
    if (!fits)
        QCOMPARE(fit.reason, ApplicationCertificateIssuer::NotRecorded);
}

void tst_CertificateLife::staleness_data()
{
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<QString>("renewDays"); // TRV_UA_CERT_RENEW_DAYS, empty: unset
    QTest::addColumn<QString>("told");      // what the box says; empty: nothing issued
    QTest::newRow("fitting") << -10 << 400 << ""
                             << "";
    QTest::newRow("expired") << -400 << -1 << ""
                             << "the certificate expired on ";
    // Twenty days are left, which is inside the window that applies when the variable is not set.
    // The certificate is still valid but is replaced before it runs out, and the text says
    // "expires" instead of "expired".
    QTest::newRow("inside the renewal window") << -10 << 20 << ""
                                               << "the certificate expires on ";
    // The same certificate with the window set to 10 days: 20 days left is more than 10, so it
    // stays. The next row turns this round, with 50 days left and a window of 60.
    QTest::newRow("outside a shorter window") << -10 << 20 << "10"
                                              << "";
    QTest::newRow("inside a longer window") << -10 << 50 << "60"
                                            << "the certificate expires on ";
}

// The pair fits the section in every name, so its dates are the only possible reason for an issue.
// Whether one is expected follows from told: an empty text stands for none.
void tst_CertificateLife::staleness()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(QString, renewDays);
    QFETCH(QString, told);
    if (!renewDays.isEmpty())
        qputenv("TRV_UA_CERT_RENEW_DAYS", renewDays.toLatin1());
    setDocument();
    TestCertificates::Profile spec = fittingSpec();
    spec.fromDays = fromDays;
    spec.toDays = toDays;
    writeOwnPair(spec);
    const QByteArray before = ownCertificate();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(generatorRan(), !told.isEmpty());
    QCOMPARE(ownCertificate() == before, told.isEmpty());
    const auto boxes = boxesOf(IssueNotice);
    QCOMPARE(boxes.size(), told.isEmpty() ? 0 : 1);
    if (!told.isEmpty())
        QVERIFY2(boxes.first().text.contains(told), qPrintable(boxes.first().text));
    // The page shows the validity of what is in own now.
    const QString line = widget<QLabel>("m_pCertificateStatusLabel")->text();
    // The thumbprint is computed from the file the section names after the load, so a line still
    // describing a replaced certificate would fail here.
    QVERIFY2(line.startsWith("Valid until") &&
                 line.contains(CertificateDetails::fromData(ownCertificate()).thumbprint()),
             qPrintable(line));
}

void tst_CertificateLife::expiryFoundAtSave_data()
{
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<QString>("renewDays"); // TRV_UA_CERT_RENEW_DAYS, empty: unset
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("told"); // why it was issued; empty: nothing issued
    QTest::newRow("inside the renewal window")
        << -10 << 20 << "" << false << "the certificate expires on ";
    QTest::newRow("inside a longer window")
        << -10 << 50 << "60" << false << "the certificate expires on ";
    QTest::newRow("outside a shorter window") << -10 << 20 << "10" << false << "";
    QTest::newRow("expired") << -400 << -1 << "" << false << "the certificate expired on ";
    QTest::newRow("inside the window, silent save")
        << -10 << 20 << "" << true << "the certificate expires on ";
}

// A pair can become unfit between the load and the save. The save therefore has to read the files
// again and must not rely on what the load found, nor on whether the user edited anything.
void tst_CertificateLife::expiryFoundAtSave()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(QString, renewDays);
    QFETCH(bool, silent);
    QFETCH(QString, told);
    if (!renewDays.isEmpty())
        qputenv("TRV_UA_CERT_RENEW_DAYS", renewDays.toLatin1());
    setDocument();
    // The first pair is good for 400 days, so the load issues nothing. What is issued later can
    // then only come from the save.
    writeOwnPair(fittingSpec());
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());

    // While the configuration is open the pair the section names is replaced
    // by one that runs out (restored from a backup, copied by hand).
    TestCertificates::Profile spec = fittingSpec();
    spec.fromDays = fromDays;
    spec.toDays = toDays;
    // Writes over the same two file names. The section is the same as before, so nothing but the
    // content of the files tells that something has changed.
    writeOwnPair(spec);
    const QByteArray before = ownCertificate();
    m_boxes->clear();
    m_core.silentSave = silent;
    if (silent && !told.isEmpty())
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression(QRegularExpression::escape(logLine(
                                   "A new application certificate was issued (thumbprint ")) +
                               "[0-9A-F]{40}\\): " + QRegularExpression::escape(told)));

    // Nothing was edited and nothing asked for: the save checks the pair anyway.
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(generatorRan(), !told.isEmpty());
    QCOMPARE(ownCertificate() != before, !told.isEmpty());
    const auto boxes = boxesOf(IssueNotice);
    // Reads as: no box if nothing was issued or if the save is silent, otherwise one. In the
    // silent row a certificate is issued and told, but in the log, as expected above.
    QCOMPARE(boxes.size(), told.isEmpty() || silent ? 0 : 1);
    if (!boxes.isEmpty())
        QVERIFY2(boxes.first().text.contains(told), qPrintable(boxes.first().text));
    // The replaced pair stays in own until the next load: the document on
    // disk still names it.
    if (!told.isEmpty())
        QVERIFY(ApplicationCertificateIssuer::check(root(), configFolder(),
                                                    {"server.der", "server.pem"})
                    .fits());
    // The page's line speaks of the certificate in own now, issued or not.
    const QString line = widget<QLabel>("m_pCertificateStatusLabel")->text();
    // Here the line is checked after the save, so it must have been refreshed by the save itself
    // and not just by a load.
    QVERIFY2(line.contains(CertificateDetails::fromData(ownCertificate()).thumbprint()),
             qPrintable(line));

    // The next save finds the new pair fitting.
    forgetRuns();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
}

void tst_CertificateLife::caSignedCertificate_data()
{
    QTest::addColumn<int>("toDays");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("fitting: kept, nothing asked") << 400 << false << int(QMessageBox::No) << false;
    // The text says that a person decides: a certificate from an authority cannot be made again by
    // the generator, so it is not replaced without a yes.
    QTest::newRow("expired, the user keeps it") << -1 << false << int(QMessageBox::No) << false;
    QTest::newRow("expired, the user replaces it") << -1 << false << int(QMessageBox::Yes) << true;
    // The answer waiting is Yes although nobody should be asked. If the silent save did ask, it
    // would get the Yes and replace the certificate, and the row would fail.
    QTest::newRow("expired, silent save keeps it") << -1 << true << int(QMessageBox::Yes) << false;
}

// A certificate signed by an authority follows another rule than one the plug-in issued: even when
// it has expired it is kept unless the user agrees. The rows go through both answers, a silent
// save and a certificate that needs no question.
void tst_CertificateLife::caSignedCertificate()
{
    QFETCH(int, toDays);
    QFETCH(bool, silent);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    setDocument();
    TestCertificates::Profile spec = fittingSpec();
    spec.commonName = QStringLiteral("Issued by the company's CA");
    // An expired certificate ran from 400 days ago until yesterday, a fitting one runs from ten
    // days ago for another 400 days.
    spec.fromDays = toDays < 0 ? -400 : -10;
    spec.toDays = toDays;
    writeOwnPair(spec, true);
    const QByteArray before = ownCertificate();
    // Queued before the load, where the question comes. In the rows that ask nothing it stays
    // unused.
    m_boxes->answers << QMessageBox::StandardButton(answer);
    m_core.silentSave = silent;
    if (silent) {
        // The host asks for a save without the user: the load asks nothing either.
        QCOMPARE(plugin()->loadConfigurationForRenewal(&m_doc), TRV_CFG_S_OK);
        // The log has to say that the authority's certificate was kept; the test fails if the line
        // does not come.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("authority is kept"));
        QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    } else {
        QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    }
    QCOMPARE(ownCertificate() != before, replaced);
    // With toDays at -1 and a user present the question is expected once. In a silent save, or
    // with 400 days left, it must not appear.
    const bool asked = !silent && toDays < 0;
    int questions = 0;
    for (const auto& box : m_boxes->boxes)
        questions += box.text.contains("signed by a certificate authority") ? 1 : 0;
    QCOMPARE(questions, asked ? 1 : 0);
}

// Looks at the bytes of each file and not at its name, so a foreign file under our certificate's
// name does not count as trust. An empty trust list gives false.
bool tst_CertificateLife::discoveryTrustsBytes(const QByteArray& certificate) const
{
    for (const QString& name : discoveryTrusts()) {
        if (TestFiles::read(discoveryTrustList() + '/' + name) == certificate)
            return true;
    }
    return false;
}

// Plays the server, which knows the document and the folder own and nothing else. Unlike
// ownCertificate it does not look into staged, so a pair that waits for its save counts as missing
// here. It needs installDiscoveryServer to have run, for it also asks for the trust.
void tst_CertificateLife::serverFinds(const QString& document, const QByteArray& certificate)
{
    // Parsed from the text into a document of its own, so changes the plug-in has made to m_doc
    // cannot reach the answer.
    QDomDocument onDisk;
    QVERIFY(onDisk.setContent(document));
    const QDomElement section = onDisk.documentElement();
    const QString certificateFile = own() + '/' + QFileInfo(S::certificatePath(section)).fileName();
    const QString keyFile = own() + '/' + QFileInfo(S::privateKeyPath(section)).fileName();
    const QByteArray der = TestFiles::read(certificateFile);
    QVERIFY2(der == certificate, qPrintable(certificateFile));
    QString reason;
    // Two valid files are not enough: the key has to open with the product's password and belong
    // to this very certificate. A certificate of one pair beside the key of another would fail
    // here.
    QVERIFY2(CertificatePairCheck::keyMatches(TestFiles::read(keyFile),
                                              ProductSettings::privateKeyPassword(), der, &reason),
             qPrintable(keyFile + ": " + reason));
    QVERIFY2(discoveryTrustsBytes(der), qPrintable(discoveryTrusts().join(", ")));
}

void tst_CertificateLife::unwrittenIssueKeepsTheServersPair_data()
{
    QTest::addColumn<QString>("ending"); // how the session with the issue ends
    QTest::addColumn<bool>("written");   // the host writes the document it saved
    struct Row
    {
        const char* name;
        const char* ending;
        bool written;
    };
    const Row rows[] = {
        {"closed without saving", "close", false},
        {"save refused by the page", "refused", false},
        {"saved, the write never came (disk full, a kill)", "saved", false},
        {"saved and written", "saved", true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.ending << row.written;
}

// At each moment of a session the document on disk must name a pair that works, whether the host
// writes its new document or not. The rows end a session with a waiting pair B in different ways;
// serverFinds then asks for A or B according to what is on disk.
void tst_CertificateLife::unwrittenIssueKeepsTheServersPair()
{
    QFETCH(QString, ending);
    QFETCH(bool, written);
    installDiscoveryServer();
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QString saved = m_doc.toString();
    const QByteArray certificateA = ownCertificate();
    // Checks the starting point first. If A did not work before the issue, the later checks would
    // say nothing about the issue.
    serverFinds(saved, certificateA);
    if (QTest::currentTestFailed())
        return;

    // The document is opened with a new server name: the load issues B.
    plugin()->closeConfiguration();
    m_doc.setContent(saved);
    S::setServerName(root(), "Line_9");
    forgetRuns();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    // B must really have been issued, or the following checks would pass because nothing happened.
    QVERIFY(generatorRan());
    const QByteArray certificateB = ownCertificate();
    QVERIFY(!certificateB.isEmpty() && certificateB != certificateA);
    // Nothing the server reads has changed yet.
    QCOMPARE(TestFiles::entries(own()).size(), 2);
    serverFinds(saved, certificateA);

    QString onDisk = saved;
    if (ending == "refused") {
        auto* name = widget<QLineEdit>("m_pServerNameLineEdit");
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Delete);
        // The empty server name makes the page refuse the save. B then has to stay in staged with
        // both its files: it is neither installed nor thrown away.
        QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_E_VALIDATION);
        QCOMPARE(TestFiles::entries(own()).size(), 2);
        QCOMPARE(TestFiles::entries(staged()).size(), 2);
    } else if (ending == "saved") {
        QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
        // Both pairs in own: the document on disk names one or the other.
        QCOMPARE(TestFiles::entries(own()).size(), 4);
        QVERIFY(TestFiles::entries(staged()).isEmpty());
        // B is now complete from the server's point of view: installed, with its key, and trusted
        // by the discovery server.
        serverFinds(m_doc.toString(), certificateB);
        if (written)
            onDisk = m_doc.toString();
    }
    // In the row that was saved but not written this asks for A right after B was found working,
    // so both must hold at the same time.
    serverFinds(onDisk, written ? certificateB : certificateA);
    plugin()->closeConfiguration();

    // The next session opens what is on disk and tidies the tree.
    forgetRuns();
    m_doc.setContent(onDisk);
    // This load knows for certain what is on disk, since it has just been given it. So the other
    // pair can leave own, staged can be emptied and the trust can be withdrawn.
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    serverFinds(onDisk, written ? certificateB : certificateA);
    QCOMPARE(TestFiles::entries(own()).size(), 2);
    QVERIFY(TestFiles::entries(staged()).isEmpty());
    // The pair that lost: A when the new document was written, B in every other row.
    const QByteArray gone = written ? certificateA : certificateB;
    QVERIFY(!discoveryTrustsBytes(gone));
    // One trust remains. During the save there could be two, one for each pair that a document
    // might name.
    QCOMPARE(discoveryTrusts().size(), 1);
    // Only in these rows was B installed, so that own held two pairs and one had to be set aside.
    // In the others B never got beyond staged.
    if (ending == "saved") {
        // The pair no document names any more is kept aside, not deleted.
        bool kept = false;
        for (const QString& name : TestFiles::entries(superseded()))
            kept = kept || TestFiles::read(superseded() + '/' + name) == gone;
        QVERIFY(kept);
    }
}

void tst_CertificateLife::saveRepairsTheDiscoveryTrust_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("registered"); // discovery registration on after the save
    QTest::addColumn<bool>("repaired");   // its trust list holds our certificate after the save
    struct Row
    {
        const char* name;
        const char* damage;
        bool registered;
        bool repaired;
    };
    const Row rows[] = {
        {"nothing missing", "", true, true},
        {"ours missing from its trust list", "list", true, true},
        {"its certificate missing from trusted", "trusted", true, true},
        {"another file of our name in its list", "taken", false, false},
        // Nothing to reach: the user's choice stays, the page says why.
        {"no discovery server on this computer", "no-server", true, true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.damage << row.registered << row.repaired;
}

// The trust between the two servers can be damaged while the certificate itself still fits. A save
// then has nothing to issue, but it must still look at both trust folders and repair them, or
// switch the registration off and say why.
void tst_CertificateLife::saveRepairsTheDiscoveryTrust()
{
    QFETCH(QString, damage);
    QFETCH(bool, registered);
    QFETCH(bool, repaired);
    installDiscoveryServer();
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    // The state before the damage is checked in full: registration on, the server's certificate in
    // trusted, ours in its list. What is missing later was therefore taken away by the row.
    QVERIFY(S::discoveryRegistrationEnabled(root()));
    const QString ours = QFileInfo(S::certificatePath(root())).fileName();
    const QString theirs = configFolder() + "/PKI_SECURITY/trusted/lds.der";
    QVERIFY(QFile::exists(theirs));
    QCOMPARE(discoveryTrusts(), QStringList{ours});

    // "taken" removes our file as well and then puts foreign bytes in its place. The save may not
    // overwrite them, so our certificate cannot be put back under its name and the registration
    // goes off.
    if (damage == "list" || damage == "taken")
        QVERIFY(QFile::remove(discoveryTrustList() + '/' + ours));
    if (damage == "taken")
        QVERIFY(TestFiles::write(discoveryTrustList() + '/' + ours, "someone else's"));
    if (damage == "trusted")
        QVERIFY(QFile::remove(theirs));
    if (damage == "no-server")
        QVERIFY(QFile::remove(m_dir->filePath("allusers/OPC Foundation/UA/Discovery/ualds.ini")));

    // A save with nothing to issue.
    forgetRuns();
    m_boxes->clear();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    QCOMPARE(S::discoveryRegistrationEnabled(root()), registered);
    // In the row "no-server" the settings file is gone, but the trust list was not touched, so our
    // certificate is still found there without a repair.
    QCOMPARE(discoveryTrustsBytes(ownCertificate()), repaired);
    // The file has to be there if the row did not remove it, or if the save has brought it back.
    QCOMPARE(QFile::exists(theirs), damage != "trusted" || repaired);
    const auto warnings = boxesOf(CfgMessagePresenter::Warning);
    // A repair is quiet: the registration works as the user set it, so there is nothing to tell.
    // Just the switch to off needs a warning.
    QCOMPARE(warnings.size(), registered ? 0 : 1);
    if (!registered)
        QVERIFY2(warnings.first().text.startsWith("Discovery registration was switched off: "),
                 qPrintable(warnings.first().text));
    if (damage == "no-server")
        QVERIFY(!widget<QLabel>("m_pDiscoveryStatusLabel")->text().isEmpty());
}

void tst_CertificateLife::pageShowsTheWaitingPair()
{
    // The page's line speaks of the pair the section names while it waits
    // for its save, not of a missing certificate.
    setDocument();
    QCOMPARE(plugin()->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    // The load has issued a pair, and yet own is empty: before the save nothing is put where the
    // server reads.
    QVERIFY(TestFiles::entries(own()).isEmpty());
    const QByteArray waiting =
        TestFiles::read(staged() + '/' + QFileInfo(S::certificatePath(root())).fileName());
    QVERIFY(!waiting.isEmpty());
    const QString line = widget<QLabel>("m_pCertificateStatusLabel")->text();
    QVERIFY2(line.startsWith("Valid until") &&
                 line.contains(CertificateDetails::fromData(waiting).thumbprint()),
             qPrintable(line));
    // The fit rule finds it there too: a second save issues nothing.
    forgetRuns();
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QVERIFY(!generatorRan());
    // The save moves the waiting pair into own as it is. Other bytes here would mean that the
    // certificate shown on the page was not the one the server got.
    QCOMPARE(TestFiles::read(own() + '/' + QFileInfo(S::certificatePath(root())).fileName()),
             waiting);
}

TRV_TEST_MAIN(tst_CertificateLife)
#include "tst_certificatelife.moc"
