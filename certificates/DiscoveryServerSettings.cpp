/*
 * Finds the discovery server's certificate and trust list through its settings file and checks
 * whether they can be used. locate() prefers the paths the settings name directly and fills gaps
 * from the certificate store path; the helpers above it pick the store's certificate and read it.
 * The layout carries the result: problem holds the first obstacle met, certificateUsable is
 * settled before the trust list is examined, and warning tells of faults in a certificate that
 * could be read.
 */
#include "DiscoveryServerSettings.h"

#include <DateTexts.h>
#include <UAServerSection.h>

#include <CertificateHelpers.h>
#include <SafeFile.h>
#include <SettingsText.h>

#include <QDir>
#include <QFileInfo>
#include <QLocale>

using S = UAServerSection;

namespace {

constexpr QLatin1String CertificateStorePathKey = latin1Literal("CertificateStorePath");
constexpr QLatin1String DefaultCertificateName = latin1Literal("ualdscert.der");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString unquoted(QString value)
{
    // The size test keeps a single quote character from counting as both the opening and the
    // closing one. "C:\store" in quotes loses both; a value with a quote at one end only stays as
    // it is.
    if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
    return value;
}

bool present(const QFileInfo& info)
{
    // exists() follows a link, so it is false for one whose target is gone. Counting the link
    // itself lets a later check tell what is wrong with it instead of calling it missing.
    return info.exists() || info.isSymLink();
}

// The discovery server's own certificate in a store of today's layout: the
// one of the usual name, whatever it is (its problems are told later), or the
// one certificate in own/certs. Empty with problem set when there is none to
// pick.
QString storeCertificate(const QString& store, QString* problem)
{
    const QDir certs(store + QStringLiteral("/own/certs"));
    // The usual name wins even when other certificates lie beside it, so the count below matters
    // only without it.
    if (present(QFileInfo(certs.filePath(DefaultCertificateName))))
        return native(certs.filePath(DefaultCertificateName));
    // Pipes and links count as well: the user learns what is wrong with them.
    const QFileInfoList files =
        certs.entryInfoList({QStringLiteral("*.der")}, QDir::Files | QDir::System | QDir::Hidden |
                                                           QDir::Dirs | QDir::NoDotAndDotDot);
    // One candidate is taken without looking inside; certificateProblem() judges it later. With
    // two, any choice would be a guess, so the user gets the count instead. A folder whose name
    // ends in .der counts as a candidate too.
    if (files.size() == 1)
        return native(files.first().absoluteFilePath());
    // A missing folder also yields an empty list, so it has to be told apart before the empty
    // case.
    if (!certs.exists())
        *problem = DiscoveryServerSettings::tr("The discovery server's certificate store %1 has no "
                                               "folder %2")
                       .arg(native(store), native(certs.path()));
    else if (files.isEmpty())
        *problem = DiscoveryServerSettings::tr("The discovery server's certificate folder %1 holds "
                                               "no certificate (*.der)")
                       .arg(native(certs.path()));
    else
        *problem = DiscoveryServerSettings::tr("The discovery server's certificate folder %1 holds "
                                               "%2 certificates and none is named %3")
                       .arg(native(certs.path()))
                       .arg(files.size())
                       .arg(DefaultCertificateName);
    return QString();
}

// Why the certificate at path cannot be used; empty when it can. The details
// go to certificate.
QString certificateProblem(const QString& path, CertificateDetails* certificate)
{
    // The steps run from cheap to costly: presence, kind and size of the file, reading, parsing.
    // The first that fails supplies the reason, and certificate is filled only once the data has
    // been read.
    const QFileInfo info(path);
    if (!present(info))
        return DiscoveryServerSettings::tr("The discovery server's certificate %1 does not exist")
            .arg(native(path));
    QString reason =
        SettingsText::regularFileProblem(path, DiscoveryServerSettings::CertificateReadLimit);
    QByteArray data;
    if (reason.isEmpty() &&
        SafeFile::readRegularFile(path, &data, &reason,
                                  DiscoveryServerSettings::CertificateReadLimit)) {
        *certificate = CertificateDetails::fromData(data);
        if (certificate->isCertificate())
            return QString();
        reason = DiscoveryServerSettings::tr("\"%1\" is not a certificate").arg(native(path));
    }
    return DiscoveryServerSettings::tr("The discovery server's certificate cannot be used: %1")
        .arg(reason);
}

} // namespace

