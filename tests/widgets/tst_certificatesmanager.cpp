#include "TestCertificates.h"

#include <CertificatesManager.h>
#include <CfgFileDialog.h>
#include <OwnCertificateIssuer.h>
#include <RecordingMessagePresenter.h>
#include <TestCoreInterface.h>

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QHostInfo>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>
#include <TestMessages.h>

#include <cerrno>

#include <sys/stat.h>

using TC = TestCertificates;
using Box = RecordingMessagePresenter::Box;

namespace {

const char* const kPassword = "Test-Key-Secret";

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Everything below a folder, hidden entries included: name -> content.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> result;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        result.insert(QDir(folder).relativeFilePath(path), TC::read(path));
    }
    return result;
}

TC::Spec spec(const QString& cn, int bits = 2048, const char* hash = "SHA256", int from = -1,
              int to = 365)
{
    TC::Spec s;
    s.commonName = cn;
    s.applicationUri = QStringLiteral("urn:host/%1").arg(cn);
    s.keyBits = bits;
    s.hash = hash;
    s.fromDays = from;
    s.toDays = to;
    return s;
}

} // namespace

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
    void regenerationFailureKeepsOwn_data();
    void regenerationFailureKeepsOwn();
    void regenerationWithRealGenerator_data();
    void regenerationWithRealGenerator();
    void regenerationCannotInstall();
    void germanTexts();

private:
    QString pki(const char* sub = nullptr) const
    {
        const QString root = m_dir->filePath(QStringLiteral("PKI_SECURITY"));
        return sub ? root + QLatin1Char('/') + QLatin1String(sub) : root;
    }
    QTreeWidget* tree(CertificatesManager& manager, const char* name);
    QTreeWidgetItem* row(QTreeWidget* tree, const QString& fileName);
    void select(CertificatesManager& manager, const char* treeName, const QString& fileName);
    QPushButton* button(CertificatesManager& manager, const char* name);
    // A script generator under a fresh COMMONPROGRAMFILES; the script's body
    // sees $store (the -storePath value) and $fixtures.
    void installScriptGenerator(const QByteArray& body);
    void putOwnPair();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_commonFiles;
    std::unique_ptr<RecordingMessagePresenter> m_boxes;
    TestCoreInterface m_core;
    QByteArray m_savedCommonFiles;
};

void tst_CertificatesManager::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    for (const char* sub : {"own", "trusted", "rejected"})
        QVERIFY(QDir().mkpath(pki(sub)));
    m_boxes.reset(new RecordingMessagePresenter);
    m_savedCommonFiles = qgetenv("COMMONPROGRAMFILES");
    qputenv("TRV_UA_KEY_PASSWORD", kPassword);
}

void tst_CertificatesManager::cleanup()
{
    CfgFileDialog::setHandler(CfgFileDialog::Handler());
    qputenv("COMMONPROGRAMFILES", m_savedCommonFiles);
    m_commonFiles.reset();
    m_boxes.reset();
    m_dir.reset();
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(widget), "a dialog outlived its test");
}

QTreeWidget* tst_CertificatesManager::tree(CertificatesManager& manager, const char* name)
{
    auto* result = manager.findChild<QTreeWidget*>(QLatin1String(name));
    Q_ASSERT(result);
    return result;
}

QTreeWidgetItem* tst_CertificatesManager::row(QTreeWidget* tree, const QString& fileName)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (tree->topLevelItem(i)->text(CertificatesManager::FileColumn) == fileName)
            return tree->topLevelItem(i);
    }
    return nullptr;
}

void tst_CertificatesManager::select(CertificatesManager& manager, const char* treeName,
                                     const QString& fileName)
{
    QTreeWidget* t = tree(manager, treeName);
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    tabs->setCurrentWidget(t->parentWidget());
    QTreeWidgetItem* item = row(t, fileName);
    QVERIFY2(item, qPrintable(fileName));
    t->setCurrentItem(item);
}

QPushButton* tst_CertificatesManager::button(CertificatesManager& manager, const char* name)
{
    auto* result = manager.findChild<QPushButton*>(QLatin1String(name));
    Q_ASSERT(result);
    return result;
}

