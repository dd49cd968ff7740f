#include "ConfigurationReader.h"

#include "ReleasedBytesDevice.h"

#include <QTextCodec>
#include <QThread>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// Where a document without a byte-order mark or declaration says otherwise,
// XML is UTF-8.
bool hasUtf16Or32Signature(const QByteArray& bytes)
{
    auto startsWith = [&bytes](const char* signature, int size) {
        return bytes.size() >= size && std::equal(signature, signature + size, bytes.constData());
    };
    return startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2) ||
           startsWith("\x00\x00\xFE\xFF", 4) || startsWith("\x00<\x00?", 4) ||
           startsWith("<\x00?\x00", 4) || startsWith("\x00\x00\x00<", 4) ||
           startsWith("<\x00\x00\x00", 4);
}

// The encoding the XML declaration names, empty when it names none. Only the
// declaration itself is read.
QString declaredEncoding(const QByteArray& bytes)
{
    const int start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.mid(start, 5) != "<?xml")
        return QString();
    const int end = bytes.indexOf("?>", start);
    if (end < 0)
        return QString();
    QXmlStreamReader declaration(bytes.left(end + 2));
    declaration.readNext();
    return declaration.documentEncoding().toString();
}

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), or -1.
// Qt's decoder only counts such bytes; the user needs to know where they are.
int firstInvalidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = bytes.size();
    int i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        if (p[i + 1] < low || p[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return -1;
}

// Line and column (both from 1, the column in characters) of a byte offset
// in UTF-8 text that is valid before it.
void utf8Position(const QByteArray& bytes, int offset, int* line, int* column)
{
    *line = 1;
    *column = 1;
    for (int i = 0; i < offset; ++i) {
        const char c = bytes.at(i);
        if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n'))) {
            ++*line;
            *column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++*column;
        }
    }
}

// Whether a document type declaration, as the reader hands it over (white
// space before it included), brings declarations of its own: the tree
// could not keep their entities and defaults. Quoted identifiers may hold
// any character.
bool hasInternalSubset(const QStringRef& declaration)
{
    QChar quote;
    for (const QChar c : declaration) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('[')) {
            return true;
        }
    }
    return false;
}

// Reaches the protected handle every copy of a node shares.
struct NodeHandle : QDomNode
{
    static const void* of(const QDomNode& node) { return node.*(&NodeHandle::impl); }
};

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Names, short values and the white space between elements repeat all
// through a configuration: handing out one shared string for each saves a
// heap block per attribute and line in the tree, and the time to make it.
class SharedStrings
{
public:
    SharedStrings() : m_slots(Slots) {}

    QString get(const QStringRef& text)
    {
        if (text.isEmpty() || text.size() > Longest)
            return text.toString();
        QString& slot = m_slots[int(qHash(text) & (Slots - 1))];
        if (slot != text)
            slot = text.toString();
        return slot;
    }

private:
    static constexpr uint Slots = 4096;
    static constexpr int Longest = 64;
    QVector<QString> m_slots;
};

} // namespace

const void* ConfigurationSource::key(const QDomNode& node)
{
    return NodeHandle::of(node);
}

namespace {

int slotOf(const void* key, int mask)
{
    auto h = quint64(reinterpret_cast<quintptr>(key));
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    return int(h & quint64(mask));
}

} // namespace

void ConfigurationSource::Data::add(const void* key, const Span& span)
{
    m_keys.append(key);
    m_spans.append(span);
}

void ConfigurationSource::Data::index()
{
    int size = 16;
    while (size < 2 * m_keys.size())
        size *= 2;
    m_slots.fill(-1, size);
    const int mask = size - 1;
    for (int i = 0; i < m_keys.size(); ++i) {
        int slot = slotOf(m_keys.at(i), mask);
        while (m_slots.at(slot) >= 0)
            slot = (slot + 1) & mask;
        m_slots[slot] = i;
    }
}

const ConfigurationSource::Span* ConfigurationSource::Data::find(const void* key) const
{
    if (m_slots.isEmpty())
        return nullptr;
    const int mask = m_slots.size() - 1;
    for (int slot = slotOf(key, mask);; slot = (slot + 1) & mask) {
        const int i = m_slots.at(slot);
        if (i < 0)
            return nullptr;
        if (m_keys.at(i) == key)
            return &m_spans.at(i);
    }
}

