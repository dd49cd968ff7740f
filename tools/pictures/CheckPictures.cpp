/*
 * Renders the configuration check's report dialog to two PNG files, using a complete sample
 * installation built in a temporary folder. The installation holds issued certificates, a
 * discovery server's settings and a configuration document. The real check runs over it while
 * ALLUSERSPROFILE points into that folder, and the dialog is then drawn from the resulting report.
 * The order matters: certificates, settings and document must be on disk before the check reads
 * them.
 */
#include "CheckPictures.h"

#include <CheckReportDialog.h>
#include <ConfigurationCheck.h>
#include <ConfigurationStore.h>
#include <UAServerSection.h>

#include <CertificateGeneratorContract.h>
#include <CertificateHelpers.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

// Must match UAServerName in kDocument, because the server certificate is issued for this name.
const char* const kServerName = "Brantel_linkCORE_Hub_UA_Server_Plant";

// A server section as a plant would have it: secured endpoints beside None,
// anonymous and user-name log-on. %1: the port.
const char* const kDocument = R"(<TRVConfiguration>
 <GW410>
  <UA_Server Enabled="true" UseUniqueNamespace="false">
   <Identity UAServerName="Brantel_linkCORE_Hub_UA_Server_Plant" UAServerHostName="localhost"
             UAServerHostNameManuallyChanged="true" UAServerPort="%1"
             UAServerEndPointSuffix="Brantel_linkCORE_Hub_Plant"/>
   <Security>
    <SecurityPolicies>
     <SecurityPolicy SecurityMode="None" SecurityPolicyUri="http://opcfoundation.org/UA/SecurityPolicy#None"/>
     <SecurityPolicy SecurityMode="Sign" SecurityPolicyUri="http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256"/>
     <SecurityPolicy SecurityMode="SignAndEncrypt" SecurityPolicyUri="http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256"/>
    </SecurityPolicies>
    <TokenPolicies>
     <TokenPolicy TokenType="Anonymous" TokenId="Anonymous_Policy"/>
     <TokenPolicy TokenType="UserName" TokenId="UserName_Policy" UserName="operator" Password="c2VjcmV0"/>
    </TokenPolicies>
   </Security>
   <DiscoveryRegistration Enabled="true" DiscoveryServerEndPoint="opc.tcp://localhost:4840/UADiscovery"/>
   <Certificates ApplicationCertificate="./PKI_SECURITY/own/server.der"
                 ApplicationPrivateKey="./PKI_SECURITY/own/server.pem"
                 CertificateRejectListLocation="./PKI_SECURITY/rejected"
                 CertificateTrustListLocation="./PKI_SECURITY/trusted"/>
  </UA_Server>
 </GW410>
</TRVConfiguration>
)";

// Issues a certificate with the build's generator and moves it (and its key,
// when key is set) into place under the given names.
bool issue(const QString& name, const QString& host, const QString& certificate,
           const QString& key = QString())
{
    // The generator writes into a store of its own, which is deleted on return, so whatever is
    // needed has to be moved out before that.
    QTemporaryDir store;
    CertificateGeneratorContract::Parameters parameters;
    parameters.storePath = store.path();
    parameters.serverName = name;
    parameters.hostName = host;
    parameters.password = ProductSettings::privateKeyPassword();
    ProcessRunner::run(QStringLiteral(TRV_GENERATOR_DIR "/Opc.Ua.CertificateGenerator.exe"),
                       CertificateGeneratorContract::issueArguments(parameters),
                       CertificateGeneratorContract::GeneratorTimeoutMs);
    // The result of the run is not looked at; a file arriving from the certs folder is what counts
    // as success. The generator picks the file name, so the file is first moved into the target
    // folder and then renamed to the name the document uses.
    const QString issued = CertificateHelpers::MoveFileToFolder(
        store.filePath(QStringLiteral("certs")), QFileInfo(certificate).absolutePath());
    if (issued.isEmpty() || !QFile::rename(issued, certificate))
        return false;
    // For a certificate that only has to be trusted, the private key is left behind and disappears
    // with the store.
    if (key.isEmpty())
        return true;
    const QString issuedKey = CertificateHelpers::MoveFileToFolder(
        store.filePath(QStringLiteral("private")), QFileInfo(key).absolutePath());
    return !issuedKey.isEmpty() && QFile::rename(issuedKey, key);
}

quint16 freePort()
{
    QTcpServer probe;
    // Port 0 lets the system pick an unused port. The probe stops listening on return, so the
    // number is free for the document but not reserved. If listening fails, 4840 is used.
    return probe.listen(QHostAddress::Any, 0) ? probe.serverPort() : 4840;
}

} // namespace

