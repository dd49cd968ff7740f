// The certificate manager and the company's certificate authority: issuer
// certificates, revocation lists, the request for the server's key and the
// certificate the authority signs for it.
#include "ManagerDriver.h"
#include "PublishedIdentity.h"
#include "StandInGenerator.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <CertificateDetails.h>
#include <CertificatesManager.h>
#include <CfgFileDialog.h>
#include <HostNames.h>
#include <OwnCertificateRequest.h>
#include <RecordingMessagePresenter.h>
#include <TestCoreInterface.h>

#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <TestMessages.h>

using TC = TestCertificates;
using Box = RecordingMessagePresenter::Box;

namespace {

// Password for the encrypted keys the tests write. init() puts the same string into
// TRV_UA_KEY_PASSWORD, and certificateRequest() expects it after -pw, so the files and the
// environment must not drift apart. That test also checks that no message box shows it.
const char* const kPassword = "Authority-Test-Secret";
// The URI in the server's certificates and in the identity open() publishes. signedImport() also
// finds the server's certificate among the chosen files by this URI, so the clients carry
// "urn:clients/..." instead.
const char* const kUri = "urn:plant1/Brantel/linkCOREHub/OpcUA/Server";
// The pair shares one base name and differs in the suffix. "AA" is no SHA-1 thumbprint, which has
// 40 hex digits, so these names cannot clash with one that stored() builds for a new certificate.
const char* const kOwnCertificate = "Server [AA].der";
const char* const kOwnKey = "Server [AA].pem";

// Keys of the run: 0 the server's, 1 the root's, 2 an impostor's, 3 someone
// else's, 4 the intermediate's.
TC::Profile root()
{
    // Key 1 is what marks the genuine authority. The impostor profiles copy this one and change
    // only keyIndex to 2, so name and all else agree and the signature alone gives them away.
    return TC::authority(QStringLiteral("Plant CA"), 1);
}

// What the authority makes of the server's request.
TC::Profile server(long serial = 42)
{
    // keyIndex is left at its default, and putOwnPair() writes its key file with the default too.
    // That is why a certificate signed from this profile fits the key in own, until a test sets
    // another keyIndex.
    TC::Profile s;
    s.commonName = QStringLiteral("Server");
    s.applicationUri = QLatin1String(kUri);
    s.dnsNames = QStringList{"plant1"};
    // The default 42 is the serial the list {41, 42} in signedImport_data() revokes, while the
    // list {5} leaves it alone. The pair in own takes serial 1, so the authority's certificate
    // differs from it.
    s.serial = serial;
    return s;
}

// Someone else's certificate, with key 3 and a URI made from the name: "Client" gives
// "urn:clients/Client". The serial decides whether a revocation list hits it. It is no authority,
// which importIssuers_data() and signedImport_data() use for their refusals.
TC::Profile client(const QString& name, long serial)
{
    TC::Profile s;
    s.commonName = name;
    s.applicationUri = "urn:clients/" + name;
    s.serial = serial;
    s.keyIndex = 3;
    return s;
}

// Names come sorted, so expected lists must be written in that order: "Line CA ..." before "Plant
// CA ...". Hidden files count as well, so a temporary file left behind fails the comparison. A
// folder that does not exist gives the same empty list as an empty one.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// SHA-1 over the complete DER bytes, as 40 hex digits. toHex() yields lower case and the file
// names are expected in upper case, hence toUpper().
QString thumbprint(const QByteArray& der)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper());
}

// Builds "name [thumbprint].suffix", the file name the manager is expected to choose. The bytes
// passed are those of a certificate in each case: for a key the certificate it belongs to, for a
// revocation list the issuer's certificate. A newer list of the same issuer therefore gets the
// same name.
QString stored(const QString& name, const QByteArray& der, const char* suffix = ".der")
{
    return QStringLiteral("%1 [%2]%3").arg(name, thumbprint(der), QLatin1String(suffix));
}

} // namespace

// Drives the certificate manager through its buttons and checks files, rows and message boxes. A
// test first writes its PKI files and scripts the dialog and box answers, then calls open(),
// clicks, and compares. The order matters, because the dialogs are answered by the installed
// handlers during the click and the snapshots have to show the state before it.
class tst_ManagerAuthority : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so a row starts with fresh folders and an empty list of boxes. The _data functions run
    // before init() and cannot use the folders.
    void init();
    void cleanup();

    void tabs();
    void importIssuers_data();
    void importIssuers();
    void importRevocationLists_data();
    void importRevocationLists();
    void importSeveralRevocationLists_data();
    void importSeveralRevocationLists();
    void newerListReplacesTheOlder_data();
    void newerListReplacesTheOlder();
    void revocationShowsInStatus();
    void deleteWithConfirmation_data();
    void deleteWithConfirmation();
    void certificateRequest_data();
    void certificateRequest();
    void requestWhileAPairWaits_data();
    void requestWhileAPairWaits();
    void signedImport_data();
    void signedImport();
    void signedImportWhileAPairWaits_data();
    void signedImportWhileAPairWaits();

private:
    // Without an argument this is the PKI folder itself, which the manager and the snapshots of
    // the whole tree take; with one, "crl" for example, it is that subfolder.
    QString pki(const char* sub = nullptr) const
    {
        const QString root = m_dir->filePath(QStringLiteral("PKI_SECURITY"));
        return sub ? root + QLatin1Char('/') + QLatin1String(sub) : root;
    }
    // Files the user picks or saves lie here, apart from the PKI folder, so writing them does not
    // disturb a snapshot of pki().
    QString outside(const QString& name) const { return m_outside->filePath(name); }
    // The server's self-signed pair, its key encrypted with the product's password.
    QByteArray putOwnPair();
    std::unique_ptr<CertificatesManager> open();
    // Answers the next open dialog with path.
    void answerOpen(const QString& path);

    // Parent of the PKI folder. The QTemporaryDir deletes its content when cleanup() resets the
    // pointer, so no manager may still be using the folder then.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_outside;
    // Set only by the tests that request a certificate, where it is the folder the generator is
    // looked up in and where its recorded arguments are read. In other tests it stays null.
    std::unique_ptr<QTemporaryDir> m_commonFiles;
    // Records each message box and answers it from the queue in answers. It is made anew in
    // init(), so the counts the tests compare start at zero.
    std::unique_ptr<RecordingMessagePresenter> m_boxes;
    // Lives as long as the test object and is not rebuilt per row. init() therefore has to set its
    // browse fields again, or they would name a folder already deleted.
    TestCoreInterface m_core;
    // Value of COMMONPROGRAMFILES before the row ran. Rows that request a certificate point the
    // variable at their own folder, and cleanup() puts this value back.
    QByteArray m_savedCommonFiles;
};

// Builds the surroundings of one data row. A failed QVERIFY here ends init(), so the folders are
// checked before anything is written into them.
void tst_ManagerAuthority::init()
{
    m_dir.reset(new QTemporaryDir);
    m_outside.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid() && m_outside->isValid());
    // "staged" and "superseded" are left out on purpose of the comparison: signedImport() checks
    // that the first appears and the second does not. Tests in which a pair already waits create
    // "staged" themselves.
    for (const char* sub : {"own", "trusted", "rejected", "issuers", "crl"})
        QVERIFY(QDir().mkpath(pki(sub)));
    m_boxes.reset(new RecordingMessagePresenter);
    m_savedCommonFiles = qgetenv("COMMONPROGRAMFILES");
    // Has to be set before a manager works with the key files, since they are encrypted with this
    // password.
    qputenv("TRV_UA_KEY_PASSWORD", kPassword);
    m_core.browseStartResult = 0;
    m_core.browseStartDirectory = m_outside->path();
    // The remembered folders outlive a manager, as the end of certificateRequest() shows. Without
    // this call the first save dialog of a row could start in the folder of an earlier row instead
    // of the documents folder.
    CertificatesManager::forgetFileDialogFolders();
}

