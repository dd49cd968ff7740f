#ifndef CONFIGURATIONSESSION_H
#define CONFIGURATIONSESSION_H

#include <QCoreApplication>
#include <QDomDocument>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class ConfiguratorCore;
class TRV_CFG_PluginInterface;

// One open configuration and the plug-in's part in it: open, save, rename and
// close call the plug-in in the host's order (loadConfiguration, showPage,
// saveConfiguration, hidePage, closeConfiguration). The document is written
// only when the plug-in accepts the save.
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
    TRV_CFG_PluginInterface* plugin() const { return m_plugin; }
    ConfiguratorCore* core() const { return m_core; }

    // Opens the configuration in folder (its parent becomes the
    // configurations folder). The session must be closed.
    bool open(const QString& folder, QString* error);
    // Makes a new configuration in configurationsFolder and opens it.
    bool create(const QString& configurationsFolder, const QString& name, QString* error);
    SaveResult save(QString* error);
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
    bool m_open = false;
    bool m_modified = false;
};

#endif // CONFIGURATIONSESSION_H
