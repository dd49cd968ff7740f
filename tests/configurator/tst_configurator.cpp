// The configurator program as a user or a script runs it: the real binary on
// copies of the example configuration.
#include <UAServerSection.h>

#include "TinyFileSystem.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QSet>
#include <QSysInfo>
#include <QTemporaryDir>

#include <ProcessInfo.h>
#include <QtTest>
#include <TestCertificates.h>
#include <TestFiles.h>
#include <TestMessages.h>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using S = UAServerSection;

namespace {

// Outcome of one finished program run. The defaults read as a crash with code -1, so a Run that
// was never filled in cannot pass for a success.
struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

QString program()
{
    // The program is looked up in the directory of the test binary itself, so both have to be
    // built into the same place.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/configurator");
}

// Creates the parent folders as needed and replaces whatever the file held. QVERIFY in a helper
// returns from the helper only: when the open fails the test is marked as failed, but the calling
// function goes on with its next line.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every file below folder with its content hash and modification time.
QStringList snapshot(const QString& folder)
{
    QStringList lines;
    // Hidden entries are asked for so that a leftover such as .configuration.lock shows up as a
    // difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        QString line = QDir(folder).relativeFilePath(it.filePath());
        // Files get their hash and time, folders only their name. A lock file that is created and
        // removed again changes the time of its folder, and that alone must not count as a change.
        if (it.fileInfo().isFile())
            line += QLatin1Char(' ') +
                    QString::fromLatin1(QCryptographicHash::hash(TestFiles::read(it.filePath()),
                                                                 QCryptographicHash::Sha1)
                                            .toHex()) +
                    QLatin1Char(' ') +
                    QString::number(it.fileInfo().lastModified().toMSecsSinceEpoch());
        lines << line;
    }
    // QDirIterator promises no order, so the lines are sorted to make two snapshots comparable as
    // lists.
    lines.sort();
    return lines;
}

} // namespace

class tst_Configurator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void helpNamesTheDefaults();
    void completeEmptyDocument();
    void secondRunChangesNothing();
    void defaultPortOption();
    void refusedValidationWritesNothing_data();
    void refusedValidationWritesNothing();
    void badConfiguration_data();
    void badConfiguration();
    void foreignPlugin_data();
    void foreignPlugin();
    void badCommandLine_data();
    void badCommandLine();
    void screenshotShowsTheExample();
    void withoutDisplay_data();
    void withoutDisplay();
    void fullFileSystemKeepsTheDocument();
    void unwritableFolderStopsBeforeTheLoad();
    void lockedConfiguration_data();
    void lockedConfiguration();
    void twoRunsAtOnce();
    void badDocumentIsRefusedWithItsPlace_data();
    void badDocumentIsRefusedWithItsPlace();
    void headlessRunsPrintOnlyTheirOwn_data();
    void headlessRunsPrintOnlyTheirOwn();
    void rootRunWritesForTheConfigurationsAccount();
    void renewalWithOwnOnAnotherFileSystem();

private:
    Run run(const QStringList& arguments);
    Run run(const QStringList& arguments, const QProcessEnvironment& environment);
    // Dereferences m_dir, so this and example() may be called only between init() and cleanup();
    // the _data functions run outside that span.
    QString configurations() const { return m_dir->filePath(QStringLiteral("configurations")); }
    QString example() const { return configurations() + QStringLiteral("/BottlingLine"); }
    QString makeConfiguration(const QString& name, const QByteArray& document);
    QDomDocument readDocument(const QString& folder);

    // Holds everything a test writes. It is null before the first init() and again after each
    // cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    // Rebuilt by init() for each test row; a test that needs other variables changes a copy and
    // passes it to the second run() overload.
    QProcessEnvironment m_environment;
};

void tst_Configurator::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the test functions, so a missing binary is
    // reported once with its path and not as a failure of each test.
    QVERIFY2(QFileInfo(program()).isExecutable(), qPrintable(program()));
}

void tst_Configurator::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    TestFiles::copyTree(QStringLiteral(TRV_EXAMPLES_DIR "/configurations"), configurations());
    QVERIFY(QFile::exists(example() + QStringLiteral("/configuration.xml")));

    // The program finds the generator next to itself; the discovery server is a
    // stand-in of this test with its own certificate and trust folder.
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.remove(QStringLiteral("COMMONPROGRAMFILES"));
    const QString allUsers = m_dir->filePath(QStringLiteral("allusers"));
    m_environment.insert(QStringLiteral("ALLUSERSPROFILE"), allUsers);
    writeFile(m_dir->filePath(QStringLiteral("lds/own/lds.der")),
              TestCertificates::der(TestCertificates::Profile()));
    QDir().mkpath(m_dir->filePath(QStringLiteral("lds/trusted")));
    writeFile(allUsers + QStringLiteral("/OPC Foundation/UA/Discovery/ualds.ini"),
              QStringLiteral("[PKI]\nCertificateFile=\"%1\"\nTrustListPath=%2\n")
                  .arg(m_dir->filePath(QStringLiteral("lds/own/lds.der")),
                       m_dir->filePath(QStringLiteral("lds/trusted")))
                  .toUtf8());
}

