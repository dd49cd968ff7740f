/*
 * Checks how the XML section of a UA server is read, filled with defaults on load and save,
 * adapted to a new configuration name and written back. SectionXml builds a complete section that
 * a test alters by setting or removing single parts; the altered tree goes to UAServerSection or
 * SectionDefaults, which work from the root element and change the tree in place. Whole trees are
 * compared in canonical form, so the order of attributes does not matter. What would depend on the
 * machine, the host name and the default port, comes in through a context with fixed values.
 */
#include <SectionDefaults.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <QDomDocument>
#include <QtTest>
#include <SectionXml.h>
#include <TestMessages.h>

using S = UAServerSection;

class tst_Section : public QObject
{
    Q_OBJECT
private slots:
    void defaultNames_data();
    void defaultNames();
    void fillPattern_data();
    void fillPattern();
    void walkAndCreate();
    void flags_data();
    void flags();
    void logShape();
    void completeForLoad_data();
    void completeForLoad();
    void portAskedOnlyWhenMissing();
    void renamedDefaults_data();
    void renamedDefaults();
    void completeForSave_data();
    void completeForSave();
    void readSecurityFlags_data();
    void readSecurityFlags();
    void writeSecurityPolicies_data();
    void writeSecurityPolicies();
    void identityValues();
};

namespace {

// A table entry that is not XML is a mistake in the test itself, so the whole run is aborted
// instead of one row failing.
QDomDocument parse(const QString& xml)
{
    QDomDocument document;
    if (!document.setContent(xml))
        qFatal("not XML: %s", qPrintable(xml));
    return document;
}

// The section as a single line, attributes sorted: XML in a table reads as
// what it means.
QString canonical(const QString& xml)
{
    return SectionXml::canonical(parse(xml));
}

// Differs from plant-7, the host in the sections SectionXml builds, so a result shows whether the
// name was filled in or kept.
const char* const Local = "this-machine";

// The port is passed as a function so that it is worked out on demand. 4841 differs from the 4840
// of a built section, which tells a default apart from a value that was already there.
SectionDefaults::Context context(const QString& name = QStringLiteral("Plant"))
{
    SectionDefaults::Context c;
    c.configurationName = name;
    c.localHostName = QLatin1String(Local);
    c.defaultPort = [] { return 4841; };
    return c;
}

} // namespace

void tst_Section::defaultNames_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("one space") << "Plant 1"
                               << "Brantel_linkCORE_Hub_UA_Server_Plant_1"
                               << "Brantel_linkCORE_Hub_Plant_1";
    QTest::newRow("empty") << ""
                           << "Brantel_linkCORE_Hub_UA_Server_"
                           << "Brantel_linkCORE_Hub_";
    // The name contains a place marker of its own. It has to come out as typed, and not be taken
    // for a place to fill.
    QTest::newRow("marker in name") << "A%1"
                                    << "Brantel_linkCORE_Hub_UA_Server_A%1"
                                    << "Brantel_linkCORE_Hub_A%1";
}

void tst_Section::defaultNames()
{
    QFETCH(QString, configuration);
    QFETCH(QString, serverName);
    QFETCH(QString, suffix);
    QCOMPARE(S::defaultServerName(configuration), serverName);
    QCOMPARE(S::defaultEndPointSuffix(configuration), suffix);
}

void tst_Section::fillPattern_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("endpoint") << QString(S::EndpointPattern) << QStringList{"h", "4840", "ua"}
                              << "opc.tcp://h:4840/ua";
    QTest::newRow("empty values") << QString(S::EndpointPattern) << QStringList{"", "", ""}
                                  << "opc.tcp://:/";
    // The values have to be put in with one pass. With arg() called once per value, host%1 would
    // bring in a new %1, and the second call would put Line %2 there instead of at the end.
    QTest::newRow("marker inside a value is kept")
        << QString(S::ApplicationUriPattern) << QStringList{"host%1", "Line %2"}
        << "urn:host%1/Brantel/linkCOREHub/OpcUA/Line %2";
    QTest::newRow("discovery profile") << QString(S::DiscoveryProfilePattern)
                                       << QStringList{"h", "4840", "Server"} << "urn:h:4840:Server";
}

