#include "ConfigurationSerializer.h"

#include "ConfigurationReader.h"

#include <QBuffer>
#include <QDomNamedNodeMap>
#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QTextCodec>
#include <QVector>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <functional>

namespace {

int invalidCharacter(const QString& text, uint* code)
{
    return ConfigurationReader::invalidCharacter(text.constData(), text.size(), code);
}

// At least four hexadecimal digits, as in the U+ notation: 0x1 becomes 0001, 0xFFFE becomes FFFE.
QString codeText(uint code)
{
    return QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// A name for messages: characters a message cannot show become U+FFFD.
QString shown(const QString& text)
{
    QString result = text;
    uint code = 0;
    int at = 0;
    // Each search starts from the beginning again; the loop ends because U+FFFD is itself a valid
    // character, so every round leaves one invalid character fewer.
    while ((at = invalidCharacter(result, &code)) >= 0)
        result[at] = QChar(QChar::ReplacementCharacter);
    return result;
}

// Where a node sits, for messages: /TRVConfiguration/GW410/UA_Server.
QString elementPath(const QDomNode& node)
{
    QStringList names;
    // The climb stops at the document, which is no element; a node that is not an element
    // therefore yields just "/".
    for (QDomNode n = node; !n.isNull() && n.isElement(); n = n.parentNode())
        names.prepend(shown(n.toElement().tagName()));
    return QLatin1Char('/') + names.join(QLatin1Char('/'));
}

// The tree holds the XML declaration as an ordinary processing instruction with the target xml, so
// it can be told only by that name.
bool isXmlDeclaration(const QDomNode& node)
{
    return node.isProcessingInstruction() && node.toProcessingInstruction().target().compare(
                                                 QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

bool isWhitespace(const QString& text)
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            return false;
    }
    return true;
}

bool isWhitespaceText(const QDomNode& node)
{
    return node.nodeType() == QDomNode::TextNode && isWhitespace(node.toText().data());
}

using Span = ConfigurationSource::Span;

// The hash of a node that is not an element, as the reader makes it.
quint64 leafHash(const QDomNode& node)
{
    switch (node.nodeType()) {
    case QDomNode::TextNode:
        return ConfigurationReader::hashText(ConfigurationReader::TextHash, node.toText().data());
    case QDomNode::CDATASectionNode:
        return ConfigurationReader::hashText(ConfigurationReader::CDataHash,
                                             node.toCDATASection().data());
    case QDomNode::CommentNode:
        return ConfigurationReader::hashText(ConfigurationReader::CommentHash,
                                             node.toComment().data());
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        return ConfigurationReader::mix(
            ConfigurationReader::hashText(ConfigurationReader::TargetHash, pi.target()),
            ConfigurationReader::hashText(ConfigurationReader::DataHash, pi.data()));
    }
    default:
        return ConfigurationReader::OtherHash;
    }
}

// The hash of every element as the tree has it now, in document order, each
// with the number of elements in it: bottom up in one pass, without a single
// look-up. The writer compares only the elements it meets with their spans.
struct ElementHash
{
    quint64 hash;
    quint64 tagHash;
    int size; // the element and the elements inside it
};

class ElementHashes
{
public:
    QVector<ElementHash> elements;

    void document(const QDomDocument& document)
    {
        for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
            node(child, 0);
    }

private:
    quint64 node(const QDomNode& node, int level)
    {
        if (node.nodeType() != QDomNode::ElementNode)
            return leafHash(node);
        const int at = elements.size();
        elements.append(ElementHash{0, 0, 0});
        const QDomElement element = node.toElement();
        const QDomNamedNodeMap attributes = element.attributes();
        quint64 sum = 0;
        for (int i = 0, count = attributes.count(); i < count; ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            sum += ConfigurationReader::attributeHash(attribute.name(), attribute.value());
        }
        const quint64 tagHash = ConfigurationReader::mix(
            ConfigurationReader::hashText(ConfigurationReader::ElementHash, element.tagName()),
            sum);
        quint64 hash = tagHash;
        quint64 children = 0;
        // The writer refuses deeper trees; their hash need not be right.
        if (level < ConfigurationReader::MaxDepth) {
            for (QDomNode child = node.firstChild(); !child.isNull();
                 child = child.nextSibling(), ++children)
                hash = ConfigurationReader::mix(hash, this->node(child, level + 1));
        }
        elements[at] =
            ElementHash{ConfigurationReader::mix(hash, children), tagHash, elements.size() - at};
        return elements[at].hash;
    }
};

// Where the writer's text goes: encoded as UTF-8 and handed to a device in
// chunks, so that a save holds the document's bytes once at most; without a
// device the text collects whole (another encoding is chosen at the end).
class Sink
{
public:
    static constexpr int ChunkCharacters = 64 * 1024;

    Sink(QString& text, QIODevice* device) : m_text(text), m_device(device) {}

    // Hands over what collected once it fills a chunk.
    bool pass()
    {
        if (!m_device || m_text.size() < ChunkCharacters)
            return m_ok;
        return flush();
    }

    // Text of the source, in chunks when it is long.
    bool append(const QStringRef& text)
    {
        if (!m_device || text.size() < ChunkCharacters) {
            m_text.append(text);
            return pass();
        }
        if (!flush())
            return false;
        for (int at = 0; at < text.size();) {
            int count = std::min(ChunkCharacters, text.size() - at);
            // A surrogate pair stays in one chunk.
            if (at + count < text.size() && text.at(at + count - 1).isHighSurrogate())
                --count;
            if (!put(text.mid(at, count)))
                return false;
            at += count;
        }
        return true;
    }

