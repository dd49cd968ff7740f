// Opening and saving a configuration through the plug-in's interface, with a
// test host, real folders and stand-in or real certificate generators.
#include <UAServerGlobals.h>
#include <UAServerSection.h>

#include "PluginFixture.h"
#include "SectionXml.h"
#include "StandInGenerator.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <ProductSettings.h>

#include <QDomDocument>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <TestMessages.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

using S = UAServerSection;

namespace {

const char* const kGenerationFailed =
    "Security certificate generation failed.\nOPC UA client will be disabled.";

QString logLine(const char* message)
{
    return QStringLiteral("TRV_DD_UAServer - TRV_CFG_DestUAServerPluginClass --> ") +
           QLatin1String(message);
}

QStringList childNames(const QDomElement& element)
{
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

// The server's pair files: those in own and a new pair waiting in staged for
// the save that installs it.
QStringList ownFiles(const QString& configFolder)
{
    QStringList files = QDir(configFolder + "/PKI_SECURITY/own").entryList(QDir::Files, QDir::Name);
    files << QDir(configFolder + "/PKI_SECURITY/staged").entryList(QDir::Files, QDir::Name);
    files.sort();
    return files;
}

// Where a file of the pair is: in own, else waiting in staged.
QString pairFile(const QString& configFolder, const QString& name)
{
    const QString own = configFolder + "/PKI_SECURITY/own/" + name;
    return QFileInfo::exists(own) ? own : configFolder + "/PKI_SECURITY/staged/" + name;
}

} // namespace

class tst_LoadSave : public QObject, protected PluginFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyDocumentGetsFullTree();
    void completeSectionIsQuiet();
    void onlyManualFlagMissing();
    void hostNameAtLoad_data();
    void hostNameAtLoad();
    void hostRefreshKeepsManualHost();
    void characterWarningAtLoad_data();
    void characterWarningAtLoad();
    void renewalDefersGeneration();
    void renameFollowsDefaults();
    void renameThenSaveRegenerates_data();
    void renameThenSaveRegenerates();
    void saveDefaultsAndWarnings_data();
    void saveDefaultsAndWarnings();
    void saveWithoutConfiguration();
    void portFromTheDocument_data();
    void portFromTheDocument();
    void generatorArguments_data();
    void generatorArguments();
    void generationFailures_data();
    void generationFailures();
    void unsetFolderVariables_data();
    void unsetFolderVariables();
    void staleCertificates_data();
    void staleCertificates();
    void trustExchange_data();
    void trustExchange();
    void secondGenerationKeepsDiscovery();
    void badDocuments();
    void realGenerator_data();
    void realGenerator();

private:
    TRV_CFG_PluginInterface* plugin() { return m_plugin; }
    QDomElement uaServer() { return S::uaServer(m_doc.documentElement()); }
    QDomElement identity() { return S::identity(m_doc.documentElement()); }
    // Loads, then deletes what the load wrote into the host so each test
    // starts counting afresh.
    TRV_CFG_Result load();
    void writeIni(const QString& content);
};

void tst_LoadSave::init()
{
    startPlugin();
    plugin()->getWidget();
}

void tst_LoadSave::cleanup()
{
    stopPlugin();
    g_hostNameManuallyChanged = false;
}

TRV_CFG_Result tst_LoadSave::load()
{
    return plugin()->loadConfiguration(&m_doc);
}

void tst_LoadSave::writeIni(const QString& content)
{
    const QString ini = m_dir->filePath("allusers/OPC Foundation/UA/Discovery/ualds.ini");
    QDir().mkpath(QFileInfo(ini).absolutePath());
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
}