void tst_Configurator::cleanup()
{
    // Destroying the QTemporaryDir removes the folder with all its content. Qt Test calls
    // cleanup() after a failed row too.
    m_dir.reset();
}

Run tst_Configurator::run(const QStringList& arguments)
{
    return run(arguments, m_environment);
}

Run tst_Configurator::run(const QStringList& arguments, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Relative arguments such as the "x" in badCommandLine() are resolved inside the temporary
    // folder and not wherever the test was started.
    process.setWorkingDirectory(m_dir->path());
    process.start(program(), arguments);
    Run result;
    // Allows three minutes. A program that hangs is killed and then waited for, so its exit status
    // becomes CrashExit, which the tests comparing with NormalExit report as a failure.
    if (!process.waitForFinished(180000)) {
        process.kill();
        process.waitForFinished();
    }
    result.exitCode = process.exitCode();
    result.exitStatus = process.exitStatus();
    result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.err = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// Returns the folder, which is what the program takes as its argument, and not the path of the
// document in it. A configuration of the same name has its document replaced.
QString tst_Configurator::makeConfiguration(const QString& name, const QByteArray& document)
{
    const QString folder = configurations() + QLatin1Char('/') + name;
    writeFile(folder + QStringLiteral("/configuration.xml"), document);
    return folder;
}

QDomDocument tst_Configurator::readDocument(const QString& folder)
{
    QDomDocument document;
    // The result of the parse is not looked at: text that does not parse leaves an empty document,
    // whose root element is null, and the caller's comparisons then fail.
    document.setContent(TestFiles::read(folder + QStringLiteral("/configuration.xml")));
    return document;
}

void tst_Configurator::helpNamesTheDefaults()
{
    const Run r = run({QStringLiteral("--help")});
    QCOMPARE(r.exitCode, 0);
    // cleanPath() resolves the "..": a test binary in /b/bin gives /b. The defaults are expected
    // there even though init() has set ALLUSERSPROFILE to another folder, so the help must name
    // the built-in defaults and not the values in force.
    const QString build = QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..");
    QVERIFY2(r.out.contains(build + "/CommonProgramFiles"), qPrintable(r.out));
    QVERIFY(r.out.contains(build + "/AllUsersProfile"));
    QVERIFY(r.out.contains("OPC Foundation/UA/Discovery/ualds.ini"));
    QVERIFY(r.out.contains("--complete"));
    QVERIFY(r.out.contains("--check"));
    QVERIFY(r.out.contains("--json"));
    QVERIFY(r.out.contains("--plugin-dir"));
    QVERIFY(r.out.contains("configuration.xml"));
}

void tst_Configurator::completeEmptyDocument()
{
    // The bare root element leaves every setting to be filled in. The folder name "Plant" matters,
    // because the expected server name and endpoint suffix are derived from it.
    const QString folder = makeConfiguration("Plant", "<TRVConfiguration/>");
    const Run r = run({"--complete", folder});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));

    const QDomDocument document = readDocument(folder);
    const QDomElement root = document.documentElement();
    QVERIFY(!S::uaServer(root).isNull());
    const QDomElement identity = S::identity(root);
    QCOMPARE(identity.attribute(S::UAServerName), S::defaultServerName("Plant"));
    QCOMPARE(identity.attribute(S::UAServerPort), QStringLiteral("4840"));
    QCOMPARE(identity.attribute(S::UAServerEndPointSuffix), S::defaultEndPointSuffix("Plant"));
    QVERIFY(!identity.attribute(S::UAServerHostName).isEmpty());
    QCOMPARE(S::securityPolicies(root)
                 .firstChildElement(S::SecurityPolicy)
                 .attribute(S::SecurityPolicyUri),
             QString(S::policy(S::PolicyNone).uri));
    QCOMPARE(S::tokenPolicies(root).firstChildElement(S::TokenPolicy).attribute(S::TokenType),
             QString(S::TokenTypeAnonymous));

    // The certificate pair, stored relative to the configuration's folder.
    const QDomElement certificates = S::certificates(root);
    const QString certificate = certificates.attribute(S::ApplicationCertificate);
    const QString key = certificates.attribute(S::ApplicationPrivateKey);
    QVERIFY2(certificate.startsWith(S::OwnPathPrefix), qPrintable(certificate));
    QVERIFY(key.startsWith(S::OwnPathPrefix));
    // The stored paths are relative, so they are resolved against the configuration's folder here;
    // a plain QFileInfo would look in the test's own working directory.
    QVERIFY(QFileInfo(QDir(folder).filePath(certificate)).size() > 0);
    QVERIFY(QFileInfo(QDir(folder).filePath(key)).size() > 0);

    // Trust exchanged with the discovery server both ways.
    const QDomElement discovery = S::discoveryRegistration(root);
    QCOMPARE(discovery.attribute(S::Enabled), QString(S::True));
    QCOMPARE(discovery.attribute(S::DiscoveryServerCertificate),
             m_dir->filePath("lds/own/lds.der"));
    QVERIFY(QFile::exists(folder + "/PKI_SECURITY/trusted/lds.der"));
    QVERIFY(QFile::exists(m_dir->filePath("lds/trusted/") + QFileInfo(certificate).fileName()));

    // The summary.
    QVERIFY2(r.out.contains("Endpoint: opc.tcp://" + identity.attribute(S::UAServerHostName) +
                            ":4840/" + S::defaultEndPointSuffix("Plant")),
             qPrintable(r.out));
    QVERIFY(r.out.contains("Security modes: None"));
    QVERIFY(r.out.contains("Security policies: None"));
    QVERIFY(r.out.contains("Token policies: Anonymous"));
    QVERIFY(
        r.out.contains("Certificate file: " + QDir::cleanPath(QDir(folder).filePath(certificate))));
    QVERIFY(r.out.contains("Discovery registration: enabled"));
}