// Runs after a failed row too, so everything that reaches beyond the row is undone here and not at
// the end of the tests.
void tst_ManagerAuthority::cleanup()
{
    // Several handlers capture locals of the test by reference, such as target, asked and chosen.
    // Those are gone once the test function has returned, so a handler left installed would read
    // dead variables when a later row opens a dialog.
    CfgFileDialog::setHandler(CfgFileDialog::Handler());
    CfgFileDialog::setFilesHandler(CfgFileDialog::FilesHandler());
    CfgFileDialog::setSaveHandler(CfgFileDialog::SaveHandler());
    // The variable is put back before the folder it may point to is deleted.
    qputenv("COMMONPROGRAMFILES", m_savedCommonFiles);
    m_commonFiles.reset();
    m_boxes.reset();
    m_outside.reset();
    m_dir.reset();
    // The tests hold the manager in a local unique_ptr, which is destroyed before cleanup() runs,
    // even when a check returned early. A QDialog among the top-level widgets at this point was
    // left behind by someone else.
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(widget), "a dialog outlived its test");
}

// Writes the pair into own, which init() has created, and returns the certificate's DER for later
// comparison. A failed write gives an empty array, because QVERIFY needs a function returning
// void; callers that depend on the pair can check for it.
QByteArray tst_ManagerAuthority::putOwnPair()
{
    TC::Profile own = server(1);
    const QByteArray der = TC::der(own);
    if (!TC::write(pki("own") + '/' + kOwnCertificate, der) ||
        !TC::write(pki("own") + '/' + kOwnKey, TC::encryptedPrivateKeyPem(kPassword)))
        return QByteArray();
    return der;
}

// The identity is published before the manager is built, so the manager can judge certificates by
// it: the URI and host the "wrong URI" and "wrong host" rows violate, and the policy that makes a
// SHA-1 signature too weak. The caller owns the dialog. Tests compare snapshots taken before
// open(), so opening must leave the PKI folder as it was.
std::unique_ptr<CertificatesManager> tst_ManagerAuthority::open()
{
    publishServerIdentity(pki(), QLatin1String(kUri), {"plant1"},
                          CertificateDetails::PolicyBasic256Sha256);
    return std::unique_ptr<CertificatesManager>(
        new CertificatesManager(pki(), QStringLiteral("Server"), &m_core, nullptr));
}

// The path is captured by value, since the handler outlives this call. It stays installed until
// cleanup(), so a second click on the import button gets the same file again;
// importRevocationLists() relies on that.
void tst_ManagerAuthority::answerOpen(const QString& path)
{
    CfgFileDialog::setHandler(
        [path](QWidget*, const QString&, const QString&, const QString&) { return path; });
}

// The trees share one set of column numbers but title them differently. NoteColumn reads "Issuer"
// for the issuers and "Revoked certificates" for the revocation lists.
void tst_ManagerAuthority::tabs()
{
    auto manager = open();
    QCOMPARE(ManagerDriver::headerText(ManagerDriver::tree(*manager, "m_pIssuersTree"),
                                       CertificatesManager::NoteColumn),
             QStringLiteral("Issuer"));
    QTreeView* lists = ManagerDriver::tree(*manager, "m_pCrlTree");
    QStringList headers;
    // Walks the columns by number, so the comparison fixes their order and their count as well as
    // the titles: six titles are expected, and a seventh column would fail.
    for (int c = 0; c < CertificatesManager::ColumnCount; ++c)
        headers << ManagerDriver::headerText(lists, c);
    QCOMPARE(headers, (QStringList{"Issuer", "Next update", "Status", "Thumbprint (SHA-1)",
                                   "Revoked certificates", "File"}));
    // What the import button adds follows the tab.
    QPushButton* import = ManagerDriver::button(*manager, "m_pImportButton");
    // Nothing has been selected yet, so this also fixes that a new manager starts out importing
    // trusted certificates. The selections below carry no file name; they serve to switch the tab
    // the button follows.
    QVERIFY(import->toolTip().contains("trusted"));
    ManagerDriver::select(*manager, "m_pIssuersTree", QString());
    QVERIFY(import->toolTip().contains("certificate authorities"));
    ManagerDriver::select(*manager, "m_pCrlTree", QString());
    QVERIFY(import->toolTip().contains("revocation lists"));
}

// One row per kind of file the user might pick. "issuers" lists the complete folder afterwards in
// name order, and "texts" holds fragments that must all occur in the single box. A boxKind of -1
// means a silent success.
void tst_ManagerAuthority::importIssuers_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("alreadyThere"); // the root is among the issuers before
    QTest::addColumn<QStringList>("issuers");
    QTest::addColumn<int>("boxKind"); // -1: no box
    QTest::addColumn<QStringList>("texts");

    // Made once and carried in the rows as bytes. The expected names are computed from these same
    // bytes, so thumbprint and content fit together.
    const QByteArray ca = TC::der(root());
    const QByteArray intermediate = TC::signedDer(TC::authority("Line CA", 4), root());
    const QByteArray leaf = TC::signedDer(client("Client", 7), root());
    const QString caFile = stored("Plant CA", ca);
    const QString intermediateFile = stored("Line CA", intermediate);
    QTest::newRow("DER") << ca << false << QStringList{caFile} << -1 << QStringList();
    QTest::newRow("PEM") << TC::toPem(ca) << false << QStringList{caFile} << -1 << QStringList();
    // The file holds the root first, but the folder is compared by name, so the intermediate comes
    // first in the expected list. With two certificates a box reports the result; with one it
    // stays silent.
    QTest::newRow("two in one PEM, one file each")
        << TC::toPem(ca) + TC::toPem(intermediate) << false << QStringList{intermediateFile, caFile}
        << int(CfgMessagePresenter::Information)
        << QStringList{"Imported:", caFile, intermediateFile};
    // Nothing was imported, so the box is an error. In the next row one of two certificates gets
    // in, and the box is mere information that names both outcomes.
    QTest::newRow("not a certificate authority")
        << leaf << false << QStringList() << int(CfgMessagePresenter::Error)
        << QStringList{"Not imported:", "\"Client\": not a certificate authority"};
    QTest::newRow("a CA and a client")
        << TC::toPem(leaf) + TC::toPem(ca) << false << QStringList{caFile}
        << int(CfgMessagePresenter::Information)
        << QStringList{"Imported:", caFile, "Not imported:", "\"Client\""};
    // The root lies there under "root.der" and not under the name the import would give it. The
    // expected folder still holds just that file, so the certificate must be recognised by its
    // content, not by its name.
    QTest::newRow("already there")
        << ca << true << QStringList{"root.der"} << int(CfgMessagePresenter::Information)
        << QStringList{"Already there:", "root.der"};
    QTest::newRow("not a certificate")
        << QByteArray("junk") << false << QStringList() << int(CfgMessagePresenter::Error)
        << QStringList{"holds no certificate"};
}

// Imports one file on the issuers tab and checks that folder, tree and box tell the same story.
void tst_ManagerAuthority::importIssuers()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, alreadyThere);
    QFETCH(QStringList, issuers);
    QFETCH(int, boxKind);
    QFETCH(QStringList, texts);

    // Writes the picked content itself as the issuer, so alreadyThere makes sense only for rows
    // whose content is a single DER certificate.
    if (alreadyThere)
        QVERIFY(TC::write(pki("issuers") + "/root.der", content));
    // The name ends in .pem even when the content is DER or junk, so the import has to tell the
    // format from the bytes.
    QVERIFY(TC::write(outside("chain.pem"), content));
    answerOpen(outside("chain.pem"));
    auto manager = open();
    ManagerDriver::select(*manager, "m_pIssuersTree", QString());
    ManagerDriver::button(*manager, "m_pImportButton")->click();

    QCOMPARE(filesIn(pki("issuers")), issuers);
    // An authority's certificate imported as an issuer must not become a trusted certificate as
    // well.
    QCOMPARE(filesIn(pki("trusted")), QStringList());
    QCOMPARE(ManagerDriver::column(ManagerDriver::tree(*manager, "m_pIssuersTree"),
                                   CertificatesManager::FileColumn),
             issuers);
    // On failure the texts of the unexpected boxes are printed, as they usually tell the reason.
    if (boxKind < 0) {
        QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(" | ")));
        return;
    }
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(int(m_boxes->boxes.first().kind), boxKind);
    for (const QString& text : texts)
        QVERIFY2(m_boxes->boxes.first().text.contains(text),
                 qPrintable(m_boxes->boxes.first().text));
}

