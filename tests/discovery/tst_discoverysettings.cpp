// The discovery server's ualds.ini and certificate as they may be found on a
// machine: read in every encoding Windows editors write, every refusal names
// its cause, and a certificate that is expired or weak is still exchanged but
// told on the page and in the save's box.
#include <DiscoveryServerSettings.h>
#include <DiscoveryTrustExchange.h>
#include <UAServerGlobals.h>
#include <UAServerSection.h>

#include "PluginFixture.h"
#include "SectionXml.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <sys/stat.h>

using S = UAServerSection;

namespace {

// How a file the settings lead to is broken.
enum class Breakage
{
    // For a row that brings about its fault by other means. breakFile() would still remove the
    // path.
    None,
    Missing,
    TooLarge,
    Loop,
    Folder,
    Fifo,
    // A link to /dev/null, so a device is met where a file is expected.
    Device,
    // Plain text. It also serves where a folder is expected, as for the trust list.
    NotCertificate,
    BadEncoding
};

// Puts the breakage in place of path; true when it could.
bool breakFile(const QString& path, Breakage breakage)
{
    // Clears the way, since link() and mkfifo() do not replace an existing file. The result is not
    // looked at because the path may not exist yet. A folder is not removed by this; the caller
    // has to do that.
    QFile::remove(path);
    switch (breakage) {
    case Breakage::None:
        return true;
    case Breakage::Missing:
        return !QFileInfo::exists(path);
    // One byte over the limit, the smallest size to be refused: 1048576 + 1 = 1048577, the figure
    // the rows quote.
    case Breakage::TooLarge:
        return TestFiles::write(path,
                                QByteArray(DiscoveryServerSettings::SettingsReadLimit + 1, ';'));
    // Two links that point at each other, so following either never arrives at a file.
    case Breakage::Loop:
        return QFile::link(path + ".other", path) && QFile::link(path, path + ".other");
    case Breakage::Folder:
        return QDir().mkpath(path);
    // An ordinary open for reading waits on a FIFO until somebody writes to it, so code that
    // opened it before looking at its kind would hang here.
    case Breakage::Fifo:
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    case Breakage::Device:
        return QFile::link(QStringLiteral("/dev/null"), path);
    case Breakage::NotCertificate:
        return TestFiles::write(path, "-----BEGIN NOTHING-----\n");
    // 0xC3 opens a two-byte UTF-8 sequence, but 0x28 is "(" and cannot continue it.
    case Breakage::BadEncoding:
        return TestFiles::write(path, "[PKI]\nCertificateFile=\xC3\x28\n");
    }
    // Reached by a number outside the enumeration alone, which the cast from int in refusals()
    // would let through.
    return false;
}

} // namespace

// The fixture supplies the temporary folder, the plugin, its document and the recorded message
// boxes. Most tests here call DiscoveryTrustExchange directly; pageAndSaveTell() goes through the
// plugin.
class tst_DiscoverySettings : public QObject, protected PluginFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void encodings_data();
    void encodings();
    void refusals_data();
    void refusals();
    void certificateWarnings_data();
    void certificateWarnings();
    void pageAndSaveTell_data();
    void pageAndSaveTell();

private:
    QString ini() const
    {
        return m_dir->filePath("allusers/OPC Foundation/UA/Discovery/ualds.ini");
    }
    // Files of the discovery server's side, its own trust list among them.
    QString lds(const QString& name) const { return m_dir->filePath("lds/" + name); }
    // Our side: where the exchange puts the discovery server's certificate. Not to be confused
    // with lds("trusted"), which receives ours.
    QString trusted() const { return configFolder() + "/PKI_SECURITY/trusted"; }
    // The test's discovery server with the older keys, its certificate spec.
    void writeServer(const TestCertificates::Profile& spec = TestCertificates::Profile());
    // Prepares our side as well, so a test needs to set up the discovery server only.
    DiscoveryTrustExchange::Result exchange();
};

void tst_DiscoverySettings::init()
{
    startPlugin();
}

void tst_DiscoverySettings::cleanup()
{
    stopPlugin();
}

