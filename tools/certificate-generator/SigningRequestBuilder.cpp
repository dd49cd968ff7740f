/*
 * Assembles a signing request in a fixed order: subject and public key first, then the
 * subjectAltName as a requested extension, and the signature last. Smart pointers hold the
 * intermediate objects, so a throw at any step releases them. The caller keeps ownership of the
 * key.
 */
#include "SigningRequestBuilder.h"

#include "CertificateBuilder.h"
#include "GeneratorError.h"
#include "SubjectAltNames.h"
#include "SubjectName.h"

namespace {

struct ExtensionsDeleter
{
    void operator()(STACK_OF(X509_EXTENSION) * p) const
    {
        sk_X509_EXTENSION_pop_free(p, X509_EXTENSION_free);
    }
};

} // namespace

X509ReqPtr SigningRequestBuilder::build(const SubjectName& subject, const SubjectAltNames& altNames,
                                        EVP_PKEY* key, int hashSize)
{
    const EVP_MD* digest = CertificateBuilder::digestFor(hashSize);
    X509ReqPtr request(X509_REQ_new());
    if (!request)
        throw GeneratorError::fromOpenSsl("Out of memory");
    X509NamePtr name = subject.toX509Name();
    if (X509_REQ_set_version(request.get(), X509_REQ_VERSION_1) != 1 ||
        X509_REQ_set_subject_name(request.get(), name.get()) != 1 ||
        X509_REQ_set_pubkey(request.get(), key) != 1)
        throw GeneratorError::fromOpenSsl("The request fields cannot be set");

    // Built from parts, as in the certificate, so commas and colons in the URI
    // stay what they are.
    GeneralNamesPtr names = altNames.toGeneralNames();
    STACK_OF(X509_EXTENSION)* list = nullptr;
    // The call allocates the stack when list is null and stores an encoded copy of the names, so
    // both objects still need freeing here. The 0 marks the extension as not critical.
    const int added =
        X509V3_add1_i2d(&list, NID_subject_alt_name, names.get(), 0, X509V3_ADD_DEFAULT);
    // Ownership is taken before the result is checked, so the throw below cannot leak a stack.
    std::unique_ptr<STACK_OF(X509_EXTENSION), ExtensionsDeleter> extensions(list);
    if (added != 1)
        throw GeneratorError::fromOpenSsl("The subject alternative name cannot be added");
    if (X509_REQ_add_extensions(request.get(), extensions.get()) != 1)
        throw GeneratorError::fromOpenSsl("The requested extensions cannot be added");

    // The signature covers everything set above, so no field may change after it. Success returns
    // the signature length, not 1.
    if (X509_REQ_sign(request.get(), key, digest) <= 0)
        throw GeneratorError::fromOpenSsl("The request cannot be signed");
    return request;
}
