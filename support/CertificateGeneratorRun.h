#ifndef CERTIFICATEGENERATORRUN_H
#define CERTIFICATEGENERATORRUN_H

#include "CertificateGeneratorContract.h"

#include <QByteArray>
#include <QString>

// One run of the certificate generator that issues a pair, for every issuer:
// the generator is located, gets a private store of its own (nothing left
// over or put there by someone else can be taken for the new pair), the
// contract's arguments and the contract's deadline, and what it leaves is
// checked before anyone uses it: one DER certificate (*.der), self-signed,
// and one PEM key (*.pem) that opens with the password and belongs to it,
// both plain files. What to issue, where it goes and what the user is told
// stay with the issuer.
class CertificateGeneratorRun
{
public:
    enum Status
    {
        Issued,
        GeneratorMissing,
        StoreFailed,      // no private store: detail says why
        ArgumentsRefused, // a value cannot go on the command line: detail says which
        NotStarted,       // detail: the system's reason
        TimedOut,
        Failed,        // a non-zero exit, a crash or an -error line (detail, empty when none)
        NoCertificate, // fault says what is wrong with certs/
        NoKey,         // fault says what is wrong with private/
        NoRequest      // the request named (path) is missing or unreadable (detail)
    };
    // What is wrong with what the generator left.
    enum Fault
    {
        NoFault,
        NoFile,            // path: the folder
        SeveralFiles,      // path: the folder; files: how many
        NotPlainFile,      // path: the entry (a link, a folder, ...)
        WrongSuffix,       // path: the file
        NotDerCertificate, // path: the file
        NotSelfSigned,     // path: the file
        KeyUnusable        // path: the file; detail: why (CertificatePairCheck's words)
    };

    struct Result
    {
        Status status = GeneratorMissing;
        QString generator; // the generator's path; empty when its variable is unset
        QString detail;
        int exitCode = -1;
        Fault fault = NoFault;
        QString path;
        int files = 0;
        // When issued: the files' names in the store and their bytes.
        QString certificateFileName;
        QString keyFileName;
        QByteArray certificate;
        QByteArray key;
        // When a request was made: its PEM.
        QByteArray request;
        bool issued() const { return status == Issued; }
    };

    // Where the generator is (CertificateGeneratorContract::GeneratorLocation
    // with its variables expanded); empty when a variable is unset.
    static QString generatorPath();

    // parameters.storePath is replaced by the run's private store; the key
    // is checked with parameters.password.
    static Result issue(CertificateGeneratorContract::Parameters parameters);
    // The same run for a certificate signing request for the key at
    // privateKeyPath; status Issued with the request's PEM in request.
    static Result request(CertificateGeneratorContract::Parameters parameters,
                          const QString& privateKeyPath);
};

#endif // CERTIFICATEGENERATORRUN_H
