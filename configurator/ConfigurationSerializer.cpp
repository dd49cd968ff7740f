/*
 * Writes a document tree as indented UTF-8 XML, and tells whether two trees hold the same content.
 * For writing, a recursive walk checks names and data before they go out and stops at the first
 * thing XML cannot hold; the reason travels back through the walker's error string, and the
 * caller's bytes are set only after the whole tree has passed. The comparison walks two trees side
 * by side and leaves out what writing may change: layout white space, the XML declaration, the
 * order of attributes and the way text is split into nodes.
 */
#include "ConfigurationSerializer.h"

#include "ConfigurationReader.h"

#include <QDomNamedNodeMap>
#include <QMap>
#include <QPair>
#include <QVector>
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

// One walk over one tree. The methods that return bool give false after a refusal, with error set,
// and their callers must pass that on at once: what has been written by then is a fragment. The
// stream writer is held by reference and must outlive this object.
class Writer
{
public:
    explicit Writer(QXmlStreamWriter& writer) : m_writer(writer) {}

    bool document(const QDomDocument& document)
    {
        // What writeStartDocument writes on a UTF-8 device; the text is
        // encoded once at the end, which is quicker than piece by piece.
        m_writer.writeProcessingInstruction(QStringLiteral("xml"),
                                            QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""));
        // Comments and processing instructions beside the root element are written too, at level 0
        // like the root itself.
        for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling()) {
            // The declaration is the writer's own.
            if (isXmlDeclaration(child))
                continue;
            if (!node(child, 0))
                return false;
        }
        // The elements are all closed by now, so this only ends the text with a line break.
        m_writer.writeEndDocument();
        return true;
    }

    QString error;

private:
    // The layout QXmlStreamWriter's auto-formatting gives, with the depth of
    // the indentation capped: a line of its own for every element, comment
    // and processing instruction except where text runs alongside.
    void indent(int level)
    {
        // White space put next to text would become part of that text when the document is read
        // back.
        if (m_afterCharacters)
            return;
        // One line break and indentation per level, made once.
        const int capped = std::min(level, ConfigurationSerializer::IndentLevels);
        // The entry at index l is a line break and 4 * l spaces, so level 2 gives 8 spaces. The
        // list runs up to and including IndentLevels, which keeps the capped index within it.
        if (m_indents.isEmpty()) {
            for (int l = 0; l <= ConfigurationSerializer::IndentLevels; ++l)
                m_indents.append(QLatin1Char('\n') + QString(4 * l, QLatin1Char(' ')));
        }
        // This is layout and not content, so m_afterCharacters stays false here.
        m_writer.writeCharacters(m_indents.at(capped));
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

    // Writes one node of any kind. level counts the elements around it: 0 directly under the
    // document, one more inside each element.
    bool node(const QDomNode& node, int level)
    {
        // Only a refusal needs the place; most documents never ask.
        auto where = [&node]() {
            // The place named is the parent's, since text, comments and the like have no path of
            // their own.
            return node.parentNode().isElement() ? elementPath(node.parentNode())
                                                 : QStringLiteral("/");
        };
        switch (node.nodeType()) {
        case QDomNode::ElementNode:
            return element(node.toElement(), level);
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
            // Counts as text: a line break before the next tag would add white space to the
            // element's content.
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
            // A hyphen at the end would run into the closing mark: "a-" would come out as
            // <!--a--->, which is not well-formed.
            if (data.contains(QLatin1String("--")) || data.endsWith(QLatin1Char('-')))
                return refuse(ConfigurationSerializer::tr("A comment in %1 holds \"--\" or ends "
                                                          "with \"-\", which an XML comment "
                                                          "cannot.")
                                  .arg(where()));
            indent(level);
            m_writer.writeComment(data);
            m_afterCharacters = false;
            // With a comment inside, the parent's end tag goes on a line of its own.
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
            // The walk over the document skips a declaration at the top level, so one that arrives
            // here sits inside an element, where the target xml is reserved. A "?>" in the data
            // would end the instruction early.
            if (pi.target().isEmpty() || isXmlDeclaration(pi) ||
                pi.data().contains(QLatin1String("?>")))
                return refuse(ConfigurationSerializer::tr("The processing instruction \"%1\" in "
                                                          "%2 cannot be written as it stands.")
                                  .arg(shown(pi.target()), where()));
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
        // Kinds not handled above are refused and not skipped, so that nothing drops out of the
        // saved document unnoticed.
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

    // The element's own name and attributes are all checked before its start tag is written; its
    // children are checked as the walk reaches them.
    bool element(const QDomElement& element, int level)
    {
        // The root has level 0, so with a MaxDepth of 256 the levels 0 to 255 pass. These are the
        // 256 nested elements the reader's scan accepts, so the depth written can be read back. It
        // also bounds the recursion between node and element.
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

        const QDomNamedNodeMap attributes = element.attributes();
        const int count = attributes.count();
        QVector<QPair<QString, QString>> sorted;
        sorted.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QDomAttr attribute = attributes.item(i).toAttr();
            sorted.append(qMakePair(attribute.name(), attribute.value()));
        }
        // The attribute map promises no order. Sorting by name makes the same tree give the same
        // bytes on every save.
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

        // Must come before the flags are reset below: it still needs to know whether the previous
        // sibling was text.
        indent(level);
        m_writer.writeStartElement(name);
        m_afterCharacters = false;
        m_lastWasStartElement = true;
        // Attributes have to follow the start tag directly; the first child, even its indentation,
        // closes that tag.
        for (const QPair<QString, QString>& attribute : sorted)
            m_writer.writeAttribute(attribute.first, attribute.second);
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            if (!node(child, level + 1))
                return false;
        }
        // For <a><b/></a> the flag is false once b has ended, so </a> gets its own line. An
        // element without children keeps the flag set and stays <a/>, with no line break inside.
        if (!m_lastWasStartElement)
            indent(level);
        m_writer.writeEndElement();
        m_afterCharacters = false;
        // Tells the enclosing element that it has a child element, so its end tag is indented.
        m_lastWasStartElement = false;
        return true;
    }

    QXmlStreamWriter& m_writer;
    // QXmlStreamWriter's own rules: no indentation right after text, and none
    // before an end tag whose start tag was the last tag written.
    bool m_afterCharacters = false;
    bool m_lastWasStartElement = false;
    QStringList m_indents;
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

} // namespace

// On a refusal bytes keeps what it held. error may be null, bytes may not.
bool ConfigurationSerializer::toXml(const QDomDocument& document, QByteArray* bytes, QString* error)
{
    QString written;
    // Auto-formatting is off unless asked for, so the only layout is the one Writer puts in.
    QXmlStreamWriter xml(&written);
    Writer writer(xml);
    if (!writer.document(document)) {
        if (error)
            *error = writer.error;
        return false;
    }
    // Every character was checked: UTF-8 takes them all.
    *bytes = written.toUtf8();
    return true;
}

// Comments count as content, and so do those outside the root element. difference may be null when
// only the answer matters.
bool ConfigurationSerializer::sameContent(const QDomDocument& a, const QDomDocument& b,
                                          QString* difference)
{
    return sameChildren(a, b, difference);
}
