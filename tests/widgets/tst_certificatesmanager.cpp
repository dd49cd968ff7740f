/*
 * Tests the certificate manager dialog on real files: init() builds an empty PKI folder in a
 * temporary directory, a test fills it, builds a manager and drives it through ManagerDriver.
 * Afterwards the test compares the folders, the lists and the recorded message boxes. Answers to
 * boxes, file dialog handlers, the published identity and the generator have to be in place before
 * the click that needs them, because click() returns when the action is over. COMMONPROGRAMFILES
 * decides which certificate generator is found, and cleanup() restores it. The _data functions run
 * before init(), when there is no PKI folder yet, so they build contents in memory and leave the
 * writing to the tests.
 */
#include "ManagerDriver.h"
#include "PublishedIdentity.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>
#include <CertificatesManager.h>
#include <CfgFileDialog.h>
#include <HostNames.h>
#include <OwnCertificateIssuer.h>
#include <RecordingMessagePresenter.h>
#include <SafeFile.h>
#include <TestCoreInterface.h>

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyle>

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <QtTest>
#include <TestMessages.h>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

using TC = TestCertificates;
using Box = RecordingMessagePresenter::Box;

namespace {

// The key password the tests hand over in the environment. It has to arrive in the generator's
// arguments and must not appear in a message box.
const char* const kPassword = "Test-Key-Secret";

// The names of a folder's files, hidden ones included, so a temporary file left behind shows up in
// a comparison. Subfolders are left out and a missing folder gives an empty list. The order is by
// name: "peer (2).der" comes before "peer.der", as a blank sorts before a dot.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Describes a certificate by what the tests vary. The days count from now: -30 to -1 is expired, 2
// to 30 is not valid yet, and the defaults give one that has been valid for a day. The application
// URI follows from the name, so "Client A" gets "urn:host/Client A", which listing() relies on.
TC::Profile spec(const QString& cn, int bits = 2048, const char* hash = "SHA256", int from = -1,
                 int to = 365)
{
    TC::Profile s;
    s.commonName = cn;
    s.applicationUri = QStringLiteral("urn:host/%1").arg(cn);
    s.keyBits = bits;
    s.hash = hash;
    s.fromDays = from;
    s.toDays = to;
    return s;
}

// The list a folder's files are shown in: the new pair that waits in
// staged is on the own tab.
QByteArray treeOf(const QString& folder)
{
    const QString shown = folder == QLatin1String("staged") ? QStringLiteral("own") : folder;
    // Builds the list's object name from the folder's: "trusted" becomes "m_pTrustedTree", and
    // "staged" becomes "m_pOwnTree". The result is returned by value, so a caller has to keep it
    // in a variable while it uses constData().
    return "m_p" + shown.left(1).toUpper().toLatin1() + shown.mid(1).toLatin1() + "Tree";
}

} // namespace

// The slots are run by QtTest in the order they are declared, a _data slot supplying the rows for
// the slot of the same name. A row gets a PKI folder, a message recorder and forgotten dialog
// folders of its own from init(), so rows can run alone or in any number.
class tst_CertificatesManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dialogBasics();
    void listing_data();
    void listing();
    void specialFiles_data();
    void specialFiles();
    void moveBetweenFolders_data();
    void moveBetweenFolders();
    void failuresSayWhy_data();
    void failuresSayWhy();
    void ownCannotBeDeleted();
    void deleteFile_data();
    void deleteFile();
    void import_data();
    void import();
    void rejectOldCertificates_data();
    void rejectOldCertificates();
    void regenerationArguments();
    void regenerationWithStandIn_data();
    void regenerationWithStandIn();
    void secondIssueReplacesTheStagedPair_data();
    void secondIssueReplacesTheStagedPair();
    void stagingNeverFollowsALink_data();
    void stagingNeverFollowsALink();
    void regenerationFailureKeepsOwn_data();
    void regenerationFailureKeepsOwn();
    void regenerationWithRealGenerator_data();
    void regenerationWithRealGenerator();
    void regenerationCannotStage_data();
    void regenerationCannotStage();
    void regenerationNamesHosts();
    void germanTexts();
    void columnsReadableAtDefaultSize_data();
    void columnsReadableAtDefaultSize();

    void detailsView_data();
    void detailsView();
    void exportCertificate_data();
    void exportCertificate();
    void exportAsksBeforeReplacing_data();
    void exportAsksBeforeReplacing();
    void weakWarnings_data();
    void weakWarnings();
    void rejectedReasons_data();
    void rejectedReasons();
    void rejectOldCertificatesSaysWhy();
    void importOfRejectedMovesIt();
    void importOfAChainAsksForItsFirst_data();
    void importOfAChainAsksForItsFirst();
    void eachFileParsedOnce();
    void actionsUpdateOnlyTheirRows_data();
    void actionsUpdateOnlyTheirRows();
    void rejectAsks_data();
    void rejectAsks();
    void selectionStays_data();
    void selectionStays();
    void buttonsPerTab_data();
    void buttonsPerTab();
    void fileDialogsRememberTheirFolder_data();
    void fileDialogsRememberTheirFolder();
    void helpNamesEveryButtonTabAndColumn_data();
    void helpNamesEveryButtonTabAndColumn();

private:
    // The path of the PKI folder, or of one of its subfolders: pki("own") is PKI_SECURITY/own
    // below the temporary directory. It creates nothing, and it dereferences m_dir, so it can be
    // used between init() and cleanup() but not in a _data function.
    QString pki(const char* sub = nullptr) const
    {
        const QString root = m_dir->filePath(QStringLiteral("PKI_SECURITY"));
        return sub ? root + QLatin1Char('/') + QLatin1String(sub) : root;
    }
    QTreeView* tree(CertificatesManager& manager, const char* name);
    ManagerDriver::Row row(QTreeView* tree, const QString& fileName);
    void select(CertificatesManager& manager, const char* treeName, const QString& fileName);
    QPushButton* button(CertificatesManager& manager, const char* name);
    // A script generator under a fresh COMMONPROGRAMFILES; the script's body
    // sees $store (the -storePath value) and $fixtures.
    void installScriptGenerator(const QByteArray& body);
    void putOwnPair();
    // A pair issued earlier that waits for the save.
    void putStagedPair();
    // The script generator's pair, "New [BB].der" and "New [BB].pem".
    void installPairGenerator();

    // The directory that holds the PKI folder; a new one for each row, and deleted with its
    // contents when the pointer is reset.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Stands in for the common files folder and holds the script generator, its fixtures and the
    // record of its arguments. It is null in tests that install no generator of their own.
    std::unique_ptr<QTemporaryDir> m_commonFiles;
    // Records the message boxes and answers them from a queue, in the order the answers were
    // added. A box for which nothing is queued counts as not agreed to, which the rows with
    // NoButton rely on.
    std::unique_ptr<RecordingMessagePresenter> m_boxes;
    // The host interface passed to the managers. It is one object for the whole run, so a test
    // that cares about its browse settings sets them itself.
    TestCoreInterface m_core;
    QByteArray m_savedCommonFiles;
};

// Runs before each row. A failed check in here makes QtTest skip the test function, so the tests
// can take the folders for granted.
void tst_CertificatesManager::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // The folder staged is left out on purpose of the tests: those that need a waiting pair create
    // it themselves, and the issuing tests check that the manager creates it.
    for (const char* sub : {"own", "trusted", "rejected", "issuers", "crl"})
        QVERIFY(QDir().mkpath(pki(sub)));
    m_boxes.reset(new RecordingMessagePresenter);
    // Saved before a test can point the variable at a folder of its own.
    m_savedCommonFiles = qgetenv("COMMONPROGRAMFILES");
    qputenv("TRV_UA_KEY_PASSWORD", kPassword);
    // The manager remembers its file dialog folders for the whole process. Without this a test
    // would start in the folder an earlier test ended in, and import() expects the documents
    // folder.
    CertificatesManager::forgetFileDialogFolders();
}

// Runs after each row, also after one that failed half way, so whatever a test replaced for the
// whole process has to be put back here or by a guard in the test.
void tst_CertificatesManager::cleanup()
{
    // The handlers are lambdas that capture locals of the test by reference. Once the test has
    // returned they must not be called again.
    CfgFileDialog::setHandler(CfgFileDialog::Handler());
    qputenv("COMMONPROGRAMFILES", m_savedCommonFiles);
    m_commonFiles.reset();
    m_boxes.reset();
    m_dir.reset();
    // By now a manager built on the test's stack is gone, so a dialog still among the top-level
    // widgets was left behind by the code under test and would disturb the next row.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(widget), "a dialog outlived its test");
}

QTreeView* tst_CertificatesManager::tree(CertificatesManager& manager, const char* name)
{
    return ManagerDriver::tree(manager, name);
}

ManagerDriver::Row tst_CertificatesManager::row(QTreeView* tree, const QString& fileName)
{
    return ManagerDriver::row(tree, fileName);
}

void tst_CertificatesManager::select(CertificatesManager& manager, const char* treeName,
                                     const QString& fileName)
{
    // QVERIFY2 returns from this helper, not from the test that called it. A file that is not
    // listed marks the test as failed, while the statements after select() still run.
    QVERIFY2(ManagerDriver::select(manager, treeName, fileName), qPrintable(fileName));
}

QPushButton* tst_CertificatesManager::button(CertificatesManager& manager, const char* name)
{
    return ManagerDriver::button(manager, name);
}

// Writes a shell script in the place where the manager looks for the generator. The script notes
// its arguments, takes the store folder from them and then runs the body the test supplied, so a
// test decides which files appear and with which exit code the generator ends.
void tst_CertificatesManager::installScriptGenerator(const QByteArray& body)
{
    // Replacing the directory drops an earlier script together with its arguments.txt, so a record
    // found later belongs to this generator.
    m_commonFiles.reset(new QTemporaryDir);
    const QString bin = m_commonFiles->filePath(QStringLiteral("OPC Foundation/UA/v1.0/Bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString fixtures = m_commonFiles->filePath(QStringLiteral("fixtures"));
    QVERIFY(QDir().mkpath(fixtures));
    // A certificate and a key for the body to copy. Tests compare the staged files with these two
    // byte for byte, which shows that the manager passes on what the generator made.
    QVERIFY(TC::write(fixtures + QStringLiteral("/cert.der"), TC::der(spec("New Server"))));
    QVERIFY(TC::write(fixtures + QStringLiteral("/key.pem"), TC::privateKeyPem()));
    const QString script = bin + QStringLiteral("/Opc.Ua.CertificateGenerator.exe");
    QVERIFY(
        TC::write(script, "#!/bin/sh\n"
                          "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                              m_commonFiles->filePath(QStringLiteral("arguments.txt")).toUtf8() +
                              "\"\n"
                              "fixtures=\"" +
                              fixtures.toUtf8() +
                              "\"\n"
                              "store=\n"
                              "while [ $# -gt 0 ]; do\n"
                              "  if [ \"$1\" = -storePath ]; then store=\"$2\"; fi\n"
                              "  shift\n"
                              "done\n" +
                              body));
    // Without the execute permission the script could not be started as a program.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("COMMONPROGRAMFILES", m_commonFiles->path().toLocal8Bit());
}

// The pair the server uses now. Certificate and key share the base name "Old [AA]", by which the
// tests expect the list to show the key beside its certificate.
void tst_CertificatesManager::putOwnPair()
{
    QVERIFY(TC::write(pki("own") + QStringLiteral("/Old [AA].der"), TC::der(spec("Old Server"))));
    QVERIFY(TC::write(pki("own") + QStringLiteral("/Old [AA].pem"), TC::privateKeyPem()));
}

// Creates staged first, as init() does not. The names differ from both the pair in own and the
// pair the script generator makes, so a test can tell all three apart.
void tst_CertificatesManager::putStagedPair()
{
    QVERIFY(QDir().mkpath(pki("staged")));
    QVERIFY(TC::write(pki("staged") + QStringLiteral("/Waiting [CC].der"),
                      TC::der(spec("Waiting Server"))));
    QVERIFY(TC::write(pki("staged") + QStringLiteral("/Waiting [CC].pem"), TC::privateKeyPem()));
}

// The generator that succeeds: the certificate goes to certs and the key to private below the
// store folder, both under the base name "New [BB]".
void tst_CertificatesManager::installPairGenerator()
{
    installScriptGenerator("mkdir -p \"$store/certs\" \"$store/private\"\n"
                           "cp \"$fixtures/cert.der\" \"$store/certs/New [BB].der\"\n"
                           "cp \"$fixtures/key.pem\" \"$store/private/New [BB].pem\"\n");
}

void tst_CertificatesManager::dialogBasics()
{
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    QCOMPARE(manager.onlineHelpKey(), 2397);
    QVERIFY(!manager.getCertificateRegenerationDetails().regenerated);

    // exec() is modal and ends with the Close button.
    bool closed = false;
    // exec() blocks, so the click is queued beforehand. The timer with 0 ms fires as soon as
    // exec() runs its event loop, and QTRY_VERIFY then waits until the manager really is the
    // active modal window.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget() == &manager);
        auto* box = manager.findChild<QDialogButtonBox*>(QStringLiteral("m_pButtonBox"));
        box->button(QDialogButtonBox::Close)->click();
        closed = true;
    });
    // Close ends the dialog with Rejected, so this result says nothing about whether something was
    // changed; callers ask for the regeneration details instead.
    QCOMPARE(manager.exec(), int(QDialog::Rejected));
    QVERIFY(closed);
    QVERIFY(manager.isModal());
    QVERIFY(m_boxes->boxes.isEmpty());
}

// The same content is shown in four lists, so a row states what they have in common. An empty key
// size stands for "no certificate in it", and the test then expects no details view.
void tst_CertificatesManager::listing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("commonName");
    QTest::addColumn<QString>("keySize"); // in the details view; empty: no details
    QTest::addColumn<QString>("hash");

    QTest::newRow("valid DER") << TC::der(spec("Client A")) << "a.der"
                               << "Valid" << false << "Client A"
                               << "2048 bits"
                               << "SHA-256";
    // Valid from 30 days ago until yesterday, so it is expired at any time of the day the test
    // runs.
    QTest::newRow("expired") << TC::der(spec("Client B", 2048, "SHA256", -30, -1)) << "b.der"
                             << "Expired" << true << "Client B"
                             << "2048 bits"
                             << "SHA-256";
    // Begins in two days. The status has to tell this apart from expired, though both are marked
    // red.
    QTest::newRow("not yet valid") << TC::der(spec("Client C", 2048, "SHA256", 2, 30)) << "c.cer"
                                   << "Not yet valid" << true << "Client C"
                                   << "2048 bits"
                                   << "SHA-256";
    // A short key and SHA-1 do not change the status column: the certificate is within its dates
    // and is listed as valid without a mark.
    QTest::newRow("1024 SHA-1") << TC::der(spec("Client D", 1024, "SHA1")) << "d.der"
                                << "Valid" << false << "Client D"
                                << "1024 bits"
                                << "SHA-1";
    QTest::newRow("PEM") << TC::pem(spec("Client E")) << "e.pem"
                         << "Valid" << false << "Client E"
                         << "2048 bits"
                         << "SHA-256";
    QTest::newRow("not a certificate") << QByteArray("hello\n") << "junk.der"
                                       << "Unreadable" << false << ""
                                       << ""
                                       << "";
    QTest::newRow("empty") << QByteArray() << "empty.der"
                           << "Unreadable" << false << ""
                           << ""
                           << "";
    // A good certificate followed by two more bytes. The file has to be taken as unreadable, not
    // as the certificate at its beginning.
    QTest::newRow("DER with trailing bytes") << TC::der(spec("Client F")) + "xx"
                                             << "f.der"
                                             << "Unreadable" << false << ""
                                             << ""
                                             << "";
    // A key file without a certificate keeps its row. The text in the name column says what it is,
    // and there are no details to open.
    QTest::newRow("private key") << TC::privateKeyPem() << "k.pem"
                                 << "Private key" << false << "Private key without certificate"
                                 << ""
                                 << "";
}

