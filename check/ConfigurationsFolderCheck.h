#ifndef CONFIGURATIONSFOLDERCHECK_H
#define CONFIGURATIONSFOLDERCHECK_H

#include "CheckReport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

// The configuration check over a folder that is either one configuration (it
// holds the configuration document) or a configurations folder: then every
// sub-folder holding a document is checked, in the order of their names. A
// configuration whose document cannot be read is reported with one error
// item, so that one broken configuration does not hide the others.
class ConfigurationsFolderCheck
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationsFolderCheck)

public:
    // The item of a configuration whose document cannot be read.
    static constexpr const char* DocumentReadable = "configuration.document";

    struct Result
    {
        QString name; // the configuration's folder name
        CheckReport report;
    };

    // False with the reason when folder cannot be read or holds no
    // configuration. many: whether folder is a configurations folder.
    static bool run(const QString& folder, QList<Result>* results, bool* many, QString* error);

    // Seconds until the certificate ends (negative once it has), when the
    // card names one.
    static bool secondsLeft(const CheckReport& report, const QDateTime& now, qint64* seconds);
    // Whole days left, rounded down: -1 the day after it ended.
    static bool daysLeft(const CheckReport& report, const QDateTime& now, qint64* days);
};

#endif // CONFIGURATIONSFOLDERCHECK_H