void tst_LoadSave::emptyDocumentGetsFullTree()
{
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(m_core.notifications, 1);
    const QDomElement root = m_doc.documentElement();
    QCOMPARE(childNames(root), QStringList{"GW410"});
    QCOMPARE(childNames(S::gw410(root)), QStringList{"UA_Server"});
    QCOMPARE(childNames(uaServer()),
             (QStringList{"Identity", "Security", "DiscoveryRegistration", "Certificates"}));
    QCOMPARE(childNames(S::security(root)), (QStringList{"SecurityPolicies", "TokenPolicies"}));
    QCOMPARE(uaServer().attribute("Enabled"), QStringLiteral("false"));
    QCOMPARE(uaServer().attribute("UseUniqueNamespace"), QStringLiteral("false"));
    QVERIFY(!uaServer().hasAttribute("RebrowseTimeoutInterval"));

    const QDomElement id = identity();
    QCOMPARE(id.attribute("UAServerName"), QStringLiteral("Brantel_linkCORE_Hub_UA_Server_Plant"));
    QVERIFY(id.hasAttribute("UAServerGatewayServerURI"));
    QCOMPARE(id.attribute("UAServerGatewayServerURI"), QString());
    QCOMPARE(id.attribute("UAServerPort"), QStringLiteral("4840"));
    QCOMPARE(id.attribute("UAServerHostName"), g_localHostName);
    QCOMPARE(id.attribute("UAServerHostNameManuallyChanged"), QStringLiteral("false"));
    QCOMPARE(id.attribute("UAServerEndPointSuffix"), QStringLiteral("Brantel_linkCORE_Hub_Plant"));

    const QDomElement policy = S::securityPolicies(root).firstChildElement();
    QCOMPARE(policy.attribute("SecurityPolicyUri"),
             QStringLiteral("http://opcfoundation.org/UA/SecurityPolicy#None"));
    QCOMPARE(policy.attribute("SecurityMode"), QStringLiteral("None"));
    const QDomElement token = S::tokenPolicies(root).firstChildElement();
    QCOMPARE(token.tagName(), QStringLiteral("TokenPolicy"));
    QCOMPARE(token.attribute("TokenType"), QStringLiteral("Anonymous"));
    QCOMPARE(token.attribute("TokenId"), QStringLiteral("Anonymous_Policy"));

    // No discovery server on this machine: generation succeeds, registration goes off.
    const QDomElement discovery = S::discoveryRegistration(root);
    QCOMPARE(discovery.attribute("DiscoveryServerEndPoint"),
             QStringLiteral("opc.tcp://localhost/4840/UADiscovery"));
    QCOMPARE(discovery.attribute("Enabled"), QStringLiteral("false"));

    const QDomElement certs = S::certificates(root);
    const QStringList own = ownFiles(configFolder());
    QCOMPARE(own.size(), 2);
    QCOMPARE(certs.attribute("ApplicationCertificate"), "./PKI_SECURITY/own/" + own.at(0));
    QCOMPARE(certs.attribute("ApplicationPrivateKey"), "./PKI_SECURITY/own/" + own.at(1));
    QCOMPARE(certs.attribute("CertificateRejectListLocation"),
             QStringLiteral("./PKI_SECURITY/rejected"));
    QCOMPARE(certs.attribute("CertificateTrustListLocation"),
             QStringLiteral("./PKI_SECURITY/trusted"));
    QVERIFY(QDir(configFolder() + "/PKI_SECURITY/UserAccessControl/UserCertificates").exists());
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(!QGuiApplication::overrideCursor()); // the wait cursor is gone again
}

void tst_LoadSave::completeSectionIsQuiet()
{
    QCOMPARE(load(), TRV_CFG_S_OK);
    const QString before = m_doc.toString();
    m_core.notifications = 0;
    plugin()->closeConfiguration();
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(m_core.notifications, 0);
    QCOMPARE(m_doc.toString(), before);
}

void tst_LoadSave::onlyManualFlagMissing()
{
    QCOMPARE(load(), TRV_CFG_S_OK);
    identity().removeAttribute("UAServerHostNameManuallyChanged");
    m_core.notifications = 0;
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(identity().attribute("UAServerHostNameManuallyChanged"), QStringLiteral("false"));
    QCOMPARE(m_core.notifications, 0);
}

void tst_LoadSave::hostNameAtLoad_data()
{
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("disabled localhost") << "false"
                                        << "localhost" << true;
    QTest::newRow("disabled LocalHost") << "false"
                                        << "LocalHost" << true;
    QTest::newRow("enabled localhost") << "true"
                                       << "localhost" << false;
    QTest::newRow("disabled other host") << "false"
                                         << "plant-7" << false;
}

void tst_LoadSave::hostNameAtLoad()
{
    QFETCH(QString, enabled);
    QFETCH(QString, stored);
    QFETCH(bool, replaced);
    m_doc.setContent(QStringLiteral("<R><GW410><UA_Server Enabled='%1'><Identity "
                                    "UAServerHostName='%2' UAServerHostNameManuallyChanged='true'/>"
                                    "</UA_Server></GW410></R>")
                         .arg(enabled, stored));
    // Renewal skips the certificate step, which would set the local host name.
    QCOMPARE(plugin()->loadConfigurationForRenewal(&m_doc), TRV_CFG_S_OK);
    QCOMPARE(identity().attribute("UAServerHostName"), replaced ? g_localHostName : stored);
    QVERIFY(g_hostNameManuallyChanged);
}

void tst_LoadSave::hostRefreshKeepsManualHost()
{
    QCOMPARE(load(), TRV_CFG_S_OK);
    identity().setAttribute("UAServerHostName", "plant-7");
    identity().setAttribute("UAServerHostNameManuallyChanged", "TRUE");
    m_core.notifications = 0;
    plugin()->requestHostRefresh(nullptr);
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(identity().attribute("UAServerHostName"), QStringLiteral("plant-7"));
    QCOMPARE(m_core.notifications, 1);

    // Without the manual mark the refresh takes the local host name.
    identity().setAttribute("UAServerHostNameManuallyChanged", "false");
    identity().setAttribute("UAServerHostName", "plant-7");
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(identity().attribute("UAServerHostName"), g_localHostName);
}

void tst_LoadSave::characterWarningAtLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<int>("warnings");
    QTest::newRow("plain name, enabled") << "Plant 1"
                                         << "true" << 0;
    QTest::newRow("hash, enabled") << "Plant#1"
                                   << "true" << 1;
    QTest::newRow("hash, disabled") << "Plant#1"
                                    << "false" << 0;
    QTest::newRow("umlaut, enabled") << QString::fromUtf8("Süd") << "true" << 1;
    QTest::newRow("hash, enabled in capitals") << "Plant#1"
                                               << "TRUE" << 0;
}