// A list is accepted only if its issuer is known and the signature fits. "outdated" shows that age
// is no ground for refusal: the list comes in and its row says so.
void tst_ManagerAuthority::importRevocationLists_data()
{
    QTest::addColumn<QString>("issuerFolder"); // where the root is; empty: nowhere
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("status");  // of the list's row
    QTest::addColumn<QString>("revoked"); // how many it names
    QTest::addColumn<QString>("error");   // in the error box; empty: none

    // Two serials, so the row must show "2". Serial 7 is looked up again in the details, as "07".
    const QByteArray crl = TC::crl(root(), {7, 9});
    // Same name as the root but another key. A list from it finds an issuer by name and must still
    // be refused because the signature does not verify.
    TC::Profile impostor = root();
    impostor.keyIndex = 2;
    QTest::newRow("issuer among the issuers") << "issuers" << crl << true << "Valid"
                                              << "2"
                                              << "";
    QTest::newRow("issuer trusted") << "trusted" << crl << true << "Valid"
                                    << "2"
                                    << "";
    QTest::newRow("PEM") << "issuers" << TC::crlToPem(crl) << true << "Valid"
                         << "2"
                         << "";
    // Issued ten days ago with the next update due yesterday, so the signature is good but the
    // list is past its date.
    QTest::newRow("outdated") << "issuers" << TC::crl(root(), {7}, -10, -1) << true << "Outdated"
                              << "1"
                              << "";
    QTest::newRow("no issuer") << "" << crl << false << ""
                               << ""
                               << "Import the issuer's certificate first.";
    QTest::newRow("signed by another key of that name")
        << "issuers" << TC::crl(impostor, {7}) << false << ""
        << ""
        << "is not signed by the key";
    // The content is a valid certificate, not junk: what counts is that it holds no list.
    QTest::newRow("not a revocation list") << "issuers" << TC::der(root()) << false << ""
                                           << ""
                                           << "holds no revocation list";
}

// Imports a list, then the same list a second time, then reads its details. Refused lists must
// leave the crl folder empty and show exactly one error box.
void tst_ManagerAuthority::importRevocationLists()
{
    QFETCH(QString, issuerFolder);
    QFETCH(QByteArray, content);
    QFETCH(bool, imported);
    QFETCH(QString, status);
    QFETCH(QString, revoked);
    QFETCH(QString, error);

    const QByteArray ca = TC::der(root());
    if (!issuerFolder.isEmpty())
        QVERIFY(TC::write(pki(qPrintable(issuerFolder)) + "/root.der", ca));
    QVERIFY(TC::write(outside("plant.crl"), content));
    answerOpen(outside("plant.crl"));
    auto manager = open();
    ManagerDriver::select(*manager, "m_pCrlTree", QString());
    ManagerDriver::button(*manager, "m_pImportButton")->click();

    if (!imported) {
        QCOMPARE(filesIn(pki("crl")), QStringList());
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Error);
        QVERIFY2(m_boxes->boxes.first().text.contains(error),
                 qPrintable(m_boxes->boxes.first().text));
        return;
    }
    // One list per issuer, named after it: a newer one takes its place.
    const QString name = stored("Plant CA", ca, ".crl");
    QCOMPARE(filesIn(pki("crl")), QStringList{name});
    // A single list that came in raises no box, so the box counted after the second click below
    // can only come from that click.
    QVERIFY2(m_boxes->boxes.isEmpty(), qPrintable(m_boxes->texts().join(" | ")));
    const ManagerDriver::Row row =
        ManagerDriver::row(ManagerDriver::tree(*manager, "m_pCrlTree"), name);
    QVERIFY(row);
    QCOMPARE(row.text(CertificatesManager::CommonNameColumn), QStringLiteral("Plant CA"));
    QCOMPARE(row.text(CertificatesManager::StatusColumn), status);
    QCOMPARE(row.text(CertificatesManager::NoteColumn), revoked);

    // The same again: it is there already.
    ManagerDriver::button(*manager, "m_pImportButton")->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    QVERIFY(m_boxes->boxes.first().text.contains("already there"));

    ManagerDriver::select(*manager, "m_pCrlTree", name);
    const ManagerDriver::Details details = ManagerDriver::details(*manager);
    QVERIFY(details.shown);
    // The details name the issuer by its file, "root.der", whether it was found among the issuers
    // or among the trusted certificates.
    QCOMPARE(details.field("Signed by"), QStringLiteral("root.der"));
    QVERIFY(details.fields.value("Revoked serial numbers").contains("07"));
}

// The common names are given in sorted order, because the test sorts what the tree shows before
// comparing.
void tst_ManagerAuthority::importSeveralRevocationLists_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("issuers"); // common names of the lists stored
    QTest::addColumn<QStringList>("refused"); // in the box's "Not imported" part
    const TC::Profile line = TC::authority("Line CA", 4);
    const TC::Profile other = TC::authority("Other CA", 3);
    const QByteArray plantList = TC::crlToPem(TC::crl(root(), {7, 9}));
    const QByteArray lineList = TC::crlToPem(TC::crl(line, {3}));
    QTest::newRow("two issuers") << plantList + lineList << QStringList{"Line CA", "Plant CA"}
                                 << QStringList();
    // The list without a known issuer stands between the two others, so refusing it must not stop
    // the import of the one after it.
    QTest::newRow("two issuers and one unknown")
        << lineList + TC::crlToPem(TC::crl(other, {1})) + plantList
        << QStringList{"Line CA", "Plant CA"} << QStringList{"\"Other CA\""};
}

// Days count from today: -5 against -1 means the stored list was issued four days before the
// imported one. The second row swaps them.
void tst_ManagerAuthority::newerListReplacesTheOlder_data()
{
    QTest::addColumn<int>("thereFromDays"); // when the stored list was issued
    QTest::addColumn<int>("importFromDays");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("newer replaces the older") << -5 << -1 << true;
    QTest::newRow("older is refused") << -1 << -5 << false;
}

// One list per issuer: an older list would take back revocations the newer
// one holds, so only a newer one takes the place of the list there.
void tst_ManagerAuthority::newerListReplacesTheOlder()
{
    // The two lists name different serials, {7} and {7, 9}, so their bytes differ and the content
    // of the file tells which one survived. The stored list already has the name the import would
    // use, so both compete for one file.
    QFETCH(int, thereFromDays);
    QFETCH(int, importFromDays);
    QFETCH(bool, replaced);
    const QByteArray ca = TC::der(root());
    QVERIFY(TC::write(pki("issuers") + "/root.der", ca));
    const QString name = stored("Plant CA", ca, ".crl");
    const QByteArray there = TC::crl(root(), {7}, thereFromDays);
    const QByteArray imported = TC::crl(root(), {7, 9}, importFromDays);
    QVERIFY(TC::write(pki("crl") + "/" + name, there));
    QVERIFY(TC::write(outside("plant.crl"), imported));
    answerOpen(outside("plant.crl"));
    // Queued for both rows. In the refused row the question must not come up at all: there the
    // only box is an error, and the queued Yes goes unused.
    m_boxes->answers << QMessageBox::Yes; // "Replace it?"
    auto manager = open();
    ManagerDriver::select(*manager, "m_pCrlTree", QString());
    ManagerDriver::button(*manager, "m_pImportButton")->click();

    // Exactly one file, hidden ones included, so a replacement may leave neither a backup nor a
    // temporary file.
    QCOMPARE(filesIn(pki("crl")), QStringList{name});
    QFile file(pki("crl") + "/" + name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), replaced ? imported : there);
    QVERIFY(!m_boxes->boxes.isEmpty());
    if (replaced) {
        QVERIFY2(m_boxes->boxes.first().text.contains("Replace it?"),
                 qPrintable(m_boxes->texts().join(" | ")));
    } else {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Error);
        QVERIFY2(m_boxes->boxes.first().text.contains("is newer than this one"),
                 qPrintable(m_boxes->boxes.first().text));
    }
}