quint64 ConfigurationReader::mix(quint64 hash, quint64 value)
{
    quint64 h = hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2));
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDULL;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ULL;
    h ^= h >> 33;
    return h;
}

quint64 ConfigurationReader::hashText(HashKind kind, const QChar* text, int size)
{
    // FNV-1a over the UTF-16 units, seeded by kind and size.
    quint64 h = 0xCBF29CE484222325ULL ^ (quint64(kind) << 56) ^ quint64(size);
    const ushort* units = reinterpret_cast<const ushort*>(text);
    for (int i = 0; i < size; ++i) {
        h ^= units[i];
        h *= 0x100000001B3ULL;
    }
    return mix(h, quint64(kind));
}

int ConfigurationReader::invalidCharacter(const QChar* text, int size, uint* code)
{
    for (int i = 0; i < size; ++i) {
        const ushort c = text[i].unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        *code = c;
        return i;
    }
    return -1;
}

QString ConfigurationReader::tooLarge(const QString& subject, qint64 size, qint64 maxBytes)
{
    return tr("%1 is %2 bytes long; a configuration document has at most %3 bytes (%4 MiB).")
        .arg(subject, QString::number(size), QString::number(maxBytes),
             QString::number(maxBytes / (1024 * 1024)));
}

bool ConfigurationReader::parse(const QByteArray& bytes, QDomDocument* document, QString* error,
                                const QString& subject, qint64 maxBytes,
                                ConfigurationSource* source)
{
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return fail(error, tooLarge(subject, bytes.size(), maxBytes));
    std::shared_ptr<ConfigurationSource::Data> data;
    if (source)
        data = std::make_shared<ConfigurationSource::Data>();
    if (bytes.size() < ParallelBytes) {
        if (!scan(bytes, error, subject))
            return false;
        // The same parser as the scan: what it accepted, the tree is built from.
        QXmlStreamReader reader(bytes);
        QDomDocument parsed;
        if (!build(&reader, &parsed, error, subject, data.get()))
            return false;
        if (source) {
            decode(bytes, data.get());
            source->d = data;
        }
        *document = parsed;
        return true;
    }

    // The scan takes a third of the time the tree does: the tree follows it
    // on its heels, never past what it passed, so that it never holds what
    // the scan refuses (nesting too deep to take apart, for one). The text
    // the writer copies from is decoded meanwhile.
    ReleasedBytesDevice passedBytes(bytes);
    QString scanError;
    bool scanned = false;
    const std::unique_ptr<QThread> scanner(QThread::create([&]() {
        scanned = scan(bytes, &scanError, subject,
                       [&passedBytes](qint64 count) { passedBytes.release(count); });
        if (scanned)
            passedBytes.finish();
        else
            passedBytes.abort();
        if (scanned && data)
            decode(bytes, data.get());
    }));
    scanner->start();
    QXmlStreamReader reader(&passedBytes);
    QDomDocument parsed;
    QString buildError;
    const bool built = build(&reader, &parsed, &buildError, subject, data.get());
    scanner->wait();
    if (!scanned)
        return fail(error, scanError);
    if (!built)
        return fail(error, buildError);
    if (source)
        source->d = data;
    *document = parsed;
    return true;
}

void ConfigurationReader::decode(const QByteArray& bytes, ConfigurationSource::Data* source)
{
    // The text the stream reader's offsets count in: decoded by the codec the
    // declaration names, else the one a byte-order mark names, else UTF-8.
    QTextCodec* codec = nullptr;
    const QString declared = declaredEncoding(bytes);
    if (!declared.isEmpty())
        codec = QTextCodec::codecForName(declared.toLatin1());
    if (!codec)
        codec = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("UTF-8"));
    static const char* const marks[] = {"\x00\x00\xFE\xFF", "\xFF\xFE\x00\x00", "\xEF\xBB\xBF",
                                        "\xFE\xFF", "\xFF\xFE"};
    static const int sizes[] = {4, 4, 3, 2, 2};
    for (int i = 0; i < 5; ++i) {
        if (bytes.startsWith(QByteArray::fromRawData(marks[i], sizes[i]))) {
            source->byteOrderMark = bytes.left(sizes[i]);
            break;
        }
    }
    source->encoding = codec->name();
    source->text = codec->toUnicode(bytes);
}

