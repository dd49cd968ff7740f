#ifndef BATCHCONFIGURATIONS_H
#define BATCHCONFIGURATIONS_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

// What the batch commands (--request, --import-signed) share: the
// configurations of a folder and, for each, the server's key and the
// identity its certificate has to carry.
class BatchConfigurations
{
    Q_DECLARE_TR_FUNCTIONS(BatchConfigurations)

public:
    struct Entry
    {
        QString name;   // the configuration's folder name
        QString folder; // absolute
    };

    // folder is one configuration (it holds the document) or a
    // configurations folder: then every sub-folder holding a document, in
    // name order. False with the reason when there is none.
    static bool list(const QString& folder, QList<Entry>* entries, QString* error);

    struct Key
    {
        QString name; // file name in own
        QString path;
        QByteArray pem;
        QByteArray publicKeyDer;
    };
    // The private key the document names, in PKI_SECURITY/own, opened with
    // the runtime's password. False with the reason.
    static bool readKey(const QDomElement& root, const QString& folder, Key* key, QString* error);

    struct Identity
    {
        QString serverName;
        QString applicationUri; // as the certificate carries it
        QStringList hostNames;
    };
    // What a certificate issued for the section names.
    static Identity identity(const QDomElement& root);
};

#endif // BATCHCONFIGURATIONS_H