// The lists show what tells certificates apart at a glance; the rest is in
// the details view.
void tst_CertificatesManager::listing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fileName);
    QFETCH(QString, status);
    QFETCH(bool, marked);
    QFETCH(QString, commonName);
    QFETCH(QString, keySize);
    QFETCH(QString, hash);

    // One manager then shows the file in four lists, and what differs between them is due to the
    // list and not to the content.
    for (const char* folder : {"own", "trusted", "rejected", "issuers"})
        QVERIFY(TC::write(pki(folder) + QLatin1Char('/') + fileName, content));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);

    for (const char* name : {"m_pOwnTree", "m_pTrustedTree", "m_pRejectedTree", "m_pIssuersTree"}) {
        QTreeView* t = tree(manager, name);
        QCOMPARE(ManagerDriver::rowCount(t), 1);
        QCOMPARE(t->model()->columnCount(), int(CertificatesManager::ColumnCount));
        const ManagerDriver::Row item = ManagerDriver::rowAt(t, 0);
        // A certificate in own without its key is of no use to the server.
        const bool keyless = !keySize.isEmpty() && QByteArray(name) == "m_pOwnTree";
        QCOMPARE(item.text(CertificatesManager::FileColumn), fileName);
        QCOMPARE(item.text(CertificatesManager::StatusColumn),
                 keyless ? QStringLiteral("No private key") : status);
        QCOMPARE(item.text(CertificatesManager::CommonNameColumn), commonName);
        // The mark is the red text of the name. The comparison works both ways: it fails for a
        // missing mark and for one that should not be there.
        QCOMPARE(item.foreground(CertificatesManager::CommonNameColumn).color() == Qt::red,
                 marked || keyless);
        // The details act on the current row of the visible list, so the row is selected before
        // the dialog is opened.
        select(manager, name, fileName);
        const ManagerDriver::Details details = ManagerDriver::details(manager);
        // For junk and for a bare key the button is disabled and no dialog opens. For the other
        // rows the fields are compared below.
        QCOMPARE(details.shown, !keySize.isEmpty());
        QCOMPARE(button(manager, "m_pDetailsButton")->isEnabled(), !keySize.isEmpty());
        if (keySize.isEmpty())
            continue;
        QCOMPARE(details.title, commonName);
        QCOMPARE(details.field("Key size"), keySize);
        QCOMPARE(details.field("Signature hash"), hash);
        QCOMPARE(details.field("Application URI"), QStringLiteral("urn:host/") + commonName);
        QVERIFY(!details.field("Valid from").isEmpty());
        // The thumbprint is the hash of the binary certificate. For a DER file that is the hash of
        // the file itself; a PEM file starts with dashes and its bytes hash to something else, so
        // it is left out here.
        if (!content.startsWith("-----"))
            QCOMPARE(
                item.text(CertificatesManager::ThumbprintColumn),
                QString::fromLatin1(
                    QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().toUpper()));
        // SHA-1 has 20 bytes, written as 40 hexadecimal digits without separators. This also
        // covers the PEM row.
        QCOMPARE(item.text(CertificatesManager::ThumbprintColumn).size(), 40);
        QCOMPARE(details.field("Thumbprint (SHA-1)"),
                 item.text(CertificatesManager::ThumbprintColumn));
        // The sort role carries the date as a date. Sorted by the text shown, 10/1/2030 would come
        // before 9/1/2029.
        const QDateTime to =
            item.data(CertificatesManager::ValidToColumn, CertificatesManager::SortRole)
                .toDateTime();
        QVERIFY(to.isValid());
        // The short date of the catalogue's language (English here), the year
        // in four digits.
        QCOMPARE(item.text(CertificatesManager::ValidToColumn),
                 QLocale("en").toString(to.toLocalTime().date(), QStringLiteral("M/d/yyyy")));
    }
    QVERIFY(m_boxes->boxes.isEmpty());
}

// Four things that carry the name of a certificate but are no plain file. The last two lead to a
// path outside the PKI folder, the one without and the other with a file there.
void tst_CertificatesManager::specialFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("link to /dev/zero") << "device";
    QTest::newRow("dangling link") << "dangling";
    QTest::newRow("link to a file outside") << "outside";
}

// What is not a plain file is listed but never read: a pipe would wait for a
// writer, a device would never end. Nothing is written through a link to
// where it points.
void tst_CertificatesManager::specialFiles()
{
    QFETCH(QString, kind);
    // Written in the row "outside" and left missing in the others. For the dangling link it is the
    // target that does not exist.
    const QString outside = m_dir->filePath(QStringLiteral("outside.der"));
    if (kind == QLatin1String("outside"))
        QVERIFY(TC::write(outside, "outside data"));
    // Puts the odd thing at a path and reports success: a pipe by mkfifo, which returns 0 when it
    // worked, otherwise a link to /dev/zero or to the path outside. It is used again later for
    // other names.
    auto make = [&](const QString& path) {
        if (kind == QLatin1String("pipe"))
            return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
        return QFile::link(kind == QLatin1String("device") ? QStringLiteral("/dev/zero") : outside,
                           path);
    };
    const QString odd = pki("trusted") + QStringLiteral("/odd.der");
    QVERIFY(make(odd));
    // In the place a weak trusted certificate would be moved to.
    QVERIFY(make(pki("rejected") + QStringLiteral("/weak.der")));
    // The SHA-1 signature is what makes rejectOldCertificates() move this file, and the name it
    // would take in rejected is occupied by the odd thing.
    const QByteArray weak = TC::der(spec("Weak", 2048, "SHA1"));
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/weak.der"), weak));
    // filesIn() would miss pipes and broken links. QDir::System brings them in, so this shows what
    // really is in the folder.
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    // For the row "outside" the target must keep its text. In the other rows nothing may have come
    // into being there: a write through the dangling link would have created the file.
    const auto outsideUntouched = [&] {
        return kind == QLatin1String("outside") ? TC::read(outside) == "outside data"
                                                : !QFileInfo::exists(outside);
    };

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    const ManagerDriver::Row item = row(tree(manager, "m_pTrustedTree"), QStringLiteral("odd.der"));
    QVERIFY(item);
    QCOMPARE(item.text(CertificatesManager::StatusColumn), QStringLiteral("Unreadable"));

    // Captured by reference in the handler below, so a later assignment changes the file the next
    // import chooses.
    QString source = odd;
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return source; });
    // Imports the odd thing itself. It has to end with one error box, and if the pipe or the
    // device were read the test would not get past this line.
    button(manager, "m_pImportButton")->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Error);
    QVERIFY2(m_boxes->boxes.first().text.contains(QStringLiteral("is not a certificate")),
             qPrintable(m_boxes->boxes.first().text));

    manager.rejectOldCertificates();
    QCOMPARE(entries(pki("trusted")), QStringList{"odd.der"});
    // weak.der was taken by the odd thing, so the moved certificate became "weak (2).der" and the
    // odd thing stayed where it was.
    QCOMPARE(entries(pki("rejected")), (QStringList{"weak (2).der", "weak.der"}));
    QCOMPARE(TC::read(pki("rejected") + QStringLiteral("/weak (2).der")), weak);
    QVERIFY(outsideUntouched());

    // The rest is about files replaced on request, which is tried with the two links that point
    // outside.
    if (kind == QLatin1String("dangling") || kind == QLatin1String("outside")) {
        // Importing onto the link's name replaces the link, not what it points to.
        QTemporaryDir from;
        source = from.filePath(QStringLiteral("odd.der"));
        const QByteArray peer = TC::der(spec("Peer"));
        QVERIFY(TC::write(source, peer));
        m_boxes->clear();
        // The name odd.der is taken in trusted, so the import asks once before it replaces it.
        m_boxes->answers << QMessageBox::Yes;
        button(manager, "m_pImportButton")->click();
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
        // The entry is now a plain file with the imported bytes. Had the write followed the link,
        // the entry would still be a link and the file outside would have changed.
        QVERIFY(!QFileInfo(odd).isSymLink());
        QCOMPARE(TC::read(odd), peer);
        QVERIFY(outsideUntouched());

        // Trusting onto the link's name likewise.
        QVERIFY(make(pki("trusted") + QStringLiteral("/weak (2).der")));
        // The link was made behind the manager's back, so the lists are read again before the
        // trust button is used.
        manager.refreshSlot();
        m_boxes->clear();
        // Basic256Sha256 is offered since rejectOldCertificates(): the weak
        // certificate is asked about first, then the name it takes.
        m_boxes->answers << QMessageBox::Yes << QMessageBox::Yes;
        select(manager, "m_pRejectedTree", QStringLiteral("weak (2).der"));
        button(manager, "m_pTrustButton")->click();
        // One box for the weak signature and one for the taken name, in the order in which the two
        // answers above are used up.
        QCOMPARE(m_boxes->boxes.size(), 2);
        QVERIFY(m_boxes->boxes.first().text.contains("too weak for Basic256Sha256"));
        QCOMPARE(m_boxes->boxes.last().kind, CfgMessagePresenter::Warning);
        QVERIFY(m_boxes->boxes.last().text.contains("already holds a file"));
        QVERIFY(!QFileInfo(pki("trusted") + QStringLiteral("/weak (2).der")).isSymLink());
        QCOMPARE(TC::read(pki("trusted") + QStringLiteral("/weak (2).der")), weak);
        QVERIFY(outsideUntouched());
    }
}

// NoButton in the answer column means that no question about a taken name is expected, so no
// answer is queued for one.
void tst_CertificatesManager::moveBetweenFolders_data()
{
    QTest::addColumn<bool>("trust"); // else reject
    QTest::addColumn<bool>("nameTaken");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("moved");

    QTest::newRow("trust") << true << false << int(QMessageBox::NoButton) << true;
    QTest::newRow("reject") << false << false << int(QMessageBox::NoButton) << true;
    QTest::newRow("trust onto taken name, No") << true << true << int(QMessageBox::No) << false;
    QTest::newRow("trust onto taken name, Yes") << true << true << int(QMessageBox::Yes) << true;
    QTest::newRow("reject onto taken name, No") << false << true << int(QMessageBox::No) << false;
    QTest::newRow("reject onto taken name, Yes") << false << true << int(QMessageBox::Yes) << true;
}

void tst_CertificatesManager::moveBetweenFolders()
{
    QFETCH(bool, trust);
    QFETCH(bool, nameTaken);
    QFETCH(int, answer);
    QFETCH(bool, moved);

    // Trusting and rejecting are the same move in opposite directions, and the test body is
    // written once for both.
    const char* from = trust ? "rejected" : "trusted";
    const char* to = trust ? "trusted" : "rejected";
    const QByteArray moving = TC::der(spec("Moving"));
    const QByteArray other = TC::der(spec("Other"));
    QVERIFY(TC::write(pki(from) + QStringLiteral("/peer.der"), moving));
    if (nameTaken)
        QVERIFY(TC::write(pki(to) + QStringLiteral("/peer.der"), other));

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    select(manager, trust ? "m_pRejectedTree" : "m_pTrustedTree", QStringLiteral("peer.der"));
    QPushButton* action = button(manager, trust ? "m_pTrustButton" : "m_pRejectButton");
    QPushButton* wrong = button(manager, trust ? "m_pRejectButton" : "m_pTrustButton");
    QVERIFY(action->isEnabled());
    // The button of the other direction has to be disabled: a file that is trusted already cannot
    // be trusted again from its own list.
    QVERIFY(!wrong->isEnabled());
    // Reject asks first (see rejectAsks).
    if (!trust)
        m_boxes->answers << QMessageBox::Yes;
    // Queued after the answer to the reject question, because the question about the taken name
    // comes second.
    if (answer != QMessageBox::NoButton)
        m_boxes->answers << QMessageBox::StandardButton(answer);
    action->click();

    // Trust without a conflict shows no box, trust onto a taken name one, reject one, and reject
    // onto a taken name two.
    QCOMPARE(m_boxes->boxes.size(), (trust ? 0 : 1) + (nameTaken ? 1 : 0));
    if (nameTaken) {
        QCOMPARE(m_boxes->boxes.last().kind, CfgMessagePresenter::Warning);
        QCOMPARE(m_boxes->boxes.last().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_boxes->boxes.last().defaultButton, QMessageBox::No);
        QVERIFY(m_boxes->boxes.last().text.contains(QStringLiteral("Replace it?")));
    }
    if (moved) {
        QCOMPARE(filesIn(pki(from)), QStringList());
        QCOMPARE(filesIn(pki(to)), QStringList{"peer.der"});
        QCOMPARE(TC::read(pki(to) + QStringLiteral("/peer.der")), moving);
    } else {
        // After No both files have to be as they were: the source has not moved and the other
        // certificate keeps its bytes.
        QCOMPARE(TC::read(pki(from) + QStringLiteral("/peer.der")), moving);
        QCOMPARE(TC::read(pki(to) + QStringLiteral("/peer.der")), other);
    }
    // Nothing left over beside the certificates (no set-aside folders).
    QCOMPARE(TestFiles::snapshot(pki(to)).size(), filesIn(pki(to)).size());
    // The lists follow the folders.
    QCOMPARE(row(tree(manager, trust ? "m_pTrustedTree" : "m_pRejectedTree"), "peer.der").isValid(),
             true);
    QCOMPARE(ManagerDriver::rowCount(tree(manager, trust ? "m_pRejectedTree" : "m_pTrustedTree")),
             moved ? 0 : 1);
}

// The reasons come from the system where it supplies one, so the expected text is built with
// qt_error_string() and fits the language of the machine.
void tst_CertificatesManager::failuresSayWhy_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");

    QTest::newRow("delete a file that went away")
        << "delete"
        << "could not be deleted" << qt_error_string(ENOENT);
    QTest::newRow("trust a file that went away") << "trust"
                                                 << "could not be moved to the folder"
                                                 << "does not exist";
    // A plain file sits where the folder trusted should be. The folder cannot be created then, and
    // the system's reason is that the name exists.
    QTest::newRow("trust into a trusted folder that is a file")
        << "trust into file"
        << "could not be created" << qt_error_string(EEXIST);
    QTest::newRow("import into a trusted folder that is a file")
        << "import into file"
        << "could not be created" << qt_error_string(EEXIST);
    QTest::newRow("import onto a folder of that name") << "import onto folder"
                                                       << "could not be written"
                                                       << "is a folder";
}

// Every failure names what could not be done and the system's reason.
void tst_CertificatesManager::failuresSayWhy()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    const QString rejected = pki("rejected") + QStringLiteral("/peer.der");
    const QString trusted = pki("trusted") + QStringLiteral("/peer.der");
    // Both folders hold a peer.der with different contents, and the import offers a third one of
    // that name. Each action therefore meets a taken name unless the test removes it first.
    QVERIFY(TC::write(rejected, TC::der(spec("Peer"))));
    const QByteArray other = TC::der(spec("Other"));
    QVERIFY(TC::write(trusted, other));
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("peer.der"));
    QVERIFY(TC::write(source, TC::der(spec("Imported"))));
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return source; });

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    if (action == QLatin1String("delete")) {
        select(manager, "m_pTrustedTree", QStringLiteral("peer.der"));
        // Removed after the manager has listed it, so the row is still there and the action fails
        // on the disk.
        QVERIFY(QFile::remove(trusted));
        m_boxes->answers << QMessageBox::Yes;
        button(manager, "m_pDeleteButton")->click();
    } else if (action.startsWith(QLatin1String("trust"))) {
        select(manager, "m_pRejectedTree", QStringLiteral("peer.der"));
        if (action == QLatin1String("trust")) {
            QVERIFY(QFile::remove(rejected));
            m_boxes->answers << QMessageBox::Yes; // replace the other peer.der
        } else {
            // The folder is replaced by a file of the same name while the manager still shows the
            // old list.
            QVERIFY(QDir(pki("trusted")).removeRecursively());
            QVERIFY(TC::write(pki("trusted"), "a file"));
        }
        button(manager, "m_pTrustButton")->click();
    } else if (action == QLatin1String("import into file")) {
        QVERIFY(QDir(pki("trusted")).removeRecursively());
        QVERIFY(TC::write(pki("trusted"), "a file"));
        button(manager, "m_pImportButton")->click();
    } else {
        // Turns the target name into a folder. The user agrees to replace it, and the import has
        // to refuse all the same.
        QVERIFY(QFile::remove(trusted));
        QVERIFY(QDir().mkpath(trusted));
        m_boxes->answers << QMessageBox::Yes;
        button(manager, "m_pImportButton")->click();
    }

    QVERIFY(!m_boxes->boxes.isEmpty());
    // The last box is looked at, as questions may have come before the error.
    const Box box = m_boxes->boxes.last();
    QCOMPARE(box.kind, CfgMessagePresenter::Error);
    // Message and reason are checked together: what failed alone would not tell the user what to
    // do about it.
    QVERIFY2(box.text.contains(message) && box.text.contains(reason), qPrintable(box.text));
    // A failed import leaves the file the user chose where it is.
    QVERIFY(QFileInfo::exists(source));
    // The other certificate was to make room for the one that had gone. As the move failed, it has
    // to be in its place again with its old bytes.
    if (action == QLatin1String("trust")) // the file it was to replace is back
        QCOMPARE(TC::read(trusted), other);
}

// Covers which of the buttons a selected row allows. The certificate in own can be neither
// deleted, trusted nor rejected; junk in rejected can be cleaned away but not trusted.
void tst_CertificatesManager::ownCannotBeDeleted()
{
    putOwnPair();
    QVERIFY(TC::write(pki("rejected") + QStringLiteral("/junk.der"), "junk"));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    select(manager, "m_pOwnTree", QStringLiteral("Old [AA].der"));
    QVERIFY(!button(manager, "m_pDeleteButton")->isEnabled());
    QVERIFY(!button(manager, "m_pTrustButton")->isEnabled());
    QVERIFY(!button(manager, "m_pRejectButton")->isEnabled());
    // An unreadable file can be deleted but not trusted.
    select(manager, "m_pRejectedTree", QStringLiteral("junk.der"));
    QVERIFY(button(manager, "m_pDeleteButton")->isEnabled());
    QVERIFY(!button(manager, "m_pTrustButton")->isEnabled());
}

