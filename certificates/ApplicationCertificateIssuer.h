#ifndef APPLICATIONCERTIFICATEISSUER_H
#define APPLICATIONCERTIFICATEISSUER_H

#include <QDir>
#include <QDomElement>
#include <QString>
#include <functional>

// Issues the server's application instance certificate with the certificate
// generator program and decides when the one on disk no longer fits.
class ApplicationCertificateIssuer
{
public:
    // root: the document element; refreshEnableStates lets the page re-read
    // its group boxes after the section switched discovery registration off.
    static bool generateCertificates(const QDomElement& root, QDir& configurationFolder,
                                     const std::function<void()>& refreshEnableStates);

    // ownFolder: the configuration's own folder (the one holding PKI_SECURITY).
    static bool certificatesNeedRegeneration(const QDomElement& root, const QString& ownFolder);
};

#endif // APPLICATIONCERTIFICATEISSUER_H
