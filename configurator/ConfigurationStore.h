#ifndef CONFIGURATIONSTORE_H
#define CONFIGURATIONSTORE_H

#include <QCoreApplication>
#include <QDomDocument>
#include <QString>

// A configuration is a folder inside a configurations folder: the folder's name
// is the configuration's name, and it holds the document file
// (configuration.xml, root element TRVConfiguration) beside the plug-ins' own
// files, such as the server's PKI tree.
class ConfigurationStore
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationStore)

public:
    static const char* const RootElement;
    static const char* const DocumentFileName;

    static QString documentPath(const QString& folder);

    // A name that can be a folder of its own: not empty, no path separator, not
    // "." or "..", no leading or trailing space.
    static bool isValidName(const QString& name, QString* error);

    // Reads and checks the document of the configuration in folder.
    static bool read(const QString& folder, QDomDocument* document, QString* error);

    // The document as the configurator writes it.
    static QByteArray serialize(const QDomDocument& document);

    // Whether write could replace the document file now: the file and its
    // folder take a new version. Nothing is changed.
    static bool canWrite(const QString& folder, QString* error);

    // Replaces the document file atomically; a file with the same bytes is left
    // alone (written tells which).
    static bool write(const QString& folder, const QDomDocument& document, QString* error,
                      bool* written = nullptr);

    // A document with the root element only.
    static QDomDocument emptyDocument();

    // Makes the folder of a new configuration and its empty document.
    static bool create(const QString& configurationsFolder, const QString& name, QString* error);

    // Moves a configuration's folder to a new name in the same configurations folder.
    static bool rename(const QString& configurationsFolder, const QString& oldName,
                       const QString& newName, QString* error);
};

#endif // CONFIGURATIONSTORE_H
