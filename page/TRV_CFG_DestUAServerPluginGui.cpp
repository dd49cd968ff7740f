#include "TRV_CFG_DestUAServerPluginGui.h"

#include "ui_TRV_CFG_UAServerClass.h"

#include <AuthenticationSettingsDialog.h>
#include <DiscoverySettingsDialog.h>
#include <SecurityConfigurationDialog.h>
#include <ServerIdentityInfo.h>
#include <UAServerGlobals.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateHelpers.h>
#include <CertificatesManager.h>
#include <CfgMessageBox.h>
#include <ConfigRepository.h>
#include <PkiCertificate.h>
#include <StartWith_Validator.h>

#include <QDir>
#include <QFont>
#include <QHostAddress>
#include <QHostInfo>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStringList>
#include <QTimer>

using S = UAServerSection;

namespace {
const char* const EndpointDatumKey = "ServerEndpoint";
const char* const NoSpacePattern = "[^ ]*";
const char* const HostNamePattern = "^(([a-zA-Z0-9_]|[a-zA-Z0-9_][a-zA-Z0-9_\\-]*[a-zA-Z0-9_])\\.)*"
                                    "([A-Za-z0-9_]|[A-Za-z0-9_][a-zA-Z0-9_\\-]*[a-zA-Z0-9_])$";
// Below this the own certificate cannot sign for Basic256Sha256.
const int MinimumKeySizeForSha256 = 2048;
const int CertificatesManagerHelpKey = 2397;

QString attr(const QDomElement& element, const char* name)
{
    return S::attribute(element, QLatin1String(name));
}

void setAttr(const QDomElement& element, const char* name, const QString& value)
{
    S::setAttribute(element, QLatin1String(name), value);
}

QString boolText(bool value)
{
    return QLatin1String(value ? S::True : S::False);
}

// The endpoint text split the way every endpoint reader here expects it:
// host and port only come from exactly three ':'-parts.
QStringList endpointParts(const QString& endpoint)
{
    return endpoint.split(QLatin1Char(':'), Qt::KeepEmptyParts);
}
} // namespace

TRV_CFG_DestUAServerPluginGui::TRV_CFG_DestUAServerPluginGui(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui::TRV_CFG_UAServerClass), m_lastEditedField(nullptr),
      m_startWithValidator(nullptr), m_isConfigured(false), m_securityFlags(0),
      m_coreInterface(nullptr)
{
    ui->setupUi(this);
    m_coreInterface = nullptr;

    QFont titleFont;
    titleFont.setPointSize(18);
    ui->m_pTitleLabel->setFont(titleFont);
    updateTitle();

    m_lastEditedField = nullptr;
    m_isConfigured = false;
    m_securityFlags = 0;

    // The prefix validator is replaced at once by the no-space rule, which is
    // the one in force while typing.
    m_startWithValidator = new StartWith_Validator(this);
    ui->m_pServerEndpointLineEdit->setValidator(m_startWithValidator);
    ui->m_pServerEndpointLineEdit->setValidator(
        new QRegExpValidator(QRegExp(QLatin1String(NoSpacePattern)), this));
    ui->m_pServerNameLineEdit->setValidator(
        new QRegExpValidator(QRegExp(QLatin1String(NoSpacePattern)), this));

    m_configurationPath = QString();
    createConnections();
}

TRV_CFG_DestUAServerPluginGui::~TRV_CFG_DestUAServerPluginGui()
{
    delete ui;
}

void TRV_CFG_DestUAServerPluginGui::setCoreInterface(TRV_CFG_CoreInterface* core)
{
    m_coreInterface = core;
}

void TRV_CFG_DestUAServerPluginGui::setConfiguration(const QDomElement& configuration,
                                                     const QString& configurationPath)
{
    m_configuration = configuration;
    ui->m_pActivateUAServerGroupBox->setChecked(isServerEnabled());
    ui->m_pServerNameLineEdit->setText(serverName());
    ui->m_pServerEndpointLineEdit->setText(serverEndpoint());
    m_securityFlags = securityConfiguration();
    ui->m_pDiscoveryServerGroupBox->setChecked(isDiscoveryRegistrationEnabled());

    // toggled() fires for programmatic changes too: keep it away while filling.
    disconnect(ui->m_pUseUniqueNamespaceCheckBox, SIGNAL(toggled(bool)), this,
               SLOT(setUseUniqueNamespaceSlot(bool)));
    ui->m_pUseUniqueNamespaceCheckBox->setChecked(useUniqueNamespace());
    connect(ui->m_pUseUniqueNamespaceCheckBox, SIGNAL(toggled(bool)), this,
            SLOT(setUseUniqueNamespaceSlot(bool)), Qt::UniqueConnection);
    m_startWithValidator->setUrlStart(QString::fromLatin1(S::EndpointPattern).left(10));

    m_configurationPath = configurationPath;
    updateSecuritySummary();
    updateTokenPolicySummary();
    m_isConfigured = true;
}