// One PEM file with the lists of several authorities: each is stored under
// its issuer's name and listed.
void tst_ManagerAuthority::importSeveralRevocationLists()
{
    // Both issuers are put in place first, as a list without its issuer is refused. "Other CA" is
    // deliberately not among them.
    QFETCH(QByteArray, content);
    QFETCH(QStringList, issuers);
    QFETCH(QStringList, refused);
    const QByteArray ca = TC::der(root());
    // Signed by the root, while the list in the row was made from the bare "Line CA" profile. Both
    // use the same name and key 4, which is what the list's signature is checked against.
    const QByteArray lineCa = TC::signedDer(TC::authority("Line CA", 4), root());
    QVERIFY(TC::write(pki("issuers") + "/root.der", ca));
    QVERIFY(TC::write(pki("issuers") + "/line.der", lineCa));
    QVERIFY(TC::write(outside("lists.pem"), content));
    answerOpen(outside("lists.pem"));
    auto manager = open();
    ManagerDriver::select(*manager, "m_pCrlTree", QString());
    ManagerDriver::button(*manager, "m_pImportButton")->click();

    QStringList names;
    // Each list is named after its issuer's certificate, so the thumbprint has to come from the
    // right one of the two.
    for (const QString& issuer : issuers)
        names << stored(issuer, issuer == QLatin1String("Plant CA") ? ca : lineCa, ".crl");
    names.sort();
    QCOMPARE(filesIn(pki("crl")), names);
    QTreeView* lists = ManagerDriver::tree(*manager, "m_pCrlTree");
    QStringList shown = ManagerDriver::column(lists, CertificatesManager::FileColumn);
    shown.sort();
    QCOMPARE(shown, names);
    QStringList listed = ManagerDriver::column(lists, CertificatesManager::CommonNameColumn);
    listed.sort();
    QCOMPARE(listed, issuers);
    for (const QString& name : names) {
        const ManagerDriver::Row row = ManagerDriver::row(lists, name);
        QCOMPARE(row.text(CertificatesManager::StatusColumn), QStringLiteral("Valid"));
        // The plant's list names serials 7 and 9, hence "2"; the line's list names serial 3 alone,
        // hence "1". This catches lists stored under each other's name.
        QCOMPARE(row.text(CertificatesManager::NoteColumn),
                 row.text(CertificatesManager::CommonNameColumn) == QLatin1String("Plant CA")
                     ? QStringLiteral("2")
                     : QStringLiteral("1"));
    }
    // One box tells what came in and what did not.
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    const QString text = m_boxes->boxes.first().text;
    QVERIFY2(text.startsWith("Imported:"), qPrintable(text));
    for (const QString& name : names)
        QVERIFY2(text.contains(name), qPrintable(text));
    // The heading must appear exactly when something was refused.
    QCOMPARE(text.contains("Not imported:"), !refused.isEmpty());
    // section() takes the text after the heading, so a refused issuer named among the imported
    // ones would not pass.
    for (const QString& issuer : refused)
        QVERIFY2(text.section("Not imported:", 1).contains(issuer), qPrintable(text));
}

// Follows one revocation through its whole life in an open manager: before the list, after its
// import, after its issuer is deleted, and in a manager opened afresh. The list holds serial 7, so
// "revoked.der" is hit, while "kept.der" with serial 8 is not.
void tst_ManagerAuthority::revocationShowsInStatus()
{
    QVERIFY(TC::write(pki("issuers") + "/root.der", TC::der(root())));
    QVERIFY(
        TC::write(pki("trusted") + "/revoked.der", TC::signedDer(client("Revoked", 7), root())));
    QVERIFY(TC::write(pki("trusted") + "/kept.der", TC::signedDer(client("Kept", 8), root())));
    // Same serial, another issuer: not concerned.
    QVERIFY(TC::write(pki("trusted") + "/other.der", TC::der(client("Other", 7))));
    QVERIFY(TC::write(outside("plant.crl"), TC::crl(root(), {7})));
    answerOpen(outside("plant.crl"));
    auto manager = open();
    QTreeView* trusted = ManagerDriver::tree(*manager, "m_pTrustedTree");
    // Taken before the import and read again after it. The manager therefore has to update the
    // existing row; rebuilding the tree would make this handle useless and lose the user's
    // selection.
    const ManagerDriver::Row revoked = ManagerDriver::row(trusted, "revoked.der");
    QCOMPARE(revoked.text(CertificatesManager::StatusColumn), QStringLiteral("Valid"));
    QCOMPARE(revoked.text(CertificatesManager::NoteColumn), QStringLiteral("Plant CA"));

    ManagerDriver::select(*manager, "m_pCrlTree", QString());
    ManagerDriver::button(*manager, "m_pImportButton")->click();
    // The same row, told what changed.
    QCOMPARE(ManagerDriver::row(trusted, "revoked.der"), revoked);
    QCOMPARE(revoked.text(CertificatesManager::StatusColumn), QStringLiteral("Revoked"));
    QCOMPARE(revoked.foreground(CertificatesManager::StatusColumn).color(), QColor(Qt::red));
    QVERIFY(revoked.toolTip(CertificatesManager::StatusColumn).contains("Revoked by"));
    QCOMPARE(ManagerDriver::row(trusted, "kept.der").text(CertificatesManager::StatusColumn),
             QStringLiteral("Valid"));
    QCOMPARE(ManagerDriver::row(trusted, "other.der").text(CertificatesManager::StatusColumn),
             QStringLiteral("Valid"));
    ManagerDriver::select(*manager, "m_pTrustedTree", "revoked.der");
    const ManagerDriver::Details details = ManagerDriver::details(*manager);
    // value(0) gives an empty string when there are no objections, so the check fails with a
    // message and does not read past the end of the list.
    QVERIFY2(details.objections.value(0).contains("revoked by the revocation list"),
             qPrintable(details.objections.join(" | ")));

    // Without its issuer the list counts for nothing.
    m_boxes->answers << QMessageBox::Yes;
    // Deleting asks first, so the Yes must be queued before the click.
    ManagerDriver::select(*manager, "m_pIssuersTree", "root.der");
    ManagerDriver::button(*manager, "m_pDeleteButton")->click();
    QCOMPARE(filesIn(pki("issuers")), QStringList());
    // The list is still in crl, but its signature can no longer be checked. The certificate's
    // status has to fall back at once, without reopening the dialog.
    QCOMPARE(revoked.text(CertificatesManager::StatusColumn), QStringLiteral("Valid"));
    const ManagerDriver::Row list =
        ManagerDriver::rowAt(ManagerDriver::tree(*manager, "m_pCrlTree"), 0);
    QCOMPARE(list.text(CertificatesManager::StatusColumn), QStringLiteral("Issuer missing"));

    // A fresh dialog reads the same from the folders.
    QVERIFY(TC::write(pki("issuers") + "/root.der", TC::der(root())));
    // The old manager is closed explicitly. Assigning the result of open() alone would build the
    // second one while the first still exists.
    manager.reset();
    manager = open();
    QCOMPARE(ManagerDriver::row(ManagerDriver::tree(*manager, "m_pTrustedTree"), "revoked.der")
                 .text(CertificatesManager::StatusColumn),
             QStringLiteral("Revoked"));
}

// The answer travels as an int and is cast back to a button in the test. Each folder is tried with
// both answers, as No must leave the file alone.
void tst_ManagerAuthority::deleteWithConfirmation_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("answer");
    QTest::newRow("issuer, Yes") << "issuers" << int(QMessageBox::Yes);
    QTest::newRow("issuer, No") << "issuers" << int(QMessageBox::No);
    QTest::newRow("list, Yes") << "crl" << int(QMessageBox::Yes);
    QTest::newRow("list, No") << "crl" << int(QMessageBox::No);
}

