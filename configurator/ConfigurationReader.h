#ifndef CONFIGURATIONREADER_H
#define CONFIGURATIONREADER_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QString>
#include <QVector>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

// What a document was read from: its text and where each node of the tree
// stood in it. The writer copies what nobody changed from here, so other
// plug-ins' sections keep their bytes (quoting, attribute order, references,
// line ends, white space) however the tree itself would spell them.
class ConfigurationSource
{
public:
    bool isNull() const { return !d; }

    // Where a node stood: [start, end) in the text, with start tag and end tag
    // apart for an element; a top-level node's span takes the white space
    // before it. hash is the node's content as ConfigurationReader hashes it.
    struct Span
    {
        qint64 start = 0;
        qint64 end = 0;
        qint64 tagEnd = 0;      // elements: where the start tag ends
        qint64 endTagStart = 0; // elements: where the end tag begins
        quint64 hash = 0;
        quint64 tagHash = 0; // elements: name and attributes only
    };

    struct Data
    {
        QString text; // the decoded document, byte-order mark left out
        QByteArray byteOrderMark;
        QByteArray encoding;       // the codec that decoded it
        qint64 declarationEnd = 0; // 0: the document has no XML declaration
        qint64 doctypeStart = -1;  // the document type declaration, if any
        qint64 doctypeEnd = -1;
        int doctypeBefore = 0; // how many top-level nodes precede it
        qint64 tailStart = 0;  // what follows the last top-level node

        // Filled while reading, searched while writing.
        void add(const void* key, const Span& span);
        void index();
        const Span* find(const void* key) const;

    private:
        // One node in every two slots: open addressing over the nodes'
        // handles, made once the tree is read. Quicker to fill and to search
        // than a hash of a million nodes.
        QVector<const void*> m_keys;
        QVector<Span> m_spans;
        QVector<int> m_slots;
    };

    std::shared_ptr<const Data> d;

    // The identity of a node's shared data, which every copy of the node has.
    static const void* key(const QDomNode& node);
};

// Turns the bytes of a configuration document into a tree, or says why not.
//
// A streaming scan comes first and refuses, with line and column, whatever the
// tree could not hold as it stands or whatever could not be written back with
// the same meaning: bytes that are not what the encoding claims, characters
// XML has none of (as references or as they are), a document type declaration
// with declarations of its own (its entities and defaults would be lost),
// entities it does not declare, and nesting deeper than MaxDepth. Only a
// document that passes becomes a tree, built token by token from the same
// parser: it keeps every node, white space alone included (QDomDocument's own
// parser drops that), and QDomDocument's recursive parts are then safe. In a
// large document the tree is built alongside the scan, from the bytes the
// scan has passed so far only: the answer is the one the scan and then the
// tree would give.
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
    // source, when given, receives what the writer needs to keep the bytes.
    static bool parse(const QByteArray& bytes, QDomDocument* document, QString* error,
                      const QString& subject, qint64 maxBytes = MaxBytes,
                      ConfigurationSource* source = nullptr);

    // Reads the root element and, of its children, the first element named
    // section with all it holds; nothing else becomes part of the tree. One
    // streaming pass that refuses what parse refuses, with the same words:
    // for those who only read a section (the check, which never writes).
    static bool parseSection(const QByteArray& bytes, const QString& section,
                             QDomDocument* document, QString* error, const QString& subject,
                             qint64 maxBytes = MaxBytes);

    // A node's content as one number (kind, name, attributes in any order,
    // data, children), made alike on reading and on writing: a node whose
    // number is the one its span has was not changed.
    enum HashKind : quint64
    {
        ElementHash = 1,
        AttributeNameHash,
        AttributeValueHash,
        TextHash,
        CDataHash,
        CommentHash,
        TargetHash,
        DataHash,
        OtherHash
    };
    static quint64 hashText(HashKind kind, const QChar* text, int size);
    static quint64 hashText(HashKind kind, const QString& text)
    {
        return hashText(kind, text.constData(), text.size());
    }
    static quint64 mix(quint64 hash, quint64 value);
    static quint64 attributeHash(const QString& name, const QString& value)
    {
        return mix(hashText(AttributeNameHash, name), hashText(AttributeValueHash, value));
    }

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
    static bool checkEncoding(const QByteArray& bytes, QString* error, const QString& subject);
    // The refusals that concern the token just read; depth follows the
    // elements open.
    static bool checkToken(QXmlStreamReader& reader, QXmlStreamReader::TokenType token, int* depth,
                           QString* error, const QString& subject);
    static bool build(QXmlStreamReader* reader, QDomDocument* document, QString* error,
                      const QString& subject, ConfigurationSource::Data* source);
    static void decode(const QByteArray& bytes, ConfigurationSource::Data* source);
};

#endif // CONFIGURATIONREADER_H
