/*
 * Finds the configurations in a folder and derives, from a configuration's document, its private
 * key and the names its certificate has to carry. The caller lists the configurations first, loads
 * each document itself and passes its root element to the other two methods. They keep no state
 * between calls, and failures come back as false with a text for the user.
 */
#include "BatchConfigurations.h"

#include <PkiFolders.h>

#include "ConfigurationStore.h"

#include <ApplicationCertificateIssuer.h>
#include <OwnPairInstaller.h>
#include <UAServerSection.h>

#include <CertificateDetails.h>
#include <CertificateGeneratorContract.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

using S = UAServerSection;

namespace {

// A key is a few kilobytes; anything larger is not one.

bool holdsDocument(const QString& folder)
{
    return QFileInfo::exists(ConfigurationStore::documentPath(folder));
}

} // namespace

bool BatchConfigurations::list(const QString& folder, QList<Entry>* entries, QString* error)
{
    entries->clear();
    if (!ConfigurationStore::checkFolder(folder, error))
        return false;
    // The name of a single configuration is the last part of this path, so dots are resolved
    // first: sets/a/../b gives b.
    const QString absolute = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // A folder with a document of its own is one configuration, whatever its sub-folders hold.
    if (holdsDocument(absolute)) {
        *entries << Entry{QDir(absolute).dirName(), absolute};
        return true;
    }
    const QFileInfo info(absolute);
    // A folder that may not be listed would otherwise give no entries and be reported as holding
    // no configuration.
    if (!info.isReadable() || !info.isExecutable()) {
        *error = tr("The folder \"%1\" cannot be read: its contents are not listed to this user.")
                     .arg(QDir::toNativeSeparators(absolute));
        return false;
    }
    for (const QFileInfo& entry :
         QDir(absolute).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Sub-folders without a document are passed over silently, and nothing deeper than one
        // level is searched.
        if (holdsDocument(entry.absoluteFilePath()))
            *entries << Entry{entry.fileName(), entry.absoluteFilePath()};
    }
    if (entries->isEmpty()) {
        *error = tr("The folder \"%1\" is neither a configuration (it holds no %2) nor a "
                    "configurations folder (none of its folders holds one).")
                     .arg(QDir::toNativeSeparators(absolute),
                          QLatin1String(ConfigurationStore::DocumentFileName));
        return false;
    }
    return true;
}

// The fields of key are filled step by step, so after a false return some of them may already be
// set; key is complete only on true. The error texts start in lower case because they are put into
// a longer sentence.
bool BatchConfigurations::readKey(const QDomElement& root, const QString& folder, Key* key,
                                  QString* error)
{
    // The pair lists the certificate first and the key second. value gives an empty name when
    // there is no second entry, where at would assert.
    key->name = ApplicationCertificateIssuer::namedPair(root).value(1);
    if (key->name.isEmpty()) {
        *error = tr("the configuration names no private key (%1): complete it first "
                    "(--complete) so that it has a pair of its own")
                     .arg(S::ApplicationPrivateKey);
        return false;
    }
    key->path = QDir(OwnPairInstaller(folder).ownFolder()).filePath(key->name);
    QString reason;
    if (!SafeFile::readRegularFile(key->path, &key->pem, &reason, PkiFolders::FileReadLimit)) {
        *error = tr("its private key %1 cannot be read: %2")
                     .arg(QDir::toNativeSeparators(key->path), reason);
        return false;
    }
    // The public half is derived from the private key so that certificates can be matched to the
    // key by comparing bytes. An empty result is the sign that the key did not open.
    key->publicKeyDer = CertificateDetails::publicKeyOfPrivateKey(
        key->pem, ProductSettings::privateKeyPassword().toUtf8());
    if (key->publicKeyDer.isEmpty()) {
        *error = tr("its private key %1 does not open with the runtime's password "
                    "(TRV_UA_KEY_PASSWORD)")
                     .arg(QDir::toNativeSeparators(key->path));
        return false;
    }
    return true;
}

BatchConfigurations::Identity BatchConfigurations::identity(const QDomElement& root)
{
    Identity identity;
    identity.serverName = S::serverName(root);
    const QString host = S::certificateHost(root, S::hostNameManuallyChanged(root));
    // The same host goes into the host names and into the application URI, so the two cannot
    // disagree.
    identity.hostNames = QStringList{host};
    identity.applicationUri =
        CertificateGeneratorContract::certificateUri(S::applicationUri(host, identity.serverName));
    return identity;
}
