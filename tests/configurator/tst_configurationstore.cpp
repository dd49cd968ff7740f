// The configuration document on its own: what reading refuses and accepts,
// what writing refuses, that what is written reads back as the same tree,
// and that a failed write never harms the file on disk.
#include "ConfigurationReader.h"
#include "ConfigurationSerializer.h"
#include "ConfigurationStore.h"
#include "TestFiles.h"

#include "FailingWrites.h"
#include "SafeFile.h"
#include "TinyFileSystem.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QXmlStreamWriter>
#include <QtTest>
#include <TestMessages.h>

#include <cerrno>
#include <unistd.h>

namespace {

// depth elements <e> inside each other, in the root.
QByteArray nested(int depth)
{
    // The root counts as one of the levels and the loops start at 1, so the tree has depth - 1
    // elements <e>: nested(1) is the bare root, and nested(257) holds 256 <e>, which is one level
    // more than a limit of 256.
    QByteArray bytes = "<TRVConfiguration>";
    for (int i = 1; i < depth; ++i)
        bytes += "<e>";
    for (int i = 1; i < depth; ++i)
        bytes += "</e>";
    return bytes + "</TRVConfiguration>";
}

// More than the reader takes in one go: elements <p> on one line.
QByteArray padding()
{
    // The loop ends on the first size above ParallelBytes, so a document built around this padding
    // is larger than the threshold whatever else it holds. There is no line break in it, so rows
    // that count lines can add their own and still know where they are.
    QByteArray bytes;
    while (bytes.size() <= ConfigurationReader::ParallelBytes)
        bytes += "<p a=\"0123456789\"/>";
    return bytes;
}

// depth levels of <e> opened and closed again, without the root.
QByteArray levels(int depth)
{
    // The caller puts these into a root, which takes one level itself: levels(MaxDepth) is
    // therefore one too deep, and levels(MaxDepth - 1) is the deepest that is accepted.
    return QByteArray("<e>").repeated(depth) + QByteArray("</e>").repeated(depth);
}

QDomDocument parse(const QByteArray& bytes)
{
    // A refused document does not fail the test here: the reason goes out as a warning and the
    // caller gets whatever the document then is. Tests for which the tree must exist check
    // isNull() themselves.
    QDomDocument document;
    QString error;
    if (!ConfigurationReader::parse(bytes, &document, &error, QStringLiteral("test")))
        qWarning("%s", qPrintable(error));
    return document;
}

// The layout the configurator has always written: QXmlStreamWriter's own
// auto-formatting, four spaces a level.
QByteArray autoFormatted(const QDomDocument& document)
{
    // The buffer writes straight into this array, so the array has to outlive the writer and is
    // complete once the end of the document is written.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    writer.writeStartDocument(QStringLiteral("1.0"));
    // The lambda calls itself for the children, which is why it has a named std::function type and
    // captures by reference.
    std::function<void(const QDomNode&)> write = [&](const QDomNode& node) {
        if (node.isElement()) {
            const QDomElement element = node.toElement();
            writer.writeStartElement(element.tagName());
            // QDomNamedNodeMap promises no order of its attributes. Sorting the names makes the
            // expected bytes the same in each run, and it is the order the serialiser has to
            // produce for layoutIsAutoFormatting to pass.
            QStringList names;
            for (int i = 0; i < element.attributes().count(); ++i)
                names << element.attributes().item(i).nodeName();
            names.sort();
            for (const QString& name : names)
                writer.writeAttribute(name, element.attribute(name));
            for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
                write(child);
            // With auto-formatting the writer itself shortens an element that got no content to
            // the form <e/>, so childless elements need no case of their own.
            writer.writeEndElement();
        } else if (node.nodeType() == QDomNode::TextNode) {
            // The node type is compared instead of asking isText(), because isText() is true of a
            // CDATA section as well and would write it as escaped text.
            writer.writeCharacters(node.nodeValue());
        } else if (node.isCDATASection()) {
            writer.writeCDATA(node.nodeValue());
        } else if (node.isComment()) {
            writer.writeComment(node.nodeValue());
        } else if (node.isProcessingInstruction() && node.nodeName() != QLatin1String("xml")) {
            // QDom keeps the XML declaration as a processing instruction named "xml".
            // writeStartDocument() has already written one, and a second would make the document
            // ill-formed.
            writer.writeProcessingInstruction(node.nodeName(), node.nodeValue());
        }
    };
    for (QDomNode child = document.firstChild(); !child.isNull(); child = child.nextSibling())
        write(child);
    writer.writeEndDocument();
    return bytes;
}

// A device that keeps what it is given and counts the writes: a serialiser
// that made the whole document first would hand it over in one write.
class CountingDevice : public QIODevice
{
public:
    // A negative failAfter sets no limit. The device opens itself, since QIODevice refuses write()
    // on a device that is not open.
    explicit CountingDevice(qint64 failAfter = -1) : m_failAfter(failAfter)
    {
        open(QIODevice::WriteOnly);
    }

    // What was accepted so far, in order. Its size is also what the limit is measured against.
    QByteArray bytes;
    int writes = 0;
    // In bytes, to be held against the largest chunk a serialiser may hand over.
    qint64 largestWrite = 0;

protected:
    // QIODevice declares this pure virtual, so it must exist. The device is opened for writing,
    // and -1 says that there is nothing to read.
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        // A write that would pass the limit is refused whole and leaves bytes as it was, while one
        // that ends exactly on it is taken. With a limit of 100000 and 90000 bytes kept, 10000
        // more fit and 10001 do not.
        if (m_failAfter >= 0 && bytes.size() + size > m_failAfter) {
            // Set before the failure is returned, so that the caller can pass this text on.
            // refusingDeviceEndsTheWrite expects exactly these words.
            setErrorString(QStringLiteral("the counting device is full"));
            return -1;
        }
        ++writes;
        largestWrite = std::max(largestWrite, size);
        bytes.append(data, int(size));
        return size;
    }

private:
    // Number of bytes the device takes in all, or a negative number for no limit.
    qint64 m_failAfter;
};

// The tree a configurator reads, and the bytes a save could have put on
// disk: what the streaming comparison says of them.
struct ComparisonRow
{
    const char* name;
    // Parsed into the tree that stands for the document being saved.
    QByteArray tree;
    // Written to a file as it is, so that it can also be something that does not parse.
    QByteArray written;
    ConfigurationSerializer::Match match;
    // A part of the message, not all of it. Paths name the elements from the root down, and
    // children are counted from 1.
    const char* place; // in the message; "" when they are the same
};

