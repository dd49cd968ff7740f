#ifndef BATCHIMPORTCOMMAND_H
#define BATCHIMPORTCOMMAND_H

#include "BatchConfigurations.h"

#include <CertificateDetails.h>
#include <RevocationList.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTextStream>

// --import-signed DIR IN: the certificates a company's authority signed for
// the configurations in DIR, matched to each by the public key of its key,
// checked as the certificate manager's "Import from CA..." checks them and
// installed with their issuers and revocation lists. The files keep the
// running server's rule: the new pair goes into own beside the old one, then
// the document naming it is written; a configuration whose import fails is
// left as it was.
class BatchImportCommand
{
    Q_DECLARE_TR_FUNCTIONS(BatchImportCommand)

public:
    enum ExitCode
    {
        AllInstalled = 0,
        Failure = 1, // bad folder
        SomeRefused = 4
    };

    BatchImportCommand(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    int run(const QString& folder, const QString& inputFolder);

private:
    struct Signed
    {
        CertificateDetails certificate;
        QString file;
        bool matched = false; // its key is a configuration's
    };
    enum Outcome
    {
        Installed,
        Unchanged, // the configuration already names it
        Refused
    };

    bool readInput(const QString& inputFolder, QString* error);
    Outcome importInto(const BatchConfigurations::Entry& entry, QString* text);
    // The check of the manager's import: empty when leaf may be the server's.
    QString refusal(const CertificateDetails& leaf, const BatchConfigurations::Identity& identity,
                    const QString& pkiFolder, int securityFlags, QList<CertificateDetails>* chain,
                    QList<RevocationList>* lists) const;

    QTextStream& m_out;
    QTextStream& m_err;
    QList<Signed> m_certificates;
    QList<RevocationList> m_lists;
    QDateTime m_now;
};

#endif // BATCHIMPORTCOMMAND_H