    // What collected is whole writes of the stream writer or of the source:
    // it never ends inside a surrogate pair.
    bool flush()
    {
        if (!m_device || m_text.isEmpty())
            return m_ok;
        if (!put(QStringRef(&m_text)))
            return false;
        m_text.resize(0); // keeps its buffer for the next chunk
        return true;
    }

    bool write(const QByteArray& bytes)
    {
        if (m_ok && m_device->write(bytes) != bytes.size()) {
            m_ok = false;
            m_error = m_device->errorString();
        }
        return m_ok;
    }

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }

private:
    bool put(const QStringRef& text) { return write(text.toUtf8()); }

    QString& m_text;
    QIODevice* m_device;
    bool m_ok = true;
    QString m_error;
};

class Writer
{
public:
    Writer(QXmlStreamWriter& writer, QString& output, const ConfigurationSource::Data* source,
           Sink* sink)
        : m_writer(writer), m_output(output), m_source(source), m_sink(sink)
    {
    }

    bool document(const QDomDocument& document)
    {
        if (m_source) {
            ElementHashes hashes;
            hashes.document(document);
            m_hashes = std::move(hashes.elements);
        }
        // The declaration as it was read; a new document gets what
        // writeStartDocument writes on a UTF-8 device. The text is encoded
        // once at the end, which is quicker than piece by piece.
        if (m_source && m_source->declarationEnd > 0) {
            copy(0, m_source->declarationEnd);
            declarationEnd = m_output.size();
        } else if (!m_source) {
            m_writer.writeProcessingInstruction(
                QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
            declarationEnd = m_output.size();
        }
        int index = 0;
        int place = 0;
        for (QDomNode child = document.firstChild(); !child.isNull();
             child = child.nextSibling(), ++index) {
            if (m_source && index == m_source->doctypeBefore)
                doctype();
            int here = -1;
            if (m_source && child.nodeType() == QDomNode::ElementNode) {
                here = place;
                place += m_hashes.at(place).size;
            }
            // The declaration is the writer's own.
            if (isXmlDeclaration(child))
                continue;
            if (!node(child, 0, false, here))
                return false;
        }
        if (m_source) {
            if (index <= m_source->doctypeBefore)
                doctype();
            copy(m_source->tailStart, m_source->text.size());
            return true;
        }
        m_writer.writeEndDocument();
        return true;
    }

    QString error;
    // Where the XML declaration ends in the output, 0 when there is none.
    int declarationEnd = 0;

private:
    void doctype()
    {
        if (m_source->doctypeStart >= 0 && !m_doctypeWritten)
            copy(m_source->doctypeStart, m_source->doctypeEnd);
        m_doctypeWritten = true;
    }

    // Bytes of the source as they were read. A start tag the stream writer
    // still holds open is closed first.
    void copy(qint64 start, qint64 end)
    {
        // Only right after a start tag can one be held open.
        if (m_lastWasStartElement)
            m_writer.writeCharacters(QString());
        if (!m_sink->append(slice(start, end)))
            m_failed = true;
    }

    // The stream reader has taken the "<" after text when it reports the
    // text: the text's end and the next node's start lie one behind. Text
    // never holds a "<" of its own, and every other part ends with ">".
    QStringRef slice(qint64 start, qint64 end) const
    {
        const QString& text = m_source->text;
        if (start > 0 && text.at(int(start) - 1) == QLatin1Char('<'))
            --start;
        if (end > start && text.at(int(end) - 1) == QLatin1Char('<'))
            --end;
        return text.midRef(int(start), int(end - start));
    }

    // The span of a node that did not change since it was read, or null.
    // index: an element's place in m_hashes.
    const Span* unchanged(const QDomNode& node, int index) const
    {
        const Span* span = sourced(node);
        if (!span)
            return nullptr;
        if (node.nodeType() == QDomNode::ElementNode)
            return index >= 0 && m_hashes.at(index).hash == span->hash ? span : nullptr;
        return leafHash(node) == span->hash ? span : nullptr;
    }

    // The places in m_hashes of the elements among nodes, in document order,
    // the first being first.
    QVector<int> places(const QVector<QDomNode>& nodes, int first) const
    {
        QVector<int> result(nodes.size(), -1);
        if (!m_source)
            return result;
        for (int i = 0; i < nodes.size(); ++i) {
            if (nodes.at(i).nodeType() == QDomNode::ElementNode) {
                result[i] = first;
                first += m_hashes.at(first).size;
            }
        }
        return result;
    }

    const Span* sourced(const QDomNode& node) const
    {
        return m_source ? m_source->find(ConfigurationSource::key(node)) : nullptr;
    }

    // The layout QXmlStreamWriter's auto-formatting gives, with the depth of
    // the indentation capped: a line of its own for every element, comment
    // and processing instruction except where text runs alongside, and none
    // where white space is kept as it stands.
    void indent(int level)
    {
        if (m_afterCharacters || m_preserve)
            return;
        if (!m_indent.isNull()) {
            // A new node among others that kept their layout takes theirs.
            if (m_lastWasStartElement)
                m_writer.writeCharacters(QString());
            m_output.append(m_indent);
            m_indent = QString();
            return;
        }
        // One line break and indentation per level, made once; new lines
        // end as the document's first line does. Below an element that
        // was read, the indentation starts from that element's own.
        const int capped = std::min(level, ConfigurationSerializer::IndentLevels);
        if (m_indents.isEmpty()) {
            const int lineFeed = m_source ? m_source->text.indexOf(QLatin1Char('\n')) : -1;
            m_crlf = lineFeed > 0 && m_source->text.at(lineFeed - 1) == QLatin1Char('\r');
            m_lineEnd = QLatin1String(m_crlf ? "\r\n" : "\n");
            for (int l = 0; l <= ConfigurationSerializer::IndentLevels; ++l)
                m_indents.append(m_lineEnd + QString(4 * l, QLatin1Char(' ')));
        }
        const QString text = m_baseLevel < 0
                                 ? m_indents.at(capped)
                                 : m_lineEnd + m_baseSpaces +
                                       QString(4 * std::min(std::max(level - m_baseLevel, 0),
                                                            ConfigurationSerializer::IndentLevels),
                                               QLatin1Char(' '));
        if (m_crlf) {
            // Written as it is: the tree reads it back as white space.
            if (m_lastWasStartElement)
                m_writer.writeCharacters(QString());
            m_output.append(text);
        } else {
            m_writer.writeCharacters(text);
        }
    }

    // Children laid out anew below element are indented from its own
    // indentation: that of the line it starts, when white space before it
    // says so.
    void takeBase(const QString& layout, int level)
    {
        const int lineFeed = layout.lastIndexOf(QLatin1Char('\n'));
        if (lineFeed < 0 || !isWhitespace(layout))
            return;
        m_baseSpaces = layout.mid(lineFeed + 1);
        m_baseLevel = level;
    }

    // Returns false so that a caller can record the reason and leave in one statement.
    bool refuse(const QString& text)
    {
        error = text;
        return false;
    }

    // The message is a function because building it may climb the tree for a path; it is called
    // only when an invalid character turns up, and gets that character's code as text.
    bool checked(const QString& text, const std::function<QString(const QString&)>& message)
    {
        uint code = 0;
        if (invalidCharacter(text, &code) < 0)
            return true;
        return refuse(message(codeText(code)));
    }

    bool node(const QDomNode& node, int level, bool preserve, int place)
    {
        if (!written(node, level, preserve, place))
            return false;
        if (!m_sink->pass() || m_failed)
            return refuse(m_sink->error());
        return true;
    }

    bool written(const QDomNode& node, int level, bool preserve, int place)
    {
        if (const Span* span = unchanged(node, place)) {
            copy(span->start, span->end);
            const QDomNode::NodeType type = node.nodeType();
            m_afterCharacters = type == QDomNode::TextNode || type == QDomNode::CDATASectionNode;
            m_lastWasStartElement = false;
            return true;
        }
        // Only a refusal needs the place; most documents never ask.
        auto where = [&node]() {
            return node.parentNode().isElement() ? elementPath(node.parentNode())
                                                 : QStringLiteral("/");
        };
        switch (node.nodeType()) {
        case QDomNode::ElementNode:
            return element(node.toElement(), level, preserve, place);
        case QDomNode::TextNode:
            return text(node.toText().data(), where);
        case QDomNode::CDATASectionNode: {
            const QString data = node.toCDATASection().data();
            if (!checked(data, [&](const QString& code) {
                    return ConfigurationSerializer::tr(
                               "A CDATA section in %1 holds the character U+%2, which an XML "
                               "document cannot hold.")
                        .arg(where(), code);
                }))
                return false;
            if (data.contains(QLatin1String("]]>")))
                return refuse(ConfigurationSerializer::tr(
                                  "A CDATA section in %1 holds \"]]>\", which would end it early.")
                                  .arg(where()));
            m_writer.writeCDATA(data);
            m_afterCharacters = true;
            return true;
        }
        case QDomNode::CommentNode: {
            const QString data = node.toComment().data();
            if (!checked(data, [&](const QString& code) {
                    return ConfigurationSerializer::tr(
                               "A comment in %1 holds the character U+%2, which an XML document "
                               "cannot hold.")
                        .arg(where(), code);
                }))
                return false;
            if (data.contains(QLatin1String("--")) || data.endsWith(QLatin1Char('-')))
                return refuse(ConfigurationSerializer::tr("A comment in %1 holds \"--\" or ends "
                                                          "with \"-\", which an XML comment "
                                                          "cannot.")
                                  .arg(where()));
            if (!sourced(node))
                indent(level);
            m_writer.writeComment(data);
            m_afterCharacters = false;
            m_lastWasStartElement = false;
            return true;
        }
        case QDomNode::ProcessingInstructionNode: {
            const QDomProcessingInstruction pi = node.toProcessingInstruction();
            auto message = [&](const QString& code) {
                return ConfigurationSerializer::tr(
                           "The processing instruction \"%1\" in %2 holds the character U+%3, "
                           "which an XML document cannot hold.")
                    .arg(shown(pi.target()), where(), code);
            };
            if (!checked(pi.target(), message) || !checked(pi.data(), message))
                return false;
            if (pi.target().isEmpty() || isXmlDeclaration(pi) ||
                pi.data().contains(QLatin1String("?>")))
                return refuse(ConfigurationSerializer::tr("The processing instruction \"%1\" in "
                                                          "%2 cannot be written as it stands.")
                                  .arg(shown(pi.target()), where()));
            if (!sourced(node))
                indent(level);
            m_writer.writeProcessingInstruction(pi.target(), pi.data());
            m_afterCharacters = false;
            return true;
        }
        case QDomNode::EntityReferenceNode:
            return refuse(ConfigurationSerializer::tr("%1 refers to the entity \"%2\", which the "
                                                      "configurator does not write.")
                              .arg(where(), shown(node.nodeName())));
        case QDomNode::DocumentTypeNode:
            return refuse(ConfigurationSerializer::tr("The document has a document type "
                                                      "declaration, which the configurator does "
                                                      "not write."));
        default:
            return refuse(ConfigurationSerializer::tr("%1 holds a node of type %2, which a "
                                                      "configuration document cannot hold.")
                              .arg(where(), QString::number(node.nodeType())));
        }
    }

    // Writes text in pieces around its carriage returns: "a\rb" goes out as "a", then the
    // reference &#13;, then "b".
    bool text(const QString& data, const std::function<QString()>& where)
    {
        if (!checked(data, [&](const QString& code) {
                return ConfigurationSerializer::tr("The text in %1 holds the character U+%2, "
                                                   "which an XML document cannot hold.")
                    .arg(where(), code);
            }))
            return false;
        // A carriage return written as it is reads back as a line feed.
        int from = 0;
        int at = 0;
        while ((at = data.indexOf(QLatin1Char('\r'), from)) >= 0) {
            if (at > from)
                m_writer.writeCharacters(data.mid(from, at - from));
            // The writer puts the ampersand and the semicolon around the name, which makes this a
            // character reference.
            m_writer.writeEntityReference(QStringLiteral("#13"));
            from = at + 1;
        }
        // The rest after the last carriage return, or the whole text without a copy when there was
        // none.
        if (from < data.size())
            m_writer.writeCharacters(from == 0 ? data : data.mid(from));
        m_afterCharacters = true;
        return true;
    }

    // The white space of a node as it stands in the source, else as the tree has it.
    QString layout(const QDomNode& node) const
    {
        if (const Span* span = unchanged(node, -1))
            return slice(span->start, span->end).toString();
        return node.toText().data();
    }

    bool children(const QDomElement& element, int level, bool preserve, int place)
    {
        if (preserve || !m_source) {
            int next = place + 1;
            for (QDomNode child = element.firstChild(); !child.isNull();
                 child = child.nextSibling()) {
                int here = -1;
                if (m_source && child.nodeType() == QDomNode::ElementNode) {
                    here = next;
                    next += m_hashes.at(next).size;
                }
                if (!node(child, level + 1, preserve, here))
                    return false;
            }
            return true;
        }
        // Among the children of an element that was read, white space is
        // its layout: where a child was taken out, the white space on
        // either side of it is one line; children added at the end go
        // before the white space that ended the element, with the
        // indentation of the children before them.
        QVector<QDomNode> nodes;
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!nodes.isEmpty() && isWhitespaceText(nodes.last()) && isWhitespaceText(child))
                nodes.removeLast();
            nodes.append(child);
        }
        const QVector<int> placed = places(nodes, place + 1);
        int closing = nodes.size();
        for (int i = nodes.size() - 1; i >= 0; --i) {
            if (sourced(nodes[i])) {
                if (isWhitespaceText(nodes[i]) && i + 1 < nodes.size())
                    closing = i;
                break;
            }
        }
        QString indentation;
        if (closing < nodes.size()) {
            for (int i = closing - 1; i > 0; --i) {
                if (!isWhitespaceText(nodes[i]) && isWhitespaceText(nodes[i - 1])) {
                    indentation = layout(nodes[i - 1]);
                    break;
                }
            }
        }
        for (int i = 0; i < nodes.size(); ++i) {
            if (i == closing)
                continue;
            const bool added = i > closing;
            if (added && !indentation.isNull()) {
                m_afterCharacters = false;
                m_indent = indentation;
            }
            const bool written = node(nodes[i], level + 1, preserve, placed[i]);
            m_indent = QString();
            if (!written)
                return false;
        }
        if (closing < nodes.size())
            return node(nodes[closing], level + 1, preserve, placed[closing]);
        return true;
    }

    bool element(const QDomElement& element, int level, bool preserve, int place)
    {
        if (level >= ConfigurationReader::MaxDepth)
            return refuse(
                ConfigurationSerializer::tr("The element %1 is nested deeper than %2 "
                                            "levels.")
                    .arg(elementPath(element), QString::number(ConfigurationReader::MaxDepth)));
        const QString name = element.tagName();
        if (name.isEmpty())
            return refuse(ConfigurationSerializer::tr("An element in %1 has no name.")
                              .arg(elementPath(element.parentNode())));
        if (!checked(name, [&](const QString& code) {
                return ConfigurationSerializer::tr("The name of the element %1 holds the "
                                                   "character U+%2, which an XML document cannot "
                                                   "hold.")
                    .arg(elementPath(element), code);
            }))
            return false;

        // xml:space says for the element and everything in it whether white
        // space is layout.
        const QString space = element.attribute(QStringLiteral("xml:space"));
        if (space == QLatin1String("preserve"))
            preserve = true;
        else if (space == QLatin1String("default"))
            preserve = false;

        // A node that was read keeps the place and the white space around it
        // that it had; only a new one is laid out.
        const Span* span = sourced(element);
        const QString outerBase = m_baseSpaces;
        const int outerLevel = m_baseLevel;
        if (!span && !m_indent.isNull()) {
            takeBase(m_indent, level);
        } else if (span) {
            const QDomNode before = element.previousSibling();
            if (isWhitespaceText(before))
                takeBase(layout(before), level);
        }
        struct Restore
        {
            Writer* writer;
            QString base;
            int level;
            ~Restore()
            {
                writer->m_baseSpaces = base;
                writer->m_baseLevel = level;
            }
        } restore{this, outerBase, outerLevel};
        auto endIndent = [&]() {
            if (!m_lastWasStartElement && (!span || !sourced(element.lastChild())))
                indent(level);
        };
        auto content = [&]() {
            const bool outer = m_preserve;
            m_preserve = preserve;
            const bool written = children(element, level, preserve, place);
            if (written)
                endIndent();
            m_preserve = outer;
            return written;
        };
        // A start tag that is as it was read is copied; so is its end tag.
        if (span && span->tagEnd < span->end && place >= 0 &&
            m_hashes.at(place).tagHash == span->tagHash) {
            copy(span->start, span->tagEnd);
            m_afterCharacters = false;
            m_lastWasStartElement = true;
            if (!content())
                return false;
            copy(span->endTagStart, span->end);
            m_afterCharacters = false;
            m_lastWasStartElement = false;
            return true;
        }

        const QDomNamedNodeMap attributes = element.attributes();
        const int count = attributes.count();
        QVector<QPair<QString, QString>> sorted;
        sorted.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            sorted.append(qMakePair(attribute.name(), attribute.value()));
        }
        std::sort(sorted.begin(), sorted.end(),
                  [](const QPair<QString, QString>& a, const QPair<QString, QString>& b) {
                      return a.first < b.first;
                  });
        for (const QPair<QString, QString>& attribute : sorted) {
            auto message = [&](const QString& code) {
                return ConfigurationSerializer::tr("The attribute %1 of the element %2 holds the "
                                                   "character U+%3, which an XML document cannot "
                                                   "hold.")
                    .arg(shown(attribute.first), elementPath(element), code);
            };
            if (!checked(attribute.first, message) || !checked(attribute.second, message))
                return false;
        }

        if (!span)
            indent(level);
        m_writer.writeStartElement(name);
        m_afterCharacters = false;
        m_lastWasStartElement = true;
        for (const QPair<QString, QString>& attribute : sorted)
            m_writer.writeAttribute(attribute.first, attribute.second);
        if (!content())
            return false;
        m_writer.writeEndElement();
        m_afterCharacters = false;
        m_lastWasStartElement = false;
        return true;
    }

    QXmlStreamWriter& m_writer;
    QString& m_output;
    const ConfigurationSource::Data* m_source;
    Sink* m_sink;
    bool m_failed = false; // the device took a chunk short
    QVector<ElementHash> m_hashes;
    // QXmlStreamWriter's own rules: no indentation right after text, and none
    // before an end tag whose start tag was the last tag written.
    bool m_afterCharacters = false;
    bool m_lastWasStartElement = false;
    bool m_preserve = false;
    bool m_doctypeWritten = false;
    QString m_indent;
    QStringList m_indents;
    bool m_crlf = false;
    QString m_lineEnd;
    // Where the indentation of new nodes starts (see takeBase); -1: at none.
    QString m_baseSpaces;
    int m_baseLevel = -1;
};