// The comparison reports the first difference it meets. With A, B, C against A, C the second child
// is C instead of B, so the name is reported and not the count; with A, B against A all the shared
// children agree and the counts 2 and 1 are what is left. The row with the entity names an
// external DTD, because QXmlStreamReader then hands over an undeclared entity as an unresolved
// reference instead of ending with an error of its own.
const ComparisonRow comparisonRows[] = {
    {"identical bytes",
     "<?xml version=\"1.0\"?>\n<R a=\"1\">\n    <G b=\"2\">t<![CDATA[c]]><!--n-->"
     "<?p d?></G>\n</R>\n",
     "<?xml version=\"1.0\"?>\n<R a=\"1\">\n    <G b=\"2\">t<![CDATA[c]]><!--n--><?p d?></G>\n"
     "</R>\n",
     ConfigurationSerializer::Same, ""},
    {"another layout, attributes in another order", "<R a=\"1\" b=\"2\"><G/><H/></R>",
     "<R b=\"2\" a=\"1\">\n  <G></G>\n  <H/>\n</R>\n", ConfigurationSerializer::Same, ""},
    {"text split by a reference", "<R><G>a&amp;b</G></R>", "<R><G>a&#38;b</G></R>",
     ConfigurationSerializer::Same, ""},
    {"a changed attribute value", "<R><G><H x=\"1\"/></G></R>", "<R><G><H x=\"2\"/></G></R>",
     ConfigurationSerializer::Different, "The attributes of /R/G/H differ."},
    {"an attribute more", "<R><G/></R>", "<R><G x=\"\"/></R>", ConfigurationSerializer::Different,
     "The attributes of /R/G differ."},
    {"a dropped element", "<R><G><A/><B/><C/></G></R>", "<R><G><A/><C/></G></R>",
     ConfigurationSerializer::Different, "The child 2 of /R/G has another name."},
    {"the last element dropped", "<R><G><A/><B/></G></R>", "<R><G><A/></G></R>",
     ConfigurationSerializer::Different, "/R/G has 2 children in one and 1 in the other."},
    {"an element more", "<R><G><A/></G></R>", "<R><G><A/><B/><B/></G></R>",
     ConfigurationSerializer::Different, "/R/G has 1 children in one and 3 in the other."},
    {"an extra text node", "<R><G><A/></G></R>", "<R><G><A/>extra</G></R>",
     ConfigurationSerializer::Different, "/R/G has 1 children in one and 2 in the other."},
    {"other text", "<R><G>old</G></R>", "<R><G>new</G></R>", ConfigurationSerializer::Different,
     "The text of the child 1 of /R/G differs."},
    {"text for CDATA", "<R><G><![CDATA[a]]></G></R>", "<R><G>a</G></R>",
     ConfigurationSerializer::Different, "The child 1 of /R/G is of another kind."},
    {"a different processing instruction", "<?a b?><R/>", "<?a c?><R/>",
     ConfigurationSerializer::Different, "The child 1 of / differs."},
    {"another comment", "<R><!--a--></R>", "<R><!--b--></R>", ConfigurationSerializer::Different,
     "The child 1 of /R differs."},
    {"another element name", "<R><G/></R>", "<R><H/></R>", ConfigurationSerializer::Different,
     "The child 1 of /R has another name."},
    {"a truncated file", "<R><G a=\"1\"/>\n<G a=\"2\"/></R>", "<R><G a=\"1\"/>\n<G a=",
     ConfigurationSerializer::Unreadable, "\"new\" is not an XML document: "},
    {"cut after the last element", "<R><G/></R>", "<R><G/>", ConfigurationSerializer::Unreadable,
     "Premature end of document. (line 1, column 7)"},
    {"an entity", "<R>a</R>", "<!DOCTYPE R SYSTEM \"r.dtd\"><R>&e;</R>",
     ConfigurationSerializer::Unreadable, "refers to the entity \"e\""},
};

} // namespace

// QTest::addColumn and QFETCH carry the value in a QVariant, which needs the type declared. The
// macro specialises a template of Qt and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(ConfigurationSerializer::Match)

class tst_ConfigurationStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it added. The column names and types there must match the QFETCH lines of the test.
    void readRefusesWhatItCannotKeep_data();
    void readRefusesWhatItCannotKeep();
    void readRefusesALargeDocument();
    void largeDocumentIsRefusedTheSame_data();
    void largeDocumentIsRefusedTheSame();
    void largeDocumentReads();
    void readAcceptsOtherEncodings_data();
    void readAcceptsOtherEncodings();

    void writeRefusesWhatItCannotWrite_data();
    void writeRefusesWhatItCannotWrite();
    void writtenDocumentReadsBack_data();
    void writtenDocumentReadsBack();
    void layoutIsAutoFormatting_data();
    void layoutIsAutoFormatting();
    void outputGrowsWithTheInput_data();
    void outputGrowsWithTheInput();
    void sameContent_data();
    void sameContent();
    void streamingComparison_data();
    void streamingComparison();
    void serialiserWritesInChunks_data();
    void serialiserWritesInChunks();
    void refusingDeviceEndsTheWrite();
    void sectionReadKeepsTheSectionOnly();

    void failedWriteKeepsTheFile_data();
    void failedWriteKeepsTheFile();
    void fullFileSystemKeepsTheFile();
    void readBackMismatchKeepsTheFile_data();
    void readBackMismatchKeepsTheFile();
    void unchangedDocumentIsNotWritten();
    void readOnlyDocumentIsNotReplaced();
    void failedCreateLeavesNothing();

private:
    // The folder lies in "configurations" under the name "Plant", so that
    // ConfigurationStore::create(), called with these two parts, makes the document that
    // document() names.
    QString folder() const { return m_dir->filePath(QStringLiteral("configurations/Plant")); }
    QString document() const { return folder() + QStringLiteral("/configuration.xml"); }

    // Held by pointer so that init() can put a new folder in place of the old one. It is null
    // until init() has run, and folder() relies on it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Qt Test runs this before each test function and again before each row of its data, so no row