// Deletes an issuer or a revocation list and checks the question asked before it. Both files are
// present in each row, so the name in the box also shows that the selected one is meant.
void tst_ManagerAuthority::deleteWithConfirmation()
{
    QFETCH(QString, folder);
    QFETCH(int, answer);
    QVERIFY(TC::write(pki("issuers") + "/root.der", TC::der(root())));
    QVERIFY(TC::write(pki("crl") + "/root.crl", TC::crl(root(), {})));
    auto manager = open();
    const QString name = folder == QLatin1String("crl") ? "root.crl" : "root.der";
    // The delete button acts on the selected row, so a failed selection must end the test here;
    // otherwise the checks below would blame the question.
    QVERIFY(ManagerDriver::select(
        *manager, folder == QLatin1String("crl") ? "m_pCrlTree" : "m_pIssuersTree", name));
    m_boxes->answers << QMessageBox::StandardButton(answer);
    ManagerDriver::button(*manager, "m_pDeleteButton")->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
    // No is the default button, so pressing Enter by habit does not delete anything.
    QCOMPARE(m_boxes->boxes.first().defaultButton, QMessageBox::No);
    QVERIFY(m_boxes->boxes.first().text.contains(name));
    QCOMPARE(QFileInfo::exists(pki(qPrintable(folder)) + '/' + name), answer != QMessageBox::Yes);
}

// Rows differ in what the generator does, whether a key is there and where the user saves. An
// error row expects one error box holding the given fragment and no saved file.
void tst_ManagerAuthority::certificateRequest_data()
{
    QTest::addColumn<int>("generator"); // StandInGenerator::Behaviour; -1: none
    QTest::addColumn<bool>("ownPair");
    QTest::addColumn<QString>("target"); // answer of the save dialog; empty: cancelled
    QTest::addColumn<QString>("error");  // in the error box; empty: none

    QTest::newRow("saved") << int(StandInGenerator::Requests) << true << "server.csr"
                           << "";
    QTest::newRow("save cancelled") << int(StandInGenerator::Requests) << true << ""
                                    << "";
    QTest::newRow("no own pair") << int(StandInGenerator::Requests) << false << "server.csr"
                                 << "has no own certificate with its private key";
    // With -1 no generator is installed and the folder it is looked up in stays empty.
    QTest::newRow("no generator") << -1 << true << "server.csr"
                                  << "was not found";
    QTest::newRow("generator fails")
        << int(StandInGenerator::ExitsWithoutFiles) << true << "server.csr"
        << "generator failed: 3";
    QTest::newRow("no request named")
        << int(StandInGenerator::RequestsNothing) << true << "server.csr"
        << "did not produce a request";
    QTest::newRow("a request for another key")
        << int(StandInGenerator::RequestsForAnotherKey) << true << "server.csr"
        << "did not produce a request for the server's key";
    // The folder "missing" is never created, so the generator succeeds and only the saving fails.
    QTest::newRow("cannot be saved")
        << int(StandInGenerator::Requests) << true << "missing/server.csr"
        << "could not be written";
}

// Clicks the request button and checks what the generator was told, what was saved and what the
// user was told. Creating a request is read-only for the PKI folder, whether it succeeds, fails or
// is cancelled.
void tst_ManagerAuthority::certificateRequest()
{
    QFETCH(int, generator);
    QFETCH(bool, ownPair);
    QFETCH(QString, target);
    QFETCH(QString, error);

    m_commonFiles.reset(new QTemporaryDir);
    // Without a generator the variable points to an empty folder, so that one installed on the
    // machine running the test is not found instead.
    if (generator >= 0)
        StandInGenerator::install(m_commonFiles->path(), StandInGenerator::Behaviour(generator));
    else
        qputenv("COMMONPROGRAMFILES", QFile::encodeName(m_commonFiles->path()));
    const QByteArray own = ownPair ? putOwnPair() : QByteArray();
    // Taken after the own pair is written and before the manager opens, so opening is covered by
    // the comparison too.
    const auto before = TestFiles::snapshot(pki());
    QString suggested;
    int asked = 0;
    // Captures target by reference on purpose: clearing it near the end of the test turns the same
    // handler into a cancelled dialog. An empty return value stands for cancelling.
    CfgFileDialog::setSaveHandler(
        [&](QWidget*, const QString&, const QString& directory, const QString&, QString*) {
            ++asked;
            suggested = directory;
            return target.isEmpty() ? QString() : outside(target);
        });
    auto manager = open();
    ManagerDriver::button(*manager, "m_pRequestButton")->click();

    // The PKI folder is not touched by a request.
    QCOMPARE(TestFiles::snapshot(pki()), before);
    // A request issues no certificate, so the manager must not report a new one to be used at the
    // next save.
    QVERIFY(!manager->getCertificateRegenerationDetails().regenerated);
    for (const Box& box : m_boxes->boxes)
        QVERIFY(!box.text.contains(QLatin1String(kPassword)));
    if (!error.isEmpty()) {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Error);
        QVERIFY2(m_boxes->boxes.first().text.contains(error),
                 qPrintable(m_boxes->boxes.first().text));
        QVERIFY(!QFileInfo::exists(outside(target)));
        return;
    }
    // Checked for the cancelled row as well. There the generator has already run by the time the
    // user is asked for a file, which is why the arguments below are compared before the cancelled
    // row returns.
    QCOMPARE(asked, 1);
    QVERIFY2(suggested.startsWith(
                 QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Server") &&
                 suggested.endsWith(".csr"),
             qPrintable(suggested));
    // The generator records one argument per line. Empty parts are dropped, or a final line break
    // would add an empty argument.
    const QStringList args =
        QString::fromUtf8(TC::read(StandInGenerator::argumentsFile(m_commonFiles->path())))
            .split('\n', Qt::SkipEmptyParts);
    // The machine's own name joins the configured host, but not twice: on a machine called
    // "plant1" the list is just "plant1", elsewhere "plant1," and the local name.
    const QString local = HostNames::localHostName();
    const QString hosts = local == QLatin1String("plant1") ? "plant1" : "plant1," + local;
    // The value after -storePath is taken from the recorded arguments, so that position compares
    // equal to itself, while the others are fixed. If fewer arguments were recorded, value(3) is
    // empty and the lists differ in length.
    const QStringList expected{"-command",
                               "request",
                               "-storePath",
                               args.value(3),
                               "-privateKeyFilePath",
                               QDir::toNativeSeparators(pki("own") + '/' + kOwnKey),
                               "-pw",
                               kPassword,
                               "-subjectName",
                               "O=Brantel IA GmbH/OU=IA/CN=Server/DC=plant1",
                               "-applicationUri",
                               kUri,
                               "-domainNames",
                               hosts,
                               "-hashSize",
                               "256",
                               "--"};
    QCOMPARE(args, expected);
    // Cancelling is the user's choice, so it raises no box.
    if (target.isEmpty()) {
        QVERIFY(m_boxes->boxes.isEmpty());
        return;
    }
    const QByteArray request = TC::read(outside(target));
    QVERIFY(request.startsWith("-----BEGIN CERTIFICATE REQUEST-----"));
    // Compares the public key in the request with that of the certificate in own. A request for
    // any other key would lead to a certificate the server cannot use.
    QVERIFY(OwnCertificateRequest::isRequestFor(request,
                                                CertificateDetails::fromData(own).publicKeyDer()));
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    QVERIFY(m_boxes->boxes.first().text.contains(QDir::toNativeSeparators(outside(target))));

    // The next request, in a manager opened later, starts where this one was saved.
    target.clear();
    // target is empty by now, so this second dialog is cancelled, but it still records where it
    // would have started. The expected folder is the one saved to before, not the documents
    // folder.
    auto again = open();
    ManagerDriver::button(*again, "m_pRequestButton")->click();
    QCOMPARE(asked, 2);
    QCOMPARE(QFileInfo(suggested).absolutePath(), m_outside->path());
}

