#ifndef TRV_CFG_DESTUASERVERPLUGINCLASS_H
#define TRV_CFG_DESTUASERVERPLUGINCLASS_H

#include "TRV_CFG_PluginInterface.h"

#include <ApplicationCertificateIssuer.h>

#include <QDir>
#include <QDomElement>
#include <QObject>
#include <QString>

class QIcon;
class QTranslator;
class TRV_CFG_CoreInterface;
class TRV_CFG_DestUAServerPluginGui;

// The plug-in object the configurator creates: identity, language, the page,
// and the server section's loading and saving with its certificate work.
class TRV_CFG_DestUAServerPluginClass : public QObject, public TRV_CFG_PluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "TRV_DD_UAServer" FILE "TRV_DD_UAServer.json")
    Q_INTERFACES(TRV_CFG_PluginInterface)

public:
    TRV_CFG_DestUAServerPluginClass();
    ~TRV_CFG_DestUAServerPluginClass() override;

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

private slots:
    void configChangedSlot();
    void regenerateCersNeededSlot();

private:
    void createPage();
    void applyRenamedDefaults(const QString& oldName, const QString& newName);
    bool generateCertificates(QDir& configurationFolder);
    // The operation by this name: every caller asks ApplicationCertificateIssuer's
    // check() directly, as it needs the reason (to tell the user and to keep a
    // CA-signed certificate), not a yes or no.
    bool certificatesNeedRegeneration();
    void reportCertificateFailure();
    void rememberDocumentPair();
    // At a load: pairs of own the document does not name go to superseded
    // (and leave the discovery server's trust list), unsaved staged ones go.
    void settlePairs(const QString& configurationFolder);
    // At an accepted save: the named pair into own, the discovery trust
    // ensured. False (told) when the pair cannot be put in place.
    bool installNamedPair(const QString& configurationFolder, bool silent, bool issued);
    // Whether a certificate that does not fit may be replaced; a CA-signed
    // one only when the user agrees (never in a silent save).
    bool mayReplaceCertificate(const ApplicationCertificateIssuer::Fit& fit, bool silent);
    void reportIssue(const ApplicationCertificateIssuer::Fit& fit, bool silent);
    void updatePageStatus();
    void clearPendingRequests();
    void updatePageEnableStates();
    void log(const QString& message) const;
    QString characterWarningText() const;
    QString nameCharacterWarning() const;
    QString configurationName() const;
    // The configuration's folder (configurations folder, separator, name):
    // the one that holds PKI_SECURITY.
    QString configurationFolder() const;

    bool m_certificatesRenewalPending;
    // Set by the page's certRegenerateNeeded and cleared with the other
    // requests; a save issues only when the pair no longer fits what the
    // section says, which an edit that asked for it decides again.
    bool m_regenerationRequested;
    bool m_hostRefreshPending;
    int m_typeCode;
    int m_stateCode;
    QString m_pluginId;
    int m_groupCode;
    TRV_CFG_DestUAServerPluginGui* m_page;
    QIcon* m_icon;
    bool m_initialized = false; // initialize() was called: getIcon() has an icon
    TRV_CFG_CoreInterface* m_coreInterface;
    QDomElement m_documentElement;
    QTranslator* m_translator;
    bool m_isLoaded;
    bool m_isShown;
    QString m_nameCharacterWarning;
    // Set by loadConfigurationForRenewal only: the next save issues a new
    // certificate even when the present one fits.
    bool m_renewalAsked = false;
    // The pair files the document on disk may name: the loaded one's and
    // those of each save accepted since (the host may not have written it).
    // An issue keeps them in superseded however many issues follow.
    QStringList m_documentPairs;
    // Between configurationRenamed and the reload that follows it.
    bool m_renamedReload = false;
    ApplicationCertificateIssuer::Outcome m_lastOutcome;
    QString m_lastDiscoveryProblem;
    QString m_clockToldFor; // the start of the pair a wrong clock was told of
};

#endif // TRV_CFG_DESTUASERVERPLUGINCLASS_H