// sees the files another one left.
void tst_ConfigurationStore::init()
{
    // Replacing the object destroys the earlier QTemporaryDir, which removes its folder with all
    // it holds.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

void tst_ConfigurationStore::readRefusesWhatItCannotKeep_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    // The column in these rows is that of the character the parser stopped at. Here the opening
    // tag takes 21 characters up to the quote, and the 8 of the reference end with its semicolon
    // at column 29.
    QTest::newRow("lone high surrogate in an attribute")
        << QByteArray("<TRVConfiguration a=\"&#xD800;\"/>")
        << "Invalid character reference. (line 1, column 29)";
    QTest::newRow("lone low surrogate in text")
        << QByteArray("<TRVConfiguration>\n<x>&#xDFFF;</x></TRVConfiguration>")
        << "Invalid character reference. (line 2, column 11)";
    QTest::newRow("NUL") << QByteArray("<TRVConfiguration>&#0;</TRVConfiguration>")
                         << "Invalid character reference. (line 1, column 22)";
    QTest::newRow("U+FFFE") << QByteArray(
                                   "<TRVConfiguration>\n  <x>&#xFFFE;</x>\n</TRVConfiguration>")
                            << "Invalid character reference. (line 2, column 13)";
    QTest::newRow("U+0001 as a reference") << QByteArray("<TRVConfiguration x=\"&#x1;\"/>")
                                           << "Invalid character reference. (line 1, column 26)";
    // The raw byte follows the 18 characters of the root's tag and is itself the one at column 19.
    // The row asks for the place and leaves the parser's wording open.
    QTest::newRow("U+0001 as it is")
        << QByteArray("<TRVConfiguration>\x01</TRVConfiguration>") << "(line 1, column 19)";
    // The length 33 is given because a QByteArray made from a plain C string would end at the
    // first zero byte and leave nothing of the name's fault to find.
    QTest::newRow("NUL in an attribute's name")
        << QByteArray("<TRVConfiguration a=\"1\" b\0\0=\"x\"/>", 33)
        << "holds the character U+0000, which an XML document cannot hold (line 1, column ";
    QTest::newRow("Latin-1 without a declaration")
        << QByteArray("<TRVConfiguration>\n  <x n=\"Stra\xDF"
                      "e\"/>\n</TRVConfiguration>")
        << "is not valid UTF-8: the byte 0xDF at line 2, column 13";
    QTest::newRow("Latin-1 declared as UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TRVConfiguration x=\"\xE4\"/>")
        << "is not valid UTF-8: the byte 0xE4 at line 2, column 22";
    // ED A0 80 is U+D800 put into the three-byte pattern, which UTF-8 does not allow. The message
    // names the first byte of the sequence, after the 21 characters before it.
    QTest::newRow("surrogate encoded in UTF-8")
        << QByteArray("<TRVConfiguration x=\"\xED\xA0\x80\"/>")
        << "is not valid UTF-8: the byte 0xED at line 1, column 22";
    // C0 BC is a two-byte spelling of 0x3C, the character "<". A decoder that took it would
    // produce markup that the bytes do not show.
    QTest::newRow("overlong form")
        << QByteArray("<TRVConfiguration x=\"\xC0\xBC\"/>") << "the byte 0xC0 at line 1";
    // E2 82 begins a sequence of three bytes, and the "<" after it cannot be the third. The place
    // given is where the sequence starts, not where it breaks off.
    QTest::newRow("sequence cut short")
        << QByteArray("<TRVConfiguration>\xE2\x82</TRVConfiguration>")
        << "the byte 0xE2 at line 1, column 19";
    QTest::newRow("document type with an entity")
        << QByteArray("<?xml version=\"1.0\"?>\n<!DOCTYPE TRVConfiguration [<!ENTITY e \"v\">]>"
                      "<TRVConfiguration>&e;</TRVConfiguration>")
        << "holds a document type declaration (line 2";
    // Without a document type the reader itself refuses the undeclared entity. Its six characters
    // after the 18 of the root's tag end at column 24.
    QTest::newRow("entity not declared")
        << QByteArray("<TRVConfiguration>&nbsp;</TRVConfiguration>")
        << "Entity 'nbsp' not declared. (line 1, column 24)";
    QTest::newRow("one level too deep")
        << nested(ConfigurationReader::MaxDepth + 1) << "nests its elements deeper than 256 levels";
    // The root and 255 elements are within the limit. The tag that opens level 257 is the 256th
    // <e>, and it ends at 18 + 256 * 3 = 786: reading stops there and not at the end of the
    // nesting.
    QTest::newRow("10,000 levels")
        << nested(10000) << "deeper than 256 levels (line 1, column 786)";
    QTest::newRow("30,000 levels") << nested(30000) << "deeper than 256 levels";
    // The root is opened and not closed, so the input ends before the document does.
    QTest::newRow("not XML") << QByteArray("<TRVConfiguration>") << "is not an XML document";
}

void tst_ConfigurationStore::readRefusesWhatItCannotKeep()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(TestFiles::write(document(), bytes));
    // The tree handed in already has content, so that the test can tell whether a failed read
    // touches it.
    QDomDocument read = parse("<TRVConfiguration kept=\"yes\"/>");
    QString error;
    QVERIFY(!ConfigurationStore::read(folder(), &read, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    // The message begins with the document's path in quotes, which lets a user see which file is
    // meant without more context.
    QVERIFY2(error.startsWith('"' + document() + '"'), qPrintable(error));
    // A read that fails leaves the caller's document as it was, so a configuration already loaded
    // is not lost to a broken file.
    QCOMPARE(read.documentElement().attribute("kept"), QStringLiteral("yes"));
    // Reading one section refuses it in the same words.
    QString sectionError;
    // The bytes hold no GW410 at all: a section read has to check the whole document and not just
    // the part it returns.
    QVERIFY(!ConfigurationStore::readSection(folder(), "GW410", &read, &sectionError));
    QCOMPARE(sectionError, error);
    QCOMPARE(read.documentElement().attribute("kept"), QStringLiteral("yes"));
}

void tst_ConfigurationStore::readRefusesALargeDocument()
{
    // A sparse file: its size is refused before a byte of it is read.
    QVERIFY(TestFiles::write(document(), "<TRVConfiguration/>"));
    // One byte above the limit. The message gives the limit as 268435456, which is 256 * 1024 *
    // 1024, so the size here is 268435457.
    const qint64 size = ConfigurationReader::MaxBytes + 1;
    // QFile::resize() lengthens the file without the test having to make or write that many bytes.
    QVERIFY(QFile::resize(document(), size));
    QDomDocument read;
    QString error;
    QVERIFY(!ConfigurationStore::read(folder(), &read, &error));
    QVERIFY2(error.contains(QStringLiteral("is %1 bytes long; a configuration document has at "
                                           "most 268435456 bytes (256 MiB)")
                                .arg(size)),
             qPrintable(error));
}

void tst_ConfigurationStore::largeDocumentIsRefusedTheSame_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray root = "<TRVConfiguration>";
    const QByteArray end = "</TRVConfiguration>";
    // The fault in each row stands behind or around this much input, so it has to be found in a
    // document above the threshold.
    const QByteArray before = root + padding();

    // 256 levels of <e> inside the root make 257, the same one-too-many as nested(MaxDepth + 1) in
    // a small document.
    QTest::newRow("one level too deep at the end")
        << before + levels(ConfigurationReader::MaxDepth) + end
        << "nests its elements deeper than 256 levels";
    QTest::newRow("30,000 levels at the end")
        << before + levels(30000) + end << "nests its elements deeper than 256 levels";
    QTest::newRow("character reference at the end")
        << before + "<x>&#0;</x>" + end << "Invalid character reference.";
    QTest::newRow("not UTF-8 at the end")
        << before + "\n<x n=\"\xDF\"/>" + end
        << "is not valid UTF-8: the byte 0xDF at line 2, column 7";
    // The column is that of the ">" that closes the declaration: 28 characters up to "[", 16 for
    // the element declaration, then "]" and ">" at 46.
    QTest::newRow("document type with declarations before")
        << "<!DOCTYPE TRVConfiguration [<!ELEMENT p ANY>]>\n" + before + end
        << "holds a document type declaration (line 1, column 46)";
    QTest::newRow("cut short") << before << "is not an XML document";
    // Each of the two halves is well-formed, but an XML document has one root, so the input must
    // be judged as a whole.
    QTest::newRow("a second root") << before + end + root + end << "is not an XML document";
}