void tst_CertificatesManager::installScriptGenerator(const QByteArray& body)
{
    m_commonFiles.reset(new QTemporaryDir);
    const QString bin = m_commonFiles->filePath(QStringLiteral("OPC Foundation/UA/v1.0/Bin"));
    QVERIFY(QDir().mkpath(bin));
    const QString fixtures = m_commonFiles->filePath(QStringLiteral("fixtures"));
    QVERIFY(QDir().mkpath(fixtures));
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
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("COMMONPROGRAMFILES", m_commonFiles->path().toLocal8Bit());
}

void tst_CertificatesManager::putOwnPair()
{
    QVERIFY(TC::write(pki("own") + QStringLiteral("/Old [AA].der"), TC::der(spec("Old Server"))));
    QVERIFY(TC::write(pki("own") + QStringLiteral("/Old [AA].pem"), TC::privateKeyPem()));
}

void tst_CertificatesManager::dialogBasics()
{
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    QCOMPARE(manager.onlineHelpKey(), 2397);
    QVERIFY(!manager.getCertificateRegenerationDetails().regenerated);

    // exec() is modal and ends with the Close button.
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget() == &manager);
        auto* box = manager.findChild<QDialogButtonBox*>(QStringLiteral("m_pButtonBox"));
        box->button(QDialogButtonBox::Close)->click();
        closed = true;
    });
    QCOMPARE(manager.exec(), int(QDialog::Rejected));
    QVERIFY(closed);
    QVERIFY(manager.isModal());
    QVERIFY(m_boxes->boxes.isEmpty());
}

void tst_CertificatesManager::listing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<QString>("commonName");
    QTest::addColumn<QString>("keySize");
    QTest::addColumn<QString>("hash");

    QTest::newRow("valid DER") << TC::der(spec("Client A")) << "a.der"
                               << "Valid" << false << "Client A"
                               << "2048"
                               << "SHA-256";
    QTest::newRow("expired") << TC::der(spec("Client B", 2048, "SHA256", -30, -1)) << "b.der"
                             << "Expired" << true << "Client B"
                             << "2048"
                             << "SHA-256";
    QTest::newRow("not yet valid") << TC::der(spec("Client C", 2048, "SHA256", 2, 30)) << "c.cer"
                                   << "Not yet valid" << true << "Client C"
                                   << "2048"
                                   << "SHA-256";
    QTest::newRow("1024 SHA-1") << TC::der(spec("Client D", 1024, "SHA1")) << "d.der"
                                << "Valid" << false << "Client D"
                                << "1024"
                                << "SHA-1";
    QTest::newRow("PEM") << TC::pem(spec("Client E")) << "e.pem"
                         << "Valid" << false << "Client E"
                         << "2048"
                         << "SHA-256";
    QTest::newRow("not a certificate") << QByteArray("hello\n") << "junk.der"
                                       << "Unreadable" << false << ""
                                       << ""
                                       << "";
    QTest::newRow("empty") << QByteArray() << "empty.der"
                           << "Unreadable" << false << ""
                           << ""
                           << "";
    QTest::newRow("DER with trailing bytes") << TC::der(spec("Client F")) + "xx"
                                             << "f.der"
                                             << "Unreadable" << false << ""
                                             << ""
                                             << "";
    QTest::newRow("private key") << TC::privateKeyPem() << "k.pem"
                                 << "Private key" << false << ""
                                 << ""
                                 << "";
}

