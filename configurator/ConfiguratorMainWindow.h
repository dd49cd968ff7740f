#ifndef CONFIGURATORMAINWINDOW_H
#define CONFIGURATORMAINWINDOW_H

#include <QMainWindow>
#include <QString>

class ConfigurationSession;
class LanguageSwitcher;
class QLabel;

namespace Ui {
class ConfiguratorMainWindowClass;
}

// The configurator's window: the plug-in's page in the middle, a File menu
// for the configuration's life, the language under Settings, and Help. F1
// shows the configurator's help; inside the page, the topic the plug-in names
// for its page (getOnlineHelpKey), as a host offers it.
class ConfiguratorMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    ConfiguratorMainWindow(ConfigurationSession* session, LanguageSwitcher* languages,
                           QWidget* parent = nullptr);
    // Ends the open configuration without asking while the page still exists.
    ~ConfiguratorMainWindow() override;

    void setConfigurationsFolder(const QString& folder);
    QString configurationsFolder() const { return m_configurationsFolder; }

    // The menu entries past their dialogs. New and Open first make sure the
    // next configuration can be made or read (and lock it), then close the
    // open one (asking about unsaved changes), then open the next: a
    // configuration that cannot follow leaves the open one as it was. A
    // failure is reported in a message box and returns false.
    bool newConfiguration(const QString& name);
    bool openConfiguration(const QString& folder);
    bool saveConfiguration();
    bool renameConfiguration(const QString& newName);
    // False when the user keeps the configuration open (Cancel, or a save
    // that did not succeed).
    bool closeConfiguration();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // F1 while the focus is inside the plug-in's page opens the page's topic.
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void newSlot();
    void openSlot();
    void saveSlot();
    void renameSlot();
    void closeSlot();
    void refreshHostSlot();
    void checkSlot();
    void helpSlot();
    void pageHelpSlot();
    void englishSlot();
    void germanSlot();
    void sessionStateChangedSlot();
    void modifiedChangedSlot(bool modified);
    void languageChangedSlot(const QString& language);

private:
    // Asks about unsaved changes: true when the configuration may be closed
    // (saved, discarded or unchanged); saved tells whether it was saved.
    bool mayClose(bool* saved = nullptr);
    void fitToPage(QWidget* page);
    void switchLanguage(const QString& language);
    void updateTitle();
    void updateActions();

    Ui::ConfiguratorMainWindowClass* ui;
    ConfigurationSession* m_session;
    LanguageSwitcher* m_languages;
    QLabel* m_pFolderLabel;
    QString m_configurationsFolder;
};

#endif // CONFIGURATORMAINWINDOW_H
