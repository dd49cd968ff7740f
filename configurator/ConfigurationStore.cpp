#include "ConfigurationStore.h"

#include "ConfigurationSerializer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace {

// Qt's folder operations report no reason; the system's is still in errno.
QString systemReason()
{
    return qt_error_string(errno);
}

} // namespace

const char* const ConfigurationStore::RootElement = "TRVConfiguration";
const char* const ConfigurationStore::DocumentFileName = "configuration.xml";

QString ConfigurationStore::documentPath(const QString& folder)
{
    return QDir(folder).filePath(QLatin1String(DocumentFileName));
}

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
    if (error)
        *error = reason;
    return false;
}

bool ConfigurationStore::read(const QString& folder, QDomDocument* document, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    const QFileInfo folderInfo(folder);
    if (!folderInfo.exists())
        return fail(tr("The configuration folder \"%1\" does not exist.").arg(folder));
    if (!folderInfo.isDir())
        return fail(tr("\"%1\" is not a folder.").arg(folder));

    const QString path = documentPath(folder);
    const QFileInfo fileInfo(path);
    if (!fileInfo.exists())
        return fail(tr("The folder \"%1\" holds no configuration document (%2).")
                        .arg(folder, QLatin1String(DocumentFileName)));
    QFile file(path);
    if (!fileInfo.isFile() || !file.open(QIODevice::ReadOnly))
        return fail(tr("The configuration document \"%1\" cannot be read: %2.")
                        .arg(path, fileInfo.isFile() ? file.errorString() : tr("not a file")));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(tr("The configuration document \"%1\" cannot be read: %2.")
                        .arg(path, file.errorString()));

    QDomDocument parsed;
    QString message;
    int line = 0;
    int column = 0;
    if (!parsed.setContent(bytes, &message, &line, &column))
        return fail(tr("\"%1\" is not an XML document: %2 (line %3, column %4).")
                        .arg(path, message, QString::number(line), QString::number(column)));
    const QString root = parsed.documentElement().tagName();
    if (root != QLatin1String(RootElement))
        return fail(tr("\"%1\" is not a configuration document: its root element is <%2>, "
                       "expected <%3>.")
                        .arg(path, root, QLatin1String(RootElement)));
    *document = parsed;
    return true;
}

QByteArray ConfigurationStore::serialize(const QDomDocument& document)
{
    return ConfigurationSerializer::toXml(document);
}

bool ConfigurationStore::canWrite(const QString& folder, QString* error)
{
    const QString path = documentPath(folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = tr("The configuration document \"%1\" cannot be written: %2.")
                         .arg(path, file.errorString());
        return false;
    }
    file.cancelWriting();
    return true;
}

bool ConfigurationStore::write(const QString& folder, const QDomDocument& document, QString* error,
                               bool* written)
{
    if (written)
        *written = false;
    const QString path = documentPath(folder);
    const QByteArray bytes = serialize(document);
    {
        QFile current(path);
        if (current.open(QIODevice::ReadOnly) && current.size() == bytes.size() &&
            current.readAll() == bytes)
            return true;
    }
    // QSaveFile writes beside the target and renames on commit: a crash or a
    // full disk leaves the previous document whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = tr("The configuration document \"%1\" cannot be written: %2.")
                         .arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (written)
        *written = true;
    return true;
}

QDomDocument ConfigurationStore::emptyDocument()
{
    QDomDocument document;
    document.appendChild(document.createElement(QLatin1String(RootElement)));
    return document;
}

bool ConfigurationStore::create(const QString& configurationsFolder, const QString& name,
                                QString* error)
{
    if (!isValidName(name, error))
        return false;
    const QDir parent(configurationsFolder);
    const QString folder = parent.filePath(name);
    if (QFileInfo::exists(folder)) {
        if (error)
            *error = tr("A configuration named \"%1\" already exists in \"%2\".")
                         .arg(name, configurationsFolder);
        return false;
    }
    if (!QDir().mkpath(folder)) {
        const QString reason = systemReason();
        if (error)
            *error = tr("The folder \"%1\" cannot be created: %2.").arg(folder, reason);
        return false;
    }
    return write(folder, emptyDocument(), error);
}

bool ConfigurationStore::rename(const QString& configurationsFolder, const QString& oldName,
                                const QString& newName, QString* error)
{
    if (!isValidName(newName, error))
        return false;
    QDir parent(configurationsFolder);
    if (QFileInfo::exists(parent.filePath(newName))) {
        if (error)
            *error = tr("A configuration named \"%1\" already exists in \"%2\".")
                         .arg(newName, configurationsFolder);
        return false;
    }
    if (!parent.rename(oldName, newName)) {
        const QString reason = systemReason();
        if (error)
            *error = tr("The configuration \"%1\" cannot be renamed to \"%2\": %3.")
                         .arg(oldName, newName, reason);
        return false;
    }
    return true;
}