// One child as the comparison sees it: adjacent text merged, white space
// alone dropped.
struct Item
{
    // Null marks a text run; for any other child the node is set and text stays empty.
    QDomNode node;
    QString text; // the merged text of a text run
};

// Line break, <a/>, "x", "y" gives two items: the element a and the text "xy". Trimming only
// decides whether a run counts; its text is kept with the white space at its ends.
QVector<Item> significantChildren(const QDomNode& parent)
{
    QVector<Item> items;
    QString run;
    bool inRun = false;
    auto endRun = [&]() {
        if (inRun && !run.trimmed().isEmpty())
            items.append(Item{QDomNode(), run});
        run.clear();
        inRun = false;
    };
    for (QDomNode child = parent.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeType() == QDomNode::TextNode) {
            run += child.toText().data();
            inRun = true;
            continue;
        }
        // Any node that is not plain text ends the run, also one that is dropped below: text on
        // either side of a blank CDATA section stays two items.
        endRun();
        // Only a declaration directly under the document is left out; anywhere else it is compared
        // like other instructions.
        if (parent.isDocument() && isXmlDeclaration(child))
            continue;
        if (child.nodeType() == QDomNode::CDATASectionNode &&
            child.toCDATASection().data().trimmed().isEmpty())
            continue;
        items.append(Item{child, QString()});
    }
    // Without this, text after the last child node would be lost.
    endRun();
    return items;
}