void tst_CertificatesManager::deleteFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");

    QTest::newRow("trusted, Yes") << "trusted" << int(QMessageBox::Yes) << true;
    QTest::newRow("trusted, No") << "trusted" << int(QMessageBox::No) << false;
    QTest::newRow("rejected, Yes") << "rejected" << int(QMessageBox::Yes) << true;
    // No answer is queued here, so this row shows that a question closed without a choice deletes
    // nothing.
    QTest::newRow("rejected, default") << "rejected" << int(QMessageBox::NoButton) << false;
}

void tst_CertificatesManager::deleteFile()
{
    QFETCH(QString, folder);
    QFETCH(int, answer);
    QFETCH(bool, deleted);

    const QString path = pki(qPrintable(folder)) + QStringLiteral("/peer.der");
    QVERIFY(TC::write(path, TC::der(spec("Peer"))));
    // A second file, so that the test notices an action that takes more than the selected one. It
    // is also the row that remains in the list.
    QVERIFY(
        TC::write(pki(qPrintable(folder)) + QStringLiteral("/keep.der"), TC::der(spec("Keep"))));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    // Kept in a variable because select() and tree() receive a pointer into it.
    const QByteArray treeName = treeOf(folder);
    select(manager, treeName.constData(), QStringLiteral("peer.der"));
    if (answer != QMessageBox::NoButton)
        m_boxes->answers << QMessageBox::StandardButton(answer);
    button(manager, "m_pDeleteButton")->click();

    QCOMPARE(m_boxes->boxes.size(), 1);
    const Box box = m_boxes->boxes.first();
    QCOMPARE(box.kind, CfgMessagePresenter::Warning);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // No is the default, so pressing Enter without reading keeps the file.
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QVERIFY(box.text.contains(QStringLiteral("peer.der")));
    QCOMPARE(QFileInfo::exists(path), !deleted);
    QVERIFY(QFileInfo::exists(pki(qPrintable(folder)) + QStringLiteral("/keep.der")));
    // Two files at the start: one row is left after Yes, both after No or no answer.
    QCOMPARE(ManagerDriver::rowCount(tree(manager, treeName.constData())), deleted ? 1 : 2);
}

// An answer of 0 means that none is queued, and a box kind of -1 that none is expected. An empty
// source name makes the file dialog return nothing, as when it is cancelled.
void tst_CertificatesManager::import_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("sourceName");
    QTest::addColumn<QByteArray>("existing"); // trusted/peer.der before the import
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("storedAs");    // empty: nothing imported
    QTest::addColumn<int>("boxKind");         // -1: no box
    QTest::addColumn<QByteArray>("expected"); // what storedAs holds afterwards

    const QByteArray peer = TC::der(spec("Peer"));
    const QByteArray other = TC::der(spec("Other"));
    QTest::newRow("DER") << peer << "peer.der" << QByteArray() << 0 << "peer.der" << -1 << peer;
    QTest::newRow("CER") << peer << "peer.cer" << QByteArray() << 0 << "peer.cer" << -1 << peer;
    // The text form is turned into the binary one: the file gets the suffix .der and holds exactly
    // the bytes the PEM text was made from.
    QTest::newRow("PEM stored as DER")
        << TC::toPem(peer) << "peer.pem" << QByteArray() << 0 << "peer.der" << -1 << peer;
    QTest::newRow("not a certificate")
        << QByteArray("not a certificate") << "bad.der" << QByteArray() << 0 << ""
        << int(CfgMessagePresenter::Error) << QByteArray();
    QTest::newRow("private key") << TC::privateKeyPem() << "key.pem" << QByteArray() << 0 << ""
                                 << int(CfgMessagePresenter::Error) << QByteArray();
    // The file is called copy.der and the trusted one peer.der. That it counts as trusted already
    // rests on the content, not on the name.
    QTest::newRow("already trusted") << peer << "copy.der" << peer << 0 << ""
                                     << int(CfgMessagePresenter::Information) << QByteArray();
    QTest::newRow("name taken, No") << peer << "peer.der" << other << int(QMessageBox::No) << ""
                                    << int(CfgMessagePresenter::Warning) << QByteArray();
    // A different certificate holds the name. After Yes the name stands for the imported bytes.
    QTest::newRow("name taken, Yes") << peer << "peer.der" << other << int(QMessageBox::Yes)
                                     << "peer.der" << int(CfgMessagePresenter::Warning) << peer;
    QTest::newRow("cancelled") << QByteArray() << "" << QByteArray() << 0 << "" << -1
                               << QByteArray();
}

void tst_CertificatesManager::import()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, sourceName);
    QFETCH(QByteArray, existing);
    QFETCH(int, answer);
    QFETCH(QString, storedAs);
    QFETCH(int, boxKind);
    QFETCH(QByteArray, expected);

    QTemporaryDir outside;
    // An empty path is what the dialog returns when the user cancels.
    const QString source = sourceName.isEmpty() ? QString() : outside.filePath(sourceName);
    if (!source.isEmpty())
        QVERIFY(TC::write(source, content));
    if (!existing.isEmpty())
        QVERIFY(TC::write(pki("trusted") + QStringLiteral("/peer.der"), existing));
    // Taken before the manager exists. The rows that import nothing have to leave the folder
    // exactly like this.
    const auto before = TestFiles::snapshot(pki("trusted"));

    m_core.browseStartResult = 0;
    // The host offers this folder as a place to browse from. The dialog must not start there,
    // which is checked below.
    m_core.browseStartDirectory = outside.path();
    QString askedDirectory;
    int asked = 0;
    // Answers the file dialog and notes where it would have opened. Counting the calls shows that
    // a refused file does not open the dialog again.
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString& directory, const QString&) {
            ++asked;
            askedDirectory = directory;
            return source;
        });
    if (answer)
        m_boxes->answers << QMessageBox::StandardButton(answer);

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    button(manager, "m_pImportButton")->click();

    QCOMPARE(asked, 1);
    // The first file dialog of the process starts in the user's documents.
    QCOMPARE(askedDirectory, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (boxKind < 0) {
        QVERIFY(m_boxes->boxes.isEmpty());
    } else {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(int(m_boxes->boxes.first().kind), boxKind);
        if (boxKind == CfgMessagePresenter::Warning)
            QCOMPARE(m_boxes->boxes.first().defaultButton, QMessageBox::No);
        // An error has to name the file the user chose, as it is the one thing that tells several
        // imports apart.
        if (boxKind == CfgMessagePresenter::Error)
            QVERIFY(m_boxes->boxes.first().text.contains(sourceName));
    }
    if (storedAs.isEmpty()) {
        QCOMPARE(TestFiles::snapshot(pki("trusted")), before);
    } else {
        // storedAs can differ from the source name, as in the PEM row where peer.pem arrives as
        // peer.der.
        QCOMPARE(TC::read(pki("trusted") + QLatin1Char('/') + storedAs), expected);
        QVERIFY(row(tree(manager, "m_pTrustedTree"), storedAs));
        // The imported certificate becomes the current row, so the user sees at once what was
        // added.
        QCOMPARE(ManagerDriver::current(tree(manager, "m_pTrustedTree")),
                 row(tree(manager, "m_pTrustedTree"), storedAs));
    }
    if (!source.isEmpty())
        QCOMPARE(TC::read(source), content); // the source is only read
}

// A row gives the folders before and after. The contents are generated once here and compared by
// their bytes in the test.
void tst_CertificatesManager::rejectOldCertificates_data()
{
    QTest::addColumn<QString>("name"); // of the trusted file
    QTest::addColumn<QByteArray>("trusted");
    QTest::addColumn<QByteArray>("rejectedBefore"); // rejected/peer.der before, if any
    QTest::addColumn<QStringList>("trustedAfter");
    QTest::addColumn<QStringList>("rejectedAfter");

    const QByteArray sha1 = TC::der(spec("Sha1", 2048, "SHA1"));
    const QByteArray small = TC::der(spec("Small", 1024, "SHA256"));
    const QByteArray good = TC::der(spec("Good"));
    const QString peer = QStringLiteral("peer.der");
    QTest::newRow("SHA-1") << peer << sha1 << QByteArray() << QStringList{} << QStringList{peer};
    QTest::newRow("1024 bits") << peer << small << QByteArray() << QStringList{}
                               << QStringList{peer};
    QTest::newRow("2048 SHA-256 stays")
        << peer << good << QByteArray() << QStringList{peer} << QStringList{};
    // A file that cannot be read cannot be judged weak, so it stays in trusted.
    QTest::newRow("unreadable stays")
        << peer << QByteArray("junk") << QByteArray() << QStringList{peer} << QStringList{};
    // The same bytes lie in rejected under the same name already. The trusted file goes, and no
    // "peer (2).der" appears beside the one that is there.
    QTest::newRow("same file already rejected")
        << peer << sha1 << sha1 << QStringList{} << QStringList{peer};
    // The name belongs to a different certificate, so the newcomer gets " (2)" before the suffix.
    // The expected list is in name order, where "peer (2).der" comes first.
    QTest::newRow("other file of that name rejected")
        << peer << sha1 << small << QStringList{} << QStringList{"peer (2).der", peer};
    // A chain of QString::arg() calls would take %2 and %3 in a file name for placeholders and
    // fill them in. The names have to come through unchanged, here and in the message.
    QTest::newRow("other file of that name rejected, percent signs in the name")
        << "peer %2 %3.der" << sha1 << small << QStringList{}
        << QStringList{"peer %2 %3 (2).der", "peer %2 %3.der"};
}

void tst_CertificatesManager::rejectOldCertificates()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, trusted);
    QFETCH(QByteArray, rejectedBefore);
    QFETCH(QStringList, trustedAfter);
    QFETCH(QStringList, rejectedAfter);

    QVERIFY(TC::write(pki("trusted") + QLatin1Char('/') + name, trusted));
    if (!rejectedBefore.isEmpty())
        QVERIFY(TC::write(pki("rejected") + QLatin1Char('/') + name, rejectedBefore));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    manager.rejectOldCertificates();

    QCOMPARE(filesIn(pki("trusted")), trustedAfter);
    QCOMPARE(filesIn(pki("rejected")), rejectedAfter);
    // The rows either move the single trusted file or leave it, so an empty folder afterwards
    // means that it moved.
    const bool moved = trustedAfter.isEmpty();
    if (moved) {
        // Both the rejected certificate and any file that held its name survive.
        QVERIFY(TC::read(pki("rejected") + QLatin1Char('/') + rejectedAfter.first()) == trusted ||
                TC::read(pki("rejected") + QLatin1Char('/') + rejectedAfter.last()) == trusted);
        // The file that had the name first still has it, with its own bytes.
        if (!rejectedBefore.isEmpty())
            QVERIFY(TC::read(pki("rejected") + QLatin1Char('/') + name) == rejectedBefore);
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    } else {
        QVERIFY(m_boxes->boxes.isEmpty());
    }
    // The lists are compared with the folders, since the move happened without a click and has to
    // update the rows itself.
    QCOMPARE(ManagerDriver::rowCount(tree(manager, "m_pTrustedTree")), trustedAfter.size());
    QCOMPARE(ManagerDriver::rowCount(tree(manager, "m_pRejectedTree")), rejectedAfter.size());
}

void tst_CertificatesManager::regenerationArguments()
{
    // The manager asks the generator as the plug-in does: one contract.
    const QString local = HostNames::localHostName();
    // The first host given becomes the DC part of the subject and the host in the application URI.
    // The list of domain names holds it too, followed by this computer's name.
    const QStringList args =
        CertificateGeneratorContract::issueArguments(OwnCertificateIssuer::parameters(
            QStringLiteral("/tmp/store"), "Line 1 Server", {"plant-pc"}));
    QCOMPARE(args,
             (QStringList{"-command", "issue", "-storePath", "/tmp/store", "-subjectName",
                          "O=Brantel IA GmbH/OU=IA/CN=Line 1 Server/DC=plant-pc", "-applicationUri",
                          "urn:plant-pc/Brantel/linkCOREHub/OpcUA/Line 1 Server", "-domainNames",
                          "plant-pc," + local, "-pem", "true", "-pw", kPassword, "-keySize", "2048",
                          "-hashSize", "256"}));
    // Without a host of the server's, this computer's.
    const CertificateGeneratorContract::Parameters own =
        OwnCertificateIssuer::parameters(QStringLiteral("/tmp/store"), "Line 1", {});
    QCOMPARE(own.hostName, local);
}

void tst_CertificatesManager::regenerationWithStandIn_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("commonName");

    QTest::newRow("short name") << "Line 1 Server"
                                << "Line 1 Server";
    // 64 times "s" and a "t", one more than a common name may hold. The expected name is 63 times
    // "s" and an asterisk, 64 characters in all, while the application URI keeps the full 65.
    const QString long65 = QString(64, QLatin1Char('s')) + QLatin1Char('t');
    QTest::newRow("65 characters") << long65 << QString(63, QLatin1Char('s')) + "*";
}

// The rows differ in what waits in staged: names that are not touched by the new pair, names that
// are overwritten by it, and files that form no pair.
void tst_CertificatesManager::secondIssueReplacesTheStagedPair_data()
{
    QTest::addColumn<QStringList>("waiting"); // in staged before, each with other bytes

    QTest::newRow("a pair of another name") << QStringList{"Waiting [CC].der", "Waiting [CC].pem"};
    QTest::newRow("a pair of the same names") << QStringList{"New [BB].der", "New [BB].pem"};
    QTest::newRow("a certificate without key and a stray file")
        << QStringList{"Lone [DD].der", "notes.txt"};
}

// One pair waits at a time: a new issue replaces whatever waited, and own
// is left alone.
void tst_CertificatesManager::secondIssueReplacesTheStagedPair()
{
    QFETCH(QStringList, waiting);
    installPairGenerator();
    putOwnPair();
    QVERIFY(QDir().mkpath(pki("staged")));
    // The earlier key is made with index 1 and the earlier certificate with another name, so their
    // bytes differ from the fixtures and a file that was not replaced is noticed. Files that do
    // not end in .pem get certificate bytes, notes.txt among them.
    for (const QString& name : waiting)
        QVERIFY(TC::write(pki("staged") + '/' + name, name.endsWith(".pem")
                                                          ? TC::privateKeyPem(2048, 1)
                                                          : TC::der(spec("Earlier Server"))));
    // Compared again after the issue: own is what the running server uses and must not change
    // before the save.
    const auto own = TestFiles::snapshot(pki("own"));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();

    QCOMPARE(m_boxes->boxes.size(), 2);
    // The question has to mention that a waiting pair will be lost, as the user may have forgotten
    // the earlier issue.
    QVERIFY2(m_boxes->boxes.at(0).text.contains("waits for the save is replaced"),
             qPrintable(m_boxes->boxes.at(0).text));
    QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Information);
    QVERIFY2(!m_boxes->boxes.at(1).text.contains("could not be removed"),
             qPrintable(m_boxes->boxes.at(1).text));
    QCOMPARE(TestFiles::snapshot(pki("own")), own);
    const auto staged = TestFiles::snapshot(pki("staged"));
    // Exactly the two new names. The waiting pair of another name, the lone certificate and the
    // stray file have all been removed.
    QCOMPARE(staged.keys(), (QStringList{"New [BB].der", "New [BB].pem"}));
    QCOMPARE(staged.value("New [BB].der"), TC::read(m_commonFiles->filePath("fixtures/cert.der")));
    QCOMPARE(staged.value("New [BB].pem"), TC::read(m_commonFiles->filePath("fixtures/key.pem")));
    QVERIFY(!QFileInfo::exists(pki("superseded")));
    // The list follows: the pair in use and the new one, nothing that waited before.
    QStringList listed =
        ManagerDriver::column(tree(manager, "m_pOwnTree"), CertificatesManager::FileColumn);
    // The list is in the order of its own sort column, which does not matter here.
    listed.sort();
    QCOMPARE(listed, (QStringList{"New [BB].der", "Old [AA].der"}));
}

// The second row is the worse case: a link from staged to own would let the new pair land among
// the files in use.
void tst_CertificatesManager::stagingNeverFollowsALink_data()
{
    QTest::addColumn<bool>("toOwn"); // else to a folder outside the PKI folder
    QTest::addColumn<QString>("reason");

    QTest::newRow("to a folder outside") << false << "leads outside the PKI folder";
    QTest::newRow("to own") << true << "is a link, not a folder";
}

// staged is a link: nothing is written where it leads, nothing removed
// there, and own is as it was.
void tst_CertificatesManager::stagingNeverFollowsALink()
{
    QFETCH(bool, toOwn);
    QFETCH(QString, reason);
    installPairGenerator();
    putOwnPair();
    QTemporaryDir outside;
    // staged does not exist after init(), so the link can take its name.
    QVERIFY(QFile::link(toOwn ? pki("own") : outside.path(), pki("staged")));
    const auto before = TestFiles::snapshot(pki());
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    // The question is asked and answered with Yes, and the generator is available; the link alone
    // keeps the pair from being stored.
    button(manager, "m_pRegenerateButton")->click();

    // The outside folder was empty, and it has to be empty still in both rows.
    QCOMPARE(TestFiles::entries(outside.path()), QStringList());
    QCOMPARE(TestFiles::snapshot(pki()), before);
    QVERIFY(!manager.getCertificateRegenerationDetails().regenerated);
    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Error);
    const QString text = m_boxes->boxes.at(1).text;
    // Besides the reason, the text ends with the reassurance that the current certificate is kept,
    // which the unchanged snapshot above confirms.
    QVERIFY2(text.contains(reason) && text.endsWith("The current certificate is kept."),
             qPrintable(text));
}

