#ifndef TRV_CFG_DESTUASERVERPLUGINGUI_H
#define TRV_CFG_DESTUASERVERPLUGINGUI_H

#include <QDomElement>
#include <QString>
#include <QWidget>

class QLabel;
class QObject;
class StartWith_Validator;
class TRV_CFG_CoreInterface;
namespace Ui {
class TRV_CFG_UAServerClass;
}

// The plug-in's configuration page. The host's document is the model: the
// page fills its widgets from the server section and writes every user edit
// straight back into it.
class TRV_CFG_DestUAServerPluginGui : public QWidget
{
    Q_OBJECT
public:
    explicit TRV_CFG_DestUAServerPluginGui(QWidget* parent = nullptr,
                                           Qt::WindowFlags flags = Qt::WindowFlags());
    ~TRV_CFG_DestUAServerPluginGui() override;

    void setCoreInterface(TRV_CFG_CoreInterface* core);
    void setConfiguration(const QDomElement& configuration, const QString& configurationPath);
    void clearConfiguration();
    void updateEnableStates();
    bool validatePage(bool displayMessage);
    bool isServerEnabled();
    bool isDiscoveryRegistrationEnabled();
    void retranslate();
    void updateTitle();
    void updateSecuritySummary();
    void updateTokenPolicySummary();

    // Text of the server name field, as the user sees it.
    QString serverNameFieldText() const;

    // The line under the discovery group's description: why registration
    // cannot work or was switched off; empty hides it.
    void setDiscoveryStatus(const QString& text);
    // The line under the certificates group's description: until when the
    // own certificate is valid and its thumbprint, in a warning colour once
    // it is due for renewal.
    void updateCertificateStatus();

    static unsigned int portFromEndpoint(const QString& endpoint);
    static QString hostFromEndpoint(const QString& endpoint);
    static QString suffixFromEndpoint(const QString& endpoint);

signals:
    void configurationChanged();
    void certRegenerateNeeded();

public slots:
    bool validatePageSlot();
    void editingFinishedSlot();

private slots:
    void setServerEnableStatusSlot(bool checked);
    void setServerNameSlot(QString text);
    void setServerEndpointSlot(QString text);
    void setDiscoveryRegSlot(bool checked);
    void setUseUniqueNamespaceSlot(bool checked);
    bool validateServerName(bool displayMessage);
    bool validateServerUri(bool displayMessage);
    void identityServerMoreInfoSlot();
    void advancedCertificatesSlot();
    void advancedAuthenticationSlot();
    void advancedSecurityConfigSlot();
    void advancedDiscoveryConfigSlot();

private:
    void createConnections();

    // Section accessors.
    void storeServerEnableStatus(bool enabled);
    QString serverName();
    void storeServerName(const QString& name);
    bool useUniqueNamespace();
    void storeUseUniqueNamespace(bool use);
    void storeDiscoveryRegistration(bool enabled);
    QString serverEndpoint();
    void storeServerEndpoint(const QString& endpoint);
    int securityConfiguration();
    void storeSecurityConfiguration();
    void publishEndpoint(const QString& endpoint);

    // The silent check every advanced dialog must pass before it opens.
    bool dialogMayOpen();
    QString pkiFolderPath() const;
    // Public key length of the own application certificate; 2048 when it
    // cannot be read.
    int ownCertificateKeySize();
    // The certificate the section names: in own, or in staged while it waits
    // for its save; empty when the section names none.
    QString namedCertificateFile() const;

    Ui::TRV_CFG_UAServerClass* ui;
    QDomElement m_configuration;
    QObject* m_lastEditedField;
    StartWith_Validator* m_startWithValidator;
    bool m_isConfigured;
    int m_securityFlags;
    QString m_configurationPath;
    TRV_CFG_CoreInterface* m_coreInterface;
    QLabel* m_pCertificateStatusLabel;
    QLabel* m_pDiscoveryStatusLabel;
};

#endif // TRV_CFG_DESTUASERVERPLUGINGUI_H