// Sorted by name, so two elements compare equal whatever order their attributes come in.
QMap<QString, QString> attributeMap(const QDomElement& element)
{
    QMap<QString, QString> map;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QDomAttr attribute = attributes.item(i).toAttr();
        map.insert(attribute.name(), attribute.value());
    }
    return map;
}

// Compares what lies below a and b, not the two nodes themselves; for elements the caller has
// already compared name and attributes. Stops at the first difference, and the places it names are
// taken from a.
bool sameChildren(const QDomNode& a, const QDomNode& b, QString* difference)
{
    // The places are spelled out only for a difference.
    auto where = [&a]() { return a.isElement() ? elementPath(a) : QStringLiteral("/"); };
    auto differ = [&](const QString& text) {
        if (difference)
            *difference = text;
        return false;
    };
    const QVector<Item> left = significantChildren(a);
    const QVector<Item> right = significantChildren(b);
    // Equal counts also allow the loop below to use one index for both lists.
    if (left.size() != right.size())
        return differ(
            ConfigurationSerializer::tr("%1 has %2 children in one and %3 in the other.")
                .arg(where(), QString::number(left.size()), QString::number(right.size())));
    for (int i = 0; i < left.size(); ++i) {
        const QDomNode& x = left[i].node;
        const QDomNode& y = right[i].node;
        auto child = [&]() {
            return ConfigurationSerializer::tr("child %1 of %2").arg(i + 1).arg(where());
        };
        // Past this test both are text runs or both are nodes of one type, which the conversions
        // of y below rely on.
        if (x.isNull() != y.isNull() || (!x.isNull() && x.nodeType() != y.nodeType()))
            return differ(ConfigurationSerializer::tr("The %1 is of another kind.").arg(child()));
        if (x.isNull()) {
            if (left[i].text != right[i].text)
                return differ(
                    ConfigurationSerializer::tr("The text of the %1 differs.").arg(child()));
            continue;
        }
        switch (x.nodeType()) {
        case QDomNode::ElementNode: {
            const QDomElement ex = x.toElement();
            const QDomElement ey = y.toElement();
            if (ex.tagName() != ey.tagName())
                return differ(ConfigurationSerializer::tr("The %1 has another name.").arg(child()));
            if (attributeMap(ex) != attributeMap(ey))
                return differ(ConfigurationSerializer::tr("The attributes of %1 differ.")
                                  .arg(elementPath(ex)));
            // The inner call has already described the difference with its own, more precise
            // place, so it is passed on as it is.
            if (!sameChildren(ex, ey, difference))
                return false;
            break;
        }
        // The node's value is its data alone, so the target needs a comparison of its own.
        case QDomNode::ProcessingInstructionNode:
            if (x.toProcessingInstruction().target() != y.toProcessingInstruction().target() ||
                x.toProcessingInstruction().data() != y.toProcessingInstruction().data())
                return differ(ConfigurationSerializer::tr("The %1 differs.").arg(child()));
            break;
        // Comments and CDATA sections come here; their value is their text, compared exactly.
        default:
            if (x.nodeValue() != y.nodeValue())
                return differ(ConfigurationSerializer::tr("The %1 differs.").arg(child()));
            break;
        }
    }
    return true;
}