void tst_Section::fillPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(S::fillPattern(pattern, values), expected);
}

void tst_Section::walkAndCreate()
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<R><GW410><UA_Server Enabled='true'><Identity UAServerName='n'/>"
                                  "<Identity UAServerName='second'/></UA_Server></GW410></R>"));
    const QDomElement root = doc.documentElement();
    QCOMPARE(S::attribute(S::identity(root), "UAServerName"), QStringLiteral("n"));
    QCOMPARE(S::attribute(S::identity(root), "Missing"), QString());
    // Reading through a missing element gives a null element and an empty text, and writing to it
    // creates nothing. Callers can chain these calls without checking each step; ensureChild() is
    // what adds an element.
    QVERIFY(S::certificates(root).isNull());
    QCOMPARE(S::attribute(S::certificates(root), "ApplicationCertificate"), QString());
    S::setAttribute(S::certificates(root), "ApplicationCertificate", "x"); // no effect
    QVERIFY(S::certificates(root).isNull());

    bool created = false;
    QDomElement certs = S::ensureChild(S::uaServer(root), "Certificates", &created);
    QVERIFY(created);
    QCOMPARE(S::uaServer(root).lastChildElement().tagName(), QStringLiteral("Certificates"));
    // The second call finds the element made before. QDomElement compares by node, so equality
    // means the same element and not an equal copy. The flag is written on this path too, or it
    // would still be true from the first call.
    QCOMPARE(S::ensureChild(S::uaServer(root), "Certificates", &created), certs);
    QVERIFY(!created);
    QVERIFY(S::ensureChild(QDomElement(), "X", &created).isNull());
    QVERIFY(!created);
    QCOMPARE(S::relativePkiPath("rejected"), QStringLiteral("./PKI_SECURITY/rejected"));
    QCOMPARE(S::relativePkiPath(S::UserCertificatesFolder),
             QStringLiteral("./PKI_SECURITY/UserAccessControl/UserCertificates"));
}

void tst_Section::flags_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("isTrue");
    QTest::addColumn<bool>("ignoringCase");
    QTest::newRow("true") << "true" << true << true;
    // The strict reading accepts exactly true; the lenient one also takes True and TRUE.
    QTest::newRow("True") << "True" << false << true;
    QTest::newRow("TRUE") << "TRUE" << false << true;
    QTest::newRow("false") << "false" << false << false;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("true with a blank") << "true " << false << false;
}

void tst_Section::flags()
{
    QFETCH(QString, value);
    QFETCH(bool, isTrue);
    QFETCH(bool, ignoringCase);
    QDomDocument doc;
    QDomElement e = doc.createElement("UA_Server");
    e.setAttribute("Enabled", value);
    QCOMPARE(S::isTrue(e, "Enabled"), isTrue);
    QCOMPARE(S::isTrueIgnoringCase(e, "Enabled"), ignoringCase);
}

void tst_Section::logShape()
{
    QCOMPARE(UAServerLog::line("TRV_CFG_DestUAServerPluginClass", "message"),
             QStringLiteral("TRV_DD_UAServer - TRV_CFG_DestUAServerPluginClass --> message"));
    // The expectation has to be set before the message is written, and QtTest fails the test if
    // the message does not come. The quotes show that the text is logged as it is; streaming a
    // QString to qDebug() would by default put quotes around it and escape these.
    QTest::ignoreMessage(QtDebugMsg, "TRV_DD_UAServer - X --> \"quoted\"");
    UAServerLog::write("X", "\"quoted\"");
}

