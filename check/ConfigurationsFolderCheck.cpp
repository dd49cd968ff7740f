/*
 * Checks one configuration, or each configuration directly below a folder, and turns the end of a
 * certificate into the seconds or days left. Whether the folder itself holds the document decides
 * which of the two it is. A document that cannot be read ends the run when the folder is itself
 * the configuration, but becomes an error item in that configuration's report when the folder
 * holds several. The two time methods work on a finished report and take the current moment from
 * the caller.
 */
#include "ConfigurationsFolderCheck.h"

#include "ConfigurationCheck.h"
#include "ConfigurationStore.h"

#include <UAServerSection.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace {

const qint64 SecondsPerDay = 24 * 60 * 60;

bool holdsDocument(const QString& folder)
{
    return QFileInfo::exists(ConfigurationStore::documentPath(folder));
}

// The check reads the server section only and changes nothing: the rest of
// the document is passed over in the one streaming pass that checks it.
bool readForCheck(const QString& folder, QDomDocument* document, QString* error)
{
    return ConfigurationStore::readSection(folder, UAServerSection::GW410, document, error);
}

} // namespace

bool ConfigurationsFolderCheck::run(const QString& folder, QList<Result>* results, bool* many,
                                    QString* error)
{
    // Each return of false below leaves results empty and many false; many turns true only at the
    // very end.
    results->clear();
    *many = false;
    if (!ConfigurationStore::checkFolder(folder, error))
        return false;
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    // A document in the folder itself settles the matter: its sub-folders are then not looked at,
    // even if some hold documents too.
    if (holdsDocument(folder)) {
        QDomDocument document;
        if (!readForCheck(folder, &document, error))
            return false;
        *results << Result{QDir(absolute).dirName(), ConfigurationCheck::run(folder, document)};
        return true;
    }

    const QFileInfo info(absolute);
    // Without this test a folder that may not be listed would look empty and be reported as
    // holding no configuration.
    if (!info.isReadable() || !info.isExecutable()) {
        *error = tr("The folder \"%1\" cannot be read: its contents are not listed to this user.")
                     .arg(QDir::toNativeSeparators(absolute));
        return false;
    }
    const QFileInfoList entries =
        QDir(absolute).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString sub = entry.absoluteFilePath();
        if (!holdsDocument(sub))
            continue;
        Result result;
        result.name = entry.fileName();
        QDomDocument document;
        QString reason;
        // The reason goes into this configuration's report and not into error, so the loop carries
        // on with the next folder.
        if (readForCheck(sub, &document, &reason)) {
            result.report = ConfigurationCheck::run(sub, document);
        } else {
            result.report.folder = sub;
            result.report.add(DocumentReadable, CheckReport::Error, tr("Configuration document"),
                              reason,
                              tr("Restore %1 from a backup, or open the configuration in the "
                                 "configurator and save it again.")
                                  .arg(QLatin1String(ConfigurationStore::DocumentFileName)));
        }
        *results << result;
    }
    if (results->isEmpty()) {
        // The reader names what is missing, as for one configuration.
        QDomDocument document;
        ConfigurationStore::read(folder, &document, error);
        *error += QLatin1Char(' ') +
                  tr("Nor is it a configurations folder: none of its folders holds one.");
        return false;
    }
    *many = true;
    return true;
}

bool ConfigurationsFolderCheck::secondsLeft(const CheckReport& report, const QDateTime& now,
                                            qint64* seconds)
{
    // On false, seconds keeps the value the caller gave it.
    if (!report.card.hasCertificate || !report.card.validTo.isValid())
        return false;
    *seconds = now.secsTo(report.card.validTo);
    return true;
}

bool ConfigurationsFolderCheck::daysLeft(const CheckReport& report, const QDateTime& now,
                                         qint64* days)
{
    qint64 seconds = 0;
    if (!secondsLeft(report, now, &seconds))
        return false;
    // Rounded down, also below zero.
    *days =
        seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
    return true;
}