void tst_LoadSave::characterWarningAtLoad()
{
    QFETCH(QString, name);
    QFETCH(QString, enabled);
    QFETCH(int, warnings);
    m_core.configurationName = name;
    QDir().mkpath(m_core.configurationsFolder + "/" + name);
    m_doc.setContent(
        QStringLiteral("<R><GW410><UA_Server Enabled='%1'/></GW410></R>").arg(enabled));
    QCOMPARE(load(), TRV_CFG_S_OK);
    int seen = 0;
    for (const auto& box : m_boxes->boxes) {
        if (box.kind == CfgMessagePresenter::Warning &&
            box.text.contains("may lead to malfunctioning in OPC UA Server."))
            ++seen;
    }
    QCOMPARE(seen, warnings);
}

void tst_LoadSave::renewalDefersGeneration()
{
    QCOMPARE(plugin()->loadConfigurationForRenewal(&m_doc), TRV_CFG_S_OK);
    QVERIFY(ownFiles(configFolder()).isEmpty());
    QVERIFY(m_boxes->boxes.isEmpty());
    QVERIFY(!QFile::exists(StandInGenerator::argumentsFile(m_common)));
    // The save makes them.
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(ownFiles(configFolder()).size(), 2);
}

void tst_LoadSave::renameFollowsDefaults()
{
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(plugin()->configurationRenamed("Plant", "Plant 2"), TRV_CFG_S_OK);
    QCOMPARE(identity().attribute("UAServerName"),
             QStringLiteral("Brantel_linkCORE_Hub_UA_Server_Plant 2"));
    QCOMPARE(identity().attribute("UAServerEndPointSuffix"),
             QStringLiteral("Brantel_linkCORE_Hub_Plant 2"));

    identity().setAttribute("UAServerName", "My Server");
    QCOMPARE(plugin()->configurationRenamed("Plant 2", "Plant 3"), TRV_CFG_S_OK);
    QCOMPARE(identity().attribute("UAServerName"), QStringLiteral("My Server"));
    // The suffix no longer matches the default for "Plant 2" (spaces there
    // were kept), so it stays too.
    QCOMPARE(identity().attribute("UAServerEndPointSuffix"),
             QStringLiteral("Brantel_linkCORE_Hub_Plant 2"));
}

void tst_LoadSave::renameThenSaveRegenerates_data()
{
    QTest::addColumn<QString>("serverName"); // empty: the default, which follows the rename
    QTest::addColumn<bool>("regenerates");
    QTest::newRow("default name follows: new certificate") << "" << true;
    QTest::newRow("own name stays: the certificate still fits") << "Line 3" << false;
}

void tst_LoadSave::renameThenSaveRegenerates()
{
    QFETCH(QString, serverName);
    QFETCH(bool, regenerates);
    if (!serverName.isEmpty()) {
        m_doc.setContent(
            QStringLiteral("<R><GW410><UA_Server><Identity/></UA_Server></GW410></R>"));
        identity().setAttribute("UAServerName", serverName);
    }
    QCOMPARE(load(), TRV_CFG_S_OK);
    const QStringList before = ownFiles(configFolder());
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(ownFiles(configFolder()), before);

    plugin()->configurationRenamed("Plant", "Plant 2");
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QStringList after{QFileInfo(S::certificatePath(m_doc.documentElement())).fileName(),
                            QFileInfo(S::privateKeyPath(m_doc.documentElement())).fileName()};
    QCOMPARE(after != before, regenerates);
    // The accepted save put the new pair into own beside the one the document
    // on disk may still name; the next load sets that one aside.
    QStringList both = before;
    if (regenerates)
        both << after;
    both.sort();
    QCOMPARE(ownFiles(configFolder()), both);

    // The request is used up.
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(ownFiles(configFolder()), both);
}

void tst_LoadSave::saveDefaultsAndWarnings_data()
{
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("rebrowse");
    QTest::addColumn<QString>("expectedRebrowse");
    QTest::addColumn<int>("warnings");
    QTest::newRow("enabled, interactive") << "true" << false << ""
                                          << "10000" << 1;
    QTest::newRow("enabled, silent") << "true" << true << ""
                                     << "10000" << 0;
    QTest::newRow("enabled, interval kept") << "true" << false << "5"
                                            << "5" << 1;
    QTest::newRow("disabled") << "false" << false << ""
                              << "" << 0;
}

