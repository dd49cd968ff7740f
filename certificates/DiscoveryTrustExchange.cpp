/*
 * Makes this server and the discovery server trust each other by copying certificate files both
 * ways. exchange() does the full job in a fixed order: their certificate into our trusted folder,
 * ours into their trust list, then the superseded one out of that list. ensure() runs the same
 * steps with nothing to supersede, and trust() does only the second copy. Nothing is cached: the
 * settings are looked up again for each operation, and once more when exchange() goes on to
 * withdraw(). Failures travel as text, so an empty reason means success.
 */
#include "DiscoveryTrustExchange.h"

#include <PkiFolders.h>

#include "DiscoveryServerSettings.h"
#include <OwnPairInstaller.h>

#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateDetails.h>
#include <SafeFile.h>

#include <QFileInfo>

using S = UAServerSection;

namespace {

void log(const QString& message)
{
    UAServerLog::write(UAServerLog::PluginClass, message);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Puts data into folder under name. A file of that name with the same bytes
// is what the copy would have made and counts as copied (otherwise every
// issue after the first would switch discovery registration off); a
// different one is never replaced.
bool place(const QByteArray& data, const QString& folder, const QString& name, QString* reason,
           bool* written = nullptr)
{
    const QString target = QDir(folder).filePath(name);
    // exists() follows links and is false for a dangling one, so isSymLink() is asked as well;
    // otherwise such a link would pass for a free name.
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        // Leaves through here without touching written: the caller's flag stays false, which is
        // how ensure() tells a copy that was already there from one it had to restore.
        if (SafeFile::hasContent(target, data))
            return true;
        *reason =
            DiscoveryTrustExchange::tr("a different file named \"%1\" is already there").arg(name);
        return false;
    }
    const bool ok = SafeFile::write(target, data, SafeFile::Shared, reason);
    if (written)
        *written = ok;
    return ok;
}

} // namespace

DiscoveryTrustExchange::Layout DiscoveryTrustExchange::locate()
{
    return DiscoveryServerSettings::locate();
}

DiscoveryTrustExchange::Result
DiscoveryTrustExchange::exchange(QDir& configurationFolder,
                                 const QString& applicationCertificatePath,
                                 const QByteArray& supersededCertificate)
{
    Result result;
    const Layout layout = locate();
    // A problem is only noted here and does not stop the exchange: the certificate may be usable
    // although the trust list is missing, and then the first half is still done.
    result.located = layout.problem.isEmpty();
    // A configuration shipped without a trusted folder gets one: the
    // discovery server's certificate belongs there, not beside it.
    const OwnPairInstaller pairs(configurationFolder.absolutePath());
    QString inside;
    // Asked before mkpath, so that a refusal returns with no folder created.
    if (!pairs.treeInside(&inside)) {
        result.reason = inside;
        return result;
    }
    const QString trusted =
        configurationFolder.absoluteFilePath(S::PkiFolder) + QLatin1Char('/') + S::TrustedFolder;
    // mkpath also succeeds when the folder already exists, so the ownership step runs on every
    // exchange, not just on the one that creates the folder.
    if (QDir().mkpath(trusted))
        SafeFile::giveToFolderOwner(trusted, nullptr);
    // The folder came in by reference, so these two steps move the caller's QDir too. ensure()
    // passes a local one for that reason.
    configurationFolder.cd(S::PkiFolder);
    configurationFolder.cd(S::TrustedFolder);

    if (!layout.certificateUsable) {
        log(QStringLiteral("Failed to get discovery certificate path from ini file."));
        result.reason = layout.problem;
        return result;
    }
    QByteArray discoveryCertificate;
    QString reason;
    // The outcome is judged below by reason alone. A failed read has been handed reason to fill,
    // so its branch has nothing left to do.
    if (!SafeFile::readRegularFile(layout.certificate, &discoveryCertificate, &reason,
                                   PkiFolders::FileReadLimit)) {
    } else if (!CertificateDetails::fromData(discoveryCertificate).isCertificate()) {
        reason = tr("\"%1\" is not a certificate").arg(native(layout.certificate));
    } else {
        // The return value is not needed: a refusal shows in reason, and an identical file leaves
        // reason empty and copiedDiscovery false.
        place(discoveryCertificate, configurationFolder.absolutePath(),
              QFileInfo(layout.certificate).fileName(), &reason, &result.copiedDiscovery);
    }
    if (!reason.isEmpty()) {
        log(QStringLiteral("Failed to copy discovery certificate."));
        result.reason = tr("The discovery server's certificate could not be copied into %1: %2")
                            .arg(native(configurationFolder.absolutePath()), reason);
        return result;
    }
    // Set before the trust list is looked at, so the early returns below still hand it to the
    // caller.
    result.discoveryServerCertificate = layout.certificate;

    if (layout.trustList.isEmpty() || !QFileInfo(layout.trustList).isDir()) {
        log(QStringLiteral("Failed to get discovery trusted location from ini file."));
        result.reason = layout.problem;
        return result;
    }
    QByteArray ours;
    // reason is still empty at this point, as any text in it would have returned above, so it can
    // serve the second half as well.
    if (SafeFile::readRegularFile(applicationCertificatePath, &ours, &reason,
                                  PkiFolders::FileReadLimit))
        place(ours, layout.trustList, QFileInfo(applicationCertificatePath).fileName(), &reason,
              &result.listedOurs);
    if (!reason.isEmpty()) {
        log(QStringLiteral("Failed to copy app certificate into UA discovery trusted."));
        result.reason = tr("The server's certificate could not be copied into the discovery "
                           "server's trust list %1: %2")
                            .arg(native(layout.trustList), reason);
        return result;
    }
    // Comes last, so a failure above leaves the old certificate listed. The comparison matters
    // when both are the same bytes: withdraw() goes by content and would delete the copy just
    // placed.
    if (!supersededCertificate.isEmpty() && supersededCertificate != ours)
        withdraw(supersededCertificate);
    result.ok = true;
    return result;
}