void tst_DiscoverySettings::writeServer(const TestCertificates::Profile& spec)
{
    QVERIFY(QDir().mkpath(lds("trusted")));
    // The settings below do not use the store. Its folders are made for the rows of refusals()
    // that switch to CertificateStorePath, and so that a stray certificate in them would be
    // noticed.
    QVERIFY(QDir().mkpath(lds("store/own/certs")));
    QVERIFY(QDir().mkpath(lds("store/trusted/certs")));
    QVERIFY(TestFiles::write(lds("own/lds.der"), TestCertificates::der(spec)));
    QVERIFY(TestFiles::write(ini(), QStringLiteral("[PKI]\nCertificateFile=%1\nTrustListPath=%2\n")
                                        .arg(lds("own/lds.der"), lds("trusted"))
                                        .toUtf8()));
}

DiscoveryTrustExchange::Result tst_DiscoverySettings::exchange()
{
    QDir folder(configFolder());
    folder.mkpath(QStringLiteral("PKI_SECURITY/trusted"));
    // The exchange keeps the file name, so the tests look for "server.der" in the discovery
    // server's trust list.
    const QString ours = m_dir->filePath("server.der");
    TestCertificates::Profile server;
    server.commonName = QStringLiteral("Line_3");
    TestFiles::write(ours, TestCertificates::der(server));
    return DiscoveryTrustExchange::exchange(folder, ours);
}

void tst_DiscoverySettings::encodings_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<bool>("found");
    QTest::newRow("UTF-8") << "utf-8" << true;
    QTest::newRow("UTF-8 with a byte order mark") << "utf-8 bom" << true;
    QTest::newRow("UTF-16 LE with a byte order mark") << "utf-16le" << true;
    QTest::newRow("UTF-16 BE with a byte order mark") << "utf-16be" << true;
    QTest::newRow("invalid") << "invalid" << false;
}

void tst_DiscoverySettings::encodings()
{
    QFETCH(QString, encoding);
    QFETCH(bool, found);
    // Provides the certificate and a valid ualds.ini, which the bytes under test then replace.
    writeServer();
    // A trust list in a folder whose name is not plain ASCII.
    const QString trustList = lds("Vertrauensw\u00fcrdig");
    QVERIFY(QDir().mkpath(trustList));
    // Line ends as Windows writes them, a comment before the section and quotes around one of the
    // two paths: the reader has to cope with these in whatever encoding.
    const QString text =
        QStringLiteral("; written by Notepad\r\n[PKI]\r\nCertificateFile=\"%1\"\r\n"
                       "TrustListPath=%2\r\n")
            .arg(lds("own/lds.der"), trustList);
    // Stays as it is for the "utf-8" row.
    QByteArray bytes = text.toUtf8();
    if (encoding == "utf-8 bom")
        bytes.prepend("\xEF\xBB\xBF");
    else if (encoding == "utf-16le" || encoding == "utf-16be")
        bytes = TestFiles::utf16(text, encoding == "utf-16le");
    else if (encoding == "invalid")
        bytes = text.toLatin1(); // the ü alone is no UTF-8
    QVERIFY(TestFiles::write(ini(), bytes));

    const DiscoveryTrustExchange::Layout layout = DiscoveryTrustExchange::locate();
    if (found) {
        QVERIFY2(layout.problem.isEmpty(), qPrintable(layout.problem));
        // The path is expected without the quotes it has in the file.
        QCOMPARE(layout.certificate, lds("own/lds.der"));
        QCOMPARE(layout.trustList, trustList);
        QVERIFY(layout.warning.isEmpty());
        QVERIFY(exchange().ok);
        // Finding the certificate in this very folder shows that its name was decoded correctly,
        // beyond what locate() reported.
        QCOMPARE(TestFiles::entries(trustList), QStringList{"server.der"});
    } else {
        QVERIFY2(layout.problem.contains("neither UTF-8 text nor UTF-16 text with a byte order "
                                         "mark"),
                 qPrintable(layout.problem));
        QVERIFY2(layout.problem.contains(ini()), qPrintable(layout.problem));
    }
}

