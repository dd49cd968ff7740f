// --complete run in this process with the real plug-in module, where
// SafeFile's write seam reaches the save: a write that fails is never
// reported as saved, and the document on disk stays as it was.
#include "ConfiguratorApplication.h"

#include "FailingWrites.h"
#include "TestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <cerrno>

// Runs the configurator's completion inside the test process while writes are made to fail, then
// again with writes working. Each data row supplies a write limit and an errno value, and starts
// in its own temporary folder. The failing run must report the error and leave the old bytes in
// place; the second run on the same folder must then succeed, which shows that there was something
// to save.
class tst_ConfiguratorComplete : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void failedWriteKeepsTheDocument_data();
    void failedWriteKeepsTheDocument();

private:
    int complete(const QString& folder, QString* out, QString* err);

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ConfiguratorComplete::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
}

int tst_ConfiguratorComplete::complete(const QString& folder, QString* out, QString* err)
{
    // A new application object for each call, so the second run carries nothing over in it from
    // the failed one.
    ConfiguratorApplication application(out, err);
    return application.run({QStringLiteral("configurator"), QStringLiteral("--plugin-dir"),
                            qEnvironmentVariable("TRV_PLUGIN_DIR"), QStringLiteral("--complete"),
                            folder});
}

void tst_ConfiguratorComplete::failedWriteKeepsTheDocument_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("error");
    QTest::newRow("disk full at once") << qint64(0) << ENOSPC;
    // The old document is 6044 bytes (6000 dots plus 44 of markup), so a limit of 4096 falls
    // partway through content of that size.
    QTest::newRow("disk full after 4096 bytes") << qint64(4096) << ENOSPC;
    QTest::newRow("input/output error") << qint64(10) << EIO;
}

void tst_ConfiguratorComplete::failedWriteKeepsTheDocument()
{
    QFETCH(qint64, limit);
    QFETCH(int, error);
    const QString folder = m_dir->filePath(QStringLiteral("configurations/Plant"));
    QDir().mkpath(folder);
    const QString document = folder + QStringLiteral("/configuration.xml");
    // A long comment makes the completed document larger than one block.
    const QByteArray old =
        "<TRVConfiguration><!--" + QByteArray(6000, '.') + "--></TRVConfiguration>";
    {
        // The inner scope closes the file, which flushes it to disk before the configurator reads
        // it.
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }

    QString out;
    QString err;
    int result = -1;
    {
        FailingWrites failing(limit, error);
        result = complete(folder, &out, &err);
        // Without this check, a run that failed before writing anything could pass for a handled
        // write error.
        QVERIFY(failing.failures() > 0);
    }
    QCOMPARE(result, int(ConfiguratorApplication::Failure));
    QVERIFY2(
        err.contains(
            QStringLiteral("\"%1\" cannot be written: %2").arg(document, qt_error_string(error))),
        qPrintable(err));
    QVERIFY(err.contains(QStringLiteral("The document on disk is unchanged.")));
    QVERIFY2(!out.contains(QStringLiteral("Saved")), qPrintable(out));
    QCOMPARE(TestFiles::read(document), old);
    // Hidden files are listed too, so a leftover temporary file with a leading dot is also caught.
    const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(left, QStringList{"configuration.xml"});

    // The same run with the disk back saves it.
    QCOMPARE(complete(folder, &out, &err), int(ConfiguratorApplication::Success));
    QVERIFY2(out.contains(QStringLiteral("Saved ") + document), qPrintable(out));
    QVERIFY(TestFiles::read(document) != old);
}

TRV_TEST_MAIN(tst_ConfiguratorComplete)
#include "tst_configuratorcomplete.moc"