// What a document is refused for does not depend on its size.
void tst_ConfigurationStore::largeDocumentIsRefusedTheSame()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    // Guards the rows themselves: one that fell below the threshold would pass without testing
    // what its name says.
    QVERIFY(bytes.size() > ConfigurationReader::ParallelBytes);
    QVERIFY(TestFiles::write(document(), bytes));
    QDomDocument read = parse("<TRVConfiguration kept=\"yes\"/>");
    QString error;
    QVERIFY(!ConfigurationStore::read(folder(), &read, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QCOMPARE(read.documentElement().attribute("kept"), QStringLiteral("yes"));
    QString sectionError;
    QVERIFY(!ConfigurationStore::readSection(folder(), "GW410", &read, &sectionError));
    QCOMPARE(sectionError, error);
}

void tst_ConfigurationStore::largeDocumentReads()
{
    const QByteArray pad = padding();
    // The deepest nesting that is accepted, since the root adds the last of the 256 levels. The
    // element after it shows that reading goes on past the nesting to the end of the document.
    const QByteArray bytes = "<?xml version=\"1.0\"?>\n<TRVConfiguration>" + pad +
                             levels(ConfigurationReader::MaxDepth - 1) +
                             "<last n=\"\xC3\x9F\"/></TRVConfiguration>";
    QVERIFY(TestFiles::write(document(), bytes));
    QDomDocument read;
    QString error;
    QVERIFY2(ConfigurationStore::read(folder(), &read, &error), qPrintable(error));
    const QDomElement root = read.documentElement();
    // The expected number is counted in the input, because how many elements the padding has
    // depends on ParallelBytes. An element lost or read twice would show here.
    QCOMPARE(root.elementsByTagName("p").count(), pad.count("<p "));
    QCOMPARE(root.elementsByTagName("e").count(), ConfigurationReader::MaxDepth - 1);
    // The two bytes C3 9F are U+00DF. If they were decoded one by one, the attribute would have
    // two characters.
    QCOMPARE(root.lastChildElement("last").attribute("n"), QString(QChar(0xDF)));
}

void tst_ConfigurationStore::readAcceptsOtherEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("value");

    QTest::newRow("ISO-8859-1 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                      "<TRVConfiguration v=\"Stra\xDF"
                      "e\"/>")
        << QStringLiteral("Stra\u00DFe");
    // The byte 0x80 tells the two encodings apart: it is the euro sign in windows-1252 and a
    // control character in ISO-8859-1.
    QTest::newRow("windows-1252 declared")
        << QByteArray("<?xml version='1.0' encoding='windows-1252'?><TRVConfiguration v=\"\x80\"/>")
        << QStringLiteral("\u20AC");
    // The codec named "UTF-16" puts a byte order mark in front, from which the reader can tell the
    // encoding without a declaration.
    QTest::newRow("UTF-16 with its mark") << QTextCodec::codecForName("UTF-16")->fromUnicode(
                                                 QStringLiteral("<TRVConfiguration v=\"\u00E4\"/>"))
                                          << QStringLiteral("\u00E4");
    QTest::newRow("UTF-8 with its mark")
        << QByteArray("\xEF\xBB\xBF<TRVConfiguration v=\"\xC3\xA4\"/>") << QStringLiteral("\u00E4");
    // The same character once as four UTF-8 bytes and once as a reference. Both have to become the
    // same surrogate pair in the QString.
    QTest::newRow("characters beyond the basic plane")
        << QByteArray("<TRVConfiguration v=\"\xF0\x9F\x98\x80&#x1F600;\"/>")
        << QStringLiteral("\U0001F600\U0001F600");
    // This root has no attribute v, so the expected value is the empty string that attribute()
    // returns for one that is missing.
    QTest::newRow("256 levels") << nested(ConfigurationReader::MaxDepth) << QString();
}

// Another encoding that Qt reads keeps its characters; the document is saved
// as UTF-8 and its declaration says so.
void tst_ConfigurationStore::readAcceptsOtherEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, value);
    QVERIFY(TestFiles::write(document(), bytes));
    QDomDocument read;
    QString error;
    QVERIFY2(ConfigurationStore::read(folder(), &read, &error), qPrintable(error));
    QCOMPARE(read.documentElement().attribute("v"), value);

    bool written = false;
    QVERIFY2(ConfigurationStore::write(folder(), read, &error, &written), qPrintable(error));
    // The input is not in the form a save produces, so the save has to report that it wrote.
    QVERIFY(written);
    const QByteArray saved = TestFiles::read(document());
    // The "<" after the line break shows that the root follows on the next line, and that no
    // encoding but UTF-8 is left in the declaration.
    QVERIFY(saved.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<"));
    QDomDocument back;
    QVERIFY2(ConfigurationStore::read(folder(), &back, &error), qPrintable(error));
    QCOMPARE(back.documentElement().attribute("v"), value);
    // Compares the whole trees, so a loss outside the one attribute checked above would show as
    // well.
    QVERIFY2(ConfigurationSerializer::sameContent(read, back, &error), qPrintable(error));
}

void tst_ConfigurationStore::writeRefusesWhatItCannotWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");

    // Builds a string from a single UTF-16 unit. Lone surrogates and U+0000 cannot be had from an
    // ordinary C string literal.
    const auto character = [](ushort c) { return QString(QChar(c)); };
    QTest::newRow("lone high surrogate in an attribute")
        << "attribute"
        << "a" + character(0xD800) + "b"
        << "The attribute Name of the element /TRVConfiguration/GW410 holds the character "
           "U+D800";
    QTest::newRow("lone low surrogate in an attribute")
        << "attribute" << character(0xDFFF) << "holds the character U+DFFF";
    // The high surrogate is the last unit of the string, so the check for its partner has to stop
    // at the end of the value.
    QTest::newRow("high surrogate at the end")
        << "attribute"
        << "x" + character(0xDBFF) << "holds the character U+DBFF";
    QTest::newRow("NUL in an attribute") << "attribute" << character(0) << "U+0000";
    QTest::newRow("U+FFFE in an attribute") << "attribute" << character(0xFFFE) << "U+FFFE";
    QTest::newRow("U+FFFF in an attribute") << "attribute" << character(0xFFFF) << "U+FFFF";
    QTest::newRow("U+0001 in an attribute") << "attribute" << character(1) << "U+0001";
    QTest::newRow("vertical tab in an attribute") << "attribute" << character(0xB) << "U+000B";
    QTest::newRow("lone surrogate in text")
        << "text" << character(0xD800)
        << "The text in /TRVConfiguration/GW410 holds the character U+D800";
    QTest::newRow("NUL in text") << "text" << character(0) << "U+0000";
    QTest::newRow("surrogate in an attribute's name") << "attribute name"
                                                      << "n" + character(0xDC00) << "U+DC00";
    // The path in the message shows U+FFFD where the name holds the control character, so the
    // message itself stays printable while the code point is given in words.
    QTest::newRow("control character in an element's name")
        << "element name"
        << "e" + character(2)
        << "The name of the element /TRVConfiguration/GW410/e\uFFFD holds the character U+0002";
    QTest::newRow("comment with --") << "comment"
                                     << "a--b"
                                     << "holds \"--\"";
    // Closed with "-->", such a comment would end in "--->", and XML allows no "--" inside a
    // comment.
    QTest::newRow("comment ending in -") << "comment"
                                         << "a-"
                                         << "ends with \"-\"";
    QTest::newRow("comment with a lone surrogate")
        << "comment" << character(0xD812)
        << "A comment in /TRVConfiguration/GW410 holds the "
           "character U+D812";
    // "]]>" ends a CDATA section, so the rest of the value would read back as text outside it.
    QTest::newRow("CDATA with ]]>") << "cdata"
                                    << "a]]>b"
                                    << "holds \"]]>\"";
    // "?>" ends the instruction, and what follows would be read as content of the element.
    QTest::newRow("processing instruction with ?>") << "pi"
                                                    << "a?>b"
                                                    << "cannot be written";
    QTest::newRow("processing instruction with U+FFFE") << "pi" << character(0xFFFE) << "U+FFFE";
}

