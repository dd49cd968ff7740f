// Placeholder: the page is being built. Only what the plug-in object needs to
// link is here.
#include "TRV_CFG_DestUAServerPluginGui.h"

#include "ui_TRV_CFG_UAServerClass.h"

TRV_CFG_DestUAServerPluginGui::TRV_CFG_DestUAServerPluginGui(QWidget* parent,
                                                             Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui::TRV_CFG_UAServerClass), m_lastEditedField(nullptr),
      m_startWithValidator(nullptr), m_isConfigured(false), m_securityFlags(0),
      m_coreInterface(nullptr)
{
    ui->setupUi(this);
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
    m_configurationPath = configurationPath;
    m_isConfigured = true;
}
void TRV_CFG_DestUAServerPluginGui::clearConfiguration()
{
    m_isConfigured = false;
}
void TRV_CFG_DestUAServerPluginGui::updateEnableStates() {}
bool TRV_CFG_DestUAServerPluginGui::validatePage(bool)
{
    return true;
}
bool TRV_CFG_DestUAServerPluginGui::isServerEnabled()
{
    return false;
}
bool TRV_CFG_DestUAServerPluginGui::isDiscoveryRegistrationEnabled()
{
    return false;
}
void TRV_CFG_DestUAServerPluginGui::retranslate() {}
void TRV_CFG_DestUAServerPluginGui::updateTitle() {}
void TRV_CFG_DestUAServerPluginGui::updateSecuritySummary() {}
void TRV_CFG_DestUAServerPluginGui::updateTokenPolicySummary() {}
QString TRV_CFG_DestUAServerPluginGui::serverNameFieldText() const
{
    return ui->m_pServerNameLineEdit->text();
}
unsigned int TRV_CFG_DestUAServerPluginGui::portFromEndpoint(const QString&)
{
    return 0;
}
QString TRV_CFG_DestUAServerPluginGui::hostFromEndpoint(const QString&)
{
    return QString();
}
QString TRV_CFG_DestUAServerPluginGui::suffixFromEndpoint(const QString&)
{
    return QString();
}
bool TRV_CFG_DestUAServerPluginGui::validatePageSlot()
{
    return true;
}
void TRV_CFG_DestUAServerPluginGui::editingFinishedSlot() {}
void TRV_CFG_DestUAServerPluginGui::setServerEnableStatusSlot(bool) {}
void TRV_CFG_DestUAServerPluginGui::setServerNameSlot(QString) {}
void TRV_CFG_DestUAServerPluginGui::setServerEndpointSlot(QString) {}
void TRV_CFG_DestUAServerPluginGui::setDiscoveryRegSlot(bool) {}
void TRV_CFG_DestUAServerPluginGui::setUseUniqueNamespaceSlot(bool) {}
bool TRV_CFG_DestUAServerPluginGui::validateServerName(bool)
{
    return true;
}
bool TRV_CFG_DestUAServerPluginGui::validateServerUri(bool)
{
    return true;
}
void TRV_CFG_DestUAServerPluginGui::identityServerMoreInfoSlot() {}
void TRV_CFG_DestUAServerPluginGui::advancedCertificatesSlot() {}
void TRV_CFG_DestUAServerPluginGui::advancedAuthenticationSlot() {}
void TRV_CFG_DestUAServerPluginGui::advancedSecurityConfigSlot() {}
void TRV_CFG_DestUAServerPluginGui::advancedDiscoveryConfigSlot() {}
void TRV_CFG_DestUAServerPluginGui::createConnections() {}
void TRV_CFG_DestUAServerPluginGui::storeServerEnableStatus(bool) {}
QString TRV_CFG_DestUAServerPluginGui::serverName()
{
    return QString();
}
void TRV_CFG_DestUAServerPluginGui::storeServerName(const QString&) {}
bool TRV_CFG_DestUAServerPluginGui::useUniqueNamespace()
{
    return false;
}
void TRV_CFG_DestUAServerPluginGui::storeUseUniqueNamespace(bool) {}
void TRV_CFG_DestUAServerPluginGui::storeDiscoveryRegistration(bool) {}
QString TRV_CFG_DestUAServerPluginGui::serverEndpoint()
{
    return QString();
}
void TRV_CFG_DestUAServerPluginGui::storeServerEndpoint(const QString&) {}
int TRV_CFG_DestUAServerPluginGui::securityConfiguration()
{
    return 0;
}
void TRV_CFG_DestUAServerPluginGui::storeSecurityConfiguration() {}
void TRV_CFG_DestUAServerPluginGui::publishEndpoint(const QString&) {}
