#ifndef ONLINEHELPKEYS_H
#define ONLINEHELPKEYS_H

// The online help topics of the product's windows. A window names its topic
// with CfgDialog::setOnlineHelpKey or hands it to CfgOnlineHelp::show; the
// help window maps each key to one page (in every language it has pages for).
namespace OnlineHelpKeys {

// The OPC UA server plug-in's configuration page (its getOnlineHelpKey()).
constexpr int ServerPage = 2258;
// "Server Identity", opened by the page's More Info button.
constexpr int ServerIdentity = 2259;
// "Security Configuration": message security modes and security policies.
constexpr int SecurityConfiguration = 2260;
// "Authentication Settings": the user token policies.
constexpr int AuthenticationSettings = 2261;
// "Discovery Server Registration".
constexpr int DiscoveryRegistration = 2263;
// "Certificate Manager" of the product's widget library.
constexpr int CertificatesManager = 2397;
// The configurator program's main window: configurations, menus, command line.
constexpr int Configurator = 2398;

} // namespace OnlineHelpKeys

#endif // ONLINEHELPKEYS_H