void tst_Section::completeForLoad_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::addColumn<bool>("changed");

    const QString complete = SectionXml().toString();
    QTest::newRow("complete section: nothing to add") << "Plant" << complete << complete << false;
    // A section created from nothing starts switched off, with the port and host name from
    // context(). RebrowseTimeoutInterval is absent because completeForSave() adds it, not the
    // load.
    QTest::newRow("empty root: the whole tree, server off")
        << "Plant"
        << "<R/>"
        << "<R><GW410><UA_Server Enabled='false' UseUniqueNamespace='false'>"
           "<Identity UAServerName='Brantel_linkCORE_Hub_UA_Server_Plant' "
           "UAServerGatewayServerURI='' UAServerPort='4841' UAServerHostName='this-machine' "
           "UAServerHostNameManuallyChanged='false' UAServerEndPointSuffix='Brantel_linkCORE_Hub_"
           "Plant'/>"
           "<Security><SecurityPolicies><SecurityPolicy "
           "SecurityPolicyUri='http://opcfoundation.org/UA/SecurityPolicy#None' "
           "SecurityMode='None'/></SecurityPolicies>"
           "<TokenPolicies><TokenPolicy TokenType='Anonymous' TokenId='Anonymous_Policy'/>"
           "</TokenPolicies></Security>"
           "<DiscoveryRegistration Enabled='true' "
           "DiscoveryServerEndPoint='opc.tcp://localhost/4840/UADiscovery'/>"
           "<Certificates/></UA_Server></GW410></R>"
        << true;
    // The return value does not report every change in the tree. The flag is added here with
    // false, although the built section has true, and the result still says unchanged.
    QTest::newRow("only the manual flag missing: added silently")
        << "Plant" << SectionXml().remove("Identity", "UAServerHostNameManuallyChanged").toString()
        << SectionXml().set("Identity", "UAServerHostNameManuallyChanged", "false").toString()
        << false;
    // This is the opposite of the empty root: where a server element exists without the switch, it
    // is taken as on.
    QTest::newRow("an existing server without the switch is on")
        << "Plant" << SectionXml().remove("UA_Server", "Enabled").toString() << complete << true;
    QTest::newRow("a name with a blank: underscores in the defaults")
        << "Plant 1"
        << SectionXml()
               .remove("Identity", "UAServerName")
               .remove("Identity", "UAServerEndPointSuffix")
               .toString()
        << SectionXml()
               .set("Identity", "UAServerName", "Brantel_linkCORE_Hub_UA_Server_Plant_1")
               .set("Identity", "UAServerEndPointSuffix", "Brantel_linkCORE_Hub_Plant_1")
               .toString()
        << true;
    // The name is matched without regard to case and replaced while the server is off; the next
    // row keeps localhost for a server that is on.
    QTest::newRow("a disabled server named localhost takes the machine's name")
        << "Plant"
        << SectionXml()
               .set("UA_Server", "Enabled", "false")
               .set("Identity", "UAServerHostName", "LocalHost")
               .toString()
        << SectionXml()
               .set("UA_Server", "Enabled", "false")
               .set("Identity", "UAServerHostName", Local)
               .toString()
        << true;
    const QString servingLocalhost =
        SectionXml().set("Identity", "UAServerHostName", "localhost").toString();
    QTest::newRow("an enabled server keeps localhost")
        << "Plant" << servingLocalhost << servingLocalhost << false;
    // The repair replaces the whole pair: the first record's Sign turns into None along with the
    // added policy, while the second record stays as it is.
    QTest::newRow("first record without a policy gets None/None")
        << "Plant"
        << SectionXml()
               .policies("<SecurityPolicy SecurityMode='Sign'/>" +
                         SectionXml::policy("Basic256", "Sign"))
               .toString()
        << SectionXml()
               .policies(SectionXml::policy("None", "None") +
                         SectionXml::policy("Basic256", "Sign"))
               .toString()
        << true;
    const QString laterRecordIncomplete =
        SectionXml().policies(SectionXml::policy("None", "None") + "<SecurityPolicy/>").toString();
    QTest::newRow("a later incomplete record is left alone")
        << "Plant" << laterRecordIncomplete << laterRecordIncomplete << false;
    QTest::newRow("first token record without a type becomes anonymous")
        << "Plant" << SectionXml().tokens("<TokenPolicy UserName='x'/>").toString()
        << SectionXml()
               .tokens(
                   "<TokenPolicy UserName='x' TokenType='Anonymous' TokenId='Anonymous_Policy'/>")
               .toString()
        << true;
    QTest::newRow("no token records: an anonymous one")
        << "Plant" << SectionXml().tokens("").toString() << complete << true;
    // The element is cut out of the complete section, and the expected tree has it right before
    // the closing tag, since an added element goes to the end of its parent.
    const QString withoutDiscovery =
        QString(complete).replace(QRegularExpression("<DiscoveryRegistration[^>]*/>"), "");
    QTest::newRow("a missing discovery element goes last")
        << "Plant" << withoutDiscovery
        << QString(withoutDiscovery)
               .replace("</UA_Server>", "<DiscoveryRegistration Enabled='true' "
                                        "DiscoveryServerEndPoint='opc.tcp://localhost/4840/"
                                        "UADiscovery'/></UA_Server>")
        << true;
}

