/*
 * Stands in for a plug-in by appending the name of an operation to calls and returning a preset or
 * fixed result. A test drives the host, then compares calls with the expected order.
 * loadConfiguration() and closeConfiguration() maintain loaded, which decides whether hidePage()
 * gives hideResult. The reserved operations and the plain getters leave no trace in calls.
 */
#include "RecordingPlugin.h"

RecordingPlugin::RecordingPlugin() = default;

RecordingPlugin::~RecordingPlugin()
{
    // The QPointer is null once a parent widget has deleted the page, so the page is not deleted
    // twice.
    delete m_page.data();
}

TRV_CFG_Result RecordingPlugin::initialize(void*, TRV_CFG_CoreInterface*)
{
    calls << QStringLiteral("initialize");
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::reserved2()
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result RecordingPlugin::setLanguage(const QString&)
{
    calls << QStringLiteral("setLanguage");
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::reserved4(void*)
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result RecordingPlugin::reserved5(void*)
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result RecordingPlugin::reserved6(void*)
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result RecordingPlugin::loadConfigurationForRenewal(QDomNode* document)
{
    calls << QStringLiteral("loadConfigurationForRenewal");
    // One renewal load leaves two entries, "loadConfigurationForRenewal" and then
    // "loadConfiguration", and sets loaded the same way as a normal load.
    return loadConfiguration(document);
}

TRV_CFG_Result RecordingPlugin::loadConfiguration(QDomNode*)
{
    calls << QStringLiteral("loadConfiguration");
    // A load that is told to fail also clears loaded, even if an earlier one had succeeded.
    loaded = loadResult == TRV_CFG_S_OK;
    return loadResult;
}

TRV_CFG_Result RecordingPlugin::saveConfiguration(const QString&)
{
    calls << QStringLiteral("saveConfiguration");
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::closeConfiguration()
{
    calls << QStringLiteral("closeConfiguration");
    // From here on hidePage() succeeds whatever hideResult says, until the next successful load.
    loaded = false;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::configurationRenamed(const QString&, const QString&)
{
    calls << QStringLiteral("configurationRenamed");
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::reserved12(void*, void*)
{
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::requestHostRefresh(void*)
{
    calls << QStringLiteral("requestHostRefresh");
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::showPage(void*)
{
    calls << QStringLiteral("showPage");
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::hidePage()
{
    calls << QStringLiteral("hidePage");
    // To test a refusal, set hideResult and have a configuration loaded first; the call is
    // recorded either way.
    return loaded ? hideResult : TRV_CFG_S_OK;
}

QString RecordingPlugin::getPluginId()
{
    return QStringLiteral("TRV_DD_UAServer");
}

QString RecordingPlugin::getDisplayName(void*)
{
    return QString();
}

QString RecordingPlugin::getDescription(void*)
{
    return QString();
}

QString RecordingPlugin::getDefaultDescription(void*)
{
    return QString();
}

int RecordingPlugin::getTypeCode()
{
    return 2;
}

int RecordingPlugin::getStateCode(void*)
{
    return 1;
}

int RecordingPlugin::getGroupCode()
{
    return 4;
}

QWidget* RecordingPlugin::getWidget()
{
    calls << QStringLiteral("getWidget");
    // Made on first use and again if the previous page was deleted from outside; otherwise each
    // call returns the same widget.
    if (!m_page)
        m_page = new QWidget;
    return m_page;
}

QIcon* RecordingPlugin::getIcon(void*)
{
    return nullptr;
}

int RecordingPlugin::getOnlineHelpKey()
{
    return 2258;
}

QStringList RecordingPlugin::reserved26()
{
    return QStringList();
}

TRV_CFG_Result RecordingPlugin::reserved27(QStringList*)
{
    return TRV_CFG_S_OK;
}

TRV_CFG_Result RecordingPlugin::reserved28()
{
    return TRV_CFG_S_OK;
}
