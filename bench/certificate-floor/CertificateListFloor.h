#ifndef CERTIFICATELISTFLOOR_H
#define CERTIFICATELISTFLOOR_H

#include <QString>

class QTreeWidget;

// The floor under the certificate manager's lists: every file of a folder
// read and parsed once with libcrypto, one row of the same columns per file
// (name, application URI, validity, status, key size, signature hash, SHA-1
// thumbprint, file), sorted once by name. Columns are not sized to their
// contents.
class CertificateListFloor
{
public:
    enum Column
    {
        CommonNameColumn,
        ApplicationUriColumn,
        ValidFromColumn,
        ValidToColumn,
        StatusColumn,
        KeySizeColumn,
        SignatureHashColumn,
        ThumbprintColumn,
        FileColumn,
        ColumnCount
    };

    // Replaces the tree's rows with one per file of folder; returns the number
    // of certificates among them.
    static int fill(QTreeWidget* tree, const QString& folder);
};

#endif // CERTIFICATELISTFLOOR_H