void tst_Configurator::secondRunChangesNothing()
{
    const Run first = run({"--complete", example()});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    QVERIFY(first.out.contains("Security modes: None, Sign, SignAndEncrypt"));
    QVERIFY(first.out.contains("Security policies: None, Basic256Sha256"));
    // Taken after the first run and not before it, since that run may still complete the example.
    // From here on the configuration is expected to be stable.
    const QStringList before = snapshot(example());
    QTest::qWait(20); // a rewrite would show in the modification times

    const Run second = run({"--complete", example()});
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    QCOMPARE(snapshot(example()), before);
    // The summary has to be the same as well, although the second run finds nothing to change.
    QCOMPARE(second.out, first.out);
}

void tst_Configurator::defaultPortOption()
{
    // The document names no port, so the value of the option is what gets filled in; without the
    // option completeEmptyDocument() expects 4840.
    const QString folder = makeConfiguration("Plant", "<TRVConfiguration/>");
    const Run r = run({"--default-port", "4999", "--complete", folder});
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QCOMPARE(S::port(readDocument(folder).documentElement()), QStringLiteral("4999"));
}

void tst_Configurator::refusedValidationWritesNothing_data()
{
    // One value on each side of the accepted range: 80 lies under 1024 and 70000 over 65535. Both
    // are proper integers, so it is the range that refuses them.
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("message");
    QTest::newRow("port below 1024") << "80"
                                     << "Port number must be an integer";
    QTest::newRow("port above 65535") << "70000"
                                      << "Port number must be an integer";
}

void tst_Configurator::refusedValidationWritesNothing()
{
    QFETCH(QString, port);
    QFETCH(QString, message);
    const QByteArray document =
        QStringLiteral("<TRVConfiguration><GW410><UA_Server Enabled=\"true\">"
                       "<Identity UAServerName=\"Line\" UAServerPort=\"%1\"/>"
                       "</UA_Server></GW410></TRVConfiguration>")
            .arg(port)
            .toUtf8();
    const QString folder = makeConfiguration("Line", document);
    const Run r = run({"--complete", folder});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    // Code 2 sets a refused validation apart from the 1 expected for a folder or document that
    // cannot be used at all.
    QCOMPARE(r.exitCode, 2);
    QVERIFY2(r.err.contains("warning: " + message), qPrintable(r.err));
    QVERIFY(r.err.contains("was not saved"));
    // Compared byte for byte, so a document written back with the same meaning but other
    // formatting would fail too.
    QCOMPARE(TestFiles::read(folder + "/configuration.xml"), document);
    QVERIFY(!r.out.contains("Endpoint:"));
}

void tst_Configurator::badConfiguration_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "missing"
                                    << "does not exist";
    QTest::newRow("a file, not a folder") << "file"
                                          << "is not a folder";
    QTest::newRow("no document") << "nodocument"
                                 << "holds no configuration document";
    QTest::newRow("not XML") << "notxml"
                             << "is not an XML document";
    QTest::newRow("empty file") << "empty"
                                << "is not an XML document";
    QTest::newRow("wrong root") << "wrongroot"
                                << "its root element is <Other>, expected <TRVConfiguration>";
    QTest::newRow("unreadable document") << "unreadable"
                                         << "cannot be read";
}

