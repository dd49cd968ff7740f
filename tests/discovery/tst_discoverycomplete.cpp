// --complete and --check on a machine whose discovery server cannot be used,
// or whose certificate is expired or weak: the completion still saves, and
// says why registration went off or what is wrong with the certificate.
#include "CheckReport.h"
#include "ConfigurationCheck.h"
#include "ConfigurationStore.h"
#include "ConfiguratorApplication.h"

#include "SectionXml.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <sys/stat.h>

// Runs the configurator inside the test process against a discovery server made of files in a
// temporary folder. A test writes the server first, then the configuration, then calls complete(),
// and judges the two captured output streams and the files left behind.
class tst_DiscoveryComplete : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void completeTells_data();
    void completeTells();
    void checkWarns_data();
    void checkWarns();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // Lies below the folder that init() puts into ALLUSERSPROFILE, which is how the code under
    // test comes to find it.
    QString ini() const { return path("allusers/OPC Foundation/UA/Discovery/ualds.ini"); }
    QString folder() const { return path("configurations/Plant"); }
    // A discovery server with the older keys; its certificate made from spec.
    void writeServer(const TestCertificates::Profile& spec);
    void writeConfiguration(bool registration);
    int complete(QString* out, QString* err);
    QString summaryLine(const QString& out, const QString& label) const;

    // Replaced for each data row, so no certificate or trust entry of one row reaches the next.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DiscoveryComplete::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // Leads the search for the discovery server into the temporary folder, away from one installed
    // on the machine. It has to be set before the application runs.
    qputenv("ALLUSERSPROFILE", QFile::encodeName(path("allusers")));
}

void tst_DiscoveryComplete::cleanup()
{
    m_dir.reset();
}

void tst_DiscoveryComplete::writeServer(const TestCertificates::Profile& spec)
{
    // Left empty, so whatever lies in it after a completion was put there by the exchange.
    QVERIFY(QDir().mkpath(path("lds/trusted")));
    QVERIFY(TestFiles::write(path("lds/own/lds.der"), TestCertificates::der(spec)));
    QVERIFY(TestFiles::write(ini(), QStringLiteral("[PKI]\nCertificateFile=%1\nTrustListPath=%2\n")
                                        .arg(path("lds/own/lds.der"), path("lds/trusted"))
                                        .toUtf8()));
}

void tst_DiscoveryComplete::writeConfiguration(bool registration)
{
    // No pair yet: the completion issues one and exchanges it.
    const QString document =
        SectionXml()
            .rootName(QLatin1String(ConfigurationStore::RootElement))
            .set("Identity", "UAServerHostName", "localhost")
            .set("DiscoveryRegistration", "Enabled", registration ? "true" : "false")
            .remove("Certificates", "ApplicationCertificate")
            .remove("Certificates", "ApplicationPrivateKey")
            .toString();
    QVERIFY(TestFiles::write(folder() + "/configuration.xml", document.toUtf8()));
}

// Returns the exit code; out and err receive what the program would print on standard output and
// standard error.
int tst_DiscoveryComplete::complete(QString* out, QString* err)
{
    ConfiguratorApplication application(out, err);
    // The first argument stands for the program's name, as in argv. The plugin folder comes from
    // the environment, so the test needs TRV_PLUGIN_DIR set.
    return application.run({QStringLiteral("configurator"), QStringLiteral("--plugin-dir"),
                            qEnvironmentVariable("TRV_PLUGIN_DIR"), QStringLiteral("--complete"),
                            folder()});
}

QString tst_DiscoveryComplete::summaryLine(const QString& out, const QString& label) const
{
    // Gives back the whole line, label included, or an empty string when no line has the label.
    // The ": " belongs to the match, so a longer label that begins alike is not taken for this
    // one.
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(label + QStringLiteral(": ")))
            return line;
    }
    return QString();
}