void tst_DiscoverySettings::refusals_data()
{
    // Chooses which path refusals() breaks; "store two" breaks none and adds certificates instead.
    QTest::addColumn<QString>("target"); // settings, certificate, store certificate, trust list
    // Carried as a number, since the enumeration is not declared to Qt's meta-type system;
    // refusals() casts it back.
    QTest::addColumn<int>("breakage");
    QTest::addColumn<QString>("reason");
    struct Row
    {
        const char* name;
        const char* target;
        Breakage breakage;
        // Part of the expected message. It has to appear both in what locate() reports and in the
        // reason of the refused exchange.
        const char* reason;
    };
    const Row rows[] = {
        {"settings too large", "settings", Breakage::TooLarge,
         "is 1048577 bytes long, more than the limit of 1048576 bytes"},
        {"settings in a link loop", "settings", Breakage::Loop, "link that leads round in a loop"},
        {"settings a folder", "settings", Breakage::Folder, "is a folder, not a file"},
        {"settings a FIFO", "settings", Breakage::Fifo, "is a named pipe (FIFO), not a file"},
        {"settings /dev/null", "settings", Breakage::Device, "is a device, not a file"},
        {"settings missing", "settings", Breakage::Missing, "No discovery server found: "},
        {"settings in no readable encoding", "settings", Breakage::BadEncoding,
         "neither UTF-8 text nor UTF-16 text"},
        {"certificate too large", "certificate", Breakage::TooLarge,
         "is 1048577 bytes long, more than the limit of 1048576 bytes"},
        {"certificate in a link loop", "certificate", Breakage::Loop,
         "link that leads round in a loop"},
        {"certificate a folder", "certificate", Breakage::Folder, "is a folder, not a file"},
        {"certificate a FIFO", "certificate", Breakage::Fifo, "is a named pipe (FIFO), not a file"},
        {"certificate /dev/null", "certificate", Breakage::Device, "is a device, not a file"},
        {"certificate missing", "certificate", Breakage::Missing, "does not exist"},
        {"certificate not a certificate", "certificate", Breakage::NotCertificate,
         "is not a certificate"},
        {"store's certificate a FIFO", "store certificate", Breakage::Fifo,
         "is a named pipe (FIFO), not a file"},
        {"store's certificate a folder", "store certificate", Breakage::Folder,
         "is a folder, not a file"},
        {"store with two certificates, none of the usual name", "store two", Breakage::None,
         "holds 2 certificates and none is named ualdscert.der"},
        {"trust list a file", "trust list", Breakage::NotCertificate, "is not a folder"},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.target << int(row.breakage) << row.reason;
}

void tst_DiscoverySettings::refusals()
{
    QFETCH(QString, target);
    QFETCH(int, breakage);
    QFETCH(QString, reason);
    // Starts from a discovery server in order and then breaks one thing, so the refusal can have
    // one cause only.
    writeServer();
    const QByteArray good = TestCertificates::der(TestCertificates::Profile());
    // The newer way of naming the certificate: a store folder, in whose own/certs it is looked
    // for. Written over ualds.ini, it takes the place of the two older keys.
    const QString storeSettings =
        QStringLiteral("[PKI]\nCertificateStorePath=%1\n").arg(lds("store"));
    // The path that gets broken and that the message must name. It stays empty for "store two",
    // where both steps are skipped.
    QString broken;
    if (target == "settings") {
        broken = ini();
    } else if (target == "certificate") {
        broken = lds("own/lds.der");
    } else if (target == "store certificate") {
        QVERIFY(TestFiles::write(ini(), storeSettings.toUtf8()));
        // The name looked for first in a store. Here something stands under it that is no readable
        // file.
        broken = lds("store/own/certs/ualdscert.der");
    } else if (target == "store two") {
        QVERIFY(TestFiles::write(ini(), storeSettings.toUtf8()));
        // Two files of which neither has the usual name, so there is nothing to choose by. That
        // both hold the same certificate does not matter; the message counts files.
        QVERIFY(TestFiles::write(lds("store/own/certs/a.der"), good));
        QVERIFY(TestFiles::write(lds("store/own/certs/b.der"), good));
    } else if (target == "trust list") {
        // The folder has to go before breakFile() can write a plain file under its name, as
        // QFile::remove() does not delete folders.
        QVERIFY(QDir(lds("trusted")).removeRecursively());
        broken = lds("trusted");
    }
    if (!broken.isEmpty())
        QVERIFY(breakFile(broken, Breakage(breakage)));

    const DiscoveryTrustExchange::Layout layout = DiscoveryTrustExchange::locate();
    QVERIFY2(layout.problem.contains(reason), qPrintable(layout.problem));
    // A cause without its path would leave the user searching, so the message must contain both.
    if (!broken.isEmpty())
        QVERIFY2(layout.problem.contains(broken), qPrintable(layout.problem));
    // The exchange refuses with the same cause, and nothing of it is trusted.
    const DiscoveryTrustExchange::Result result = exchange();
    QVERIFY(!result.ok);
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    // Checked in rows with the older keys too, where the store is not named in the settings and
    // must stay empty as well.
    QVERIFY(TestFiles::entries(lds("store/trusted/certs")).isEmpty());
    // With the trust list alone broken, the discovery server's certificate is still readable, so
    // that row makes no statement about our folder.
    if (target != "trust list")
        QVERIFY(TestFiles::entries(trusted()).isEmpty());
}

void tst_DiscoverySettings::certificateWarnings_data()
{
    // Both limits count in days from today, negative ones lying in the past: -400 and -10 make a
    // certificate that ended ten days ago, 10 and 400 one that starts in ten days.
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<int>("keyBits");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("warning"); // part of the warning; empty: none
    QTest::newRow("expired") << -400 << -10 << 2048 << "SHA256"
                             << "is trusted, but it expired on";
    QTest::newRow("not yet valid") << 10 << 400 << 2048 << "SHA256"
                                   << "is trusted, but it is valid only from";
    // From here on the validity is in order, and one other property at a time is weak.
    QTest::newRow("1024 bits") << -1 << 365 << 1024 << "SHA256"
                               << "is trusted, but key shorter than 2048 bits";
    QTest::newRow("SHA-1 signature") << -1 << 365 << 2048 << "SHA1"
                                     << "is trusted, but SHA-1 signature";
    QTest::newRow("good") << -1 << 365 << 2048 << "SHA256"
                          << "";
}

void tst_DiscoverySettings::certificateWarnings()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(int, keyBits);
    QFETCH(QString, hash);
    QFETCH(QString, warning);
    TestCertificates::Profile spec;
    spec.commonName = QStringLiteral("UA Local Discovery Server");
    spec.fromDays = fromDays;
    spec.toDays = toDays;
    spec.keyBits = keyBits;
    // Has to outlive the use of spec, which is given a pointer into it.
    const QByteArray hashName = hash.toLatin1();
    spec.hash = hashName.constData();
    const QByteArray certificate = TestCertificates::der(spec);
    writeServer(spec);
    // Replaces the certificate writeServer() made from the same spec, so that the file holds
    // exactly the bytes compared below.
    QVERIFY(TestFiles::write(lds("own/lds.der"), certificate));

    const DiscoveryTrustExchange::Layout layout = DiscoveryTrustExchange::locate();
    // A warning is not a problem: the layout stays usable, and the two are reported in separate
    // fields.
    QVERIFY2(layout.problem.isEmpty(), qPrintable(layout.problem));
    if (warning.isEmpty()) {
        QVERIFY2(layout.warning.isEmpty(), qPrintable(layout.warning));
    } else {
        QVERIFY2(layout.warning.contains(warning), qPrintable(layout.warning));
        // The warning names the file, so the reader knows which certificate to renew.
        QVERIFY2(layout.warning.contains(lds("own/lds.der")), qPrintable(layout.warning));
    }
    // It is the discovery server's own: exchanged all the same.
    const DiscoveryTrustExchange::Result result = exchange();
    QVERIFY2(result.ok, qPrintable(result.reason));
    QCOMPARE(TestFiles::read(trusted() + "/lds.der"), certificate);
    // Both directions are checked: theirs has come to us unchanged, and ours is the single entry
    // in their list.
    QCOMPARE(TestFiles::entries(lds("trusted")), QStringList{"server.der"});
}