void tst_Configurator::badConfiguration()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    // The "missing" row matches none of the branches below, so this folder is never created for
    // it.
    const QString folder = configurations() + "/Bad";
    QByteArray content;
    // Puts a regular file at the path where the program expects the configuration's folder.
    if (setup == "file") {
        writeFile(folder, "a file");
    } else if (setup == "nodocument") {
        QDir().mkpath(folder);
    } else if (setup == "notxml") {
        content = "this is not XML";
    } else if (setup == "empty") {
        // Written at once, because an empty content variable means further down that there is
        // nothing to write.
        writeFile(folder + "/configuration.xml", QByteArray());
    } else if (setup == "wrongroot") {
        content = "<Other><GW410/></Other>";
    } else if (setup == "unreadable") {
        // Root reads any file; a folder in the document's place cannot be read.
        QDir().mkpath(folder + "/configuration.xml");
    }
    if (!content.isEmpty())
        writeFile(folder + "/configuration.xml", content);
    // For a path that does not exist, or that is a file, there is nothing to list, and the
    // comparison at the end is made only when the path is a folder.
    const QStringList before = QFileInfo::exists(folder) ? snapshot(folder) : QStringList();

    const Run r = run({"--complete", folder});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The refusal has to go to standard error alone, so that a script reading standard output gets
    // nothing it could take for a result.
    QVERIFY(r.out.isEmpty());
    if (QFileInfo::exists(folder) && QFileInfo(folder).isDir())
        QCOMPARE(snapshot(folder), before);
}

void tst_Configurator::foreignPlugin_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("no plug-in") << "missing"
                                << "does not exist";
    QTest::newRow("text file named .so") << "text"
                                         << "carries no plug-in metadata";
    QTest::newRow("other shared library") << "library"
                                          << "carries no plug-in metadata";
    QTest::newRow("other Qt plug-in") << "qtplugin"
                                      << "its interface id is";
    QTest::newRow("other product's keys") << "WrongKeysPlugin"
                                          << "do not contain \"TRMax\"";
    QTest::newRow("not our interface") << "WrongInterfacePlugin"
                                       << "does not implement the configurator plug-in interface";
}

void tst_Configurator::foreignPlugin()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QString pluginDir = m_dir->filePath("plugins");
    // The foreign files are given the name the program loads, so they are refused for their
    // content and not overlooked for their name.
    const QString target = pluginDir + "/TRV_DD_UAServer.so";
    QDir().mkpath(pluginDir);
    if (setup == "text") {
        writeFile(target, "not a library\n");
    } else if (setup == "library") {
        // A genuine shared library, unlike the text file, but one without Qt plug-in metadata;
        // both rows expect the same message.
        QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/libTRV_CM_Util.so", target));
    } else if (setup == "qtplugin") {
        // Qt's own offscreen platform plug-in does carry metadata, but for another interface, so
        // the refusal has to come from the interface id check.
        const QString offscreen =
            QLibraryInfo::location(QLibraryInfo::PluginsPath) + "/platforms/libqoffscreen.so";
        QVERIFY2(QFile::copy(offscreen, target), qPrintable(offscreen));
    } else if (setup != "missing") {
        // The remaining two setups are names of subfolders with prebuilt plug-ins, so nothing is
        // copied and the plug-in folder moves there.
        pluginDir = QStringLiteral(TRV_FAKE_PLUGINS_DIR "/") + setup;
    }
    const QByteArray before = TestFiles::read(example() + "/configuration.xml");

    const Run r = run({"--plugin-dir", pluginDir, "--complete", example()});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // The message must give the full path of the refused file. pluginDir may have been changed
    // above, so the path is put together again here and target is not used.
    QVERIFY(r.err.contains(pluginDir + "/TRV_DD_UAServer.so"));
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), before);
}

void tst_Configurator::badCommandLine_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");
    // The folder "x" does not exist, and that alone would also end in code 1. The expected text
    // proves that the wrong option is what gets reported.
    QTest::newRow("port not a number")
        << QStringList{"--default-port", "abc", "--complete", "x"} << "default port";
    QTest::newRow("port out of range")
        << QStringList{"--default-port", "0", "--complete", "x"} << "default port";
    QTest::newRow("unknown language")
        << QStringList{"--language", "fr", "--complete", "x"} << "Unknown language";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << "frobnicate";
    QTest::newRow("complete and a window folder")
        << QStringList{"--complete", "x", "y"} << "runs without a window";
}

void tst_Configurator::badCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Run r = run(arguments);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
}

void tst_Configurator::screenshotShowsTheExample()
{
    const QByteArray before = TestFiles::read(example() + "/configuration.xml");
    const QString file = m_dir->filePath("shot.png");
    const Run r = run({"--screenshot", file, example()});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QVERIFY2(r.exitCode == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains("Screenshot: " + file), qPrintable(r.out));
    const QImage image(file);
    QVERIFY(!image.isNull());
    QVERIFY(image.width() > 400 && image.height() > 300);
    // The window drawn, not an empty picture of its size.
    QSet<QRgb> colours;
    // Every third pixel in both directions is enough. At the smallest size accepted above, 401 by
    // 301, that is 134 times 101 or 13534 samples, while a picture of one plain colour would leave
    // a single entry in the set.
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() > 100, qPrintable(QString::number(colours.size())));
    // Looking is not saving.
    QCOMPARE(TestFiles::read(example() + "/configuration.xml"), before);
}

