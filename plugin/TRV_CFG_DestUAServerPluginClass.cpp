#include "TRV_CFG_DestUAServerPluginClass.h"

#include "TRV_CFG_CoreInterface.h"

#include <ApplicationCertificateIssuer.h>
#include <CertificateClock.h>
#include <DiscoveryTrustExchange.h>
#include <KeyFileMode.h>
#include <OwnPairInstaller.h>
#include <SectionDefaults.h>
#include <TRV_CFG_DestUAServerPluginGui.h>
#include <UAServerGlobals.h>
#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateHelpers.h>
#include <CfgMessageBox.h>
#include <OnlineHelpKeys.h>
#include <SafeFile.h>

#include <QCoreApplication>
#include <QDomDocument>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QTranslator>

using S = UAServerSection;

// The page and the icon start as null and are made on first use. The translator is a QObject child
// of the plug-in, so it needs no delete in the destructor.
TRV_CFG_DestUAServerPluginClass::TRV_CFG_DestUAServerPluginClass()
    : QObject(nullptr), m_certificatesRenewalPending(false), m_regenerationRequested(false),
      m_hostRefreshPending(false), m_typeCode(2), m_stateCode(1), m_pluginId(UAServerLog::PluginId),
      m_groupCode(4), m_page(nullptr), m_icon(nullptr), m_coreInterface(nullptr),
      m_translator(new QTranslator(this)), m_isLoaded(false), m_isShown(false)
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
    // Made when the host first asks for it: reading it loads Qt's image
    // plug-ins, which a host that never shows the icon does not need.
    delete m_icon;
    m_icon = nullptr;
    m_initialized = true;
    // The pointer is borrowed. createPage() passes it to the page once, so initialize() has to run
    // before any call that creates the page.
    m_coreInterface = core;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved2()
{
    return TRV_CFG_E_NOT_SUPPORTED;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::setLanguage(const QString& language)
{
    // The old catalogue is taken out before the same translator object is reloaded, since load()
    // discards its previous contents. With plug-in id "Abc" and language "DE" the file looked for
    // is "abc_de" in the application's folder.
    QCoreApplication::removeTranslator(m_translator);
    // Catalogues are named in lower case. Only the file name is lowered: on a
    // case-sensitive file system a lowered folder would not be found.
    const QString fileName =
        QStringLiteral("%1/%2").arg(QCoreApplication::applicationDirPath(),
                                    QStringLiteral("%1_%2").arg(m_pluginId, language).toLower());
    // On failure no catalogue is installed any more, while the display name and the stored warning
    // keep the texts of the last language that loaded.
    if (!m_translator->load(fileName)) {
        log(QStringLiteral("Could not load translation file for language \"%1\".Expected "
                           "translation file: %2")
                .arg(language, fileName));
        return TRV_CFG_E_BAD_FILE;
    }
    QCoreApplication::installTranslator(m_translator);
    // These two texts are translated once and stored, so they must be fetched after the translator
    // is installed. getDescription() calls tr() each time and needs no refresh.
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
    // Both flags must be set before the load. The first makes loadConfiguration() leave the
    // certificate alone, the second makes the next save treat even a fitting one as due.
    m_certificatesRenewalPending = true;
    m_renewalAsked = true;
    return static_cast<TRV_CFG_PluginInterface*>(this)->loadConfiguration(document);
}

namespace {

// A pair that starts after this computer's time is kept, and the user told
// why: at every load, and at a save only when it is another certificate than
// the one the load told of.
void tellAheadOfClock(const ApplicationCertificateIssuer::Fit& fit, QString* toldFor, bool load)
{
    if (fit.reason != ApplicationCertificateIssuer::AheadOfClock)
        return;
    const QString told = fit.validFrom.toString(Qt::ISODate);
    if (!load && *toldFor == told)
        return;
    *toldFor = told;
    const QDateTime now = CertificateClock::now();
    UAServerLog::write(UAServerLog::PluginClass,
                       CertificateClock::aheadLogLine(fit.validFrom, now));
    CfgMessageBox::ShowWarning(CertificateClock::aheadWarning(fit.validFrom, now));
}

// Others must not read the key that makes the server the server.
void tightenKey(const QDomElement& root, const QString& configurationFolder)
{
    const KeyFileMode::Tightening tightening =
        KeyFileMode::tightenNamedKey(root, configurationFolder);
    if (!tightening.happened())
        return;
    UAServerLog::write(UAServerLog::PluginClass, tightening.logLine());
    CfgMessageBox::ShowWarning(tightening.message());
}

} // namespace

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::loadConfiguration(QDomNode* document)
{
    if (!document || !document->isDocument())
        return TRV_CFG_E_BAD_FILE;
    const QDomElement root = document->toDocument().documentElement();
    // A document without a root element has nowhere to hold the section.
    if (root.isNull())
        return TRV_CFG_E_BAD_FILE;
    m_documentElement = root;

    const QString configurationName = this->configurationName();
    SectionDefaults::Context context;
    context.configurationName = configurationName;
    context.localHostName = g_localHostName;
    context.defaultPort = [this]() {
        int port = 0;
        if (m_coreInterface)
            m_coreInterface->getIntegerSetting(TRV_CFG_SETTING_DEFAULT_UA_PORT, &port);
        return port;
    };
    bool changed = SectionDefaults::completeForLoad(root, context);

    if (!CertificateHelpers::isStringUriUnreserved(configurationName) && S::serverEnabled(root))
        CfgMessageBox::ShowWarning(nameCharacterWarning());

    mirrorHostNameManuallyChanged(root);

    if (m_hostRefreshPending) {
        S::followThisComputer(root, g_localHostName);
        changed = true;
    }

    const QString folderOfConfiguration = configurationFolder();
    // A document that still names a pair that was set aside gets it back first.
    ApplicationCertificateIssuer::restoreNamedPair(root, folderOfConfiguration);
    // The document is loaded as it is on disk: a pair of own it does not
    // name is no longer the server's and is set aside now.
    settlePairs(folderOfConfiguration);
    m_renamedReload = false;
    rememberDocumentPair();
    m_lastDiscoveryProblem.clear();
    if (!m_certificatesRenewalPending) {
        const ApplicationCertificateIssuer::Fit fit =
            ApplicationCertificateIssuer::check(root, folderOfConfiguration, m_documentPairs);
        tellAheadOfClock(fit, &m_clockToldFor, true);
        if (!fit.fits() && mayReplaceCertificate(fit, false)) {
            if (S::followThisComputer(root, g_localHostName))
                changed = true;
            QDir folder(folderOfConfiguration);
            if (generateCertificates(folder)) {
                changed = true;
                reportIssue(fit, false);
            } else {
                reportCertificateFailure();
            }
        }
    }

    if (changed && m_coreInterface)
        m_coreInterface->notifyConfigurationChanged();

    if (!m_page)
        createPage();
    m_page->setConfiguration(m_documentElement, folderOfConfiguration);
    updatePageStatus();
    m_isLoaded = true;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result
TRV_CFG_DestUAServerPluginClass::saveConfiguration(const QString& configurationFolder)
{
    const bool enabled = S::serverEnabled(m_documentElement);

    bool silent = false;
    if (m_coreInterface)
        m_coreInterface->getSilentSave(&silent);

    if (!silent && enabled && m_page &&
        !CertificateHelpers::isStringUriUnreserved(m_page->serverNameFieldText()))
        CfgMessageBox::ShowWarning(nameCharacterWarning());

    SectionDefaults::completeForSave(m_documentElement);

    // A save the page is going to refuse issues no certificate: with an empty
    // server name the generator would fail and switch the server off, and the
    // save would then pass. The requests stay for the save that goes through.
    const bool refused = m_isLoaded && m_page && !m_page->validatePage(false);
    bool issued = false;
    if (!refused) {
        // The host of this computer is taken over now, unless the user set one.
        if (m_hostRefreshPending)
            S::followThisComputer(m_documentElement, g_localHostName);
        // Edits, a rename or a host refresh ask for a new certificate; it is
        // issued only when the one in own no longer names what the section
        // says (or does not fit for another reason). A renewal the host asked
        // for is issued in any case.
        ApplicationCertificateIssuer::Fit fit = ApplicationCertificateIssuer::check(
            m_documentElement, configurationFolder, m_documentPairs);
        if (m_renewalAsked && fit.fits()) {
            fit.reason = ApplicationCertificateIssuer::NotRecorded;
            fit.detail = tr("a renewal of the certificate was asked for");
        }
        tellAheadOfClock(fit, &m_clockToldFor, false);
        if (!fit.fits() && mayReplaceCertificate(fit, silent)) {
            const bool discoveryWasOn = S::discoveryRegistrationEnabled(m_documentElement);
            QDir folder(configurationFolder);
            if (generateCertificates(folder)) {
                issued = true;
                reportIssue(fit, silent);
                if (discoveryWasOn && !m_lastOutcome.discoveryOk && !silent)
                    CfgMessageBox::ShowWarning(tr("Discovery registration was switched off: %1.")
                                                   .arg(m_lastOutcome.discoveryProblem));
            } else {
                reportCertificateFailure();
            }
        }
        // An expired or weak discovery certificate is trusted all the same
        // (it is the discovery server's own); every save that registers says so.
        if (!silent && enabled && S::discoveryRegistrationEnabled(m_documentElement)) {
            const QString warning = DiscoveryTrustExchange::locate().warning;
            if (!warning.isEmpty())
                CfgMessageBox::ShowWarning(warning);
        }
        // The pair in own may have changed without an issue (copied in by
        // hand, a renewal window passed): the page says what it holds now.
        updatePageStatus();
    }

    tightenKey(m_documentElement, configurationFolder);

    bool accepted = true;
    if (m_isLoaded && m_page)
        accepted = m_page->validatePage(true);

    // The host writes the document only after an accepted save: now the pair
    // it names goes into own, and the discovery server trusts it.
    if (accepted && m_isLoaded)
        accepted = installNamedPair(configurationFolder, silent, issued);

    if (!refused)
        clearPendingRequests();
    if (accepted)
        rememberDocumentPair();
    return accepted ? TRV_CFG_S_OK : TRV_CFG_E_VALIDATION;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::closeConfiguration()
{
    if (m_isLoaded) {
        if (m_page)
            m_page->clearConfiguration();
        m_isLoaded = false;
        // What was asked for belongs to the configuration that is gone. A
        // rename reloads the same configuration: its document on disk may
        // still name what it did.
        clearPendingRequests();
        if (!m_renamedReload)
            m_documentPairs.clear();
    }
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::configurationRenamed(const QString& oldName,
                                                                     const QString& newName)
{
    applyRenamedDefaults(oldName, newName);
    m_certificatesRenewalPending = true;
    m_renamedReload = true;
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::reserved12(void*, void*)
{
    return TRV_CFG_S_OK;
}

TRV_CFG_Result TRV_CFG_DestUAServerPluginClass::requestHostRefresh(void*)
{
    // Nothing is written yet; the next load or save takes over the host name, unless the user set
    // one by hand.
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
    // The check is silent. A page with invalid input stays visible and m_isShown stays true, so
    // the host must handle the refusal. With no configuration loaded the page is hidden unchecked.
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
    // Made once and then reused. The plug-in keeps ownership, so the pointer is valid until the
    // next initialize() or the plug-in's destruction; before initialize() it is null.
    if (!m_icon && m_initialized) {
        m_icon = new QIcon;
        m_icon->addFile(QStringLiteral(":/DestUAServer.png"), QSize(), QIcon::Normal, QIcon::Off);
    }
    return m_icon;
}

int TRV_CFG_DestUAServerPluginClass::getOnlineHelpKey()
{
    return OnlineHelpKeys::ServerPage;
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
    // Created without a parent and never deleted here. m_page is not reset when the page is
    // destroyed, so the host must keep the page alive as long as it calls into the plug-in.
    m_page = new TRV_CFG_DestUAServerPluginGui(nullptr, Qt::WindowFlags());
    m_page->setCoreInterface(m_coreInterface);
    // SIGNAL and SLOT names are matched as text at run time: renaming a signal or slot still
    // compiles, but the connection is then not made.
    connect(m_page, SIGNAL(configurationChanged()), this, SLOT(configChangedSlot()));
    connect(m_page, SIGNAL(certRegenerateNeeded()), this, SLOT(regenerateCersNeededSlot()));
}

void TRV_CFG_DestUAServerPluginClass::applyRenamedDefaults(const QString& oldName,
                                                           const QString& newName)
{
    SectionDefaults::applyRenamedDefaults(m_documentElement, oldName, newName);
}

bool TRV_CFG_DestUAServerPluginClass::generateCertificates(QDir& configurationFolder)
{
    // The generator can take a few seconds; the GUI thread waits for it.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct RestoreCursor
    {
        ~RestoreCursor() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    const bool issued = ApplicationCertificateIssuer::generateCertificates(
        m_documentElement, configurationFolder, &m_lastOutcome, m_documentPairs);
    // The issuer only reads the document: what it changed goes in here.
    const ApplicationCertificateIssuer::Outcome& out = m_lastOutcome;
    if (!out.hostName.isEmpty())
        S::setHostName(m_documentElement, out.hostName);
    if (!issued)
        return false;
    S::setOwnCertificate(m_documentElement, out.certificateFileName, out.keyFileName);
    if (!out.discoveryServerCertificate.isEmpty())
        S::setDiscoveryServerCertificate(m_documentElement, out.discoveryServerCertificate);
    if (!out.discoveryOk && S::discoveryRegistrationEnabled(m_documentElement)) {
        S::setDiscoveryRegistrationEnabled(m_documentElement, false);
        updatePageEnableStates();
    }
    // The exchange ran with this issue: its outcome is what the page tells.
    m_lastDiscoveryProblem = out.discoveryProblem;
    return true;
}

void TRV_CFG_DestUAServerPluginClass::rememberDocumentPair()
{
    // Adds without removing. If the section named a1 and a2 at load and b1 and b2 at an accepted
    // save, the list holds all four; repeated saves add nothing twice.
    for (const QString& name : ApplicationCertificateIssuer::namedPair(m_documentElement)) {
        if (!name.isEmpty() && !m_documentPairs.contains(name))
            m_documentPairs << name;
    }
}

void TRV_CFG_DestUAServerPluginClass::settlePairs(const QString& configurationFolder)
{
    const QStringList named = ApplicationCertificateIssuer::namedPair(m_documentElement);
    const OwnPairInstaller pairs(configurationFolder);
    QByteArray current;
    const QString namedCertificate = pairs.find(named.at(0));
    if (!namedCertificate.isEmpty())
        SafeFile::readRegularFile(namedCertificate, &current, nullptr, 1024 * 1024);
    QStringList problems;
    const QList<QByteArray> setAside = pairs.tidy(named + m_documentPairs, &problems);
    for (const QString& problem : problems)
        log(problem);
    for (const QByteArray& certificate : setAside) {
        if (certificate != current)
            DiscoveryTrustExchange::withdraw(certificate);
    }
    if (!setAside.isEmpty())
        log(QStringLiteral("%1 certificate(s) the configuration no longer names left own or "
                           "staged.")
                .arg(setAside.size()));
    pairs.pruneSuperseded(ApplicationCertificateIssuer::KeptSupersededPairs,
                          named + m_documentPairs);
}

bool TRV_CFG_DestUAServerPluginClass::installNamedPair(const QString& configurationFolder,
                                                       bool silent, bool issued)
{
    const QStringList named = ApplicationCertificateIssuer::namedPair(m_documentElement);
    const OwnPairInstaller pairs(configurationFolder);
    // A section that names no pair, or one that is nowhere (the server is
    // off after a failed issue), has nothing to put in place.
    const QString staged = QDir(pairs.stagedFolder()).filePath(named.at(0));
    const QString own = QDir(pairs.ownFolder()).filePath(named.at(0));
    if (named.at(0).isEmpty() || named.at(1).isEmpty() ||
        (!QFileInfo(own).isFile() && !QFileInfo(staged).isFile()))
        return true;
    QString problem;
    bool installed = false;
    if (!pairs.install(named.at(0), named.at(1), &problem, &installed)) {
        log(QStringLiteral("The certificate the configuration names cannot be put in place: %1")
                .arg(problem));
        CfgMessageBox::ShowError(tr("The configuration is not saved: the server's certificate "
                                    "cannot be put in place: %1.\nThe server keeps the "
                                    "certificate it has.")
                                     .arg(problem));
        return false;
    }
    if (installed)
        log(QStringLiteral("The new certificate %1 is in place.").arg(named.at(0)));
    if (!S::serverEnabled(m_documentElement) || !S::discoveryRegistrationEnabled(m_documentElement))
        return true;
    const DiscoveryTrustExchange::Result trust =
        DiscoveryTrustExchange::ensure(configurationFolder, own);
    if (!trust.discoveryServerCertificate.isEmpty())
        S::setDiscoveryServerCertificate(m_documentElement, trust.discoveryServerCertificate);
    // Without a discovery server on this computer a save that issued nothing
    // leaves the user's choice alone (the page's line says it is missing);
    // one that is there but cannot be given the certificate is switched off.
    if (trust.ok && !m_lastDiscoveryProblem.isEmpty()) {
        m_lastDiscoveryProblem.clear();
        updatePageStatus();
    } else if (!trust.ok && !trust.located && !issued) {
        m_lastDiscoveryProblem = trust.reason;
        updatePageStatus();
    } else if (!trust.ok) {
        S::setDiscoveryRegistrationEnabled(m_documentElement, false);
        m_lastDiscoveryProblem = trust.reason;
        updatePageEnableStates();
        updatePageStatus();
        if (!silent)
            CfgMessageBox::ShowWarning(
                tr("Discovery registration was switched off: %1.").arg(trust.reason));
    }
    return true;
}

bool TRV_CFG_DestUAServerPluginClass::certificatesNeedRegeneration()
{
    return ApplicationCertificateIssuer::certificatesNeedRegeneration(
        m_documentElement, configurationFolder(), m_documentPairs);
}

bool TRV_CFG_DestUAServerPluginClass::mayReplaceCertificate(
    const ApplicationCertificateIssuer::Fit& fit, bool silent)
{
    // A false result from this method means the old certificate stays in use: the callers then
    // neither issue one nor report a failure, and the server stays enabled.
    if (!fit.caSigned)
        return true;
    // A certificate of the company's CA is not replaced by a self-signed one
    // behind the user's back.
    if (silent) {
        log(QStringLiteral(
                "The certificate signed by a certificate authority is kept; it no longer "
                "fits: %1.")
                .arg(fit.detail));
        return false;
    }
    return CfgMessageBox::ShowWarning(
               tr("The server's certificate was signed by a certificate authority and no longer "
                  "fits: %1.\nReplace it by a new self-signed certificate?")
                   .arg(fit.detail),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

void TRV_CFG_DestUAServerPluginClass::reportIssue(const ApplicationCertificateIssuer::Fit& fit,
                                                  bool silent)
{
    // A first certificate changes nothing for clients; a replaced one does.
    if (!m_lastOutcome.replaced)
        return;
    if (silent) {
        log(QStringLiteral("A new application certificate was issued (thumbprint %1): %2.")
                .arg(m_lastOutcome.thumbprint, fit.detail));
        return;
    }
    // A warning: clients that trusted the previous certificate refuse the
    // server until they trust this one.
    CfgMessageBox::ShowWarning(
        tr("A new application certificate was issued: %1.\nThumbprint: %2\n"
           "Clients that trusted the previous certificate must trust the new one.")
            .arg(fit.detail, m_lastOutcome.thumbprint));
}

void TRV_CFG_DestUAServerPluginClass::reportCertificateFailure()
{
    log(QStringLiteral("The certificates generation failed."));
    QString text = tr("Security certificate generation failed.\nOPC UA client will be "
                      "disabled.",
                      "TRV_STRING_ID_02684");
    if (!m_lastOutcome.failure.isEmpty())
        text += QStringLiteral("\n\n") + m_lastOutcome.failure;
    CfgMessageBox::ShowError(text);
    // The section is changed before the page refreshes its enable states. The server stays off in
    // the document until it is enabled again.
    S::setServerEnabled(m_documentElement, false);
    updatePageEnableStates();
}

void TRV_CFG_DestUAServerPluginClass::updatePageStatus()
{
    if (!m_page)
        return;
    const DiscoveryTrustExchange::Layout layout = DiscoveryTrustExchange::locate();
    const QString found = layout.problem.isEmpty() ? layout.warning : layout.problem;
    m_page->setDiscoveryStatus(m_lastDiscoveryProblem.isEmpty() ? found : m_lastDiscoveryProblem);
    m_page->updateCertificateStatus();
}

void TRV_CFG_DestUAServerPluginClass::clearPendingRequests()
{
    // The requests end together, after a save the page did not refuse or when a loaded
    // configuration closes. A refused save must not come here, or its requests would be lost.
    m_certificatesRenewalPending = false;
    m_regenerationRequested = false;
    m_hostRefreshPending = false;
    m_renewalAsked = false;
}

void TRV_CFG_DestUAServerPluginClass::updatePageEnableStates()
{
    // The page can be missing here: during the first load the certificate work runs before the
    // page is created.
    if (m_page)
        m_page->updateEnableStates();
}

QString TRV_CFG_DestUAServerPluginClass::characterWarningText() const
{
    // Qt finds the translation by the exact source text, tabs and line breaks included, so any
    // edit here needs the same edit in the catalogues.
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

QString TRV_CFG_DestUAServerPluginClass::configurationName() const
{
    QString name;
    if (m_coreInterface)
        m_coreInterface->getConfigurationName(name);
    return name;
}

QString TRV_CFG_DestUAServerPluginClass::configurationFolder() const
{
    QString folder;
    if (m_coreInterface)
        m_coreInterface->getConfigurationsFolder(folder);
    return folder + QDir::separator() + configurationName();
}