// The chosen row decides whose key the request is for. "staged" is the pair waiting for the save,
// "own" the pair in use.
void tst_ManagerAuthority::requestWhileAPairWaits_data()
{
    QTest::addColumn<QString>("select"); // row selected first; empty: none
    QTest::addColumn<QString>("folder"); // whose key the request is for

    QTest::newRow("nothing selected: the waiting pair") << ""
                                                        << "staged";
    QTest::newRow("the waiting pair selected") << "Server [CC].der"
                                               << "staged";
    QTest::newRow("the pair in use selected") << kOwnCertificate << "own";
}

// The request is for the key of the pair the server is going to use, unless
// the pair in use is selected.
void tst_ManagerAuthority::requestWhileAPairWaits()
{
    // Both pairs are complete, so selection alone makes the difference. The key is checked twice:
    // by the path given to the generator and by the public key inside the saved request.
    QFETCH(QString, select);
    QFETCH(QString, folder);

    m_commonFiles.reset(new QTemporaryDir);
    StandInGenerator::install(m_commonFiles->path(), StandInGenerator::Requests);
    const QByteArray current = putOwnPair();
    TC::Profile waitingSpec = server(7);
    // Key 5 differs from the key in own, so the request's public key tells which pair was used.
    // The key file written below must use index 5 as well, or the pair would not fit together.
    waitingSpec.keyIndex = 5;
    const QByteArray waiting = TC::der(waitingSpec);
    QVERIFY(QDir().mkpath(pki("staged")));
    QVERIFY(TC::write(pki("staged") + "/Server [CC].der", waiting));
    QVERIFY(TC::write(pki("staged") + "/Server [CC].pem",
                      TC::encryptedPrivateKeyPem(kPassword, 2048, 5)));
    const auto before = TestFiles::snapshot(pki());
    CfgFileDialog::setSaveHandler([&](QWidget*, const QString&, const QString&, const QString&,
                                      QString*) { return outside("server.csr"); });
    auto manager = open();
    if (!select.isEmpty())
        QVERIFY(ManagerDriver::select(*manager, "m_pOwnTree", select));
    ManagerDriver::button(*manager, "m_pRequestButton")->click();

    QCOMPARE(TestFiles::snapshot(pki()), before);
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    const QStringList args =
        QString::fromUtf8(TC::read(StandInGenerator::argumentsFile(m_commonFiles->path())))
            .split('\n', Qt::SkipEmptyParts);
    const QString key =
        folder == "staged" ? pki("staged") + "/Server [CC].pem" : pki("own") + '/' + kOwnKey;
    // If the switch were absent, indexOf() would give -1 and value(0) the first argument, which is
    // no key path, so the comparison would still fail.
    QCOMPARE(args.value(args.indexOf("-privateKeyFilePath") + 1), QDir::toNativeSeparators(key));
    QVERIFY(OwnCertificateRequest::isRequestFor(
        TC::read(outside("server.csr")),
        CertificateDetails::fromData(folder == "staged" ? waiting : current).publicKeyDer()));
}

// The large group of rows takes the profile server() and spoils one property at a time, so each
// refusal has a single cause. The rows for success vary where the authority's certificates come
// from: the chosen files, issuers or trusted.
void tst_ManagerAuthority::signedImport_data()
{
    QTest::addColumn<QList<QByteArray>>("files"); // the chosen files
    QTest::addColumn<QList<QByteArray>>("issuersBefore");
    QTest::addColumn<QList<QByteArray>>("trustedBefore");
    QTest::addColumn<QByteArray>("crl"); // in crl before; empty: none
    QTest::addColumn<int>("answer");     // to the question before the own certificate changes
    // A leading "-" marks a row in which the import asks its question and is answered No; the rest
    // is a fragment of that question. Without the dash the text is a fragment of an error box.
    QTest::addColumn<QString>("error");  // empty: imported
    QTest::addColumn<QStringList>("newIssuers"); // common names of what is added to issuers

    const QByteArray ca = TC::der(root());
    const QByteArray leaf = TC::signedDer(server(), root());
    const TC::Profile line = TC::authority("Line CA", 4);
    const QByteArray intermediate = TC::signedDer(line, root());
    // Signed from the profile of "Line CA", which has the same name and key as the intermediate
    // above, so the chain runs from the server's certificate through that one to the root.
    const QByteArray viaLine = TC::signedDer(server(), line);
    const int yes = int(QMessageBox::Yes);
    using L = QList<QByteArray>;

    QTest::newRow("certificate and CA in one PEM")
        << L{TC::toPem(leaf) + TC::toPem(ca)} << L{} << L{} << QByteArray() << yes << ""
        << QStringList{"Plant CA"};
    // The authority comes before the server's certificate and in a file of its own: neither the
    // order nor the split between files may matter.
    QTest::newRow("CA first, separate files")
        << L{ca, leaf} << L{} << L{} << QByteArray() << yes << "" << QStringList{"Plant CA"};
    QTest::newRow("CA among the issuers")
        << L{leaf} << L{ca} << L{} << QByteArray() << yes << "" << QStringList();
    // A root among the trusted certificates is good enough to complete the chain, so nothing is
    // copied to issuers.
    QTest::newRow("CA trusted") << L{leaf} << L{} << L{ca} << QByteArray() << yes << ""
                                << QStringList();
    QTest::newRow("through an intermediate CA")
        << L{TC::toPem(viaLine) + TC::toPem(intermediate) + TC::toPem(ca)} << L{} << L{}
        << QByteArray() << yes << "" << QStringList{"Line CA", "Plant CA"};
    // The root's list is present but names only serial 5. It concerns neither certificate in the
    // chain, so a list being there must not block the import.
    QTest::newRow("intermediate given, root among the issuers")
        << L{viaLine, intermediate} << L{ca} << L{} << TC::crl(root(), {5}) << yes << ""
        << QStringList{"Line CA"};
    QTest::newRow("answered No") << L{leaf, ca} << L{} << L{} << QByteArray()
                                 << int(QMessageBox::No)
                                 << "-Make the certificate \"Server\" signed by \"Plant CA\""
                                 << QStringList();
    // A weak signature is no error but part of the question, so the user could accept it. The row
    // answers No and expects everything to stay as it was.
    TC::Profile sha1 = server();
    sha1.hash = "SHA1";
    QTest::newRow("SHA-1 signature while Basic256Sha256 is offered, No")
        << L{TC::signedDer(sha1, root()), ca} << L{} << L{} << QByteArray() << int(QMessageBox::No)
        << "-is too weak for Basic256Sha256: SHA-1 signature" << QStringList();

    TC::Profile otherKey = server();
    otherKey.keyIndex = 3;
    QTest::newRow("wrong key") << L{TC::signedDer(otherKey, root()), ca} << L{} << L{}
                               << QByteArray() << yes
                               << "None of the chosen certificates was issued for the server's "
                                  "private key"
                               << QStringList();
    // With a single certificate the message speaks about that one; with several, as in the row
    // before, it says that none of them fits.
    QTest::newRow("wrong key, one certificate")
        << L{TC::toPem(TC::signedDer(otherKey, root()))} << L{ca} << L{} << QByteArray() << yes
        << "was not issued for the server's private key" << QStringList();
    TC::Profile otherUri = server();
    otherUri.applicationUri = "urn:plant1/Other";
    QTest::newRow("wrong URI") << L{TC::signedDer(otherUri, root()), ca} << L{} << L{}
                               << QByteArray() << yes
                               << "carries the application URI \"urn:plant1/Other\", but the "
                                  "server's is \"" +
                                      QString(kUri) + "\""
                               << QStringList();
    TC::Profile noUri = server();
    noUri.applicationUri.clear();
    QTest::newRow("no URI") << L{TC::signedDer(noUri, root()), ca} << L{} << L{} << QByteArray()
                            << yes << "names no application URI" << QStringList();
    TC::Profile otherHost = server();
    otherHost.dnsNames = QStringList{"plant2"};
    QTest::newRow("wrong host") << L{TC::signedDer(otherHost, root()), ca} << L{} << L{}
                                << QByteArray() << yes
                                << "does not name the server's host \"plant1\"" << QStringList();
    // Valid from thirty days ago until yesterday, so only the dates are wrong.
    TC::Profile expiredLeaf = server();
    expiredLeaf.fromDays = -30;
    expiredLeaf.toDays = -1;
    QTest::newRow("expired") << L{TC::signedDer(expiredLeaf, root()), ca} << L{} << L{}
                             << QByteArray() << yes << "\"Server\" expired on" << QStringList();
    // The old root has the same name and key as the usual one and ended yesterday. The signature
    // still verifies, so the refusal must come from the authority's dates, not from the server
    // certificate's.
    const TC::Profile oldRoot = TC::authority("Plant CA", 1, -400, -1);
    QTest::newRow("expired CA") << L{TC::signedDer(server(), oldRoot), TC::der(oldRoot)} << L{}
                                << L{} << QByteArray() << yes
                                << "The certificate of the authority \"Plant CA\" expired on"
                                << QStringList();
    // Serial 42 is the default of server(), so this list hits the certificate being imported.
    QTest::newRow("revoked by a present list")
        << L{leaf} << L{ca} << L{} << TC::crl(root(), {41, 42}) << yes
        << "\"Server\" is revoked by the revocation list of \"Plant CA\"" << QStringList();
    // Here the list hits the intermediate, expected under serial 104, and not the server's
    // certificate. Revocation has to be checked along the whole chain.
    QTest::newRow("intermediate revoked by its root")
        << L{viaLine, intermediate} << L{ca} << L{} << TC::crl(root(), {104}) << yes
        << "\"Line CA\" is revoked by the revocation list of \"Plant CA\"" << QStringList();
    QTest::newRow("no issuer") << L{leaf} << L{} << L{} << QByteArray() << yes
                               << "No issuer: the certificate of \"Plant CA\", which signed "
                                  "\"Server\""
                               << QStringList();
    // Name as the root's, key 2: looking up the issuer by name succeeds and the signature check
    // must fail.
    TC::Profile impostor = root();
    impostor.keyIndex = 2;
    QTest::newRow("signed by another key than the CA's")
        << L{TC::signedDer(server(), impostor), ca} << L{} << L{} << QByteArray() << yes
        << "The signature of \"Server\" does not verify with the key of its issuer \"Plant CA\""
        << QStringList();
    // Made with the server's key but with serial 77, so it is not the certificate in own and must
    // be refused for being self-signed.
    QTest::newRow("self-signed") << L{TC::der(server(77))} << L{} << L{} << QByteArray() << yes
                                 << "\"Server\" is self-signed" << QStringList();
    // "own": the server's certificate as the folder holds it.
    QTest::newRow("the current certificate")
        << L{"own"} << L{} << L{} << QByteArray() << yes << "is the server's current certificate"
        << QStringList();
    // The signature is good, since both use the client's key 3, but a certificate that is no
    // authority may not issue others.
    QTest::newRow("issued by a client that is no CA")
        << L{TC::signedDer(server(), client("Client", 9)), TC::der(client("Client", 9))} << L{}
        << L{} << QByteArray() << yes << "\"Client\" is not a certificate authority"
        << QStringList();
    QTest::newRow("not a certificate") << L{QByteArray("junk")} << L{} << L{} << QByteArray() << yes
                                       << "holds no certificate" << QStringList();
}