void tst_CertificatesManager::listing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fileName);
    QFETCH(QString, status);
    QFETCH(bool, marked);
    QFETCH(QString, commonName);
    QFETCH(QString, keySize);
    QFETCH(QString, hash);

    for (const char* folder : {"own", "trusted", "rejected"})
        QVERIFY(TC::write(pki(folder) + QLatin1Char('/') + fileName, content));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);

    for (const char* name : {"m_pOwnTree", "m_pTrustedTree", "m_pRejectedTree"}) {
        QTreeWidget* t = tree(manager, name);
        QCOMPARE(t->topLevelItemCount(), 1);
        QCOMPARE(t->columnCount(), int(CertificatesManager::ColumnCount));
        QTreeWidgetItem* item = t->topLevelItem(0);
        QCOMPARE(item->text(CertificatesManager::FileColumn), fileName);
        QCOMPARE(item->text(CertificatesManager::StatusColumn), status);
        QCOMPARE(item->text(CertificatesManager::CommonNameColumn), commonName);
        QCOMPARE(item->text(CertificatesManager::KeySizeColumn), keySize);
        QCOMPARE(item->text(CertificatesManager::SignatureHashColumn), hash);
        QCOMPARE(item->foreground(CertificatesManager::CommonNameColumn).color() == Qt::red,
                 marked);
        if (!commonName.isEmpty()) {
            QCOMPARE(item->text(CertificatesManager::ApplicationUriColumn),
                     QStringLiteral("urn:host/") + commonName);
            const QByteArray der = content.startsWith("-----")
                                       ? QByteArray()
                                       : content; // PEM: compare with the re-read DER below
            if (!der.isEmpty())
                QCOMPARE(
                    item->text(CertificatesManager::ThumbprintColumn),
                    QString::fromLatin1(
                        QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper()));
            QCOMPARE(item->text(CertificatesManager::ThumbprintColumn).size(), 40);
            const QDateTime from =
                item->data(CertificatesManager::ValidFromColumn, Qt::UserRole + 1).toDateTime();
            const QDateTime to =
                item->data(CertificatesManager::ValidToColumn, Qt::UserRole + 1).toDateTime();
            QVERIFY(from.isValid() && to.isValid() && from < to);
            QVERIFY(!item->text(CertificatesManager::ValidToColumn).isEmpty());
        }
    }
    QVERIFY(m_boxes->boxes.isEmpty());
}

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
    const QString outside = m_dir->filePath(QStringLiteral("outside.der"));
    if (kind == QLatin1String("outside"))
        QVERIFY(TC::write(outside, "outside data"));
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
    const QByteArray weak = TC::der(spec("Weak", 2048, "SHA1"));
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/weak.der"), weak));
    const auto entries = [](const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const auto outsideUntouched = [&] {
        return kind == QLatin1String("outside") ? TC::read(outside) == "outside data"
                                                : !QFileInfo::exists(outside);
    };

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    QTreeWidgetItem* item = row(tree(manager, "m_pTrustedTree"), QStringLiteral("odd.der"));
    QVERIFY(item);
    QCOMPARE(item->text(CertificatesManager::StatusColumn), QStringLiteral("Unreadable"));

    QString source = odd;
    CfgFileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return source; });
    button(manager, "m_pImportButton")->click();
    QCOMPARE(m_boxes->boxes.size(), 1);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Error);
    QVERIFY2(m_boxes->boxes.first().text.contains(QStringLiteral("is not a certificate")),
             qPrintable(m_boxes->boxes.first().text));

    manager.rejectOldCertificates();
    QCOMPARE(entries(pki("trusted")), QStringList{"odd.der"});
    QCOMPARE(entries(pki("rejected")), (QStringList{"weak (2).der", "weak.der"}));
    QCOMPARE(TC::read(pki("rejected") + QStringLiteral("/weak (2).der")), weak);
    QVERIFY(outsideUntouched());

    if (kind == QLatin1String("dangling") || kind == QLatin1String("outside")) {
        // Importing onto the link's name replaces the link, not what it points to.
        QTemporaryDir from;
        source = from.filePath(QStringLiteral("odd.der"));
        const QByteArray peer = TC::der(spec("Peer"));
        QVERIFY(TC::write(source, peer));
        m_boxes->clear();
        m_boxes->answers << QMessageBox::Yes;
        button(manager, "m_pImportButton")->click();
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
        QVERIFY(!QFileInfo(odd).isSymLink());
        QCOMPARE(TC::read(odd), peer);
        QVERIFY(outsideUntouched());

        // Trusting onto the link's name likewise.
        QVERIFY(make(pki("trusted") + QStringLiteral("/weak (2).der")));
        manager.refreshSlot();
        m_boxes->clear();
        m_boxes->answers << QMessageBox::Yes;
        select(manager, "m_pRejectedTree", QStringLiteral("weak (2).der"));
        button(manager, "m_pTrustButton")->click();
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
        QVERIFY(!QFileInfo(pki("trusted") + QStringLiteral("/weak (2).der")).isSymLink());
        QCOMPARE(TC::read(pki("trusted") + QStringLiteral("/weak (2).der")), weak);
        QVERIFY(outsideUntouched());
    }
}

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
    QVERIFY(!wrong->isEnabled());
    if (answer != QMessageBox::NoButton)
        m_boxes->answers << QMessageBox::StandardButton(answer);
    action->click();

    if (nameTaken) {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
        QCOMPARE(m_boxes->boxes.first().buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m_boxes->boxes.first().defaultButton, QMessageBox::No);
    } else {
        QVERIFY(m_boxes->boxes.isEmpty());
    }
    if (moved) {
        QCOMPARE(filesIn(pki(from)), QStringList());
        QCOMPARE(filesIn(pki(to)), QStringList{"peer.der"});
        QCOMPARE(TC::read(pki(to) + QStringLiteral("/peer.der")), moving);
    } else {
        QCOMPARE(TC::read(pki(from) + QStringLiteral("/peer.der")), moving);
        QCOMPARE(TC::read(pki(to) + QStringLiteral("/peer.der")), other);
    }
    // Nothing left over beside the certificates (no set-aside folders).
    QCOMPARE(snapshot(pki(to)).size(), filesIn(pki(to)).size());
    // The lists follow the folders.
    QCOMPARE(row(tree(manager, trust ? "m_pTrustedTree" : "m_pRejectedTree"), "peer.der") !=
                 nullptr,
             true);
    QCOMPARE(tree(manager, trust ? "m_pRejectedTree" : "m_pTrustedTree")->topLevelItemCount(),
             moved ? 0 : 1);
}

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
                                                 << "Source file does not exist";
    QTest::newRow("trust into a trusted folder that is a file")
        << "trust into file"
        << "could not be created" << qt_error_string(EEXIST);
    QTest::newRow("import into a trusted folder that is a file")
        << "import into file"
        << "could not be created" << qt_error_string(EEXIST);
    QTest::newRow("import onto a folder of that name") << "import onto folder"
                                                       << "could not be written"
                                                       << "directory";
}