void tst_Section::completeForLoad()
{
    QFETCH(QString, name);
    QFETCH(QString, in);
    QFETCH(QString, out);
    QFETCH(bool, changed);
    QDomDocument document = parse(in);
    // QDomElement refers to the document's own node, so the changes made through the root show up
    // in document.
    QCOMPARE(SectionDefaults::completeForLoad(document.documentElement(), context(name)), changed);
    // Elements the document lacked go last, in a fixed order.
    QCOMPARE(SectionXml::canonical(document), canonical(out));
}

void tst_Section::portAskedOnlyWhenMissing()
{
    int asked = 0;
    SectionDefaults::Context c = context();
    // The comma counts the call and then yields 4999, so the same lambda shows whether it was
    // asked and whether its answer was used.
    c.defaultPort = [&asked] { return ++asked, 4999; };
    QDomDocument document = SectionXml().document();
    SectionDefaults::completeForLoad(document.documentElement(), c);
    QCOMPARE(asked, 0);
    document = SectionXml().remove("Identity", "UAServerPort").document();
    SectionDefaults::completeForLoad(document.documentElement(), c);
    QCOMPARE(asked, 1);
    QCOMPARE(S::port(document.documentElement()), QStringLiteral("4999"));
}

void tst_Section::renamedDefaults_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("newServerName");
    QTest::addColumn<QString>("newSuffix");
    // A value is replaced if it equals the default made from the old name Plant. The new one is
    // made from Plant 2 with its blank, unlike defaultServerName(), which would give Plant_2.
    QTest::newRow("defaults follow, the new name keeps its blank")
        << "Brantel_linkCORE_Hub_UA_Server_Plant"
        << "Brantel_linkCORE_Hub_Plant"
        << "Brantel_linkCORE_Hub_UA_Server_Plant 2"
        << "Brantel_linkCORE_Hub_Plant 2";
    // Name and suffix are judged separately: Line_3 is no default and stays, while the suffix
    // beside it follows the new name.
    QTest::newRow("a name of the user's stays") << "Line_3"
                                                << "Brantel_linkCORE_Hub_Plant"
                                                << "Line_3"
                                                << "Brantel_linkCORE_Hub_Plant 2";
    QTest::newRow("a suffix of the user's stays") << "Brantel_linkCORE_Hub_UA_Server_Plant"
                                                  << "ua"
                                                  << "Brantel_linkCORE_Hub_UA_Server_Plant 2"
                                                  << "ua";
    // A spelling that differs in one letter's case is not the default, so it counts as the user's
    // own and stays.
    QTest::newRow("case counts") << "brantel_linkCORE_Hub_UA_Server_Plant"
                                 << "Brantel_linkCORE_Hub_plant"
                                 << "brantel_linkCORE_Hub_UA_Server_Plant"
                                 << "Brantel_linkCORE_Hub_plant";
}