// The full way of a successful issue: the question, the generator call, the files in staged, the
// list in this and in a newly opened manager, and the arguments the generator received.
void tst_CertificatesManager::regenerationWithStandIn()
{
    QFETCH(QString, serverName);
    QFETCH(QString, commonName);

    installPairGenerator();
    putOwnPair();
    // Names and bytes of the pair in use, taken before the manager is built.
    const auto own = TestFiles::snapshot(pki("own"));
    CertificatesManager manager(pki(), serverName, &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();

    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes.at(0).kind, CfgMessagePresenter::Warning);
    // Issuing means that clients have to trust a new certificate, so Enter alone must not start
    // it.
    QCOMPARE(m_boxes->boxes.at(0).defaultButton, QMessageBox::No);
    QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Information);
    QVERIFY2(m_boxes->boxes.at(1).text.contains("once the configuration is saved") &&
                 m_boxes->boxes.at(1).text.contains("Clients must trust the new certificate"),
             qPrintable(m_boxes->boxes.at(1).text));
    // The server keeps running with own, byte for byte; the new pair waits
    // for the save, and nothing is set aside.
    QCOMPARE(TestFiles::snapshot(pki("own")), own);
    // The complete content of the PKI folder, folders included. Anything beyond this list, such as
    // a temporary store or a backup, makes the comparison fail.
    QCOMPARE(
        TestFiles::snapshot(pki()).keys(),
        (QStringList{"crl", "issuers", "own", "own/Old [AA].der", "own/Old [AA].pem", "rejected",
                     "staged", "staged/New [BB].der", "staged/New [BB].pem", "trusted"}));
    QCOMPARE(TC::read(pki("staged") + "/New [BB].der"),
             TC::read(m_commonFiles->filePath("fixtures/cert.der")));
    QCOMPARE(TC::read(pki("staged") + "/New [BB].pem"),
             TC::read(m_commonFiles->filePath("fixtures/key.pem")));
    // The folder holds a key: owner-only, and the key readable by the owner alone.
    QCOMPARE(QFile::permissions(pki("staged")) & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QFile::permissions(pki("staged") + QStringLiteral("/New [BB].pem")) & 0x0077,
             QFileDevice::Permissions());
    const _OwnCertificateRegeneration details = manager.getCertificateRegenerationDetails();
    QVERIFY(details.regenerated);
    QCOMPARE(details.certificateFileName, QStringLiteral("New [BB].der"));
    QCOMPARE(details.privateKeyFileName, QStringLiteral("New [BB].pem"));
    // Both pairs are listed, the new one marked, each with its key; the new
    // one is selected. So it is again when the manager opens before the save.
    for (int open = 0; open < 2; ++open) {
        // Built in both passes, after the issue, so it has to learn of the new pair from the
        // folder alone. The first pass looks at the manager that issued, the second at this one.
        CertificatesManager reopened(pki(), serverName, &m_core, nullptr);
        CertificatesManager& shown = open == 0 ? manager : reopened;
        QTreeView* list = tree(shown, "m_pOwnTree");
        QCOMPARE(ManagerDriver::rowCount(list), 2);
        const ManagerDriver::Row staged = row(list, "New [BB].der");
        const ManagerDriver::Row current = row(list, "Old [AA].der");
        QVERIFY(staged && current);
        QCOMPARE(staged.text(CertificatesManager::NoteColumn), QStringLiteral("New [BB].pem"));
        QCOMPARE(staged.text(CertificatesManager::StatusColumn),
                 QStringLiteral("New – used after the next save"));
        // The tip names the folder in which the pair waits, since the file column shows the bare
        // name and both pairs are in one list.
        QVERIFY(staged.toolTip(CertificatesManager::StatusColumn).contains("staged"));
        // The role marks the waiting certificate for code, which then need not compare the
        // translated status text.
        QVERIFY(
            staged.data(CertificatesManager::FileColumn, CertificatesManager::StagedRole).toBool());
        QCOMPARE(staged.toolTip(CertificatesManager::FileColumn),
                 QDir::toNativeSeparators(pki("staged") + "/New [BB].der"));
        QCOMPARE(current.text(CertificatesManager::NoteColumn), QStringLiteral("Old [AA].pem"));
        QCOMPARE(current.text(CertificatesManager::StatusColumn), QStringLiteral("Valid"));
        QVERIFY(!current.data(CertificatesManager::FileColumn, CertificatesManager::StagedRole)
                     .toBool());
        // Selecting the new row belongs to the issue. A manager opened later is not held to it.
        if (open == 0)
            QCOMPARE(ManagerDriver::current(list), staged);
        // The report covers what this manager object did. A new one finds the pair in staged but
        // did not issue it.
        QVERIFY(!reopened.getCertificateRegenerationDetails().regenerated);
    }

    // The script wrote one argument to a line; the empty piece after the last line end is skipped.
    const QStringList args = QString::fromUtf8(TC::read(m_commonFiles->filePath("arguments.txt")))
                                 .split('\n', Qt::SkipEmptyParts);
    const QString host = HostNames::localHostName();
    // The value stands one place after its option. If the option were missing, indexOf() would
    // give -1 and this would compare the first argument, which does not match either.
    QCOMPARE(args.value(args.indexOf("-subjectName") + 1),
             QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=%1/DC=%2").arg(commonName, host));
    // The URI carries the whole server name, even in the row where the common name had to be
    // shortened.
    QCOMPARE(args.value(args.indexOf("-applicationUri") + 1),
             QStringLiteral("urn:%1/Brantel/linkCOREHub/OpcUA/%2").arg(host, serverName));
    QCOMPARE(args.value(args.indexOf("-domainNames") + 1), host);
    QCOMPARE(args.value(args.indexOf("-pw") + 1), QString::fromLatin1(kPassword));
    // The password is passed to the generator, but no text shown to the user may repeat it.
    for (const Box& box : m_boxes->boxes)
        QVERIFY(!box.text.contains(QLatin1String(kPassword)));
}

// A row is a script body, the answer to the question and a part of the error text. The values
// empty and "unset" are handled by the test and never reach a script.
void tst_CertificatesManager::regenerationFailureKeepsOwn_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no generator; "unset": no %COMMONPROGRAMFILES%
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message"); // in the error box; empty: no error box

    // Half of a result: a certificate without a key. Two further rows add to it.
    const QByteArray certOnly = "mkdir -p \"$store/certs\"\n"
                                "cp \"$fixtures/cert.der\" \"$store/certs/New.der\"\n";
    // The script would end without an error; the test checks that it was not started at all.
    QTest::newRow("answered No") << QByteArray("exit 0\n") << int(QMessageBox::No) << "";
    QTest::newRow("no generator") << QByteArray() << int(QMessageBox::Yes) << "not found";
    QTest::newRow("no common files folder") << QByteArray("unset") << int(QMessageBox::Yes)
                                            << "not found:\n%COMMONPROGRAMFILES% is not set";
    // What the generator prints after -error has to reach the user, not just the fact that it
    // failed.
    QTest::newRow("-error and exit 1")
        << QByteArray("echo '-error key size not supported'\nexit 1\n") << int(QMessageBox::Yes)
        << "key size not supported";
    QTest::newRow("exit 0 without files")
        << QByteArray("exit 0\n") << int(QMessageBox::Yes) << "did not produce";
    QTest::newRow("certificate only") << certOnly << int(QMessageBox::Yes) << "did not produce";
    // Both files are there, but the exit code says failure. The code wins, and the pair is not
    // used.
    QTest::newRow("pair but exit 2")
        << certOnly + "mkdir -p \"$store/private\"\n"
                      "cp \"$fixtures/key.pem\" \"$store/private/New.pem\"\nexit 2\n"
        << int(QMessageBox::Yes) << "failed";
    // With two certificates it is not clear which one belongs to the key, so the result counts as
    // no result.
    QTest::newRow("two certificates")
        << certOnly + "cp \"$fixtures/cert.der\" \"$store/certs/Other.der\"\n"
                      "mkdir -p \"$store/private\"\n"
                      "cp \"$fixtures/key.pem\" \"$store/private/New.pem\"\n"
        << int(QMessageBox::Yes) << "did not produce";
    // The right names in the right places with useless content: the files have to be read, not
    // just found.
    QTest::newRow("files that are no certificate")
        << QByteArray("mkdir -p \"$store/certs\" \"$store/private\"\n"
                      "echo cert > \"$store/certs/New.der\"\n"
                      "echo key > \"$store/private/New.pem\"\n")
        << int(QMessageBox::Yes) << "did not produce";
    // exec replaces the shell by sleep, so ending the process ends the sleep as well and no child
    // is left running. The 30 seconds are longer than the 10 the message speaks of, so the row
    // takes about ten seconds.
    QTest::newRow("hangs") << QByteArray("exec sleep 30\n") << int(QMessageBox::Yes)
                           << "10 seconds";
}

void tst_CertificatesManager::regenerationFailureKeepsOwn()
{
    QFETCH(QByteArray, script);
    QFETCH(int, answer);
    QFETCH(QString, message);

    // Three ways to prepare the environment: no variable at all, a folder without a generator in
    // it, or a script that fails in its own way.
    if (script == "unset") {
        qunsetenv("COMMONPROGRAMFILES");
    } else if (script.isEmpty()) {
        m_commonFiles.reset(new QTemporaryDir);
        qputenv("COMMONPROGRAMFILES", m_commonFiles->path().toLocal8Bit());
    } else {
        installScriptGenerator(script);
    }
    putOwnPair();
    // An earlier pair waits. A failed issue must not cost the user this one either.
    putStagedPair();
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/peer.der"), TC::der(spec("Peer"))));
    // The whole PKI folder, with own, staged and trusted filled, so that damage to any of them is
    // seen.
    const auto before = TestFiles::snapshot(pki());

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::StandardButton(answer);
    button(manager, "m_pRegenerateButton")->click();

    QCOMPARE(TestFiles::snapshot(pki()), before);
    QVERIFY(!manager.getCertificateRegenerationDetails().regenerated);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
    if (message.isEmpty()) {
        QCOMPARE(m_boxes->boxes.size(), 1);
        // The script notes its arguments first thing, so a missing record means that it did not
        // run. A row without a message needs a real script, because m_commonFiles is null when the
        // variable is unset.
        QVERIFY(!QFileInfo::exists(m_commonFiles->filePath("arguments.txt")));
    } else {
        QCOMPARE(m_boxes->boxes.size(), 2);
        QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Error);
        QVERIFY2(m_boxes->boxes.at(1).text.contains(message),
                 qPrintable(m_boxes->boxes.at(1).text));
        // The script's output becomes part of the message, so this is checked for failures too.
        QVERIFY(!m_boxes->boxes.at(1).text.contains(QLatin1String(kPassword)));
    }
}

// Names that are awkward in a subject line: the slash also separates its parts, and a leading
// blank or quote can get lost when the text is taken apart.
void tst_CertificatesManager::regenerationWithRealGenerator_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::newRow("plain") << "Brantel linkCORE Hub UA Server Plant";
    QTest::newRow("slash") << "Line 1/2 Server";
    QTest::newRow("leading blank") << " Plant Server";
    QTest::newRow("leading quote") << "\"Plant\" Server";
}

// The certificate names the server exactly as the configuration page's own
// issue would, or the page issues it again at the next save.
void tst_CertificatesManager::regenerationWithRealGenerator()
{
    QFETCH(QString, serverName);
    // Points to the generator made by the build in place of a script, so this test needs that
    // program to exist.
    qputenv("COMMONPROGRAMFILES", TRV_BUILD_COMMON_FILES_DIR);
    // Stops with a clear failure when the program is missing, before the test blames the manager.
    QVERIFY(QFileInfo(OwnCertificateIssuer::generatorPath()).isExecutable());
    putOwnPair();
    CertificatesManager manager(pki(), serverName, &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();

    // One question and one success message. On failure the texts of all boxes are printed, the
    // generator's complaint among them.
    QVERIFY2(m_boxes->boxes.size() == 2 &&
                 m_boxes->boxes.at(1).kind == CfgMessagePresenter::Information,
             qPrintable(m_boxes->texts().join(" | ")));
    const _OwnCertificateRegeneration details = manager.getCertificateRegenerationDetails();
    QVERIFY(details.regenerated);
    QCOMPARE(filesIn(pki("own")), (QStringList{"Old [AA].der", "Old [AA].pem"}));
    // The generator chooses the file names itself, so they are taken from the details. Both share
    // a base name, and .der sorts before .pem.
    QCOMPARE(filesIn(pki("staged")),
             (QStringList{details.certificateFileName, details.privateKeyFileName}));
    QVERIFY(details.certificateFileName.endsWith(QLatin1String(".der")));
    QVERIFY(details.privateKeyFileName.endsWith(QLatin1String(".pem")));

    const ManagerDriver::Row item = row(tree(manager, "m_pOwnTree"), details.certificateFileName);
    QVERIFY(item);
    // The name as read back from the certificate, with slash, blank or quote where they were
    // typed.
    QCOMPARE(item.text(CertificatesManager::CommonNameColumn), serverName);
    QCOMPARE(item.text(CertificatesManager::StatusColumn),
             QStringLiteral("New – used after the next save"));
    QCOMPARE(item.text(CertificatesManager::NoteColumn), details.privateKeyFileName);
    QCOMPARE(ManagerDriver::rowCount(tree(manager, "m_pOwnTree")), 2);
    select(manager, "m_pOwnTree", details.certificateFileName);
    const ManagerDriver::Details shown = ManagerDriver::details(manager);
    QCOMPARE(shown.field("Application URI"), QStringLiteral("urn:%1/Brantel/linkCOREHub/OpcUA/%2")
                                                 .arg(HostNames::localHostName(), serverName));
    QCOMPARE(shown.field("Key size"), QStringLiteral("2048 bits"));
    QCOMPARE(shown.field("Signature hash"), QStringLiteral("SHA-256"));
    // The local host name has to be among the alternative names, as no identity with other hosts
    // was published for this folder.
    QVERIFY2(shown.fields.value("Subject alternative names")
                 .contains("DNS: " + HostNames::localHostName()),
             qPrintable(shown.field("Subject alternative names")));
    // What the generator makes is what clients accept of this server.
    QCOMPARE(shown.objections, QStringList{"No objections."});
    // The key is protected by the product's password.
    const QByteArray key = TC::read(pki("staged") + QLatin1Char('/') + details.privateKeyFileName);
    // The heading of the PEM block tells whether the key is encrypted, so the check needs no
    // password.
    QVERIFY(key.contains("ENCRYPTED PRIVATE KEY"));
}

// Two obstacles at different moments: one before anything can be written, the other between the
// certificate and its key.
void tst_CertificatesManager::regenerationCannotStage_data()
{
    QTest::addColumn<QString>("trouble");
    QTest::addColumn<QString>("message");

    QTest::newRow("staged is a file") << "file"
                                      << "could not be put into the folder";
    // The certificate is written, the key is not: the certificate that
    // waited under that name comes back.
    QTest::newRow("the key cannot be written") << "key"
                                               << "No space left on device";
}

// Whatever keeps the new pair from being staged, own and staged stay as they
// were and the details name nothing.
void tst_CertificatesManager::regenerationCannotStage()
{
    QFETCH(QString, trouble);
    QFETCH(QString, message);
    installPairGenerator();
    putOwnPair();
    // Holds the writer that was in use; it is set in the row "key" and not touched in the other.
    SafeFile::WriteFunction previous;
    if (trouble == "file") {
        QVERIFY(TC::write(pki("staged"), "a file"));
    } else {
        // A waiting pair under the very names the generator will produce, so the new certificate
        // replaces a file before the key fails.
        QVERIFY(QDir().mkpath(pki("staged")));
        QVERIFY(TC::write(pki("staged") + "/New [BB].der", TC::der(spec("Earlier Server"))));
        QVERIFY(TC::write(pki("staged") + "/New [BB].pem", TC::privateKeyPem(2048, 1)));
        // Takes the place of the system call for files written through SafeFile. A block with a
        // private key fails as on a full disk, with errno set and -1 returned; the certificate
        // goes through to the real write().
        previous = SafeFile::setWriteFunction([](int fd, const char* data, qint64 size) -> qint64 {
            if (QByteArray::fromRawData(data, int(size)).contains("PRIVATE KEY")) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, size_t(size));
        });
    }
    // A failed check leaves the test early. The guard puts the writer back in that case too;
    // otherwise later tests could not write a key.
    const auto restore = qScopeGuard([&] {
        if (trouble != "file")
            SafeFile::setWriteFunction(previous);
    });
    const auto before = TestFiles::snapshot(pki());
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();

    // For the row "key" this means that the old certificate is back and the new one gone: a new
    // certificate beside an old key would be of no use.
    QCOMPARE(TestFiles::snapshot(pki()), before);
    QVERIFY(!manager.getCertificateRegenerationDetails().regenerated);
    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Error);
    QVERIFY2(m_boxes->boxes.at(1).text.contains(message), qPrintable(m_boxes->boxes.at(1).text));
}

