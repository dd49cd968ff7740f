/*
 * Fills the advanced dialogs from one built-in XML section, or from fixed flags, and grabs each of
 * them into a PNG file. The section is parsed once, and its identity element serves both the
 * discovery profile and the identity dialog. Each dialog lives in a block of its own, so it is
 * gone before the next one is built. No dialog is shown or run modally, which is why save()
 * prepares the layout itself. A picture that cannot be written is reported on stderr only, as the
 * render function returns nothing.
 */
#include "DialogPictures.h"

#include <AuthenticationSettingsDialog.h>
#include <DiscoverySettingsDialog.h>
#include <SecurityConfigurationDialog.h>
#include <ServerIdentityInfo.h>
#include <UAServerSection.h>

#include <QDir>
#include <QDomDocument>
#include <QLayout>
#include <QPixmap>
#include <QStringList>
#include <QTextStream>

namespace {
// A server section as a configuration with every option in use would hold it.
const char* const kExampleSection = R"(<Configuration>
 <GW410>
  <UA_Server Enabled="true">
   <Identity UAServerName="Brantel_linkCORE_Hub_UA_Server_Plant" UAServerHostName="plant1"
             UAServerPort="4840" UAServerEndPointSuffix="Brantel_linkCORE_Hub_Plant"/>
   <Security>
    <TokenPolicies>
     <TokenPolicy TokenType="Anonymous" TokenId="Anonymous_Policy"/>
     <TokenPolicy TokenType="UserName" TokenId="UserName_Policy" UserName="operator"
                  Password="c2VjcmV0"/>
     <TokenPolicy TokenType="Certificate" TokenId="Certificate_Policy"
                  CertPath="C:/Certificates/operator.der"
                  UserCertificates="./PKI_SECURITY/UserAccessControl/UserCertificates"/>
    </TokenPolicies>
   </Security>
   <DiscoveryRegistration Enabled="true" DiscoveryServerEndPoint="opc.tcp://localhost:4840/UADiscovery"
                          DiscoveryServerCertificate="C:\ProgramData\OPC Foundation\UA\Discovery\pki\own\certs\ualdscert.der"/>
  </UA_Server>
 </GW410>
</Configuration>)";

// Does by hand what showing the dialog would bring about: ensurePolished() applies style and fonts
// first, so that fitToContents() measures with the final ones, and only then is the dialog
// grabbed. The name "ServerIdentityInfo" with the suffix "en" gives ServerIdentityInfo_en.png.
bool save(CfgDialog& dialog, const QString& outFolder, const QString& name, const QString& suffix)
{
    dialog.ensurePolished();
    dialog.fitToContents();
    const QString file =
        QDir(outFolder).filePath(name + QLatin1Char('_') + suffix + QStringLiteral(".png"));
    // The .png ending selects the image format. QPixmap::save() creates no folders, so outFolder
    // has to exist.
    if (dialog.grab().save(file))
        return true;
    QTextStream(stderr) << "cannot write " << file << '\n';
    return false;
}
} // namespace

void renderDialogPictures(const QString& outFolder, const QString& suffix)
{
    QDomDocument document;
    // The section is a raw string literal, so the backslashes in the certificate path reach the
    // parser unchanged.
    document.setContent(QString::fromUtf8(kExampleSection));
    const QDomElement root = document.documentElement();
    const QDomElement identity = UAServerSection::identity(root);

    {
        // Modes and policies share one set of flags joined with |. Basic128Rsa15 is left out here
        // and appears in the next picture.
        SecurityConfigurationDialog dialog(
            nullptr, UAServerSection::ModeNone | UAServerSection::PolicyNone |
                         UAServerSection::ModeSign | UAServerSection::ModeSignAndEncrypt |
                         UAServerSection::PolicyBasic256 | UAServerSection::PolicyBasic256Sha256);
        save(dialog, outFolder, QStringLiteral("SecurityConfigurationDialog"), suffix);
    }
    {
        // The same with a 1024-bit own certificate.
        SecurityConfigurationDialog dialog(nullptr, UAServerSection::ModeSign |
                                                        UAServerSection::PolicyBasic128Rsa15);
        // Has to come before save(), which grabs the dialog in the state it has at that moment.
        dialog.disableBasic256Sha256();
        save(dialog, outFolder, QStringLiteral("SecurityConfigurationDialog_weakCertificate"),
             suffix);
    }
    {
        AuthenticationSettingsDialog dialog(nullptr, UAServerSection::tokenPolicies(root),
                                            QDir::toNativeSeparators(QDir::tempPath()));
        save(dialog, outFolder, QStringLiteral("AuthenticationSettingsDialog"), suffix);
    }
    {
        // The values are passed in the order host name, port, server name, which has to suit the
        // pattern. For the example they are plant1, 4840 and Brantel_linkCORE_Hub_UA_Server_Plant.
        const QString profile = UAServerSection::fillPattern(
            UAServerSection::DiscoveryProfilePattern,
            {UAServerSection::attribute(identity, UAServerSection::UAServerHostName),
             UAServerSection::attribute(identity, UAServerSection::UAServerPort),
             UAServerSection::attribute(identity, UAServerSection::UAServerName)});
        DiscoverySettingsDialog dialog(nullptr, nullptr,
                                       UAServerSection::discoveryRegistration(root), profile);
        save(dialog, outFolder, QStringLiteral("DiscoverySettingsDialog"), suffix);
    }
    {
        ServerIdentityInfo dialog(nullptr, identity);
        save(dialog, outFolder, QStringLiteral("ServerIdentityInfo"), suffix);
    }
}
