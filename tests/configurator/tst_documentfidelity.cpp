// What a save leaves of the document it read: every node nobody changed keeps
// its bytes (white space, quoting, attribute order, references, line ends),
// the declaration and the encoding stay, and the plug-in's own section is
// written as the configurator writes what is new.
#include "ConfigurationReader.h"
#include "ConfigurationStore.h"
#include "StandInGenerator.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

namespace {

// What apply() does to the tree between the read and the write. The edits stay inside
// GW410/UA_Server, so that whatever differs elsewhere in the saved bytes comes from the save
// itself.
enum class Edit
{
    None,
    SetServerAttribute, // Port="4840" on GW410/UA_Server
    SetServerEuro,      // Name="€" on GW410/UA_Server
    AppendToServer,     // a new <Added/> at the end of GW410/UA_Server
    RemoveFromServer,   // its first child element taken out
    AppendToBox,        // a new <Added/> in GW410/UA_Server/Box
};

// One case for loadAndSave(): the bytes on disk, the edit, and the bytes the save must leave.
// Where refusal is set, the test ends at the refused read, and edit, expected and noted are not
// looked at.
struct Row
{
    const char* name;
    QByteArray input;
    Edit edit;
    QByteArray expected; // empty: the input itself
    const char* refusal; // part of the reason a read refuses, or null
    bool noted;          // the save tells that the encoding could not stay
};

QByteArray utf16(const QString& text)
{
    // QTextCodec writes the byte-order mark first.
    return QTextCodec::codecForName("UTF-16LE")->fromUnicode(text);
}

// The base of the edited rows. Single quotes, the double space after Other, the reference &#65;
// and the CRLF line ends are there because writing the whole tree anew would not bring them back,
// so a save that touches more than the edited node shows up.
const QByteArray server = "<TRVConfiguration>\r\n"
                          "  <Other  a='1' b=\"&#65;\"/>\r\n"
                          "  <GW410 k='v'>\r\n"
                          "    <UA_Server Enabled='true'>\r\n"
                          "      <Identity/>\r\n"
                          "      <Second/>\r\n"
                          "    </UA_Server>\r\n"
                          "  </GW410>\r\n"
                          "</TRVConfiguration>\r\n";

// The argument is taken by value, so server itself stays as it is. The text in from has to match
// byte for byte, quotes and line ends included: without a match the bytes come back unchanged, and
// the row would then expect no edit at all.
QByteArray replaced(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    return bytes.replace(from, to);
}

// The table is built on the first call, after server has been initialised, and lives until the
// program ends. That lets loadAndSave() keep a reference into it and fetch its row by index.
const QVector<Row>& rows()
{
    // The expected bytes spell out the layout. Setting an attribute rewrites just the start tag,
    // with double quotes. A new child takes its siblings' six spaces, while a child of the
    // formerly empty Box is put at ten and Box is closed at six. Under xml:space='preserve' no
    // white space is added. The euro sign has no ISO-8859-1 byte, so that document moves to UTF-8
    // and \xE4 becomes \xC3\xA4; windows-1252 has it as \x80 and stays. "Stra\xDF" and "e" are
    // separate literals because the e would otherwise be read as another hex digit.
    static const QVector<Row> table = {
        {"white space alone",
         "<TRVConfiguration><Sep> </Sep><Tab>\t</Tab>\n<Lines>\n\n</Lines></TRVConfiguration>",
         Edit::None,
         {},
         nullptr,
         false},
        {"mixed content",
         "<TRVConfiguration><p>One <b>two</b> <i>three</i>  four </p></TRVConfiguration>",
         Edit::None,
         {},
         nullptr,
         false},
        {"xml:space",
         "<TRVConfiguration xml:space=\"preserve\">  <a>  </a>\n\t<b xml:space=\"default\"> "
         "</b></TRVConfiguration>",
         Edit::None,
         {},
         nullptr,
         false},
        {"standalone",
         "<?xml version=\"1.0\" standalone=\"yes\"?>\n<TRVConfiguration/>\n",
         Edit::None,
         {},
         nullptr,
         false},
        {"declaration as written",
         "<?xml version='1.0'  encoding='utf-8' standalone='no' ?><TRVConfiguration/>",
         Edit::None,
         {},
         nullptr,
         false},
        {"ISO-8859-1",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<TRVConfiguration n=\"Stra\xDF"
         "e\">\xE4\xF6\xFC</TRVConfiguration>",
         Edit::None,
         {},
         nullptr,
         false},
        {"windows-1252",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<TRVConfiguration n=\"\x80\x84\x93"
         "\"/>",
         Edit::None,
         {},
         nullptr,
         false},
        {"UTF-16 with its byte-order mark",
         utf16(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<TRVConfiguration "
                              "n=\"\u00DF\u20AC\"> <a/></TRVConfiguration>")),
         Edit::None,
         {},
         nullptr,
         false},
        {"UTF-8 byte-order mark",
         "\xEF\xBB\xBF<TRVConfiguration n=\"\xC3\x9F\"/>",
         Edit::None,
         {},
         nullptr,
         false},
        {"document type naming its file",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE TRVConfiguration SYSTEM \"trv.dtd\">\n"
         "<TRVConfiguration/>",
         Edit::None,
         {},
         nullptr,
         false},
        {"public document type, a bracket in its file name",
         "<!-- first -->\n<!DOCTYPE  TRVConfiguration PUBLIC \"-//T//DTD C//EN\" 'c[1].dtd' >"
         "<TRVConfiguration/>",
         Edit::None,
         {},
         nullptr,
         false},
        {"document type with declarations of its own",
         "<!DOCTYPE TRVConfiguration [<!ATTLIST TRVConfiguration a CDATA \"1\">]>"
         "<TRVConfiguration/>",
         Edit::None,
         {},
         "holds a document type declaration (line 1",
         false},
        {"quoting, attribute order and references",
         "<TRVConfiguration b='1' a=\"&#65;&amp;&#x42;&gt;&quot;\" ><x   y = \"2\">&lt;&#233;"
         "</x ><e></e></TRVConfiguration>",
         Edit::None,
         {},
         nullptr,
         false},
        {"white space that is content",
         "<TRVConfiguration><x>&#xA0;</x><y>&#32;&#9;</y><z><![CDATA[  ]]></z>"
         "<n>\xC2\xA0</n></TRVConfiguration>",
         Edit::None,
         {},
         nullptr,
         false},
        {"line ends",
         "<?xml version=\"1.0\"?>\r\n<TRVConfiguration>\r\n  <a>x\r\ny</a>\r\n  <!-- c\r\n -->"
         "\r\n  <?pi d\r\n?>\r\n</TRVConfiguration>\r\n",
         Edit::None,
         {},
         nullptr,
         false},
        {"comments and instructions around the root",
         "<?xml version=\"1.0\"?>\n\n<!--a-->  <?tool  run it ?>\n<TRVConfiguration/>\n<!-- b -->"
         "\n\n",
         Edit::None,
         {},
         nullptr,
         false},
        {"server attribute set", server, Edit::SetServerAttribute,
         replaced(server, "<UA_Server Enabled='true'>",
                  "<UA_Server Enabled=\"true\" Port=\"4840\">"),
         nullptr, false},
        {"server child added", server, Edit::AppendToServer,
         replaced(server, "<Second/>\r\n", "<Second/>\r\n      <Added/>\r\n"), nullptr, false},
        {"server child added with children of its own",
         replaced(server, "      <Second/>\r\n", "      <Second/>\r\n      <Box/>\r\n"),
         Edit::AppendToBox,
         replaced(server, "      <Second/>\r\n",
                  "      <Second/>\r\n      <Box>\r\n          <Added/>\r\n      </Box>\r\n"),
         nullptr, false},
        {"server child taken out", server, Edit::RemoveFromServer,
         replaced(server, "      <Identity/>\r\n", ""), nullptr, false},
        {"server child added where white space is kept",
         replaced(server, "<UA_Server Enabled='true'>",
                  "<UA_Server Enabled='true' xml:space='preserve'>"),
         Edit::AppendToServer,
         replaced(server, "<UA_Server Enabled='true'>",
                  "<UA_Server Enabled='true' xml:space='preserve'>")
             .replace("    </UA_Server>", "    <Added/></UA_Server>"),
         nullptr, false},
        {"a character the encoding has not got",
         "<?xml version='1.0' encoding='ISO-8859-1'?>\n" + replaced(server, "k='v'", "k='\xE4'"),
         Edit::SetServerEuro,
         "<?xml version='1.0' encoding='UTF-8'?>\n" +
             replaced(server, "k='v'", "k='\xC3\xA4'")
                 .replace("<UA_Server Enabled='true'>",
                          "<UA_Server Enabled=\"true\" Name=\"\xE2\x82\xAC\">"),
         nullptr, true},
        {"a character the encoding has",
         "<?xml version='1.0' encoding='windows-1252'?>\n" + replaced(server, "k='v'", "k='\xE4'"),
         Edit::SetServerEuro,
         "<?xml version='1.0' encoding='windows-1252'?>\n" +
             replaced(server, "k='v'", "k='\xE4'")
                 .replace("<UA_Server Enabled='true'>",
                          "<UA_Server Enabled=\"true\" Name=\"\x80\">"),
         nullptr, false},
    };
    return table;
}