void tst_CertificatesManager::germanTexts()
{
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/junk.der"), "junk"));
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/peer.der"), TC::der(spec("Peer"))));
    // Built before the catalogue is installed, so its texts are English first and have to be
    // changed in the open dialog.
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    QTranslator translator;
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() +
                            QStringLiteral("/trv_dd_uaserver_de.qm")));
    QCoreApplication::installTranslator(&translator);
    // installTranslator() posts its events, and no event loop runs here. Sending them now makes
    // the dialog translate itself before the texts are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // The German texts are collected first and compared after the catalogue has been removed. A
    // failed comparison would otherwise leave the rest of the run in German.
    const QString title = manager.windowTitle();
    const QString status =
        row(tree(manager, "m_pTrustedTree"), "junk.der").text(CertificatesManager::StatusColumn);
    const QString header = ManagerDriver::headerText(tree(manager, "m_pTrustedTree"),
                                                     CertificatesManager::ValidToColumn);
    const QString validTo =
        row(tree(manager, "m_pTrustedTree"), "peer.der").text(CertificatesManager::ValidToColumn);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(title, QStringLiteral("Zertifikatsverwaltung"));
    QCOMPARE(status, QStringLiteral("Nicht lesbar"));
    QCOMPARE(header, QStringLiteral("Gültig bis"));
    // The dates follow the catalogue, not the system's language.
    const QDate to = QDateTime::currentDateTimeUtc().addDays(365).toLocalTime().date();
    QVERIFY2(validTo == to.toString(QStringLiteral("dd.MM.yyyy")) ||
                 validTo == to.addDays(-1).toString(QStringLiteral("dd.MM.yyyy")),
             qPrintable(validTo));
    QVERIFY(validTo.contains(QLatin1Char('.')));
    // Back in English once the catalogue is gone.
    QCOMPARE(manager.windowTitle(), QStringLiteral("Certificate Manager"));
}

// Five lists in two languages. German texts are often longer, and a width that fits the English
// header need not fit the German one.
void tst_CertificatesManager::columnsReadableAtDefaultSize_data()
{
    QTest::addColumn<QString>("language"); // empty: no catalogue
    QTest::addColumn<QString>("treeName");
    for (const char* list :
         {"m_pOwnTree", "m_pTrustedTree", "m_pRejectedTree", "m_pIssuersTree", "m_pCrlTree"}) {
        QTest::addRow("%s, English", list) << "" << list;
        QTest::addRow("%s, German", list) << "de" << list;
    }
}

// At the dialog's default size no header and no text of a list is cut: names
// up to 40 characters and every status in full, longer names cut in the
// middle with the whole name in their tip; the validity and the status in
// sight without scrolling.
void tst_CertificatesManager::columnsReadableAtDefaultSize()
{
    QFETCH(QString, language);
    QFETCH(QString, treeName);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/trv_dd_uaserver_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    // Runs at the end or at the first failed check. Removing a translator that was not installed,
    // as in the English rows, does nothing.
    const auto removeCatalogue =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });

    // 64 characters, as long as a common name may be, and 40 of wide letters.
    const QString longName =
        QStringLiteral("Brantel linkCORE Hub OPC UA Server of Bottling Line 7 North Hall");
    const QString fortyWide = QStringLiteral("HMI Client WWMM Bottling Line 7 North MW");
    TC::Profile authority = TC::authority(
        QStringLiteral("Brantel Plant Certificate Authority of the Lines in North Hall 2"), 1);
    // The limits tested below are 64 and 40 characters, so the sample names have to have exactly
    // these lengths. A changed letter too many is noticed here.
    QCOMPARE(longName.size(), 64);
    QCOMPARE(fortyWide.size(), 40);
    QCOMPARE(authority.commonName.size(), 64);
    QVERIFY(TC::write(pki("own") + '/' + longName + QStringLiteral(" [AA].der"),
                      TC::der(spec(longName))));
    QVERIFY(
        TC::write(pki("own") + '/' + longName + QStringLiteral(" [AA].pem"), TC::privateKeyPem()));
    // A certificate in own without a key, for the status that says so.
    QVERIFY(TC::write(pki("own") + QStringLiteral("/keyless.der"), TC::der(spec(fortyWide))));
    // The waiting pair brings the text about the next save, another long status of the own list.
    putStagedPair();
    TC::Profile peer = spec(fortyWide);
    // A key that differs from the one spec() uses by default.
    peer.keyIndex = 3;
    QVERIFY(
        TC::write(pki("trusted") + QStringLiteral("/peer.der"), TC::signedDer(peer, authority)));
    TC::Profile early = spec(QStringLiteral("Not yet"), 2048, "SHA256", 2, 30);
    early.keyIndex = 3;
    // Both lists get one file for each of the states early, expired and unreadable, so the widths
    // are checked against many status texts at once.
    for (const char* folder : {"trusted", "rejected"}) {
        QVERIFY(TC::write(pki(folder) + QStringLiteral("/early.der"), TC::der(early)));
        QVERIFY(TC::write(pki(folder) + QStringLiteral("/expired.der"),
                          TC::der(spec(QStringLiteral("Expired"), 2048, "SHA256", -30, -1))));
        QVERIFY(TC::write(pki(folder) + QStringLiteral("/junk.der"), "junk"));
    }
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/moving.der"),
                      TC::der(spec(QStringLiteral("HMI Client of Line 7")))));
    QVERIFY(TC::write(pki("rejected") + QStringLiteral("/waiting.der"), TC::der(spec(fortyWide))));
    // Short key and SHA-1 together give the longest reason the column has to show.
    QVERIFY(TC::write(pki("rejected") + QStringLiteral("/weak.der"),
                      TC::der(spec(QStringLiteral("Old"), 1024, "SHA1"))));
    QVERIFY(TC::write(pki("issuers") + QStringLiteral("/ca.der"), TC::der(authority)));
    QVERIFY(TC::write(pki("crl") + QStringLiteral("/ca.crl"), TC::crl(authority, {7})));
    // Its issuer is not among the files in issuers, so this revocation list is one without a known
    // authority.
    QVERIFY(TC::write(pki("crl") + QStringLiteral("/orphan.crl"),
                      TC::crl(TC::authority(QStringLiteral("Nobody"), 2), {})));

    // Built after all files are written, since it measures the texts it lists.
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    manager.show();
    // Sizes are real only once the window is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    // Rejected here: its reason is a text the list had no row of before.
    m_boxes->answers << QMessageBox::Yes;
    select(manager, "m_pTrustedTree", QStringLiteral("moving.der"));
    button(manager, "m_pRejectButton")->click();
    QVERIFY(row(tree(manager, "m_pRejectedTree"), QStringLiteral("moving.der")));

    QTreeView* list = tree(manager, treeName.toLatin1().constData());
    // The tab widget takes pages, not lists: the list's parent is the page it lies on.
    manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"))
        ->setCurrentWidget(list->parentWidget());
    // Lets the layout that follows the change of tab happen before widths are read.
    QCoreApplication::processEvents();
    QVERIFY(ManagerDriver::rowCount(list) >= 1);

    QHeaderView* header = list->header();
    // Not scrolled sideways, so the positions below are those the user sees on opening.
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
    // The space Qt's item delegate leaves on either side of a text, the style's focus margin plus
    // one pixel. With a margin of 2 that makes 2 * (2 + 1) = 6 pixels.
    const int margin =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    for (int c = 0; c < CertificatesManager::ColumnCount; ++c) {
        const QString where =
            QStringLiteral("column \"%1\"").arg(ManagerDriver::headerText(list, c));
        QVERIFY2(header->sectionSizeHint(c) <= header->sectionSize(c), qPrintable(where));
        for (int i = 0; i < ManagerDriver::rowCount(list); ++i) {
            const ManagerDriver::Row item = ManagerDriver::rowAt(list, i);
            const QString text = item.text(c);
            // A row may have a font of its own, and wider letters need more room, so the text is
            // measured in the font it is drawn with.
            const QFontMetrics metrics(item.data(c, Qt::FontRole).isValid() ? item.font(c)
                                                                            : list->font());
            // What the text takes, and what the list's delegate asks for it.
            const int needed = qMax(metrics.horizontalAdvance(text) + margin,
                                    list->sizeHintForIndex(list->model()->index(i, c)).width());
            // File names have to fit at any length, other texts up to 40 characters. Beyond that a
            // common name may be cut if its tip begins with the full name.
            if (c == CertificatesManager::FileColumn || text.size() <= 40) {
                QVERIFY2(needed <= header->sectionSize(c),
                         qPrintable(QStringLiteral("%1: \"%2\" needs %3, has %4")
                                        .arg(where, text)
                                        .arg(needed)
                                        .arg(header->sectionSize(c))));
            } else if (c == CertificatesManager::CommonNameColumn) {
                QVERIFY2(item.toolTip(c).startsWith(text), qPrintable(item.toolTip(c)));
            }
        }
    }
    // Cut in the middle, a name keeps its beginning and its end, where names of similar servers
    // tend to differ.
    QCOMPARE(list->textElideMode(), Qt::ElideMiddle);
    const int visible = list->viewport()->width();
    for (int c :
         {int(CertificatesManager::ValidToColumn), int(CertificatesManager::StatusColumn)}) {
        // The right edge of the column in the viewport. A column that starts at 500 and is 120
        // wide ends at 620, and the viewport has to be at least that wide.
        const int right = header->sectionViewportPosition(c) + header->sectionSize(c);
        QVERIFY2(right <= visible,
                 qPrintable(QStringLiteral("column \"%1\" ends at %2, the list shows %3 of %4")
                                .arg(ManagerDriver::headerText(list, c))
                                .arg(right)
                                .arg(visible)
                                .arg(manager.width())));
    }
    manager.hide();
}

void tst_CertificatesManager::regenerationNamesHosts()
{
    installScriptGenerator("mkdir -p \"$store/certs\" \"$store/private\"\n"
                           "cp \"$fixtures/cert.der\" \"$store/certs/New.der\"\n"
                           "cp \"$fixtures/key.pem\" \"$store/private/New.pem\"\n");
    // The local host name is named once, whatever its case.
    const QString local = HostNames::localHostName();
    // Three hosts are published, the last of them this computer's name in capitals. The first one
    // names the server in the subject and in the URI.
    publishServerIdentity(pki(), QStringLiteral("urn:plant1/Brantel/linkCOREHub/OpcUA/Line 1"),
                          {"plant1", "plant1.example.com", local.toUpper()},
                          CertificateDetails::PolicyBasic256Sha256);
    CertificatesManager manager(pki(), QStringLiteral("Line 1"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();
    QVERIFY(manager.getCertificateRegenerationDetails().regenerated);

    const QStringList args = QString::fromUtf8(TC::read(m_commonFiles->filePath("arguments.txt")))
                                 .split('\n', Qt::SkipEmptyParts);
    QCOMPARE(args.value(args.indexOf("-subjectName") + 1),
             QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=Line 1/DC=plant1"));
    QCOMPARE(args.value(args.indexOf("-applicationUri") + 1),
             QStringLiteral("urn:plant1/Brantel/linkCOREHub/OpcUA/Line 1"));
    // The published names in their order and spelling. The local name would normally be added at
    // the end, but it is in the list already in another case.
    QCOMPARE(args.value(args.indexOf("-domainNames") + 1),
             QStringLiteral("plant1,plant1.example.com,") + local.toUpper());
    QCOMPARE(args.count("-domainNames"), 1);
}

// The policies are flags joined with |, and they decide which weaknesses count. A row expects as
// many objections as it lists, and each text is a part of the one at the same place.
void tst_CertificatesManager::detailsView_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("policies");
    QTest::addColumn<int>("opening");
    QTest::addColumn<QStringList>("objections"); // each a part of one objection, in order

    const QString uri = QStringLiteral("urn:plant1/Brantel/linkCOREHub/OpcUA/Server");
    // Builds the server's certificate with the properties a row varies: key, hash, URI, hosts and
    // dates. The common name is the same for all of them.
    auto own = [&](int bits, const char* hash, const QString& applicationUri,
                   const QStringList& hosts, int from = -1, int to = 365) {
        TC::Profile s = spec("Server", bits, hash, from, to);
        s.applicationUri = applicationUri;
        s.dnsNames = hosts;
        return TC::der(s);
    };
    const int strong = CertificateDetails::PolicyBasic256Sha256;
    const int aes = CertificateDetails::PolicyAes128Sha256RsaOaep |
                    CertificateDetails::PolicyAes256Sha256RsaPss;
    const QStringList hosts{"plant1"};
    QTest::newRow("own, as configured, Details button")
        << "own" << own(2048, "SHA256", uri, hosts) << (strong | aes)
        << int(ManagerDriver::DetailsButton) << QStringList{"No objections."};
    // A waiting certificate is judged by the same rules as the one in use, so a mistake is seen
    // before the save.
    QTest::newRow("waiting for the save, as configured")
        << "staged" << own(2048, "SHA256", uri, hosts) << strong
        << int(ManagerDriver::DetailsButton) << QStringList{"No objections."};
    QTest::newRow("waiting for the save, another host")
        << "staged" << own(2048, "SHA256", uri, {"plant2"}) << strong
        << int(ManagerDriver::DetailsButton)
        << QStringList{"It does not name the server's host \"plant1\""};
    // This and the next row open the same certificate by double click and by the Enter key, and
    // have to show what the button shows.
    QTest::newRow("own, as configured, double click")
        << "own" << own(2048, "SHA256", uri, hosts) << strong << int(ManagerDriver::DoubleClick)
        << QStringList{"No objections."};
    QTest::newRow("own, as configured, Enter")
        << "own" << own(2048, "SHA256", uri, hosts) << strong << int(ManagerDriver::EnterKey)
        << QStringList{"No objections."};
    QTest::newRow("own, no application URI")
        << "own" << own(2048, "SHA256", QString(), hosts) << strong
        << int(ManagerDriver::DetailsButton) << QStringList{"names no application URI"};
    QTest::newRow("own, another URI")
        << "own" << own(2048, "SHA256", "urn:other/App", hosts) << strong
        << int(ManagerDriver::DetailsButton)
        << QStringList{"Its application URI \"urn:other/App\" differs from the server's \"" + uri +
                       "\"."};
    QTest::newRow("own, another host")
        << "own" << own(2048, "SHA256", uri, {"plant2"}) << strong
        << int(ManagerDriver::DetailsButton)
        << QStringList{"It does not name the server's host \"plant1\""};
    // Three policies ask for at least 2048 bits. They are named in one objection, not in three.
    QTest::newRow("own, 1024 bits for the strong policies")
        << "own" << own(1024, "SHA256", uri, hosts) << (strong | aes)
        << int(ManagerDriver::DetailsButton)
        << QStringList{"Too weak for Basic256Sha256, Aes128_Sha256_RsaOaep, "
                       "Aes256_Sha256_RsaPss: the key has 1024 bits, at least 2048 are needed."};
    // The same short key as before. Basic256 accepts 1024 bits, so nothing is objected to when it
    // is the only policy.
    QTest::newRow("own, 1024 bits, only Basic256 offered")
        << "own" << own(1024, "SHA256", uri, hosts) << int(CertificateDetails::PolicyBasic256)
        << int(ManagerDriver::DetailsButton) << QStringList{"No objections."};
    QTest::newRow("own, SHA-1 for Aes128")
        << "own" << own(2048, "SHA1", uri, hosts)
        << int(CertificateDetails::PolicyAes128Sha256RsaOaep | CertificateDetails::PolicyBasic256)
        << int(ManagerDriver::DetailsButton)
        << QStringList{"Too weak for Aes128_Sha256_RsaOaep: it is signed with SHA-1."};
    // The opposite limit: Basic128Rsa15 takes keys up to 2048 bits, so a stronger key is the
    // trouble. Basic256Sha256 is content with it and is not mentioned.
    QTest::newRow("own, 3072 bits for Basic128Rsa15")
        << "own" << own(3072, "SHA256", uri, hosts)
        << int(CertificateDetails::PolicyBasic128Rsa15 | CertificateDetails::PolicyBasic256Sha256)
        << int(ManagerDriver::DetailsButton)
        << QStringList{"Not usable with Basic128Rsa15: the key has 3072 bits, at most 2048"};
    // No policy is offered, so the objections come from the dates and the missing URI, in this
    // order.
    QTest::newRow("own, expired and no URI")
        << "own" << own(2048, "SHA256", QString(), hosts, -30, -2) << 0
        << int(ManagerDriver::DetailsButton)
        << QStringList{"It expired on", "names no application URI"};
    // The server's identity is what its own certificate must name, not a client's.
    QTest::newRow("trusted client")
        << "trusted" << TC::der(spec("Client")) << strong << int(ManagerDriver::DetailsButton)
        << QStringList{"No objections."};
    QTest::newRow("trusted client, SHA-1")
        << "trusted" << TC::der(spec("Client", 2048, "SHA1")) << strong
        << int(ManagerDriver::DetailsButton)
        << QStringList{"Too weak for Basic256Sha256: it is signed with SHA-1."};
    QTest::newRow("rejected, not yet valid")
        << "rejected" << TC::der(spec("Client", 2048, "SHA256", 3, 30)) << 0
        << int(ManagerDriver::DetailsButton) << QStringList{"It is not valid before"};
}

// Everything a certificate holds, and what OPC UA applications will object
// to, through the real dialog.
void tst_CertificatesManager::detailsView()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, content);
    QFETCH(int, policies);
    QFETCH(int, opening);
    QFETCH(QStringList, objections);

    // In these two folders a certificate belongs to a key. Without one the own list would show a
    // missing key in place of the state the row is about.
    const bool pair = folder == QLatin1String("own") || folder == QLatin1String("staged");
    QVERIFY(QDir().mkpath(pki(qPrintable(folder))));
    const QString file = pki(qPrintable(folder)) + QStringLiteral("/cert.der");
    QVERIFY(TC::write(file, content));
    // The key has the certificate's base name, by which the details view finds it.
    if (pair)
        QVERIFY(
            TC::write(pki(qPrintable(folder)) + QStringLiteral("/cert.pem"), TC::privateKeyPem()));
    // Published before the manager is built, which compares the certificate with this URI, this
    // host and these policies.
    publishServerIdentity(pki(), QStringLiteral("urn:plant1/Brantel/linkCOREHub/OpcUA/Server"),
                          {"plant1"}, policies);
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    const QByteArray treeName = treeOf(folder);
    select(manager, treeName.constData(), QStringLiteral("cert.der"));
    const ManagerDriver::Details shown =
        ManagerDriver::details(manager, ManagerDriver::Opening(opening));
    QVERIFY(shown.shown);

    // The expected fields come from parsing the content directly. The thumbprints are calculated
    // from the bytes, so they do not depend on that parser.
    const CertificateDetails details = CertificateDetails::fromData(content);
    QCOMPARE(shown.field("Subject"), details.subject());
    QVERIFY(shown.field("Subject").contains("CN=" + details.commonName()));
    // The test certificates sign themselves, so the issuer is the subject with a remark.
    QCOMPARE(shown.field("Issuer"), details.subject() + " (self-signed)");
    QCOMPARE(shown.field("Serial number"), QStringLiteral("01"));
    QCOMPARE(shown.field("Key size"), QStringLiteral("%1 bits").arg(details.keySize()));
    QCOMPARE(
        shown.field("Thumbprint (SHA-1)"),
        QString(QCryptographicHash::hash(content, QCryptographicHash::Sha1).toHex().toUpper()));
    QCOMPARE(
        shown.field("Thumbprint (SHA-256)"),
        QString(QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex().toUpper()));
    // The alternative names as the dialog lists them: the URI first, then the hosts, one on a
    // line.
    QStringList altNames;
    if (!details.applicationUri().isEmpty())
        altNames << "URI: " + details.applicationUri();
    for (const QString& host : details.hostNames())
        altNames << "DNS: " + host;
    // A certificate without URI and hosts shows "none" and not an empty field.
    QCOMPARE(shown.fields.value("Subject alternative names"),
             altNames.isEmpty() ? QStringList{"none"} : altNames);
    QCOMPARE(shown.field("Key usage"), QStringLiteral("any"));
    QCOMPARE(shown.field("Certificate authority"), QStringLiteral("no"));
    QCOMPARE(shown.field("File"), QDir::toNativeSeparators(file));
    if (pair)
        QCOMPARE(shown.field("Private key"),
                 QDir::toNativeSeparators(pki(qPrintable(folder)) + QStringLiteral("/cert.pem")));

    // The number is compared first: an objection too many would pass the loop unnoticed, and one
    // too few would make it read past the end.
    QCOMPARE(shown.objections.size(), objections.size());
    for (int i = 0; i < objections.size(); ++i)
        QVERIFY2(shown.objections.at(i).contains(objections.at(i)),
                 qPrintable(shown.objections.join(" | ")));
    // The status says the same in its tool tip, after what the waiting pair is.
    const ManagerDriver::Row item = row(tree(manager, treeName.constData()), "cert.der");
    // The dialog says in words that there is nothing to object to, the tip is then empty. So this
    // one sentence is not expected in it.
    QStringList tip =
        objections == QStringList{"No objections."} ? QStringList() : shown.objections;
    if (folder == QLatin1String("staged"))
        tip.prepend("The server's new certificate. It waits in the folder \"staged\" and replaces "
                    "the current one when the configuration is saved; clients must trust it by "
                    "then.");
    // One line for each part. For a waiting certificate without objections that is the sentence
    // about the save alone.
    QCOMPARE(item.toolTip(CertificatesManager::StatusColumn), tip.join('\n'));
    QVERIFY(m_boxes->boxes.isEmpty());
}

