#ifndef CONFIGURATIONCHECK_H
#define CONFIGURATIONCHECK_H

#include "CheckItems.h"
#include "CheckReport.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QString>

// Checks a configuration as it is on disk for what a client, the server and
// the discovery server will meet: the application certificate, the endpoint,
// the offered security, the discovery registration and the PKI tree; and
// fills the connection card. It reads the server section only, asks section/
// and certificates/ for their rules, and changes nothing: no file is written,
// no certificate issued, the document is not completed (a missing value
// reads as missing). It tries to bind the endpoint's port for a moment and
// resolves the endpoint's host.
class ConfigurationCheck : public CheckItems
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationCheck)

public:
    // The item ids, in the order of the report (with those of CheckItems:
    // certificate.key-mode after certificate.key-matches, the pki ones last).
    static constexpr const char* ServerEnabled = "server.enabled";
    static constexpr const char* CertificatePresent = "certificate.present";
    static constexpr const char* CertificateParses = "certificate.parses";
    static constexpr const char* CertificateKeyOpens = "certificate.key-opens";
    static constexpr const char* CertificateKeyMatches = "certificate.key-matches";
    static constexpr const char* CertificateUri = "certificate.uri";
    static constexpr const char* CertificateHost = "certificate.host";
    static constexpr const char* CertificateNames = "certificate.names";
    static constexpr const char* Clock = "clock";
    static constexpr const char* CertificateValidity = "certificate.validity";
    static constexpr const char* CertificateStrength = "certificate.strength";
    static constexpr const char* EndpointUrl = "endpoint.url";
    static constexpr const char* EndpointPort = "endpoint.port";
    static constexpr const char* EndpointHost = "endpoint.host";
    static constexpr const char* SecurityOffered = "security.offered";
    static constexpr const char* SecurityTokens = "security.tokens";
    static constexpr const char* SecurityAnonymousNone = "security.anonymous-none";
    static constexpr const char* SecurityUserNameNone = "security.username-none";
    static constexpr const char* SecurityDeprecated = "security.deprecated";
    static constexpr const char* DiscoveryRegistration = "discovery.registration";
    static constexpr const char* DiscoverySettings = "discovery.settings";
    static constexpr const char* DiscoveryTrusted = "discovery.trusted";
    static constexpr const char* DiscoveryTrustList = "discovery.trust-list";

    // folder: the configuration's own folder (the one holding PKI_SECURITY);
    // document: the configuration document as read from disk.
    static CheckReport run(const QString& folder, const QDomDocument& document);

private:
    struct State;

    static void checkServer(State& s);
    static void checkCertificate(State& s);
    static void checkCertificateIdentity(State& s);
    static void checkCertificateNames(State& s);
    static void checkValidity(State& s);
    static void checkEndpoint(State& s);
    static void checkPort(State& s, quint16 port);
    static void checkHost(State& s);
    static void readSecurity(State& s);
    static void checkSecurity(State& s);
    static void checkDiscovery(State& s);
    static void checkPkiTree(State& s);
    static void fillCard(State& s);
    // Which CA certificate clients must trust for a CA-signed certificate.
    static QString trustAnchor(State& s);
};

#endif // CONFIGURATIONCHECK_H
