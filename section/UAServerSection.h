#ifndef UASERVERSECTION_H
#define UASERVERSECTION_H

#include <CertificateGeneratorContract.h>

#include <QDomElement>
#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstddef>

// A QLatin1String of a string literal that is a constant expression with
// every compiler: the constructor from a bare pointer needs strlen, which
// clang does not evaluate at compile time.
template <std::size_t N> constexpr QLatin1String latin1Literal(const char (&text)[N])
{
    return QLatin1String(text, int(N - 1));
}

// The OPC UA server section of the configuration document: the one place that
// spells its element and attribute names, value forms, default patterns,
// policy URIs and PKI paths, and reads and writes its values by their rules.
// Every accessor takes the document's root element and walks from there; a
// missing element or attribute reads as empty (false, 0), a write to a missing
// element changes nothing.
//
//   <root> / GW410 / UA_Server / Identity
//                              / Security / SecurityPolicies / SecurityPolicy*
//                                         / TokenPolicies / TokenPolicy*
//                              / DiscoveryRegistration
//                              / Certificates
class UAServerSection
{
public:
    // Elements.
    static constexpr QLatin1String GW410 = latin1Literal("GW410");
    static constexpr QLatin1String UA_Server = latin1Literal("UA_Server");
    static constexpr QLatin1String Identity = latin1Literal("Identity");
    static constexpr QLatin1String Security = latin1Literal("Security");
    static constexpr QLatin1String SecurityPolicies = latin1Literal("SecurityPolicies");
    static constexpr QLatin1String SecurityPolicy = latin1Literal("SecurityPolicy");
    static constexpr QLatin1String TokenPolicies = latin1Literal("TokenPolicies");
    static constexpr QLatin1String TokenPolicy = latin1Literal("TokenPolicy");
    static constexpr QLatin1String DiscoveryRegistration = latin1Literal("DiscoveryRegistration");
    static constexpr QLatin1String Certificates = latin1Literal("Certificates");

    // UA_Server attributes.
    static constexpr QLatin1String Enabled = latin1Literal("Enabled"); // also DiscoveryRegistration
    static constexpr QLatin1String UseUniqueNamespace = latin1Literal("UseUniqueNamespace");
    static constexpr QLatin1String RebrowseTimeoutInterval =
        latin1Literal("RebrowseTimeoutInterval");
    static constexpr int DefaultRebrowseTimeoutInterval = 10000;

    // Identity attributes.
    static constexpr QLatin1String UAServerName = latin1Literal("UAServerName");
    static constexpr QLatin1String UAServerGatewayServerURI =
        latin1Literal("UAServerGatewayServerURI");
    static constexpr QLatin1String UAServerPort = latin1Literal("UAServerPort");
    static constexpr QLatin1String UAServerHostName = latin1Literal("UAServerHostName");
    static constexpr QLatin1String UAServerHostNameManuallyChanged =
        latin1Literal("UAServerHostNameManuallyChanged");
    static constexpr QLatin1String UAServerEndPointSuffix = latin1Literal("UAServerEndPointSuffix");
    // Further names and addresses clients dial (NAT, DNS aliases, a second
    // network card), comma-separated; written only when there are any.
    static constexpr QLatin1String UAServerAlternateHostNames =
        latin1Literal("UAServerAlternateHostNames");

    // SecurityPolicy attributes.
    static constexpr QLatin1String SecurityPolicyUri = latin1Literal("SecurityPolicyUri");
    static constexpr QLatin1String SecurityMode = latin1Literal("SecurityMode");

    // TokenPolicy attributes and values.
    static constexpr QLatin1String TokenType = latin1Literal("TokenType");
    static constexpr QLatin1String TokenId = latin1Literal("TokenId");
    static constexpr QLatin1String UserName = latin1Literal("UserName");
    static constexpr QLatin1String Password = latin1Literal("Password");
    static constexpr QLatin1String CertPath = latin1Literal("CertPath");
    static constexpr QLatin1String UserCertificates = latin1Literal("UserCertificates");
    static constexpr QLatin1String TokenTypeAnonymous = latin1Literal("Anonymous");
    static constexpr QLatin1String TokenTypeUserName = latin1Literal("UserName");
    static constexpr QLatin1String TokenTypeCertificate = latin1Literal("Certificate");
    static constexpr QLatin1String TokenIdAnonymous = latin1Literal("Anonymous_Policy");
    static constexpr QLatin1String TokenIdUserName = latin1Literal("UserName_Policy");
    static constexpr QLatin1String TokenIdCertificate = latin1Literal("Certificate_Policy");

    // DiscoveryRegistration attributes.
    static constexpr QLatin1String DiscoveryServerEndPoint =
        latin1Literal("DiscoveryServerEndPoint");
    static constexpr QLatin1String DiscoveryServerCertificate =
        latin1Literal("DiscoveryServerCertificate");
    static constexpr QLatin1String DefaultDiscoveryServerEndPoint =
        latin1Literal("opc.tcp://localhost/4840/UADiscovery");

