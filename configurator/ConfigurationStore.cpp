/*
 * Finds, checks, reads, writes, creates and renames configuration folders on disk. Reading goes
 * through the folder check, the size limit, the parser and the root check in that order, and fills
 * the caller's results only after the last one passes. Writing makes all bytes in memory, leaves a
 * file that already holds them alone, and otherwise has SafeFile call back to compare the new file
 * with the tree. No state is kept between calls, so canWrite and canCreate answer for the moment
 * they run, and a later write or create can still fail.
 */
#include "ConfigurationStore.h"

#include "ConfigurationReader.h"
#include "ConfigurationSerializer.h"

#include <SafeFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

namespace {

// Gives false whatever happens, so a refusal is reported and returned in one statement; a null
// error just drops the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// emptyDocument writes this name and rootNamed demands it, so changing it makes existing documents
// unreadable.
const char* const ConfigurationStore::RootElement = "TRVConfiguration";
const char* const ConfigurationStore::DocumentFileName = "configuration.xml";

QString ConfigurationStore::documentPath(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(DocumentFileName));
}

// The checks form one chain and the first that objects gives the reason: "a/b " is told about its
// trailing space, not about the slash.
bool ConfigurationStore::isValidName(const QString& name, QString* error)
{
    QString reason;
    if (name.trimmed().isEmpty())
        reason = tr("A configuration needs a name.");
    else if (name != name.trimmed())
        reason = tr("A configuration name cannot begin or end with a space.");
    else if (name == QLatin1String(".") || name == QLatin1String("..") ||
             name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
             name.contains(QChar(0)))
        reason = tr("\"%1\" cannot be the name of a folder.").arg(name);
    if (reason.isEmpty())
        return true;
    return fail(error, reason);
}

// QFileInfo follows symbolic links here: a link to a folder passes, and a link whose target is
// gone counts as not existing.
bool ConfigurationStore::checkFolder(const QString& folder, QString* error)
{
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return fail(error, tr("The configuration folder \"%1\" does not exist.").arg(folder));
    if (!folderInfo.isDir())
        return fail(error, tr("\"%1\" is not a folder.").arg(folder));
    return true;
}

namespace {

// The bytes of the document in folder, or why they cannot be had.
bool documentBytes(const QString& folder, QByteArray* bytes, QString* subject, QString* error)
{
    if (!ConfigurationStore::checkFolder(folder, error))
        return false;
    const QString path = ConfigurationStore::documentPath(folder);
    const QFileInfo fileInfo(path);
    if (!fileInfo.exists())
        return fail(
            error, ConfigurationStore::tr("The folder \"%1\" holds no configuration document (%2).")
                       .arg(folder, QLatin1String(ConfigurationStore::DocumentFileName)));
    *subject = QLatin1Char('"') + native(path) + QLatin1Char('"');
    // Turns an oversized file away before any of it is loaded, with its size in the message;
    // exactly MaxBytes still passes.
    if (fileInfo.isFile() && fileInfo.size() > ConfigurationReader::MaxBytes)
        return fail(error, ConfigurationReader::tooLarge(*subject, fileInfo.size(),
                                                         ConfigurationReader::MaxBytes));
    QString reason;
    // The limit is given again because the file can grow after its size was taken above.
    if (!SafeFile::readRegularFile(path, bytes, &reason, ConfigurationReader::MaxBytes))
        return fail(
            error,
            ConfigurationStore::tr("The configuration document cannot be read: %1.").arg(reason));
    return true;
}

// The comparison is case-sensitive. A document without a root has an empty tag name and is refused
// as well.
bool rootNamed(const QDomDocument& document, const QString& folder, QString* error)
{
    const QString root = document.documentElement().tagName();
    if (root == QLatin1String(ConfigurationStore::RootElement))
        return true;
    return fail(error, ConfigurationStore::tr("\"%1\" is not a configuration document: its root "
                                              "element is <%2>, expected <%3>.")
                           .arg(ConfigurationStore::documentPath(folder), root,
                                QLatin1String(ConfigurationStore::RootElement)));
}

} // namespace

// Parses into locals and hands them over at the end, so a failure leaves document and source as
// the caller had them.
bool ConfigurationStore::read(const QString& folder, QDomDocument* document, QString* error,
                              ConfigurationSource* source)
{
    QByteArray bytes;
    QString subject;
    if (!documentBytes(folder, &bytes, &subject, error))
        return false;
    QDomDocument parsed;
    ConfigurationSource parsedSource;
    // The source is gathered only for a caller that asked for it.
    if (!ConfigurationReader::parse(bytes, &parsed, error, subject, ConfigurationReader::MaxBytes,
                                    source ? &parsedSource : nullptr))
        return false;
    if (!rootNamed(parsed, folder, error))
        return false;
    *document = parsed;
    if (source)
        *source = parsedSource;
    return true;
}