// Nothing that would read back as something else is written: the old file
// stays, and the message names the place and the character.
void tst_ConfigurationStore::writeRefusesWhatItCannotWrite()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    QFETCH(QString, message);
    const QByteArray old = "<TRVConfiguration><GW410 Name=\"old\"/></TRVConfiguration>\n";
    QVERIFY(TestFiles::write(document(), old));
    QDomDocument tree = parse(old);
    // QDomElement is a handle that shares its node with the tree, so the changes made through it
    // below are changes to the tree that is saved.
    QDomElement gw410 = tree.documentElement().firstChildElement("GW410");
    // Each kind puts the value into another sort of node. QDom accepts invalid data by default, so
    // these calls succeed and it falls to the save to refuse them.
    if (kind == "attribute")
        gw410.setAttribute("Name", value);
    else if (kind == "attribute name")
        gw410.setAttribute(value, "v");
    else if (kind == "element name")
        gw410.appendChild(tree.createElement(value));
    else if (kind == "text")
        gw410.appendChild(tree.createTextNode(value));
    else if (kind == "comment")
        gw410.appendChild(tree.createComment(value));
    else if (kind == "cdata")
        gw410.appendChild(tree.createCDATASection(value));
    else if (kind == "pi")
        gw410.appendChild(tree.createProcessingInstruction("target", value));

    QString error;
    QVERIFY(!ConfigurationStore::write(folder(), tree, &error));
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains(document()), qPrintable(error));
    QVERIFY2(error.contains("The file on disk is unchanged."), qPrintable(error));
    // Compared byte for byte with the old text, which a save that rewrote the same tree in its own
    // layout would not match.
    QCOMPARE(TestFiles::read(document()), old);
    // The document is the one entry in the folder: no temporary file is left beside it.
    QCOMPARE(TestFiles::entries(folder()), QStringList{"configuration.xml"});
}

void tst_ConfigurationStore::writtenDocumentReadsBack_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("build"); // a change to the tree before it is written

    QTest::newRow("the example") << TestFiles::read(QStringLiteral(TRV_EXAMPLES_DIR
                                                                   "/configurations/BottlingLine/"
                                                                   "configuration.xml"))
                                 << "";
    // References keep carriage returns, line feeds and tabs in the tree. A save that wrote them as
    // plain characters would lose them, since a parser turns a carriage return into a line feed
    // and attribute white space into blanks.
    QTest::newRow("references to line breaks and tabs")
        << QByteArray("<TRVConfiguration a=\"1&#13;&#10;2&#9;3\" b=\"x&#13;y\">"
                      "<t>one&#13;two&#13;&#10;three&#13;</t></TRVConfiguration>")
        << "";
    // Here the first parse already applies XML's rules for line ends, so the tree no longer holds
    // the raw forms. What has to survive is the tree, not the bytes it came from.
    QTest::newRow("line breaks and tabs as they are")
        << QByteArray("<TRVConfiguration a=\"1\r\n2\t3\"><t>one\r\ntwo\rthree</t>"
                      "</TRVConfiguration>")
        << "";
    QTest::newRow("carriage return set by code") << QByteArray("<TRVConfiguration/>") << "cr";
    QTest::newRow("mixed content")
        << QByteArray("<?xml version=\"1.0\"?><!-- before --><?app run?><TRVConfiguration>"
                      "text <b>bold</b> tail<![CDATA[<raw> & ]]]><!--c--><?p d?><e/>"
                      "</TRVConfiguration><!-- after -->")
        << "";
    // "]]>" must not stand in text as it is, so the ">" there has to be escaped again on the way
    // out.
    QTest::newRow("markup characters")
        << QByteArray("<TRVConfiguration a=\"&lt;&amp;&gt;&quot;'\">&lt;&amp;]]&gt;\"'"
                      "</TRVConfiguration>")
        << "";
    // No declaration binds the prefixes p and q, so a reader that processed namespaces would
    // refuse the document. Names are kept as they are spelled.
    QTest::newRow("prefixes without declarations")
        << QByteArray("<TRVConfiguration><p:a q:x=\"1\" xmlns:r=\"u\"/></TRVConfiguration>") << "";
    QTest::newRow("beyond the basic plane")
        << QByteArray("<TRVConfiguration a=\"\xF0\x9F\x98\x80\">\xF0\x9F\x98\x80"
                      "</TRVConfiguration>")
        << "";
    // Three text nodes side by side come back from a file as one, so the comparison has to take
    // them together. The middle one is blanks alone and must not be dropped as layout.
    QTest::newRow("adjacent text set by code") << QByteArray("<TRVConfiguration/>") << "texts";
    QTest::newRow("256 levels") << nested(ConfigurationReader::MaxDepth) << "";
}

void tst_ConfigurationStore::writtenDocumentReadsBack()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, build);
    QDomDocument tree = parse(bytes);
    // Stops the row if the input itself did not parse. Otherwise an empty tree could be compared
    // with an empty tree.
    QVERIFY(!tree.isNull());
    if (build == "cr") {
        // A carriage return that no parser has seen. It comes back only if the save writes it as a
        // reference.
        tree.documentElement().setAttribute("a", "1\r2");
        tree.documentElement().appendChild(tree.createTextNode("x\ry\r\n"));
    } else if (build == "texts") {
        tree.documentElement().appendChild(tree.createTextNode("one "));
        tree.documentElement().appendChild(tree.createTextNode("  "));
        tree.documentElement().appendChild(tree.createTextNode("two"));
    }
    // Only the folder is made, so this save creates a document where there was none.
    QDir().mkpath(folder());
    QString error;
    QVERIFY2(ConfigurationStore::write(folder(), tree, &error), qPrintable(error));
    QDomDocument back;
    QVERIFY2(ConfigurationStore::read(folder(), &back, &error), qPrintable(error));
    QVERIFY2(ConfigurationSerializer::sameContent(tree, back, &error), qPrintable(error));
    if (build == "cr") {
        // Checked against the literal value as well, so that the result does not rest on
        // sameContent alone noticing a carriage return.
        QCOMPARE(back.documentElement().attribute("a"), QStringLiteral("1\r2"));
        QCOMPARE(back.documentElement().text(), QStringLiteral("x\ry\r\n"));
    }
}

void tst_ConfigurationStore::layoutIsAutoFormatting_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("the example") << TestFiles::read(
        QStringLiteral(TRV_EXAMPLES_DIR "/configurations/BottlingLine/configuration.xml"));
    QTest::newRow("mixed content")
        << QByteArray("<!--a--><TRVConfiguration><a>t<b/></a><c><!--x--><?p q?></c><d><?p q?></d>"
                      "<e>t<![CDATA[c]]><f/>u</e><g><h><i/></h></g></TRVConfiguration><?z?>");
    // The root stands at the margin and the 16 elements <e> are each indented one step more, the
    // deepest by 16 * 4 = 64 spaces. This is the last depth at which the two layouts have to
    // agree.
    QTest::newRow("16 levels") << nested(ConfigurationSerializer::IndentLevels + 1);
}