void tst_LoadSave::saveDefaultsAndWarnings()
{
    QFETCH(QString, enabled);
    QFETCH(bool, silent);
    QFETCH(QString, rebrowse);
    QFETCH(QString, expectedRebrowse);
    QFETCH(int, warnings);
    QCOMPARE(load(), TRV_CFG_S_OK);
    uaServer().setAttribute("Enabled", enabled);
    if (!rebrowse.isEmpty())
        uaServer().setAttribute("RebrowseTimeoutInterval", rebrowse);
    plugin()->closeConfiguration();
    identity().setAttribute("UAServerName", "Server#1");
    QCOMPARE(load(), TRV_CFG_S_OK);
    m_boxes->clear();
    m_core.silentSave = silent;
    const QStringList before = ownFiles(configFolder());

    plugin()->requestHostRefresh(nullptr);
    plugin()->saveConfiguration(configFolder());
    QCOMPARE(uaServer().attribute("RebrowseTimeoutInterval"), expectedRebrowse);
    QCOMPARE(uaServer().hasAttribute("RebrowseTimeoutInterval"), !expectedRebrowse.isEmpty());
    QCOMPARE(m_boxes->boxes.size(), warnings);
    // The host refresh finds this machine's name in place: the certificate still fits.
    QCOMPARE(ownFiles(configFolder()), before);
}

void tst_LoadSave::saveWithoutConfiguration()
{
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(plugin()->hidePage(), TRV_CFG_S_OK);
}

void tst_LoadSave::portFromTheDocument_data()
{
    QTest::addColumn<QString>("port"); // UAServerPort as the document holds it
    QTest::addColumn<bool>("accepted");
    QTest::newRow("digits only") << "4841" << true;
    QTest::newRow("blank before") << " 4841" << false;
    QTest::newRow("blank after") << "4841 " << false;
    QTest::newRow("plus sign") << "+4841" << false;
}

void tst_LoadSave::portFromTheDocument()
{
    QFETCH(QString, port);
    QFETCH(bool, accepted);
    // A port written by hand or by another tool: the page reads it as the
    // user would have typed it, and the same check refuses the save.
    m_doc = SectionXml().set("Identity", "UAServerPort", port).document();
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(identity().attribute("UAServerPort"), port);
    m_boxes->clear();
    QFile::remove(StandInGenerator::argumentsFile(m_common));

    QCOMPARE(plugin()->saveConfiguration(configFolder()),
             accepted ? TRV_CFG_S_OK : TRV_CFG_E_VALIDATION);
    QCOMPARE(m_boxes->texts(),
             accepted ? QStringList()
                      : QStringList{"\nPort number must be an integer between 1024 and 65535.\n"});
    QCOMPARE(plugin()->hidePage(), accepted ? TRV_CFG_S_OK : TRV_CFG_E_VALIDATION);
    // Refused, the save changed nothing: no certificate, the port as it was.
    QVERIFY(!QFile::exists(StandInGenerator::argumentsFile(m_common)));
    QCOMPARE(identity().attribute("UAServerPort"), port);
}

void tst_LoadSave::generatorArguments_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("commonName");
    const QString name64 = QString(64, QLatin1Char('n'));
    const QString name65 = QString(65, QLatin1Char('n'));
    QTest::newRow("plain") << "Line3"
                           << "Line3";
    QTest::newRow("spaces stay in one argument") << "Line 3 Server"
                                                 << "Line 3 Server";
    QTest::newRow("64 characters whole") << name64 << name64;
    QTest::newRow("65 characters cut") << name65 << QString(63, QLatin1Char('n')) + "*";
    // In quotes, every inner quote doubled: the generator reads the name back whole.
    QTest::newRow("quotes") << "a\"b\" c"
                            << "\"a\"\"b\"\" c\"";
    QTest::newRow("command substitution") << "$(touch pwned)"
                                          << "$(touch pwned)";
    QTest::newRow("semicolon") << "x; touch pwned"
                               << "x; touch pwned";
    QTest::newRow("climbing path") << "../../evil"
                                   << "\"../../evil\"";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Anlage Süd ✓")
                               << QString::fromUtf8("Anlage Süd ✓");
}

