/*
 * Makes a certificate signing request for each configuration in a folder and reports each outcome
 * as a line on the output stream. run() lists the configurations and prepares the output folder
 * first; if either fails, the command ends before a request is made. For each entry, request()
 * takes the identity and the key from the configuration's document and hands back the PEM, which
 * run() then writes to disk. A refused entry does not stop the ones after it.
 */
#include "BatchRequestCommand.h"

#include "BatchConfigurations.h"
#include "ConfigurationStore.h"

#include <OwnCertificateIssuer.h>
#include <OwnCertificateRequest.h>
#include <SafeFile.h>
#include <TerminationSignals.h>

#include <QDir>
#include <QFileInfo>

namespace {

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

int BatchRequestCommand::run(const QString& folder, const QString& outputFolder)
{
    QList<BatchConfigurations::Entry> entries;
    QString error;
    if (!BatchConfigurations::list(folder, &entries, &error)) {
        m_err << error << "\n";
        return Failure;
    }
    const QString output = QFileInfo(outputFolder).absoluteFilePath();
    // mkpath() also succeeds when the folder already exists, so a second run into the same folder
    // gets past this check.
    if (!QDir().mkpath(output) || !QFileInfo(output).isDir()) {
        m_err << tr("The folder \"%1\" for the requests cannot be made.").arg(native(output))
              << "\n";
        return Failure;
    }

    int written = 0;
    QStringList refused;
    for (const BatchConfigurations::Entry& entry : qAsConst(entries)) {
        // Looked at before an entry's work begins, not between making its request and writing the
        // file.
        TerminationSignals::endIfPending();
        QByteArray pem;
        QString reason;
        const QString target = QDir(output).filePath(entry.name + QStringLiteral(".csr"));
        // The write is tried only once a PEM exists, and both calls leave their cause in the same
        // reason, which the refusal line prints.
        if (request(entry.folder, &pem, &reason) &&
            SafeFile::write(target, pem, SafeFile::Shared, &reason)) {
            m_out << tr("%1: request written to %2").arg(entry.name, native(target)) << "\n";
            ++written;
        } else {
            m_out << tr("%1: refused, %2").arg(entry.name, reason) << "\n";
            refused << entry.name;
        }
    }
    m_out << tr("%1 of %2 requests written.").arg(written).arg(entries.size());
    if (!refused.isEmpty())
        m_out << ' ' << tr("Refused: %1.").arg(refused.join(QStringLiteral(", ")));
    m_out << "\n";
    m_out.flush();
    // One refusal is enough for SomeRefused: with 5 entries and 2 refused, the summary says 3 of 5
    // and the exit code is 4, though three files were written.
    return refused.isEmpty() ? AllWritten : SomeRefused;
}

bool BatchRequestCommand::request(const QString& folder, QByteArray* pem, QString* reason)
{
    QDomDocument document;
    if (!ConfigurationStore::read(folder, &document, reason))
        return false;
    const QDomElement root = document.documentElement();
    const BatchConfigurations::Identity identity = BatchConfigurations::identity(root);
    // A name of nothing but blanks counts as missing. This comes before the key is read, so a
    // configuration lacking both is refused for its name.
    if (identity.serverName.trimmed().isEmpty()) {
        *reason = tr("the configuration names no server name: complete it first (--complete)");
        return false;
    }
    BatchConfigurations::Key key;
    if (!BatchConfigurations::readKey(root, folder, &key, reason))
        return false;
    const OwnCertificateRequest::Result result =
        OwnCertificateRequest::create(key.path, key.publicKeyDer, identity.serverName,
                                      identity.applicationUri, identity.hostNames);
    // pem is set only for Issued; the other outcomes leave it untouched and fill reason, which
    // run() prints after the configuration's name.
    switch (result.status) {
    case OwnCertificateIssuer::Issued:
        *pem = result.pem;
        return true;
    case OwnCertificateIssuer::GeneratorMissing:
        *reason = result.detail;
        break;
    case OwnCertificateIssuer::GeneratorTimedOut:
        *reason = tr("the certificate generator did not finish in time");
        break;
    case OwnCertificateIssuer::IncompleteOutput:
        *reason = tr("the certificate generator did not produce a request for the key %1 (%2)")
                      .arg(native(key.path), result.detail);
        break;
    default:
        *reason = tr("the certificate generator failed: %1").arg(result.detail);
        break;
    }
    return false;
}