// Within 16 levels the layout is the one the configurator always wrote:
// documents saved before keep their bytes.
void tst_ConfigurationStore::layoutIsAutoFormatting()
{
    QFETCH(QByteArray, bytes);
    const QDomDocument tree = parse(bytes);
    QByteArray written;
    QString error;
    // No source is passed, so the whole document is laid out from the tree and not copied from
    // bytes that were read.
    QVERIFY2(ConfigurationSerializer::toXml(tree, &written, &error), qPrintable(error));
    QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(autoFormatted(tree)));
}

void tst_ConfigurationStore::outputGrowsWithTheInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("256 levels") << nested(ConfigurationReader::MaxDepth);
    // One level is left free, so that the leaves put in next stand at level 256, the deepest that
    // can be read.
    QByteArray leaves = nested(ConfigurationReader::MaxDepth - 1);
    // The first closing tag belongs to the innermost element, so the leaves go inside that one.
    leaves.insert(leaves.indexOf("</e>"), QByteArray("<a/>").repeated(10000));
    QTest::newRow("10,000 leaves 256 levels down") << leaves;
    QTest::newRow("10,000 leaves at the top")
        << "<TRVConfiguration>" + QByteArray("<a/>").repeated(10000) + "</TRVConfiguration>";
}

// The indentation stops growing: the output stays within 20 times the input
// however deep the nesting (10,000 levels once gave 400 MB from 70 KB).
void tst_ConfigurationStore::outputGrowsWithTheInput()
{
    QFETCH(QByteArray, bytes);
    QByteArray written;
    QString error;
    // A tree that failed to parse would show as a warning and not here, so the rows stay within
    // what the reader accepts.
    QVERIFY2(ConfigurationSerializer::toXml(parse(bytes), &written, &error), qPrintable(error));
    // With the indentation held at 64 spaces, a leaf <a/> of 4 bytes becomes a line of 64 + 4 + 1
    // = 69 bytes, about 17 times its size. Indented by its real depth of 255 levels it would take
    // 1020 spaces. The 64 bytes added allow for the XML declaration.
    QVERIFY2(written.size() <= 20 * bytes.size() + 64,
             qPrintable(QStringLiteral("%1 bytes from %2").arg(written.size()).arg(bytes.size())));
}

void tst_ConfigurationStore::sameContent_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("same");
    QTest::addColumn<QString>("difference");

    QTest::newRow("attribute order")
        << QByteArray("<r a=\"1\" b=\"2\"/>") << QByteArray("<r b=\"2\" a=\"1\"/>") << true << "";
    // White space that merely separates elements is layout and does not count as a child.
    QTest::newRow("layout") << QByteArray("<r><a/><b/></r>")
                            << QByteArray("<r>\n    <a/>\n    <b/>\n</r>\n") << true << "";
    QTest::newRow("declaration") << QByteArray("<?xml version=\"1.0\"?><r/>") << QByteArray("<r/>")
                                 << true << "";
    QTest::newRow("attribute value")
        << QByteArray("<r><a x=\"1\"/></r>") << QByteArray("<r><a x=\"2\"/></r>") << false
        << "The attributes of /r/a differ.";
    // An empty attribute and a missing one are different content, although
    // QDomElement::attribute() gives an empty string for both.
    QTest::newRow("missing attribute")
        << QByteArray("<r x=\"\"/>") << QByteArray("<r/>") << false << "The attributes of /r";
    QTest::newRow("element name") << QByteArray("<r><a/></r>") << QByteArray("<r><b/></r>") << false
                                  << "The child 1 of /r has another name.";
    QTest::newRow("child count") << QByteArray("<r><a/></r>") << QByteArray("<r><a/><a/></r>")
                                 << false << "/r has 1 children in one and 2 in the other.";
    QTest::newRow("text") << QByteArray("<r>a</r>") << QByteArray("<r>b</r>") << false
                          << "The text of the child 1 of /r differs.";
    QTest::newRow("text or CDATA") << QByteArray("<r>a</r>") << QByteArray("<r><![CDATA[a]]></r>")
                                   << false << "is of another kind";
    QTest::newRow("comment") << QByteArray("<r><!--a--></r>") << QByteArray("<r><!--b--></r>")
                             << false << "The child 1 of /r differs.";
    // The instruction stands before the root, so its parent is the document, which the message
    // calls "/".
    QTest::newRow("processing instruction")
        << QByteArray("<?a b?><r/>") << QByteArray("<?a c?><r/>") << false << "child 1 of /";
}

void tst_ConfigurationStore::sameContent()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, same);
    QFETCH(QString, difference);
    QString reported;
    QCOMPARE(ConfigurationSerializer::sameContent(parse(a), parse(b), &reported), same);
    // In the rows that are the same the expected text is empty, which any message contains, so
    // there only the result above is tested.
    QVERIFY2(reported.contains(difference), qPrintable(reported));
}

void tst_ConfigurationStore::streamingComparison_data()
{
    QTest::addColumn<QByteArray>("tree");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<ConfigurationSerializer::Match>("match");
    QTest::addColumn<QString>("place");
    // The rows stand in a table outside the class, and the row's name becomes the tag Qt Test
    // prints when it fails.
    for (const ComparisonRow& row : comparisonRows)
        QTest::newRow(row.name) << row.tree << row.written << row.match
                                << QString::fromUtf8(row.place);
}