void tst_Configurator::withoutDisplay_data()
{
    QTest::addColumn<QStringList>("arguments"); // EXAMPLE: the example's folder
    QTest::addColumn<bool>("display");          // else no display and no platform set
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    QTest::newRow("help with Qt's options")
        << QStringList{"--help-all"} << false << 0 << "--platform"
        << "";
    // The same help is asked for with the environment left as it is, so the answer must not depend
    // on whether a display is set.
    QTest::newRow("help with Qt's options, offscreen")
        << QStringList{"--help-all"} << true << 0 << "--platform"
        << "";
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << false << 1 << ""
                                    << "Unknown option 'frobnicate'";
    QTest::newRow("bad port") << QStringList{"--default-port", "x", "EXAMPLE"} << false << 1 << ""
                              << "default port";
    QTest::newRow("window") << QStringList{"EXAMPLE"} << false << 1 << ""
                            << "The window cannot be shown: no display is set";
    // Completion needs no window, so it has to succeed even with no display set.
    QTest::newRow("completion") << QStringList{"--complete", "EXAMPLE"} << false << 0 << "Saved"
                                << "";
    // The example as shipped names no certificate yet: errors found.
    QTest::newRow("check") << QStringList{"--check", "EXAMPLE"} << false << 4
                           << "[certificate.present]"
                           << "";
}

// Without a display Qt cannot start a window; the program must still answer.
void tst_Configurator::withoutDisplay()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, display);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // The rows are built before init() has made the temporary folder, so they can carry only a
    // placeholder. The pattern is anchored to replace whole arguments, not a part of some longer
    // one.
    arguments.replaceInStrings(QRegularExpression("^EXAMPLE$"), example());
    QProcessEnvironment environment = m_environment;
    if (!display) {
        // QT_QPA_PLATFORM goes too: with a platform such as offscreen chosen there, Qt could open
        // a window without any display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
    }
    const QByteArray before = TestFiles::read(example() + "/configuration.xml");

    const Run r = run(arguments, environment);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    QVERIFY2(r.out.contains(out), qPrintable(r.out));
    QVERIFY2(r.err.contains(err), qPrintable(r.err));
    // Only the completion row is allowed to change the document. The help rows also end with 0,
    // which is why the expected output is part of the condition.
    if (exitCode != 0 || out != QLatin1String("Saved"))
        QCOMPARE(TestFiles::read(example() + "/configuration.xml"), before);
}

// Qt's QSaveFile once reported "Saved" with exit 0 after a full disk had
// emptied the document or cut it at 4096 bytes.
void tst_Configurator::fullFileSystemKeepsTheDocument()
{
    TinyFileSystem disk(m_dir->filePath("tiny"), 1024);
    // Mounting may not be possible where the test runs, and that says nothing about the program,
    // so the test is skipped and not failed.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    const QString folder = disk.path() + "/Plant";
    writeFile(folder + "/configuration.xml", "<TRVConfiguration/>");
    // Runs while there is still room, so that certificate and folders exist and the second run is
    // left with little more than the document to write.
    const Run first = run({"--complete", folder});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    // Completing adds this attribute again, so the next run must write.
    QByteArray document = TestFiles::read(folder + "/configuration.xml");
    document.replace(" UseUniqueNamespace=\"false\"", "");
    writeFile(folder + "/configuration.xml", document);
    // One block is left: the lock takes it, and the new document finds none.
    QVERIFY(disk.fillButOneBlock());

    const Run r = run({"--complete", folder});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    // Expects the system's own text for ENOSPC, so the reason reaches the user and not just the
    // fact that saving failed.
    QVERIFY2(r.err.contains(QStringLiteral("\"%1/configuration.xml\" cannot be written: %2")
                                .arg(folder, qt_error_string(ENOSPC))),
             qPrintable(r.err));
    QVERIFY(r.err.contains("The document on disk is unchanged."));
    QVERIFY2(!r.out.contains("Saved"), qPrintable(r.out));
    QCOMPARE(TestFiles::read(folder + "/configuration.xml"), document);
    // Hidden files are included and folders are not: neither the lock file nor a half-written
    // temporary file may remain beside the document, while the PKI folder is of no concern here.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"configuration.xml"});
}

