#ifndef CONFIGURATIONREADER_H
#define CONFIGURATIONREADER_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QString>

#include <functional>

class QXmlStreamReader;

// Turns the bytes of a configuration document into a tree, or says why not.
//
// A streaming scan comes first and refuses, with line and column, whatever the
// tree could not hold as it stands or whatever could not be written back with
// the same meaning: bytes that are not what the encoding claims, characters
// XML has none of (as references or as they are), a document type declaration (its
// entities and defaults would be lost), entities it does not declare, and
// nesting deeper than MaxDepth. Only a document that passes is handed to
// QDomDocument, whose recursive parts are then safe. In a large document the
// tree is built alongside the scan, from the bytes the scan has passed so
// far only: the answer is the one the scan and then the tree would give.
class ConfigurationReader
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationReader)

public:
    // A configuration document is a few kilobytes; these bound what a
    // damaged or hostile one can cost.
    static constexpr qint64 MaxBytes = 256 * 1024 * 1024;
    static constexpr int MaxDepth = 256;

    // Parses bytes into document; on failure error holds a sentence about
    // subject (such as the quoted path) and document is left alone. maxBytes
    // below 0 means no size limit (the writer's own output, read back).
    static bool parse(const QByteArray& bytes, QDomDocument* document, QString* error,
                      const QString& subject, qint64 maxBytes = MaxBytes);

    // The sentence for a document of size bytes that exceeds maxBytes.
    static QString tooLarge(const QString& subject, qint64 size, qint64 maxBytes);

    // The index of the first character outside XML's Char production (tab,
    // line feed, carriage return, U+0020-U+D7FF, U+E000-U+FFFD and
    // U+10000-U+10FFFF as a surrogate pair), or -1; code tells which.
    static int invalidCharacter(const QChar* text, int size, uint* code);

    // From this size on the scan runs in a thread of its own.
    static constexpr int ParallelBytes = 1024 * 1024;

private:
    // passed: told now and then how many leading bytes passed so far (at
    // most; bytes decode to no more characters than there are bytes).
    static bool scan(const QByteArray& bytes, QString* error, const QString& subject,
                     const std::function<void(qint64)>& passed = {});
    static bool build(QXmlStreamReader* reader, QDomDocument* document, QString* error,
                      const QString& subject);
};

#endif // CONFIGURATIONREADER_H
