#ifndef STANDINGENERATOR_H
#define STANDINGENERATOR_H

#include <QString>

// Writes a shell script where the plug-in looks for the certificate generator
// (<commonFiles>/OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe)
// and points COMMONPROGRAMFILES at commonFiles.
class StandInGenerator
{
public:
    enum Behaviour
    {
        Issues,         // the real generator's pair, each run under a new name
        IssuesNoKey,    // only the certificate
        IssuesTwoCerts, // two certificates and a key
        ExitsWithoutFiles,
        Hangs,            // sleeps well past the plug-in's wait
        IssuesJunk,       // a "certificate" and a "key" that are text
        IssuesEmptyFiles, // both files empty
        IssuesLinks,      // links to /etc/passwd and /etc/shadow
        IssuesForeignKey, // a real certificate with the key of another one
        FloodsOutput,     // prints without end until it is killed
        // -command request: a certificate signing request made with the
        // openssl command from -privateKeyFilePath (opened with -pw), the
        // -subjectName, the -applicationUri and the -domainNames.
        Requests,
        RequestsForAnotherKey, // the same, for a key of its own
        RequestsNothing,       // exits 0 without naming a request
    };

    // Every run appends its arguments, one a line, to <commonFiles>/arguments.txt
    // and then a line "--".
    static QString install(const QString& commonFiles, Behaviour behaviour);
    static QString argumentsFile(const QString& commonFiles);
    // The folder holding the real generator of this build.
    static QString realCommonFiles();
    static QString generatorPath(const QString& commonFiles);
};

#endif // STANDINGENERATOR_H