    // Certificates attributes.
    static constexpr QLatin1String ApplicationCertificate = latin1Literal("ApplicationCertificate");
    static constexpr QLatin1String ApplicationPrivateKey = latin1Literal("ApplicationPrivateKey");
    static constexpr QLatin1String CertificateRejectListLocation =
        latin1Literal("CertificateRejectListLocation");
    static constexpr QLatin1String CertificateTrustListLocation =
        latin1Literal("CertificateTrustListLocation");

    static constexpr QLatin1String True = latin1Literal("true");
    static constexpr QLatin1String False = latin1Literal("false");

    // The offered security configuration as a bit set.
    enum SecurityFlags
    {
        PolicyNone = 1,
        PolicyBasic128Rsa15 = 2,
        PolicyBasic256 = 4,
        PolicyBasic256Sha256 = 8,
        ModeNone = 16,
        ModeSign = 32,
        ModeSignAndEncrypt = 64,
        PolicyAes128Sha256RsaOaep = 128,
        PolicyAes256Sha256RsaPss = 256,
    };
    // The secure policies that pair with Sign and SignAndEncrypt.
    static constexpr int SecurePolicies = PolicyBasic128Rsa15 | PolicyBasic256 |
                                          PolicyBasic256Sha256 | PolicyAes128Sha256RsaOaep |
                                          PolicyAes256Sha256RsaPss;
    // The policies that need a key of at least 2048 bits and a SHA-2 signature.
    static constexpr int Sha256Policies =
        PolicyBasic256Sha256 | PolicyAes128Sha256RsaOaep | PolicyAes256Sha256RsaPss;

    // A security policy of the OPC UA standard as the section writes it.
    struct Policy
    {
        int flag;
        QLatin1String name; // the URI's fragment
        QLatin1String uri;
        bool deprecated; // withdrawn by the OPC Foundation
    };
    // In the order records are recognised: a URI is read as the first policy
    // whose name it contains, ignoring case (so Basic256Sha256 wins over Basic256).
    static const QVector<Policy>& policies();
    // The secure policies in the order records are written.
    static const QVector<Policy>& securePoliciesInWritingOrder();
    static Policy policy(int flag);

    // Message security mode names.
    static constexpr QLatin1String ModeNameNone = latin1Literal("None");
    static constexpr QLatin1String ModeNameSign = latin1Literal("Sign");
    static constexpr QLatin1String ModeNameSignAndEncrypt = latin1Literal("SignAndEncrypt");

    // printf-style patterns (%s markers, see CertificateHelpers::TransformStringFormat).
    static constexpr QLatin1String ServerNamePattern =
        latin1Literal("Brantel linkCORE Hub UA Server %s");
    static constexpr QLatin1String EndPointSuffixPattern = latin1Literal("Brantel linkCORE Hub %s");
    static constexpr QLatin1String EndpointPattern = latin1Literal("opc.tcp://%s:%s/%s");
    static constexpr QLatin1String EndpointScheme = latin1Literal("opc.tcp://");
    static constexpr QLatin1String ApplicationUriPattern =
        latin1Literal("urn:%s/Brantel/linkCOREHub/OpcUA/%s");
    static constexpr QLatin1String ProductUriPattern =
        latin1Literal("urn:%s/Brantel/Products/linkCOREHub/OpcUA/%s");
    static constexpr QLatin1String DiscoveryProfilePattern = latin1Literal("urn:%s:%s:%s");

    // PKI tree inside the configuration's own folder.
    static constexpr QLatin1String PkiFolder = latin1Literal("PKI_SECURITY");
    static constexpr QLatin1String OwnFolder = latin1Literal("own");
    static constexpr QLatin1String TrustedFolder = latin1Literal("trusted");
    static constexpr QLatin1String RejectedFolder = latin1Literal("rejected");
    static constexpr QLatin1String UserCertificatesFolder =
        latin1Literal("UserAccessControl/UserCertificates");
    static constexpr QLatin1String OwnPathPrefix = latin1Literal("./PKI_SECURITY/own/");

    // Outside tools, before CertificateHelpers::expandPath.
    static constexpr QLatin1String GeneratorLocation =
        latin1Literal(CertificateGeneratorContract::GeneratorLocation);
    static constexpr QLatin1String DiscoveryIniLocation =
        latin1Literal("%ALLUSERSPROFILE%\\OPC Foundation\\UA\\Discovery\\ualds.ini");
    static constexpr QLatin1String DiscoveryIniSection = latin1Literal("PKI");
    static constexpr QLatin1String DiscoveryIniCertificateFile = latin1Literal("CertificateFile");
    static constexpr QLatin1String DiscoveryIniTrustListPath = latin1Literal("TrustListPath");

