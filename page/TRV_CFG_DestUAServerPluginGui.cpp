/*
 * Drives the settings page of an OPC UA server: it shows one configuration's DOM section in the
 * form's fields and writes user edits straight back into it. setConfiguration fills the page and
 * sets m_isConfigured, which validation and the certificate line depend on. From then on each edit
 * slot stores its value first and then emits configurationChanged. The endpoint is one text in the
 * field but is stored as port, host and suffix, and it is also published to the shared repository.
 * The buttons open dialogs, each only after name and endpoint pass their checks.
 */
#include "TRV_CFG_DestUAServerPluginGui.h"

#include "ui_TRV_CFG_UAServerClass.h"

#include <AuthenticationSettingsDialog.h>
#include <CertificateClock.h>
#include <CertificateFit.h>
#include <DateTexts.h>
#include <DialogResult.h>
#include <DiscoverySettingsDialog.h>
#include <SecurityConfigurationDialog.h>
#include <ServerIdentityInfo.h>
#include <UAServerGlobals.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateDetails.h>
#include <CertificateHelpers.h>
#include <CertificatesManager.h>
#include <CfgMessageBox.h>
#include <ConfigRepository.h>
#include <HostNames.h>
#include <OnlineHelpKeys.h>
#include <PkiCertificate.h>
#include <PkiFolders.h>
#include <StartWith_Validator.h>

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QRegExp>
#include <QRegExpValidator>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using S = UAServerSection;

namespace {
const char* const EndpointDatumKey = "ServerEndpoint";
// The validator matches the whole text, so one blank anywhere is refused while typing. An empty
// text matches too, which is why validateServerName has to test for it separately.
const char* const NoSpacePattern = "[^ ]*";
const char* const HostNamePattern = "^(([a-zA-Z0-9_]|[a-zA-Z0-9_][a-zA-Z0-9_\\-]*[a-zA-Z0-9_])\\.)*"
                                    "([A-Za-z0-9_]|[A-Za-z0-9_][a-zA-Z0-9_\\-]*[a-zA-Z0-9_])$";
// Below this the own certificate cannot sign for the SHA-256 policies.
const int MinimumKeySizeForSha256 = 2048;

// A line of our own under a group's description label, in the label's font.
QLabel* addStatusLine(QHBoxLayout* row, QLabel* description, QWidget* group)
{
    auto* line = new QLabel(group);
    line->setFont(description->font());
    line->setIndent(description->indent());
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Stays hidden until there is a text, so an empty line takes no space in the group.
    line->hide();
    auto* column = new QVBoxLayout;
    // The description has to leave the row before it joins the column, since a widget is managed
    // by one layout at a time. The column then goes in at index 0, the left end of the row.
    row->removeWidget(description);
    column->addWidget(description);
    column->addWidget(line);
    row->insertLayout(0, column);
    return line;
}

// The endpoint text split the way every endpoint reader here expects it:
// host and port only come from exactly three ':'-parts.
QStringList endpointParts(const QString& endpoint)
{
    return endpoint.split(QLatin1Char(':'), Qt::KeepEmptyParts);
}

// The host of an endpoint written without a port ("opc.tcp://host/path"),
// when it is a host at all; empty otherwise.
QString endpointHostWithoutPort(const QString& endpoint)
{
    const QStringList parts = endpointParts(endpoint);
    if (parts.size() != 2 || !parts[1].startsWith(QLatin1String("//")))
        return QString();
    // Drops the two slashes and cuts at the next one: "//plant/ua" becomes "plant".
    const QString host = parts[1].mid(2).section(QLatin1Char('/'), 0, 0);
    const bool valid =
        HostNames::isIpAddress(host) || QRegExp(QLatin1String(HostNamePattern)).exactMatch(host);
    return valid ? host : QString();
}
} // namespace