void TRV_CFG_DestUAServerPluginGui::clearConfiguration()
{
    m_isConfigured = false;
    ui->m_pServerNameLineEdit->clear();
    ui->m_pServerEndpointLineEdit->clear();
}

void TRV_CFG_DestUAServerPluginGui::updateEnableStates()
{
    ui->m_pDiscoveryServerGroupBox->setChecked(isDiscoveryRegistrationEnabled());
    ui->m_pActivateUAServerGroupBox->setChecked(isServerEnabled());
}

bool TRV_CFG_DestUAServerPluginGui::validatePage(bool displayMessage)
{
    if (!m_isConfigured)
        return true;
    if (!validateServerName(displayMessage))
        return false;
    return validateServerUri(displayMessage);
}

bool TRV_CFG_DestUAServerPluginGui::isServerEnabled()
{
    return attr(S::uaServer(m_configuration), S::Enabled) == QLatin1String(S::True);
}

bool TRV_CFG_DestUAServerPluginGui::isDiscoveryRegistrationEnabled()
{
    return attr(S::discoveryRegistration(m_configuration), S::Enabled) == QLatin1String(S::True);
}

void TRV_CFG_DestUAServerPluginGui::retranslate()
{
    ui->retranslateUi(this);
    updateSecuritySummary();
    updateTokenPolicySummary();
    updateTitle();
}

void TRV_CFG_DestUAServerPluginGui::updateTitle()
{
    ui->m_pTitleLabel->setText(tr("Data Destination - OPC UA Client", "TRV_STRING_ID_02603"));
}

void TRV_CFG_DestUAServerPluginGui::updateSecuritySummary()
{
    const QString text = tr("Current security configuration: %1.\nPress Configure button to "
                            "change the current supported security configurations.",
                            "TRV_STRING_ID_02604");
    QString modes;
    const QString several = tr("Multiple security", "TRV_STRING_ID_02605");
    if (m_securityFlags & S::ModeNone)
        modes = tr("None", "TRV_STRING_ID_02606");
    if (m_securityFlags & S::ModeSign)
        modes = modes.isEmpty() ? tr("Sign", "TRV_STRING_ID_02607") : several;
    if (m_securityFlags & S::ModeSignAndEncrypt)
        modes = modes.isEmpty() ? tr("Sign And Encrypt", "TRV_STRING_ID_02608") : several;
    ui->m_pSecurityLabel->setText(text.arg(modes));
}

void TRV_CFG_DestUAServerPluginGui::updateTokenPolicySummary()
{
    const QString text = tr("Current endpoint user token policy: %1. \nPress Configure button "
                            "to change the current token policies supported by server.",
                            "TRV_STRING_ID_02609");
    QString policies;
    const QString several = tr("Multiple token policies selected", "TRV_STRING_ID_02610");
    const QString policyName = QLatin1String(S::TokenPolicy);
    for (QDomElement policy = S::tokenPolicies(m_configuration).firstChildElement(policyName);
         !policy.isNull(); policy = policy.nextSiblingElement(policyName)) {
        const QString type = attr(policy, S::TokenType);
        QString name;
        if (type == QLatin1String(S::TokenTypeAnonymous))
            name = tr("Anonymous policy", "TRV_STRING_ID_02611");
        else if (type == QLatin1String(S::TokenTypeUserName))
            name = tr("User name policy", "TRV_STRING_ID_02612");
        else if (type == QLatin1String(S::TokenTypeCertificate))
            name = tr("Certificate policy", "TRV_STRING_ID_02613");
        else
            continue;
        policies = policies.isEmpty() ? name : several;
    }
    ui->m_pAuthSettingsLabel->setText(text.arg(policies));
}