// Every failure names what could not be done and the system's reason.
void tst_CertificatesManager::failuresSayWhy()
{
    QFETCH(QString, action);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    const QString rejected = pki("rejected") + QStringLiteral("/peer.der");
    const QString trusted = pki("trusted") + QStringLiteral("/peer.der");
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
        QVERIFY(QFile::remove(trusted));
        m_boxes->answers << QMessageBox::Yes;
        button(manager, "m_pDeleteButton")->click();
    } else if (action.startsWith(QLatin1String("trust"))) {
        select(manager, "m_pRejectedTree", QStringLiteral("peer.der"));
        if (action == QLatin1String("trust")) {
            QVERIFY(QFile::remove(rejected));
            m_boxes->answers << QMessageBox::Yes; // replace the other peer.der
        } else {
            QVERIFY(QDir(pki("trusted")).removeRecursively());
            QVERIFY(TC::write(pki("trusted"), "a file"));
        }
        button(manager, "m_pTrustButton")->click();
    } else if (action == QLatin1String("import into file")) {
        QVERIFY(QDir(pki("trusted")).removeRecursively());
        QVERIFY(TC::write(pki("trusted"), "a file"));
        button(manager, "m_pImportButton")->click();
    } else {
        QVERIFY(QFile::remove(trusted));
        QVERIFY(QDir().mkpath(trusted));
        m_boxes->answers << QMessageBox::Yes;
        button(manager, "m_pImportButton")->click();
    }

    QVERIFY(!m_boxes->boxes.isEmpty());
    const Box box = m_boxes->boxes.last();
    QCOMPARE(box.kind, CfgMessagePresenter::Error);
    QVERIFY2(box.text.contains(message) && box.text.contains(reason), qPrintable(box.text));
    QVERIFY(QFileInfo::exists(source));
    if (action == QLatin1String("trust")) // the file it was to replace is back
        QCOMPARE(TC::read(trusted), other);
}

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
    QTest::newRow("rejected, default") << "rejected" << int(QMessageBox::NoButton) << false;
}

