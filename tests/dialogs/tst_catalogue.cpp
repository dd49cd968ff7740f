// Every text the plug-in, its page, its dialogs, the product libraries they show
// (message boxes, certificate manager, help window), the configuration check,
// the configurator host and the picture tool translate has its German entry,
// marked finished. The sources are taken from the code as lupdate sees them and
// looked up in the built catalogue under their own context and id: a source
// that drifted from its entry by a single character would otherwise silently
// stay English.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>
#include <TestMessages.h>

namespace {
struct Message
{
    QString context;
    QString source;
    QString comment; // the disambiguation id, empty when none
    bool finished = true;
};

QString keyOf(const QString& context, const QString& source, const QString& comment)
{
    return context + QChar(0) + source + QChar(0) + comment;
}

// Reads context, source and disambiguation of every message of a .ts file.
QList<Message> readMessages(QIODevice* file)
{
    QList<Message> messages;
    QXmlStreamReader xml(file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                message = Message{context, QString(), QString()};
            else if (xml.name() == QLatin1String("source"))
                message.source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment"))
                message.comment = xml.readElementText();
            else if (xml.name() == QLatin1String("translation"))
                // lrelease compiles unfinished entries as well: only the
                // source file tells them apart.
                message.finished = xml.attributes().value(QLatin1String("type")).isEmpty();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages << message;
        }
    }
    return xml.hasError() ? QList<Message>() : messages;
}
} // namespace

class tst_Catalogue : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everySourceHasItsEntry_data();
    void everySourceHasItsEntry();

private:
    QList<Message> m_messages;
    QTranslator m_german;
    // Context, source and id of every German entry of translations/, and
    // whether it is finished.
    QHash<QString, bool> m_germanEntries;
};

void tst_Catalogue::initTestCase()
{
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString ts = work.filePath("sources.ts");
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(
        QStringLiteral(TRV_LUPDATE),
        {QStringLiteral(TRV_SOURCE_DIR "/plugin"), QStringLiteral(TRV_SOURCE_DIR "/certificates"),
         QStringLiteral(TRV_SOURCE_DIR "/support"), QStringLiteral(TRV_SOURCE_DIR "/page"),
         QStringLiteral(TRV_SOURCE_DIR "/dialogs"), QStringLiteral(TRV_SOURCE_DIR "/product"),
         QStringLiteral(TRV_SOURCE_DIR "/check"), QStringLiteral(TRV_SOURCE_DIR "/configurator"),
         QStringLiteral(TRV_SOURCE_DIR "/tools/pictures"), "-silent", "-no-obsolete", "-locations",
         "none", "-ts", ts});
    QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());

    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_messages = readMessages(&file);
    QVERIFY(!m_messages.isEmpty());

    // The catalogue is built from every <part>_de.ts there.
    const QDir translations(QStringLiteral(TRV_SOURCE_DIR "/translations"));
    const QStringList sources = translations.entryList({QStringLiteral("*_de.ts")}, QDir::Files);
    QVERIFY(!sources.isEmpty());
    for (const QString& name : sources) {
        QFile source(translations.filePath(name));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QList<Message> entries = readMessages(&source);
        QVERIFY2(!entries.isEmpty(), qPrintable(name));
        for (const Message& m : entries) {
            const QString key = keyOf(m.context, m.source, m.comment);
            m_germanEntries.insert(key, m_germanEntries.value(key, true) && m.finished);
        }
    }
}

void tst_Catalogue::everySourceHasItsEntry_data()
{
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    for (const Message& m : m_messages) {
        QString name = m.context + QLatin1Char(' ');
        if (!m.comment.isEmpty())
            name += m.comment + QLatin1Char(' ');
        name += QLatin1Char('"') + m.source.left(40).replace(QLatin1Char('\n'), "\\n") +
                QLatin1Char('"');
        QTest::newRow(qPrintable(name)) << m.context << m.source << m.comment;
    }
}

void tst_Catalogue::everySourceHasItsEntry()
{
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    const QByteArray c = context.toUtf8();
    const QByteArray s = source.toUtf8();
    const QByteArray d = comment.toUtf8();
    const QString german = m_german.translate(c.constData(), s.constData(),
                                              comment.isEmpty() ? nullptr : d.constData());
    QVERIFY2(!german.isEmpty(), "no German entry for this source, context and id");
    QVERIFY2(m_germanEntries.value(keyOf(context, source, comment)),
             "the German entry is not marked finished");

    // What the code relies on survives the translation: the place holder the
    // summaries fill, the line breaks and the one mnemonic.
    QCOMPARE(german.count(QLatin1String("%1")), source.count(QLatin1String("%1")));
    QCOMPARE(german.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
    QCOMPARE(german.count(QLatin1Char('&')), source.count(QLatin1Char('&')));
}

TRV_TEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