QString TRV_CFG_DestUAServerPluginGui::serverNameFieldText() const
{
    return ui->m_pServerNameLineEdit->text();
}

unsigned int TRV_CFG_DestUAServerPluginGui::portFromEndpoint(const QString& endpoint)
{
    const QStringList parts = endpointParts(endpoint);
    if (parts.size() != 3 || parts[2].isEmpty())
        return 0;
    bool ok = false;
    const unsigned int port =
        parts[2].split(QLatin1Char('/'), Qt::KeepEmptyParts).first().toUInt(&ok, 10);
    return ok ? port : 0;
}

QString TRV_CFG_DestUAServerPluginGui::hostFromEndpoint(const QString& endpoint)
{
    const QStringList parts = endpointParts(endpoint);
    if (parts.size() != 3)
        return QString();
    if (!parts[1].isEmpty() && parts[1].startsWith(QLatin1String("//")))
        return parts[1].mid(2);
    return QString();
}

QString TRV_CFG_DestUAServerPluginGui::suffixFromEndpoint(const QString& endpoint)
{
    const QStringList parts = endpointParts(endpoint);
    if (parts.size() != 3 || parts[2].isEmpty())
        return QString();
    const QStringList pieces = parts[2].split(QLatin1Char('/'), Qt::KeepEmptyParts);
    return pieces.size() >= 2 ? pieces[1] : QString();
}

bool TRV_CFG_DestUAServerPluginGui::validatePageSlot()
{
    bool result = true;
    if (m_isConfigured) {
        if (m_lastEditedField == ui->m_pServerNameLineEdit)
            result = validateServerName(true);
        else if (m_lastEditedField == ui->m_pServerEndpointLineEdit)
            result = validateServerUri(true);
    }
    m_lastEditedField = nullptr;
    return result;
}

void TRV_CFG_DestUAServerPluginGui::editingFinishedSlot()
{
    // Leaving one field for the other finishes both within a moment: check
    // only the first, once the focus has settled.
    if (m_lastEditedField)
        return;
    m_lastEditedField = sender();
    QTimer::singleShot(100, this, SLOT(validatePageSlot()));
}