void tst_CertificatesManager::deleteFile()
{
    QFETCH(QString, folder);
    QFETCH(int, answer);
    QFETCH(bool, deleted);

    const QString path = pki(qPrintable(folder)) + QStringLiteral("/peer.der");
    QVERIFY(TC::write(path, TC::der(spec("Peer"))));
    QVERIFY(
        TC::write(pki(qPrintable(folder)) + QStringLiteral("/keep.der"), TC::der(spec("Keep"))));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    const QByteArray treeName =
        "m_p" + folder.left(1).toUpper().toLatin1() + folder.mid(1).toLatin1() + "Tree";
    select(manager, treeName.constData(), QStringLiteral("peer.der"));
    if (answer != QMessageBox::NoButton)
        m_boxes->answers << QMessageBox::StandardButton(answer);
    button(manager, "m_pDeleteButton")->click();

    QCOMPARE(m_boxes->boxes.size(), 1);
    const Box box = m_boxes->boxes.first();
    QCOMPARE(box.kind, CfgMessagePresenter::Warning);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QVERIFY(box.text.contains(QStringLiteral("peer.der")));
    QCOMPARE(QFileInfo::exists(path), !deleted);
    QVERIFY(QFileInfo::exists(pki(qPrintable(folder)) + QStringLiteral("/keep.der")));
    QCOMPARE(tree(manager, treeName.constData())->topLevelItemCount(), deleted ? 1 : 2);
}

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
    QTest::newRow("PEM stored as DER")
        << TC::toPem(peer) << "peer.pem" << QByteArray() << 0 << "peer.der" << -1 << peer;
    QTest::newRow("not a certificate")
        << QByteArray("not a certificate") << "bad.der" << QByteArray() << 0 << ""
        << int(CfgMessagePresenter::Error) << QByteArray();
    QTest::newRow("private key") << TC::privateKeyPem() << "key.pem" << QByteArray() << 0 << ""
                                 << int(CfgMessagePresenter::Error) << QByteArray();
    QTest::newRow("already trusted") << peer << "copy.der" << peer << 0 << ""
                                     << int(CfgMessagePresenter::Information) << QByteArray();
    QTest::newRow("name taken, No") << peer << "peer.der" << other << int(QMessageBox::No) << ""
                                    << int(CfgMessagePresenter::Warning) << QByteArray();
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
    const QString source = sourceName.isEmpty() ? QString() : outside.filePath(sourceName);
    if (!source.isEmpty())
        QVERIFY(TC::write(source, content));
    if (!existing.isEmpty())
        QVERIFY(TC::write(pki("trusted") + QStringLiteral("/peer.der"), existing));
    const auto before = snapshot(pki("trusted"));

    m_core.browseStartResult = 0;
    m_core.browseStartDirectory = outside.path();
    QString askedDirectory;
    int asked = 0;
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
    QCOMPARE(askedDirectory, outside.path());
    if (boxKind < 0) {
        QVERIFY(m_boxes->boxes.isEmpty());
    } else {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(int(m_boxes->boxes.first().kind), boxKind);
        if (boxKind == CfgMessagePresenter::Warning)
            QCOMPARE(m_boxes->boxes.first().defaultButton, QMessageBox::No);
        if (boxKind == CfgMessagePresenter::Error)
            QVERIFY(m_boxes->boxes.first().text.contains(sourceName));
    }
    if (storedAs.isEmpty()) {
        QCOMPARE(snapshot(pki("trusted")), before);
    } else {
        QCOMPARE(TC::read(pki("trusted") + QLatin1Char('/') + storedAs), expected);
        QVERIFY(row(tree(manager, "m_pTrustedTree"), storedAs));
        QCOMPARE(tree(manager, "m_pTrustedTree")->currentItem(),
                 row(tree(manager, "m_pTrustedTree"), storedAs));
    }
    if (!source.isEmpty())
        QCOMPARE(TC::read(source), content); // the source is only read
}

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
    QTest::newRow("unreadable stays")
        << peer << QByteArray("junk") << QByteArray() << QStringList{peer} << QStringList{};
    QTest::newRow("same file already rejected")
        << peer << sha1 << sha1 << QStringList{} << QStringList{peer};
    QTest::newRow("other file of that name rejected")
        << peer << sha1 << small << QStringList{} << QStringList{"peer (2).der", peer};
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
    const bool moved = trustedAfter.isEmpty();
    if (moved) {
        // Both the rejected certificate and any file that held its name survive.
        QVERIFY(TC::read(pki("rejected") + QLatin1Char('/') + rejectedAfter.first()) == trusted ||
                TC::read(pki("rejected") + QLatin1Char('/') + rejectedAfter.last()) == trusted);
        if (!rejectedBefore.isEmpty())
            QVERIFY(TC::read(pki("rejected") + QLatin1Char('/') + name) == rejectedBefore);
        QCOMPARE(m_boxes->boxes.size(), 1);
        QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Information);
    } else {
        QVERIFY(m_boxes->boxes.isEmpty());
    }
    QCOMPARE(tree(manager, "m_pTrustedTree")->topLevelItemCount(), trustedAfter.size());
    QCOMPARE(tree(manager, "m_pRejectedTree")->topLevelItemCount(), rejectedAfter.size());
}

