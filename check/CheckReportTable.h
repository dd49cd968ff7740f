#ifndef CHECKREPORTTABLE_H
#define CHECKREPORTTABLE_H

#include "ConfigurationsFolderCheck.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

// The checks of a configurations folder as text for people: every
// configuration's report, then one table row per configuration with its
// errors, warnings and how long its certificate lasts. In the current language.
class CheckReportTable
{
    Q_DECLARE_TR_FUNCTIONS(CheckReportTable)

public:
    static QString format(const QString& folder,
                          const QList<ConfigurationsFolderCheck::Result>& results,
                          const QDateTime& now);
    // The summary table alone.
    static QString table(const QList<ConfigurationsFolderCheck::Result>& results,
                         const QDateTime& now);
};

#endif // CHECKREPORTTABLE_H
