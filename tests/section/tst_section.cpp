#include <UAServerLog.h>
#include <UAServerSection.h>

#include <QDomDocument>
#include <QtTest>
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
};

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
    QTest::newRow("endpoint") << S::EndpointPattern << QStringList{"h", "4840", "ua"}
                              << "opc.tcp://h:4840/ua";
    QTest::newRow("empty values") << S::EndpointPattern << QStringList{"", "", ""}
                                  << "opc.tcp://:/";
    QTest::newRow("marker inside a value is kept")
        << S::ApplicationUriPattern << QStringList{"host%1", "Line %2"}
        << "urn:host%1/Brantel/linkCOREHub/OpcUA/Line %2";
    QTest::newRow("discovery profile")
        << S::DiscoveryProfilePattern << QStringList{"h", "4840", "Server"} << "urn:h:4840:Server";
}

void tst_Section::fillPattern()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, values);
    QFETCH(QString, expected);
    QCOMPARE(S::fillPattern(pattern.toLatin1().constData(), values), expected);
}

void tst_Section::walkAndCreate()
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<R><GW410><UA_Server Enabled='true'><Identity UAServerName='n'/>"
                                  "<Identity UAServerName='second'/></UA_Server></GW410></R>"));
    const QDomElement root = doc.documentElement();
    QCOMPARE(S::attribute(S::identity(root), "UAServerName"), QStringLiteral("n"));
    QCOMPARE(S::attribute(S::identity(root), "Missing"), QString());
    QVERIFY(S::certificates(root).isNull());
    QCOMPARE(S::attribute(S::certificates(root), "ApplicationCertificate"), QString());
    S::setAttribute(S::certificates(root), "ApplicationCertificate", "x"); // no effect
    QVERIFY(S::certificates(root).isNull());

    bool created = false;
    QDomElement certs = S::ensureChild(S::uaServer(root), "Certificates", &created);
    QVERIFY(created);
    QCOMPARE(S::uaServer(root).lastChildElement().tagName(), QStringLiteral("Certificates"));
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
    QTest::newRow("true") << "true" << true;
    QTest::newRow("True") << "True" << false;
    QTest::newRow("TRUE") << "TRUE" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_Section::flags()
{
    QFETCH(QString, value);
    QFETCH(bool, isTrue);
    QDomDocument doc;
    QDomElement e = doc.createElement("UA_Server");
    e.setAttribute("Enabled", value);
    QCOMPARE(S::isTrue(e, "Enabled"), isTrue);
}

void tst_Section::logShape()
{
    QCOMPARE(UAServerLog::line("TRV_CFG_DestUAServerPluginClass", "message"),
             QStringLiteral("TRV_DD_UAServer - TRV_CFG_DestUAServerPluginClass --> message"));
    QTest::ignoreMessage(QtDebugMsg, "TRV_DD_UAServer - X --> \"quoted\"");
    UAServerLog::write("X", "\"quoted\"");
}

TRV_TEST_GUILESS_MAIN(tst_Section)
#include "tst_section.moc"
