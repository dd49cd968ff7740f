#ifndef OWNCERTIFICATEISSUER_H
#define OWNCERTIFICATEISSUER_H

#include "TRV_CM_Widgets_global.h"

#include <CertificateGeneratorContract.h>
#include <QByteArray>
#include <QList>

#include <QString>
#include <QStringList>

// Issues a new application certificate with the certificate generator and puts
// it into the own folder of a PKI folder. The previous pair is set aside into
// the superseded folder only when the new pair is complete and verified; any
// failure leaves own as it was.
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
        InstallFailed,    // the files could not be put into own; own is as it was
        RestoreFailed     // and a file of own could not be put back: detail names it
    };

    struct Result
    {
        Status status = GeneratorMissing;
        QString detail; // the generator's message, a path, ...
        QString reason; // why a file could not be written or put back
        QString certificateFileName;
        QString privateKeyFileName;
        // Issued, but these files of the previous pair could not be set aside
        // (each with the system's reason).
        QStringList leftOver;
    };

    static QString generatorPath();
    // The generator's path as a message names it (or why there is none).
    static QString whereGeneratorIs(const QString& generator);
    // What the generator is asked for: hostNames are the server's, the first
    // one the subject's; all of them and this computer's name go into the
    // subject alternative names. Holds the private-key password.
    static CertificateGeneratorContract::Parameters
    parameters(const QString& storePath, const QString& serverName, const QStringList& hostNames);

    // hostNames: the server's, the first one in the subject; all of them and
    // this computer's name in the subject alternative names.
    static Result issue(const QString& pkiFolder, const QString& serverName,
                        const QStringList& hostNames);

    // Puts a certificate issued for the key already in own (a CA's answer to
    // a request) into own under certificateFileName, then sets the other
    // certificates and keys there aside; the key file stays.
    static Result installCertificate(const QString& pkiFolder, const QByteArray& certificateDer,
                                     const QString& certificateFileName,
                                     const QString& privateKeyFileName);

private:
    struct NewFile
    {
        QString name;
        QByteArray data;
        bool privateKey;
    };
    // Writes the files into own, verified, and then moves every other
    // certificate and key but keep into the superseded folder; on failure
    // own is as it was.
    static Result install(const QString& pkiFolder, const QList<NewFile>& files,
                          const QStringList& keep);
};

#endif // OWNCERTIFICATEISSUER_H
