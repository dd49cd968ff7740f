/*
 * Builds and checks the chain from a certificate to one of the given issuers with OpenSSL, and
 * reports either that chain or the problem and the certificate it concerns. verify keeps only the
 * revocation lists that a given issuer signed, then calls attempt, and calls it again with looser
 * anchors if the first run found no issuer. attempt fills a fresh store for each run; OpenSSL
 * calls verifyCallback during it, and statusOf turns the error that remains into a Status. No
 * state is kept between calls.
 */
#include "CertificateChainVerifier.h"

#include "Asn1Text.h"
#include "CertificateReader.h"
#include "RevocationList.h"

#include <openssl/err.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <memory>

namespace {

using X509Ptr = CertificateReader::Pointer;

X509Ptr x509Of(const QByteArray& der)
{
    return CertificateReader::fromDer(der);
}

// A list that is missing or outdated leaves the certificates it would cover
// unrevoked; only a listed serial counts.
int verifyCallback(int ok, X509_STORE_CTX* context)
{
    // OpenSSL reports a problem with ok 0; returning 0 stops the run there, returning 1 lets it go
    // on.
    if (ok)
        return ok;
    switch (X509_STORE_CTX_get_error(context)) {
    case X509_V_ERR_UNABLE_TO_GET_CRL:
    case X509_V_ERR_CRL_HAS_EXPIRED:
    case X509_V_ERR_CRL_NOT_YET_VALID:
    case X509_V_ERR_UNABLE_TO_GET_CRL_ISSUER:
    case X509_V_ERR_DIFFERENT_CRL_SCOPE:
    case X509_V_ERR_CRL_SIGNATURE_FAILURE:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CRL_SIGNATURE:
    case X509_V_ERR_KEYUSAGE_NO_CRL_SIGN:
    case X509_V_ERR_CRL_PATH_VALIDATION_ERROR:
    case X509_V_ERR_UNHANDLED_CRITICAL_CRL_EXTENSION:
    case X509_V_ERR_ERROR_IN_CRL_LAST_UPDATE_FIELD:
    case X509_V_ERR_ERROR_IN_CRL_NEXT_UPDATE_FIELD:
        // The error is reset as well, since the code would otherwise stay in the context while the
        // run goes on.
        X509_STORE_CTX_set_error(context, X509_V_OK);
        return 1;
    default:
        return ok;
    }
}

// Groups OpenSSL's codes into the reasons callers see. The NoIssuer group also decides when verify
// makes its second run, so moving a code into or out of it changes which chains may end at an
// intermediate CA.
CertificateChainVerifier::Status statusOf(int error)
{
    switch (error) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return CertificateChainVerifier::NoIssuer;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return CertificateChainVerifier::Expired;
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return CertificateChainVerifier::NotYetValid;
    case X509_V_ERR_CERT_REVOKED:
        return CertificateChainVerifier::Revoked;
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
    case X509_V_ERR_UNABLE_TO_DECRYPT_CERT_SIGNATURE:
    case X509_V_ERR_UNABLE_TO_DECODE_ISSUER_PUBLIC_KEY:
        return CertificateChainVerifier::BadSignature;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        return CertificateChainVerifier::SelfSigned;
    case X509_V_ERR_INVALID_CA:
    case X509_V_ERR_KEYUSAGE_NO_CERTSIGN:
        return CertificateChainVerifier::NotAnAuthority;
    default:
        return CertificateChainVerifier::Failed;
    }
}

} // namespace

