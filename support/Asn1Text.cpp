/*
 * Turns OpenSSL's ASN.1 strings, times, object identifiers and X.509 names into Qt values. oneLine
 * and commonName pick entries out of a name and convert them with string and objectName, so an
 * entry's text is made in one place.
 */
#include "Asn1Text.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/objects.h>

#include <ctime>

QString Asn1Text::string(const ASN1_STRING* value)
{
    unsigned char* utf8 = nullptr;
    // OpenSSL allocates utf8 on success only; a null value or a failed conversion gives a negative
    // length, while an empty string gives 0.
    const int length = value ? ASN1_STRING_to_UTF8(&utf8, value) : -1;
    if (length < 0)
        return QString();
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return text;
}

QDateTime Asn1Text::time(const ASN1_TIME* time)
{
    struct tm tm = {};
    if (!time || ASN1_TIME_to_tm(time, &tm) != 1)
        return QDateTime();
    // tm counts years from 1900 and months from 0: 124, 2, 5 is 5 March 2024.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

QString Asn1Text::objectName(const ASN1_OBJECT* object)
{
    if (!object)
        return QString();
    const int nid = OBJ_obj2nid(object);
    if (nid != NID_undef)
        return QString::fromLatin1(OBJ_nid2sn(nid));
    char text[128];
    const int length = OBJ_obj2txt(text, sizeof text, object, 1);
    return length > 0 ? QString::fromLatin1(text) : QString();
}

QString Asn1Text::oneLine(const X509_NAME* name)
{
    QStringList parts;
    for (int i = 0; name && i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        parts << objectName(X509_NAME_ENTRY_get_object(entry)) + QLatin1Char('=') +
                     string(X509_NAME_ENTRY_get_data(entry));
    }
    return parts.join(QStringLiteral(", "));
}

QString Asn1Text::commonName(const X509_NAME* name)
{
    // Searching from -1 includes the first entry, so the first common name wins if there are
    // several.
    const int index = name ? X509_NAME_get_index_by_NID(name, NID_commonName, -1) : -1;
    if (index < 0)
        return QString();
    return string(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(name, index)));
}

QByteArray Asn1Text::der(const X509_NAME* name)
{
    return der(name, i2d_X509_NAME);
}
