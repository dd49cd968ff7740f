/*
 * Turns each file of one folder into a tree row in a single pass, with libcrypto parsing the bytes
 * as DER and Qt holding the text. The row is created before the file is opened, so unreadable and
 * unparsable files keep a row but are not counted. The helpers above fill() turn ASN.1 values into
 * Qt ones and give an empty string or invalid date when there is nothing to convert. Sorting stays
 * off until the last row is filled.
 */
#include "CertificateListFloor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QTreeWidget>

#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

struct X509Free
{
    void operator()(X509* x) const { X509_free(x); }
};

QString text(const ASN1_STRING* value)
{
    unsigned char* utf8 = nullptr;
    // A null value takes the same path as a failed conversion, whose result is negative; in both
    // cases no buffer needs freeing.
    const int length = value ? ASN1_STRING_to_UTF8(&utf8, value) : -1;
    if (length < 0)
        return QString();
    const QString result = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    // The converter allocated this buffer, and fromUtf8 has already copied it.
    OPENSSL_free(utf8);
    return result;
}

QDateTime moment(const ASN1_TIME* time)
{
    struct tm tm = {};
    if (!time || ASN1_TIME_to_tm(time, &tm) != 1)
        return QDateTime();
    // tm counts years from 1900 and months from 0: 124 and 2 become 2024 and 3. ASN1_TIME_to_tm
    // yields GMT, hence Qt::UTC.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

QString uriOf(X509* x509)
{
    // The decoded list belongs to this function; it is null if the extension is absent, which both
    // the loop and GENERAL_NAMES_free accept.
    auto* names =
        static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(x509, NID_subject_alt_name, nullptr, nullptr));
    QString uri;
    for (int i = 0; names && i < sk_GENERAL_NAME_num(names) && uri.isEmpty(); ++i) {
        const GENERAL_NAME* name = sk_GENERAL_NAME_value(names, i);
        if (name->type == GEN_URI)
            uri = text(name->d.uniformResourceIdentifier);
    }
    GENERAL_NAMES_free(names);
    return uri;
}

} // namespace

int CertificateListFloor::fill(QTreeWidget* tree, const QString& folder)
{
    // With sorting on, rows could move each time a cell of the sort column is set.
    tree->setSortingEnabled(false);
    tree->clear();
    tree->setColumnCount(ColumnCount);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QLocale locale;
    int certificates = 0;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        auto* item = new QTreeWidgetItem(tree);
        item->setText(FileColumn, file.fileName());
        QFile in(file.absoluteFilePath());
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = in.readAll();
        // d2i_X509 advances the pointer it is given, so it gets a variable of its own.
        const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
        std::unique_ptr<X509, X509Free> x509(d2i_X509(nullptr, &p, data.size()));
        if (!x509) {
            item->setText(StatusColumn, QStringLiteral("Not a certificate"));
            continue;
        }
        ++certificates;
        const X509_NAME* subject = X509_get_subject_name(x509.get());
        // Starting at -1 searches from the first entry; a negative result means there is no common
        // name and leaves the cell empty.
        const int cn = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
        if (cn >= 0)
            item->setText(CommonNameColumn,
                          text(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, cn))));
        item->setText(ApplicationUriColumn, uriOf(x509.get()));
        const QDateTime from = moment(X509_get0_notBefore(x509.get()));
        const QDateTime to = moment(X509_get0_notAfter(x509.get()));
        item->setText(ValidFromColumn, locale.toString(from.toLocalTime(), QLocale::ShortFormat));
        item->setText(ValidToColumn, locale.toString(to.toLocalTime(), QLocale::ShortFormat));
        item->setText(StatusColumn, now >= from && now <= to ? QStringLiteral("Valid")
                                                             : QStringLiteral("Expired"));
        const EVP_PKEY* key = X509_get0_pubkey(x509.get());
        item->setText(KeySizeColumn, QString::number(key ? EVP_PKEY_get_bits(key) : 0));
        int mdNid = NID_undef;
        if (X509_get_signature_info(x509.get(), &mdNid, nullptr, nullptr, nullptr) == 1)
            item->setText(SignatureHashColumn, QString::fromLatin1(OBJ_nid2sn(mdNid)));
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        // SHA-1 fills 20 bytes of the buffer, shown as 40 hex digits.
        if (X509_digest(x509.get(), EVP_sha1(), digest, &length) == 1)
            item->setText(
                ThumbprintColumn,
                QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(digest), int(length))
                                        .toHex()
                                        .toUpper()));
    }
    // One sort, by name, once all rows are in.
    tree->header()->setSortIndicator(CommonNameColumn, Qt::AscendingOrder);
    // Turning sorting on sorts by the header's indicator, so the indicator has to be set first.
    tree->setSortingEnabled(true);
    return certificates;
}
