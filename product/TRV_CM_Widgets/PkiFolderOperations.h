#ifndef PKIFOLDEROPERATIONS_H
#define PKIFOLDEROPERATIONS_H

#include "PkiFolderIndex.h"
#include "TRV_CM_Widgets_global.h"

#include <CertificateChainVerifier.h>
#include <CertificateDetails.h>

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

// A certificate of own or staged with its private key.
struct PkiOwnPair
{
    QString certificatePath;
    QString privateKeyPath;
    bool staged = false;
};

// What an operation of PkiFolderOperations did.
struct PkiOperationResult
{
    // What was asked for was done (a No to a question is no failure).
    bool done = false;
    // Why not, or what failed: an error box. Else information, when
    // there is something to say.
    QString error;
    QString information;
    // The files written, moved or removed: the lists follow them.
    QStringList changed;
    // The own pair's folders changed.
    bool ownChanged = false;
    // The tab to show (a Folder; -1: the one shown), and the file to
    // select there.
    int tab = -1;
    QString shown;
    // A new pair waits in staged under these names.
    QString stagedCertificate;
    QString stagedKey;
    // A certificate request, when one was made.
    QByteArray request;
};

// What the certificate manager does to a PKI folder: trust, reject, delete,
// the imports, a new own pair, the request and the import of the pair a
// certificate authority signed, the export. No widget and no message box:
// whoever runs an operation answers its questions (ask) and shows its result;
// the index learns every file an operation writes, moves or removes.
class TRV_CM_WIDGETS_EXPORT PkiFolderOperations
{
    Q_DECLARE_TR_FUNCTIONS(PkiFolderOperations)
public:
    using Folder = PkiFolderIndex::Folder;

    // Who the server is, as its configuration says.
    struct Identity
    {
        QString serverName;
        // As a certificate carries it.
        QString applicationUri;
        // The endpoint's host first, then the further names clients dial.
        QStringList hostNames;
        // The offered policies a weak certificate does not serve, for the
        // questions ("Basic256Sha256"); empty: any certificate serves.
        QString weakPolicies;
    };
    using OwnPair = PkiOwnPair;
    // A question with Yes and No, No the default; true for Yes.
    using Ask = std::function<bool(const QString& question)>;

    using Result = PkiOperationResult;

    PkiFolderOperations(PkiFolderIndex& index, const Identity& identity, Ask ask);

    // Rejected to trusted, trusted to rejected, after asking.
    Result trust(const QString& rejectedPath);
    Result reject(const QString& trustedPath);
    // Deletes a file of the four folders, after asking.
    Result remove(const QString& path);
    // Moves the trusted certificates Basic256Sha256 cannot use to the rejected ones.
    Result rejectWeak();

    // The imports of a file the user chose.
    Result importCertificate(const QString& source);
    Result importIssuers(const QString& source);
    Result importRevocationLists(const QString& source);

    // Why the server cannot be issued for; empty when it can.
    QString issueRefusal() const;
    // A new pair for the identity, staged.
    Result issueOwnPair();
    // The question before a new pair; waiting: a new pair waits for the
    // save already.
    QString regenerateQuestion(bool waiting) const;

    // A request for pair's key (in Result::request), then its file;
    // noPair: why there is no pair, when pair is empty.
    Result createRequest(const OwnPair& pair, const QString& noPair);
    QString requestFileName(const OwnPair& pair) const;
    Result saveRequest(const QString& target, const QByteArray& pem);

    // The certificates of sources as the server's new certificate for the
    // key of one of candidates (the first preferred); its issuers join the
    // issuer certificates.
    Result importSigned(const QStringList& sources, const QList<OwnPair>& candidates);

    // The certificate at path to target; pem when the chosen filter is
    // PEM and target has no suffix of its own.
    Result exportCertificate(const QString& path, QString target, bool pemFilter);

    // The checks of importSigned, each a refusal or empty.
    QString readSigned(const QStringList& sources, QList<CertificateDetails>* chosen) const;
    QString matchKey(const QList<OwnPair>& candidates, QList<CertificateDetails>* chosen,
                     CertificateDetails* leaf, OwnPair* pair) const;
    QString checkNew(const CertificateDetails& leaf, const OwnPair& pair) const;
    QString checkUri(const CertificateDetails& leaf) const;
    QString checkHosts(const CertificateDetails& leaf) const;
    // The chain to a trusted authority, its revocation included.
    QString checkChain(const CertificateDetails& leaf, const QList<CertificateDetails>& chosen,
                       CertificateChainVerifier::Result* chain) const;

    // The discovery server's own certificate: rejecting it ends the
    // registration there.
    static bool isDiscoveryServers(const CertificateDetails& details);

private:
    // Whether the file may be written at path: yes when nothing is there,
    // else the answer to replacing what is.
    bool mayReplace(const QString& path) const;
    // Asks before a certificate too weak for an offered policy is trusted.
    bool mayTrust(const CertificateDetails& details, const QString& name) const;
    // The folder, made when missing; the reason when it cannot be.
    QString makeFolder(Folder folder) const;
    // Into another sub-folder, asking before it replaces a file there.
    Result move(const QString& path, Folder from, Folder to);
    // The issuers of the chain not yet there into the issuer certificates.
    QString addIssuers(const CertificateChainVerifier::Result& chain, Result* result);
    // The certificate for pair's key into staged.
    void stage(const CertificateDetails& leaf, const OwnPair& pair, const QString& signerName,
               const QStringList& newIssuers, Result* result);
    // One text for an import of several.
    static void report(Result* result, const QStringList& imported, const QStringList& present,
                       const QStringList& refused);
    QString regenerationError(int status, const QString& detail, const QString& reason,
                              const QString& kept) const;
    QString takesEffectText() const;
    QString leftOverText(const QStringList& leftOver) const;

    PkiFolderIndex& m_index;
    Identity m_identity;
    Ask m_ask;
};

#endif // PKIFOLDEROPERATIONS_H