// The plug-in's load may issue a certificate; a configuration whose
// document cannot be written is refused before it, so nothing is issued.
void tst_Configurator::unwritableFolderStopsBeforeTheLoad()
{
    const QByteArray document = "<TRVConfiguration/>";
    QString folder;
    std::unique_ptr<TinyFileSystem> configuration;
    // Declared after the outer file system and therefore destroyed before it, which matters
    // because its mount point lies inside the other one.
    std::unique_ptr<TinyFileSystem> pki;
    if (::geteuid() == 0) {
        // Root writes into any folder: a read-only file system holds the
        // document, a writable one the PKI tree inside it.
        configuration.reset(new TinyFileSystem(m_dir->filePath("Plant"), 256));
        if (!configuration->isMounted())
            QSKIP(qPrintable(configuration->skipReason()));
        folder = configuration->path();
        writeFile(folder + "/configuration.xml", document);
        // The mount point has to be made before the remount, since no folder can be created on the
        // file system afterwards.
        QVERIFY(QDir().mkpath(folder + "/PKI_SECURITY"));
        QVERIFY(configuration->remountReadOnly());
        pki.reset(new TinyFileSystem(folder + "/PKI_SECURITY", 256));
        QVERIFY(pki->isMounted());
    } else {
        folder = makeConfiguration("Plant", document);
        // Made while the folder is still writable, and it stays writable itself. A certificate
        // could thus be issued into it, so finding it empty at the end shows that the program
        // stopped before trying.
        QVERIFY(QDir().mkpath(folder + "/PKI_SECURITY"));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    }

    const Run r = run({"--complete", folder});
    // Write permission is given back before the first check, because a failing check returns at
    // once and cleanup() could then not delete the content of the folder.
    if (::geteuid() != 0)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(r.err.contains(QStringLiteral("cannot be locked")), qPrintable(r.err));
    QCOMPARE(TestFiles::read(folder + "/configuration.xml"), document);
    QCOMPARE(snapshot(folder + "/PKI_SECURITY"), QStringList());
}

void tst_Configurator::lockedConfiguration_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("held by a running configurator")
        << "this" << 1 << "is open in another configurator: tst_configurator (process PID on ";
    // The wall clock was set back 30 s after the lock was taken (a time
    // sync): the lock file looks older than its live owner, which keeps it.
    QTest::newRow("held by a running configurator, clock stepped since")
        << "this, clock stepped" << 1
        << "is open in another configurator: tst_configurator (process PID on ";
    QTest::newRow("left by a process that is gone") << "gone" << 0 << "";
    // Process ids come round again: the id is this test's, of a process of
    // the same program, which started after the file was written.
    QTest::newRow("owner's id taken by a later process") << "reused" << 0 << "";
    QTest::newRow("no owner, long ago") << "empty, old" << 0 << "";
    // An owner holds the file it made while it writes its name: waited for,
    // then refused. One that died before it wrote its name holds nothing.
    QTest::newRow("no owner yet, held")
        << "empty, held" << 1 << "is locked by LOCK, which names no owner";
    QTest::newRow("no owner, just now, held by nobody") << "empty, new" << 0 << "";
}

