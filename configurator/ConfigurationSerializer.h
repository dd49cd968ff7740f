#ifndef CONFIGURATIONSERIALIZER_H
#define CONFIGURATIONSERIALIZER_H

#include <QByteArray>
#include <QDomDocument>

// Writes a configuration document as UTF-8 XML, indented by four spaces, with
// the attributes of every element sorted by name. QDomDocument keeps its
// attributes in a hash whose order changes from run to run; a fixed order
// makes saving an unchanged document give the same bytes every time.
class ConfigurationSerializer
{
public:
    static QByteArray toXml(const QDomDocument& document);
};

#endif // CONFIGURATIONSERIALIZER_H