// Text that trimmed() would leave empty.
bool isBlank(const QString& text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return false;
    }
    return true;
}

// The children of a node one by one, as significantChildren lists them.
class TreeChildren
{
public:
    explicit TreeChildren(const QDomNode& parent) : m_parent(parent), m_next(parent.firstChild()) {}

    QDomNode parent() const { return m_parent; }
    int taken() const { return m_taken; }

    bool next(Item* item)
    {
        while (!m_next.isNull()) {
            if (m_next.nodeType() == QDomNode::TextNode) {
                QString run = m_next.toText().data();
                for (m_next = m_next.nextSibling();
                     !m_next.isNull() && m_next.nodeType() == QDomNode::TextNode;
                     m_next = m_next.nextSibling())
                    run += m_next.toText().data();
                if (isBlank(run))
                    continue;
                *item = Item{QDomNode(), run};
                ++m_taken;
                return true;
            }
            const QDomNode child = m_next;
            m_next = m_next.nextSibling();
            // The tree made by reading holds no document type node.
            if (m_parent.isDocument() &&
                (isXmlDeclaration(child) || child.nodeType() == QDomNode::DocumentTypeNode))
                continue;
            if (child.nodeType() == QDomNode::CDATASectionNode &&
                isBlank(child.toCDATASection().data()))
                continue;
            *item = Item{child, QString()};
            ++m_taken;
            return true;
        }
        return false;
    }

