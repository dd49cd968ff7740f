/*
 * Runs the configuration check from the command line and turns its results into one output format
 * and an exit code. run() sets the defaults and the language, checks the folder, writes the
 * metrics file if one is asked for, and then prints for Nagios, as JSON, as a table or as plain
 * text. The metrics file comes on top of the chosen format, and failing to write it changes the
 * exit code without holding back the report.
 */
#include "CheckCommand.h"

#include "CheckReportJson.h"
#include "CheckReportNagios.h"
#include "CheckReportPrometheus.h"
#include "CheckReportTable.h"
#include "CheckReportText.h"
#include "ConfigurationsFolderCheck.h"
#include "ConfiguratorOptions.h"
#include "LanguageSwitcher.h"
#include "PlatformDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

int CheckCommand::run(const ConfiguratorOptions& options)
{
    // The discovery server is found where the plug-in would look for it.
    PlatformDefaults::apply(QCoreApplication::applicationDirPath());
    // Set before the check, so that texts translated from here on follow the chosen language. A
    // missing catalogue only gives a warning, and the check goes on.
    LanguageSwitcher languages(nullptr);
    if (!languages.setLanguage(options.language))
        m_err << tr("The language catalogue %1 is missing; the texts stay English.")
                     .arg(QDir::toNativeSeparators(
                         LanguageSwitcher::catalogueFile(options.language)))
              << "\n";

    QList<ConfigurationsFolderCheck::Result> results;
    bool many = false;
    QString error;
    if (!ConfigurationsFolderCheck::run(options.checkFolder, &results, &many, &error)) {
        // In Nagios mode the failure goes to standard output as a state line, with the Unknown
        // exit code, instead of to the error stream.
        if (options.nagios) {
            m_out << CheckReportNagios::unknown(error);
            m_out.flush();
            return CheckReportNagios::Unknown;
        }
        m_err << error << "\n";
        m_err.flush();
        return Unreadable;
    }
    // One moment for every configuration, so their days left compare.
    const QDateTime now = QDateTime::currentDateTimeUtc();

    bool written = true;
    if (!options.prometheusFile.isEmpty()) {
        written = CheckReportPrometheus::write(options.prometheusFile, results, &error);
        if (!written) {
            m_err << error << "\n";
            m_err.flush();
        }
    }

    bool errors = false;
    for (const ConfigurationsFolderCheck::Result& result : results)
        errors = errors || result.report.hasErrors();

    // Tested before json, so with both options set the Nagios line is printed and no JSON.
    if (options.nagios) {
        const CheckReportNagios::Outcome outcome =
            CheckReportNagios::format(results, options.warningDays, options.criticalDays, now);
        // The state stays true; a missing metrics file is said on top of it.
        m_out << (written ? outcome.line : CheckReportNagios::unknown(error) + outcome.line);
        m_out.flush();
        return written ? outcome.state : CheckReportNagios::Unknown;
    }
    if (options.json) {
        // The shape follows many, not the number of results: an array when it is set, otherwise a
        // single object.
        if (many) {
            QJsonArray array;
            for (const ConfigurationsFolderCheck::Result& result : results)
                array.append(CheckReportJson::toObject(result.report));
            m_out << QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
        } else {
            // constFirst() needs a non-empty list, so this and the text branch below rely on a
            // successful folder check with many unset leaving a result.
            m_out << QString::fromUtf8(CheckReportJson::format(results.constFirst().report));
        }
    } else if (many) {
        m_out << CheckReportTable::format(options.checkFolder, results, now);
    } else {
        m_out << CheckReportText::format(results.constFirst().report);
    }
    m_out.flush();
    // A metrics file that was not written outranks errors found: the exit code is then 1, not 4,
    // although the report has been printed in full.
    if (!written)
        return Unreadable;
    return errors ? ErrorsFound : NoErrors;
}

int CheckCommand::refuse(const QString& error, const QString& program)
{
    m_out << CheckReportNagios::usage(error, program);
    m_out.flush();
    return CheckReportNagios::Unknown;
}