namespace {

// One run of X509_verify_cert. Whole chains first: the self-issued issuers
// are the anchors, the others only links. partial: every issuer is an
// anchor, so that a chain may end at an intermediate CA whose root is not
// there.
CertificateChainVerifier::Result attempt(X509* leaf, const QList<CertificateDetails>& issuers,
                                         const QList<RevocationList>& lists,
                                         const QDateTime& moment, bool partial)
{
    using Verifier = CertificateChainVerifier;
    // status starts as Failed, so the early returns only need to fill in detail.
    Verifier::Result result;
    std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> store(X509_STORE_new(),
                                                                  &X509_STORE_free);
    std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> context(X509_STORE_CTX_new(),
                                                                            &X509_STORE_CTX_free);
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> links(
        sk_X509_new_null(), [](STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); });
    if (!store || !context || !links) {
        result.detail = QStringLiteral("out of memory");
        return result;
    }
    for (const CertificateDetails& issuer : issuers) {
        X509Ptr x509 = x509Of(issuer.der());
        if (!x509)
            continue;
        // The store holds the anchors, links only candidates for the steps between. A successful
        // push hands the pointer to links, which frees it later, so x509 must let go of it; after
        // a failed push x509 still frees it.
        if (partial || issuer.isSelfIssued())
            X509_STORE_add_cert(store.get(), x509.get()); // takes its own reference
        else if (sk_X509_push(links.get(), x509.get()) > 0)
            x509.release();
    }
    for (const RevocationList& list : lists) {
        const QByteArray der = list.der();
        // d2i moves p forward, so it gets a pointer of its own; der must stay alive while it
        // reads.
        const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
        if (X509_CRL* crl = d2i_X509_CRL(nullptr, &p, der.size())) {
            X509_STORE_add_crl(store.get(), crl);
            X509_CRL_free(crl);
        }
    }
    ERR_clear_error();
    if (X509_STORE_CTX_init(context.get(), store.get(), leaf, links.get()) != 1) {
        result.detail = QString::fromLatin1(ERR_reason_error_string(ERR_get_error()));
        ERR_clear_error();
        return result;
    }
    // CRL_CHECK alone looks only at the leaf; CRL_CHECK_ALL extends it to the whole chain. A
    // certificate without a list then raises an error that verifyCallback lets pass.
    X509_STORE_CTX_set_flags(context.get(), (partial ? X509_V_FLAG_PARTIAL_CHAIN : 0) |
                                                X509_V_FLAG_CRL_CHECK | X509_V_FLAG_CRL_CHECK_ALL);
    X509_STORE_CTX_set_time(context.get(), 0, time_t(moment.toSecsSinceEpoch()));
    X509_STORE_CTX_set_verify_cb(context.get(), verifyCallback);

    if (X509_verify_cert(context.get()) == 1) {
        result.status = Verifier::Trusted;
        STACK_OF(X509)* chain = X509_STORE_CTX_get0_chain(context.get());
        // The chain belongs to the context, so each certificate is encoded and decoded again into
        // a value that outlives it.
        for (int i = 0; i < sk_X509_num(chain); ++i)
            result.chain << CertificateDetails::fromData(
                Asn1Text::der(sk_X509_value(chain, i), i2d_X509));
        ERR_clear_error();
        return result;
    }
    const int error = X509_STORE_CTX_get_error(context.get());
    result.status = statusOf(error);
    result.depth = X509_STORE_CTX_get_error_depth(context.get());
    // Without a current certificate the encoding is empty and so is concerned; verify then fills
    // it in.
    result.concerned = CertificateDetails::fromData(
        Asn1Text::der(X509_STORE_CTX_get_current_cert(context.get()), i2d_X509));
    result.detail = result.status == Verifier::NoIssuer
                        ? result.concerned.issuer()
                        : QString::fromLatin1(X509_verify_cert_error_string(error));
    ERR_clear_error();
    return result;
}

} // namespace

CertificateChainVerifier::Result
CertificateChainVerifier::verify(const CertificateDetails& certificate,
                                 const QList<CertificateDetails>& issuers,
                                 const QList<RevocationList>& lists, const QDateTime& moment)
{
    X509Ptr leaf = x509Of(certificate.der());
    if (!leaf) {
        Result result;
        result.concerned = certificate;
        result.detail = QStringLiteral("not a certificate");
        return result;
    }
    // OpenSSL reads revocations even from a list whose signature it could not
    // verify once the callback lets it go on: only lists an issuer signed count.
    QList<RevocationList> signedLists;
    // One matching issuer is enough; the break keeps a list from being added twice.
    for (const RevocationList& list : lists) {
        for (const CertificateDetails& issuer : issuers) {
            if (list.isSignedBy(issuer)) {
                signedLists << list;
                break;
            }
        }
    }
    // Take a leaf signed by an intermediate CA that is given without its root: the first run ends
    // with NoIssuer at depth 1, the second takes the intermediate as anchor and returns a chain of
    // two. Other results, such as Expired or Revoked, are final after the first run.
    Result result = attempt(leaf.get(), issuers, signedLists, moment, false);
    if (result.status == NoIssuer)
        result = attempt(leaf.get(), issuers, signedLists, moment, true);
    if (!result.concerned.isCertificate())
        result.concerned = certificate;
    return result;
}