// Sets up the folders from the row, imports the chosen files and checks one of three outcomes:
// refused with an error, answered No, or staged for the next save. In the first two the PKI folder
// must be identical to the snapshot.
void tst_ManagerAuthority::signedImport()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(QList<QByteArray>, issuersBefore);
    QFETCH(QList<QByteArray>, trustedBefore);
    QFETCH(QByteArray, crl);
    QFETCH(int, answer);
    QFETCH(QString, error);
    QFETCH(QStringList, newIssuers);

    const QByteArray current = putOwnPair();
    QVERIFY(!current.isEmpty());
    const QByteArray key = TC::read(pki("own") + '/' + kOwnKey);
    // The rows are built before the folders exist and cannot hold the current certificate, so the
    // marker is replaced by its bytes here.
    for (QByteArray& file : files) {
        if (file == "own")
            file = current;
    }
    // The prefix "before " is what later tells these files from those the import adds.
    for (int i = 0; i < issuersBefore.size(); ++i)
        QVERIFY(TC::write(pki("issuers") + QStringLiteral("/before %1.der").arg(i),
                          issuersBefore.at(i)));
    for (int i = 0; i < trustedBefore.size(); ++i)
        QVERIFY(TC::write(pki("trusted") + QStringLiteral("/before %1.der").arg(i),
                          trustedBefore.at(i)));
    if (!crl.isEmpty())
        QVERIFY(TC::write(pki("crl") + "/plant.crl", crl));
    QStringList chosen;
    for (int i = 0; i < files.size(); ++i) {
        chosen << outside(QStringLiteral("answer %1.pem").arg(i));
        QVERIFY(TC::write(chosen.last(), files.at(i)));
    }
    CfgFileDialog::setFilesHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return chosen; });
    // Queued in the error rows too. There the import must stop before asking, so a single error
    // box is expected and the answer is left over.
    m_boxes->answers << QMessageBox::StandardButton(answer);
    const auto before = TestFiles::snapshot(pki());
    auto manager = open();
    ManagerDriver::button(*manager, "m_pImportSignedButton")->click();

    if (!error.isEmpty()) {
        QCOMPARE(TestFiles::snapshot(pki()), before);
        QVERIFY(!manager->getCertificateRegenerationDetails().regenerated);
        // The question is the only box: after No there is neither an error nor a success message.
        if (error.startsWith('-')) { // the question, answered No
            QCOMPARE(m_boxes->boxes.size(), 1);
            QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
            QVERIFY2(m_boxes->boxes.first().text.contains(error.mid(1)),
                     qPrintable(m_boxes->boxes.first().text));
            return;
        }
        QCOMPARE(m_boxes->boxes.size(), 1);
        const Box box = m_boxes->boxes.first();
        QCOMPARE(box.kind, CfgMessagePresenter::Error);
        // The message must end by saying that nothing changed, which the snapshot above has
        // verified.
        QVERIFY2(box.text.contains(error) &&
                     box.text.endsWith("The server's certificate is unchanged."),
                 qPrintable(box.text));
        return;
    }

    // The certificate for the key; the key stays.
    CertificateDetails signedOne;
    // The chosen files may hold several certificates in any order. The server's is the one with
    // its URI; in the rows that reach this point the others are authorities.
    for (const QByteArray& file : files) {
        for (const CertificateDetails& d : CertificateDetails::allFromData(file)) {
            if (d.applicationUri() == QLatin1String(kUri))
                signedOne = d;
        }
    }
    // Both names carry the thumbprint of the new certificate, the key's too, though the key itself
    // is the old one. Equal base names keep the two together.
    const QString name = stored("Server", signedOne.der());
    const QString keyName = stored("Server", signedOne.der(), ".pem");
    // own is as it was; the new certificate waits for the save with a copy
    // of the key under its own names.
    QCOMPARE(filesIn(pki("own")), (QStringList{kOwnCertificate, kOwnKey}));
    QCOMPARE(TC::read(pki("own") + '/' + kOwnCertificate), current);
    QCOMPARE(TC::read(pki("own") + '/' + kOwnKey), key);
    QCOMPARE(filesIn(pki("staged")), (QStringList{name, keyName}));
    QCOMPARE(TC::read(pki("staged") + '/' + name), signedOne.der());
    // The key is copied byte for byte, so it stays encrypted with the same password.
    QCOMPARE(TC::read(pki("staged") + '/' + keyName), key);
    // In Qt's permission flags 0x0070 stands for the group and 0x0007 for others, so the mask
    // demands that neither can do anything with the key's copy.
    QCOMPARE(QFile::permissions(pki("staged") + '/' + keyName) & 0x0077,
             QFileDevice::Permissions());
    // Nothing has been replaced yet: the pair in use stays in own until the configuration is
    // saved.
    QVERIFY(!QFileInfo::exists(pki("superseded")));
    // This is what the caller learns of the import: that there is a new pair and its file names,
    // without a path.
    const _OwnCertificateRegeneration details = manager->getCertificateRegenerationDetails();
    QVERIFY(details.regenerated);
    QCOMPARE(details.certificateFileName, name);
    QCOMPARE(details.privateKeyFileName, keyName);

    QStringList added;
    // The new files are read back and compared by common name, so the check does not depend on how
    // they are named.
    for (const QString& file : filesIn(pki("issuers"))) {
        if (!file.startsWith("before "))
            added
                << CertificateDetails::fromData(TC::read(pki("issuers") + '/' + file)).commonName();
    }
    added.sort();
    QCOMPARE(added, newIssuers);
    // No issuer may be stored twice. With the root present before and "Line CA" added, the folder
    // holds 1 + 1 = 2 files.
    QCOMPARE(filesIn(pki("issuers")).size(), issuersBefore.size() + newIssuers.size());

    // First the question answered Yes, then the report. The report has to say that the certificate
    // takes effect with the save, as the server goes on using the old one until then.
    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes.at(0).kind, CfgMessagePresenter::Warning);
    QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Information);
    QVERIFY(m_boxes->boxes.at(1).text.contains(name));
    QVERIFY2(m_boxes->boxes.at(1).text.contains("once the configuration is saved"),
             qPrintable(m_boxes->boxes.at(1).text));

    QTreeView* ownList = ManagerDriver::tree(*manager, "m_pOwnTree");
    QStringList listed = ManagerDriver::column(ownList, CertificatesManager::FileColumn);
    listed.sort();
    QStringList expected{kOwnCertificate, name};
    expected.sort();
    QCOMPARE(listed, expected);
    QCOMPARE(ManagerDriver::row(ownList, name).text(CertificatesManager::NoteColumn), keyName);
    QCOMPARE(ManagerDriver::row(ownList, name).text(CertificatesManager::StatusColumn),
             QStringLiteral("New – used after the next save"));
    QCOMPARE(ManagerDriver::row(ownList, kOwnCertificate).text(CertificatesManager::StatusColumn),
             QStringLiteral("Valid"));
    // The new certificate becomes the current row, so the user sees at once what came in.
    QCOMPARE(ManagerDriver::current(ownList), ManagerDriver::row(ownList, name));
    QCOMPARE(ManagerDriver::column(ManagerDriver::tree(*manager, "m_pIssuersTree"),
                                   CertificatesManager::FileColumn),
             filesIn(pki("issuers")));
}