void apply(Edit edit, QDomDocument& document)
{
    // QDomElement is a handle on a shared node, so edits made through ua reach the caller's
    // document. Where the path is missing ua is null and the calls below change nothing; rows with
    // an edit therefore need GW410/UA_Server in their input.
    QDomElement ua =
        document.documentElement().firstChildElement("GW410").firstChildElement("UA_Server");
    switch (edit) {
    case Edit::None:
        break;
    case Edit::SetServerAttribute:
        ua.setAttribute(QStringLiteral("Port"), QStringLiteral("4840"));
        break;
    case Edit::SetServerEuro:
        // Given by its code point, the character does not depend on the encoding of this source
        // file.
        ua.setAttribute(QStringLiteral("Name"), QString(QChar(0x20AC)));
        break;
    case Edit::AppendToServer:
        ua.appendChild(document.createElement(QStringLiteral("Added")));
        break;
    case Edit::RemoveFromServer:
        // firstChildElement() passes over text and comments, so for server this takes out
        // Identity. The row expects the whole line to go with it, indentation and line end
        // included.
        ua.removeChild(ua.firstChildElement());
        break;
    case Edit::AppendToBox:
        ua.firstChildElement(QStringLiteral("Box"))
            .appendChild(document.createElement(QStringLiteral("Added")));
        break;
    }
}