void tst_LoadSave::generatorArguments()
{
    QFETCH(QString, serverName);
    QFETCH(QString, commonName);
    qputenv("TRV_UA_KEY_PASSWORD", "secret-for-test");
    m_doc.setContent(QStringLiteral("<R><GW410><UA_Server Enabled='true'><Identity/></UA_Server>"
                                    "</GW410></R>"));
    identity().setAttribute("UAServerName", serverName);
    QCOMPARE(load(), TRV_CFG_S_OK);
    qunsetenv("TRV_UA_KEY_PASSWORD");

    QFile file(StandInGenerator::argumentsFile(m_common));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QStringList args = QString::fromUtf8(file.readAll()).split('\n');
    QCOMPARE(args.mid(args.indexOf("--")), (QStringList{"--", ""}));
    args = args.mid(0, args.indexOf("--"));
    QCOMPARE(args.size(), 18);
    QCOMPARE(args.mid(0, 3), (QStringList{"-command", "issue", "-storePath"}));
    QVERIFY(!args.at(3).startsWith(QDir::tempPath() + "/PKI_SECURITY"));
    QVERIFY(!QDir(args.at(3)).exists()); // the private store is gone again
    QCOMPARE(args.at(4), QStringLiteral("-subjectName"));
    QCOMPARE(
        args.at(5),
        QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=%1/DC=%2").arg(commonName, g_localHostName));
    QCOMPARE(args.at(6), QStringLiteral("-applicationUri"));
    QCOMPARE(
        args.at(7),
        QStringLiteral("urn:%1/Brantel/linkCOREHub/OpcUA/%2").arg(g_localHostName, serverName));
    QCOMPARE(args.mid(8), (QStringList{"-domainNames", g_localHostName, "-pem", "true", "-pw",
                                       "secret-for-test", "-keySize", "2048", "-hashSize", "256"}));
    QCOMPARE(ownFiles(configFolder()).size(), 2);
    QVERIFY(!QFile::exists("pwned"));
    QVERIFY(!QFile::exists(configFolder() + "/pwned"));
}

void tst_LoadSave::generationFailures_data()
{
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<QString>("log");
    QTest::newRow("generator missing") << -1 << "Opc.Ua.CertificateGenerator.exe does not exist.";
    QTest::newRow("exits without files")
        << int(StandInGenerator::ExitsWithoutFiles) << "Unable to move the APP certificate.";
    QTest::newRow("two certificates")
        << int(StandInGenerator::IssuesTwoCerts) << "Unable to move the APP certificate.";
    QTest::newRow("no key") << int(StandInGenerator::IssuesNoKey) << "Unable to move the APP key.";
    QTest::newRow("hangs past the wait")
        << int(StandInGenerator::Hangs) << "Unable to move the APP certificate.";
    QTest::newRow("text for a certificate")
        << int(StandInGenerator::IssuesJunk) << "Unable to move the APP certificate.";
    QTest::newRow("empty files") << int(StandInGenerator::IssuesEmptyFiles)
                                 << "Unable to move the APP certificate.";
    QTest::newRow("links to system files")
        << int(StandInGenerator::IssuesLinks) << "Unable to move the APP certificate.";
    QTest::newRow("the key of another certificate")
        << int(StandInGenerator::IssuesForeignKey) << "Unable to move the APP key.";
    QTest::newRow("floods its output")
        << int(StandInGenerator::FloodsOutput) << "Unable to move the APP certificate.";
}

void tst_LoadSave::generationFailures()
{
    QFETCH(int, behaviour);
    QFETCH(QString, log);
    // A working pair first; the failed run must not lose it.
    installDiscoveryServer();
    QCOMPARE(load(), TRV_CFG_S_OK);
    uaServer().setAttribute("Enabled", "true");
    const QStringList before = ownFiles(configFolder());
    const QDomElement certs = S::certificates(m_doc.documentElement());
    const QString certificate = certs.attribute("ApplicationCertificate");
    const QString key = certs.attribute("ApplicationPrivateKey");

    if (behaviour < 0)
        QFile::remove(StandInGenerator::generatorPath(m_common));
    else
        StandInGenerator::install(m_common, StandInGenerator::Behaviour(behaviour));
    const QStringList trusts = discoveryTrusts();
    m_boxes->clear();
    QTest::ignoreMessage(QtDebugMsg, qPrintable(logLine(log.toUtf8().constData())));
    QTest::ignoreMessage(QtDebugMsg, qPrintable(logLine("The certificates generation failed.")));
    // A new name asks for a new certificate.
    identity().setAttribute("UAServerName", "Line 9");
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);

    // The box's own text first, then why.
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Error);
    QVERIFY2(
        m_boxes->boxes.first().text.startsWith(QString::fromLatin1(kGenerationFailed) + "\n\n"),
        qPrintable(m_boxes->boxes.first().text));
    QCOMPARE(uaServer().attribute("Enabled"), QStringLiteral("false"));
    QCOMPARE(ownFiles(configFolder()), before);
    QCOMPARE(certs.attribute("ApplicationCertificate"), certificate);
    QCOMPARE(certs.attribute("ApplicationPrivateKey"), key);
    // Nothing of a failed run reaches the discovery server, nothing stays in the temp folder.
    QCOMPARE(discoveryTrusts(), trusts);
    QCOMPARE(QDir(QDir::tempPath()).entryList({"trv-ua-store-*"}, QDir::AllEntries), QStringList());
}

void tst_LoadSave::unsetFolderVariables_data()
{
    QTest::addColumn<QString>("variable");
    QTest::newRow("the generator's folder") << "COMMONPROGRAMFILES";
    QTest::newRow("the discovery settings' folder") << "ALLUSERSPROFILE";
}

