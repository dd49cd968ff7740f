#ifndef LANGUAGESWITCHER_H
#define LANGUAGESWITCHER_H

#include <QObject>
#include <QString>
#include <QTranslator>

class TRV_CFG_PluginInterface;

// Switches the user interface language of the program and of the plug-in
// together. English is the source language: switching to it removes the
// program's translator, and the plug-in drops or empties its own.
class LanguageSwitcher : public QObject
{
    Q_OBJECT

public:
    static const char* const English; // "en"
    static const char* const German;  // "de"

    explicit LanguageSwitcher(TRV_CFG_PluginInterface* plugin, QObject* parent = nullptr);
    ~LanguageSwitcher() override;

    static bool isKnown(const QString& language);
    // The catalogue the program and the plug-in load for a language.
    static QString catalogueFile(const QString& language);

    // False (and English texts) when the language's catalogue is missing.
    bool setLanguage(const QString& language);
    QString language() const { return m_language; }

signals:
    void languageChanged(const QString& language);

private:
    QTranslator m_qtTranslator; // Qt's own texts: standard buttons, file dialogs
    TRV_CFG_PluginInterface* m_plugin;
    QTranslator m_translator;
    QString m_language;
};

#endif // LANGUAGESWITCHER_H
