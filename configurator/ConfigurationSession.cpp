#include "ConfigurationSession.h"

#include "ConfigurationLock.h"
#include "ConfigurationStore.h"
#include "ConfiguratorCore.h"
#include "TRV_CFG_PluginInterface.h"

#include <QDir>
#include <QFileInfo>

// A configuration read and locked, not yet the plug-in's.
struct ConfigurationSession::Prepared
{
    QString folder;
    QDomDocument document;
    ConfigurationSource source;
    std::shared_ptr<ConfigurationLock> lock;
};

ConfigurationSession::ConfigurationSession(TRV_CFG_PluginInterface* plugin, ConfiguratorCore* core,
                                           QObject* parent)
    : QObject(parent), m_plugin(plugin), m_core(core)
{
    connect(m_core, SIGNAL(configurationChanged()), this, SLOT(coreChangedSlot()));
}

ConfigurationSession::~ConfigurationSession() = default;

void ConfigurationSession::initializePlugin()
{
    m_plugin->initialize(nullptr, m_core);
}

QWidget* ConfigurationSession::page()
{
    if (!m_pageTaken) {
        m_page = m_plugin->getWidget();
        m_pageTaken = true;
    }
    return m_page;
}

QString ConfigurationSession::name() const
{
    return m_open ? m_core->configurationName() : QString();
}

QString ConfigurationSession::folder() const
{
    return m_open ? m_core->configurationFolder() : QString();
}

bool ConfigurationSession::open(const QString& folder, QString* error)
{
    return prepare(folder, error) && openPrepared(error);
}

bool ConfigurationSession::prepare(const QString& folder, QString* error)
{
    discardPrepared();
    if (!ConfigurationStore::checkFolder(folder, error))
        return false;
    // Locked before it is read: no other configurator can save between the
    // reading and this session's own save.
    std::unique_ptr<Prepared> prepared(new Prepared);
    prepared->folder = folder;
    prepared->lock = ConfigurationLock::acquire(folder, error);
    if (!prepared->lock)
        return false;
    if (!ConfigurationStore::read(folder, &prepared->document, error, &prepared->source))
        return false;
    m_prepared = std::move(prepared);
    return true;
}

void ConfigurationSession::discardPrepared()
{
    m_prepared.reset();
}

QDomDocument ConfigurationSession::preparedDocument() const
{
    return m_prepared ? m_prepared->document : QDomDocument();
}

bool ConfigurationSession::openPrepared(QString* error)
{
    Q_ASSERT(!m_open);
    Q_ASSERT(m_prepared);
    if (!m_prepared)
        return false;
    const std::unique_ptr<Prepared> prepared = std::move(m_prepared);

    const QFileInfo info(QDir::cleanPath(QFileInfo(prepared->folder).absoluteFilePath()));
    m_document = prepared->document;
    m_source = prepared->source;
    m_lock = prepared->lock;
    m_core->setConfigurationsFolder(QDir::toNativeSeparators(info.absolutePath()));
    m_core->setConfigurationName(info.fileName());
    m_core->setBrowseStartDirectory(info.absolutePath());
    m_modified = false;
    // Completing the section may notify a change before the session counts as
    // open; the notification still marks the document modified.
    m_open = true;
    page();
    const TRV_CFG_Result result = m_plugin->loadConfiguration(&m_document);
    if (result != TRV_CFG_S_OK) {
        m_open = false;
        m_document = QDomDocument();
        m_source = ConfigurationSource();
        m_lock.reset();
        m_core->setConfigurationName(QString());
        if (error)
            *error = tr("The plug-in refused the configuration \"%1\" (result 0x%2).")
                         .arg(info.fileName(),
                              QStringLiteral("%1").arg(result, 8, 16, QLatin1Char('0')));
        return false;
    }
    m_plugin->showPage(nullptr);
    emit stateChanged();
    emit modifiedChanged(m_modified);
    return true;
}

ConfigurationSession::SaveResult ConfigurationSession::save(QString* error)
{
    Q_ASSERT(m_open);
    const QString folder = m_core->configurationFolder();
    // The plug-in's save may issue a certificate and puts the pair the
    // document names into own: a document that cannot be written is refused
    // first, so nothing is issued for it.
    if (!ConfigurationStore::canWrite(folder, error))
        return WriteFailed;
    const TRV_CFG_Result result = m_plugin->saveConfiguration(folder);
    if (result != TRV_CFG_S_OK) {
        if (error)
            *error = tr("The configuration \"%1\" was not saved: its settings are not valid.")
                         .arg(m_core->configurationName());
        return Refused;
    }
    m_saveNote.clear();
    if (!ConfigurationStore::write(folder, m_document, error, nullptr, m_source, &m_saveNote))
        return WriteFailed;
    setModified(false);
    return Saved;
}

bool ConfigurationSession::rename(const QString& newName, QString* error)
{
    Q_ASSERT(m_open);
    const QString oldName = m_core->configurationName();
    if (newName == oldName)
        return true;
    const QString configurations = m_core->configurationsFolder();
    if (!ConfigurationStore::isValidName(newName, error))
        return false;
    // A lock file cannot move with its folder: the lock is let go for the
    // move and taken again where the folder lands.
    m_lock.reset();
    if (!ConfigurationStore::rename(configurations, oldName, newName, error)) {
        // Another configurator may have taken the folder meanwhile: say so.
        QString lockError;
        m_lock = ConfigurationLock::acquire(m_core->configurationFolder(), &lockError);
        if (!m_lock && error)
            *error += QLatin1Char('\n') + lockError;
        return false;
    }
    m_core->setConfigurationName(newName);
    QString lockError;
    m_lock = ConfigurationLock::acquire(m_core->configurationFolder(), &lockError);
    if (!m_lock && error)
        *error = lockError;
    const QString before = m_document.toString(-1);
    m_plugin->configurationRenamed(oldName, newName);
    // The plug-in carries the rename into the document only; emptying and
    // refilling the page from the same document shows the new defaults. A
    // certificate that no longer fits is issued at the next save.
    hideAndClosePage();
    m_plugin->loadConfiguration(&m_document);
    m_plugin->showPage(nullptr);
    // The defaults that follow the name may have changed; a configuration
    // whose names the user set is as it was, and needs no save.
    if (m_document.toString(-1) != before)
        setModified(true);
    emit stateChanged();
    return true;
}

void ConfigurationSession::requestHostRefresh()
{
    Q_ASSERT(m_open);
    m_plugin->requestHostRefresh(nullptr);
    // The refresh happens when the configuration is saved.
    setModified(true);
}

void ConfigurationSession::close()
{
    if (!m_open)
        return;
    hideAndClosePage();
    m_open = false;
    m_document = QDomDocument();
    m_source = ConfigurationSource();
    m_lock.reset();
    m_core->setConfigurationName(QString());
    m_modified = false;
    emit stateChanged();
    emit modifiedChanged(false);
}

void ConfigurationSession::hideAndClosePage()
{
    // A page whose fields fail their checks refuses to hide; closing discards
    // its state anyway, and an emptied page hides without checks.
    const bool hidden = m_plugin->hidePage() == TRV_CFG_S_OK;
    m_plugin->closeConfiguration();
    if (!hidden)
        m_plugin->hidePage();
}

void ConfigurationSession::coreChangedSlot()
{
    if (m_open)
        setModified(true);
}

void ConfigurationSession::setModified(bool modified)
{
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}
