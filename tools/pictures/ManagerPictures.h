#ifndef MANAGERPICTURES_H
#define MANAGERPICTURES_H

#include <QString>

// Renders the certificate manager into outFolder: each of its tabs as
// CertificatesManager_<tab>_<suffix>.png, filled from a PKI folder with an
// own pair, trusted, rejected and issuer certificates and a revocation list,
// and its details view of the own certificate and of a weak one as
// CertificateDetails_<which>_<suffix>.png. False when a file cannot be written.
bool renderManagerPictures(const QString& outFolder, const QString& suffix);

#endif // MANAGERPICTURES_H
