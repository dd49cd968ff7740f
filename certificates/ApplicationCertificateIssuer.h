#ifndef APPLICATIONCERTIFICATEISSUER_H
#define APPLICATIONCERTIFICATEISSUER_H

#include "CertificateFit.h"

#include <PkiFolders.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDomElement>
#include <QString>
#include <QStringList>

// Issues the server's application instance certificate with the certificate
// generator program (one CertificateGeneratorRun, as the certificate manager
// does) and decides when the one on disk no longer fits (CertificateFit's
// pieces, worded for the user). It reads the document and never writes it:
// what the section is to hold comes back in the Outcome.
//
// Nothing stored is lost and own never changes under a running server: an
// issue writes the checked pair into PKI_SECURITY/staged, where it waits for
// the save that names it (OwnPairInstaller installs it into own then). The
// pair it replaces stays in own until a load no longer names it.
class ApplicationCertificateIssuer
{
    Q_DECLARE_TR_FUNCTIONS(ApplicationCertificateIssuer)

public:
    // Why the own certificate does not fit: the one rule's verdicts.
    using Reason = CertificateFit::Reason;
    static constexpr Reason Fits = CertificateFit::Fits;
    static constexpr Reason HostChanged = CertificateFit::HostChanged;
    static constexpr Reason PairMissing = CertificateFit::PairMissing;
    static constexpr Reason NotRecorded = CertificateFit::NotRecorded;
    static constexpr Reason Unreadable = CertificateFit::Unreadable;
    static constexpr Reason IdentityChanged = CertificateFit::IdentityChanged;
    static constexpr Reason Expired = CertificateFit::Expired;
    static constexpr Reason AheadOfClock = CertificateFit::AheadOfClock;
    static constexpr Reason ExpiresSoon = CertificateFit::ExpiresSoon;

    struct Fit
    {
        Reason reason = PairMissing;
        QDateTime validFrom; // of the own certificate, when it could be read
        QDateTime validTo;
        bool caSigned = false; // the own certificate was signed by a CA
        QString detail;        // for the user: what does not fit
        // A pair ahead of the clock is kept: one issued by the wrong clock
        // would be valid in the past only.
        bool fits() const { return reason == Fits || reason == AheadOfClock; }
    };

    // What the last generateCertificates did, for the caller's messages, and
    // what the section is to hold now: the issuer reads the document only,
    // the plug-in writes these into it (UAServerSection).
    struct Outcome
    {
        QString failure;       // why it failed, for the user; empty on success
        QString thumbprint;    // of the new certificate
        bool replaced = false; // a previous certificate was replaced
        bool discoveryOk = true;
        QString discoveryProblem; // why discovery registration is to be switched off
        // This computer's name for the section's host, when the section
        // follows this computer (set also when the issue failed after that).
        QString hostName;
        // The new pair's file names in staged; empty when nothing was issued.
        QString certificateFileName;
        QString keyFileName;
        // The discovery server's certificate, once it is in trusted.
        QString discoveryServerCertificate;
    };

    // root: the document element, only read. keptNames: file names of pairs
    // a document on disk may name besides the one the section names now;
    // superseded never lets them go.
    static bool generateCertificates(const QDomElement& root, QDir& configurationFolder,
                                     Outcome* outcome = nullptr,
                                     const QStringList& keptNames = QStringList());

    // ownFolder: the configuration's own folder (the one holding PKI_SECURITY).
    // The named pair is looked for in own, else in staged. keptNames: pairs
    // of own a document on disk may still name; they count as no second pair.
    static Fit check(const QDomElement& root, const QString& ownFolder,
                     const QStringList& keptNames = QStringList());
    static bool certificatesNeedRegeneration(const QDomElement& root, const QString& ownFolder,
                                             const QStringList& keptNames = QStringList());

    // The file names of the certificate and the key the section names, as
    // own would hold them; either is empty when the section names none.
    static QStringList namedPair(const QDomElement& root);

    // When the section names a pair that was set aside and own holds another
    // one, the named pair goes back into own. True when it did.
    static bool restoreNamedPair(const QDomElement& root, const QString& ownFolder);

    static constexpr const char* SupersededFolder = PkiFolders::Superseded;
    // Pairs kept in superseded; older ones go.
    static constexpr int KeptSupersededPairs = 5;
};

#endif // APPLICATIONCERTIFICATEISSUER_H