    // How many there are in all (spelled out for a difference only).
    int total() const
    {
        TreeChildren rest = *this;
        Item item;
        while (rest.next(&item)) {
        }
        return rest.m_taken;
    }

private:
    QDomNode m_parent;
    QDomNode m_next;
    int m_taken = 0;
};

class StreamComparison
{
public:
    StreamComparison(const QDomDocument& document, QIODevice* device, const QString& subject)
        : m_reader(device), m_subject(subject)
    {
        m_reader.setNamespaceProcessing(false);
        m_levels.append(Level{TreeChildren(document), 0});
    }

    ConfigurationSerializer::Match run(QString* difference)
    {
        const ConfigurationSerializer::Match match = compare();
        if (match != ConfigurationSerializer::Same && difference)
            *difference = m_difference;
        return match;
    }

private:
    struct Level
    {
        TreeChildren tree;
        int seen; // the significant children of the bytes so far
    };

    QString where() const
    {
        const QDomNode parent = m_levels.last().tree.parent();
        return parent.isElement() ? elementPath(parent) : QStringLiteral("/");
    }

    QString child() const
    {
        return ConfigurationSerializer::tr("child %1 of %2").arg(m_levels.last().seen).arg(where());
    }

    ConfigurationSerializer::Match differ(const QString& text)
    {
        m_difference = text;
        return ConfigurationSerializer::Different;
    }

