#ifndef UASERVERSECTION_H
#define UASERVERSECTION_H

#include <QDomElement>
#include <QString>

// The OPC UA server section of the configuration document: the one place that
// spells its element and attribute names, value forms, default patterns,
// policy URIs and PKI paths.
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
    static constexpr const char* GW410 = "GW410";
    static constexpr const char* UA_Server = "UA_Server";
    static constexpr const char* Identity = "Identity";
    static constexpr const char* Security = "Security";
    static constexpr const char* SecurityPolicies = "SecurityPolicies";
    static constexpr const char* SecurityPolicy = "SecurityPolicy";
    static constexpr const char* TokenPolicies = "TokenPolicies";
    static constexpr const char* TokenPolicy = "TokenPolicy";
    static constexpr const char* DiscoveryRegistration = "DiscoveryRegistration";
    static constexpr const char* Certificates = "Certificates";

    // UA_Server attributes.
    static constexpr const char* Enabled = "Enabled"; // also DiscoveryRegistration
    static constexpr const char* UseUniqueNamespace = "UseUniqueNamespace";
    static constexpr const char* RebrowseTimeoutInterval = "RebrowseTimeoutInterval";
    static constexpr int DefaultRebrowseTimeoutInterval = 10000;

    // Identity attributes.
    static constexpr const char* UAServerName = "UAServerName";
    static constexpr const char* UAServerGatewayServerURI = "UAServerGatewayServerURI";
    static constexpr const char* UAServerPort = "UAServerPort";
    static constexpr const char* UAServerHostName = "UAServerHostName";
    static constexpr const char* UAServerHostNameManuallyChanged =
        "UAServerHostNameManuallyChanged";
    static constexpr const char* UAServerEndPointSuffix = "UAServerEndPointSuffix";

    // SecurityPolicy attributes.
    static constexpr const char* SecurityPolicyUri = "SecurityPolicyUri";
    static constexpr const char* SecurityMode = "SecurityMode";

    // TokenPolicy attributes and values.
    static constexpr const char* TokenType = "TokenType";
    static constexpr const char* TokenId = "TokenId";
    static constexpr const char* UserName = "UserName";
    static constexpr const char* Password = "Password";
    static constexpr const char* CertPath = "CertPath";
    static constexpr const char* UserCertificates = "UserCertificates";
    static constexpr const char* TokenTypeAnonymous = "Anonymous";
    static constexpr const char* TokenTypeUserName = "UserName";
    static constexpr const char* TokenTypeCertificate = "Certificate";
    static constexpr const char* TokenIdAnonymous = "Anonymous_Policy";
    static constexpr const char* TokenIdUserName = "UserName_Policy";
    static constexpr const char* TokenIdCertificate = "Certificate_Policy";

    // DiscoveryRegistration attributes.
    static constexpr const char* DiscoveryServerEndPoint = "DiscoveryServerEndPoint";
    static constexpr const char* DiscoveryServerCertificate = "DiscoveryServerCertificate";
    static constexpr const char* DefaultDiscoveryServerEndPoint =
        "opc.tcp://localhost/4840/UADiscovery";

    // Certificates attributes.
    static constexpr const char* ApplicationCertificate = "ApplicationCertificate";
    static constexpr const char* ApplicationPrivateKey = "ApplicationPrivateKey";
    static constexpr const char* CertificateRejectListLocation = "CertificateRejectListLocation";
    static constexpr const char* CertificateTrustListLocation = "CertificateTrustListLocation";

    static constexpr const char* True = "true";
    static constexpr const char* False = "false";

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
    };

    // Security policy URIs (OPC UA standard) and message security mode names.
    static constexpr const char* PolicyUriNone = "http://opcfoundation.org/UA/SecurityPolicy#None";
    static constexpr const char* PolicyUriBasic128Rsa15 =
        "http://opcfoundation.org/UA/SecurityPolicy#Basic128Rsa15";
    static constexpr const char* PolicyUriBasic256 =
        "http://opcfoundation.org/UA/SecurityPolicy#Basic256";
    static constexpr const char* PolicyUriBasic256Sha256 =
        "http://opcfoundation.org/UA/SecurityPolicy#Basic256Sha256";
    static constexpr const char* ModeNameNone = "None";
    static constexpr const char* ModeNameSign = "Sign";
    static constexpr const char* ModeNameSignAndEncrypt = "SignAndEncrypt";

    // printf-style patterns (%s markers, see CertificateHelpers::TransformStringFormat).
    static constexpr const char* ServerNamePattern = "Brantel linkCORE Hub UA Server %s";
    static constexpr const char* EndPointSuffixPattern = "Brantel linkCORE Hub %s";
    static constexpr const char* EndpointPattern = "opc.tcp://%s:%s/%s";
    static constexpr const char* ApplicationUriPattern = "urn:%s/Brantel/linkCOREHub/OpcUA/%s";
    static constexpr const char* ProductUriPattern = "urn:%s/Brantel/Products/linkCOREHub/OpcUA/%s";
    static constexpr const char* DiscoveryProfilePattern = "urn:%s:%s:%s";
    // Subject of the application certificate: %1 common name, %2 host.
    static constexpr const char* CertificateSubjectPattern =
        "O=\"Brantel IA GmbH\"/OU=IA/CN=\"%1\"/DC=\"%2\"";
    static constexpr int CommonNameMaxLength = 64;

    // PKI tree inside the configuration's own folder.
    static constexpr const char* PkiFolder = "PKI_SECURITY";
    static constexpr const char* OwnFolder = "own";
    static constexpr const char* TrustedFolder = "trusted";
    static constexpr const char* RejectedFolder = "rejected";
    static constexpr const char* UserCertificatesFolder = "UserAccessControl/UserCertificates";
    static constexpr const char* OwnPathPrefix = "./PKI_SECURITY/own/";

    // Outside tools, before CertificateHelpers::expandPath.
    static constexpr const char* GeneratorLocation =
        "%COMMONPROGRAMFILES%\\OPC Foundation\\UA\\v1.0\\Bin\\Opc.Ua.CertificateGenerator.exe";
    static constexpr const char* DiscoveryIniLocation =
        "%ALLUSERSPROFILE%\\OPC Foundation\\UA\\Discovery\\ualds.ini";
    static constexpr const char* DiscoveryIniSection = "PKI";
    static constexpr const char* DiscoveryIniCertificateFile = "CertificateFile";
    static constexpr const char* DiscoveryIniTrustListPath = "TrustListPath";

    // "./PKI_SECURITY/<sub>", the relative form stored in the section.
    static QString relativePkiPath(const QString& sub);

    // Default server name / endpoint suffix for a configuration name: the
    // pattern filled with the name, then every space replaced by '_'.
    static QString defaultServerName(const QString& configurationName);
    static QString defaultEndPointSuffix(const QString& configurationName);
    // Fills a %s pattern with values in order, in one pass.
    static QString fillPattern(const char* pattern, const QStringList& values);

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
    static bool isTrue(const QDomElement& element, const QString& name); // exactly "true"
};

#endif // UASERVERSECTION_H