// Two keys could match the answer: key 5 of the waiting pair and key 0 in own. Without a selection
// either is accepted. With the pair in use selected only its own key counts, so an answer for key
// 5 is refused.
void tst_ManagerAuthority::signedImportWhileAPairWaits_data()
{
    QTest::addColumn<int>("keyIndex");   // of the authority's answer; -1: the waiting certificate
    QTest::addColumn<QString>("select"); // row selected before the import; empty: none
    QTest::addColumn<QString>("error");  // empty: staged

    QTest::newRow("for the waiting key") << 5 << ""
                                         << "";
    QTest::newRow("for the key in use") << 0 << ""
                                        << "";
    QTest::newRow("for the waiting key, the pair in use selected")
        << 5 << kOwnCertificate << "was not issued for the server's private key";
    QTest::newRow("the waiting certificate itself") << -1 << ""
                                                    << "is already the server's new certificate";
}

// A pair issued earlier waits for the save: the authority's answer may be for
// its key or for the key in use. Either way own is left alone, and the new
// certificate takes the place of the waiting pair with a copy of its key.
void tst_ManagerAuthority::signedImportWhileAPairWaits()
{
    // The root is put among the issuers beforehand, so the chain is complete in each row and the
    // outcome depends on the key alone.
    QFETCH(int, keyIndex);
    QFETCH(QString, select);
    QFETCH(QString, error);

    const QByteArray current = putOwnPair();
    QVERIFY(!current.isEmpty());
    TC::Profile waitingSpec = server(7);
    waitingSpec.keyIndex = 5;
    const QByteArray waiting = TC::der(waitingSpec);
    // Kept in a variable because the test later compares the staged key file with these exact
    // bytes.
    const QByteArray waitingKey = TC::encryptedPrivateKeyPem(kPassword, 2048, 5);
    QVERIFY(QDir().mkpath(pki("staged")));
    QVERIFY(TC::write(pki("staged") + "/Server [CC].der", waiting));
    QVERIFY(TC::write(pki("staged") + "/Server [CC].pem", waitingKey));
    QVERIFY(TC::write(pki("issuers") + "/Plant CA.der", TC::der(root())));

    TC::Profile answerSpec = server();
    // -1 is no key index, so it is raised to 0 to keep the profile valid. That row does not use
    // the profile: its answer is the waiting certificate itself.
    answerSpec.keyIndex = qMax(keyIndex, 0);
    const QByteArray answer = keyIndex < 0 ? waiting : TC::signedDer(answerSpec, root());
    CfgFileDialog::setFilesHandler([&](QWidget*, const QString&, const QString&, const QString&) {
        return QStringList{outside("answer.der")};
    });
    QVERIFY(TC::write(outside("answer.der"), answer));
    m_boxes->answers << QMessageBox::Yes;
    // own gets a snapshot of its own, since a successful import changes staged and the snapshot of
    // the whole folder then no longer matches.
    const auto own = TestFiles::snapshot(pki("own"));
    const auto before = TestFiles::snapshot(pki());
    auto manager = open();
    if (!select.isEmpty())
        QVERIFY(ManagerDriver::select(*manager, "m_pOwnTree", select));
    ManagerDriver::button(*manager, "m_pImportSignedButton")->click();

    // Stands before the split into success and refusal, because own must stay untouched in both.
    QCOMPARE(TestFiles::snapshot(pki("own")), own);
    if (!error.isEmpty()) {
        QCOMPARE(TestFiles::snapshot(pki()), before);
        QVERIFY(!manager->getCertificateRegenerationDetails().regenerated);
        QCOMPARE(m_boxes->boxes.size(), 1);
        QVERIFY2(m_boxes->boxes.first().text.contains(error),
                 qPrintable(m_boxes->boxes.first().text));
        return;
    }
    const QString name = stored("Server", answer);
    const QString keyName = stored("Server", answer, ".pem");
    // Exactly the new pair: both "Server [CC]" files are gone, so at most one pair waits for the
    // save.
    QCOMPARE(filesIn(pki("staged")), (QStringList{name, keyName}));
    QCOMPARE(TC::read(pki("staged") + '/' + name), answer);
    // The copy must come from the pair whose key the answer was issued for: the former waiting key
    // for index 5, the key in own for index 0. With the wrong one, certificate and key would not
    // belong together.
    QCOMPARE(TC::read(pki("staged") + '/' + keyName),
             keyIndex == 5 ? waitingKey : TC::read(pki("own") + '/' + kOwnKey));
    const _OwnCertificateRegeneration details = manager->getCertificateRegenerationDetails();
    QVERIFY(details.regenerated);
    QCOMPARE(details.certificateFileName, name);
    QCOMPARE(details.privateKeyFileName, keyName);
    QTreeView* ownList = ManagerDriver::tree(*manager, "m_pOwnTree");
    // Two rows, the pair in use and the new one. A third would mean that the replaced waiting pair
    // is still listed.
    QCOMPARE(ManagerDriver::rowCount(ownList), 2);
    QCOMPARE(ManagerDriver::current(ownList), ManagerDriver::row(ownList, name));
    QCOMPARE(ManagerDriver::row(ownList, name).text(CertificatesManager::StatusColumn),
             QStringLiteral("New – used after the next save"));
}

TRV_TEST_MAIN(tst_ManagerAuthority)
#include "tst_managerauthority.moc"