void tst_LoadSave::unsetFolderVariables()
{
    QFETCH(QString, variable);
    installDiscoveryServer();
    // The current folder holds a generator and discovery settings where the
    // unexpanded paths would lead from it: neither may be taken.
    const QString here = m_dir->filePath("current");
    StandInGenerator::install(here, StandInGenerator::Issues);
    StandInGenerator::install(m_common, StandInGenerator::Issues);
    QDir().mkpath(here + "/trusted");
    QVERIFY(TestFiles::write(here + "/OPC Foundation/UA/Discovery/ualds.ini",
                             QStringLiteral("[PKI]\nCertificateFile=%1\nTrustListPath=%2\n")
                                 .arg(m_dir->filePath("lds/own/lds.der"), here + "/trusted")
                                 .toUtf8()));
    // Put back however the test ends: the next test sets its own folders.
    struct Restore
    {
        QByteArray name;
        bool wasSet;
        QByteArray value;
        QString folder;
        ~Restore()
        {
            wasSet ? qputenv(name.constData(), value) : qunsetenv(name.constData());
            QDir::setCurrent(folder);
        }
    } restore{variable.toLatin1(), qEnvironmentVariableIsSet(variable.toLatin1().constData()),
              qgetenv(variable.toLatin1().constData()), QDir::currentPath()};
    QVERIFY(QDir::setCurrent(here));
    qunsetenv(restore.name.constData());

    const bool generator = variable == "COMMONPROGRAMFILES";
    if (generator) {
        QTest::ignoreMessage(
            QtDebugMsg, qPrintable(logLine("Opc.Ua.CertificateGenerator.exe does not exist.")));
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable(logLine("The certificates generation failed.")));
    }
    m_doc.setContent(QStringLiteral("<R><GW410><UA_Server Enabled='true'><DiscoveryRegistration "
                                    "Enabled='true'/></UA_Server></GW410></R>"));
    QCOMPARE(load(), TRV_CFG_S_OK);

    QVERIFY(!QFile::exists(StandInGenerator::argumentsFile(here)));
    QVERIFY(TestFiles::entries(here + "/trusted").isEmpty());
    const QString discoveryLine =
        m_plugin->getWidget()->findChild<QLabel*>("m_pDiscoveryStatusLabel")->text();
    if (generator) {
        // The generator counts as missing, and the box says which variable.
        QCOMPARE(m_boxes->texts(), QStringList{QString::fromLatin1(kGenerationFailed) +
                                               "\n\nThe certificate generator cannot be found: "
                                               "%COMMONPROGRAMFILES% is not set."});
        QVERIFY(!QFile::exists(StandInGenerator::argumentsFile(m_common)));
        QVERIFY(ownFiles(configFolder()).isEmpty());
        QVERIFY(!S::serverEnabled(m_doc.documentElement()));
        // The discovery server is there; no issue ran to register with it.
        QCOMPARE(discoveryLine, QString());
        QVERIFY(discoveryTrusts().isEmpty());
    } else {
        // The certificate is issued; the discovery server counts as not found.
        QVERIFY(m_boxes->boxes.isEmpty());
        QCOMPARE(ownFiles(configFolder()).size(), 2);
        QVERIFY(S::serverEnabled(m_doc.documentElement()));
        QCOMPARE(discoveryLine, QStringLiteral("No discovery server found: the folder of its "
                                               "settings (%ALLUSERSPROFILE%) is not set"));
        QVERIFY(!S::discoveryRegistrationEnabled(m_doc.documentElement()));
        QVERIFY(discoveryTrusts().isEmpty());
    }
}

void tst_LoadSave::staleCertificates_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("regenerates");
    QTest::newRow("matching pair") << "" << false;
    QTest::newRow("host differs only in case") << "host-case" << false;
    QTest::newRow("other host") << "host" << true;
    // The certificate has to name the host the user set.
    QTest::newRow("other host, manually set") << "manual-host" << true;
    // A load takes the document as it is on disk: what it does not name goes
    // to superseded, and the pair it names still fits.
    QTest::newRow("third file in own") << "third" << false;
    QTest::newRow("two der files") << "two-der" << true;
    QTest::newRow("key path missing") << "no-key-path" << true;
    QTest::newRow("own folder missing") << "no-own" << true;
}

