#ifndef PKIFOLDERROWS_H
#define PKIFOLDERROWS_H

#include "PkiFolderIndex.h"
#include "TRV_CM_Widgets_global.h"

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

// One row of a list of the certificate manager: what each column says, its
// tip and the value it sorts by, and how the row is marked. No widget: a
// list draws it as it draws.
struct PkiRow
{
    // As CertificatesManager::Column.
    enum Column
    {
        CommonNameColumn,
        ValidToColumn,
        StatusColumn,
        ThumbprintColumn,
        NoteColumn,
        FileColumn,
        ColumnCount
    };
    enum Mark
    {
        Plain,     // in the list's text colour
        Alarm,     // red: the server or its clients refuse it
        Unreadable // greyed: not what the folder is for
    };
    QString text[ColumnCount];
    QString toolTip[ColumnCount];
    QVariant sortValue[ColumnCount];
    // The thumbprint in a fixed pitch: compared digit by digit.
    bool fixedPitchThumbprint = false;
    Mark mark = Plain;
};

// What the rows are checked against.
struct PkiRowContext
{
    int offeredPolicies = 0;
    // Of the server, for its own certificates, as a certificate carries it.
    QString applicationUri;
    QStringList hostNames;
    // Rejected in the dialog by the Reject button.
    const QSet<QString>* movedByUser = nullptr;
};

// What the details of a file show: a title, fields of one value or
// several, and what speaks against the file.
struct PkiDetails
{
    struct Field
    {
        QString name;
        QStringList values;
        bool several = false;
        bool fixedPitch = false;
    };
    // false: the file is neither a certificate nor a list.
    bool valid = false;
    QString title;
    QList<Field> fields;
    QStringList objections;

    void add(const QString& name, const QString& value, bool fixedPitch = false)
    {
        fields << Field{name, {value}, false, fixedPitch};
    }
    void add(const QString& name, const QStringList& values)
    {
        fields << Field{name, values, true, false};
    }
};

// What the rows of the lists say about the files of a PKI folder.
class TRV_CM_WIDGETS_EXPORT PkiFolderRows
{
    Q_DECLARE_TR_FUNCTIONS(PkiFolderRows)
public:
    // Names (and issuers, reasons, key files) up to this length show whole;
    // longer ones give way in the middle, where the tip shows them whole.
    static constexpr int ShownTextLength = 40;

    using Context = PkiRowContext;

    // The file at path of folder, as the index read it; keyPath and staged
    // for a certificate of the own tab: its private key, and whether it
    // waits for the save.
    static PkiRow describe(const PkiFolderIndex& index, PkiFolderIndex::Folder folder,
                           const QString& path, const QString& keyPath, bool staged,
                           const Context& context);
    // The details of the file, as describe() takes it.
    static PkiDetails details(const PkiFolderIndex& index, PkiFolderIndex::Folder folder,
                              const QString& path, const QString& keyPath,
                              const PkiRowContext& context);
    // Why a rejected certificate is rejected, in a few words.
    static QString rejectedReason(const PkiFolderIndex& index, const QString& path,
                                  const CertificateDetails& details, const Context& context);
};

#endif // PKIFOLDERROWS_H
