#ifndef CONFIGURATIONSESSION_H
#define CONFIGURATIONSESSION_H

#include "ConfigurationReader.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class ConfigurationLock;
class ConfiguratorCore;
class TRV_CFG_PluginInterface;

// One open configuration and the plug-in's part in it: open, save, rename and
// close call the plug-in in the host's order (loadConfiguration, showPage,
// saveConfiguration, hidePage, closeConfiguration). The document is written
// only when the plug-in accepts the save. An open configuration is locked
// (ConfigurationLock) from the moment it is prepared until it is closed.
class ConfigurationSession : public QObject
{
    Q_OBJECT

public:
    enum SaveResult
    {
        Saved,
        Refused,    // the plug-in's validation refused; nothing written
        WriteFailed // accepted, but the file could not be replaced
    };

    ConfigurationSession(TRV_CFG_PluginInterface* plugin, ConfiguratorCore* core,
                         QObject* parent = nullptr);
    ~ConfigurationSession() override;

    // Start-up, before any configuration: hands the plug-in the core interface.
    void initializePlugin();
    // The plug-in's page (created by the plug-in on the first call).
    QWidget* page();

    bool isOpen() const { return m_open; }
    bool isModified() const { return m_modified; }
    QString name() const;
    QString folder() const;
    QDomDocument document() const { return m_document; }
    // What the last save had to tell beside its success (a document that
    // could not keep its encoding), else empty.
    QString saveNote() const { return m_saveNote; }
    TRV_CFG_PluginInterface* plugin() const { return m_plugin; }
    ConfiguratorCore* core() const { return m_core; }

    // Opens the configuration in folder (its parent becomes the
    // configurations folder): prepare, then openPrepared. The session must be
    // closed.
    bool open(const QString& folder, QString* error);
    // The first half of opening, which neither the open configuration nor
    // the plug-in sees: locks the configuration in folder and reads its
    // document. A later prepare replaces an earlier one.
    bool prepare(const QString& folder, QString* error);
    void discardPrepared();
    // The prepared document as it was read (null when none is prepared); the
    // plug-in changes it once it is opened.
    QDomDocument preparedDocument() const;
    // Hands the prepared configuration to the plug-in. The session must be
    // closed.
    bool openPrepared(QString* error);
    SaveResult save(QString* error);
    // Renames the open configuration's folder. Its lock is let go for the
    // move and taken again in the new place; should another configurator
    // take it in between, the rename still stands, the session keeps the
    // configuration open unlocked and error tells (true is returned). A
    // rename that fails returns false with the reason, and with the lock's
    // when it could not be taken back in the old place either.
    bool rename(const QString& newName, QString* error);
    void requestHostRefresh();
    // Ends the configuration without saving; unsaved changes are lost.
    void close();

signals:
    void modifiedChanged(bool modified);
    // Opened, closed or renamed.
    void stateChanged();

private slots:
    void coreChangedSlot();

private:
    struct Prepared;

    void setModified(bool modified);
    // The plug-in's end of a configuration: hidePage, then closeConfiguration.
    void hideAndClosePage();

    TRV_CFG_PluginInterface* m_plugin;
    ConfiguratorCore* m_core;
    // Once handed out the page belongs to whoever holds it; the plug-in is not
    // asked again, as its pointer may be gone by then.
    QPointer<QWidget> m_page;
    bool m_pageTaken = false;
    QDomDocument m_document;
    // The bytes m_document was read from, which a save keeps where nothing changed.
    ConfigurationSource m_source;
    QString m_saveNote;
    std::shared_ptr<ConfigurationLock> m_lock;
    std::unique_ptr<Prepared> m_prepared;
    bool m_open = false;
    bool m_modified = false;
};

#endif // CONFIGURATIONSESSION_H
