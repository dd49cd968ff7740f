#ifndef CONFIGURATIONSTORE_H
#define CONFIGURATIONSTORE_H

#include "ConfigurationReader.h"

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

    // Whether folder exists and is a folder.
    static bool checkFolder(const QString& folder, QString* error);

    // Reads and checks the document of the configuration in folder (see
    // ConfigurationReader for what it refuses). source, when given, receives
    // what write needs to keep the bytes nobody changed.
    static bool read(const QString& folder, QDomDocument* document, QString* error,
                     ConfigurationSource* source = nullptr);

    // Reads the document as read does, but keeps of it only the root element
    // and its first element named section with everything in it: one
    // streaming pass, for those who read the server section and nothing
    // else. The same refusals in the same words.
    static bool readSection(const QString& folder, const QString& section, QDomDocument* document,
                            QString* error);

    // Whether write could replace the document file now: the folder takes a
    // new file beside it, the document's place holds no folder and the
    // document is not read-only. Nothing is changed.
    static bool canWrite(const QString& folder, QString* error);

    // Replaces the document file through SafeFile: every write checked, the
    // new file synced and read back as the same tree before it takes the old
    // one's place. On any failure the old file stays as it was. A file with
    // the same bytes is left alone (written tells which). With the source
    // the document was read from, what did not change keeps its bytes and
    // the document its encoding; note tells when it could not keep that.
    static bool write(const QString& folder, const QDomDocument& document, QString* error,
                      bool* written = nullptr,
                      const ConfigurationSource& source = ConfigurationSource(),
                      QString* note = nullptr);

    // A document with the root element only.
    static QDomDocument emptyDocument();

    // Whether create could make the configuration: a valid name not yet
    // taken, and a configurations folder that is or can become a folder.
    // Nothing is changed.
    static bool canCreate(const QString& configurationsFolder, const QString& name, QString* error);

    // Makes the configurations folder where needed, the folder of a new
    // configuration and its empty document. A failure leaves no new folder of
    // the configuration behind.
    static bool create(const QString& configurationsFolder, const QString& name, QString* error);

    // Moves a configuration's folder to a new name in the same configurations folder.
    static bool rename(const QString& configurationsFolder, const QString& oldName,
                       const QString& newName, QString* error);
};

#endif // CONFIGURATIONSTORE_H