// The part of a document outside its GW410/UA_Server element.
QByteArray outsideServer(const QByteArray& bytes)
{
    // The name is searched without its closing bracket, so that a start tag with or without
    // attributes is found. The first match counts, so the text must not occur earlier in the
    // document.
    const int start = bytes.indexOf("<UA_Server");
    if (start < 0)
        return bytes;
    const int close = bytes.indexOf("</UA_Server>", start);
    // An element without an end tag is taken to close itself and ends at the next "/>". The form
    // may change in a save: <UA_Server Enabled='true'/> may come back with children and an end
    // tag, and both cuts leave the same remainder to compare.
    const int end = close >= 0 ? close + int(qstrlen("</UA_Server>"))
                               : bytes.indexOf("/>", start) + int(qstrlen("/>"));
    return bytes.left(start) + bytes.mid(end);
}

} // namespace

// Every test works in a temporary directory of its own. Two of them read and write through
// ConfigurationStore in this process; the last runs the configurator program and looks at the file
// it leaves.
class tst_DocumentFidelity : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so no row sees a file
    // that another one saved.
    void init();

    void loadAndSave_data();
    void loadAndSave();
    void largeDocumentKeepsItsBytes();
    void completeKeepsWhatIsNotTheServers();

private:
    // Valid once init() has run, since the path hangs on the current m_dir.
    QString folder() const { return m_dir->filePath(QStringLiteral("configurations/Plant")); }
    QString document() const { return folder() + QStringLiteral("/configuration.xml"); }

    // Held by pointer because init() replaces it; the directory that is let go removes its files
    // from disk.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DocumentFidelity::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // mkpath() makes both levels, configurations and Plant.
    QVERIFY(QDir().mkpath(folder()));
}

