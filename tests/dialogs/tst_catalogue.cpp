// Every text the page, its dialogs and the product's certificate manager
// translate has its German entry. The
// sources are taken from the code as lupdate sees them and looked up in the
// built catalogue under their own context and id: a source that drifted from
// its entry by a single character would otherwise silently stay English.
#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {
struct Message
{
    QString context;
    QString source;
    QString comment; // the disambiguation id, empty when none
};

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
};

void tst_Catalogue::initTestCase()
{
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));

    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString ts = work.filePath("sources.ts");
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(TRV_LUPDATE),
                  {QStringLiteral(TRV_SOURCE_DIR "/page"),
                   QStringLiteral(TRV_SOURCE_DIR "/dialogs"),
                   QStringLiteral(TRV_SOURCE_DIR "/product/TRV_CM_Widgets"),
                   QStringLiteral(TRV_SOURCE_DIR "/product/TRV_CM_Util/CertificateDetails.cpp"),
                   QStringLiteral(TRV_SOURCE_DIR "/product/TRV_CM_Util/SafeFile.cpp"), "-silent",
                   "-no-obsolete", "-locations", "none", "-ts", ts});
    QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAll().constData());

    QFile file(ts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_messages = readMessages(&file);
    QVERIFY(!m_messages.isEmpty());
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

    // What the code relies on survives the translation: the place holder the
    // summaries fill, the line breaks and the one mnemonic.
    QCOMPARE(german.count(QLatin1String("%1")), source.count(QLatin1String("%1")));
    QCOMPARE(german.count(QLatin1Char('\n')), source.count(QLatin1Char('\n')));
    QCOMPARE(german.count(QLatin1Char('&')), source.count(QLatin1Char('&')));
}

QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_catalogue.moc"