// The suffix decides the format, and the chosen filter counts when there is none. In the CER row
// the PEM filter is chosen and the file is binary all the same.
void tst_CertificatesManager::exportCertificate_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("target");  // empty: cancelled
    QTest::addColumn<bool>("pemFilter");  // the filter the user chose
    QTest::addColumn<QString>("written"); // empty: nothing written
    QTest::addColumn<bool>("pem");
    QTest::addColumn<QString>("error"); // in the error box; empty: no box

    QTest::newRow("DER") << "own"
                         << "out/server.der" << false << "out/server.der" << false << "";
    QTest::newRow("DER of the pair waiting for the save")
        << "staged"
        << "out/server.der" << false << "out/server.der" << false << "";
    QTest::newRow("CER") << "trusted"
                         << "out/peer.cer" << true << "out/peer.cer" << false << "";
    QTest::newRow("PEM") << "own"
                         << "out/server.pem" << false << "out/server.pem" << true << "";
    // The suffix .crt can mean either form; here it stands for the text form, as the filter shown
    // to the user says.
    QTest::newRow("CRT is PEM") << "issuers"
                                << "out/ca.crt" << false << "out/ca.crt" << true << "";
    // No suffix was typed: the filter supplies both the suffix and the format.
    QTest::newRow("no suffix, PEM filter")
        << "own"
        << "out/server" << true << "out/server.pem" << true << "";
    QTest::newRow("no suffix, DER filter")
        << "rejected"
        << "out/server" << false << "out/server.der" << false << "";
    QTest::newRow("cancelled") << "own"
                               << "" << false << "" << false << "";
    // The folder does not exist and is not created. The user gets an error instead of a file.
    QTest::newRow("into a missing folder")
        << "own"
        << "missing/server.der" << false << "" << false << "could not be written";
}

void tst_CertificatesManager::exportCertificate()
{
    QFETCH(QString, folder);
    QFETCH(QString, target);
    QFETCH(bool, pemFilter);
    QFETCH(QString, written);
    QFETCH(bool, pem);
    QFETCH(QString, error);

    const QByteArray content = TC::der(spec("Exported"));
    QVERIFY(QDir().mkpath(pki(qPrintable(folder))));
    QVERIFY(TC::write(pki(qPrintable(folder)) + QStringLiteral("/Exported [AB].der"), content));
    QTemporaryDir outside;
    // The folder "out" exists while "missing" does not, which makes the difference between the
    // rows that write and the last one.
    QVERIFY(QDir(outside.path()).mkpath("out"));
    m_core.browseStartResult = 0;
    m_core.browseStartDirectory = outside.path();
    QString suggested;
    QString filters;
    // Plays the save dialog: it notes the suggested path and the filters, then sets the filter the
    // row asks for, the first being DER and the second PEM.
    CfgFileDialog::setSaveHandler([&](QWidget*, const QString&, const QString& directory,
                                      const QString& filter, QString* selectedFilter) {
        suggested = directory;
        filters = filter;
        if (selectedFilter)
            *selectedFilter = filter.split(";;").value(pemFilter ? 1 : 0);
        return target.isEmpty() ? QString() : outside.filePath(target);
    });
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    const QByteArray treeName = treeOf(folder);
    select(manager, treeName.constData(), QStringLiteral("Exported [AB].der"));
    QVERIFY(button(manager, "m_pExportButton")->isEnabled());
    button(manager, "m_pExportButton")->click();
    // cleanup() resets the handler for opening files but not this one, which captures locals of
    // this test.
    CfgFileDialog::setSaveHandler(CfgFileDialog::SaveHandler());

    // The suggestion is the certificate's own file name in the documents folder, not in the folder
    // the host would browse from.
    QCOMPARE(suggested, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath("Exported [AB].der"));
    QCOMPARE(filters,
             QStringLiteral("DER certificate (*.der *.cer);;PEM certificate (*.pem *.crt)"));
    if (error.isEmpty()) {
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(" | ")));
    } else {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Error);
        QVERIFY(m_boxes->boxes.first().text.contains(error));
    }
    // Everything below the outside folder, hidden files included. A temporary file that stayed
    // behind would make the list longer than the one expected name.
    QStringList files;
    QDirIterator it(outside.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(outside.path()).relativeFilePath(it.next());
    QCOMPARE(files, written.isEmpty() ? QStringList() : QStringList{written});
    if (written.isEmpty())
        return;
    const QByteArray data = TC::read(outside.filePath(written));
    QCOMPARE(data.startsWith("-----BEGIN CERTIFICATE-----"), pem);
    // DER has to be the stored file byte for byte, PEM the same certificate as text.
    QCOMPARE(pem ? TC::toPem(content) : content, data);
}

void tst_CertificatesManager::importOfAChainAsksForItsFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("trusted");
    QTest::newRow("trust the first") << int(QMessageBox::Yes) << true;
    QTest::newRow("import nothing") << int(QMessageBox::No) << false;
}

void tst_CertificatesManager::importOfAChainAsksForItsFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, trusted);
    const QByteArray peer = TC::der(spec("Peer"));
    const QString chain = m_dir->filePath(QStringLiteral("chain.pem"));
    // Two certificates one after the other in one file, as authorities hand out chains.
    QVERIFY(TestFiles::write(chain, TC::toPem(peer) + TC::toPem(TC::der(spec("Second")))));
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return chain; });
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::StandardButton(answer);
    button(manager, "m_pImportButton")->click();
    CfgFileDialog::setHandler(CfgFileDialog::Handler());

    QVERIFY(!m_boxes->boxes.isEmpty());
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
    // The user hears the number, since a single one of the two can become trusted here.
    QVERIFY2(m_boxes->boxes.first().text.contains("holds 2 certificates"),
             qPrintable(m_boxes->boxes.first().text));
    // After Yes there is one file, named after the chain, in binary form. The second certificate
    // does not appear.
    QCOMPARE(filesIn(pki("trusted")), trusted ? QStringList{"chain.der"} : QStringList());
    // Its content is the first certificate alone.
    if (trusted)
        QCOMPARE(TC::read(pki("trusted") + QStringLiteral("/chain.der")), peer);
}

void tst_CertificatesManager::exportAsksBeforeReplacing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("replace") << int(QMessageBox::Yes) << true;
    QTest::newRow("keep") << int(QMessageBox::No) << false;
}

void tst_CertificatesManager::exportAsksBeforeReplacing()
{
    // "server" typed in the save dialog becomes server.der after the dialog
    // checked the name: an existing server.der is replaced only on Yes.
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    const QByteArray content = TC::der(spec("Exported"));
    QVERIFY(TC::write(pki("own") + QStringLiteral("/Exported [AB].der"), content));
    QTemporaryDir outside;
    QVERIFY(TestFiles::write(outside.filePath("server.der"), "the old export"));
    // Returns a name without a suffix, for which the first filter supplies .der. The file that is
    // really written was therefore never confirmed in the save dialog.
    CfgFileDialog::setSaveHandler([&](QWidget*, const QString&, const QString&,
                                      const QString& filter, QString* selectedFilter) {
        if (selectedFilter)
            *selectedFilter = filter.split(";;").value(0);
        return outside.filePath("server");
    });
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    select(manager, "m_pOwnTree", QStringLiteral("Exported [AB].der"));
    m_boxes->answers << QMessageBox::StandardButton(answer);
    button(manager, "m_pExportButton")->click();
    CfgFileDialog::setSaveHandler(CfgFileDialog::SaveHandler());

    // The manager's own question, which has to name the file with the suffix added.
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
    QVERIFY2(m_boxes->boxes.first().text.contains("server.der"),
             qPrintable(m_boxes->boxes.first().text));
    QCOMPARE(TC::read(outside.filePath("server.der")),
             replaced ? content : QByteArray("the old export"));
    // Neither a file "server" nor a temporary one is left beside the export.
    QCOMPARE(TestFiles::entries(outside.path()), QStringList{"server.der"});
}

// The same six cases are run for trusting from rejected and for importing. An answer of 0 stands
// for rows in which no question may appear.
void tst_CertificatesManager::weakWarnings_data()
{
    QTest::addColumn<QString>("action"); // trust: from rejected; import: from outside
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("policies");
    QTest::addColumn<int>("answer");     // to the warning, if there is one
    QTest::addColumn<QString>("reason"); // in the warning; empty: no warning
    QTest::addColumn<bool>("trusted");

    const QByteArray sha1 = TC::der(spec("Weak", 2048, "SHA1"));
    const QByteArray small = TC::der(spec("Small", 1024));
    const QByteArray good = TC::der(spec("Good"));
    const int strong = CertificateDetails::PolicyBasic256Sha256;
    for (const char* action : {"trust", "import"}) {
        // Puts the action in front, so the two sets of rows have different names, for example
        // "import, SHA-1, Basic256Sha256, No".
        auto name = [&](const char* row) { return QByteArray(action) + ", " + row; };
        QTest::newRow(name("SHA-1, Basic256Sha256, Yes"))
            << action << sha1 << strong << int(QMessageBox::Yes) << "SHA-1 signature" << true;
        QTest::newRow(name("SHA-1, Basic256Sha256, No"))
            << action << sha1 << strong << int(QMessageBox::No) << "SHA-1 signature" << false;
        QTest::newRow(name("1024 bits, Aes256, No"))
            << action << small << int(CertificateDetails::PolicyAes256Sha256RsaPss)
            << int(QMessageBox::No) << "key shorter than 2048 bits" << false;
        QTest::newRow(name("1024 bits, Aes128, Yes"))
            << action << small << int(CertificateDetails::PolicyAes128Sha256RsaOaep)
            << int(QMessageBox::Yes) << "key shorter than 2048 bits" << true;
        // SHA-1 is acceptable to the policies offered here, so the certificate is trusted without
        // a question.
        QTest::newRow(name("SHA-1, only Basic256 offered"))
            << action << sha1
            << int(CertificateDetails::PolicyBasic256 | CertificateDetails::PolicyNone) << 0 << ""
            << true;
        QTest::newRow(name("good, Basic256Sha256")) << action << good << strong << 0 << "" << true;
    }
}

// The rule that moves weak certificates out of trusted says so before the
// user trusts one it will move.
void tst_CertificatesManager::weakWarnings()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, content);
    QFETCH(int, policies);
    QFETCH(int, answer);
    QFETCH(QString, reason);
    QFETCH(bool, trusted);

    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("peer.der"));
    // For trust the file starts in rejected, for import it lies outside the PKI folder. The name
    // is peer.der in both cases, so the checks at the end can be shared.
    QVERIFY(TC::write(action == QLatin1String("trust") ? pki("rejected") + "/peer.der" : source,
                      content));
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return source; });
    // The policies matter here; the empty URI and host list leave the rest of the identity open.
    publishServerIdentity(pki(), QString(), {}, policies);
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    if (answer)
        m_boxes->answers << QMessageBox::StandardButton(answer);
    if (action == QLatin1String("trust")) {
        select(manager, "m_pRejectedTree", QStringLiteral("peer.der"));
        button(manager, "m_pTrustButton")->click();
    } else {
        button(manager, "m_pImportButton")->click();
    }

    if (reason.isEmpty()) {
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(" | ")));
    } else {
        QCOMPARE(m_boxes->boxes.size(), 1);
        const Box box = m_boxes->boxes.first();
        QCOMPARE(box.kind, CfgMessagePresenter::Warning);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.defaultButton, QMessageBox::No);
        // The warning names the policy that makes the certificate too weak. The cast to a single
        // policy works because the rows with a warning offer exactly one.
        QVERIFY2(box.text.contains(reason) && box.text.contains("peer.der") &&
                     box.text.contains(CertificateDetails::policyName(
                         CertificateDetails::SecurityPolicy(policies))),
                 qPrintable(box.text));
    }
    QCOMPARE(QFileInfo::exists(pki("trusted") + "/peer.der"), trusted);
    QCOMPARE(row(tree(manager, "m_pTrustedTree"), "peer.der").isValid(), trusted);
    // After Yes the file has left rejected, after No it is still there.
    if (action == QLatin1String("trust"))
        QCOMPARE(QFileInfo::exists(pki("rejected") + "/peer.der"), !trusted);
}

