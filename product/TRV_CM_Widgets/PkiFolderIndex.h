#ifndef PKIFOLDERINDEX_H
#define PKIFOLDERINDEX_H

#include "TRV_CM_Widgets_global.h"

#include <CertificateDetails.h>
#include <RevocationList.h>

#include <QDateTime>
#include <QFileInfoList>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>
#include <QString>
#include <QStringList>

// What the certificate manager knows of one PKI folder: each file as read
// (once, until its size or time changes), the certificates of each
// sub-folder by thumbprint, the possible signers of revocation lists by
// subject, and which lists verify. No widget: the dialog's lists and the
// operations on the folder share it.
class TRV_CM_WIDGETS_EXPORT PkiFolderIndex
{
public:
    enum Folder
    {
        OwnFolder,
        TrustedFolder,
        RejectedFolder,
        IssuersFolder,
        CrlFolder,
        FolderCount
    };
    struct Entry
    {
        qint64 size = -1;
        QDateTime modified;
        bool list = false; // read as a revocation list
        CertificateDetails certificate;
        RevocationList revocationList;
    };
    // What a change of the lists changed: the rows of the lists, or of
    // certificates of these issuers, show other values now.
    struct RevocationChange
    {
        bool signersChanged = false;
        QSet<QByteArray> issuers;
    };

    explicit PkiFolderIndex(const QString& pkiFolder);

    QString pkiFolder() const;
    QString folderPath(Folder folder) const;
    // The files of a folder, by name.
    static QFileInfoList filesIn(const QString& folder);

    // The file as read before while its size and time are unchanged; read
    // and parsed otherwise. info: the file as a listing found it.
    const Entry& entry(const QString& path, bool asList);
    const Entry& entry(const QString& path, const QFileInfo& info, bool asList);
    // What was read of path, without reading it.
    Entry known(const QString& path) const;
    CertificateDetails certificate(const QString& path) const;
    RevocationList revocationList(const QString& path) const;
    // How many times a file has been read and parsed.
    int parses() const;

    // A file just written with content that was read: known without
    // reading it again.
    void remember(const QString& path, const CertificateDetails& details);
    void remember(const QString& path, const RevocationList& list);
    void moved(const QString& from, const QString& to);

    // The file of folder at path as it is now: read when it changed and
    // registered by thumbprint (and subject); forgotten when it is gone.
    // False when there is no file.
    bool update(Folder folder, const QString& path);
    bool update(Folder folder, const QString& path, const QFileInfo& info);
    // Every file of the four folders of certificates and lists, as update().
    void scan();
    void forget(const QString& path);
    bool isRegistered(const QString& path) const;
    QStringList registeredIn(Folder folder) const;

    // The file of folder with that certificate; empty when none.
    QString withThumbprint(Folder folder, const QString& thumbprint) const;
    // The trusted and issuer certificates of that subject: who may sign a list.
    QStringList withSubject(const QByteArray& subject) const;
    QList<CertificateDetails> certificatesIn(Folder folder) const;
    // The readable revocation lists.
    QList<RevocationList> revocationLists() const;

    // Which of the lists verify with a present issuer.
    RevocationChange updateRevocations();
    // The certificate that signed the list; empty when it is not used.
    QString signerOf(const QString& listPath) const;
    // The list that revokes details; empty when none.
    QString revokedBy(const CertificateDetails& details) const;

private:
    void remember(const QString& path, const Entry& known);
    bool isSignedBy(const QString& listPath, const QString& certificatePath);

    // What a file registered, to take it out again.
    struct Registration
    {
        Folder folder;
        QString thumbprint;
        QByteArray subject;
    };
    QString m_pkiFolder;
    QHash<QString, Entry> m_cache; // by path
    int m_parses = 0;
    QHash<QString, Registration> m_registered;
    QMultiHash<QString, QString> m_thumbprints[FolderCount]; // thumbprint -> path
    QMultiHash<QByteArray, QString> m_subjects;
    // The lists that verify with a present issuer: issuer name -> list path.
    QMultiHash<QByteArray, QString> m_lists;
    QHash<QString, QString> m_listSigner;   // list path -> certificate path
    QHash<QString, bool> m_signatureChecks; // list + certificate thumbprints -> verified
};

#endif // PKIFOLDERINDEX_H