// The file is still loaded whole; what is spared is the tree of the other sections. The result
// must not go to write, which would replace the full document with this one section.
bool ConfigurationStore::readSection(const QString& folder, const QString& section,
                                     QDomDocument* document, QString* error)
{
    QByteArray bytes;
    QString subject;
    if (!documentBytes(folder, &bytes, &subject, error))
        return false;
    QDomDocument parsed;
    if (!ConfigurationReader::parseSection(bytes, section, &parsed, error, subject))
        return false;
    if (!rootNamed(parsed, folder, error))
        return false;
    *document = parsed;
    return true;
}

bool ConfigurationStore::canWrite(const QString& folder, QString* error)
{
    const QString path = documentPath(folder);
    // Puts a short clause into the common sentence, so the reasons passed to it carry no full
    // stop.
    auto cannot = [&](const QString& reason) {
        return fail(error, tr("The configuration document \"%1\" cannot be written: %2.")
                               .arg(native(path), reason));
    };
    if (!QFileInfo(folder).isDir())
        return cannot(tr("its folder does not exist"));
    const QFileInfo info(path);
    // isDir follows links, so a link to a folder is let through here and left to canReplace below.
    if (info.isDir() && !info.isSymLink())
        return cannot(tr("a folder stands in its place"));
    // A read-only document was made so on purpose: the save would refuse it.
    QString refusal;
    if (!SafeFile::canReplace(path, &refusal))
        return fail(error, tr("The configuration cannot be saved: %1.").arg(refusal));
    // The new version is made beside the document and renamed over it.
    QTemporaryFile probe(QDir(folder).filePath(QLatin1Char('.') + QLatin1String(DocumentFileName) +
                                               QLatin1String(".XXXXXX")));
    // Making a real file also shows what permission flags do not tell, such as a read-only file
    // system. QTemporaryFile deletes it again when probe goes out of scope.
    if (!probe.open())
        return cannot(probe.errorString());
    return true;
}

bool ConfigurationStore::write(const QString& folder, const QDomDocument& document, QString* error,
                               bool* written, const ConfigurationSource& source, QString* note)
{
    // Cleared first, so that each early return reports false, the successful one for equal bytes
    // included. True with written false therefore means that the file already had this content.
    if (written)
        *written = false;
    const QString path = documentPath(folder);
    QByteArray bytes;
    QString reason;
    // Runs before the disk is touched: a tree that cannot be expressed as XML ends here.
    if (!ConfigurationSerializer::toXml(document, &bytes, &reason, source, note))
        return fail(error, tr("The configuration document \"%1\" was not written: %2 The file on "
                              "disk is unchanged.")
                               .arg(native(path), reason));
    if (SafeFile::hasContent(path, bytes))
        return true;

    // What reaches the disk must read back as the tree that was saved: read
    // in chunks and compared with the tree in one pass, no second tree.
    auto verify = [&](const QString& temporary, QString* why) {
        // Messages name the document's final path, as the temporary name would mean nothing to the
        // user.
        const QString subject = QLatin1Char('"') + native(path) + QLatin1Char('"');
        QString problem;
        QFile back(temporary);
        // Clauses: the save's message around them says that nothing changed.
        if (!back.open(QIODevice::ReadOnly) || back.size() != bytes.size()) {
            // Two failures meet here. A file that opened has the wrong length, say 900 of 1000
            // bytes, and gets the counts; one that did not open has only its error text.
            if (back.isOpen())
                problem =
                    tr("only %1 of %2 bytes reached the disk").arg(back.size()).arg(bytes.size());
            else
                problem = back.errorString();
            return fail(
                why,
                tr("the new version of \"%1\" cannot be read back: %2").arg(native(path), problem));
        }
        // The length is known to match by now, so this finds wrong content rather than a cut-off
        // file.
        switch (ConfigurationSerializer::compare(document, &back, subject, &problem)) {
        case ConfigurationSerializer::Same:
            return true;
        case ConfigurationSerializer::Unreadable:
            return fail(
                why,
                tr("the new version of \"%1\" does not read back: %2").arg(native(path), problem));
        case ConfigurationSerializer::Different:
            break;
        }
        return fail(why, tr("the new version of \"%1\" reads back as another document: %2")
                             .arg(native(path), problem));
    };
    if (!SafeFile::write(path, bytes, SafeFile::Shared, &reason, verify))
        return fail(error, tr("The configuration was not saved: %1. The document on disk is "
                              "unchanged.")
                               .arg(reason));
    if (written)
        *written = true;
    return true;
}

