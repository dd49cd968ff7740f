/*
 * Fills a temporary PKI folder with sample certificates, opens the certificate manager on it and
 * grabs its windows to PNG files. The folder and the server identity are in place before the
 * manager is constructed. After that one manager serves the tab pictures and both details
 * pictures, so the current tab and row carry over from step to step. A failed write is reported on
 * stderr and turns the final result false, but the remaining pictures are still attempted.
 */
#include "ManagerPictures.h"

#include <UAServerSection.h>

#include <CertificateHelpers.h>
#include <CertificateNamesDialog.h>
#include <CertificatesManager.h>
#include <ProcessRunner.h>
#include <TestCertificates.h>

#include <ConfigRepository.h>
#include <ServerIdentityRecord.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>

using TC = TestCertificates;

namespace {

// Serves both as the common name of the issued certificate and as the server name handed to the
// manager, so the two agree. The application URI below ends in the same text.
const char* const ServerName = "Brantel_linkCORE_Hub_UA_Server_Plant";
const char* const ApplicationUri = "urn:plant1/Brantel/linkCOREHub/OpcUA/"
                                   "Brantel_linkCORE_Hub_UA_Server_Plant";

// The image format follows from the file's extension. The target folder must already exist, as
// saving a pixmap does not create it.
bool save(QWidget& widget, const QString& file)
{
    if (widget.grab().save(file))
        return true;
    QTextStream(stderr) << "cannot write " << file << '\n';
    return false;
}

TC::Profile spec(const QString& name, long serial, int keyIndex)
{
    TC::Profile s;
    s.commonName = name;
    s.applicationUri = "urn:plant1/Clients/" + name;
    s.serial = serial;
    s.keyIndex = keyIndex;
    return s;
}

// The own pair from the build's generator, as the manager issues it; the
// other certificates made here, one of each kind the lists tell apart.
void fillPkiFolder(const QString& pki)
{
    for (const char* sub : {"own", "trusted", "rejected", "issuers", "crl"})
        QDir(pki).mkpath(QLatin1String(sub));
    // The folder macro must expand to a string literal, because it is joined to the file name at
    // compile time.
    const QString generator = QStringLiteral(TRV_GENERATOR_DIR "/Opc.Ua.CertificateGenerator.exe");
    QTemporaryDir store;
    const QString name = QLatin1String(ServerName);
    // The generator writes into a scratch store of its own. Its certs and private entries are then
    // moved under own, before the store is deleted at the end of this function.
    ProcessRunner::run(generator,
                       {"-command", "issue", "-storePath", store.path(), "-subjectName",
                        "O=Brantel IA GmbH/OU=IA/CN=" + name + "/DC=plant1", "-applicationUri",
                        QLatin1String(ApplicationUri), "-domainNames", "plant1", "-pem", "true",
                        "-pw", "pictures", "-keySize", "2048", "-hashSize", "256"},
                       10000);
    CertificateHelpers::MoveFileToFolder(store.filePath("certs"), QDir(pki).filePath("own"));
    CertificateHelpers::MoveFileToFolder(store.filePath("private"), QDir(pki).filePath("own"));

    // The authority that signs Historian and Old Panel and issues the revocation list. It has key
    // index 1 where those clients have 2, so issuer and subject do not share a key.
    TC::Profile root;
    root.commonName = QStringLiteral("Plant CA");
    root.applicationUri.clear();
    root.authority = true;
    root.keyIndex = 1;
    root.toDays = 3650;
    root.serial = 1000;
    auto put = [&pki](const char* folder, const QString& file, const QByteArray& data) {
        TC::write(QDir(pki).filePath(QLatin1String(folder) + QLatin1Char('/') + file), data);
    };
    put("issuers", "Plant CA.der", TC::der(root));
    put("trusted", "Line 3 Client.der", TC::der(spec("Line 3 Client", 1, 2)));
    put("trusted", "Historian.der", TC::signedDer(spec("Historian", 7, 2), root));
    put("trusted", "Old Panel.der", TC::signedDer(spec("Old Panel", 8, 2), root));
    TC::Profile expired = spec("Retired Client", 2, 2);
    // Both offsets are negative, so the validity has already ended: it spans 770 days, from -800
    // to -30.
    expired.fromDays = -800;
    expired.toDays = -30;
    put("trusted", "Retired Client.der", TC::der(expired));
    TC::Profile sha1 = spec("SCADA Viewer", 3, 2);
    sha1.hash = "SHA1";
    put("rejected", "SCADA Viewer.der", TC::der(sha1));
    put("rejected", "Handheld.der", TC::der([] {
            TC::Profile small = spec("Handheld", 4, 0);
            small.keyBits = 1024;
            return small;
        }()));
    put("rejected", "Unknown Client.der", TC::der(spec("Unknown Client", 5, 2)));
    // Revokes serial 8, which is Old Panel. Historian, serial 7 from the same authority, stays
    // valid, so the trusted list shows both cases. Keep this number in step with the serial given
    // above.
    put("crl", "Plant CA.crl", TC::crl(root, {8}));
}

QString tabName(int index)
{
    // Must follow the order of the manager's tabs, since the tab index picks the name: index 2
    // gives "rejected". Valid indexes are 0 to 4, so a further tab needs an entry here.
    static const char* const Names[] = {"own", "trusted", "rejected", "issuers", "crl"};
    return QLatin1String(Names[index]);
}

// Opens the details of the current row and grabs the dialog.
bool saveDetails(CertificatesManager& manager, const QString& file)
{
    bool saved = false;
    // The click below does not return while the modal dialog is open, so the picture is taken from
    // a timer that runs in the dialog's own event loop. It has to be started before the click.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Nothing is open yet, or the manager itself is the active modal window: wait for the next
        // tick.
        if (!dialog || dialog == &manager)
            return;
        poll.stop();
        saved = save(*dialog, file);
        // Closing the dialog ends its event loop and lets the click return. If no dialog ever
        // appeared, the result stays false.
        dialog->reject();
    });
    poll.start();
    manager.findChild<QPushButton*>(QStringLiteral("m_pDetailsButton"))->click();
    return saved;
}

} // namespace

