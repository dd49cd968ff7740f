#ifndef CONFIGURATIONSERIALIZER_H
#define CONFIGURATIONSERIALIZER_H

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QString>

// Writes a configuration document as UTF-8 XML, indented by four spaces, with
// the attributes of every element sorted by name. QDomDocument keeps its
// attributes in a hash whose order changes from run to run; a fixed order
// makes saving an unchanged document give the same bytes every time.
//
// It writes only what reads back as the same tree: a character XML cannot
// hold (a lone surrogate, U+FFFE, most control characters), a comment with
// "--", a CDATA section with "]]>" and the like refuse the whole document
// with the place named, instead of bytes that read back as something else.
// Indentation stops growing after IndentLevels levels, so the output stays
// within a small multiple of the tree's own size however deep it nests.
class ConfigurationSerializer
{
    Q_DECLARE_TR_FUNCTIONS(ConfigurationSerializer)

public:
    static constexpr int IndentLevels = 16;

    static bool toXml(const QDomDocument& document, QByteArray* bytes, QString* error);

    // Whether two trees say the same as far as a configuration document can
    // say anything: elements with their names, attributes (in any order) and
    // children, text, CDATA, comments and processing instructions. Adjacent
    // text nodes count as one, and text that is only white space counts as
    // none, as reading a document gives neither. The XML declaration is the
    // writer's. difference names the first place where they part.
    static bool sameContent(const QDomDocument& a, const QDomDocument& b, QString* difference);
};

#endif // CONFIGURATIONSERIALIZER_H
