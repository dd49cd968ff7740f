#ifndef DISCOVERYTRUSTEXCHANGE_H
#define DISCOVERYTRUSTEXCHANGE_H

#include <QCoreApplication>
#include <QDir>
#include <QString>

// Mutual trust with the Local Discovery Server through the file system: its
// certificate into our trusted folder, our application certificate into its
// trust list. Both are named in the discovery server's ualds.ini: by the keys
// CertificateFile and TrustListPath, or, where those are absent, by the
// certificate store of today's discovery servers, CertificateStorePath (its
// own certificate in own/certs, its trust list in trusted/certs).
class DiscoveryTrustExchange
{
    Q_DECLARE_TR_FUNCTIONS(DiscoveryTrustExchange)

public:
    // Where the discovery server keeps its certificate and its trust list.
    struct Layout
    {
        QString settingsFile;
        QString certificate; // empty when the settings name none
        QString trustList;   // empty when the settings name none
        QString problem;     // for the user when the server cannot be reached; else empty
        QString warning;     // for the user when its certificate is expired or weak; else empty
        bool certificateUsable = false; // a regular file holding a certificate
    };
    static Layout locate();

    struct Result
    {
        bool ok = false;
        QString reason;               // for the user, when not ok
        bool copiedDiscovery = false; // the discovery server's certificate went into trusted
        bool listedOurs = false;      // our certificate went into its trust list
        bool located = false;         // its settings, certificate and trust list were found
        // The discovery server's certificate the section is to name (once it
        // is in trusted, whatever became of the other half); empty: leave the
        // section alone. The plug-in writes it (UAServerSection).
        QString discoveryServerCertificate;
    };

    // configurationFolder: the folder that holds PKI_SECURITY.
    // supersededCertificate: the certificate this one replaces (empty when
    // none); an identical copy of it leaves the trust list. Logs each
    // failure. Writes nothing into the document: the result says what to.
    static Result exchange(QDir& configurationFolder, const QString& applicationCertificatePath,
                           const QByteArray& supersededCertificate = QByteArray());

    // Makes sure of both halves for the certificate the section names now,
    // whether or not it was just issued: a copy missing on either side is put
    // back, nothing is withdrawn. Says what it did, or why it could not.
    static Result ensure(const QString& configurationFolder,
                         const QString& applicationCertificatePath);

    // Puts the certificate into the discovery server's trust list, when the
    // discovery server is there. True when it is in the list.
    static bool trust(const QString& certificatePath, QString* reason = nullptr);

    // Removes from the discovery server's trust list the files that hold
    // exactly this certificate, nothing else.
    static void withdraw(const QByteArray& certificate);
};

#endif // DISCOVERYTRUSTEXCHANGE_H
