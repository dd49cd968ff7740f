#ifndef CHECKITEMS_H
#define CHECKITEMS_H

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What the configuration check shares with the part it hands the PKI tree to
// (PkiTreeCheck): the ids of the items that part fills and the list their
// reasons use. Both take them from here, so that PkiTreeCheck does not
// include the check that calls it. The texts keep the check's context.
class CheckItems
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationCheck)

public:
    // The items PkiTreeCheck appends.
    static constexpr const char* CertificateKeyMode = "certificate.key-mode";
    static constexpr const char* PkiFolders = "pki.folders";
    static constexpr const char* PkiLinks = "pki.links";
    static constexpr const char* PkiStray = "pki.stray";
    static constexpr const char* PkiTrusted = "pki.trusted";

    // A list for a one-line reason: the first few entries, then how many more.
    static QString listed(const QStringList& entries);
};

#endif // CHECKITEMS_H
