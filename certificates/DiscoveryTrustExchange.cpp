#include "DiscoveryTrustExchange.h"

#include <UAServerLog.h>
#include <UAServerSection.h>

#include <CertificateHelpers.h>

#include <QFile>
#include <QFileInfo>

using S = UAServerSection;

namespace {

void log(const QString& message)
{
    UAServerLog::write(UAServerLog::PluginClass, message);
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.size() == fb.size() && fa.readAll() == fb.readAll();
}

// QFile::copy never overwrites. A file that is already there with the same
// bytes is what the copy would have made, so it counts as copied: otherwise
// every generation after the first would switch discovery registration off.
bool copyInto(const QString& source, const QString& folder)
{
    const QString target = folder + QLatin1Char('/') + QFileInfo(source).fileName();
    if (QFile::copy(source, target))
        return true;
    return QFileInfo(target).isFile() && sameContent(source, target);
}

} // namespace

bool DiscoveryTrustExchange::exchange(const QDomElement& root, QDir& configurationFolder,
                                      const QString& applicationCertificatePath)
{
    const QString ini = CertificateHelpers::expandPath(S::DiscoveryIniLocation);
    QString certificate = CertificateHelpers::LoadValueFromIniFile(ini, S::DiscoveryIniSection,
                                                                   S::DiscoveryIniCertificateFile);
    if (certificate.size() >= 2 && certificate.startsWith(QLatin1Char('"')) &&
        certificate.endsWith(QLatin1Char('"')))
        certificate = certificate.mid(1, certificate.size() - 2);

    configurationFolder.cd(S::PkiFolder);
    configurationFolder.cd(S::TrustedFolder);

    if (certificate.isEmpty() || !QFileInfo(certificate).isFile()) {
        log(QStringLiteral("Failed to get discovery certificate path from ini file."));
        return false;
    }
    if (!copyInto(certificate, configurationFolder.absolutePath())) {
        log(QStringLiteral("Failed to copy discovery certificate."));
        return false;
    }
    S::setAttribute(S::discoveryRegistration(root), S::DiscoveryServerCertificate, certificate);

    const QString trustList = CertificateHelpers::LoadValueFromIniFile(
        ini, S::DiscoveryIniSection, S::DiscoveryIniTrustListPath);
    if (trustList.isEmpty() || !QFileInfo(trustList).isDir()) {
        log(QStringLiteral("Failed to get discovery trusted location from ini file."));
        return false;
    }
    if (!copyInto(applicationCertificatePath, trustList)) {
        log(QStringLiteral("Failed to copy app certificate into UA discovery trusted."));
        return false;
    }
    return true;
}
