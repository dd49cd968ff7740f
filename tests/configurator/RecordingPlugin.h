#ifndef RECORDINGPLUGIN_H
#define RECORDINGPLUGIN_H

#include "TRV_CFG_PluginInterface.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// A plug-in stand-in that records which operations the host calls, in order,
// and answers hidePage and loadConfiguration as told.
class RecordingPlugin : public TRV_CFG_PluginInterface
{
public:
    RecordingPlugin();
    ~RecordingPlugin() override;

    QStringList calls;
    TRV_CFG_Result hideResult = TRV_CFG_S_OK;
    TRV_CFG_Result loadResult = TRV_CFG_S_OK;
    // hidePage refuses only while a configuration is loaded, as the real one does.
    bool loaded = false;

    TRV_CFG_Result initialize(void* reserved, TRV_CFG_CoreInterface* core) override;
    TRV_CFG_Result reserved2() override;
    TRV_CFG_Result setLanguage(const QString& language) override;
    TRV_CFG_Result reserved4(void* reserved) override;
    TRV_CFG_Result reserved5(void* reserved) override;
    TRV_CFG_Result reserved6(void* reserved) override;
    TRV_CFG_Result loadConfigurationForRenewal(QDomNode* document) override;
    TRV_CFG_Result loadConfiguration(QDomNode* document) override;
    TRV_CFG_Result saveConfiguration(const QString& configurationFolder) override;
    TRV_CFG_Result closeConfiguration() override;
    TRV_CFG_Result configurationRenamed(const QString& oldName, const QString& newName) override;
    TRV_CFG_Result reserved12(void* reserved1, void* reserved2) override;
    TRV_CFG_Result requestHostRefresh(void* reserved) override;
    TRV_CFG_Result showPage(void* reserved) override;
    TRV_CFG_Result hidePage() override;
    QString getPluginId() override;
    QString getDisplayName(void* reserved) override;
    QString getDescription(void* reserved) override;
    QString getDefaultDescription(void* reserved) override;
    int getTypeCode() override;
    int getStateCode(void* reserved) override;
    int getGroupCode() override;
    QWidget* getWidget() override;
    QIcon* getIcon(void* reserved) override;
    int getOnlineHelpKey() override;
    QStringList reserved26() override;
    TRV_CFG_Result reserved27(QStringList* list) override;
    TRV_CFG_Result reserved28() override;

private:
    // Handed out by getWidget; whoever embeds it may delete it first.
    QPointer<QWidget> m_page;
};

#endif // RECORDINGPLUGIN_H
