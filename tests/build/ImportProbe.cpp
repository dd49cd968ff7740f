// A module that calls one product operation outside the plug-in contract,
// so that the import check is seen to refuse it.
#include <CertificateHelpers.h>

Q_DECL_EXPORT QString importProbe(const QString& value)
{
    return CertificateHelpers::QuoteSubjectValue(value);
}
