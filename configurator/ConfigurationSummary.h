#ifndef CONFIGURATIONSUMMARY_H
#define CONFIGURATIONSUMMARY_H

#include <QDomDocument>
#include <QString>
#include <QStringList>

// A short account of the OPC UA server section of a saved configuration, for
// standard output after a headless completion. The labels stay English so
// that scripts can read them.
class ConfigurationSummary
{
public:
    // folder: the configuration's own folder, against which the stored
    // relative certificate paths are resolved.
    static QStringList lines(const QDomDocument& document, const QString& folder);
};

#endif // CONFIGURATIONSUMMARY_H
