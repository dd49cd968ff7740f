#ifndef OWNPAIRINSTALLER_H
#define OWNPAIRINSTALLER_H

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// Where the server's pair lives while a configuration is edited. The server
// reads the pair the document on disk names in PKI_SECURITY/own, so nothing
// new goes there before a save that names it is accepted:
//   stage    a new pair waits in PKI_SECURITY/staged (at most one);
//   install  the accepted save copies the pair its section names into own;
//   tidy     a load (the document as it is on disk) sets aside every pair of
//            own it does not name and drops staged pairs it does not name.
// The plug-in and the certificate manager both stage through it.
class OwnPairInstaller
{
    Q_DECLARE_TR_FUNCTIONS(OwnPairInstaller)

public:
    // configurationFolder: the folder that holds PKI_SECURITY.
    explicit OwnPairInstaller(const QString& configurationFolder);
    // For a PKI folder on its own (the certificate manager's): nothing may
    // lead outside the PKI folder itself.
    static OwnPairInstaller forPkiFolder(const QString& pkiFolder);

    QString ownFolder() const;
    QString stagedFolder() const;
    QString supersededFolder() const;

    // Whether every folder of the PKI tree that exists lies inside the
    // configuration folder: a link to elsewhere would let us write or delete
    // there. staged is never a link, not even to a folder of the tree: the
    // files of own would be taken for what waited there and removed.
    bool treeInside(QString* problem) const;

    // The entries of folder that belong to a pair (*.der, *.pem), dangling
    // links included.
    static QStringList pairEntries(const QString& folder);

    // Names for a new pair that own and superseded do not use yet, so that
    // a name never means two certificates.
    void freeNames(QString* certificateName, QString* keyName) const;

    // Writes a checked pair into staged, each file read back as written;
    // whatever waited there before goes (its certificates into dropped, for
    // the discovery server's trust list; what could not be removed into
    // leftOver, with the system's reason). On failure staged is as it was,
    // unless a file could not be put back: notRestored names it.
    bool stage(const QString& certificateName, const QByteArray& certificate,
               const QString& keyName, const QByteArray& key, QString* problem,
               QList<QByteArray>* dropped = nullptr, QStringList* leftOver = nullptr,
               QString* notRestored = nullptr) const;

    // The file of that name in own, else in staged; empty when in neither.
    QString find(const QString& name) const;

    // Moves the pair from staged into own once it is checked to open with the
    // server's password and match (a verified copy where a rename cannot
    // go). True when own holds the pair, also when it already did.
    // installed: whether a file went into own.
    bool install(const QString& certificateName, const QString& keyName, QString* problem,
                 bool* installed = nullptr) const;

    // Every pair entry of own whose name is not in keep goes to superseded,
    // every entry of staged not in keep is removed. Returns the certificates
    // set aside or removed, for the discovery server's trust list. Never fails halfway
    // in a harmful way: an entry that cannot move stays where it is (problems
    // says why, for the caller's log).
    QList<QByteArray> tidy(const QStringList& keep, QStringList* problems = nullptr) const;

    // Keeps the newest `keep` pairs of superseded and always the files of named.
    void pruneSuperseded(int keep, const QStringList& named) const;

private:
    OwnPairInstaller() = default;
    bool prepareFolder(const QString& folder, QString* problem) const;

    QString m_configuration; // nothing of the tree may lead outside it
    QString m_pki;
    bool m_pkiOnly = false;
};

#endif // OWNPAIRINSTALLER_H