void tst_Section::renamedDefaults()
{
    QFETCH(QString, serverName);
    QFETCH(QString, suffix);
    QFETCH(QString, newServerName);
    QFETCH(QString, newSuffix);
    QDomDocument document = SectionXml()
                                .set("Identity", "UAServerName", serverName)
                                .set("Identity", "UAServerEndPointSuffix", suffix)
                                .document();
    const QDomElement root = document.documentElement();
    SectionDefaults::applyRenamedDefaults(root, "Plant", "Plant 2");
    QCOMPARE(S::serverName(root), newServerName);
    QCOMPARE(S::endPointSuffix(root), newSuffix);
}

void tst_Section::completeForSave_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    const QString complete = SectionXml().toString();
    QTest::newRow("enabled, interval missing")
        << SectionXml().remove("UA_Server", "RebrowseTimeoutInterval").toString() << complete;
    const QString disabled = SectionXml()
                                 .set("UA_Server", "Enabled", "false")
                                 .remove("UA_Server", "RebrowseTimeoutInterval")
                                 .toString();
    // A disabled server gets no interval, and a root without the section gets no tree, unlike on
    // load.
    QTest::newRow("disabled: nothing") << disabled << disabled;
    const QString custom = SectionXml().set("UA_Server", "RebrowseTimeoutInterval", "5").toString();
    QTest::newRow("an interval of any value stays") << custom << custom;
    QTest::newRow("no section: nothing") << "<R/>"
                                         << "<R/>";
}

void tst_Section::completeForSave()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QDomDocument document = parse(in);
    SectionDefaults::completeForSave(document.documentElement());
    QCOMPARE(SectionXml::canonical(document), canonical(out));
}

void tst_Section::readSecurityFlags_data()
{
    QTest::addColumn<QString>("records");
    QTest::addColumn<int>("flags");
    const QString p = "http://opcfoundation.org/UA/SecurityPolicy#";
    QTest::newRow("none") << "" << 0;
    QTest::newRow("None/None") << SectionXml::policy("None", "None")
                               << int(S::PolicyNone | S::ModeNone);
    // The policy name is compared as a whole. A search for Basic256 within the text would also hit
    // Basic256Sha256 and set a second flag.
    QTest::newRow("Basic256Sha256 is not Basic256") << SectionXml::policy("Basic256Sha256", "Sign")
                                                    << int(S::PolicyBasic256Sha256 | S::ModeSign);
    // The mode is read without regard to case.
    QTest::newRow("sign in lower case")
        << SectionXml::policy("Basic256", "sign") << int(S::PolicyBasic256 | S::ModeSign);
    QTest::newRow("SignAndEncrypt is not Sign")
        << SectionXml::policy("Basic128Rsa15", "SignAndEncrypt")
        << int(S::PolicyBasic128Rsa15 | S::ModeSignAndEncrypt);
    // The flags are the union of all records, so two records give four bits here and no longer
    // tell which policy went with which mode.
    QTest::newRow("the newer policies")
        << SectionXml::policy("Aes128_Sha256_RsaOaep", "Sign") +
               SectionXml::policy("Aes256_Sha256_RsaPss", "SignAndEncrypt")
        << int(S::PolicyAes128Sha256RsaOaep | S::PolicyAes256Sha256RsaPss | S::ModeSign |
               S::ModeSignAndEncrypt);
    // A record counts for what it has: the policy sets its flag even without a mode, and in the
    // next row the mode counts although the policy is unknown.
    QTest::newRow("a record without a mode")
        << "<SecurityPolicy SecurityPolicyUri='" + p + "Basic256'/>" << int(S::PolicyBasic256);
    QTest::newRow("an unknown policy") << SectionXml::policy("Weird", "Sign") << int(S::ModeSign);
}