    ConfigurationSerializer::Match unreadable()
    {
        m_difference =
            ConfigurationReader::tr("%1 is not an XML document: %2 (line %3, column %4).")
                .arg(m_subject, m_reader.errorString(), QString::number(m_reader.lineNumber()),
                     QString::number(m_reader.columnNumber()));
        return ConfigurationSerializer::Unreadable;
    }

    ConfigurationSerializer::Match counts(int tree, int bytes)
    {
        return differ(ConfigurationSerializer::tr("%1 has %2 children in one and %3 in the other.")
                          .arg(where(), QString::number(tree), QString::number(bytes)));
    }

    // The significant children the bytes still hold at this level, read to
    // the level's end (for the count in a message). counted: whether the
    // token just read was counted already.
    int rest(bool counted)
    {
        m_run.clear();
        int count = 0;
        int depth = 0;
        switch (m_reader.tokenType()) {
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::EndDocument:
            return 0;
        case QXmlStreamReader::StartElement:
            depth = 1;
            count += counted ? 0 : 1;
            break;
        default:
            count += counted ? 0 : 1;
            break;
        }
        bool text = false;
        auto endText = [&]() {
            if (text && !isBlank(m_run))
                ++count;
            text = false;
            m_run.clear();
        };
        while (!m_reader.atEnd()) {
            const QXmlStreamReader::TokenType token = m_reader.readNext();
            if (depth > 0) {
                if (token == QXmlStreamReader::StartElement)
                    ++depth;
                else if (token == QXmlStreamReader::EndElement)
                    --depth;
                continue;
            }
            switch (token) {
            case QXmlStreamReader::Characters:
                if (m_reader.isCDATA()) {
                    endText();
                    count += isBlank(m_reader.text().toString()) ? 0 : 1;
                } else if (m_levels.size() > 1) {
                    m_run += m_reader.text();
                    text = true;
                }
                break;
            case QXmlStreamReader::StartElement:
                endText();
                ++count;
                depth = 1;
                break;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                endText();
                ++count;
                break;
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
                endText();
                return count;
            default:
                break;
            }
        }
        return count;
    }

    // The tree's next child for one the bytes hold. counted: whether the
    // token just read is that one (not a token after a run of text).
    bool expect(Item* item, ConfigurationSerializer::Match* match, bool counted)
    {
        Level& level = m_levels.last();
        ++level.seen;
        if (level.tree.next(item))
            return true;
        const int tree = level.tree.taken();
        const int bytes = level.seen + rest(counted);
        *match = counts(tree, bytes);
        return false;
    }

    // A run of text in the bytes against the tree's next child.
    bool endRun(ConfigurationSerializer::Match* match)
    {
        if (!m_inRun)
            return true;
        m_inRun = false;
        if (isBlank(m_run)) {
            m_run.clear();
            return true;
        }
        const QString run = m_run;
        m_run.clear();
        Item item;
        if (!expect(&item, match, false))
            return false;
        if (!item.node.isNull()) {
            *match = differ(ConfigurationSerializer::tr("The %1 is of another kind.").arg(child()));
            return false;
        }
        if (item.text != run) {
            *match =
                differ(ConfigurationSerializer::tr("The text of the %1 differs.").arg(child()));
            return false;
        }
        return true;
    }

    // The tree's next child must be a node of type.
    bool expectNode(QDomNode::NodeType type, QDomNode* node, ConfigurationSerializer::Match* match)
    {
        if (!endRun(match))
            return false;
        Item item;
        if (!expect(&item, match, true))
            return false;
        if (item.node.isNull() || item.node.nodeType() != type) {
            *match = differ(ConfigurationSerializer::tr("The %1 is of another kind.").arg(child()));
            return false;
        }
        *node = item.node;
        return true;
    }

