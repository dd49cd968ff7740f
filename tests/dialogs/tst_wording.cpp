// One German word for one thing: where the page, its dialogs, the messages
// and the help name the same window, option or policy, they name it alike.
// The catalogue is read as the program loads it; the help pages and the
// catalogue sources are searched for the wordings given up.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <TestMessages.h>

namespace {

// Key of one catalogue message. QTranslator finds a message by context, source text and
// disambiguating comment together, so source has to repeat the program's literal to the letter,
// with its "&" and its closing colon.
struct Entry
{
    const char* context;
    const char* source;
    const char* comment; // nullptr: none
};

// What a window shows of a text: no mnemonic, no closing colon.
QString shown(QString text)
{
    // Two windows may put the mnemonic on different letters, which is no difference in wording:
    // "Serve&r Name:" and "&Server Name:" both end up as "Server Name".
    text.remove(QLatin1Char('&'));
    // Trimmed before the colon is looked for, or a blank after it would hide it from endsWith().
    text = text.simplified();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

// Every German text we ship: the catalogue sources' translations and the
// German help pages.
QStringList germanTexts()
{
    // Texts start with the name of their file, so a failing check can say where the wording
    // stands.
    QStringList texts;
    const QDir translations(QStringLiteral(TRV_SOURCE_DIR "/translations"));
    for (const QString& name : translations.entryList({QStringLiteral("*_de.ts")}, QDir::Files)) {
        QFile file(translations.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        // atEnd() also turns true after a parse error, so a malformed catalogue ends the loop.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("translation"))
                texts << name + QLatin1String(": ") + xml.readElementText().simplified();
        }
    }
    const QDir help(QStringLiteral(TRV_SOURCE_DIR "/product/TRV_CM_Widgets/help/de"));
    // A help page goes in as one text, markup included. simplified() turns line breaks into single
    // blanks, so a wording wrapped over two lines of the HTML is still found.
    for (const QString& name : help.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(help.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            texts << name + QLatin1String(": ") + QString::fromUtf8(file.readAll()).simplified();
    }
    return texts;
}

} // namespace

class tst_Wording : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void oneNameForOneThing_data();
    void oneNameForOneThing();
    void givenUpWordingsAreGone_data();
    void givenUpWordingsAreGone();

private:
    // Loaded once for the whole run. oneNameForOneThing() asks it directly;
    // givenUpWordingsAreGone() reads the source files instead.
    QTranslator m_german;
};

void tst_Wording::initTestCase()
{
    // The compiled catalogue is expected beside the test's executable. If it cannot be loaded,
    // QVERIFY leaves initTestCase() and Qt Test runs none of the test functions.
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));
    QCoreApplication::installTranslator(&m_german);
}

void tst_Wording::cleanupTestCase()
{
    // The application keeps a mere pointer to the translator, so it is taken out while the member
    // still exists.
    QCoreApplication::removeTranslator(&m_german);
}