// The root is the one rootNamed expects, so a configuration just created passes the root check
// when it is read.
QDomDocument ConfigurationStore::emptyDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(QLatin1String(RootElement)));
    return document;
}

bool ConfigurationStore::canCreate(const QString& configurationsFolder, const QString& name,
                                   QString* error)
{
    if (!isValidName(name, error))
        return false;
    // Anything with that name counts as taken, a plain file too.
    if (QFileInfo::exists(QDir(configurationsFolder).filePath(name)))
        return fail(error, tr("A configuration named \"%1\" already exists in \"%2\".")
                               .arg(name, configurationsFolder));
    // The first part of the path that exists must be a folder for the rest
    // to be made in it.
    QString existing = QDir::cleanPath(QFileInfo(configurationsFolder).absoluteFilePath());
    // Climbs until something is there: for /a/b/c with only /a on disk it tries c, then b, and
    // stops at /a. A dangling link must stop it too, since exists says false for it although the
    // name is occupied.
    while (!QFileInfo::exists(existing) && !QFileInfo(existing).isSymLink()) {
        const QString parent = QFileInfo(existing).absolutePath();
        // A file system root is its own parent; without this test a path of which nothing exists
        // would loop for ever.
        if (parent == existing)
            break;
        existing = parent;
    }
    // A link that leads to no folder gets the ENOENT text, anything else ENOTDIR.
    if (!QFileInfo(existing).isDir())
        return fail(error, tr("The configurations folder \"%1\" cannot be created: %2.")
                               .arg(configurationsFolder,
                                    SafeFile::systemReason(
                                        QFileInfo(existing).isSymLink() ? ENOENT : ENOTDIR)));
    return true;
}

bool ConfigurationStore::create(const QString& configurationsFolder, const QString& name,
                                QString* error)
{
    // Comes before mkpath, so a refused name does not leave a new configurations folder behind.
    if (!canCreate(configurationsFolder, name, error))
        return false;
    if (!QDir().mkpath(configurationsFolder)) {
        // Fetched before the message is built, as calls made by tr or arg could replace the last
        // system error.
        const QString reason = SafeFile::lastSystemReason();
        return fail(error, tr("The configurations folder \"%1\" cannot be created: %2.")
                               .arg(configurationsFolder, reason));
    }
    const QDir parent(configurationsFolder);
    const QString folder = parent.filePath(name);
    // Asked again because the name may have been taken since canCreate looked; this test also sees
    // a dangling link, which exists alone misses.
    if (QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
        return fail(error, tr("A configuration named \"%1\" already exists in \"%2\".")
                               .arg(name, configurationsFolder));
    // mkdir fails on a folder that already exists, so past this point the folder was made by this
    // call. The removal below depends on that.
    if (!parent.mkdir(name)) {
        const QString reason = SafeFile::lastSystemReason();
        return fail(error, tr("The folder \"%1\" cannot be created: %2.").arg(folder, reason));
    }
    if (!write(folder, emptyDocument(), error)) {
        // The folder is this call's own and empty: nothing is left half made.
        QDir(folder).removeRecursively();
        return false;
    }
    return true;
}

// Only the folder's name changes. The document inside is not touched; ConfigurationSession has the
// plug-in carry the new name into it afterwards.
bool ConfigurationStore::rename(const QString& configurationsFolder, const QString& oldName,
                                const QString& newName, QString* error)
{
    if (!isValidName(newName, error))
        return false;
    QDir parent(configurationsFolder);
    if (QFileInfo::exists(parent.filePath(newName))) {
        return fail(error, tr("A configuration named \"%1\" already exists in \"%2\".")
                               .arg(newName, configurationsFolder));
    }
    // Both names are taken relative to parent, and isValidName has refused separators and "..", so
    // the folder cannot land elsewhere.
    if (!parent.rename(oldName, newName)) {
        const QString reason = SafeFile::lastSystemReason();
        return fail(error, tr("The configuration \"%1\" cannot be renamed to \"%2\": %3.")
                               .arg(oldName, newName, reason));
    }
    return true;
}
