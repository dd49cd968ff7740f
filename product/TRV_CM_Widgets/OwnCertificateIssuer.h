#ifndef OWNCERTIFICATEISSUER_H
#define OWNCERTIFICATEISSUER_H

#include "TRV_CM_Widgets_global.h"

#include <QString>
#include <QStringList>

// Issues a new application certificate with the certificate generator and puts
// it into the own folder of a PKI folder. The previous pair is replaced only
// when the new pair is complete; any failure leaves own as it was.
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
        RestoreFailed     // and the previous pair could not go back: it is kept in detail
    };

    struct Result
    {
        Status status = GeneratorMissing;
        QString detail; // the generator's message, a path, ...
        QString certificateFileName;
        QString privateKeyFileName;
    };

    static QString generatorPath();
    static QString commonName(const QString& serverName);
    // The subject as the generator receives it: the pattern's quotes kept only
    // around a value holding a '/' or starting with a quote or a blank.
    static QString subjectArgument(const QString& serverName, const QString& hostName);
    static QString applicationUri(const QString& serverName, const QString& hostName);
    // The generator's arguments for a store; contains the private-key password.
    static QStringList arguments(const QString& storePath, const QString& serverName,
                                 const QString& hostName);

    static Result issue(const QString& pkiFolder, const QString& serverName,
                        const QString& hostName);

private:
    static Result install(const QString& pkiFolder, const QString& certificate, const QString& key);
};

#endif // OWNCERTIFICATEISSUER_H