void tst_CertificatesManager::regenerationArguments()
{
    const QString host = QStringLiteral("plant-pc");
    const QStringList args =
        OwnCertificateIssuer::arguments(QStringLiteral("/tmp/store"), "Line 1 Server", host);
    QCOMPARE(args,
             (QStringList{"-command", "issue", "-storePath", "/tmp/store", "-subjectName",
                          "O=Brantel IA GmbH/OU=IA/CN=Line 1 Server/DC=plant-pc", "-applicationUri",
                          "urn:plant-pc/Brantel/linkCOREHub/OpcUA/Line 1 Server", "-pem", "true",
                          "-pw", kPassword, "-keySize", "2048", "-hashSize", "256"}));

    const QString name64(64, QLatin1Char('n'));
    const QString name65 = name64 + QLatin1Char('x');
    QCOMPARE(OwnCertificateIssuer::commonName(name64), name64);
    QCOMPARE(OwnCertificateIssuer::commonName(name65), QString(63, QLatin1Char('n')) + "*");
    QVERIFY(OwnCertificateIssuer::applicationUri(name65, host).endsWith(name65));
    QCOMPARE(OwnCertificateIssuer::subjectArgument("A/B", host),
             QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=\"A/B\"/DC=plant-pc"));
    QCOMPARE(OwnCertificateIssuer::subjectArgument(" A", host),
             QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=\" A\"/DC=plant-pc"));
    QCOMPARE(OwnCertificateIssuer::subjectArgument("\"A\" B", host),
             QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=\"\"\"A\"\" B\"/DC=plant-pc"));
}

void tst_CertificatesManager::regenerationWithStandIn_data()
{
    QTest::addColumn<QString>("serverName");
    QTest::addColumn<QString>("commonName");

    QTest::newRow("short name") << "Line 1 Server"
                                << "Line 1 Server";
    const QString long65 = QString(64, QLatin1Char('s')) + QLatin1Char('t');
    QTest::newRow("65 characters") << long65 << QString(63, QLatin1Char('s')) + "*";
}

void tst_CertificatesManager::regenerationWithStandIn()
{
    QFETCH(QString, serverName);
    QFETCH(QString, commonName);

    installScriptGenerator("mkdir -p \"$store/certs\" \"$store/private\"\n"
                           "cp \"$fixtures/cert.der\" \"$store/certs/New [BB].der\"\n"
                           "cp \"$fixtures/key.pem\" \"$store/private/New [BB].pem\"\n");
    putOwnPair();
    CertificatesManager manager(pki(), serverName, &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();

    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes.at(0).kind, CfgMessagePresenter::Warning);
    QCOMPARE(m_boxes->boxes.at(0).defaultButton, QMessageBox::No);
    QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Information);
    QCOMPARE(filesIn(pki("own")), (QStringList{"New [BB].der", "New [BB].pem"}));
    QCOMPARE(snapshot(pki()).keys(),
             (QStringList{"own", "own/New [BB].der", "own/New [BB].pem", "rejected", "trusted"}));
    const _OwnCertificateRegeneration details = manager.getCertificateRegenerationDetails();
    QVERIFY(details.regenerated);
    QCOMPARE(details.certificateFileName, QStringLiteral("New [BB].der"));
    QCOMPARE(details.privateKeyFileName, QStringLiteral("New [BB].pem"));
    QCOMPARE(tree(manager, "m_pOwnTree")->topLevelItemCount(), 2);

    const QStringList args = QString::fromUtf8(TC::read(m_commonFiles->filePath("arguments.txt")))
                                 .split('\n', Qt::SkipEmptyParts);
    const QString host = QHostInfo::localHostName();
    QCOMPARE(args.value(args.indexOf("-subjectName") + 1),
             QStringLiteral("O=Brantel IA GmbH/OU=IA/CN=%1/DC=%2").arg(commonName, host));
    QCOMPARE(args.value(args.indexOf("-applicationUri") + 1),
             QStringLiteral("urn:%1/Brantel/linkCOREHub/OpcUA/%2").arg(host, serverName));
    QCOMPARE(args.value(args.indexOf("-pw") + 1), QString::fromLatin1(kPassword));
    for (const Box& box : m_boxes->boxes)
        QVERIFY(!box.text.contains(QLatin1String(kPassword)));
}