void tst_LoadSave::staleCertificates()
{
    QFETCH(QString, change);
    QFETCH(bool, regenerates);
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    plugin()->closeConfiguration();
    const QString own = configFolder() + "/PKI_SECURITY/own";
    QStringList before = ownFiles(configFolder());
    auto touch = [&](const QString& name) {
        QFile f(own + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    };
    if (change == "host-case")
        identity().setAttribute("UAServerHostName", g_localHostName.toUpper());
    else if (change == "host")
        identity().setAttribute("UAServerHostName", "other-host");
    else if (change == "manual-host") {
        identity().setAttribute("UAServerHostName", "other-host");
        identity().setAttribute("UAServerHostNameManuallyChanged", "true");
    } else if (change == "third")
        touch("zzz.pem");
    else if (change == "two-der")
        QVERIFY(QFile::rename(own + "/" + before.at(1), own + "/zzz.der"));
    else if (change == "no-key-path")
        S::certificates(m_doc.documentElement()).removeAttribute("ApplicationPrivateKey");
    else if (change == "no-own")
        QVERIFY(QDir(own).removeRecursively());
    before = ownFiles(configFolder());

    const QString argumentsFile = StandInGenerator::argumentsFile(m_common);
    QFile::remove(argumentsFile);
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(QFile::exists(argumentsFile), regenerates);
    if (change == "third") {
        before.removeAll("zzz.pem");
        QVERIFY(QFile::exists(configFolder() + "/PKI_SECURITY/superseded/zzz.pem"));
    }
    if (regenerates) {
        // The new pair waits for its save; own keeps what the document names.
        const QStringList staged =
            QDir(configFolder() + "/PKI_SECURITY/staged").entryList(QDir::Files, QDir::Name);
        QCOMPARE(staged.size(), 2);
        QVERIFY(staged.contains(QFileInfo(S::certificatePath(m_doc.documentElement())).fileName()));
    } else {
        QCOMPARE(ownFiles(configFolder()), before);
    }
}

void tst_LoadSave::trustExchange_data()
{
    QTest::addColumn<QString>("ini");           // %1: discovery certificate, %2: trust list
    QTest::addColumn<QString>("trustedBefore"); // content of trusted/lds.der before, if any
    QTest::addColumn<QString>("log");           // empty: success
    QTest::addColumn<bool>("certificateWritten");
    QTest::newRow("quoted certificate file") << "[PKI]\nCertificateFile=\"%1\"\nTrustListPath=%2\n"
                                             << ""
                                             << "" << true;
    QTest::newRow("plain values") << "[PKI]\nCertificateFile=%1\nTrustListPath=%2\n"
                                  << ""
                                  << "" << true;
    QTest::newRow("no ini file") << ""
                                 << ""
                                 << "Failed to get discovery certificate path from ini file."
                                 << false;
    QTest::newRow("quote at one end")
        << "[PKI]\nCertificateFile=\"%1\nTrustListPath=%2\n"
        << ""
        << "Failed to get discovery certificate path from ini file." << false;
    QTest::newRow("certificate key missing")
        << "[PKI]\nTrustListPath=%2\n"
        << ""
        << "Failed to get discovery certificate path from ini file." << false;
    QTest::newRow("same certificate already trusted")
        << "[PKI]\nCertificateFile=%1\nTrustListPath=%2\n"
        << "lds"
        << "" << true;
    QTest::newRow("other file of that name trusted")
        << "[PKI]\nCertificateFile=%1\nTrustListPath=%2\n"
        << "other"
        << "Failed to copy discovery certificate." << false;
    QTest::newRow("quoted trust list")
        << "[PKI]\nCertificateFile=%1\nTrustListPath=\"%2\"\n"
        << ""
        << "Failed to get discovery trusted location from ini file." << true;
    QTest::newRow("other file of the certificate's name in the trust list")
        << "[PKI]\nCertificateFile=%1\nTrustListPath=%2\n"
        << ""
        << "Failed to copy app certificate into UA discovery trusted." << true;
    QTest::newRow("trust list missing")
        << "[PKI]\nCertificateFile=%1\n"
        << ""
        << "Failed to get discovery trusted location from ini file." << true;
}

void tst_LoadSave::trustExchange()
{
    QFETCH(QString, ini);
    QFETCH(QString, trustedBefore);
    QFETCH(QString, log);
    QFETCH(bool, certificateWritten);
    const QString lds = m_dir->filePath("lds/own/lds.der");
    const QString trustList = m_dir->filePath("lds/trusted");
    QDir().mkpath(QFileInfo(lds).absolutePath());
    QDir().mkpath(trustList);
    const QByteArray ldsCertificate = TestCertificates::der(TestCertificates::Profile());
    QVERIFY(TestCertificates::write(lds, ldsCertificate));
    if (!ini.isEmpty())
        writeIni(QString(ini).replace("%1", lds).replace("%2", trustList));
    if (!trustedBefore.isEmpty()) {
        QDir().mkpath(configFolder() + "/PKI_SECURITY/trusted");
        QVERIFY(TestCertificates::write(configFolder() + "/PKI_SECURITY/trusted/lds.der",
                                        trustedBefore == "lds" ? ldsCertificate
                                                               : trustedBefore.toUtf8()));
    }
    const bool trustListTaken =
        QString::fromLatin1(QTest::currentDataTag()).contains("in the trust list");
    if (trustListTaken) {
        QFile taken(trustList + "/app 1.der");
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("someone else's");
    }
    if (!log.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, qPrintable(logLine(log.toUtf8().constData())));
    QCOMPARE(load(), TRV_CFG_S_OK);

    const QDomElement discovery = S::discoveryRegistration(m_doc.documentElement());
    QCOMPARE(discovery.attribute("Enabled"),
             log.isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
    QCOMPARE(discovery.attribute("DiscoveryServerCertificate"),
             certificateWritten ? lds : QString());
    if (certificateWritten)
        QVERIFY(QFile::exists(configFolder() + "/PKI_SECURITY/trusted/lds.der"));
    const QString appCert = ownFiles(configFolder()).value(0);
    QCOMPARE(appCert, QStringLiteral("app 1.der"));
    QCOMPARE(QFile::exists(trustList + "/" + appCert), log.isEmpty() || trustListTaken);
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_LoadSave::secondGenerationKeepsDiscovery()
{
    installDiscoveryServer();
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    const QStringList first = discoveryTrusts();
    QCOMPARE(first.size(), 1);
    identity().setAttribute("UAServerName", "Line 9");
    QCOMPARE(plugin()->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QCOMPARE(S::discoveryRegistration(m_doc.documentElement()).attribute("Enabled"),
             QStringLiteral("true"));
    // The new certificate joins ours in the discovery server's list: the
    // document on disk may still name the old one until it is written.
    const QString issued = QFileInfo(S::certificatePath(m_doc.documentElement())).fileName();
    QStringList both = first;
    both << issued;
    both.sort();
    QCOMPARE(discoveryTrusts(), both);
    // The next load of the written document withdraws the old one.
    const QString written = m_doc.toString();
    plugin()->closeConfiguration();
    m_doc.setContent(written);
    QCOMPARE(load(), TRV_CFG_S_OK);
    QCOMPARE(discoveryTrusts(), QStringList{issued});
    QVERIFY(issued != first.value(0));
}

void tst_LoadSave::badDocuments()
{
    QCOMPARE(plugin()->loadConfiguration(nullptr), TRV_CFG_E_BAD_FILE);
    QDomElement element = m_doc.documentElement();
    QCOMPARE(plugin()->loadConfiguration(&element), TRV_CFG_E_BAD_FILE);
    QDomDocument empty;
    QCOMPARE(plugin()->loadConfiguration(&empty), TRV_CFG_E_BAD_FILE);
    QCOMPARE(m_core.notifications, 0);
    // Nothing was loaded: hiding needs no validation.
    QCOMPARE(plugin()->hidePage(), TRV_CFG_S_OK);
}

void tst_LoadSave::realGenerator_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("commonName");
    QTest::newRow("default name") << ""
                                  << "Brantel_linkCORE_Hub_UA_Server_Plant";
    QTest::newRow("hostile") << "\"q\" $(touch pwned); ../x"
                             << "\"q\" $(touch pwned); ../x";
    const QString longName = QString::fromUtf8("Süd-") + QString(70, QLatin1Char('x'));
    QTest::newRow("long non-ASCII") << longName << longName.left(63) + "*";
}

void tst_LoadSave::realGenerator()
{
    QFETCH(QString, serverName);
    QFETCH(QString, commonName);
    qputenv("COMMONPROGRAMFILES", StandInGenerator::realCommonFiles().toLocal8Bit());
    if (!serverName.isEmpty()) {
        m_doc.setContent(
            QStringLiteral("<R><GW410><UA_Server><Identity/></UA_Server></GW410></R>"));
        identity().setAttribute("UAServerName", serverName);
    }
    QCOMPARE(load(), TRV_CFG_S_OK);
    QVERIFY(m_boxes->boxes.isEmpty() ||
            m_boxes->boxes.first().kind == CfgMessagePresenter::Warning);
    const QStringList own = ownFiles(configFolder());
    QCOMPARE(own.size(), 2);
    QVERIFY(own.at(0).endsWith(".der"));
    QVERIFY(own.at(1).endsWith(".pem"));

    QFile der(pairFile(configFolder(), own.at(0)));
    QVERIFY(der.open(QIODevice::ReadOnly));
    const QByteArray bytes = der.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    X509* x509 = d2i_X509(nullptr, &p, bytes.size());
    QVERIFY(x509);
    char cn[256] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(x509), NID_commonName, cn, sizeof cn);
    QCOMPARE(QString::fromUtf8(cn), commonName);
    QCOMPARE(EVP_PKEY_get_bits(X509_get0_pubkey(x509)), 2048);
    QCOMPARE(X509_get_signature_nid(x509), NID_sha256WithRSAEncryption);

    const QString fullName = serverName.isEmpty() ? commonName : serverName;
    const QString uri = "urn:" + g_localHostName + "/Brantel/linkCOREHub/OpcUA/" + fullName;
    auto* names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x509, NID_subject_alt_name, nullptr, nullptr));
    QVERIFY(names);
    QString sanUri;
    for (int i = 0; i < sk_GENERAL_NAME_num(names); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        if (name->type == GEN_URI)
            sanUri = QString::fromLatin1(reinterpret_cast<const char*>(
                ASN1_STRING_get0_data(name->d.uniformResourceIdentifier)));
    }
    GENERAL_NAMES_free(names);
    QCOMPARE(QUrl::fromPercentEncoding(sanUri.toLatin1()), uri);

    // The runtime opens the key with the product's password.
    QFile pem(pairFile(configFolder(), own.at(1)));
    QVERIFY(pem.open(QIODevice::ReadOnly));
    const QByteArray keyText = pem.readAll();
    QVERIFY(keyText.startsWith("-----BEGIN ENCRYPTED PRIVATE KEY-----"));
    const QByteArray password = ProductSettings::privateKeyPassword().toUtf8();
    BIO* bio = BIO_new_mem_buf(keyText.constData(), keyText.size());
    EVP_PKEY* key =
        PEM_read_bio_PrivateKey(bio, nullptr, nullptr, const_cast<char*>(password.constData()));
    BIO_free(bio);
    QVERIFY(key);
    QCOMPARE(X509_check_private_key(x509, key), 1);
    EVP_PKEY_free(key);
    X509_free(x509);
    QVERIFY(!QFile::exists("pwned"));
    QCOMPARE(identity().attribute("UAServerHostName"), g_localHostName);
}

TRV_TEST_MAIN(tst_LoadSave)
#include "tst_loadsave.moc"
