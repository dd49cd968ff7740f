#ifndef CHECKREPORTPROMETHEUS_H
#define CHECKREPORTPROMETHEUS_H

#include "ConfigurationsFolderCheck.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

// The checks as metrics in the text exposition format, for the node
// exporter's textfile collector. Every series has the label configuration;
// the certificate's times also thumbprint (SHA-1, as the PKI tree names
// files), the items' status item (its id). Names and values are the same in
// every language.
class CheckReportPrometheus
{
    Q_DECLARE_TR_FUNCTIONS(CheckReportPrometheus)

public:
    static QByteArray format(const QList<ConfigurationsFolderCheck::Result>& results);
    // Replaces file atomically, so the collector never reads half a file.
    static bool write(const QString& file, const QList<ConfigurationsFolderCheck::Result>& results,
                      QString* error);

    // A label value as the exposition format wants it: backslash, double
    // quote and line feed escaped.
    static QString escaped(const QString& value);
};

#endif // CHECKREPORTPROMETHEUS_H
