#ifndef CHECKCOMMAND_H
#define CHECKCOMMAND_H

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

// configurator --check FOLDER [--json]: reads the configuration as it is on
// disk, checks it and prints the report and the connection card (text or one
// JSON object) to standard output. Loads no plug-in and writes nothing.
class CheckCommand
{
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    enum ExitCode
    {
        NoErrors = 0,   // warnings may have been found
        Unreadable = 1, // the folder or its document cannot be read
        ErrorsFound = 4
    };

    CheckCommand(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    // language: en or de, for the report's texts (JSON keys and ids stay).
    int run(const QString& folder, bool json, const QString& language);

private:
    QTextStream& m_out;
    QTextStream& m_err;
};

#endif // CHECKCOMMAND_H