    // "./PKI_SECURITY/<sub>", the relative form stored in the section.
    static QString relativePkiPath(const QString& sub);

    // Default server name / endpoint suffix for a configuration name: the
    // pattern filled with the name, then every space replaced by '_'.
    static QString defaultServerName(const QString& configurationName);
    static QString defaultEndPointSuffix(const QString& configurationName);
    // Fills a %s pattern with values in order, in one pass.
    static QString fillPattern(const QString& pattern, const QStringList& values);

    // First-child walks from the document's root element; null when missing.
    static QDomElement gw410(const QDomElement& root);
    static QDomElement uaServer(const QDomElement& root);
    static QDomElement identity(const QDomElement& root);
    static QDomElement security(const QDomElement& root);
    static QDomElement securityPolicies(const QDomElement& root);
    static QDomElement tokenPolicies(const QDomElement& root);
    static QDomElement discoveryRegistration(const QDomElement& root);
    static QDomElement certificates(const QDomElement& root);

    // The first child element of that name; created and appended when missing
    // (created tells which). A null parent gives a null element.
    static QDomElement ensureChild(QDomElement parent, const QString& name, bool* created);

    // A missing element or attribute reads as empty text.
    static QString attribute(const QDomElement& element, const QString& name);
    // A write to a null element changes nothing.
    static void setAttribute(QDomElement element, const QString& name, const QString& value);
    // The two ways a flag is read: the server and discovery switches count
    // only the exact "true"; the other flags ignore letter case.
    static bool isTrue(const QDomElement& element, const QString& name);
    static bool isTrueIgnoringCase(const QDomElement& element, const QString& name);
    static QString flagText(bool value);

    // UA_Server.
    static bool serverEnabled(const QDomElement& root);
    static void setServerEnabled(const QDomElement& root, bool enabled);
    static bool useUniqueNamespace(const QDomElement& root);
    static void setUseUniqueNamespace(const QDomElement& root, bool use);

    // Identity.
    static QString serverName(const QDomElement& root);
    static void setServerName(const QDomElement& root, const QString& name);
    static QString hostName(const QDomElement& root);
    static void setHostName(const QDomElement& root, const QString& host);
    static bool hostNameManuallyChanged(const QDomElement& root);
    static void setHostNameManuallyChanged(const QDomElement& root, bool manual);
    // The extra names the server's certificate names; an empty list removes
    // the attribute, so that a document without it stays as it was.
    static QStringList alternateHostNames(const QDomElement& root);
    static void setAlternateHostNames(const QDomElement& root, const QStringList& names);
    static QString port(const QDomElement& root);
    static void setPort(const QDomElement& root, unsigned int port);
    static QString endPointSuffix(const QDomElement& root);
    static void setEndPointSuffix(const QDomElement& root, const QString& suffix);
    // opc.tcp://host:port/suffix, as the page shows it.
    static QString endpoint(const QDomElement& root);
    // The URIs a client sees (and the certificate carries, for the first).
    static QString applicationUri(const QDomElement& root);
    static QString productUri(const QDomElement& root);
    static QString applicationUri(const QString& hostName, const QString& serverName);
    static QString discoveryProfile(const QDomElement& root);
    // The host rule, held by the section's flag alone: the certificate (and
    // the section's host) follow this computer unless the user typed the host.
    static bool followsThisComputer(const QDomElement& root);
    // Under that rule, puts localHostName into the section when it follows
    // this computer and holds another text. True when it wrote.
    static bool followThisComputer(const QDomElement& root, const QString& localHostName);
    // The host the server's certificate names: the section's when the user
    // set it, else this machine's.
    static QString certificateHost(const QDomElement& root);
    // The same for a document the plug-in has not loaded, whose own flag says
    // whether the user set the host.
    static QString certificateHost(const QDomElement& root, bool hostNameManuallyChanged);

    // SecurityPolicies as a SecurityFlags bit set: reading adds the bits of
    // every record; writing replaces all records by the pairs the bits name.
    static int securityFlags(const QDomElement& root);
    static void writeSecurityPolicies(const QDomElement& root, int flags);

    // DiscoveryRegistration.
    static bool discoveryRegistrationEnabled(const QDomElement& root);
    static void setDiscoveryRegistrationEnabled(const QDomElement& root, bool enabled);
    // The discovery server's certificate as the trust exchange found it.
    static void setDiscoveryServerCertificate(const QDomElement& root, const QString& path);

    // Certificates: the stored (relative) paths of the own pair.
    static QString certificatePath(const QDomElement& root);
    static QString privateKeyPath(const QDomElement& root);
    // Records the own pair by its file names in PKI_SECURITY/own, and the
    // trust and reject list locations where they are missing.
    static void setOwnCertificate(const QDomElement& root, const QString& certificateFileName,
                                  const QString& privateKeyFileName);
};

#endif // UASERVERSECTION_H
