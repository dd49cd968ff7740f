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
    // What the run learnt of the discovery server, as the user reads it.
    struct Discovery
    {
        QString disabledReason; // why registration was switched off during the run
        QString warning;        // what is wrong with the discovery server's certificate
    };

    // folder: the configuration's own folder, against which the stored
    // relative certificate paths are resolved.
    static QStringList lines(const QDomDocument& document, const QString& folder,
                             const Discovery& discovery = Discovery());
};

#endif // CONFIGURATIONSUMMARY_H