// The written file, read in one pass, against the tree that was saved.
void tst_ConfigurationStore::streamingComparison()
{
    QFETCH(QByteArray, tree);
    QFETCH(QByteArray, written);
    QFETCH(ConfigurationSerializer::Match, match);
    QFETCH(QString, place);
    const QDomDocument document = parse(tree);
    QVERIFY(!document.isNull());
    // The bytes go through a real file and are compared from the open device, as they would be
    // after a save.
    QVERIFY(TestFiles::write(m_dir->filePath("new.xml"), written));
    QFile file(m_dir->filePath("new.xml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString difference;
    // The third argument is the name that messages use for the device, which is why the unreadable
    // rows expect text beginning with "new" in quotes.
    QCOMPARE(ConfigurationSerializer::compare(document, &file, "\"new\"", &difference), match);
    if (match == ConfigurationSerializer::Same) {
        // Nothing may be reported for equal documents, or a caller could show a difference that is
        // not there.
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    } else {
        QVERIFY2(difference.contains(place), qPrintable(difference));
    }
    // Where both are trees, the comparison of trees comes to the same.
    if (match != ConfigurationSerializer::Unreadable)
        QCOMPARE(ConfigurationSerializer::sameContent(document, parse(written), nullptr),
                 match == ConfigurationSerializer::Same);
}

void tst_ConfigurationStore::serialiserWritesInChunks_data()
{
    // True passes on what the reader recorded about the original bytes; false serialises the tree
    // as if it had been made by code.
    QTest::addColumn<bool>("fromSource");
    QTest::addColumn<QString>("text");
    QTest::newRow("a new document") << false << QStringLiteral("plain");
    QTest::newRow("copied from what was read") << true << QStringLiteral("plain");
    // A chunk never ends inside a surrogate pair.
    QTest::newRow("characters outside the BMP, copied")
        << true << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(3);
    // The same text without a source, so that the characters are encoded afresh instead of being
    // copied.
    QTest::newRow("characters outside the BMP, new")
        << false << QString::fromUtf8("\xF0\x9F\x98\x80").repeated(3);
}

// A save hands the document to the file as it is made: never all of it in
// one piece, and the pieces make the same bytes as the whole.
void tst_ConfigurationStore::serialiserWritesInChunks()
{
    QFETCH(bool, fromSource);
    QFETCH(QString, text);
    // The layout is written out by hand in the form of a saved file, with four spaces and a line
    // break for each element, but without a declaration.
    QByteArray bytes = "<TRVConfiguration>\n";
    // With the text "plain" a line takes about 38 bytes, so 40000 of them make about 1.5 MB,
    // enough for several chunks.
    for (int i = 0; i < 40000; ++i)
        bytes +=
            "    <Tag Name=\"T" + QByteArray::number(i) + "\" Text=\"" + text.toUtf8() + "\"/>\n";
    bytes += "</TRVConfiguration>\n";
    QDomDocument document;
    ConfigurationSource source;
    QString error;
    QVERIFY2(ConfigurationReader::parse(bytes, &document, &error, "test",
                                        ConfigurationReader::MaxBytes, &source),
             qPrintable(error));
    // An empty source holds no original bytes to copy, which turns the same tree into the case of
    // a new document.
    if (!fromSource)
        source = ConfigurationSource();

    CountingDevice device;
    QVERIFY2(ConfigurationSerializer::toXml(document, &device, &error, source), qPrintable(error));
    QByteArray whole;
    // The overload that fills a byte array gives the bytes to compare the pieces with. It gets the
    // same source, as the two ways of writing may differ in layout.
    QVERIFY2(ConfigurationSerializer::toXml(document, &whole, &error, source), qPrintable(error));
    QCOMPARE(device.bytes, whole);
    // An untouched document copied from its source comes out byte for byte, here even without the
    // declaration that a new document gets.
    if (fromSource)
        QCOMPARE(device.bytes, bytes);
    QVERIFY(device.bytes.size() > 1024 * 1024);
    // The limit for one write is 256 KiB, so the memory needed for handing over does not grow with
    // the document.
    QVERIFY2(device.largestWrite <= 256 * 1024,
             qPrintable(QStringLiteral("%1 bytes at once").arg(device.largestWrite)));
    // Follows from the limit above by whole division: 1.5 MB by 262144 gives 5, so there must be
    // at least 5 writes.
    QVERIFY(device.writes >= device.bytes.size() / (256 * 1024));
    const QDomDocument back = parse(device.bytes);
    // The last element is the one that would be missing or cut if the final chunk were not handed
    // over.
    QCOMPARE(back.documentElement().lastChildElement().attribute("Text"), text);
    QVERIFY2(ConfigurationSerializer::sameContent(document, back, &error), qPrintable(error));
}

void tst_ConfigurationStore::refusingDeviceEndsTheWrite()
{
    QDomDocument document = parse("<TRVConfiguration/>");
    // The value alone is longer than a chunk of 256 KiB and three times what the device takes, so
    // the refusal comes while the document is being written.
    document.documentElement().setAttribute("Large", QString(300000, 'x'));
    CountingDevice device(100000);
    QString error;
    QVERIFY(!ConfigurationSerializer::toXml(document, &device, &error));
    // The device's own text is passed on unchanged, so the caller learns the cause and can put the
    // file's name to it.
    QCOMPARE(error, QStringLiteral("the counting device is full"));
}

// The check reads the root and the server's section, nothing else.
void tst_ConfigurationStore::sectionReadKeepsTheSectionOnly()
{
    // Around the section stand a comment, text, other elements and a second GW410, each of which
    // must be left out. Inside the server's element there is one node of each kind, which must all
    // be kept.
    QVERIFY(TestFiles::write(
        document(), "<?xml version=\"1.0\"?>\n<!--c--><TRVConfiguration v=\"2\">\n"
                    "    <GW300><Big/></GW300>text\n"
                    "    <GW410 a=\"1\">\n        <UA_Server Enabled=\"true\"><!--k--><?p d?>"
                    "t<![CDATA[c]]><In/></UA_Server>\n    </GW410>\n"
                    "    <GW410 second=\"yes\"/>\n    <GW301/>\n</TRVConfiguration>\n"));
    QDomDocument read;
    QString error;
    QVERIFY2(ConfigurationStore::readSection(folder(), "GW410", &read, &error), qPrintable(error));
    const QDomElement root = read.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("TRVConfiguration"));
    QCOMPARE(root.attribute("v"), QStringLiteral("2"));
    // One child remains of all that the root holds: the text and the second GW410 are gone too.
    QCOMPARE(root.childNodes().count(), 1);
    const QDomElement section = root.firstChildElement();
    QCOMPARE(section.tagName(), QStringLiteral("GW410"));
    QCOMPARE(section.attribute("a"), QStringLiteral("1"));
    const QDomElement server = section.firstChildElement("UA_Server");
    QCOMPARE(server.attribute("Enabled"), QStringLiteral("true"));
    // The comment, the processing instruction, the text, the CDATA section and <In/>, in the order
    // of the file.
    QCOMPARE(server.childNodes().count(), 5);
    QVERIFY(server.firstChild().isComment());
    QVERIFY(server.childNodes().at(1).isProcessingInstruction());
    QCOMPARE(server.childNodes().at(2).nodeValue(), QStringLiteral("t"));
    QVERIFY(server.childNodes().at(3).isCDATASection());
    QCOMPARE(server.lastChild().nodeName(), QStringLiteral("In"));

    // Without the section: the root alone.
    QVERIFY(TestFiles::write(document(), "<TRVConfiguration><GW300/></TRVConfiguration>"));
    // A missing section is no error. The document still holds the section from the read before, so
    // this also shows that the old content is replaced.
    QVERIFY2(ConfigurationStore::readSection(folder(), "GW410", &read, &error), qPrintable(error));
    QVERIFY(read.documentElement().firstChild().isNull());
    // Another root is refused as read refuses it.
    QVERIFY(TestFiles::write(document(), "<Other><GW410/></Other>"));
    QVERIFY(!ConfigurationStore::readSection(folder(), "GW410", &read, &error));
    QString readError;
    // Both messages are taken from the same file on disk, so any difference would come from the
    // two ways of reading.
    QVERIFY(!ConfigurationStore::read(folder(), &read, &readError));
    QCOMPARE(error, readError);
}

void tst_ConfigurationStore::failedWriteKeepsTheFile_data()
{
    // Bytes that are let through before the writes begin to fail with the given errno.
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("error");
    QTest::newRow("disk full at once") << qint64(0) << ENOSPC;
    QTest::newRow("disk full after 4096 bytes") << qint64(4096) << ENOSPC;
    // The failure comes in the middle of the new document, after part of it has been written.
    QTest::newRow("input/output error") << qint64(100) << EIO;
    QTest::newRow("quota exceeded") << qint64(0) << EDQUOT;
}

// Qt's QSaveFile once let a full disk empty the document or cut it at 4096
// bytes and still report success.
void tst_ConfigurationStore::failedWriteKeepsTheFile()
{
    QFETCH(qint64, limit);
    QFETCH(int, error);
    const QByteArray old = "<TRVConfiguration><GW410 Name=\"old\"/></TRVConfiguration>\n";
    QVERIFY(TestFiles::write(document(), old));
    QDomDocument tree = parse(old);
    // Larger than one block, so that a cut at 4096 bytes would show.
    tree.documentElement().firstChildElement().setAttribute("Large", QString(10000, 'x'));

    // Set up after the old document is on disk, since writing that one must still succeed.
    FailingWrites failing(limit, error);
    QString message;
    // Starts as true, so that the check below shows the failed save has cleared it.
    bool written = true;
    QVERIFY(!ConfigurationStore::write(folder(), tree, &message, &written));
    QVERIFY(!written);
    // Shows that the save ran into the simulated failure and was not refused for some other reason
    // first.
    QVERIFY(failing.failures() > 0);
    // The system's own text for the errno has to reach the user, so that a full disk can be told
    // from a broken one.
    QVERIFY2(message.contains(qt_error_string(error)), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("\"%1\" cannot be written").arg(document())),
             qPrintable(message));
    QVERIFY(message.contains("The document on disk is unchanged."));
    QCOMPARE(TestFiles::read(document()), old);
    QCOMPARE(TestFiles::entries(folder()), QStringList{"configuration.xml"});
}

