#include "LanguageSwitcher.h"

#include "TRV_CFG_PluginInterface.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

const char* const LanguageSwitcher::English = "en";
const char* const LanguageSwitcher::German = "de";

LanguageSwitcher::LanguageSwitcher(TRV_CFG_PluginInterface* plugin, QObject* parent)
    : QObject(parent), m_plugin(plugin), m_language(QLatin1String(English))
{
}

LanguageSwitcher::~LanguageSwitcher()
{
    QCoreApplication::removeTranslator(&m_translator);
    QCoreApplication::removeTranslator(&m_qtTranslator);
}

bool LanguageSwitcher::isKnown(const QString& language)
{
    return language == QLatin1String(English) || language == QLatin1String(German);
}

QString LanguageSwitcher::catalogueFile(const QString& language)
{
    // The plug-in's own lookup: one catalogue for every part, named after the
    // plug-in, next to the program.
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("trv_dd_uaserver_%1.qm").arg(language.toLower()));
}

bool LanguageSwitcher::setLanguage(const QString& language)
{
    QCoreApplication::removeTranslator(&m_translator);
    // Qt's catalogue is a nicety (OK/Cancel and the like): without it those
    // few texts stay English.
    QCoreApplication::removeTranslator(&m_qtTranslator);
    if (language != QLatin1String(English) &&
        m_qtTranslator.load(QStringLiteral("qtbase_") + language.toLower(),
                            QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtTranslator);
    bool loaded = true;
    if (language != QLatin1String(English)) {
        loaded = m_translator.load(catalogueFile(language));
        if (loaded)
            QCoreApplication::installTranslator(&m_translator);
    }
    // For English the plug-in may answer that it has no catalogue: it then
    // drops its translator, which is the way back to the source texts.
    if (m_plugin) {
        const TRV_CFG_Result result = m_plugin->setLanguage(language);
        if (result != TRV_CFG_S_OK && language != QLatin1String(English))
            loaded = false;
    }
    if (!loaded) {
        QCoreApplication::removeTranslator(&m_translator);
        QCoreApplication::removeTranslator(&m_qtTranslator);
    }
    m_language = loaded ? language : QString::fromLatin1(English);
    emit languageChanged(m_language);
    return loaded;
}
