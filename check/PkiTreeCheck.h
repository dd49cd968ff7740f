#ifndef PKITREECHECK_H
#define PKITREECHECK_H

#include "CheckReport.h"

#include <CertificateDetails.h>

#include <QCoreApplication>
#include <QDomElement>
#include <QFileInfo>
#include <QList>
#include <QString>

// The PKI tree's part of the configuration check: the folders the server
// needs, links that lead outside the configuration folder, entries the server
// cannot use, and trusted certificates it would refuse. Reads, never writes;
// never opens anything but a plain file.
class PkiTreeCheck
{
    Q_DECLARE_TR_FUNCTIONS(PkiTreeCheck)

public:
    // An entry of a PKI folder as the check read it.
    struct File
    {
        QString path;
        QString problem; // why it is no certificate; empty when it is one
        CertificateDetails details;
    };

    // Every entry of folder; none when the folder is missing.
    static QList<File> readFolder(const QString& folder);

    struct Input
    {
        QString folder;                 // the configuration's folder, absolute and clean
        QDomElement root;               // the document element
        bool certificateTokens = false; // user certificates are accepted
        bool sha256Policies = false;    // a policy that needs SHA-256 is offered
        QList<File> trusted;            // readFolder of PKI_SECURITY/trusted
    };

    // Appends pki.folders, pki.links, pki.stray and pki.trusted, in that order.
    static void check(const Input& input, CheckReport* report);

    // Appends certificate.key-mode: whether others may read or write the
    // private key, or write the folders that hold it (they could swap it).
    static void checkKeyMode(const QString& keyFile, const QString& ownFolder, CheckReport* report);

private:
    static File readFile(const QFileInfo& entry);
    // A certificate (.der) and the key (.pem) of one base name that open with
    // the server's password and match.
    static bool isReplacedPair(const QList<QFileInfo>& entries);
};

#endif // PKITREECHECK_H