bool ConfigurationReader::build(QXmlStreamReader* reader, QDomDocument* document, QString* error,
                                const QString& subject, ConfigurationSource::Data* source)
{
    reader->setNamespaceProcessing(false);
    QDomDocument parsed;
    struct Open
    {
        QDomElement element;
        ConfigurationSource::Span span;
        quint64 hash = 0;
        int children = 0;
    };
    QVector<Open> open;
    open.reserve(64);
    SharedStrings strings;
    // Adjacent character tokens make one text node, as in any DOM.
    QString text;
    bool inText = false;
    qint64 textStart = 0;
    qint64 textEnd = 0;
    int topLevel = 0;
    // Where the last top-level part ended: a top-level node's span takes
    // the white space before it.
    qint64 lastEnd = 0;

    auto record = [&](const QDomNode& node, const ConfigurationSource::Span& span) {
        if (source)
            source->add(ConfigurationSource::key(node), span);
    };
    // A finished child goes into its parent's hash.
    auto added = [&](quint64 hash, qint64 end) {
        if (open.isEmpty()) {
            ++topLevel;
            lastEnd = end;
        } else {
            open.last().hash = mix(open.last().hash, hash);
            ++open.last().children;
        }
    };
    auto append = [&](const QDomNode& node) {
        if (open.isEmpty())
            parsed.appendChild(node);
        else
            open.last().element.appendChild(node);
    };
    auto simple = [&](const QDomNode& node, qint64 before, qint64 after, quint64 hash) {
        append(node);
        ConfigurationSource::Span span;
        span.start = open.isEmpty() ? lastEnd : before;
        span.end = after;
        span.hash = hash;
        record(node, span);
        added(hash, after);
    };
    auto endText = [&]() {
        if (!inText)
            return;
        inText = false;
        const QString data = strings.get(QStringRef(&text));
        simple(parsed.createTextNode(data), textStart, textEnd, hashText(TextHash, data));
        text.resize(0); // keeps its buffer for the next run
    };

    while (!reader->atEnd()) {
        const qint64 before = reader->characterOffset();
        const QXmlStreamReader::TokenType token = reader->readNext();
        const qint64 after = reader->characterOffset();
        switch (token) {
        case QXmlStreamReader::StartDocument:
            // Without a declaration the reader has already looked ahead.
            lastEnd = reader->documentVersion().isEmpty() ? 0 : after;
            if (source)
                source->declarationEnd = lastEnd;
            break;
        case QXmlStreamReader::DTD:
            if (source) {
                source->doctypeStart = lastEnd;
                source->doctypeEnd = after;
                source->doctypeBefore = topLevel;
            }
            lastEnd = after;
            break;
        case QXmlStreamReader::StartElement: {
            endText();
            Open element;
            element.element = parsed.createElement(strings.get(reader->qualifiedName()));
            quint64 attributes = 0;
            // Held const: a loop over the temporary would copy every attribute.
            const QXmlStreamAttributes streamAttributes = reader->attributes();
            for (const QXmlStreamAttribute& attribute : streamAttributes) {
                const QString name = strings.get(attribute.qualifiedName());
                const QString value = strings.get(attribute.value());
                element.element.setAttribute(name, value);
                attributes += attributeHash(name, value);
            }
            append(element.element);
            element.hash = mix(hashText(ElementHash, element.element.tagName()), attributes);
            element.span.tagHash = element.hash;
            element.span.start = open.isEmpty() ? lastEnd : before;
            element.span.tagEnd = after;
            open.append(element);
            break;
        }
        case QXmlStreamReader::EndElement: {
            endText();
            Open element = open.takeLast();
            element.span.endTagStart = before;
            element.span.end = after;
            element.span.hash = mix(element.hash, quint64(element.children));
            record(element.element, element.span);
            added(element.span.hash, after);
            break;
        }
        case QXmlStreamReader::Characters:
            if (reader->isCDATA()) {
                endText();
                const QString data = reader->text().toString();
                simple(parsed.createCDATASection(data), before, after, hashText(CDataHash, data));
            } else if (!open.isEmpty()) {
                // Outside the root there is only white space, which the spans
                // of the top-level nodes hold.
                if (!inText) {
                    inText = true;
                    textStart = before;
                }
                text += reader->text();
                textEnd = after;
            }
            break;
        case QXmlStreamReader::Comment: {
            endText();
            const QString data = reader->text().toString();
            simple(parsed.createComment(data), before, after, hashText(CommentHash, data));
            break;
        }
        case QXmlStreamReader::ProcessingInstruction: {
            endText();
            const QString target = reader->processingInstructionTarget().toString();
            const QString data = reader->processingInstructionData().toString();
            simple(parsed.createProcessingInstruction(target, data), before, after,
                   mix(hashText(TargetHash, target), hashText(DataHash, data)));
            break;
        }
        case QXmlStreamReader::EntityReference:
            // The scan refuses these first; a tree without them would say less.
            return fail(error, tr("%1 refers to the entity \"%2\" that it does not declare (line "
                                  "%3, column %4).")
                                   .arg(subject, reader->name().toString(),
                                        QString::number(reader->lineNumber()),
                                        QString::number(reader->columnNumber())));
        default:
            break;
        }
    }
    if (reader->hasError())
        return fail(error,
                    tr("%1 is not an XML document: %2 (line %3, column %4).")
                        .arg(subject, reader->errorString(), QString::number(reader->lineNumber()),
                             QString::number(reader->columnNumber())));
    if (source) {
        source->tailStart = lastEnd;
        source->index();
    }
    *document = parsed;
    return true;
}