// What the Reason column of the rejected list says. For files found there on opening it is worked
// out from the certificate itself.
void tst_CertificatesManager::rejectedReasons_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("rejectedHere"); // by the Reject button, from trusted
    QTest::addColumn<QString>("reason");

    QTest::newRow("SHA-1") << TC::der(spec("A", 2048, "SHA1")) << false << "SHA-1 signature";
    QTest::newRow("1024 bits") << TC::der(spec("B", 1024)) << false << "key shorter than 2048 bits";
    // Two weaknesses are both named, the key first.
    QTest::newRow("1024 bits and SHA-1") << TC::der(spec("C", 1024, "SHA1")) << false
                                         << "key shorter than 2048 bits, SHA-1 signature";
    QTest::newRow("expired") << TC::der(spec("D", 2048, "SHA256", -30, -1)) << false << "expired";
    // Nothing is wrong with the certificate, so the reason is that nobody has trusted it so far.
    QTest::newRow("nothing wrong with it") << TC::der(spec("E")) << false << "not trusted yet";
    // Signed with SHA-1 as in the first row, but the user moved it. That takes the place of the
    // weakness in the reason.
    QTest::newRow("moved by the user")
        << TC::der(spec("F", 2048, "SHA1")) << true << "moved by you";
}

void tst_CertificatesManager::rejectedReasons()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, rejectedHere);
    QFETCH(QString, reason);

    // A file the user is to reject has to start in trusted; the others lie in rejected before the
    // manager opens.
    QVERIFY(TC::write(pki(rejectedHere ? "trusted" : "rejected") + QStringLiteral("/peer.der"),
                      content));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    // The note column is shared by the lists and has a heading that fits each; in this one it is
    // the reason.
    QCOMPARE(ManagerDriver::headerText(tree(manager, "m_pRejectedTree"),
                                       CertificatesManager::NoteColumn),
             QStringLiteral("Reason"));
    if (rejectedHere) {
        select(manager, "m_pTrustedTree", QStringLiteral("peer.der"));
        m_boxes->answers << QMessageBox::Yes;
        button(manager, "m_pRejectButton")->click();
    }
    const ManagerDriver::Row item = row(tree(manager, "m_pRejectedTree"), "peer.der");
    QVERIFY(item);
    QCOMPARE(item.text(CertificatesManager::NoteColumn), reason);
    // The tip repeats the text, which helps when the column is too narrow for it.
    QCOMPARE(item.toolTip(CertificatesManager::NoteColumn), reason);
    select(manager, "m_pRejectedTree", QStringLiteral("peer.der"));
    // The same reason again in the details view, so the two cannot drift apart.
    QCOMPARE(ManagerDriver::details(manager).field("Reason"), reason);
}

void tst_CertificatesManager::rejectOldCertificatesSaysWhy()
{
    const QByteArray a = TC::der(spec("A", 2048, "SHA1"));
    const QByteArray b = TC::der(spec("B", 1024));
    // Two weak certificates and a good one: a.der can be moved, b.der will fail, and c.der has no
    // reason to move.
    QVERIFY(TC::write(pki("trusted") + "/a.der", a));
    QVERIFY(TC::write(pki("trusted") + "/b.der", b));
    QVERIFY(TC::write(pki("trusted") + "/c.der", TC::der(spec("C"))));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    // b.der cannot go: the disk is full when its copy is written.
    const SafeFile::WriteFunction previous =
        SafeFile::setWriteFunction([&](int fd, const char* data, qint64 size) -> qint64 {
            if (QByteArray::fromRawData(data, int(size)) == b) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, size_t(size));
        });
    manager.rejectOldCertificates();
    // Put back before the checks, which may leave the test early.
    SafeFile::setWriteFunction(previous);

    // One box for all of it: what moved and why, what could not and why.
    QCOMPARE(m_boxes->boxes.size(), 1);
    const Box box = m_boxes->boxes.first();
    QCOMPARE(box.kind, CfgMessagePresenter::Error);
    // The box is an error although a.der went well, because one file could not be moved. c.der
    // must not be mentioned, as nothing happened to it.
    QVERIFY2(
        box.text.contains("were moved to the rejected certificates:\na.der: SHA-1 signature") &&
            box.text.contains("could not be moved") && box.text.contains("b.der: ") &&
            box.text.contains(qt_error_string(ENOSPC)) && !box.text.contains("c.der"),
        qPrintable(box.text));
    // A move that fails leaves the certificate trusted and no partial copy in rejected.
    QCOMPARE(filesIn(pki("trusted")), (QStringList{"b.der", "c.der"}));
    QCOMPARE(filesIn(pki("rejected")), QStringList{"a.der"});
    QCOMPARE(TC::read(pki("rejected") + "/a.der"), a);
    QCOMPARE(row(tree(manager, "m_pRejectedTree"), "a.der").text(CertificatesManager::NoteColumn),
             QStringLiteral("SHA-1 signature"));
    QVERIFY(row(tree(manager, "m_pTrustedTree"), "b.der"));
}

void tst_CertificatesManager::importOfRejectedMovesIt()
{
    const QByteArray peer = TC::der(spec("Peer"));
    // The same certificate that will be imported, here in binary form and under another name.
    QVERIFY(TC::write(pki("rejected") + "/client [01].der", peer));
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("from the admin.pem"));
    QVERIFY(TC::write(source, TC::toPem(peer)));
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return source; });
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    button(manager, "m_pImportButton")->click();

    // The certificate is recognised by its content across name and format. The file in rejected is
    // moved with its own name, and no second copy named after the PEM file appears.
    QCOMPARE(filesIn(pki("trusted")), QStringList{"client [01].der"});
    QCOMPARE(filesIn(pki("rejected")), QStringList());
    QCOMPARE(TC::read(pki("trusted") + "/client [01].der"), peer);
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    // The message names the file in trusted, which is not the name the user chose.
    QVERIFY(m_boxes->boxes.first().text.contains("client [01].der"));
    QCOMPARE(ManagerDriver::rowCount(tree(manager, "m_pRejectedTree")), 0);
    QCOMPARE(ManagerDriver::current(tree(manager, "m_pTrustedTree")),
             row(tree(manager, "m_pTrustedTree"), "client [01].der"));

    // Again: now it is trusted, and the import says so.
    m_boxes->clear();
    button(manager, "m_pImportButton")->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    QVERIFY(m_boxes->boxes.first().text.contains("already trusted"));
    QCOMPARE(filesIn(pki("trusted")), QStringList{"client [01].der"});
}

// The constructor, the move at opening and the first show read each file
// once; an action reads only what it wrote, if anything.
void tst_CertificatesManager::eachFileParsedOnce()
{
    putOwnPair();
    // Starts with the pair in own: the certificate and the key count as one file each.
    int files = 2;
    for (int i = 0; i < 6; ++i) {
        QVERIFY(TC::write(
            pki("trusted") + QStringLiteral("/t%1.der").arg(i),
            TC::der(spec(QStringLiteral("T%1").arg(i), 2048, i < 2 ? "SHA1" : "SHA256"))));
        // The first two trusted files are weak, the other four are not. Six more go to rejected.
        QVERIFY(TC::write(pki("rejected") + QStringLiteral("/r%1.der").arg(i),
                          TC::der(spec(QStringLiteral("R%1").arg(i)))));
        files += 2;
    }
    QVERIFY(TC::write(pki("trusted") + "/junk.der", "junk"));
    ++files;
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    // The number is 2 + 6 * 2 + 1 = 15: the pair, six files in each of two folders, and the junk
    // file.
    QCOMPARE(manager.parsedFileCount(), files);
    manager.rejectOldCertificates();
    manager.show();
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    // Moving two certificates, showing the window and listing them in their new place has not read
    // a single file again.
    QCOMPARE(manager.parsedFileCount(), files);
    // Six were there and the two weak ones, t0 and t1, came over.
    QCOMPARE(filesIn(pki("rejected")).size(), 8);

    select(manager, "m_pRejectedTree", "r3.der");
    button(manager, "m_pTrustButton")->click();
    select(manager, "m_pTrustedTree", "t4.der");
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRejectButton")->click();
    manager.refreshSlot();
    // One certificate trusted, another rejected and a refresh: what is known of a file moves with
    // it.
    QCOMPARE(manager.parsedFileCount(), files);
    select(manager, "m_pTrustedTree", "r3.der");
    QVERIFY(ManagerDriver::details(manager).shown);
    QCOMPARE(manager.parsedFileCount(), files);

    // A file changed behind the dialog's back is read again, once.
    QVERIFY(TC::write(pki("trusted") + "/junk.der", TC::der(spec("Was junk"))));
    {
        QFile changed(pki("trusted") + "/junk.der");
        QVERIFY(changed.open(QIODevice::ReadWrite));
        // Sets the time five seconds ahead. The file was rewritten so soon after the first reading
        // that a coarse file time could be the same as before.
        QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                    QFileDevice::FileModificationTime));
    }
    // The first refresh reads the changed file, the second finds nothing new. Together they add
    // one to the count.
    manager.refreshSlot();
    manager.refreshSlot();
    QCOMPARE(manager.parsedFileCount(), files + 1);
    QCOMPARE(row(tree(manager, "m_pTrustedTree"), "junk.der")
                 .text(CertificatesManager::CommonNameColumn),
             QStringLiteral("Was junk"));
    manager.hide();
}

// Four actions under two sort orders. By date the newest comes first, which is a different order
// from the names for a new row to fit into.
void tst_CertificatesManager::actionsUpdateOnlyTheirRows_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<int>("order");
    for (const char* action : {"trust", "reject", "delete", "import"}) {
        QTest::newRow(QByteArray(action) + ", by name")
            << action << int(CertificatesManager::CommonNameColumn) << int(Qt::AscendingOrder);
        QTest::newRow(QByteArray(action) + ", by date, newest first")
            << action << int(CertificatesManager::ValidToColumn) << int(Qt::DescendingOrder);
    }
}

// The other rows stay the same objects, and the lists stay sorted.
void tst_CertificatesManager::actionsUpdateOnlyTheirRows()
{
    QFETCH(QString, action);
    QFETCH(int, sortColumn);
    QFETCH(int, order);

    // Names and dates in different orders: N0 expires last.
    for (int i = 0; i < 8; ++i) {
        const QString name = QStringLiteral("N%1").arg(i);
        QVERIFY(TC::write(pki("trusted") + "/" + name + ".der",
                          TC::der(spec(name, 2048, "SHA256", -1, 400 - i * 10))));
        const QString other = QStringLiteral("M%1").arg(i);
        QVERIFY(TC::write(pki("rejected") + "/" + other + ".der",
                          TC::der(spec(other, 2048, "SHA256", -1, 395 - i * 10))));
    }
    QTemporaryDir outside;
    const QString source = outside.filePath("M9.der");
    // With 333 days M9 falls between N6 with 340 and N7 with 330 when sorted by date, and before
    // all the N files when sorted by name.
    QVERIFY(TC::write(source, TC::der(spec("M9", 2048, "SHA256", -1, 333))));
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return source; });
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    QTreeView* trusted = tree(manager, "m_pTrustedTree");
    QTreeView* rejected = tree(manager, "m_pRejectedTree");
    for (QTreeView* list : {trusted, rejected})
        list->sortByColumn(sortColumn, Qt::SortOrder(order));
    // Each row as it is now; a row removed and made anew would be another.
    QHash<QString, ManagerDriver::Row> before;
    for (QTreeView* list : {trusted, rejected}) {
        for (int i = 0; i < ManagerDriver::rowCount(list); ++i) {
            const ManagerDriver::Row row = ManagerDriver::rowAt(list, i);
            before.insert(row.text(CertificatesManager::FileColumn), row);
        }
    }
    const int parsed = manager.parsedFileCount();
    // No list starts over: that would lose the selection and the scroll position.
    QSignalSpy trustedReset(trusted->model(), &QAbstractItemModel::modelReset);
    QSignalSpy rejectedReset(rejected->model(), &QAbstractItemModel::modelReset);

    QString changed;
    // Used by the actions that ask. Trusting and importing a good certificate under a free name
    // show no box.
    m_boxes->answers << QMessageBox::Yes;
    if (action == QLatin1String("trust")) {
        changed = "M3.der";
        select(manager, "m_pRejectedTree", changed);
        button(manager, "m_pTrustButton")->click();
    } else if (action == QLatin1String("reject")) {
        changed = "N5.der";
        select(manager, "m_pTrustedTree", changed);
        button(manager, "m_pRejectButton")->click();
    } else if (action == QLatin1String("delete")) {
        changed = "N2.der";
        select(manager, "m_pTrustedTree", changed);
        button(manager, "m_pDeleteButton")->click();
    } else {
        changed = "M9.der";
        button(manager, "m_pImportButton")->click();
    }
    // This holds for the import as well: taking in M9.der does not raise the count.
    QCOMPARE(manager.parsedFileCount(), parsed);

    int kept = 0;
    for (QTreeView* list : {trusted, rejected}) {
        for (int i = 0; i < ManagerDriver::rowCount(list); ++i) {
            const ManagerDriver::Row item = ManagerDriver::rowAt(list, i);
            const QString file = item.text(CertificatesManager::FileColumn);
            if (file != changed) {
                QVERIFY(before.contains(file));
                // Compares persistent indexes, not texts. A row that was removed and added again
                // with the same content would fail here.
                QCOMPARE(before.value(file), item);
                ++kept;
            }
        }
        // Sorted as the user chose: compare with a fresh sort of the same rows.
        const QStringList shown = ManagerDriver::column(list, CertificatesManager::FileColumn);
        // (The view sorts only when told another order: the other one first.)
        list->sortByColumn(
            sortColumn,
            Qt::SortOrder(order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder));
        // If the row was put in its right place by the action, sorting afresh changes nothing.
        list->sortByColumn(sortColumn, Qt::SortOrder(order));
        QCOMPARE(ManagerDriver::column(list, CertificatesManager::FileColumn), shown);
        // For names the order can be checked without the view's help. This fails if the view and
        // the model agree on a wrong order.
        if (sortColumn == CertificatesManager::CommonNameColumn) {
            QStringList sorted = ManagerDriver::column(list, sortColumn);
            std::sort(sorted.begin(), sorted.end());
            QCOMPARE(ManagerDriver::column(list, sortColumn), sorted);
        }
    }
    // Eight files in each list make 16. Trust, reject and delete take one of these out of the
    // comparison; the import adds a ninth M file and leaves the 16 alone.
    QCOMPARE(kept, action == QLatin1String("import") ? 16 : 15);
    QCOMPARE(trustedReset.count() + rejectedReset.count(), 0);
}

// The discovery column decides what the test writes into ualds.ini. With "none" there is no such
// file.
void tst_CertificatesManager::rejectAsks_data()
{
    QTest::addColumn<QString>("discovery"); // how ualds.ini names its certificate
    QTest::addColumn<int>("answer");        // NoButton: the default
    QTest::addColumn<bool>("rejected");
    QTest::addColumn<bool>("warned");

    QTest::newRow("No keeps it") << "none" << int(QMessageBox::No) << false << false;
    QTest::newRow("default keeps it") << "none" << int(QMessageBox::NoButton) << false << false;
    QTest::newRow("Yes rejects") << "none" << int(QMessageBox::Yes) << true << false;
    QTest::newRow("discovery server's, CertificateFile")
        << "file" << int(QMessageBox::Yes) << true << true;
    // Answered with No: the warning has to come before the decision, not after the move.
    QTest::newRow("discovery server's, certificate store")
        << "store" << int(QMessageBox::No) << false << true;
    // A discovery server is configured, but with a different certificate, so the question comes
    // without the warning.
    QTest::newRow("discovery server has another")
        << "other" << int(QMessageBox::Yes) << true << false;
}