// The form has to be set up first, as all later steps reach through ui. Signals are connected
// last, after the fields have their validators. The page starts unconfigured: until
// setConfiguration runs, validation passes and the certificate line stays empty.
TRV_CFG_DestUAServerPluginGui::TRV_CFG_DestUAServerPluginGui(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(new Ui::TRV_CFG_UAServerClass), m_lastEditedField(nullptr),
      m_startWithValidator(nullptr), m_isConfigured(false), m_securityFlags(0),
      m_coreInterface(nullptr), m_pCertificateStatusLabel(nullptr), m_pDiscoveryStatusLabel(nullptr)
{
    ui->setupUi(this);
    m_pCertificateStatusLabel =
        addStatusLine(ui->horizontalLayout_3, ui->label_3, ui->m_pCertificatesGroupBox);
    m_pCertificateStatusLabel->setObjectName(QStringLiteral("m_pCertificateStatusLabel"));
    m_pDiscoveryStatusLabel =
        addStatusLine(ui->horizontalLayout_4, ui->label_2, ui->m_pDiscoveryServerGroupBox);
    m_pDiscoveryStatusLabel->setObjectName(QStringLiteral("m_pDiscoveryStatusLabel"));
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
    // Setting another validator on the field does not delete this one: it belongs to the page, and
    // setConfiguration still calls it through m_startWithValidator.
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
    // Frees only the struct of pointers; the widgets it names are children of the page and go with
    // it.
    delete ui;
}

void TRV_CFG_DestUAServerPluginGui::setCoreInterface(TRV_CFG_CoreInterface* core)
{
    // Kept as a plain pointer and not deleted here, so it has to outlive the page's use of it. The
    // certificate and discovery dialogs receive it.
    m_coreInterface = core;
}

// Fills the form from the section without writing back: the other fields are connected to clicked
// and textEdited, which fire for user action only, and the namespace box is disconnected for the
// moment. Calling it again for another configuration is fine, as it replaces all it shows.
void TRV_CFG_DestUAServerPluginGui::setConfiguration(const QDomElement& configuration,
                                                     const QString& configurationPath)
{
    // A QDomElement is a handle to a shared node, so the setters called later change the caller's
    // document, not a copy.
    m_configuration = configuration;
    ui->m_pActivateUAServerGroupBox->setChecked(isServerEnabled());
    ui->m_pServerNameLineEdit->setText(serverName());
    // serverEndpoint also publishes the text to the repository, so loading a configuration
    // announces its endpoint.
    ui->m_pServerEndpointLineEdit->setText(serverEndpoint());
    m_securityFlags = securityConfiguration();
    ui->m_pDiscoveryServerGroupBox->setChecked(isDiscoveryRegistrationEnabled());

    // toggled() fires for programmatic changes too: keep it away while filling.
    disconnect(ui->m_pUseUniqueNamespaceCheckBox, SIGNAL(toggled(bool)), this,
               SLOT(setUseUniqueNamespaceSlot(bool)));
    ui->m_pUseUniqueNamespaceCheckBox->setChecked(useUniqueNamespace());
    connect(ui->m_pUseUniqueNamespaceCheckBox, SIGNAL(toggled(bool)), this,
            SLOT(setUseUniqueNamespaceSlot(bool)), Qt::UniqueConnection);
    m_startWithValidator->setUrlStart(S::EndpointScheme);

    // The path and the m_isConfigured flag must both be set before updateCertificateStatus: it
    // looks for the certificate below this folder and shows nothing while the flag is false.
    m_configurationPath = configurationPath;
    updateSecuritySummary();
    updateTokenPolicySummary();
    m_isConfigured = true;
    updateCertificateStatus();
}

void TRV_CFG_DestUAServerPluginGui::clearConfiguration()
{
    // Cleared first, so that validation passes and the last call below blanks the certificate
    // line. Clearing the fields does not emit textEdited, so the emptied texts are not stored in
    // the section.
    m_isConfigured = false;
    ui->m_pServerNameLineEdit->clear();
    ui->m_pServerEndpointLineEdit->clear();
    setDiscoveryStatus(QString());
    updateCertificateStatus();
}

void TRV_CFG_DestUAServerPluginGui::updateEnableStates()
{
    // setChecked does not emit clicked, so reading the states back in does not store them again or
    // report a change.
    ui->m_pDiscoveryServerGroupBox->setChecked(isDiscoveryRegistrationEnabled());
    ui->m_pActivateUAServerGroupBox->setChecked(isServerEnabled());
}

bool TRV_CFG_DestUAServerPluginGui::validatePage(bool displayMessage)
{
    // A page without a configuration has nothing to object to.
    if (!m_isConfigured)
        return true;
    // The endpoint is checked only once the name is good, so the user gets one message at a time.
    if (!validateServerName(displayMessage))
        return false;
    return validateServerUri(displayMessage);
}

bool TRV_CFG_DestUAServerPluginGui::isServerEnabled()
{
    return S::serverEnabled(m_configuration);
}

bool TRV_CFG_DestUAServerPluginGui::isDiscoveryRegistrationEnabled()
{
    return S::discoveryRegistrationEnabled(m_configuration);
}

void TRV_CFG_DestUAServerPluginGui::retranslate()
{
    // Puts the form's own texts back into the labels, overwriting the computed ones; the
    // summaries, title and certificate line therefore have to be rebuilt after it.
    ui->retranslateUi(this);
    updateSecuritySummary();
    updateTokenPolicySummary();
    updateTitle();
    updateCertificateStatus();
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
    // Takes the name of a single mode, or the collective text as soon as a second one is found.
    // With Sign and SignAndEncrypt set, it holds "Sign" after the second test and "Multiple
    // security" after the third. With no mode set it stays empty.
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
    // Walks the policies in document order. Types not known here are skipped and do not count
    // towards "several", while two entries of the same known type do. One user name policy shows
    // its name; a user name and a certificate policy show the collective text.
    for (QDomElement policy = S::tokenPolicies(m_configuration).firstChildElement(S::TokenPolicy);
         !policy.isNull(); policy = policy.nextSiblingElement(S::TokenPolicy)) {
        const QString type = policy.attribute(S::TokenType);
        QString name;
        if (type == S::TokenTypeAnonymous)
            name = tr("Anonymous policy", "TRV_STRING_ID_02611");
        else if (type == S::TokenTypeUserName)
            name = tr("User name policy", "TRV_STRING_ID_02612");
        else if (type == S::TokenTypeCertificate)
            name = tr("Certificate policy", "TRV_STRING_ID_02613");
        else
            continue;
        policies = policies.isEmpty() ? name : several;
    }
    ui->m_pAuthSettingsLabel->setText(text.arg(policies));
}

QString TRV_CFG_DestUAServerPluginGui::serverNameFieldText() const
{
    // What the field shows now, which need not be what the section holds.
    return ui->m_pServerNameLineEdit->text();
}

void TRV_CFG_DestUAServerPluginGui::setDiscoveryStatus(const QString& text)
{
    m_pDiscoveryStatusLabel->setText(text);
    m_pDiscoveryStatusLabel->setVisible(!text.isEmpty());
}

// Rebuilds the line under the certificates group from the file on disk, so it has to be called
// again whenever the configuration, its certificate or the language changes. No configuration
// means no text, and the line is hidden.
void TRV_CFG_DestUAServerPluginGui::updateCertificateStatus()
{
    QString text;
    bool warn = false;
    if (m_isConfigured) {
        const QString path = namedCertificateFile();
        const CertificateDetails details =
            path.isEmpty() ? CertificateDetails() : CertificateDetails::fromFile(path);
        if (!details.isCertificate()) {
            text = tr("No certificate yet: one is issued when the configuration is saved.");
        } else {
            // The issuer's rule: what it replaces at the next save is what
            // this line announces. A certificate ahead of the clock is kept.
            const CertificateFit::Reason validity = CertificateFit::validity(
                details.validFrom(), details.validTo(), CertificateClock::now());
            const QString until = DateTexts::moment(details.validTo());
            // Covers both cases in which the next save issues a new certificate. The text below
            // tests Expired first, so the second branch is reached only for ExpiresSoon.
            warn = validity == CertificateFit::Expired || validity == CertificateFit::ExpiresSoon;
            text =
                validity == CertificateFit::Expired
                    ? tr("Expired on %1; SHA-1 thumbprint %2. A new one is issued at the next "
                         "save.")
                          .arg(until, details.thumbprint())
                : warn
                    ? tr("Valid until %1, due for renewal: a new one is issued at the "
                         "next save; SHA-1 thumbprint %2.")
                          .arg(until, details.thumbprint())
                    : tr("Valid until %1; SHA-1 thumbprint %2.").arg(until, details.thumbprint());
        }
    }
    m_pCertificateStatusLabel->setText(text);
    // Starts from the group's palette each time, so the warning colour of an earlier certificate
    // does not linger on a valid one.
    QPalette palette = ui->m_pCertificatesGroupBox->palette();
    if (warn)
        palette.setColor(QPalette::WindowText, QColor(0xb0, 0x30, 0x00));
    m_pCertificateStatusLabel->setPalette(palette);
    m_pCertificateStatusLabel->setVisible(!text.isEmpty());
}

unsigned int TRV_CFG_DestUAServerPluginGui::portFromEndpoint(const QString& endpoint)
{
    const QStringList parts = endpointParts(endpoint);
    if (parts.size() != 3 || parts[2].isEmpty())
        return 0;
    // Decimal digits only: a sign or a blank is not part of a port, though
    // QString's conversion would take them.
    const QString digits = parts[2].split(QLatin1Char('/'), Qt::KeepEmptyParts).first();
    const bool onlyDigits =
        !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
    bool ok = false;
    const unsigned int port = onlyDigits ? digits.toUInt(&ok, 10) : 0;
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
    // "4840/ua" splits into "4840" and "ua"; without a slash there is one piece and no suffix.
    return pieces.size() >= 2 ? pieces[1] : QString();
}

// Runs from the timer started in editingFinishedSlot and checks only the field that was left
// first.
bool TRV_CFG_DestUAServerPluginGui::validatePageSlot()
{
    bool result = true;
    if (m_isConfigured) {
        if (m_lastEditedField == ui->m_pServerNameLineEdit)
            result = validateServerName(true);
        else if (m_lastEditedField == ui->m_pServerEndpointLineEdit)
            result = validateServerUri(true);
    }
    // Reset only after the check, so an editingFinished arriving while its message is shown is
    // still ignored. Without the reset no later edit would be checked.
    m_lastEditedField = nullptr;
    return result;
}

void TRV_CFG_DestUAServerPluginGui::editingFinishedSlot()
{
    // Leaving one field for the other finishes both within a moment: check
    // only the first, once the focus has settled.
    if (m_lastEditedField)
        return;
    // sender() is valid only while a signal is being delivered, so the field has to be remembered
    // here for the delayed check.
    m_lastEditedField = sender();
    // Bound to the page, so the check does not run if the page is destroyed within the 100 ms.
    QTimer::singleShot(100, this, SLOT(validatePageSlot()));
}

void TRV_CFG_DestUAServerPluginGui::setServerEnableStatusSlot(bool checked)
{
    storeServerEnableStatus(checked);
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::setServerNameSlot(QString text)
{
    // Stored before the signals go out, so that a listener reading the section finds the new name.
    // The name is part of the application URI a certificate is issued for, hence the second
    // signal.
    storeServerName(text);
    emit configurationChanged();
    emit certRegenerateNeeded();
}

void TRV_CFG_DestUAServerPluginGui::setServerEndpointSlot(QString text)
{
    // Emits certRegenerateNeeded itself, but only if the host part changed; a new port or suffix
    // leaves the certificate as it is.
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
    // A server that is switched off may have an empty name.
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
    // Restores the connection taken away above; without it, leaving the field would no longer
    // start a check. Doing both keeps it at one connection.
    connect(ui->m_pServerNameLineEdit, SIGNAL(editingFinished()), this,
            SLOT(editingFinishedSlot()));
    return false;
}

// The tests run from the general to the particular, and the first failure decides the message:
// scheme, missing port, malformed address, host name, port range. With displayMessage false the
// verdict is the same but silent.
bool TRV_CFG_DestUAServerPluginGui::validateServerUri(bool displayMessage)
{
    if (!ui->m_pActivateUAServerGroupBox->isChecked())
        return true;

    QString message;
    const QString endpoint = ui->m_pServerEndpointLineEdit->text();
    const QString host = hostFromEndpoint(endpoint);
    const bool isAddress = HostNames::isIpAddress(host);
    if (!endpoint.startsWith(S::EndpointScheme, Qt::CaseInsensitive)) {
        // The server speaks OPC UA TCP only; another scheme would be saved
        // and never served.
        message = tr("The endpoint must begin with %1.").arg(S::EndpointScheme);
    } else if (endpointParts(endpoint).size() == 2 &&
               !endpointHostWithoutPort(endpoint).isEmpty()) {
        // "opc.tcp://host/path": the host is there, the port is not.
        const QString named = endpointHostWithoutPort(endpoint);
        const QString path = endpoint.mid(endpoint.indexOf(QLatin1String("//")) + 2 + named.size());
        message = tr("The endpoint names no port. Write it after the host, as in %1.")
                      .arg(QStringLiteral("%1%2:4840%3").arg(S::EndpointScheme, named, path));
    } else if (HostNames::isMalformedIpv4Address(host)) {
        message = tr("%1 is not an IP address: an IPv4 address is four numbers from 0 to 255 "
                     "separated by dots.")
                      .arg(host);
    } else if (!isAddress && !QRegExp(QLatin1String(HostNamePattern)).exactMatch(host)) {
        // An endpoint with too many colons ends here too, because its host reads as empty and the
        // pattern needs at least one character.
        message = tr("Invalid Hostname or Ip Address.", "TRV_STRING_ID_02600");
    } else {
        const unsigned int port = portFromEndpoint(endpoint);
        // A port that could not be read is 0 and falls under the lower limit, so it needs no test
        // of its own.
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
    // A button that does not open its dialog says why: the check's own
    // message, with the focus on the field to correct.
    if (!m_isConfigured)
        return true;
    // The second check is skipped when the first fails, so one press of a button shows one message
    // at most.
    return validateServerName(true) && validateServerUri(true);
}

QString TRV_CFG_DestUAServerPluginGui::pkiFolderPath() const
{
    return m_configurationPath + QDir::separator() + S::PkiFolder;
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
    const QString serverName = S::serverName(m_configuration);
    // The manager checks and issues for the identity the server will have:
    // a pair it issues here is one the save keeps.
    const QString host = S::certificateHost(m_configuration);
    ServerIdentityRecord identity;
    identity.pkiFolder = pkiFolderPath();
    identity.applicationUri = S::applicationUri(host, serverName);
    identity.hostNames = QStringList{host};
    identity.alternateHostNames = S::alternateHostNames(m_configuration);
    identity.securityPolicies = m_securityFlags;
    // The manager's constructor gets only the folder and the server name; the host names and
    // policies travel through the repository, so they must be there before the manager is created.
    ConfigRepository::Instance()->setPluginData(QLatin1String(UAServerLog::PluginId),
                                                QLatin1String(ServerIdentityRecord::Key),
                                                identity.toJson());
    CertificatesManager manager(pkiFolderPath(), serverName, m_coreInterface, this);
    // While any SHA-256 policy is offered, trusted certificates too weak for
    // it (short key, SHA-1 signature) are set aside.
    if (m_securityFlags & S::Sha256Policies)
        manager.rejectOldCertificates();
    manager.setOnlineHelpKey(OnlineHelpKeys::CertificatesManager);
    manager.exec();

    const _OwnCertificateRegeneration details = manager.getCertificateRegenerationDetails();
    // Without a new pair the section stays untouched and no change is reported.
    if (!details.regenerated)
        return;
    S::setOwnCertificate(m_configuration, details.certificateFileName, details.privateKeyFileName);
    // The manager issues with the names clients dial, the ones the user
    // changed there included: the section lists the further ones.
    const CertificateDetails issued =
        CertificateDetails::fromFile(QDir(pkiFolderPath())
                                         .filePath(QLatin1String(PkiFolders::Staged) +
                                                   QLatin1Char('/') + details.certificateFileName));
    // If the new file cannot be read as a certificate, the alternate names already in the section
    // are kept.
    if (issued.isCertificate()) {
        const QStringList names = issued.hostNames();
        // Passes the first issued name and the endpoint's host as the names to leave out. mid(0,
        // 1) is used because it also works on an empty list.
        S::setAlternateHostNames(m_configuration,
                                 HostNames::extraNames(names, names.mid(0, 1) + QStringList{host}));
    }
    updateEnableStates();
    updateCertificateStatus();
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::advancedAuthenticationSlot()
{
    if (!dialogMayOpen())
        return;
    AuthenticationSettingsDialog dialog(this, S::tokenPolicies(m_configuration), pkiFolderPath());
    if (dialog.exec() == DialogResult::Changed) {
        // Read again from the section, as the dialog was given its token policies element to work
        // on.
        updateTokenPolicySummary();
        emit configurationChanged();
    }
}

int TRV_CFG_DestUAServerPluginGui::ownCertificateKeySize()
{
    // The default when no certificate is named or the file cannot be read. It equals the minimum,
    // so the caller does not disable a policy for lack of a certificate; a readable one with 1024
    // bits does lead to that.
    int keySize = MinimumKeySizeForSha256;
    const QString path = namedCertificateFile();
    if (path.isEmpty())
        return keySize;
    if (PkiCertificate* certificate = PkiCertificate::fromDERFile(path)) {
        keySize = certificate->getPublicKeySize();
        // fromDERFile hands over an object that the caller has to free.
        delete certificate;
    }
    return keySize;
}

// Looks first where the section points and then among the staged files, where a pair issued in the
// manager lies before it reaches its final place. An empty result means that the section names no
// certificate. A non-empty one may still name a file that does not exist, so callers have to cope
// with a failed read.
QString TRV_CFG_DestUAServerPluginGui::namedCertificateFile() const
{
    const QString relative = S::certificatePath(m_configuration);
    if (relative.isEmpty())
        return QString();
    // The attribute is relative to the configuration's folder
    // (./PKI_SECURITY/own/<name>.der); QDir joins it with the right separator.
    const QString path = QDir::cleanPath(QDir(m_configurationPath).filePath(relative));
    if (QFileInfo(path).isFile())
        return path;
    // Backslashes are turned into slashes first, so the last section is the bare file name with
    // either separator: "./PKI_SECURITY/own/a.der" gives "a.der".
    const QString name = QString(relative)
                             .replace(QLatin1Char('\\'), QLatin1Char('/'))
                             .section(QLatin1Char('/'), -1);
    const QString staged =
        QDir(m_configurationPath)
            .filePath(QStringLiteral("%1/%2/%3")
                          .arg(S::PkiFolder, QLatin1String(PkiFolders::Staged), name));
    // If neither file exists, the path from the section is returned.
    return QFileInfo(staged).isFile() ? staged : path;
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
    // The dialog's result is the new set of flags. 0 is treated as no choice made, so an empty set
    // is not stored from here, and an unchanged set does not mark the configuration as changed.
    if (result == 0 || result == m_securityFlags)
        return;
    // Must be set before the next two calls, since both the stored policies and the summary are
    // taken from this member.
    m_securityFlags = result;
    storeSecurityConfiguration();
    updateSecuritySummary();
    emit configurationChanged();
}

void TRV_CFG_DestUAServerPluginGui::advancedDiscoveryConfigSlot()
{
    if (!dialogMayOpen())
        return;
    DiscoverySettingsDialog dialog(m_coreInterface, this, S::discoveryRegistration(m_configuration),
                                   S::discoveryProfile(m_configuration));
    if (dialog.exec() == DialogResult::Changed)
        emit configurationChanged();
}

// Called once, from the constructor. The fields use clicked and textEdited, which programmatic
// filling does not trigger. The namespace box is missing here on purpose of order: it reports
// toggled, and setConfiguration connects it after setting its state.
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
    // Switching the server off publishes an empty endpoint, though the field and the section keep
    // the text; switching it on publishes the field's text again.
    publishEndpoint(enabled ? ui->m_pServerEndpointLineEdit->text() : QString());
    S::setServerEnabled(m_configuration, enabled);
}

QString TRV_CFG_DestUAServerPluginGui::serverName()
{
    return S::serverName(m_configuration);
}

void TRV_CFG_DestUAServerPluginGui::storeServerName(const QString& name)
{
    S::setServerName(m_configuration, name);
}

bool TRV_CFG_DestUAServerPluginGui::useUniqueNamespace()
{
    return S::useUniqueNamespace(m_configuration);
}

void TRV_CFG_DestUAServerPluginGui::storeUseUniqueNamespace(bool use)
{
    S::setUseUniqueNamespace(m_configuration, use);
}

void TRV_CFG_DestUAServerPluginGui::storeDiscoveryRegistration(bool enabled)
{
    S::setDiscoveryRegistrationEnabled(m_configuration, enabled);
}

QString TRV_CFG_DestUAServerPluginGui::serverEndpoint()
{
    const QString endpoint = S::endpoint(m_configuration);
    // Reading the endpoint has this side effect, so the repository follows the section whenever
    // the page is filled.
    publishEndpoint(endpoint);
    return endpoint;
}

void TRV_CFG_DestUAServerPluginGui::storeServerEndpoint(const QString& endpoint)
{
    S::setPort(m_configuration, portFromEndpoint(endpoint));

    const QString host = hostFromEndpoint(endpoint);
    // Compared with the stored host so that typing in the port or suffix does not ask for a new
    // certificate.
    if (host != S::hostName(m_configuration)) {
        S::setHostName(m_configuration, host);
        // Naming this machine itself does not count as a manual change, so going back to the local
        // host name clears the mark again.
        const bool manual = !HostNames::sameHost(host, HostNames::localHostName());
        S::setHostNameManuallyChanged(m_configuration, manual);
        mirrorHostNameManuallyChanged(m_configuration);
        emit certRegenerateNeeded();
    }

    S::setEndPointSuffix(m_configuration, suffixFromEndpoint(endpoint));
    publishEndpoint(endpoint);
}

int TRV_CFG_DestUAServerPluginGui::securityConfiguration()
{
    return S::securityFlags(m_configuration);
}

void TRV_CFG_DestUAServerPluginGui::storeSecurityConfiguration()
{
    // Writes the member, not a value passed in, so m_securityFlags has to be up to date before the
    // call.
    S::writeSecurityPolicies(m_configuration, m_securityFlags);
}

void TRV_CFG_DestUAServerPluginGui::publishEndpoint(const QString& endpoint)
{
    // The one place where the page writes the endpoint to the repository; loading, editing and
    // switching the server on or off all come through here. A new value takes the place of the old
    // one under the same key.
    ConfigRepository::Instance()->setPluginData(QLatin1String(UAServerLog::PluginId),
                                                QLatin1String(EndpointDatumKey), endpoint);
}