DiscoveryTrustExchange::Result
DiscoveryTrustExchange::ensure(const QString& configurationFolder,
                               const QString& applicationCertificatePath)
{
    QDir folder(configurationFolder);
    const Result result = exchange(folder, applicationCertificatePath);
    // Both flags are set only by an actual write, so a run that finds everything in place logs no
    // repair.
    if (result.copiedDiscovery)
        log(QStringLiteral("The discovery server's certificate was missing from the trusted "
                           "folder; copied again."));
    if (result.listedOurs)
        log(QStringLiteral("The server's certificate was missing from the discovery server's "
                           "trust list; copied again."));
    return result;
}

bool DiscoveryTrustExchange::trust(const QString& certificatePath, QString* reason)
{
    const Layout layout = locate();
    QString problem = layout.problem;
    QByteArray certificate;
    // problem is both gate and result: text from locate() skips the read, a failed read skips the
    // copy, and whatever it holds at the end decides the return value.
    if (problem.isEmpty() && SafeFile::readRegularFile(certificatePath, &certificate, &problem,
                                                       PkiFolders::FileReadLimit))
        place(certificate, layout.trustList, QFileInfo(certificatePath).fileName(), &problem);
    if (reason)
        *reason = problem;
    return problem.isEmpty();
}

void DiscoveryTrustExchange::withdraw(const QByteArray& certificate)
{
    const Layout layout = locate();
    // The layout's problem is not consulted: a trust list is enough to withdraw from, even when
    // the discovery server's certificate is unusable.
    if (certificate.isEmpty() || layout.trustList.isEmpty())
        return;
    const QDir trustList(layout.trustList);
    for (const QFileInfo& file : trustList.entryInfoList(QDir::Files | QDir::Hidden)) {
        // Names play no part, so copies under other names go too. The size test spares reading
        // files that cannot match, and links are passed over.
        if (!file.isSymLink() && file.size() == certificate.size() &&
            SafeFile::hasContent(file.absoluteFilePath(), certificate))
            SafeFile::remove(file.absoluteFilePath(), nullptr);
    }
}