// A second run on the same folder refuses (naming the other process) and
// leaves everything as it was; a lock nobody holds any more is taken over.
void tst_Configurator::lockedConfiguration()
{
    QFETCH(QString, holder);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const QString lockPath = example() + "/.configuration.lock";
    QLockFile held(lockPath);
    int heldDescriptor = -1; // an flock on the file, as its owner has
    const auto releaseHeld = qScopeGuard([&heldDescriptor] {
        if (heldDescriptor >= 0)
            ::close(heldDescriptor);
    });
    if (holder == "this") {
        QVERIFY(held.tryLock(0));
    } else if (holder == "this, clock stepped") {
        QVERIFY(held.tryLock(0));
        const QDateTime started = ProcessInfo::startTime(QCoreApplication::applicationPid());
        if (!started.isValid())
            QSKIP("this system does not tell when a process started");
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(started.addSecs(-30), QFileDevice::FileModificationTime));
    } else if (holder == "gone") {
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            QLockFile lock(lockPath);
            ::_exit(lock.tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        QVERIFY(QFileInfo::exists(lockPath));
    } else if (holder == "reused") {
        QVERIFY(TestFiles::write(lockPath,
                                 QString::number(QCoreApplication::applicationPid()).toUtf8() +
                                     '\n' + QCoreApplication::applicationFilePath().toUtf8() +
                                     '\n' + QSysInfo::machineHostName().toUtf8() + '\n'));
        QFile file(lockPath);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
    } else {
        writeFile(lockPath, QByteArray());
        if (holder == "empty, held") {
            held.setStaleLockTime(0);
            heldDescriptor = ::open(QFile::encodeName(lockPath).constData(), O_RDONLY | O_CLOEXEC);
            QVERIFY(heldDescriptor >= 0);
            QCOMPARE(::flock(heldDescriptor, LOCK_EX | LOCK_NB), 0);
        }
        if (holder == "empty, old") {
            QFile file(lockPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
        }
    }
    const QStringList before = snapshot(example());

    const Run r = run({"--complete", example()});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QVERIFY2(r.exitCode == exitCode, qPrintable(r.err));
    if (exitCode == 0) {
        QVERIFY(r.out.contains("Saved"));
        QVERIFY(!QFileInfo::exists(lockPath));
        return;
    }
    message.replace("PID", QString::number(QCoreApplication::applicationPid()));
    message.replace("LOCK", lockPath);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(snapshot(example()), before);
}

// Two completions of one folder at once never interleave: each saves or
// refuses, and the document is whole.
void tst_Configurator::twoRunsAtOnce()
{
    const QString folder = makeConfiguration("Plant", "<TRVConfiguration/>");
    QProcess first;
    QProcess second;
    // Both are started before either is waited for, so that they can overlap. run() cannot be used
    // here, as it returns only after its process has ended.
    for (QProcess* process : {&first, &second}) {
        process->setProcessEnvironment(m_environment);
        process->start(program(), {"--complete", folder});
    }
    int saved = 0;
    for (QProcess* process : {&first, &second}) {
        QVERIFY(process->waitForFinished(180000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        const QString err = QString::fromLocal8Bit(process->readAllStandardError());
        if (process->exitCode() == 0)
            ++saved;
        else
            QVERIFY2(process->exitCode() == 1 && err.contains("is open in another configurator"),
                     qPrintable(err));
    }
    // Two successes are allowed, because one process may finish before the other reaches the lock.
    // Two refusals are not: whichever holds the lock has to complete.
    QVERIFY(saved >= 1);
    QVERIFY(!QFileInfo::exists(folder + "/.configuration.lock"));
    // Reading the name back proves that the document parses and was completed, whichever process
    // wrote it last.
    QCOMPARE(S::serverName(readDocument(folder).documentElement()), S::defaultServerName("Plant"));
}

void tst_Configurator::badDocumentIsRefusedWithItsPlace_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("message");
    QTest::newRow("lone surrogate in the server name")
        << QByteArray("<TRVConfiguration><GW410><UA_Server Enabled=\"true\">\n"
                      "<Identity UAServerName=\"Line&#xD800;\"/></UA_Server></GW410>"
                      "</TRVConfiguration>")
        << "Invalid character reference. (line 2, column ";
    // Columns count from one: the root tag takes 18 characters, GW410 7, UA_Server 26 and Identity
    // up to the opening quote 24, together 75. The M is then at 76 and the byte 0xFC at 77.
    QTest::newRow("Latin-1 without a declaration")
        << QByteArray("<TRVConfiguration><GW410><UA_Server Enabled=\"true\">"
                      "<Identity UAServerName=\"M\xFChle\"/></UA_Server></GW410>"
                      "</TRVConfiguration>")
        << "is not valid UTF-8: the byte 0xFC at line 1, column 77";
    QTest::newRow("document type")
        << QByteArray("<!DOCTYPE TRVConfiguration [<!ENTITY n \"Line\">]>\n<TRVConfiguration>"
                      "<GW410><UA_Server><Identity UAServerName=\"&n;\"/></UA_Server></GW410>"
                      "</TRVConfiguration>")
        << "holds a document type declaration (line 1, column ";
    // Well-formed XML, so the depth is the only ground for refusal: with the root element it nests
    // 10,001 levels against the 256 allowed.
    QTest::newRow("10,000 levels") << "<TRVConfiguration>" + QByteArray("<a>").repeated(10000) +
                                          QByteArray("</a>").repeated(10000) + "</TRVConfiguration>"
                                   << "nests its elements deeper than 256 levels";
}

// What the configurator cannot keep as it stands is refused on opening,
// with its place, and nothing is written.
void tst_Configurator::badDocumentIsRefusedWithItsPlace()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, message);
    const QString folder = makeConfiguration("Line", document);
    const Run r = run({"--complete", folder});
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QCOMPARE(r.exitCode, 1);
    // Includes the closing quote and the space after it, so the path has to be quoted in full with
    // the reason following it.
    QVERIFY2(r.err.contains(folder + "/configuration.xml\" "), qPrintable(r.err));
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QCOMPARE(TestFiles::read(folder + "/configuration.xml"), document);
    // The document must be alone in the folder: no lock file, no temporary file and no PKI folder,
    // which shows that the refusal came before anything was issued.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"configuration.xml"});
}

TRV_TEST_GUILESS_MAIN(tst_Configurator)
void tst_Configurator::headlessRunsPrintOnlyTheirOwn_data()
{
    QTest::addColumn<QStringList>("arguments"); // the folder follows
    QTest::newRow("complete") << QStringList{"--complete"};
    QTest::newRow("check") << QStringList{"--check"};
    QTest::newRow("screenshot") << QStringList{"--screenshot", "shot.png"};
}

// Without XDG_RUNTIME_DIR (a service, a cron job) Qt would complain on
// standard error; the run makes a private folder of its own and removes it.
// The plug-in's log lines stay on standard error.
void tst_Configurator::headlessRunsPrintOnlyTheirOwn()
{
    QFETCH(QStringList, arguments);
    QProcessEnvironment environment = m_environment;
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const QString temporary = m_dir->filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    // Without a pair the completion issues one and logs that it did.
    const QDir own(example() + QStringLiteral("/PKI_SECURITY/own"));
    for (const QString& file : own.entryList(QDir::Files))
        QVERIFY(QFile::remove(own.filePath(file)));
    const Run r = run(arguments + QStringList{example()}, environment);
    QCOMPARE(r.exitStatus, QProcess::NormalExit);
    QVERIFY2(r.exitCode == 0 || r.exitCode == 4, qPrintable(r.err));
    QVERIFY2(!r.err.contains(QStringLiteral("XDG_RUNTIME_DIR")), qPrintable(r.err));
    QVERIFY2(!r.out.contains(QStringLiteral("finished successfuly")), qPrintable(r.out));
    QCOMPARE(QDir(temporary).entryList({QStringLiteral("trv-configurator-runtime-*")},
                                       QDir::AllEntries | QDir::Hidden),
             QStringList());
}