void tst_ConfigurationStore::fullFileSystemKeepsTheFile()
{
    TinyFileSystem disk(m_dir->filePath("tiny"), 64);
    // Where such a file system cannot be mounted the test is skipped with the reason instead of
    // failing.
    if (!disk.isMounted())
        QSKIP(qPrintable(disk.skipReason()));
    // A path of its own instead of folder(), because just what lies under disk.path() is on the
    // small file system.
    const QString configuration = disk.path() + "/Plant";
    const QByteArray old = "<TRVConfiguration/>\n";
    QVERIFY(TestFiles::write(configuration + "/configuration.xml", old));
    QDomDocument tree = parse(old);
    tree.documentElement().setAttribute("Large", QString(10000, 'x'));
    // The order matters: the old document is written first and the space used up afterwards, so
    // the save is the first to find none left.
    QVERIFY(disk.fill());

    QString error;
    QVERIFY(!ConfigurationStore::write(configuration, tree, &error));
    QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
    QCOMPARE(TestFiles::read(configuration + "/configuration.xml"), old);
    QCOMPARE(TestFiles::entries(configuration), QStringList{"configuration.xml"});
}

void tst_ConfigurationStore::readBackMismatchKeepsTheFile_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    // The bytes still parse, so that only a comparison with the tree can notice the change. The
    // new value is as long as the old one, which keeps the number of bytes written what the caller
    // asked for.
    QTest::newRow("a value changed on the way")
        << QByteArray("Name=\"new\"") << QByteArray("Name=\"neu\"")
        << "reads back as another document: The attributes of /TRVConfiguration/GW410 differ.";
    // With the end tag blanked out the file cannot be parsed, which is reported in other words
    // than a difference in content.
    QTest::newRow("the end tag lost on the way")
        << QByteArray("</TRVConfiguration>") << QByteArray("                   ")
        << "does not read back: ";
}

// What reaches the disk is read back before it replaces the document: bytes
// that differ from the tree refuse the save and keep the old file.
void tst_ConfigurationStore::readBackMismatchKeepsTheFile()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    const QByteArray old = "<TRVConfiguration><GW410 Name=\"old\"/></TRVConfiguration>\n";
    QVERIFY(TestFiles::write(document(), old));
    QDomDocument tree = parse(old);
    tree.documentElement().firstChildElement().setAttribute("Name", "new");

    // The disk hands back other bytes than it was given.
    const SafeFile::WriteFunction previous =
        SafeFile::setWriteFunction([&](int fd, const char* data, qint64 size) -> qint64 {
            // The caller's bytes are const, so the replacement is made in a copy. The document is
            // small enough to expect the searched text within one write.
            QByteArray bytes(data, int(size));
            bytes.replace(from, to);
            // Returns what the system call returns, so the save sees a write that succeeded and
            // can find the change only by reading back.
            return ::write(fd, bytes.constData(), size_t(bytes.size()));
        });
    QString error;
    bool written = true;
    // The result is kept and not checked at once: a failing QVERIFY returns from the test, which
    // would leave the write function in place with references to variables that are gone.
    const bool saved = ConfigurationStore::write(folder(), tree, &error, &written);
    SafeFile::setWriteFunction(previous);
    QVERIFY(!saved);
    QVERIFY(!written);
    QVERIFY2(error.contains(message), qPrintable(error));
    QVERIFY2(error.contains("The document on disk is unchanged."), qPrintable(error));
    QCOMPARE(TestFiles::read(document()), old);
    QCOMPARE(TestFiles::entries(folder()), QStringList{"configuration.xml"});
}

// An unchanged document costs a read, never a write: no write is even tried.
void tst_ConfigurationStore::unchangedDocumentIsNotWritten()
{
    QDir().mkpath(folder());
    // A tree of several levels, saved once to get the bytes that the save itself produces.
    const QDomDocument tree = parse(nested(40));
    QString error;
    bool written = false;
    QVERIFY2(ConfigurationStore::write(folder(), tree, &error, &written), qPrintable(error));
    QVERIFY(written);
    const QByteArray saved = TestFiles::read(document());

    // From here on any write would fail with EIO and be counted, so both the success of the save
    // and the count show that none was tried.
    FailingWrites failing(0, EIO);
    QVERIFY2(ConfigurationStore::write(folder(), parse(saved), &error, &written),
             qPrintable(error));
    // The flag was true after the first save, so this also shows that a save without a write sets
    // it back to false.
    QVERIFY(!written);
    QCOMPARE(failing.failures(), 0);
    QCOMPARE(TestFiles::read(document()), saved);
}

void tst_ConfigurationStore::readOnlyDocumentIsNotReplaced()
{
    // Refused before a save issues anything, and by the write itself.
    QString error;
    // Made by the store itself, so the document is one it would otherwise be able to save.
    QVERIFY2(ConfigurationStore::create(m_dir->filePath("configurations"), "Plant", &error),
             qPrintable(error));
    const QByteArray saved = TestFiles::read(document());
    QVERIFY(QFile::setPermissions(document(), QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ReadOther));
    // The check that can be made ahead of a save, so that a user learns of it before anything is
    // changed.
    QVERIFY(!ConfigurationStore::canWrite(folder(), &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(document())), qPrintable(error));
    QVERIFY2(error.contains("read-only"), qPrintable(error));
    // On POSIX a file's own mode does not keep another file from being renamed over it, so the
    // refusal has to come from a check of the document and not from the system.
    QVERIFY(!ConfigurationStore::write(folder(), parse(nested(3)), &error));
    QVERIFY2(error.contains("read-only") && error.contains("unchanged"), qPrintable(error));
    QCOMPARE(TestFiles::read(document()), saved);
    QCOMPARE(TestFiles::entries(folder()), QStringList{"configuration.xml"});
}

void tst_ConfigurationStore::failedCreateLeavesNothing()
{
    const QString configurations = m_dir->filePath("configurations");
    // Not a byte can be written, so creating the configuration fails at its first document write.
    FailingWrites failing(0, ENOSPC);
    QString error;
    QVERIFY(!ConfigurationStore::create(configurations, "Plant", &error));
    QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
    // The folder "Plant" must be gone as well: an empty one would look like a configuration and
    // stand in the way of a second try.
    QCOMPARE(TestFiles::entries(configurations), QStringList());
}

TRV_TEST_GUILESS_MAIN(tst_ConfigurationStore)
#include "tst_configurationstore.moc"