void tst_DiscoverySettings::pageAndSaveTell_data()
{
    QTest::addColumn<int>("toDays");
    QTest::addColumn<int>("keyBits");
    QTest::addColumn<bool>("warned");
    QTest::newRow("expired") << -10 << 2048 << true;
    QTest::newRow("1024 bits") << 365 << 1024 << true;
    QTest::newRow("good") << 365 << 2048 << false;
}

void tst_DiscoverySettings::pageAndSaveTell()
{
    QFETCH(int, toDays);
    QFETCH(int, keyBits);
    QFETCH(bool, warned);
    // Must come before the certificate is written, which takes the place of lds/own/lds.der, and
    // before the plugin loads the document.
    installDiscoveryServer();
    TestCertificates::Profile spec;
    spec.commonName = QStringLiteral("UA Local Discovery Server");
    spec.fromDays = -400;
    spec.toDays = toDays;
    spec.keyBits = keyBits;
    const QByteArray certificate = TestCertificates::der(spec);
    QVERIFY(TestFiles::write(m_dir->filePath("lds/own/lds.der"), certificate));
    // Taken from the source of the message, so the page and the save's box are held to the same
    // sentence, date and path included, without the wording being repeated here.
    const QString warning = DiscoveryTrustExchange::locate().warning;
    // Makes sure the row has the effect it claims; otherwise two empty texts would agree below.
    QCOMPARE(!warning.isEmpty(), warned);

    auto* plugin = static_cast<TRV_CFG_PluginInterface*>(m_plugin);
    auto* page = plugin->getWidget();
    // Without a certificate pair in the document, loading issues one, and with it comes the
    // exchange that the checks below look for.
    m_doc = SectionXml()
                .set("Identity", "UAServerHostName", g_localHostName)
                .remove("Certificates", "ApplicationCertificate")
                .remove("Certificates", "ApplicationPrivateKey")
                .document();
    QCOMPARE(plugin->loadConfiguration(&m_doc), TRV_CFG_S_OK);
    // A QDomElement refers to the document's own node, so root also shows what the plugin changes
    // later, as the last check needs.
    const QDomElement root = m_doc.documentElement();
    // Exchanged at the issue, and registration stays on.
    QVERIFY(S::discoveryRegistrationEnabled(root));
    QCOMPARE(TestFiles::read(configFolder() + "/PKI_SECURITY/trusted/lds.der"), certificate);
    QCOMPARE(discoveryTrusts().size(), 1);

    // Found by its object name, so renaming the label in the page breaks this lookup; the check
    // that follows reports that instead of using a null pointer.
    auto* line = page->findChild<QLabel*>(QStringLiteral("m_pDiscoveryStatusLabel"));
    QVERIFY(line);
    QCOMPARE(line->text(), warning);
    // isHidden() and not isVisible(): the test does not show the page, and a widget inside a
    // window that is not shown counts as not visible whatever its own setting.
    QCOMPARE(line->isHidden(), !warned);

    // Drops the boxes that loading may have raised, so what is counted below comes from the save.
    m_boxes->clear();
    QCOMPARE(plugin->saveConfiguration(configFolder()), TRV_CFG_S_OK);
    QStringList told;
    // Boxes of other kinds are passed over; the save may raise them without failing the test.
    for (const RecordingMessagePresenter::Box& box : m_boxes->boxes) {
        if (box.kind == CfgMessagePresenter::Warning)
            told << box.text;
    }
    // Compares the whole list, so the warning must come exactly once, and a good certificate must
    // cause no warning box.
    QCOMPARE(told, warned ? QStringList{warning} : QStringList());
    // The warning leaves the setting alone: registration is still on after the save.
    QVERIFY(S::discoveryRegistrationEnabled(root));
}

QTEST_MAIN(tst_DiscoverySettings)
#include "tst_discoverysettings.moc"