namespace {

// Owner and group of a file, as the kernel has them.
QPair<uint, uint> ownerOf(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {uint(-1), uint(-1)};
    return {uint(status.st_uid), uint(status.st_gid)};
}

// The server's name in the example changed: its pair no longer fits, and
// the next completion issues one.
void renameServer(const QString& folder, const QByteArray& from = "Bottling_Line_UA_Server",
                  const QByteArray& to = "Line_2")
{
    const QString path = folder + QStringLiteral("/configuration.xml");
    QByteArray document = TestFiles::read(path);
    QVERIFY(document.contains("UAServerName=\"" + from + '"'));
    document.replace("UAServerName=\"" + from + '"', "UAServerName=\"" + to + '"');
    writeFile(path, document);
}

} // namespace

// Run as root on a service account's configuration (the server runs as that
// account): everything written, the document, the new pair, the folders made
// for it and superseded, stays the account's, and the run says so.
void tst_Configurator::rootRunWritesForTheConfigurationsAccount()
{
    if (::geteuid() != 0)
        QSKIP("needs root: a root run on another account's configuration");
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("no account \"nobody\" on this computer");
    renameServer(example());
    QDir(example() + "/PKI_SECURITY").removeRecursively();
    QProcess chown;
    chown.start("chown",
                {"-R", QStringLiteral("%1:%2").arg(nobody->pw_uid).arg(nobody->pw_gid), example()});
    QVERIFY(chown.waitForFinished());
    QCOMPARE(chown.exitCode(), 0);

    const Run first = run({"--complete", example()});
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    QVERIFY2(first.err.contains("Running as root: files written for nobody"),
             qPrintable(first.err));
    // The next completion sets the first pair aside: superseded is made now.
    renameServer(example(), "Line_2", "Line_3");
    const Run second = run({"--complete", example()});
    QVERIFY2(second.exitCode == 0, qPrintable(second.err));
    const Run third = run({"--complete", example()});
    QVERIFY2(third.exitCode == 0, qPrintable(third.err));

    const QPair<uint, uint> account{uint(nobody->pw_uid), uint(nobody->pw_gid)};
    QStringList checked;
    QDirIterator it(example(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QLatin1String(".configuration.lock")))
            continue;
        QVERIFY2(ownerOf(path) == account, qPrintable(path));
        checked << QDir(example()).relativeFilePath(path);
    }
    for (const char* expected : {"configuration.xml", "PKI_SECURITY/own", "PKI_SECURITY/superseded",
                                 "PKI_SECURITY/trusted"})
        QVERIFY2(checked.contains(QLatin1String(expected)), qPrintable(checked.join(' ')));
    QVERIFY(!QDir(example() + "/PKI_SECURITY/superseded").isEmpty());
}

// PKI_SECURITY/own on a file system of its own (a mount point): setting the
// replaced pair aside cannot rename, and copies instead; the renewal goes
// through and nothing is lost.
void tst_Configurator::renewalWithOwnOnAnotherFileSystem()
{
    const QString own = example() + "/PKI_SECURITY/own";
    const QStringList before = QDir(own).entryList(QDir::Files);
    QCOMPARE(before.size(), 2);
    QMap<QString, QByteArray> pair;
    for (const QString& name : before)
        pair.insert(name, TestFiles::read(own + "/" + name));
    TinyFileSystem disk(own, 4096);
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    for (auto it = pair.cbegin(); it != pair.cend(); ++it)
        writeFile(own + "/" + it.key(), it.value());

    renameServer(example());
    const Run issue = run({"--complete", example()});
    QVERIFY2(issue.exitCode == 0, qPrintable(issue.err));
    QVERIFY2(issue.out.contains("OPC UA server: enabled"), qPrintable(issue.out));
    const Run tidy = run({"--complete", example()});
    QVERIFY2(tidy.exitCode == 0, qPrintable(tidy.err));

    // The document names a new pair in own; the old one sits in superseded.
    const QString named =
        QFileInfo(S::certificatePath(readDocument(example()).documentElement())).fileName();
    QVERIFY(!pair.contains(named));
    QCOMPARE(QDir(own).entryList(QDir::Files).size(), 2);
    QVERIFY(QDir(own).entryList(QDir::Files).contains(named));
    for (auto it = pair.cbegin(); it != pair.cend(); ++it)
        QCOMPARE(TestFiles::read(example() + "/PKI_SECURITY/superseded/" + it.key()), it.value());
}

#include "tst_configurator.moc"