bool renderCheckPictures(const QString& outFolder, const QString& suffix)
{
    QTemporaryDir work;
    const QString folder = work.filePath(QStringLiteral("Plant"));
    const QDir pki(QDir(folder).filePath(UAServerSection::PkiFolder));
    // mkpath creates missing parents too, so this also makes the Plant folder that the document
    // needs later.
    for (const char* sub : {"own", "trusted", "rejected", "UserAccessControl/UserCertificates"})
        pki.mkpath(QLatin1String(sub));
    QDir(work.path()).mkpath(QStringLiteral("lds/own"));
    QDir(work.path()).mkpath(QStringLiteral("lds/trusted"));
    const QString discovery = work.filePath(QStringLiteral("lds/own/ualdscert.der"));
    // The chain stops at the first failure, and the copies come last because they need files
    // issued before them. They make the trust mutual: the server trusts the discovery server's
    // certificate, and the discovery server's trust list holds the server's.
    bool ok = issue(QLatin1String(kServerName), QStringLiteral("localhost"),
                    pki.filePath(QStringLiteral("own/server.der")),
                    pki.filePath(QStringLiteral("own/server.pem"))) &&
              issue(QStringLiteral("Line 3 Client"), QStringLiteral("line3"),
                    pki.filePath(QStringLiteral("trusted/line3.der"))) &&
              issue(QStringLiteral("UA Local Discovery Server"), QStringLiteral("localhost"),
                    discovery) &&
              QFile::copy(discovery, pki.filePath(QStringLiteral("trusted/ualdscert.der"))) &&
              QFile::copy(pki.filePath(QStringLiteral("own/server.der")),
                          work.filePath(QStringLiteral("lds/trusted/server.der")));

    // The discovery server's settings, found where the check looks.
    const QString allUsers = work.filePath(QStringLiteral("allusers"));
    QDir().mkpath(allUsers + QStringLiteral("/OPC Foundation/UA/Discovery"));
    QFile ini(allUsers + QStringLiteral("/OPC Foundation/UA/Discovery/ualds.ini"));
    // Both paths are filled in by one arg call, so a percent sign in the first path cannot be
    // taken for a placeholder.
    ok = ok && ini.open(QIODevice::WriteOnly) &&
         ini.write(QStringLiteral("[PKI]\nCertificateFile=%1\nTrustListPath=%2\n")
                       .arg(discovery, work.filePath(QStringLiteral("lds/trusted")))
                       .toUtf8()) > 0;
    // Closing writes out buffered data, so the check reads a complete file; the same holds for the
    // document below.
    ini.close();
    QFile document(ConfigurationStore::documentPath(folder));
    ok = ok && document.open(QIODevice::WriteOnly) &&
         document.write(QString::fromLatin1(kDocument).arg(freePort()).toUtf8()) > 0;
    document.close();
    if (!ok) {
        QTextStream(stderr) << "cannot make the configuration to check in " << work.path() << '\n';
        return false;
    }

    // The variable is changed for the whole process, so it is put back straight after the check
    // and before any return, keeping later code off the temporary folder.
    const QByteArray previous = qgetenv("ALLUSERSPROFILE");
    qputenv("ALLUSERSPROFILE", QFile::encodeName(allUsers));
    QDomDocument read;
    QString error;
    ok = ConfigurationStore::read(folder, &read, &error);
    // Runs even when reading failed; the report is then dropped, since ok is tested once the
    // variable is back.
    const CheckReport report = ConfigurationCheck::run(folder, read);
    qputenv("ALLUSERSPROFILE", previous);
    if (!ok) {
        QTextStream(stderr) << error << '\n';
        return false;
    }

    CheckReportDialog dialog(report, false);
    dialog.resize(dialog.width(), 900);
    // The dialog is never shown, so its style has to be applied explicitly before the size is
    // drawn into a picture.
    dialog.ensurePolished();
    // The items from the top, then the connection card at the end.
    auto* view = dialog.findChild<QPlainTextEdit*>(QStringLiteral("m_pReportView"));
    // The first pass grabs the view at its top, then moves the cursor to the end, which scrolls
    // the view for the second pass. With the suffix "de" the files are CheckReportDialog_de.png
    // and CheckReportDialog_card_de.png.
    for (const char* name : {"CheckReportDialog_", "CheckReportDialog_card_"}) {
        const QString file =
            QDir(outFolder).filePath(QLatin1String(name) + suffix + QStringLiteral(".png"));
        if (!dialog.grab().save(file)) {
            QTextStream(stderr) << "cannot write " << file << '\n';
            return false;
        }
        if (view)
            view->moveCursor(QTextCursor::End);
    }
    return true;
}
