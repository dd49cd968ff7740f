// OpenSSL is mapped at the plug-in's first certificate work, not when the
// host opens it: showing the page leaves it out, a save that issues the
// server's certificate brings it in and reads that certificate through it.
// This program links no OpenSSL of its own, so what it finds mapped came
// with the plug-in or the product libraries.
#include "RecordingMessagePresenter.h"
#include "SectionXml.h"
#include "StandInGenerator.h"
#include "TRV_CFG_PluginInterface.h"
#include "TestCoreInterface.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPluginLoader>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <TestMessages.h>

namespace {

bool cryptoMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("/proc/self/maps cannot be read");
    return maps.readAll().contains("/libcrypto.so");
}

} // namespace

class tst_CryptoOnFirstUse : public QObject
{
    Q_OBJECT
private slots:
    void pageWithoutOpenSSL();

private:
    QPluginLoader m_loader;
};

void tst_CryptoOnFirstUse::pageWithoutOpenSSL()
{
    QVERIFY(!cryptoMapped());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TestCoreInterface core;
    core.configurationsFolder = dir.filePath("configs");
    const QString folder = core.configurationsFolder + "/" + core.configurationName;
    QVERIFY(QDir().mkpath(folder));
    StandInGenerator::install(dir.filePath("common"), StandInGenerator::Issues);
    qputenv("ALLUSERSPROFILE", dir.filePath("allusers").toLocal8Bit());
    QVERIFY(QDir().mkpath(dir.filePath("tmp")));
    qputenv("TMPDIR", dir.filePath("tmp").toLocal8Bit());
    RecordingMessagePresenter boxes;

    m_loader.setFileName(qEnvironmentVariable("TRV_PLUGIN_DIR") + "/TRV_DD_UAServer.so");
    auto* plugin = qobject_cast<TRV_CFG_PluginInterface*>(m_loader.instance());
    QVERIFY2(plugin, qPrintable(m_loader.errorString()));
    QCOMPARE(plugin->initialize(nullptr, &core), TRV_CFG_S_OK);
    QWidget* page = plugin->getWidget();
    QVERIFY(page);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page));
    QCoreApplication::processEvents();
    QVERIFY2(!cryptoMapped(), "the page's start mapped OpenSSL");

    // The first save issues the pair; the page's line reads it through the
    // functions bound now.
    QDomDocument document = SectionXml()
                                .remove("Certificates", "ApplicationCertificate")
                                .remove("Certificates", "ApplicationPrivateKey")
                                .document();
    QCOMPARE(plugin->loadConfiguration(&document), TRV_CFG_S_OK);
    QCOMPARE(plugin->saveConfiguration(folder), TRV_CFG_S_OK);
    QVERIFY(cryptoMapped());
    QStringList issued;
    for (QDirIterator it(folder + "/PKI_SECURITY/own", {"*.der"}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        issued << it.next();
    QCOMPARE(issued.size(), 1);
    QFile certificate(issued.first());
    QVERIFY(certificate.open(QIODevice::ReadOnly));
    const QString thumbprint =
        QCryptographicHash::hash(certificate.readAll(), QCryptographicHash::Sha1).toHex().toUpper();
    auto* line = page->findChild<QLabel*>("m_pCertificateStatusLabel");
    QVERIFY(line);
    QVERIFY2(line->text().contains("SHA-1 thumbprint " + thumbprint), qPrintable(line->text()));
    QVERIFY2(!boxes.texts().join('\n').contains("OpenSSL"), qPrintable(boxes.texts().join('\n')));

    delete page;
    delete m_loader.instance();
    qunsetenv("TMPDIR");
}

TRV_TEST_MAIN(tst_CryptoOnFirstUse)
#include "tst_cryptoonfirstuse.moc"
