#include "TRV_CFG_DestUAServerPluginClass.h"

#include "TRV_CFG_CoreInterface.h"

#include <ApplicationCertificateIssuer.h>
#include <TRV_CFG_DestUAServerPluginGui.h>
#include <UAServerGlobals.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateHelpers.h>
#include <CfgMessageBox.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QGuiApplication>
#include <QHostInfo>
#include <QIcon>
#include <QTranslator>

using S = UAServerSection;

namespace {
const int kPageHelpKey = 2258;
} // namespace

TRV_CFG_DestUAServerPluginClass::TRV_CFG_DestUAServerPluginClass()
    : QObject(nullptr), m_certificatesRenewalPending(false), m_regenerationRequested(false),
      m_hostRefreshPending(false), m_typeCode(2), m_stateCode(1),
      m_pluginId(QString::fromLatin1(UAServerLog::PluginId)), m_groupCode(4), m_page(nullptr),
      m_icon(nullptr), m_coreInterface(nullptr), m_translator(new QTranslator(this)),
      m_isLoaded(false), m_isShown(false)
{
}

TRV_CFG_DestUAServerPluginClass::~TRV_CFG_DestUAServerPluginClass()
{
    delete m_icon;
    // The page belongs to the host once handed out; the core interface always did.
    m_page = nullptr;
    m_coreInterface = nullptr;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::initialize(void*, TRV_CFG_CoreInterface* core)
{
    delete m_icon;
    m_icon = new QIcon;
    m_icon->addFile(QStringLiteral(":/DestUAServer.png"), QSize(), QIcon::Normal, QIcon::Off);
    m_coreInterface = core;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved2()
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::setLanguage(const QString& language)
{
    QCoreApplication::removeTranslator(m_translator);
    // Catalogues are named in lower case. Only the file name is lowered: on a
    // case-sensitive file system a lowered folder would not be found.
    const QString fileName =
        QStringLiteral("%1/%2").arg(QCoreApplication::applicationDirPath(),
                                    QStringLiteral("%1_%2").arg(m_pluginId, language).toLower());
    if (!m_translator->load(fileName)) {
        log(QStringLiteral("Could not load translation file for language \"%1\".Expected "
                           "translation file: %2")
                .arg(language, fileName));
        return TRV_CFG_E_BAD_FILE;
    }
    QCoreApplication::installTranslator(m_translator);
    g_displayName = tr("OPC UA Client", "TRV_STRING_ID_02597");
    m_nameCharacterWarning = characterWarningText();
    if (m_page)
        m_page->retranslate();
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved4(void*)
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved5(void*)
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved6(void*)
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::loadConfigurationForRenewal(QDomNode* document)
{
    m_certificatesRenewalPending = true;
    return static_cast<TRV_CFG_PluginInterface*>(this)->loadConfiguration(document);
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::loadConfiguration(QDomNode* document)
{
    if (!document || !document->isDocument())
        return TRV_CFG_E_BAD_FILE;
    const QDomElement root = document->toDocument().documentElement();
    // A document without a root element has nowhere to hold the section.
    if (root.isNull())
        return TRV_CFG_E_BAD_FILE;
    m_documentElement = root;

    bool changed = false;
    bool created = false;
    auto track = [&changed](bool c) { changed = changed || c; };

    QDomElement gw410 = S::ensureChild(m_documentElement, QLatin1String(S::GW410), &created);
    track(created);

    QDomElement uaServer = S::ensureChild(gw410, QLatin1String(S::UA_Server), &created);
    if (created) {
        uaServer.setAttribute(QLatin1String(S::Enabled), QLatin1String(S::False));
        changed = true;
    } else if (!uaServer.hasAttribute(QLatin1String(S::Enabled))) {
        uaServer.setAttribute(QLatin1String(S::Enabled), QLatin1String(S::True));
        changed = true;
    }
    if (!uaServer.hasAttribute(QLatin1String(S::UseUniqueNamespace))) {
        uaServer.setAttribute(QLatin1String(S::UseUniqueNamespace), QLatin1String(S::False));
        changed = true;
    }

    QDomElement identity = S::ensureChild(uaServer, QLatin1String(S::Identity), &created);
    track(created);

    QString configurationName;
    if (m_coreInterface)
        m_coreInterface->getConfigurationName(configurationName);

    if (!CertificateHelpers::isStringUriUnreserved(configurationName) &&
        S::isTrue(uaServer, QLatin1String(S::Enabled)))
        CfgMessageBox::ShowWarning(nameCharacterWarning());

    if (!identity.hasAttribute(QLatin1String(S::UAServerName))) {
        identity.setAttribute(QLatin1String(S::UAServerName),
                              S::defaultServerName(configurationName));
        changed = true;
    }
    if (!identity.hasAttribute(QLatin1String(S::UAServerGatewayServerURI))) {
        identity.setAttribute(QLatin1String(S::UAServerGatewayServerURI), QString());
        changed = true;
    }
    if (!identity.hasAttribute(QLatin1String(S::UAServerPort))) {
        int port = 0;
        if (m_coreInterface)
            m_coreInterface->getIntegerSetting(TRV_CFG_SETTING_DEFAULT_UA_PORT, &port);
        identity.setAttribute(QLatin1String(S::UAServerPort), QString::number(port));
        changed = true;
    }
    if (!identity.hasAttribute(QLatin1String(S::UAServerHostName))) {
        identity.setAttribute(QLatin1String(S::UAServerHostName), g_localHostName);
        changed = true;
    } else if (uaServer.attribute(QLatin1String(S::Enabled)) == QLatin1String(S::False) &&
               identity.attribute(QLatin1String(S::UAServerHostName)).toLower() ==
                   QLatin1String("localhost")) {
        identity.setAttribute(QLatin1String(S::UAServerHostName), g_localHostName);
        changed = true;
    }

    g_hostNameManuallyChanged = false;
    if (!identity.hasAttribute(QLatin1String(S::UAServerHostNameManuallyChanged)))
        identity.setAttribute(QLatin1String(S::UAServerHostNameManuallyChanged),
                              QLatin1String(S::False));
    else
        g_hostNameManuallyChanged =
            identity.attribute(QLatin1String(S::UAServerHostNameManuallyChanged)).toLower() ==
            QLatin1String(S::True);

    if (!identity.hasAttribute(QLatin1String(S::UAServerEndPointSuffix))) {
        identity.setAttribute(QLatin1String(S::UAServerEndPointSuffix),
                              S::defaultEndPointSuffix(configurationName));
        changed = true;
    }

    QDomElement security = S::ensureChild(uaServer, QLatin1String(S::Security), &created);
    track(created);
    QDomElement policies = S::ensureChild(security, QLatin1String(S::SecurityPolicies), &created);
    track(created);
    QDomElement policy = S::ensureChild(policies, QLatin1String(S::SecurityPolicy), &created);
    track(created);
    if (!policy.hasAttribute(QLatin1String(S::SecurityPolicyUri))) {
        policy.setAttribute(QLatin1String(S::SecurityPolicyUri), QLatin1String(S::PolicyUriNone));
        policy.setAttribute(QLatin1String(S::SecurityMode), QLatin1String(S::ModeNameNone));
        changed = true;
    }

    QDomElement tokens = S::ensureChild(security, QLatin1String(S::TokenPolicies), &created);
    track(created);
    QDomElement token = S::ensureChild(tokens, QLatin1String(S::TokenPolicy), &created);
    track(created);
    if (!token.hasAttribute(QLatin1String(S::TokenType))) {
        token.setAttribute(QLatin1String(S::TokenType), QLatin1String(S::TokenTypeAnonymous));
        token.setAttribute(QLatin1String(S::TokenId), QLatin1String(S::TokenIdAnonymous));
        changed = true;
    }

    QDomElement discovery =
        S::ensureChild(uaServer, QLatin1String(S::DiscoveryRegistration), &created);
    track(created);
    if (!discovery.hasAttribute(QLatin1String(S::Enabled))) {
        discovery.setAttribute(QLatin1String(S::Enabled), QLatin1String(S::True));
        changed = true;
    }
    if (!discovery.hasAttribute(QLatin1String(S::DiscoveryServerEndPoint))) {
        discovery.setAttribute(QLatin1String(S::DiscoveryServerEndPoint),
                               QLatin1String(S::DefaultDiscoveryServerEndPoint));
        changed = true;
    }

    S::ensureChild(uaServer, QLatin1String(S::Certificates), &created);
    track(created);

    QString configurationsFolder;
    if (m_coreInterface)
        m_coreInterface->getConfigurationsFolder(configurationsFolder);
    const QString ownFolder = configurationsFolder + QDir::separator() + configurationName;

    if (m_hostRefreshPending) {
        if (identity.attribute(QLatin1String(S::UAServerHostName)) != g_localHostName &&
            !g_hostNameManuallyChanged)
            identity.setAttribute(QLatin1String(S::UAServerHostName), g_localHostName);
        changed = true;
    }

    if (!m_certificatesRenewalPending && certificatesNeedRegeneration()) {
        if (identity.attribute(QLatin1String(S::UAServerHostName))
                    .compare(g_localHostName, Qt::CaseInsensitive) != 0 &&
            !g_hostNameManuallyChanged) {
            identity.setAttribute(QLatin1String(S::UAServerHostName), g_localHostName);
            changed = true;
        }
        QDir folder(ownFolder);
        if (generateCertificates(folder))
            changed = true;
        else
            reportCertificateFailure();
    }

    if (changed && m_coreInterface)
        m_coreInterface->notifyConfigurationChanged();

    if (!m_page)
        createPage();
    m_page->setConfiguration(m_documentElement, ownFolder);
    m_isLoaded = true;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result
TRV_CFG_DestUAServerPluginClass::saveConfiguration(const QString& configurationFolder)
{
    QDomElement uaServer = S::uaServer(m_documentElement);
    const bool enabled = S::isTrue(uaServer, QLatin1String(S::Enabled));

    bool silent = false;
    if (m_coreInterface)
        m_coreInterface->getSilentSave(&silent);

    if (!silent && enabled && m_page &&
        !CertificateHelpers::isStringUriUnreserved(m_page->serverNameFieldText()))
        CfgMessageBox::ShowWarning(nameCharacterWarning());

    if (enabled && !uaServer.isNull() &&
        !uaServer.hasAttribute(QLatin1String(S::RebrowseTimeoutInterval)))
        uaServer.setAttribute(QLatin1String(S::RebrowseTimeoutInterval),
                              S::DefaultRebrowseTimeoutInterval);

    // A save the page is going to refuse issues no certificate: with an empty
    // server name the generator would fail and switch the server off, and the
    // save would then pass. The requests stay for the save that goes through.
    const bool refused = m_isLoaded && m_page && !m_page->validatePage(false);
    if (!refused && (m_certificatesRenewalPending || m_regenerationRequested ||
                     m_hostRefreshPending || certificatesNeedRegeneration())) {
        QDir folder(configurationFolder);
        if (!generateCertificates(folder))
            reportCertificateFailure();
    }

    bool accepted = true;
    if (m_isLoaded && m_page)
        accepted = m_page->validatePage(true);

    if (!refused) {
        m_certificatesRenewalPending = false;
        m_regenerationRequested = false;
        m_hostRefreshPending = false;
    }
    return accepted ? TRV_CFG_S_OK : TRV_CFG_E_VALIDATION;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::closeConfiguration()
{
    if (m_isLoaded) {
        if (m_page)
            m_page->clearConfiguration();
        m_isLoaded = false;
    }
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::configurationRenamed(const QString& oldName,
                                                                     const QString& newName)
{
    applyRenamedDefaults(oldName, newName);
    m_certificatesRenewalPending = true;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved12(void*, void*)
{
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::requestHostRefresh(void*)
{
    m_hostRefreshPending = true;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::showPage(void*)
{
    if (!m_isShown) {
        if (!m_page)
            createPage();
        m_page->show();
        m_isShown = true;
    }
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::hidePage()
{
    if (m_isLoaded && m_page && !m_page->validatePage(false))
        return TRV_CFG_E_VALIDATION;
    if (m_page)
        m_page->hide();
    m_isShown = false;
    return TRV_CFG_S_OK;
}

QString TRV_CFG_DestUAServerPluginClass::getPluginId()
{
    return m_pluginId;
}

QString TRV_CFG_DestUAServerPluginClass::getDisplayName(void*)
{
    return g_displayName;
}

QString TRV_CFG_DestUAServerPluginClass::getDescription(void*)
{
    return tr("Data Destination - OPC UA Client.", "TRV_STRING_ID_02598");
}

QString TRV_CFG_DestUAServerPluginClass::getDefaultDescription(void*)
{
    return static_cast<TRV_CFG_PluginInterface*>(this)->getDescription(nullptr);
}

int TRV_CFG_DestUAServerPluginClass::getTypeCode()
{
    return m_typeCode;
}

int TRV_CFG_DestUAServerPluginClass::getStateCode(void*)
{
    return m_stateCode;
}

int TRV_CFG_DestUAServerPluginClass::getGroupCode()
{
    return m_groupCode;
}

QWidget* TRV_CFG_DestUAServerPluginClass::getWidget()
{
    if (!m_page)
        createPage();
    return m_page;
}

QIcon* TRV_CFG_DestUAServerPluginClass::getIcon(void*)
{
    return m_icon;
}

int TRV_CFG_DestUAServerPluginClass::getOnlineHelpKey()
{
    return kPageHelpKey;
}

QStringList TRV_CFG_DestUAServerPluginClass::reserved26()
{
    return QStringList();
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved27(QStringList*)
{
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved28()
{
    return TRV_CFG_S_OK;
}

void TRV_CFG_DestUAServerPluginClass::configChangedSlot()
{
    if (m_coreInterface)
        m_coreInterface->notifyConfigurationChanged();
}

void TRV_CFG_DestUAServerPluginClass::regenerateCersNeededSlot()
{
    m_regenerationRequested = true;
}

void TRV_CFG_DestUAServerPluginClass::createPage()
{
    m_page = new TRV_CFG_DestUAServerPluginGui(nullptr, Qt::WindowFlags());
    m_page->setCoreInterface(m_coreInterface);
    connect(m_page, SIGNAL(configurationChanged()), this, SLOT(configChangedSlot()));
    connect(m_page, SIGNAL(certRegenerateNeeded()), this, SLOT(regenerateCersNeededSlot()));
}

void TRV_CFG_DestUAServerPluginClass::applyRenamedDefaults(const QString& oldName,
                                                           const QString& newName)
{
    QDomElement identity = S::identity(m_documentElement);
    if (identity.isNull())
        return;
    // The new default keeps the spaces of the new name: only the pattern's own
    // spaces are replaced.
    auto renamed = [&newName](const char* pattern) {
        return CertificateHelpers::TransformStringFormat(
                   QString::fromLatin1(pattern).replace(QLatin1Char(' '), QLatin1Char('_')))
            .arg(newName, 0, QLatin1Char(' '));
    };
    if (identity.attribute(QLatin1String(S::UAServerName)) == S::defaultServerName(oldName))
        identity.setAttribute(QLatin1String(S::UAServerName), renamed(S::ServerNamePattern));
    if (identity.attribute(QLatin1String(S::UAServerEndPointSuffix)) ==
        S::defaultEndPointSuffix(oldName))
        identity.setAttribute(QLatin1String(S::UAServerEndPointSuffix),
                              renamed(S::EndPointSuffixPattern));
}

bool TRV_CFG_DestUAServerPluginClass::generateCertificates(QDir& configurationFolder)
{
    // The generator can take a few seconds; the GUI thread waits for it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor
    {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    return ApplicationCertificateIssuer::generateCertificates(
        m_documentElement, configurationFolder, [this]() { updatePageEnableStates(); });
}

bool TRV_CFG_DestUAServerPluginClass::certificatesNeedRegeneration()
{
    return ApplicationCertificateIssuer::certificatesNeedRegeneration(m_documentElement,
                                                                      configurationOwnFolder());
}

void TRV_CFG_DestUAServerPluginClass::reportCertificateFailure()
{
    log(QStringLiteral("The certificates generation failed."));
    CfgMessageBox::ShowError(tr("Security certificate generation failed.\nOPC UA client will be "
                                "disabled.",
                                "TRV_STRING_ID_02684"));
    S::setAttribute(S::uaServer(m_documentElement), QLatin1String(S::Enabled),
                    QLatin1String(S::False));
    updatePageEnableStates();
}

void TRV_CFG_DestUAServerPluginClass::updatePageEnableStates()
{
    if (m_page)
        m_page->updateEnableStates();
}

QString TRV_CFG_DestUAServerPluginClass::characterWarningText() const
{
    return tr("Please note that using characters outside the following set: "
              "\t\t\t\t\t\t\t\t\t\t\t\n[a-z, A-Z, 0-9], '-', '.', '_', '~' or <space> "
              "\t\t\t\t\t\t\t\t\t\t\t\nin the Configuration name or OPC UA Server Name, may lead "
              "to malfunctioning in OPC UA Server.",
              "TRV_STRING_ID_02683");
}

QString TRV_CFG_DestUAServerPluginClass::nameCharacterWarning() const
{
    // Before any language was set the warning text is still empty; an empty
    // box would tell the user nothing.
    return m_nameCharacterWarning.isEmpty() ? characterWarningText() : m_nameCharacterWarning;
}

void TRV_CFG_DestUAServerPluginClass::log(const QString& message) const
{
    UAServerLog::write(UAServerLog::PluginClass, message);
}

QString TRV_CFG_DestUAServerPluginClass::configurationOwnFolder()
{
    QString folder;
    QString name;
    if (m_coreInterface) {
        m_coreInterface->getConfigurationsFolder(folder);
        m_coreInterface->getConfigurationName(name);
    }
    return folder + QDir::separator() + name;
}
