#ifndef CHECKCOMMAND_H
#define CHECKCOMMAND_H

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

class ConfiguratorOptions;

// configurator --check FOLDER [--json | --nagios] [--prometheus FILE]: reads
// the configuration as it is on disk, checks it and prints the report and the
// connection card (text or one JSON object) to standard output. FOLDER may be
// a configurations folder: every configuration in it is checked, and a
// summary table (a JSON array) follows. Loads no plug-in; writes nothing but
// the metrics file when one is asked for.
class CheckCommand
{
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    enum ExitCode
    {
        NoErrors = 0,   // warnings may have been found
        Unreadable = 1, // the folder or its document cannot be read, or the metrics not written
        ErrorsFound = 4
    };

    CheckCommand(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    // Texts follow options.language (JSON keys, ids and metrics stay). With
    // --nagios the exit code is the monitoring state, 0 to 3.
    int run(const ConfiguratorOptions& options);

    // A refused command line the way a monitoring system reads it, for
    // --nagios: the UNKNOWN line and the usage on standard output, exit code 3.
    int refuse(const QString& error, const QString& program);

private:
    QTextStream& m_out;
    QTextStream& m_err;
};

#endif // CHECKCOMMAND_H