void tst_Section::readSecurityFlags()
{
    QFETCH(QString, records);
    QFETCH(int, flags);
    const QDomDocument document = SectionXml().policies(records).document();
    QCOMPARE(S::securityFlags(document.documentElement()), flags);
}

void tst_Section::writeSecurityPolicies_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("records");
    // None brings its own record even though the flag PolicyNone is not set. The secure modes are
    // combined with the chosen policies: one mode and two policies give two records, three in all.
    QTest::newRow("None, Sign with Basic128Rsa15 and Basic256Sha256")
        << int(S::ModeNone | S::ModeSign | S::PolicyBasic128Rsa15 | S::PolicyBasic256Sha256)
        << SectionXml::policy("None", "None") + SectionXml::policy("Basic128Rsa15", "Sign") +
               SectionXml::policy("Basic256Sha256", "Sign");
    // Records are grouped by mode and follow the fixed order of policies within it, so 2 modes and
    // 5 policies give 10 records, first the five with Sign.
    QTest::newRow("both secure modes, every policy in order")
        << int(S::ModeSign | S::ModeSignAndEncrypt | S::SecurePolicies)
        << SectionXml::policy("Basic128Rsa15", "Sign") + SectionXml::policy("Basic256", "Sign") +
               SectionXml::policy("Basic256Sha256", "Sign") +
               SectionXml::policy("Aes128_Sha256_RsaOaep", "Sign") +
               SectionXml::policy("Aes256_Sha256_RsaPss", "Sign") +
               SectionXml::policy("Basic128Rsa15", "SignAndEncrypt") +
               SectionXml::policy("Basic256", "SignAndEncrypt") +
               SectionXml::policy("Basic256Sha256", "SignAndEncrypt") +
               SectionXml::policy("Aes128_Sha256_RsaOaep", "SignAndEncrypt") +
               SectionXml::policy("Aes256_Sha256_RsaPss", "SignAndEncrypt");
    // Records come from modes; a policy flag without a mode has nothing to pair with.
    QTest::newRow("policy None alone writes nothing") << int(S::PolicyNone) << "";
}

void tst_Section::writeSecurityPolicies()
{
    QFETCH(int, flags);
    QFETCH(QString, records);
    // The section starts with an old record and a comment, so the writer has to clear the element
    // before it adds its own records; an old record left over would stand beside the new ones.
    QDomDocument document = SectionXml().policies("<SecurityPolicy/><!-- old -->").document();
    S::writeSecurityPolicies(document.documentElement(), flags);
    QCOMPARE(SectionXml::canonical(S::securityPolicies(document.documentElement())),
             canonical("<SecurityPolicies>" + records + "</SecurityPolicies>"));
}

void tst_Section::identityValues()
{
    const QDomDocument document = SectionXml().set("Identity", "UAServerName", "Line 3").document();
    const QDomElement root = document.documentElement();
    QCOMPARE(S::endpoint(root), QStringLiteral("opc.tcp://plant-7:4840/ua"));
    QCOMPARE(S::applicationUri(root),
             QStringLiteral("urn:plant-7/Brantel/linkCOREHub/OpcUA/Line 3"));
    QCOMPARE(S::productUri(root),
             QStringLiteral("urn:plant-7/Brantel/Products/linkCOREHub/OpcUA/Line 3"));
    QCOMPARE(S::discoveryProfile(root), QStringLiteral("urn:plant-7:4840:Line 3"));
    QVERIFY(S::hostNameManuallyChanged(root));
    // The caller gives bare file names; reading them back gives relative paths in the own folder
    // below PKI_SECURITY.
    S::setOwnCertificate(root, "new.der", "new.pem");
    QCOMPARE(S::certificatePath(root), QStringLiteral("./PKI_SECURITY/own/new.der"));
    QCOMPARE(S::privateKeyPath(root), QStringLiteral("./PKI_SECURITY/own/new.pem"));
}

TRV_TEST_GUILESS_MAIN(tst_Section)
#include "tst_section.moc"
