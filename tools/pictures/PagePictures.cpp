/*
 * Grabs the plug-in's configuration page twice, with the server enabled and disabled. Both
 * pictures come from the same XML section, in which only the Enabled value differs. Each one gets
 * a new document and a new page, so nothing carries over from the first to the second. Within a
 * picture the order matters: fill the page, set its texts, size it, show it, grab it.
 */
#include "PagePictures.h"

#include <TRV_CFG_DestUAServerPluginGui.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QPixmap>

namespace {
// A section as loading completes it for a configuration "Plant" on host plant-7.
const char* const ExampleSection =
    "<Configuration><GW410>"
    "<UA_Server Enabled=\"%1\" UseUniqueNamespace=\"true\" RebrowseTimeoutInterval=\"10000\">"
    "<Identity UAServerName=\"Brantel_linkCORE_Hub_UA_Server_Plant\""
    " UAServerGatewayServerURI=\"urn:plant-7/Brantel/linkCOREHub/OpcUA/Plant\""
    " UAServerPort=\"4840\" UAServerHostName=\"plant-7\""
    " UAServerHostNameManuallyChanged=\"true\""
    " UAServerEndPointSuffix=\"Brantel_linkCORE_Hub_Plant\"/>"
    "<Security><SecurityPolicies>"
    "<SecurityPolicy SecurityPolicyUri=\"http://opcfoundation.org/UA/SecurityPolicy#None\""
    " SecurityMode=\"None\"/>"
    "<SecurityPolicy "
    "SecurityPolicyUri=\"http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256\""
    " SecurityMode=\"SignAndEncrypt\"/>"
    "</SecurityPolicies><TokenPolicies>"
    "<TokenPolicy TokenType=\"Anonymous\" TokenId=\"Anonymous_Policy\"/>"
    "</TokenPolicies></Security>"
    "<DiscoveryRegistration Enabled=\"true\""
    " DiscoveryServerEndPoint=\"opc.tcp://localhost/4840/UADiscovery\""
    " DiscoveryServerCertificate=\"\"/>"
    "<Certificates ApplicationCertificate=\"./PKI_SECURITY/own/server.der\""
    " ApplicationPrivateKey=\"./PKI_SECURITY/own/server.pem\""
    " CertificateRejectListLocation=\"./PKI_SECURITY/rejected\""
    " CertificateTrustListLocation=\"./PKI_SECURITY/trusted\"/>"
    "</UA_Server></GW410></Configuration>";

bool renderOne(const QString& file, bool enabled)
{
    // Declared before the page and so destroyed after it, which keeps the document alive for as
    // long as the page may use its elements.
    QDomDocument doc;
    // The section's only placeholder is the Enabled attribute of UA_Server, so arg() turns it into
    // "true" or "false" there and leaves the rest as it is.
    doc.setContent(
        QString::fromLatin1(ExampleSection).arg(QLatin1String(enabled ? "true" : "false")));
    TRV_CFG_DestUAServerPluginGui page(nullptr, Qt::WindowFlags());
    page.setConfiguration(doc.documentElement(), QDir::tempPath());
    // Has to come before the resize, as the minimum size depends on the texts. expandedTo() takes
    // the larger value per direction: 800x600 with a hint of 900x500 gives 900x600.
    page.retranslate();
    // The form's own size, or more where the texts need it.
    page.resize(page.size().expandedTo(page.minimumSizeHint()));
    page.show();
    // Lets pending show and layout events run, so the grab sees the finished page.
    QApplication::processEvents();
    return page.grab().save(file);
}
} // namespace

bool renderPagePictures(const QString& outFolder, const QString& suffix)
{
    const QDir dir(outFolder);
    bool ok = renderOne(dir.filePath(QStringLiteral("page_%1_enabled.png").arg(suffix)), true);
    // Renders before looking at ok, so the disabled page is drawn even when the first file failed.
    // With the suffix "en" the files are page_en_enabled.png and page_en_disabled.png.
    ok = renderOne(dir.filePath(QStringLiteral("page_%1_disabled.png").arg(suffix)), false) && ok;
    return ok;
}