void tst_DocumentFidelity::loadAndSave_data()
{
    // The column holds an index and not the Row, which would have to be declared as a meta type
    // first.
    QTest::addColumn<int>("row");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(rows().at(i).name) << i;
}

void tst_DocumentFidelity::loadAndSave()
{
    QFETCH(int, row);
    const Row& r = rows().at(row);
    // An empty expected stands for the input, which makes the check of written below come out as
    // false for such a row.
    const QByteArray expected = r.expected.isEmpty() ? r.input : r.expected;
    QVERIFY(TestFiles::write(document(), r.input));

    QDomDocument tree;
    ConfigurationSource source;
    QString error;
    const bool read = ConfigurationStore::read(folder(), &tree, &error, &source);
    if (r.refusal) {
        QVERIFY(!read);
        QVERIFY2(error.contains(QLatin1String(r.refusal)), qPrintable(error));
        return;
    }
    QVERIFY2(read, qPrintable(error));
    // The edit goes between read and write on the same tree, and source from that read is handed
    // to write() along with it.
    apply(r.edit, tree);
    // Starts as true, so a row without changes passes only if write() sets it to false.
    bool written = true;
    QString note;
    QVERIFY2(ConfigurationStore::write(folder(), tree, &error, &written, source, &note),
             qPrintable(error));
    const QByteArray saved = TestFiles::read(document());
    QCOMPARE(saved, expected);
    // An unchanged document is not written at all.
    QCOMPARE(written, expected != r.input);
    // The note is wanted exactly where the encoding had to change, and it must then name the new
    // one.
    QCOMPARE(!note.isEmpty(), r.noted);
    if (r.noted)
        QVERIFY2(note.contains(QLatin1String("UTF-8")), qPrintable(note));

    // What was saved is read and saved again with the same bytes.
    QVERIFY2(ConfigurationStore::read(folder(), &tree, &error, &source), qPrintable(error));
    // Both tree and source come from the second read, so this round rests on the saved bytes
    // alone. For the row that moved to UTF-8 it shows that the new declaration and the new bytes
    // agree.
    QVERIFY2(ConfigurationStore::write(folder(), tree, &error, &written, source, &note),
             qPrintable(error));
    QVERIFY(!written);
    QCOMPARE(TestFiles::read(document()), expected);
}

// The tree of a large document is built beside the scan: its spans are the same.
void tst_DocumentFidelity::largeDocumentKeepsItsBytes()
{
    QByteArray bytes = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<TRVConfiguration>\r\n";
    // The loop ends once the size is above ParallelBytes, so the input is over the limit even
    // before its tail is added. A line is 49 bytes here but would be 50 in UTF-8 because of \xE4:
    // a position counted in the wrong encoding drifts by one byte a line.
    while (bytes.size() <= ConfigurationReader::ParallelBytes)
        bytes += "  <p a='0123456789'  b=\"\xE4\">  <q>x&#65;</q> </p>\r\n";
    const QByteArray input = bytes + "  <GW410>\r\n    <UA_Server/>\r\n  </GW410>\r\n"
                                     "</TRVConfiguration>\r\n";
    QVERIFY(TestFiles::write(document(), input));
    QDomDocument tree;
    ConfigurationSource source;
    QString error;
    QVERIFY2(ConfigurationStore::read(folder(), &tree, &error, &source), qPrintable(error));
    // The edited element comes after all the repeated lines, where an error in the positions that
    // adds up would be largest.
    apply(Edit::SetServerAttribute, tree);
    QVERIFY2(ConfigurationStore::write(folder(), tree, &error, nullptr, source), qPrintable(error));
    // The element closes itself in the input and has to do so after the edit as well; only the
    // attribute is new.
    QCOMPARE(TestFiles::read(document()),
             replaced(input, "<UA_Server/>", "<UA_Server Port=\"4840\"/>"));
}

