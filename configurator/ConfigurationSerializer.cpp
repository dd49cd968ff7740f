#include "ConfigurationSerializer.h"

#include <QBuffer>
#include <QDomNamedNodeMap>
#include <QVector>
#include <QXmlStreamWriter>

#include <algorithm>

namespace {

void writeNode(QXmlStreamWriter& writer, const QDomNode& node);

void writeElement(QXmlStreamWriter& writer, const QDomElement& element)
{
    writer.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    QVector<QDomAttr> sorted;
    sorted.reserve(attributes.count());
    for (int i = 0; i < attributes.count(); ++i)
        sorted.append(attributes.item(i).toAttr());
    std::sort(sorted.begin(), sorted.end(),
              [](const QDomAttr& a, const QDomAttr& b) { return a.name() < b.name(); });
    for (const QDomAttr& attribute : sorted)
        writer.writeAttribute(attribute.name(), attribute.value());
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        writeNode(writer, child);
    writer.writeEndElement();
}

void writeNode(QXmlStreamWriter& writer, const QDomNode& node)
{
    switch (node.nodeType()) {
    case QDomNode::ElementNode:
        writeElement(writer, node.toElement());
        break;
    case QDomNode::TextNode:
        writer.writeCharacters(node.toText().data());
        break;
    case QDomNode::CDATASectionNode:
        writer.writeCDATA(node.toCDATASection().data());
        break;
    case QDomNode::CommentNode:
        writer.writeComment(node.toComment().data());
        break;
    case QDomNode::ProcessingInstructionNode: {
        const QDomProcessingInstruction pi = node.toProcessingInstruction();
        // The declaration is written by writeStartDocument.
        if (pi.target().compare(QLatin1String("xml"), Qt::CaseInsensitive) != 0)
            writer.writeProcessingInstruction(pi.target(), pi.data());
        break;
    }
    default:
        // Entity references and document types do not occur in configurations.
        break;
    }
}

} // namespace

QByteArray ConfigurationSerializer::toXml(const QDomDocument& document)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
        writeNode(writer, child);
    writer.writeEndDocument();
    return bytes;
}