bool renderManagerPictures(const QString& outFolder, const QString& suffix)
{
    // Declared before the manager, so it is destroyed after it and the files outlive their user.
    QTemporaryDir folder;
    const QString pki = folder.filePath(UAServerSection::PkiFolder);
    fillPkiFolder(pki);
    // As the plug-in tells the manager who the server is.
    ServerIdentityRecord identity;
    identity.pkiFolder = pki;
    // The URI and the host name repeat what the own certificate was issued with. Change them
    // together, or the identity no longer matches that certificate.
    identity.applicationUri = QLatin1String(ApplicationUri);
    identity.hostNames = QStringList{QStringLiteral("plant1")};
    identity.securityPolicies = UAServerSection::PolicyNone | UAServerSection::PolicyBasic256Sha256;
    ConfigRepository::Instance()->setPluginData(QStringLiteral("TRV_DD_UAServer"),
                                                QLatin1String(ServerIdentityRecord::Key),
                                                identity.toJson());
    CertificatesManager manager(pki, QLatin1String(ServerName), nullptr, nullptr);
    manager.ensurePolished();
    manager.fitToContents();
    // Shown as a user opens it: the columns are fitted to the lists' room then.
    manager.show();
    QCoreApplication::processEvents();
    auto* tabs = manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
    const QDir out(outFolder);
    bool ok = true;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        auto* list = tabs->currentWidget()->findChild<QTreeView*>();
        if (list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(0, 0));
        // The save stands left of the && so that it runs even after an earlier failure, while ok,
        // once false, stays false.
        ok = save(manager,
                  out.filePath(
                      QStringLiteral("CertificatesManager_%1_%2.png").arg(tabName(i), suffix))) &&
             ok;
    }
    tabs->setCurrentIndex(0);
    auto* own = tabs->currentWidget()->findChild<QTreeView*>();
    if (own->model()->rowCount() > 0) {
        own->setCurrentIndex(own->model()->index(0, 0));
        ok = saveDetails(
                 manager,
                 out.filePath(QStringLiteral("CertificateDetails_own_%1.png").arg(suffix))) &&
             ok;
    }
    tabs->setCurrentIndex(2);
    auto* rejected = tabs->currentWidget()->findChild<QTreeView*>();
    const QAbstractItemModel* rows = rejected->model();
    // Looks the row up by file name, so the picture does not depend on how the list is sorted.
    // This is the certificate signed with SHA1, which gives the "weak" picture.
    for (int i = 0; i < rows->rowCount(); ++i) {
        if (rows->index(i, CertificatesManager::FileColumn).data().toString() ==
            QLatin1String("SCADA Viewer.der"))
            rejected->setCurrentIndex(rows->index(i, 0));
    }
    ok = saveDetails(manager,
                     out.filePath(QStringLiteral("CertificateDetails_weak_%1.png").arg(suffix))) &&
         ok;

    // The names a certificate holds besides the endpoint's host.
    CertificateNamesDialog names(
        {QStringLiteral("plant1.example.com"), QStringLiteral("203.0.113.17")},
        {QStringLiteral("plant1"), QStringLiteral("10.0.0.5")}, nullptr);
    // Shown without a modal loop, so it can be grabbed right here, with no timer as in
    // saveDetails.
    names.show();
    QCoreApplication::processEvents();
    ok = save(names, out.filePath(QStringLiteral("CertificateNames_%1.png").arg(suffix))) && ok;
    return ok;
}
