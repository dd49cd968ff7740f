#ifndef CONFIGURATIONSERIALIZER_H
#define CONFIGURATIONSERIALIZER_H

#include "ConfigurationReader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDomDocument>
#include <QIODevice>
#include <QString>

// Writes a configuration document. With the source it was read from, every
// node that did not change since is copied from there as it was read, the
// XML declaration and document type declaration too, and the document keeps
// its encoding and byte-order mark; only what changed is written anew.
//
// What is written anew is indented by four spaces a level, with the
// attributes of every element sorted by name. QDomDocument keeps its
// attributes in a hash whose order changes from run to run; a fixed order
// makes saving an unchanged document give the same bytes every time. White
// space the tree holds is written as it stands; new nodes are laid out only
// where xml:space does not ask to keep white space.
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

    // note, when given, receives a sentence when the document could not keep
    // its encoding (a character it cannot represent): it is then UTF-8.
    static bool toXml(const QDomDocument& document, QByteArray* bytes, QString* error,
                      const ConfigurationSource& source = ConfigurationSource(),
                      QString* note = nullptr);
    // The same, written to device as it is made, in chunks of a bounded size
    // (a document read in another encoding than UTF-8 is made whole first).
    // A write the device refuses ends it with the device's reason.
    static bool toXml(const QDomDocument& document, QIODevice* device, QString* error,
                      const ConfigurationSource& source = ConfigurationSource(),
                      QString* note = nullptr);

    // Whether two trees say the same as far as a configuration document can
    // say anything: elements with their names, attributes (in any order) and
    // children, text, CDATA, comments and processing instructions. Adjacent
    // text nodes count as one, and text that is only white space counts as
    // none: the writer lays out what it writes anew. The XML declaration is
    // the writer's. difference names the first place where they part.
    static bool sameContent(const QDomDocument& a, const QDomDocument& b, QString* difference);

    // What sameContent would say of document and the tree the bytes of device
    // make, found in one streaming pass over them without a second tree.
    // Unreadable: the bytes are no document or refer to an entity; difference
    // names the place (for Unreadable the reader's reason about subject,
    // with line and column).
    enum Match
    {
        Same,
        Different,
        Unreadable
    };
    static Match compare(const QDomDocument& document, QIODevice* device, const QString& subject,
                         QString* difference);
};

#endif // CONFIGURATIONSERIALIZER_H