void tst_CertificatesManager::regenerationFailureKeepsOwn_data()
{
    QTest::addColumn<QByteArray>("script"); // empty: no generator
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message"); // in the error box; empty: no error box

    const QByteArray certOnly = "mkdir -p \"$store/certs\"\n"
                                "cp \"$fixtures/cert.der\" \"$store/certs/New.der\"\n";
    QTest::newRow("answered No") << QByteArray("exit 0\n") << int(QMessageBox::No) << "";
    QTest::newRow("no generator") << QByteArray() << int(QMessageBox::Yes) << "not found";
    QTest::newRow("-error and exit 1")
        << QByteArray("echo '-error key size not supported'\nexit 1\n") << int(QMessageBox::Yes)
        << "key size not supported";
    QTest::newRow("exit 0 without files")
        << QByteArray("exit 0\n") << int(QMessageBox::Yes) << "did not produce";
    QTest::newRow("certificate only") << certOnly << int(QMessageBox::Yes) << "did not produce";
    QTest::newRow("pair but exit 2")
        << certOnly + "mkdir -p \"$store/private\"\n"
                      "cp \"$fixtures/key.pem\" \"$store/private/New.pem\"\nexit 2\n"
        << int(QMessageBox::Yes) << "failed";
    QTest::newRow("two certificates")
        << certOnly + "cp \"$fixtures/cert.der\" \"$store/certs/Other.der\"\n"
                      "mkdir -p \"$store/private\"\n"
                      "cp \"$fixtures/key.pem\" \"$store/private/New.pem\"\n"
        << int(QMessageBox::Yes) << "did not produce";
    QTest::newRow("files that are no certificate")
        << QByteArray("mkdir -p \"$store/certs\" \"$store/private\"\n"
                      "echo cert > \"$store/certs/New.der\"\n"
                      "echo key > \"$store/private/New.pem\"\n")
        << int(QMessageBox::Yes) << "did not produce";
    QTest::newRow("hangs") << QByteArray("exec sleep 30\n") << int(QMessageBox::Yes)
                           << "10 seconds";
}

