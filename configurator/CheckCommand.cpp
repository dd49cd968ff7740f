/*
 * Runs the configuration check without a window. The platform defaults and the language are set
 * first, then the document is read and checked, and the report goes to one stream as JSON or text
 * while messages go to the other.
 */
#include "CheckCommand.h"

#include "CheckReportJson.h"
#include "CheckReportText.h"
#include "ConfigurationCheck.h"
#include "ConfigurationStore.h"
#include "LanguageSwitcher.h"
#include "PlatformDefaults.h"

#include <QDir>
#include <QDomDocument>

int CheckCommand::run(const QString& folder, bool json, const QString& language)
{
    // The discovery server is found where the plug-in would look for it.
    PlatformDefaults::apply(QCoreApplication::applicationDirPath());
    LanguageSwitcher languages(nullptr);
    if (!languages.setLanguage(language))
        m_err << tr("The language catalogue %1 is missing; the texts stay English.")
                     .arg(QDir::toNativeSeparators(LanguageSwitcher::catalogueFile(language)))
              << "\n";

    QDomDocument document;
    QString error;
    // Nothing reaches m_out when the read fails, so a script gets a whole report or none.
    if (!ConfigurationStore::read(folder, &document, &error)) {
        m_err << error << "\n";
        m_err.flush();
        return Unreadable;
    }
    const CheckReport report = ConfigurationCheck::run(folder, document);
    if (json)
        m_out << QString::fromUtf8(CheckReportJson::format(report));
    else
        m_out << CheckReportText::format(report);
    m_out.flush();
    return report.hasErrors() ? ErrorsFound : NoErrors;
}