void tst_Wording::oneNameForOneThing_data()
{
    // The entries travel as lists of three strings, which Qt's meta-type system takes without
    // Entry being declared to it.
    QTest::addColumn<QList<QStringList>>("entries"); // context, source, comment
    // A nullptr comment is stored as an empty string here and turned back into nullptr for the
    // lookup.
    const auto addRow = [](const char* name, std::initializer_list<Entry> entries) {
        QList<QStringList> list;
        for (const Entry& e : entries)
            list << QStringList{QString::fromUtf8(e.context), QString::fromUtf8(e.source),
                                QString::fromUtf8(e.comment ? e.comment : "")};
        QTest::newRow(name) << list;
    };
    // Entries of one row must read alike in German once shown() has stripped them. The English
    // sources may differ in their mnemonics, as these three do.
    addRow("discovery registration",
           {{"TRV_CFG_UAServerClass", "D&iscovery Server Registration", nullptr},
            {"DiscoveryRegistration", "Discovery Server Registration", nullptr},
            {"DiscoveryRegistration", "&Discovery Server Registration", "DD_TL_UI_0025"}});
    addRow("user name policy",
           {{"TRV_CFG_DestUAServerPluginGui", "User name policy", "TRV_STRING_ID_02612"},
            {"AuthenticationDialog", "&User name policy", nullptr}});
    addRow("anonymous policy",
           {{"TRV_CFG_DestUAServerPluginGui", "Anonymous policy", "TRV_STRING_ID_02611"},
            {"AuthenticationDialog", "&Anonymous policy", nullptr}});
    addRow("certificate policy",
           {{"TRV_CFG_DestUAServerPluginGui", "Certificate policy", "TRV_STRING_ID_02613"},
            {"AuthenticationDialog", "&Certificate policy", nullptr}});
    // The same English text under two contexts makes two catalogue entries, translated separately,
    // so they can drift apart.
    addRow("security configuration", {{"TRV_CFG_UAServerClass", "Security Configuration", nullptr},
                                      {"SecurityCfgDialog", "Security Configuration", nullptr}});
    addRow("authentication settings",
           {{"TRV_CFG_UAServerClass", "Authentication Settings", nullptr},
            {"AuthenticationDialog", "Authentication Settings", nullptr}});
    addRow("server identity", {{"TRV_CFG_UAServerClass", "Server Identity", nullptr},
                               {"ServerIdentityDialog", "Server Identity", nullptr}});
    addRow("server name", {{"TRV_CFG_UAServerClass", "Serve&r Name:", nullptr},
                           {"ServerIdentityDialog", "&Server Name:", nullptr}});
    addRow("server endpoint", {{"TRV_CFG_UAServerClass", "Server &Endpoint:", nullptr},
                               {"ServerIdentityDialog", "Server &Endpoint:", nullptr}});
}

void tst_Wording::oneNameForOneThing()
{
    QFETCH(QList<QStringList>, entries);
    // Wording of the row's first entry, the measure for those after it. A row needs two entries or
    // more to compare anything.
    QString first;
    for (const QStringList& entry : entries) {
        // Named byte arrays, because translate() takes raw pointers that must stay valid during
        // the call.
        const QByteArray context = entry[0].toUtf8();
        const QByteArray source = entry[1].toUtf8();
        const QByteArray comment = entry[2].toUtf8();
        // Asked of the catalogue itself: QCoreApplication::translate() would return the English
        // source where no entry exists, and a stale key would go unnoticed.
        const QString german =
            m_german.translate(context.constData(), source.constData(),
                               entry[2].isEmpty() ? nullptr : comment.constData());
        QVERIFY2(!german.isEmpty(), qPrintable(entry.join(QLatin1String(" / ")) + ": no entry"));
        if (first.isEmpty())
            first = shown(german);
        QVERIFY2(shown(german) == first,
                 qPrintable(
                     QStringLiteral("\"%1\" (%2) and \"%3\"").arg(shown(german), entry[0], first)));
    }
}

void tst_Wording::givenUpWordingsAreGone_data()
{
    // Searched as a plain, case-sensitive part of the text, so longer words containing it are hits
    // too.
    QTest::addColumn<QString>("wording");
    // Used in the failure message alone; no check demands that it occurs.
    QTest::addColumn<QString>("instead");
    QTest::newRow("am Discovery-Server") << "am Discovery-Server"
                                         << "beim Discovery-Server";
    QTest::newRow("an einem Discovery-Server") << "an einem Discovery-Server"
                                               << "bei einem Discovery-Server";
    QTest::newRow("Benutzername-Richtlinie") << "Benutzername-Richtlinie"
                                             << "Benutzernamen-Richtlinie";
    QTest::newRow("Sicherheitseinstellungen") << "Sicherheitseinstellungen"
                                              << "Sicherheitskonfiguration";
}

void tst_Wording::givenUpWordingsAreGone()
{
    QFETCH(QString, wording);
    QFETCH(QString, instead);
    const QStringList texts = germanTexts();
    // With a wrong source folder the lists would be empty and the loop below would pass without
    // having looked at anything.
    QVERIFY(texts.size() > 100);
    for (const QString& text : texts)
        QVERIFY2(!text.contains(wording),
                 qPrintable(QStringLiteral("%1 ... says \"%2\", not \"%3\"")
                                .arg(text.left(60), wording, instead)));
}

TRV_TEST_GUILESS_MAIN(tst_Wording)
#include "tst_wording.moc"