void tst_CertificatesManager::regenerationFailureKeepsOwn()
{
    QFETCH(QByteArray, script);
    QFETCH(int, answer);
    QFETCH(QString, message);

    if (script.isEmpty()) {
        m_commonFiles.reset(new QTemporaryDir);
        qputenv("COMMONPROGRAMFILES", m_commonFiles->path().toLocal8Bit());
    } else {
        installScriptGenerator(script);
    }
    putOwnPair();
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/peer.der"), TC::der(spec("Peer"))));
    const auto before = snapshot(pki());

    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::StandardButton(answer);
    button(manager, "m_pRegenerateButton")->click();

    QCOMPARE(snapshot(pki()), before);
    QVERIFY(!manager.getCertificateRegenerationDetails().regenerated);
    QCOMPARE(m_boxes->boxes.first().kind, CfgMessagePresenter::Warning);
    if (message.isEmpty()) {
        QCOMPARE(m_boxes->boxes.size(), 1);
        QVERIFY(!QFileInfo::exists(m_commonFiles->filePath("arguments.txt")));
    } else {
        QCOMPARE(m_boxes->boxes.size(), 2);
        QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Error);
        QVERIFY2(m_boxes->boxes.at(1).text.contains(message),
                 qPrintable(m_boxes->boxes.at(1).text));
        QVERIFY(!m_boxes->boxes.at(1).text.contains(QLatin1String(kPassword)));
    }
}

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
    qputenv("COMMONPROGRAMFILES", TRV_BUILD_COMMON_FILES_DIR);
    QVERIFY(QFileInfo(OwnCertificateIssuer::generatorPath()).isExecutable());
    putOwnPair();
    CertificatesManager manager(pki(), serverName, &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();

    QVERIFY2(m_boxes->boxes.size() == 2 &&
                 m_boxes->boxes.at(1).kind == CfgMessagePresenter::Information,
             qPrintable(m_boxes->texts().join(" | ")));
    const _OwnCertificateRegeneration details = manager.getCertificateRegenerationDetails();
    QVERIFY(details.regenerated);
    QCOMPARE(filesIn(pki("own")),
             (QStringList{details.certificateFileName, details.privateKeyFileName}));
    QVERIFY(details.certificateFileName.endsWith(QLatin1String(".der")));
    QVERIFY(details.privateKeyFileName.endsWith(QLatin1String(".pem")));

    QTreeWidgetItem* item = row(tree(manager, "m_pOwnTree"), details.certificateFileName);
    QVERIFY(item);
    QCOMPARE(item->text(CertificatesManager::CommonNameColumn), serverName);
    QCOMPARE(item->text(CertificatesManager::ApplicationUriColumn),
             QStringLiteral("urn:%1/Brantel/linkCOREHub/OpcUA/%2")
                 .arg(QHostInfo::localHostName(), serverName));
    QCOMPARE(item->text(CertificatesManager::KeySizeColumn), QStringLiteral("2048"));
    QCOMPARE(item->text(CertificatesManager::SignatureHashColumn), QStringLiteral("SHA-256"));
    QCOMPARE(item->text(CertificatesManager::StatusColumn), QStringLiteral("Valid"));
    QCOMPARE(row(tree(manager, "m_pOwnTree"), details.privateKeyFileName)
                 ->text(CertificatesManager::StatusColumn),
             QStringLiteral("Private key"));
    // The key is protected by the product's password.
    const QByteArray key = TC::read(pki("own") + QLatin1Char('/') + details.privateKeyFileName);
    QVERIFY(key.contains("ENCRYPTED PRIVATE KEY"));
}

void tst_CertificatesManager::regenerationCannotInstall()
{
    // own is a file here: the new pair has nowhere to go.
    installScriptGenerator("mkdir -p \"$store/certs\" \"$store/private\"\n"
                           "cp \"$fixtures/cert.der\" \"$store/certs/New.der\"\n"
                           "cp \"$fixtures/key.pem\" \"$store/private/New.pem\"\n");
    QVERIFY(QDir(pki("own")).removeRecursively());
    QVERIFY(TC::write(pki("own"), "a file"));
    const auto before = snapshot(pki());
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    m_boxes->answers << QMessageBox::Yes;
    button(manager, "m_pRegenerateButton")->click();

    QCOMPARE(snapshot(pki()), before);
    QVERIFY(!manager.getCertificateRegenerationDetails().regenerated);
    QCOMPARE(m_boxes->boxes.size(), 2);
    QCOMPARE(m_boxes->boxes.at(1).kind, CfgMessagePresenter::Error);
    QVERIFY(m_boxes->boxes.at(1).text.contains(QStringLiteral("could not be put")));
}

void tst_CertificatesManager::germanTexts()
{
    QVERIFY(TC::write(pki("trusted") + QStringLiteral("/junk.der"), "junk"));
    CertificatesManager manager(pki(), QStringLiteral("Server"), &m_core, nullptr);
    QTranslator translator;
    QVERIFY(translator.load(QCoreApplication::applicationDirPath() +
                            QStringLiteral("/trv_dd_uaserver_de.qm")));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    const QString title = manager.windowTitle();
    const QString status =
        tree(manager, "m_pTrustedTree")->topLevelItem(0)->text(CertificatesManager::StatusColumn);
    const QString header =
        tree(manager, "m_pTrustedTree")->headerItem()->text(CertificatesManager::KeySizeColumn);
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(title, QStringLiteral("Zertifikatsverwaltung"));
    QCOMPARE(status, QStringLiteral("Nicht lesbar"));
    QCOMPARE(header, QStringLiteral("Schlüssellänge"));
    // Back in English once the catalogue is gone.
    QCOMPARE(manager.windowTitle(), QStringLiteral("Certificate Manager"));
}

TRV_TEST_MAIN(tst_CertificatesManager)
#include "tst_certificatesmanager.moc"