bool ConfigurationReader::checkEncoding(const QByteArray& bytes, QString* error,
                                        const QString& subject)
{
    if (hasUtf16Or32Signature(bytes))
        return true;
    const QString encoding = declaredEncoding(bytes);
    if (!encoding.isEmpty() && encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0)
        return true;
    const int invalid = firstInvalidUtf8(bytes);
    if (invalid < 0)
        return true;
    int line = 0;
    int column = 0;
    utf8Position(bytes, invalid, &line, &column);
    return fail(error,
                tr("%1 is not valid UTF-8: the byte 0x%2 at line %3, column %4 is not part of "
                   "a UTF-8 character. A document in another encoding names it in its XML "
                   "declaration, such as <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>.")
                    .arg(subject,
                         QString::number(static_cast<unsigned char>(bytes.at(invalid)), 16)
                             .toUpper()
                             .rightJustified(2, QLatin1Char('0')),
                         QString::number(line), QString::number(column)));
}

bool ConfigurationReader::checkToken(QXmlStreamReader& reader, QXmlStreamReader::TokenType token,
                                     int* depth, QString* error, const QString& subject)
{
    // Where the last token ends, as the reader's own errors say; spelled out
    // only for a refusal.
    auto line = [&]() { return QString::number(reader.lineNumber()); };
    auto column = [&]() { return QString::number(reader.columnNumber()); };
    // The reader lets some characters pass in names and values that XML has
    // not got (a NUL in an attribute's name); the tree could never be saved.
    auto legal = [&](const QStringRef& text) {
        uint code = 0;
        if (invalidCharacter(text.constData(), text.size(), &code) < 0)
            return true;
        return fail(
            error, tr("%1 holds the character U+%2, which an XML document cannot hold "
                      "(line %3, column %4).")
                       .arg(subject,
                            QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                            line(), column()));
    };
    switch (token) {
    case QXmlStreamReader::StartElement: {
        if (++*depth > MaxDepth)
            return fail(error, tr("%1 nests its elements deeper than %2 levels (line %3, "
                                  "column %4); a configuration document has at most %2.")
                                   .arg(subject, QString::number(MaxDepth), line(), column()));
        if (!legal(reader.qualifiedName()))
            return false;
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes) {
            if (!legal(attribute.qualifiedName()) || !legal(attribute.value()))
                return false;
        }
        return true;
    }
    case QXmlStreamReader::Comment:
    case QXmlStreamReader::Characters:
        return legal(reader.text());
    case QXmlStreamReader::ProcessingInstruction:
        return legal(reader.processingInstructionTarget()) &&
               legal(reader.processingInstructionData());
    case QXmlStreamReader::EndElement:
        --*depth;
        return true;
    case QXmlStreamReader::DTD:
        // A declaration that only names its external subset is kept as
        // written; one with declarations of its own is not.
        if (hasInternalSubset(reader.text()))
            return fail(error, tr("%1 holds a document type declaration (line %2, column %3) with "
                                  "declarations of its own. They and its entities would be lost on "
                                  "saving, so the configurator does not open such a document.")
                                   .arg(subject, line(), column()));
        return true;
    case QXmlStreamReader::EntityReference:
        return fail(error, tr("%1 refers to the entity \"%2\" that it does not declare (line "
                              "%3, column %4).")
                               .arg(subject, reader.name().toString(), line(), column()));
    case QXmlStreamReader::Invalid:
        return fail(error, tr("%1 is not an XML document: %2 (line %3, column %4).")
                               .arg(subject, reader.errorString(), line(), column()));
    default:
        return true;
    }
}