void tst_DiscoveryComplete::completeTells_data()
{
    // Names the state of the machine that completeTells() builds: "none", "fifo", "loop", "off",
    // "expired" or "good".
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("registration"); // how the summary's line begins
    QTest::addColumn<QString>("told");         // on standard error; empty: nothing of it
    // Start of the summary line when the completion itself switched registration off; the reason
    // follows the dash. %INI and %CERT stand for paths that are unknown here, since init() makes
    // the temporary folder after this function has run.
    const QString off = QStringLiteral("Discovery registration: disabled \u2013 ");
    QTest::newRow("no discovery server")
        << "none" << off + "No discovery server found: %INI does not exist"
        << "Discovery registration was switched off: No discovery server found: %INI does not "
           "exist.";
    QTest::newRow("settings a FIFO")
        << "fifo"
        << off + "The discovery server's settings cannot be read: \"%INI\" is a named pipe (FIFO), "
                 "not a file"
        << "Discovery registration was switched off: The discovery server's settings cannot be "
           "read: \"%INI\" is a named pipe (FIFO), not a file.";
    // The expected message stops at the colon, as it is compared with contains(); the summary line
    // above covers the cause.
    QTest::newRow("certificate in a link loop")
        << "loop"
        << off + "The discovery server's certificate cannot be used: \"%CERT\" is a link "
                 "that leads round in a loop"
        << "Discovery registration was switched off: The discovery server's certificate cannot be "
           "used:";
    QTest::newRow("registration off in the document: nothing to tell")
        << "off"
        << "Discovery registration: disabled"
        << "";
    // An expired certificate is no reason to switch off: the summary says enabled while standard
    // error carries the warning.
    QTest::newRow("expired certificate: registers and warns")
        << "expired"
        << "Discovery registration: enabled at opc.tcp://"
        << "The discovery server's certificate %CERT is trusted, but it expired on";
    QTest::newRow("good discovery server") << "good"
                                           << "Discovery registration: enabled at opc.tcp://"
                                           << "";
}

void tst_DiscoveryComplete::completeTells()
{
    QFETCH(QString, setup);
    QFETCH(QString, registration);
    QFETCH(QString, told);
    TestCertificates::Profile spec;
    spec.commonName = QStringLiteral("UA Local Discovery Server");
    if (setup == "expired") {
        // Valid from 400 days ago until 10 days ago.
        spec.fromDays = -400;
        spec.toDays = -10;
    }
    // Kept for the byte comparison at the end. writeServer() makes its own certificate from spec,
    // so these bytes are written over it below; otherwise the comparison would rest on two calls
    // giving identical results.
    const QByteArray ldsCertificate = TestCertificates::der(spec);
    if (setup != "none")
        writeServer(spec);
    QVERIFY(setup == "none" || TestFiles::write(path("lds/own/lds.der"), ldsCertificate));
    const QString certificate = path("lds/own/lds.der");
    if (setup == "fifo") {
        // mkfifo() fails on a path that exists, so the settings written by writeServer() go first.
        QVERIFY(QFile::remove(ini()));
        QCOMPARE(::mkfifo(QFile::encodeName(ini()).constData(), 0600), 0);
    } else if (setup == "loop") {
        QVERIFY(QFile::remove(certificate));
        // lds.der points to lds.der.2, which the next line points back to lds.der. A symbolic link
        // may be made before its target exists, so the order does no harm.
        QVERIFY(QFile::link(certificate + ".2", certificate));
        QVERIFY(QFile::link(certificate, certificate + ".2"));
    }
    writeConfiguration(setup != "off");
    // The paths are known now, so the placeholders of the data row are filled in before anything
    // is compared.
    registration.replace("%INI", ini()).replace("%CERT", certificate);
    told.replace("%INI", ini()).replace("%CERT", certificate);

    QString out;
    QString err;
    // Success is expected in every row: a discovery server that cannot be used costs the
    // registration, not the save.
    QCOMPARE(complete(&out, &err), int(ConfiguratorApplication::Success));
    QVERIFY2(out.startsWith("Saved "), qPrintable(out + err));
    const QString line = summaryLine(out, "Discovery registration");
    QVERIFY2(line.startsWith(registration), qPrintable(line));
    // Nothing to tell means silence on standard error about both the registration and the
    // certificate.
    if (told.isEmpty()) {
        QVERIFY2(!err.contains("Discovery registration"), qPrintable(err));
        QVERIFY2(!err.contains("discovery server's certificate"), qPrintable(err));
    } else {
        QVERIFY2(err.contains(told), qPrintable(err));
    }
    const QString warningLine = summaryLine(out, "Discovery server warning");
    if (setup == "expired") {
        QVERIFY2(warningLine.contains("it expired on"), qPrintable(out));
        // Exchanged all the same: it is the discovery server's own.
        QCOMPARE(TestFiles::read(folder() + "/PKI_SECURITY/trusted/lds.der"), ldsCertificate);
        // The other direction of the exchange: one certificate has arrived in the discovery
        // server's empty trust list.
        QCOMPARE(TestFiles::entries(path("lds/trusted")).size(), 1);
    } else {
        // summaryLine() returns an empty string when the summary has no warning line.
        QCOMPARE(warningLine, QString());
    }
}