    ConfigurationSerializer::Match compare()
    {
        using S = ConfigurationSerializer;
        S::Match match = S::Same;
        QDomNode node;
        while (!m_reader.atEnd()) {
            switch (m_reader.readNext()) {
            case QXmlStreamReader::StartElement: {
                if (!expectNode(QDomNode::ElementNode, &node, &match))
                    return match;
                QDomElement element = node.toElement();
                if (element.tagName() != m_reader.qualifiedName())
                    return differ(
                        ConfigurationSerializer::tr("The %1 has another name.").arg(child()));
                // The tree's names are at hand as strings: each is looked up
                // among the few the start tag has, nothing is made anew.
                const QXmlStreamAttributes attributes = m_reader.attributes();
                const QDomNamedNodeMap map = element.attributes();
                const int count = map.count();
                bool same = count == attributes.size();
                for (int i = 0; same && i < count; ++i) {
                    const QDomNode attribute = map.item(i);
                    const QString name = attribute.nodeName();
                    same = false;
                    for (const QXmlStreamAttribute& candidate : attributes) {
                        if (candidate.qualifiedName() == name) {
                            same = candidate.value() == attribute.nodeValue();
                            break;
                        }
                    }
                }
                if (!same)
                    return differ(ConfigurationSerializer::tr("The attributes of %1 differ.")
                                      .arg(elementPath(element)));
                m_levels.append(Level{TreeChildren(element), 0});
                break;
            }
            case QXmlStreamReader::EndElement: {
                if (!endRun(&match))
                    return match;
                Level& level = m_levels.last();
                Item item;
                if (level.tree.next(&item))
                    return counts(level.tree.total(), level.seen);
                m_levels.removeLast();
                break;
            }
            case QXmlStreamReader::Characters:
                if (m_reader.isCDATA()) {
                    if (!endRun(&match))
                        return match;
                    const QString data = m_reader.text().toString();
                    if (isBlank(data))
                        break;
                    if (!expectNode(QDomNode::CDATASectionNode, &node, &match))
                        return match;
                    if (node.nodeValue() != data)
                        return differ(ConfigurationSerializer::tr("The %1 differs.").arg(child()));
                } else if (m_levels.size() > 1) {
                    // Outside the root there is white space only.
                    m_run += m_reader.text();
                    m_inRun = true;
                }
                break;
            case QXmlStreamReader::Comment:
                if (!expectNode(QDomNode::CommentNode, &node, &match))
                    return match;
                if (node.nodeValue() != m_reader.text())
                    return differ(ConfigurationSerializer::tr("The %1 differs.").arg(child()));
                break;
            case QXmlStreamReader::ProcessingInstruction: {
                if (!expectNode(QDomNode::ProcessingInstructionNode, &node, &match))
                    return match;
                const QDomProcessingInstruction pi = node.toProcessingInstruction();
                if (pi.target() != m_reader.processingInstructionTarget() ||
                    pi.data() != m_reader.processingInstructionData())
                    return differ(ConfigurationSerializer::tr("The %1 differs.").arg(child()));
                break;
            }
            case QXmlStreamReader::EntityReference:
                m_difference =
                    ConfigurationReader::tr("%1 refers to the entity \"%2\" that it does not "
                                            "declare (line %3, column %4).")
                        .arg(m_subject, m_reader.name().toString(),
                             QString::number(m_reader.lineNumber()),
                             QString::number(m_reader.columnNumber()));
                return S::Unreadable;
            case QXmlStreamReader::EndDocument: {
                Level& level = m_levels.last();
                Item item;
                if (level.tree.next(&item))
                    return counts(level.tree.total(), level.seen);
                break;
            }
            default:
                break;
            }
        }
        if (m_reader.hasError())
            return unreadable();
        return S::Same;
    }

    QXmlStreamReader m_reader;
    const QString m_subject;
    QVector<Level> m_levels;
    QString m_run;
    bool m_inRun = false;
    QString m_difference;
};

} // namespace

bool ConfigurationSerializer::toXml(const QDomDocument& document, QByteArray* bytes, QString* error,
                                    const ConfigurationSource& source, QString* note)
{
    QByteArray result;
    QBuffer buffer(&result);
    buffer.open(QIODevice::WriteOnly);
    if (!toXml(document, &buffer, error, source, note))
        return false;
    buffer.close();
    *bytes = std::move(result);
    return true;
}

bool ConfigurationSerializer::toXml(const QDomDocument& document, QIODevice* device, QString* error,
                                    const ConfigurationSource& source, QString* note)
{
    if (note)
        note->clear();
    auto failed = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    QTextCodec* codec = source.isNull() ? nullptr : QTextCodec::codecForName(source.d->encoding);
    const bool utf8 = !codec || codec->mibEnum() == 106;
    QString written;
    // UTF-8 takes every character (each was checked): it goes out chunk by
    // chunk. Another encoding is known to take them all only at the end.
    Sink sink(written, utf8 ? device : nullptr);
    QXmlStreamWriter xml(&written);
    Writer writer(xml, written, source.d.get(), &sink);
    if (utf8 && !source.isNull() && !sink.write(source.d->byteOrderMark))
        return failed(sink.error());
    if (!writer.document(document))
        return failed(writer.error);
    if (utf8)
        return sink.flush() && sink.ok() ? true : failed(sink.error());

    Sink whole(written, device);
    auto out = [&](const QByteArray& data) {
        return whole.write(data) ? true : failed(whole.error());
    };
    // The encoding the document was read in, as long as it takes every
    // character now in it.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray encoded = codec->fromUnicode(written.constData(), written.size(), &state);
    if (state.invalidChars == 0 && state.remainingChars == 0)
        return out(source.d->byteOrderMark + encoded);
    const int end = writer.declarationEnd;
    QString declaration = written.left(end);
    declaration.replace(QRegularExpression(QStringLiteral("encoding\\s*=\\s*([\"'])[^\"']*\\1")),
                        QStringLiteral("encoding=\\1UTF-8\\1"));
    if (!out(declaration.toUtf8() + written.midRef(end).toUtf8()))
        return false;
    if (note)
        *note = tr("The document holds characters that the encoding %1 it was read in cannot "
                   "represent; it was saved as UTF-8, and its XML declaration says so.")
                    .arg(QString::fromLatin1(codec->name()));
    return true;
}

// Comments count as content, and so do those outside the root element. difference may be null when
// only the answer matters.
bool ConfigurationSerializer::sameContent(const QDomDocument& a, const QDomDocument& b,
                                          QString* difference)
{
    return sameChildren(a, b, difference);
}

ConfigurationSerializer::Match ConfigurationSerializer::compare(const QDomDocument& document,
                                                                QIODevice* device,
                                                                const QString& subject,
                                                                QString* difference)
{
    return StreamComparison(document, device, subject).run(difference);
}
