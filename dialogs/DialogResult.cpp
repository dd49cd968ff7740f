/*
 * Turns a DOM element into text and compares two such texts, so a value changed and changed back
 * counts as unchanged.
 */
#include "DialogResult.h"

#include <QTextStream>

QString DialogResult::elementText(const QDomElement& element)
{
    QString text;
    QTextStream stream(&text);
    element.save(stream, 4, QDomNode::EncodingFromDocument);
    stream.flush();
    return text;
}

int DialogResult::afterEdit(const QString& textAtOpen, const QDomElement& element, int accepted)
{
    return elementText(element) != textAtOpen ? Changed : accepted;
}