void tst_DocumentFidelity::completeKeepsWhatIsNotTheServers()
{
    // Everything another plug-in may have written, in Latin-1 with Windows line ends.
    const QByteArray input = "<?xml version='1.0'  encoding=\"ISO-8859-1\" standalone='yes'?>\r\n"
                             "<!-- written by hand -->\r\n"
                             "<?tool  keep  this ?>\r\n"
                             "<!DOCTYPE TRVConfiguration SYSTEM \"trv.dtd\">\r\n"
                             "<TRVConfiguration   version='2' a=\"1\">\r\n"
                             "  <Other b='x' a=\"&#65;&amp;&#x42;\" >\r\n"
                             "\t<Sep> </Sep><Empty></Empty ><Self/>\r\n"
                             "    <Text xml:space=\"preserve\">  two  spaces \r\n  </Text>\r\n"
                             "    <Mixed>Gr\xFC\xDF"
                             "e <b>bold</b> <i>it</i>&#160;end</Mixed>\r\n"
                             "    <![CDATA[ <raw> ]]><!--c--><?pi data?>\r\n"
                             "  </Other>\r\n"
                             "  <GW410 x=\"y\">\r\n"
                             "    <UA_Server Enabled='true'/>\r\n"
                             "  </GW410>\r\n"
                             "  <After n='\xE9'/>\r\n"
                             "</TRVConfiguration>\r\n"
                             "<!-- after -->\r\n";
    QVERIFY(TestFiles::write(document(), input));
    // Next to configurations in the same temporary directory, so it goes away with the rest.
    const QString commonFiles = m_dir->filePath(QStringLiteral("common"));
    StandInGenerator::install(commonFiles, StandInGenerator::Issues);

    auto complete = [&]() {
        QProcess process;
        // The environment is taken at the time of the call, so variables set in this process
        // before then reach the program.
        process.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        // The program is expected in the directory of the test's own executable.
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/configurator"),
                      {QStringLiteral("--complete"), folder()});
        // Three minutes at most; a run that hangs is killed, so that the test fails and does not
        // block.
        if (!process.waitForFinished(180000))
            process.kill();
        // After a kill this waits for the process to end before its exit code and error output are
        // read. After a normal end it returns at once.
        process.waitForFinished();
        return qMakePair(process.exitCode(),
                         QString::fromLocal8Bit(process.readAllStandardError()));
    };
    const auto first = complete();
    QVERIFY2(first.first == 0, qPrintable(first.second));
    const QByteArray saved = TestFiles::read(document());
    // Without a change the comparison below would hold for two equal files and prove nothing.
    QVERIFY2(saved != input, "the section was completed");
    // The bytes are compared as they are, so \xFC, \xDF and \xE9 also show that the file stayed in
    // Latin-1.
    QCOMPARE(outsideServer(saved), outsideServer(input));
    // The section the plug-in wrote reads back with what it completed.
    QDomDocument tree;
    QString error;
    // No source is asked for, since this tree is only looked at and not written back.
    QVERIFY2(ConfigurationStore::read(folder(), &tree, &error), qPrintable(error));
    const QDomElement ua =
        tree.documentElement().firstChildElement("GW410").firstChildElement("UA_Server");
    QVERIFY(!ua.firstChildElement(QStringLiteral("Identity")).isNull());
    // An element that is missing gives an empty attribute, so this fails for absent Certificates
    // as well as for an empty value.
    QVERIFY(!ua.firstChildElement(QStringLiteral("Certificates"))
                 .attribute(QStringLiteral("ApplicationCertificate"))
                 .isEmpty());

    // A second completion finds nothing to do and leaves the file alone.
    const QDateTime modified = QFileInfo(document()).lastModified();
    const auto second = complete();
    QVERIFY2(second.first == 0, qPrintable(second.second));
    QCOMPARE(TestFiles::read(document()), saved);
    // Equal bytes would not tell a file left alone from one written again with the same content;
    // the time of the last change does.
    QCOMPARE(QFileInfo(document()).lastModified(), modified);
}

// This main creates a QCoreApplication, which applicationDirPath() needs, and does without a
// display. The moc output is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_DocumentFidelity)
#include "tst_documentfidelity.moc"