void tst_DiscoveryComplete::checkWarns_data()
{
    QTest::addColumn<int>("toDays");
    QTest::addColumn<int>("keyBits");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<bool>("warned");
    // The three bad rows differ from "good" in a single property, so a warning can be put down to
    // that property.
    QTest::newRow("expired") << -10 << 2048 << "SHA256" << true;
    QTest::newRow("1024 bits") << 365 << 1024 << "SHA256" << true;
    QTest::newRow("SHA-1 signature") << 365 << 2048 << "SHA1" << true;
    QTest::newRow("good") << 365 << 2048 << "SHA256" << false;
}

void tst_DiscoveryComplete::checkWarns()
{
    QFETCH(int, toDays);
    QFETCH(int, keyBits);
    QFETCH(QString, hash);
    QFETCH(bool, warned);
    TestCertificates::Profile spec;
    spec.commonName = QStringLiteral("UA Local Discovery Server");
    // Starts early enough for an end of -10 days to still lie after the start.
    spec.fromDays = -400;
    spec.toDays = toDays;
    spec.keyBits = keyBits;
    // spec.hash is given a raw pointer into this array, so the array is a named variable that
    // lives as long as spec.
    const QByteArray hashName = hash.toLatin1();
    spec.hash = hashName.constData();
    writeServer(spec);
    writeConfiguration(true);
    QString out;
    QString err;
    // The completion comes first: it issues the certificate pair and makes the exchange, so the
    // check below looks at a finished configuration.
    QCOMPARE(complete(&out, &err), int(ConfiguratorApplication::Success));

    QDomDocument document;
    QString error;
    // Read back from the folder, so the check sees what was saved and not what the test wrote.
    QVERIFY2(ConfigurationStore::read(folder(), &document, &error), qPrintable(error));
    const CheckReport report = ConfigurationCheck::run(folder(), document);
    const CheckReport::Status expected = warned ? CheckReport::Warning : CheckReport::Ok;
    // Counts the two items looked for. Without it the loop would pass on a report that contains
    // neither.
    int seen = 0;
    for (const CheckReport::Item& item : report.items) {
        if (item.id != "discovery.settings" && item.id != "discovery.trusted")
            continue;
        ++seen;
        QCOMPARE(int(item.status), int(expected));
        QCOMPARE(item.reason.contains("is trusted, but"), warned);
        // Advice goes with a warning and is absent from an item that is Ok.
        QCOMPARE(item.advice.isEmpty(), !warned);
    }
    QCOMPARE(seen, 2);
}

QTEST_MAIN(tst_DiscoveryComplete)
#include "tst_discoverycomplete.moc"