// Rejecting cuts a client off: the user confirms it, and hears when the
// certificate is the discovery server's.
void tst_CertificatesManager::rejectAsks()
{
    QFETCH(QString, discovery);
    QFETCH(int, answer);
    QFETCH(bool, rejected);
    QFETCH(bool, warned);

    const QByteArray peer = TC::der(spec("Discovery Peer"));
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/peer.der"), peer));
    QTemporaryDir allUsers;
    const QByteArray savedAllUsers = qgetenv("ALLUSERSPROFILE");
    // Redirects the lookup of the discovery server's settings to a temporary folder, so an
    // installation on this computer has no influence.
    qputenv("ALLUSERSPROFILE", QFile::encodeName(allUsers.path()));
    // Restores the variable even when a check below leaves the test early.
    const auto restore = qScopeGuard([&] { qputenv("ALLUSERSPROFILE", savedAllUsers); });
    const QString ini = allUsers.filePath("OPC Foundation/UA/Discovery/ualds.ini");
    const QString store = allUsers.filePath("OPC Foundation/UA/pki");
    QVERIFY(QDir().mkpath(QFileInfo(ini).path()) && QDir().mkpath(store + "/own/certs"));
    if (discovery == QLatin1String("file") || discovery == QLatin1String("other")) {
        const QString certificate = allUsers.filePath("lds.der");
        // For "file" the configured certificate has the same bytes as the one to be rejected, for
        // "other" it is a different one.
        QVERIFY(TC::write(certificate, discovery == QLatin1String("file")
                                           ? peer
                                           : TC::der(spec("Another Discovery"))));
        QVERIFY(TC::write(ini, "[PKI]\nCertificateFile = \"" + certificate.toUtf8() + "\"\n"));
    } else if (discovery == QLatin1String("store")) {
        // The second way to name the certificate: the settings give a store folder, and the
        // certificate lies below it in own/certs.
        QVERIFY(TC::write(store + "/own/certs/ualdscert.der", peer));
        QVERIFY(TC::write(ini, "[PKI]\nCertificateStorePath = \"" + store.toUtf8() + "\"\n"));
    }

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    select(manager, "m_pTrustedTree", QStringLiteral("peer.der"));
    if (answer != QMessageBox::NoButton)
        m_boxes->answers << QMessageBox::StandardButton(answer);
    button(manager, "m_pRejectButton")->click();

    // The warning is part of the question. There is one box with it and one without it.
    QCOMPARE(m_boxes->boxes.size(), 1);
    const Box box = m_boxes->boxes.first();
    QCOMPARE(box.kind, CfgMessagePresenter::Warning);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    // The question names the certificate by its common name, which the user knows better than the
    // file name.
    QVERIFY2(box.text.contains(QStringLiteral("\"Discovery Peer\"")), qPrintable(box.text));
    QCOMPARE(box.text.contains(QStringLiteral("registration at the discovery server fails")),
             warned);
    // The file is in exactly one of the two folders, and below the lists say the same.
    QCOMPARE(QFileInfo::exists(pki("trusted") + QStringLiteral("/peer.der")), !rejected);
    QCOMPARE(QFileInfo::exists(pki("rejected") + QStringLiteral("/peer.der")), rejected);
    QCOMPARE(ManagerDriver::rowCount(tree(manager, "m_pTrustedTree")), rejected ? 0 : 1);
    QCOMPARE(ManagerDriver::rowCount(tree(manager, "m_pRejectedTree")), rejected ? 1 : 0);
}

// The files are called C00 to C29, so the neighbour of a row can be read from its number.
void tst_CertificatesManager::selectionStays_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("selectedAfter");

    QTest::newRow("reject: the next row takes its place") << "reject"
                                                          << "trusted"
                                                          << "C15.der"
                                                          << "C16.der";
    // There is no next row after the last one, so the one before it is selected.
    QTest::newRow("reject the last row") << "reject"
                                         << "trusted"
                                         << "C29.der"
                                         << "C28.der";
    QTest::newRow("trust: the next row takes its place") << "trust"
                                                         << "rejected"
                                                         << "C15.der"
                                                         << "C16.der";
    QTest::newRow("delete: the next row takes its place") << "delete"
                                                          << "trusted"
                                                          << "C15.der"
                                                          << "C16.der";
    QTest::newRow("delete, No") << "delete, No"
                                << "trusted"
                                << "C15.der"
                                << "C15.der";
    QTest::newRow("refresh, a row above went") << "refresh"
                                               << "trusted"
                                               << "C15.der"
                                               << "C15.der";
    // The selected file was deleted outside the dialog. The refresh treats that like a deletion by
    // the user, and the next row takes over.
    QTest::newRow("refresh, the selected file went") << "refresh, selected went"
                                                     << "trusted"
                                                     << "C15.der"
                                                     << "C16.der";
    QTest::newRow("refresh, rejected") << "refresh"
                                       << "rejected"
                                       << "C20.der"
                                       << "C20.der";
    QTest::newRow("import refused") << "import"
                                    << "trusted"
                                    << "C15.der"
                                    << "C15.der";
    // The exception: the selection moves to C03.der, the trusted file that holds the certificate
    // the user tried to import.
    QTest::newRow("import of one already trusted") << "import known"
                                                   << "trusted"
                                                   << "C15.der"
                                                   << "C03.der";
    QTest::newRow("refresh, own tab") << "refresh"
                                      << "own"
                                      << "Old [AA].der"
                                      << "Old [AA].der";
    QTest::newRow("refresh, own tab, the pair waiting") << "refresh"
                                                        << "own"
                                                        << "Waiting [CC].der"
                                                        << "Waiting [CC].der";
}

// After an action the user finds the list where it was: the same file, or
// the row that took its place, and no jump to the top.
void tst_CertificatesManager::selectionStays()
{
    QFETCH(QString, action);
    QFETCH(QString, folder);
    QFETCH(QString, selected);
    QFETCH(QString, selectedAfter);

    const bool own = folder == QLatin1String("own");
    if (own) {
        putOwnPair();
        putStagedPair();
    } else {
        for (int i = 0; i < 30; ++i) {
            // Two digits with a leading zero, so sorting by name gives the order of the numbers.
            const QString name = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY(TC::write(pki(qPrintable(folder)) + '/' + name + ".der", TC::der(spec(name))));
        }
    }
    QTemporaryDir outside;
    const QString source = outside.filePath(QStringLiteral("import.der"));
    // The import of a known certificate uses the bytes of C03.der. The other imports get a file
    // that is refused.
    QVERIFY(TC::write(source, action == QLatin1String("import known")
                                  ? TC::read(pki("trusted") + QStringLiteral("/C03.der"))
                                  : QByteArray("not a certificate")));
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return source; });

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    const QByteArray treeName = treeOf(folder);
    QTreeView* list = tree(manager, treeName.constData());
    select(manager, treeName.constData(), selected);
    manager.show();
    // The list has scroll positions only after it was shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    QScrollBar* scroll = list->verticalScrollBar();
    if (!own) {
        // Far down, the selected row in sight.
        QVERIFY2(scroll->maximum() > 0, "the list needs more rows to scroll");
        scroll->setValue(scroll->maximum());
        // The end of the list may lie beyond the selected row. This moves back just as far as
        // needed to bring it into sight.
        list->scrollTo(list->currentIndex());
        QVERIFY(scroll->value() > 0);
    }
    // The position the action has to keep.
    const int scrolled = scroll->value();

    if (action == QLatin1String("reject") || action == QLatin1String("trust")) {
        m_boxes->answers << QMessageBox::Yes;
        button(manager, action == QLatin1String("reject") ? "m_pRejectButton" : "m_pTrustButton")
            ->click();
    } else if (action.startsWith(QLatin1String("delete"))) {
        m_boxes->answers << (action == QLatin1String("delete") ? QMessageBox::Yes
                                                               : QMessageBox::No);
        button(manager, "m_pDeleteButton")->click();
    } else if (action.startsWith(QLatin1String("import"))) {
        button(manager, "m_pImportButton")->click();
    } else {
        // The plain refresh loses C05.der, a row above the selection; the other one loses the
        // selected file itself. The own tab has no C05.der, so there the failed removal is
        // accepted and the refresh finds nothing changed.
        QVERIFY(QFile::remove(
                    pki(qPrintable(folder)) + '/' +
                    (action == QLatin1String("refresh") ? QStringLiteral("C05.der") : selected)) ||
                own);
        manager.refreshSlot();
    }
    QCoreApplication::processEvents();

    const QList<ManagerDriver::Row> items = ManagerDriver::selected(list);
    // One row, and it is both selected and current: a list in which the two differ would act on
    // one row and highlight another.
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().text(CertificatesManager::FileColumn), selectedAfter);
    QCOMPARE(ManagerDriver::current(list), items.first());
    // The row must be visible, not just selected.
    QVERIFY(list->visualRect(items.first().cell(0)).intersects(list->viewport()->rect()));
    if (action != QLatin1String("import known"))
        QCOMPARE(scroll->value(), qMin(scrolled, scroll->maximum()));
    if (!own)
        QVERIFY2(scroll->value() > 0, "the list jumped to the top");
    manager.hide();
}

// The buttons of a row stand in the order in which the test asks for them, as the two lists are
// compared element by element.
void tst_CertificatesManager::buttonsPerTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QStringList>("buttons");

    QTest::newRow("own") << "m_pOwnTab"
                         << QStringList{"m_pDetailsButton", "m_pExportButton",
                                        "m_pRegenerateButton", "m_pRequestButton",
                                        "m_pImportSignedButton"};
    QTest::newRow("trusted") << "m_pTrustedTab"
                             << QStringList{"m_pRejectButton", "m_pDeleteButton",
                                            "m_pDetailsButton", "m_pExportButton",
                                            "m_pImportButton"};
    QTest::newRow("rejected") << "m_pRejectedTab"
                              << QStringList{"m_pTrustButton", "m_pDeleteButton",
                                             "m_pDetailsButton", "m_pExportButton"};
    QTest::newRow("issuers") << "m_pIssuersTab"
                             << QStringList{"m_pDeleteButton", "m_pDetailsButton",
                                            "m_pExportButton", "m_pImportButton"};
    QTest::newRow("revocation lists")
        << "m_pCrlTab" << QStringList{"m_pDeleteButton", "m_pDetailsButton", "m_pImportButton"};
}

// A tab shows the buttons that act on it, no others; the list keeps its width.
void tst_CertificatesManager::buttonsPerTab()
{
    QFETCH(QString, tab);
    QFETCH(QStringList, buttons);

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    manager.show();
    // A widget in a window that was never shown is not visible, so the test has to show the
    // manager before it asks.
    QVERIFY(QTest::qWaitForWindowExposed(&manager));
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    // The width with the first tab; the buttons beside the lists may come and go without changing
    // it.
    const int width = tabs->width();
    // Away and back: what a tab shows does not depend on the tab before.
    for (const char* first : {"m_pOwnTab", "m_pCrlTab"}) {
        // Each tab is entered once from the own tab and once from the revocation lists, whose
        // buttons differ.
        tabs->setCurrentWidget(manager.findChild<QWidget*>(QLatin1String(first)));
        tabs->setCurrentWidget(manager.findChild<QWidget*>(tab));
        QCoreApplication::processEvents();
        QStringList shown;
        for (const char* name :
             {"m_pTrustButton", "m_pRejectButton", "m_pDeleteButton", "m_pDetailsButton",
              "m_pExportButton", "m_pImportButton", "m_pRegenerateButton", "m_pRequestButton",
              "m_pImportSignedButton"}) {
            // isVisible() also covers a button that is disabled because no row is selected. The
            // lists are empty here, and the buttons are still expected.
            if (button(manager, name)->isVisible())
                shown << QLatin1String(name);
        }
        QCOMPARE(shown, buttons);
        QCOMPARE(tabs->width(), width);
    }
    manager.hide();
}

// Five kinds of dialog, each with a memory of its own.
void tst_CertificatesManager::fileDialogsRememberTheirFolder_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"import trusted", "import issuers", "import lists", "import from CA", "export"})
        QTest::newRow(kind) << kind;
}

// Each kind of file dialog starts where the last of its kind ended; the first
// in the user's documents, whatever folder the host would browse from.
void tst_CertificatesManager::fileDialogsRememberTheirFolder()
{
    QFETCH(QString, kind);
    // The signing import needs a row in the own list, the export one in the trusted list.
    putOwnPair();
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/peer.der"), TC::der(spec("Peer"))));
    QTemporaryDir outside;
    QVERIFY(QDir(outside.path()).mkpath("first") && QDir(outside.path()).mkpath("other"));
    m_core.browseStartResult = 0;
    m_core.browseStartDirectory = outside.filePath("host");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);

    QStringList started; // the folder each dialog started in
    QString answer;
    // Three handlers for three sorts of dialog: opening one file, opening several, and saving.
    // They write into the same list, so it shows the order in which dialogs were opened.
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString& directory, const QString&) {
            started << directory;
            return answer;
        });
    CfgFileDialog::setFilesHandler(
        [&](QWidget*, const QString&, const QString& directory, const QString&) {
            started << directory;
            return answer.isEmpty() ? QStringList() : QStringList{answer};
        });
    CfgFileDialog::setSaveHandler(
        [&](QWidget*, const QString&, const QString& suggested, const QString&, QString*) {
            // The save dialog is given a whole path with a file name, and the folder has to be
            // taken out of it.
            started << QFileInfo(suggested).absolutePath();
            return answer;
        });
    // Covers the two handlers that cleanup() does not reset; both capture locals of this test.
    const auto restore = qScopeGuard([] {
        CfgFileDialog::setFilesHandler(CfgFileDialog::FilesHandler());
        CfgFileDialog::setSaveHandler(CfgFileDialog::SaveHandler());
    });

    // Opens one dialog of the given kind in a manager of its own, which is destroyed on return.
    // What is remembered from one call to the next therefore does not live in the manager.
    auto open = [&](const QString& which) {
        auto manager = std::make_unique<CertificatesManager>(pki(), QStringLiteral("Server"),
                                                             &m_core, nullptr);
        auto* tabs = manager->findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
        if (which == QLatin1String("import trusted")) {
            tabs->setCurrentWidget(manager->findChild<QWidget*>("m_pTrustedTab"));
            button(*manager, "m_pImportButton")->click();
        } else if (which == QLatin1String("import issuers")) {
            tabs->setCurrentWidget(manager->findChild<QWidget*>("m_pIssuersTab"));
            button(*manager, "m_pImportButton")->click();
        } else if (which == QLatin1String("import lists")) {
            tabs->setCurrentWidget(manager->findChild<QWidget*>("m_pCrlTab"));
            button(*manager, "m_pImportButton")->click();
        } else if (which == QLatin1String("import from CA")) {
            select(*manager, "m_pOwnTree", QStringLiteral("Old [AA].der"));
            button(*manager, "m_pImportSignedButton")->click();
        } else {
            select(*manager, "m_pTrustedTree", QStringLiteral("peer.der"));
            button(*manager, "m_pExportButton")->click();
        }
    };
    // Any kind other than the one under test would do. The export serves for the imports, and an
    // import for the export.
    const QString other = kind == QLatin1String("export") ? QStringLiteral("import trusted")
                                                          : QStringLiteral("export");

    // Cancelled: nothing to remember.
    open(kind);
    // Ends in "first"; the file is of no use, which does not matter here.
    answer = outside.filePath("first/chosen.der");
    // Still starts in the documents folder, because the cancelled dialog before it chose nothing.
    // It ends in "first".
    open(kind);
    // A new manager of the same process starts there.
    answer.clear();
    open(kind);
    // Another kind has a folder of its own.
    answer = outside.filePath("other/elsewhere.der");
    // The other kind has not been used yet and starts in the documents folder, not in "first".
    open(other);
    answer.clear();
    open(kind);
    open(other);
    // The six calls in order: cancelled, ends in "first", starts there, the other kind ends in
    // "other", and then both kinds once more from their own folders.
    QCOMPARE(started, (QStringList{documents, documents, outside.filePath("first"), documents,
                                   outside.filePath("first"), outside.filePath("other")}));
}

// The help exists in two languages, and each page is compared with the window in the same
// language.
void tst_CertificatesManager::helpNamesEveryButtonTabAndColumn_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("German") << "de";
}

// The help describes the window as it is: every button, tab and column
// header it shows, quoted as the window writes it.
void tst_CertificatesManager::helpNamesEveryButtonTabAndColumn()
{
    QFETCH(QString, language);
    QTranslator translator;
    if (language != QLatin1String("en")) {
        QVERIFY(translator.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/trv_dd_uaserver_%1.qm").arg(language)));
        QCoreApplication::installTranslator(&translator);
    }
    const auto removeCatalogue =
        qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // The page is read from the program's resources, the same copy the help would show.
    QFile page(QStringLiteral(":/help/%1/certificate-manager.html").arg(language));
    QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
    // simplified() turns line breaks and runs of blanks into single blanks, so a label that is
    // wrapped in the page's source is still found.
    const QString html = QString::fromUtf8(page.readAll()).simplified();
    // Looks for a label in the markup the help uses for texts of the window. The & that marks the
    // shortcut key is removed first: "N&ames" is searched as "Names".
    auto quoted = [&html](const QString& label) {
        return html.contains(QStringLiteral("<span class=\"ui\">%1</span>")
                                 .arg(QString(label).remove(QLatin1Char('&')).simplified()));
    };

    // Built after the catalogue is installed, so its texts are in the language of the page from
    // the start.
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    // Collects what the page lacks, so a failure lists all of it at once and not just the first
    // label.
    QStringList missing;
    // Hidden buttons are found too, so one manager is enough for the buttons of all tabs.
    for (const QPushButton* pushButton : manager.findChildren<QPushButton*>()) {
        // Close and Help are Qt's own.
        if (qobject_cast<QDialogButtonBox*>(pushButton->parent()))
            continue;
        if (!quoted(pushButton->text()))
            missing << pushButton->text();
    }
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (!quoted(tabs->tabText(i)))
            missing << tabs->tabText(i);
        // The list on the tab's page; its headers are checked tab by tab because the note column
        // has different headings.
        const QTreeView* list = tabs->widget(i)->findChild<QTreeView*>();
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            if (!quoted(ManagerDriver::headerText(list, c)))
                missing << ManagerDriver::headerText(list, c);
        }
    }
    // Most column headers occur in several lists and would be reported once for each.
    missing.removeDuplicates();
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
}

TRV_TEST_MAIN(tst_CertificatesManager)
#include "tst_certificatesmanager.moc"