void TRV_CFG_DestUAServerPluginGui::setServerEnableStatusSlot(bool checked)
{
    storeServerEnableStatus(checked);
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::setServerNameSlot(QString text)
{
    storeServerName(text);
    emit configurationChanged();
    emit certRegenerateNeeded();
}

void TRV_CFG_DestUAServerPluginGui::setServerEndpointSlot(QString text)
{
    storeServerEndpoint(text);
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::setDiscoveryRegSlot(bool checked)
{
    storeDiscoveryRegistration(checked);
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::setUseUniqueNamespaceSlot(bool checked)
{
    storeUseUniqueNamespace(checked);
    emit configurationChanged();
}

bool TRV_CFG_DestUAServerPluginGui::validateServerName(bool displayMessage)
{
    if (!ui->m_pActivateUAServerGroupBox->isChecked())
        return true;
    if (!ui->m_pServerNameLineEdit->text().isEmpty())
        return true;
    if (!displayMessage)
        return false;

    // The box takes the focus away; that must not start another check.
    disconnect(ui->m_pServerNameLineEdit, SIGNAL(editingFinished()), this,
               SLOT(editingFinishedSlot()));
    CfgMessageBox::ShowWarning(tr("Server name cannot be empty.", "TRV_STRING_ID_02599"));
    ui->m_pServerNameLineEdit->setFocus();
    connect(ui->m_pServerNameLineEdit, SIGNAL(editingFinished()), this,
            SLOT(editingFinishedSlot()));
    return false;
}

bool TRV_CFG_DestUAServerPluginGui::validateServerUri(bool displayMessage)
{
    if (!ui->m_pActivateUAServerGroupBox->isChecked())
        return true;

    QString message;
    const QString endpoint = ui->m_pServerEndpointLineEdit->text();
    const QString host = hostFromEndpoint(endpoint);
    const bool isAddress = !QHostAddress(host).isNull();
    if (!isAddress && !QRegExp(QLatin1String(HostNamePattern)).exactMatch(host)) {
        message = tr("Invalid Hostname or Ip Address.", "TRV_STRING_ID_02600");
    } else {
        const unsigned int port = portFromEndpoint(endpoint);
        if (port < 1024 || port > 65535)
            message =
                tr("Port number must be an integer between 1024 and 65535.", "TRV_STRING_ID_02601");
    }
    if (message.isEmpty())
        return true;
    if (!displayMessage)
        return false;

    disconnect(ui->m_pServerEndpointLineEdit, SIGNAL(editingFinished()), this,
               SLOT(editingFinishedSlot()));
    CfgMessageBox::ShowWarning(QLatin1String("\n") + message + QLatin1String("\n"));
    ui->m_pServerEndpointLineEdit->setFocus();
    connect(ui->m_pServerEndpointLineEdit, SIGNAL(editingFinished()), this,
            SLOT(editingFinishedSlot()));
    return false;
}

bool TRV_CFG_DestUAServerPluginGui::dialogMayOpen()
{
    // Silent: the warning comes from the deferred check of the field.
    if (!m_isConfigured)
        return true;
    return validateServerName(false) && validateServerUri(false);
}

QString TRV_CFG_DestUAServerPluginGui::pkiFolderPath() const
{
    return m_configurationPath + QDir::separator() + QLatin1String(S::PkiFolder);
}

void TRV_CFG_DestUAServerPluginGui::identityServerMoreInfoSlot()
{
    if (!dialogMayOpen())
        return;
    ServerIdentityInfo dialog(this, S::identity(m_configuration));
    dialog.exec();
}

void TRV_CFG_DestUAServerPluginGui::advancedCertificatesSlot()
{
    if (!dialogMayOpen())
        return;
    const QString name = attr(S::identity(m_configuration), S::UAServerName);
    CertificatesManager manager(pkiFolderPath(), name, m_coreInterface, this);
    if (m_securityFlags & S::PolicyBasic256Sha256)
        manager.rejectOldCertificates();
    manager.setOnlineHelpKey(CertificatesManagerHelpKey);
    manager.exec();

    const _OwnCertificateRegeneration details = manager.getCertificateRegenerationDetails();
    if (!details.regenerated)
        return;
    QDomElement certificates = S::certificates(m_configuration);
    setAttr(certificates, S::ApplicationCertificate,
            QLatin1String(S::OwnPathPrefix) + details.certificateFileName);
    setAttr(certificates, S::ApplicationPrivateKey,
            QLatin1String(S::OwnPathPrefix) + details.privateKeyFileName);
    if (!certificates.hasAttribute(QLatin1String(S::CertificateRejectListLocation)))
        setAttr(certificates, S::CertificateRejectListLocation,
                S::relativePkiPath(QLatin1String(S::RejectedFolder)));
    if (!certificates.hasAttribute(QLatin1String(S::CertificateTrustListLocation)))
        setAttr(certificates, S::CertificateTrustListLocation,
                S::relativePkiPath(QLatin1String(S::TrustedFolder)));
    updateEnableStates();
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::advancedAuthenticationSlot()
{
    if (!dialogMayOpen())
        return;
    AuthenticationSettingsDialog dialog(this, S::tokenPolicies(m_configuration), pkiFolderPath());
    if (dialog.exec() == 2) {
        updateTokenPolicySummary();
        emit configurationChanged();
    }
}

int TRV_CFG_DestUAServerPluginGui::ownCertificateKeySize()
{
    int keySize = MinimumKeySizeForSha256;
    const QString relative = attr(S::certificates(m_configuration), S::ApplicationCertificate);
    if (relative.isEmpty())
        return keySize;
    // The attribute is relative to the configuration's folder
    // (./PKI_SECURITY/own/<name>.der); QDir joins it with the right separator.
    const QString path = QDir::cleanPath(QDir(m_configurationPath).filePath(relative));
    if (PkiCertificate* certificate = PkiCertificate::fromDERFile(path)) {
        keySize = certificate->getPublicKeySize();
        delete certificate;
    }
    return keySize;
}

void TRV_CFG_DestUAServerPluginGui::advancedSecurityConfigSlot()
{
    if (!dialogMayOpen())
        return;
    const int keySize = ownCertificateKeySize();
    SecurityConfigurationDialog dialog(this, m_securityFlags);
    if (keySize < MinimumKeySizeForSha256)
        dialog.disableBasic256Sha256();
    const int result = dialog.exec();
    if (result == 0 || result == m_securityFlags)
        return;
    m_securityFlags = result;
    storeSecurityConfiguration();
    updateSecuritySummary();
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::advancedDiscoveryConfigSlot()
{
    if (!dialogMayOpen())
        return;
    const QDomElement identity = S::identity(m_configuration);
    const QString profile =
        S::fillPattern(S::DiscoveryProfilePattern,
                       {attr(identity, S::UAServerHostName), attr(identity, S::UAServerPort),
                        attr(identity, S::UAServerName)});
    DiscoverySettingsDialog dialog(m_coreInterface, this, S::discoveryRegistration(m_configuration),
                                   profile);
    if (dialog.exec() == 2)
        emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::createConnections()
{
    connect(ui->m_pActivateUAServerGroupBox, SIGNAL(clicked(bool)), this,
            SLOT(setServerEnableStatusSlot(bool)));
    connect(ui->m_pServerNameLineEdit, SIGNAL(textEdited(QString)), this,
            SLOT(setServerNameSlot(QString)));
    connect(ui->m_pServerNameLineEdit, SIGNAL(editingFinished()), this,
            SLOT(editingFinishedSlot()));
    connect(ui->m_pServerEndpointLineEdit, SIGNAL(textEdited(QString)), this,
            SLOT(setServerEndpointSlot(QString)));
    connect(ui->m_pServerEndpointLineEdit, SIGNAL(editingFinished()), this,
            SLOT(editingFinishedSlot()));
    connect(ui->m_pDiscoveryServerGroupBox, SIGNAL(clicked(bool)), this,
            SLOT(setDiscoveryRegSlot(bool)));

    connect(ui->m_pIdentityMoreInfoButton, SIGNAL(pressed()), this,
            SLOT(identityServerMoreInfoSlot()), Qt::UniqueConnection);
    connect(ui->m_pCertifiAdvancedPushButton, SIGNAL(pressed()), this,
            SLOT(advancedCertificatesSlot()), Qt::UniqueConnection);
    connect(ui->m_pAuthSettingsAdvanced, SIGNAL(pressed()), this,
            SLOT(advancedAuthenticationSlot()), Qt::UniqueConnection);
    connect(ui->m_pSecurityConfigurationAdvanced, SIGNAL(pressed()), this,
            SLOT(advancedSecurityConfigSlot()), Qt::UniqueConnection);
    connect(ui->m_pDiscoveryAdvancedPushButton, SIGNAL(pressed()), this,
            SLOT(advancedDiscoveryConfigSlot()), Qt::UniqueConnection);
}

void TRV_CFG_DestUAServerPluginGui::storeServerEnableStatus(bool enabled)
{
    publishEndpoint(enabled ? ui->m_pServerEndpointLineEdit->text() : QString());
    setAttr(S::uaServer(m_configuration), S::Enabled, boolText(enabled));
}

QString TRV_CFG_DestUAServerPluginGui::serverName()
{
    return attr(S::identity(m_configuration), S::UAServerName);
}

void TRV_CFG_DestUAServerPluginGui::storeServerName(const QString& name)
{
    setAttr(S::identity(m_configuration), S::UAServerName, name);
}

bool TRV_CFG_DestUAServerPluginGui::useUniqueNamespace()
{
    return attr(S::uaServer(m_configuration), S::UseUniqueNamespace)
               .compare(QLatin1String(S::True), Qt::CaseInsensitive) == 0;
}

void TRV_CFG_DestUAServerPluginGui::storeUseUniqueNamespace(bool use)
{
    setAttr(S::uaServer(m_configuration), S::UseUniqueNamespace, boolText(use));
}

void TRV_CFG_DestUAServerPluginGui::storeDiscoveryRegistration(bool enabled)
{
    setAttr(S::discoveryRegistration(m_configuration), S::Enabled, boolText(enabled));
}

QString TRV_CFG_DestUAServerPluginGui::serverEndpoint()
{
    const QDomElement identity = S::identity(m_configuration);
    const QString endpoint = S::fillPattern(
        S::EndpointPattern, {attr(identity, S::UAServerHostName), attr(identity, S::UAServerPort),
                             attr(identity, S::UAServerEndPointSuffix)});
    publishEndpoint(endpoint);
    return endpoint;
}

void TRV_CFG_DestUAServerPluginGui::storeServerEndpoint(const QString& endpoint)
{
    const QDomElement identity = S::identity(m_configuration);
    setAttr(identity, S::UAServerPort, QString::number(portFromEndpoint(endpoint)));

    const QString host = hostFromEndpoint(endpoint);
    if (host != attr(identity, S::UAServerHostName)) {
        setAttr(identity, S::UAServerHostName, host);
        const bool manual = host.toLower() != QHostInfo::localHostName().toLower();
        setAttr(identity, S::UAServerHostNameManuallyChanged, boolText(manual));
        g_hostNameManuallyChanged = manual;
        emit certRegenerateNeeded();
    }

    setAttr(identity, S::UAServerEndPointSuffix, suffixFromEndpoint(endpoint));
    publishEndpoint(endpoint);
}

int TRV_CFG_DestUAServerPluginGui::securityConfiguration()
{
    int flags = 0;
    const QString policyName = QLatin1String(S::SecurityPolicy);
    for (QDomElement policy = S::securityPolicies(m_configuration).firstChildElement(policyName);
         !policy.isNull(); policy = policy.nextSiblingElement(policyName)) {
        if (policy.hasAttribute(QLatin1String(S::SecurityPolicyUri))) {
            // Basic256 is a prefix of Basic256Sha256: test the longer name first.
            const QString uri = attr(policy, S::SecurityPolicyUri);
            if (uri.contains(QLatin1String("None"), Qt::CaseInsensitive))
                flags |= S::PolicyNone;
            else if (uri.contains(QLatin1String("Basic128Rsa15"), Qt::CaseInsensitive))
                flags |= S::PolicyBasic128Rsa15;
            else if (uri.contains(QLatin1String("Basic256Sha256"), Qt::CaseInsensitive))
                flags |= S::PolicyBasic256Sha256;
            else if (uri.contains(QLatin1String("Basic256"), Qt::CaseInsensitive))
                flags |= S::PolicyBasic256;
        }
        if (policy.hasAttribute(QLatin1String(S::SecurityMode))) {
            const QString mode = attr(policy, S::SecurityMode);
            if (mode.compare(QLatin1String(S::ModeNameNone), Qt::CaseInsensitive) == 0)
                flags |= S::ModeNone;
            if (mode.compare(QLatin1String(S::ModeNameSign), Qt::CaseInsensitive) == 0)
                flags |= S::ModeSign;
            if (mode.contains(QLatin1String(S::ModeNameSignAndEncrypt), Qt::CaseInsensitive))
                flags |= S::ModeSignAndEncrypt;
        }
    }
    return flags;
}

void TRV_CFG_DestUAServerPluginGui::storeSecurityConfiguration()
{
    QDomElement policies = S::securityPolicies(m_configuration);
    if (policies.isNull())
        return;
    while (!policies.firstChild().isNull())
        policies.removeChild(policies.firstChild());

    QDomDocument document = policies.ownerDocument();
    auto append = [&](const char* uri, const char* mode) {
        QDomElement policy = document.createElement(QLatin1String(S::SecurityPolicy));
        policy.setAttribute(QLatin1String(S::SecurityPolicyUri), QLatin1String(uri));
        policy.setAttribute(QLatin1String(S::SecurityMode), QLatin1String(mode));
        policies.appendChild(policy);
    };
    auto appendSecure = [&](const char* mode) {
        if (m_securityFlags & S::PolicyBasic128Rsa15)
            append(S::PolicyUriBasic128Rsa15, mode);
        if (m_securityFlags & S::PolicyBasic256)
            append(S::PolicyUriBasic256, mode);
        if (m_securityFlags & S::PolicyBasic256Sha256)
            append(S::PolicyUriBasic256Sha256, mode);
    };

    if (m_securityFlags & S::ModeNone)
        append(S::PolicyUriNone, S::ModeNameNone);
    if (m_securityFlags & S::ModeSign)
        appendSecure(S::ModeNameSign);
    if (m_securityFlags & S::ModeSignAndEncrypt)
        appendSecure(S::ModeNameSignAndEncrypt);
}

void TRV_CFG_DestUAServerPluginGui::publishEndpoint(const QString& endpoint)
{
    ConfigRepository::Instance()->setPluginData(QLatin1String(UAServerLog::PluginId),
                                                QLatin1String(EndpointDatumKey), endpoint);
}