DiscoveryTrustExchange::Layout DiscoveryServerSettings::locate()
{
    DiscoveryTrustExchange::Layout layout;
    // From here on each obstacle returns the layout as far as it is filled, so a caller has to
    // look at problem before relying on the paths.
    layout.settingsFile = CertificateHelpers::expandPath(S::DiscoveryIniLocation);
    if (layout.settingsFile.isEmpty()) {
        layout.problem = tr("No discovery server found: the folder of its settings (%1) is not "
                            "set")
                             .arg(QStringLiteral("%ALLUSERSPROFILE%"));
        return layout;
    }
    if (!present(QFileInfo(layout.settingsFile))) {
        layout.problem =
            tr("No discovery server found: %1 does not exist").arg(native(layout.settingsFile));
        return layout;
    }
    QString text;
    QString reason;
    if (!SettingsText::readFile(layout.settingsFile, SettingsReadLimit, &text, &reason)) {
        layout.problem = tr("The discovery server's settings cannot be read: %1").arg(reason);
        return layout;
    }
    auto value = [&text](const QString& key) {
        return SettingsText::iniValue(text, S::DiscoveryIniSection, key);
    };
    layout.certificate = unquoted(value(S::DiscoveryIniCertificateFile));
    layout.trustList = value(S::DiscoveryIniTrustListPath);
    QString storeProblem;
    // The store only fills what the settings leave open. If they name a certificate but no trust
    // list, the certificate stays and the list becomes the store's trusted/certs.
    if (layout.certificate.isEmpty() || layout.trustList.isEmpty()) {
        const QString store = unquoted(value(CertificateStorePathKey));
        if (!store.isEmpty()) {
            // The store is searched only while no certificate is named, so storeProblem cannot be
            // set for one the settings gave.
            if (layout.certificate.isEmpty())
                layout.certificate = storeCertificate(store, &storeProblem);
            if (layout.trustList.isEmpty())
                layout.trustList = native(store + QStringLiteral("/trusted/certs"));
        }
    }

    CertificateDetails certificate;
    // When the store search failed, the certificate is empty as well; its exact message must come
    // before the general one that no certificate is named.
    if (!storeProblem.isEmpty())
        layout.problem = storeProblem;
    else if (layout.certificate.isEmpty())
        layout.problem = tr("The discovery server's settings %1 name no certificate of the "
                            "discovery server")
                             .arg(native(layout.settingsFile));
    else
        layout.problem = certificateProblem(layout.certificate, &certificate);
    // Up to here problem speaks of the certificate alone. A trust list fault found below sets
    // problem again but leaves this flag true, so the two can be told apart.
    layout.certificateUsable = layout.problem.isEmpty();
    // The details stay empty when the file could not be read or parsed, and then there is nothing
    // to warn about.
    if (certificate.isCertificate())
        layout.warning = certificateWarning(certificate, layout.certificate);
    if (!layout.problem.isEmpty())
        return layout;

    const QFileInfo trustList(layout.trustList);
    // The empty path is tested first, since the messages below would otherwise name no folder at
    // all.
    if (layout.trustList.isEmpty())
        layout.problem = tr("The discovery server's settings %1 name no trust list")
                             .arg(native(layout.settingsFile));
    else if (!present(trustList))
        layout.problem =
            tr("The discovery server's trust list %1 does not exist").arg(native(layout.trustList));
    else if (!trustList.isDir())
        layout.problem = tr("The discovery server's trust list %1 is not a folder")
                             .arg(native(layout.trustList));
    return layout;
}

QString DiscoveryServerSettings::certificateWarning(const CertificateDetails& certificate,
                                                    const QString& path, const QDateTime& now)
{
    if (!certificate.isCertificate())
        return QString();
    const QLocale locale;
    QStringList faults;
    // An expired or not yet valid certificate leads to a warning here, not to a problem: locate()
    // still reports it as usable.
    switch (certificate.validityAt(now)) {
    case CertificateDetails::Expired:
        faults << tr("it expired on %1").arg(DateTexts::moment(certificate.validTo(), locale));
        break;
    case CertificateDetails::NotYetValid:
        faults << tr("it is valid only from %1 on")
                      .arg(DateTexts::moment(certificate.validFrom(), locale));
        break;
    case CertificateDetails::Valid:
        break;
    }
    // Weaknesses join the validity fault in one list, so a certificate that is both expired and
    // weak gets a single warning with the faults separated by commas.
    faults << certificate.weaknessReasons();
    if (faults.isEmpty())
        return QString();
    return tr("The discovery server's certificate %1 is trusted, but %2: servers and clients that "
              "check it may refuse the discovery server. Renew the discovery server's "
              "certificate.")
        .arg(native(path), faults.join(QStringLiteral(", ")));
}
