/*
 * Defines what the host may ask of a configuration plug-in and the result codes the answers use.
 * The host passes in its core interface through initialize, hands over a configuration as a DOM
 * node to load, has it saved or closed, and queries texts, codes and the widget to show. The
 * interface is registered with Qt, so a loaded plug-in object can be cast to it.
 */
#ifndef TRV_CFG_PLUGININTERFACE_H
#define TRV_CFG_PLUGININTERFACE_H

#include <QString>
#include <QStringList>
#include <QtPlugin>

// Forward declarations suffice because these types appear only as pointers; an implementing source
// includes the full headers itself.
class QDomNode;
class QIcon;
class QWidget;
class TRV_CFG_CoreInterface;

typedef quint32 TRV_CFG_Result;

// Result codes of the plug-in operations.
#define TRV_CFG_S_OK 0x00000000u
// The same value the reserved-position macro of the core interface returns.
#define TRV_CFG_E_NOT_SUPPORTED 0x80400000u
#define TRV_CFG_E_BAD_FILE 0x80ab0000u
// The failure codes here all have the top bit set, while success is zero.
#define TRV_CFG_E_VALIDATION 0x80000000u

// The interface every configuration plug-in of the configurator implements.
// The slot order of the virtual table is a binary contract with the host:
// slot 0 is the destructor, the operations follow in the order below.
class TRV_CFG_PluginInterface
{
public:
    /* 0 */ virtual ~TRV_CFG_PluginInterface() {}
    /* 1 */ virtual TRV_CFG_Result initialize(void* reserved, TRV_CFG_CoreInterface* core) = 0;
    /* 2 */ virtual TRV_CFG_Result reserved2() = 0;
    /* 3 */ virtual TRV_CFG_Result setLanguage(const QString& language) = 0;
    /* 4 */ virtual TRV_CFG_Result reserved4(void* reserved) = 0;
    /* 5 */ virtual TRV_CFG_Result reserved5(void* reserved) = 0;
    /* 6 */ virtual TRV_CFG_Result reserved6(void* reserved) = 0;
    /* 7 */ virtual TRV_CFG_Result loadConfigurationForRenewal(QDomNode* document) = 0;
    /* 8 */ virtual TRV_CFG_Result loadConfiguration(QDomNode* document) = 0;
    /* 9 */ virtual TRV_CFG_Result saveConfiguration(const QString& configurationFolder) = 0;
    /* 10 */ virtual TRV_CFG_Result closeConfiguration() = 0;
    /* 11 */ virtual TRV_CFG_Result configurationRenamed(const QString& oldName,
                                                         const QString& newName) = 0;
    /* 12 */ virtual TRV_CFG_Result reserved12(void* reserved1, void* reserved2) = 0;
    /* 13 */ virtual TRV_CFG_Result requestHostRefresh(void* reserved) = 0;
    /* 14 */ virtual TRV_CFG_Result showPage(void* reserved) = 0;
    /* 15 */ virtual TRV_CFG_Result hidePage() = 0;
    /* 16 */ virtual QString getPluginId() = 0;
    /* 17 */ virtual QString getDisplayName(void* reserved) = 0;
    /* 18 */ virtual QString getDescription(void* reserved) = 0;
    /* 19 */ virtual QString getDefaultDescription(void* reserved) = 0;
    /* 20 */ virtual int getTypeCode() = 0;
    /* 21 */ virtual int getStateCode(void* reserved) = 0;
    /* 22 */ virtual int getGroupCode() = 0;
    /* 23 */ virtual QWidget* getWidget() = 0;
    /* 24 */ virtual QIcon* getIcon(void* reserved) = 0;
    /* 25 */ virtual int getOnlineHelpKey() = 0;
    /* 26 */ virtual QStringList reserved26() = 0;
    /* 27 */ virtual TRV_CFG_Result reserved27(QStringList* list) = 0;
    /* 28 */ virtual TRV_CFG_Result reserved28() = 0;
};

#define TRV_CFG_PluginInterface_iid "Brantel.TRVConfigurator.PluginInterface"
// Lets qobject_cast find the interface by its identifier string. Host and plug-in must be built
// with the same string, otherwise the cast yields null.
Q_DECLARE_INTERFACE(TRV_CFG_PluginInterface, TRV_CFG_PluginInterface_iid)

#endif // TRV_CFG_PLUGININTERFACE_H