bool ConfigurationReader::scan(const QByteArray& bytes, QString* error, const QString& subject,
                               const std::function<void(qint64)>& passed)
{
    if (!checkEncoding(bytes, error, subject))
        return false;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    // What passed is told in steps, not token by token.
    const qint64 step = 64 * 1024;
    qint64 told = 0;
    while (!reader.atEnd()) {
        if (passed && reader.characterOffset() - told >= step) {
            told = reader.characterOffset();
            passed(told);
        }
        if (!checkToken(reader, reader.readNext(), &depth, error, subject))
            return false;
    }
    return true;
}

bool ConfigurationReader::parseSection(const QByteArray& bytes, const QString& section,
                                       QDomDocument* document, QString* error,
                                       const QString& subject, qint64 maxBytes)
{
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return fail(error, tooLarge(subject, bytes.size(), maxBytes));
    if (!checkEncoding(bytes, error, subject))
        return false;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    QDomDocument parsed;
    int depth = 0;
    // The open elements of the tree: the root, then the section and what is
    // open inside it. keptDepth: the depth the section starts at, or 0.
    QVector<QDomElement> open;
    int keptDepth = 0;
    bool sectionSeen = false;
    QString text;
    bool inText = false;
    auto endText = [&]() {
        if (inText && !open.isEmpty())
            open.last().appendChild(parsed.createTextNode(text));
        inText = false;
        text.clear();
    };
    auto kept = [&]() { return keptDepth > 0 && depth >= keptDepth; };
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        const bool inside = kept();
        if (!checkToken(reader, token, &depth, error, subject))
            return false;
        switch (token) {
        case QXmlStreamReader::StartElement: {
            const bool root = depth == 1;
            const bool start = !sectionSeen && depth == 2 && reader.qualifiedName() == section;
            if (!root && !start && !inside)
                break;
            endText();
            QDomElement element = parsed.createElement(reader.qualifiedName().toString());
            const QXmlStreamAttributes attributes = reader.attributes();
            for (const QXmlStreamAttribute& attribute : attributes)
                element.setAttribute(attribute.qualifiedName().toString(),
                                     attribute.value().toString());
            if (open.isEmpty())
                parsed.appendChild(element);
            else
                open.last().appendChild(element);
            open.append(element);
            if (start) {
                sectionSeen = true;
                keptDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            // depth is already one less: the element ended was open in the
            // tree when it was the root, the section or inside it.
            if (depth == 0 || inside) {
                endText();
                open.removeLast();
                if (depth + 1 == keptDepth)
                    keptDepth = 0;
            }
            break;
        case QXmlStreamReader::Characters:
            if (!inside)
                break;
            if (reader.isCDATA()) {
                endText();
                open.last().appendChild(parsed.createCDATASection(reader.text().toString()));
            } else {
                text += reader.text();
                inText = true;
            }
            break;
        case QXmlStreamReader::Comment:
            if (inside) {
                endText();
                open.last().appendChild(parsed.createComment(reader.text().toString()));
            }
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (inside) {
                endText();
                open.last().appendChild(parsed.createProcessingInstruction(
                    reader.processingInstructionTarget().toString(),
                    reader.processingInstructionData().toString()));
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return fail(error,
                    tr("%1 is not an XML document: %2 (line %3, column %4).")
                        .arg(subject, reader.errorString(), QString::number(reader.lineNumber()),
                             QString::number(reader.columnNumber())));
    *document = parsed;
    return true;
}
