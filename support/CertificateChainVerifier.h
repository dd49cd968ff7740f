#ifndef CERTIFICATECHAINVERIFIER_H
#define CERTIFICATECHAINVERIFIER_H

#include "CertificateDetails.h"

#include <QDateTime>
#include <QList>
#include <QString>

class RevocationList;

// Checks that a certificate chains to one of the given issuer certificates
// (an intermediate one is enough) with OpenSSL's X509_STORE: signatures,
// validity of every certificate at the moment, CA rights, and revocation by
// the given lists. A certificate without a list of its issuer counts as not
// revoked; a list that no given issuer signed counts as missing.
class CertificateChainVerifier
{
public:
    enum Status
    {
        Trusted,
        NoIssuer,       // the issuer of concerned is not among the issuers
        Expired,        // concerned has expired
        NotYetValid,    // concerned is not valid yet
        Revoked,        // concerned is revoked by a list of its issuer
        BadSignature,   // concerned's signature does not verify with its issuer's key
        SelfSigned,     // the certificate signed itself: no issuer to chain to
        NotAnAuthority, // concerned issued a certificate without being a CA
        Failed          // anything else: detail holds OpenSSL's words
    };

    struct Result
    {
        Status status = Failed;
        // 0: the certificate itself, 1: its issuer, ...
        int depth = 0;
        CertificateDetails concerned;
        QString detail;
        // When trusted: the certificate, then each issuer up to the last.
        QList<CertificateDetails> chain;
    };

    static Result verify(const CertificateDetails& certificate,
                         const QList<CertificateDetails>& issuers,
                         const QList<RevocationList>& lists, const QDateTime& moment);
};

#endif // CERTIFICATECHAINVERIFIER_H
