#ifndef OWNCERTIFICATEISSUER_H
#define OWNCERTIFICATEISSUER_H

#include "TRV_CM_Widgets_global.h"

#include <CertificateGeneratorRun.h>
#include <QByteArray>
#include <QList>

#include <QString>
#include <QStringList>

// Issues a new application certificate with the certificate generator (one
// CertificateGeneratorRun), or takes one a certificate authority signed, and
// stages the pair in the staged folder of a PKI folder (OwnPairInstaller). own is never touched
// here: the server keeps the pair the saved document names until a save that names the new one is
// accepted, and only then does the new pair go into own. At most one pair waits in staged; a new
// one replaces it once it is complete and verified, and any failure leaves staged as it was.
class TRV_CM_WIDGETS_EXPORT OwnCertificateIssuer
{
public:
    enum Status
    {
        Issued,
        GeneratorMissing,
        GeneratorNotStarted,
        GeneratorTimedOut,
        GeneratorFailed,  // non-zero exit or an -error line
        IncompleteOutput, // not exactly one certificate and one key in the store
        InstallFailed,    // the files could not be staged; staged is as it was
        RestoreFailed     // and a file of staged could not be put back: detail names it
    };

    struct Result
    {
        Status status = GeneratorMissing;
        QString detail; // the generator's message, a path, ...
        QString reason; // why a file could not be written or put back
        QString certificateFileName;
        QString privateKeyFileName;
        // Staged, but these files that waited in staged before could not be
        // removed (each with the system's reason).
        QStringList leftOver;
    };

    static QString generatorPath();
    // The generator's path as a message names it (or why there is none).
    static QString whereGeneratorIs(const QString& generator);
    // What the generator is asked for: hostNames are the server's, the first
    // one the subject's; all of them, this computer's short and full name and
    // its interface addresses (HostNames::certificateNames) go into the
    // subject alternative names. Holds the private-key password.
    static CertificateGeneratorContract::Parameters
    parameters(const QString& storePath, const QString& serverName, const QStringList& hostNames);

    // hostNames: the server's, the first one in the subject; the subject
    // alternative names as parameters() has them.
    static Result issue(const QString& pkiFolder, const QString& serverName,
                        const QStringList& hostNames);
    // How a run of the generator that did not issue is told in this
    // issuer's statuses.
    static Result failure(const CertificateGeneratorRun::Result& run);

    // Stages a certificate issued for the key at privateKeyPath (a CA's
    // answer to a request) under certificateFileName, with a copy of that key
    // named like it (.pem): the pair waits in staged like an issued one.
    static Result stageCertificate(const QString& pkiFolder, const QByteArray& certificateDer,
                                   const QString& certificateFileName,
                                   const QString& privateKeyPath);

    // Where a new pair waits: <pkiFolder>/staged.
    static QString stagedFolder(const QString& pkiFolder);
};

#endif // OWNCERTIFICATEISSUER_H
