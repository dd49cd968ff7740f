// The rest of our product utility layer: message box and file dialog seams,
// the plug-in data store, certificates, outside programs, settings.
#include <CfgDialog.h>
#include <CfgFileDialog.h>
#include <CfgMessageBox.h>
#include <ConfigRepository.h>
#include <PkiCertificate.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>

#include "RecordingMessagePresenter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

// A self-signed certificate with a key of the given size, as DER.
QByteArray makeCertificate(int bits)
{
    EVP_PKEY* key = EVP_RSA_gen(bits);
    X509* x509 = X509_new();
    X509_set_version(x509, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
    X509_gmtime_adj(X509_getm_notBefore(x509), 0);
    X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
    X509_set_pubkey(x509, key);
    X509_NAME* name = X509_get_subject_name(x509);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
    X509_set_issuer_name(x509, name);
    X509_sign(x509, key, EVP_sha256());
    unsigned char* der = nullptr;
    const int length = i2d_X509(x509, &der);
    QByteArray result(reinterpret_cast<const char*>(der), length);
    OPENSSL_free(der);
    X509_free(x509);
    EVP_PKEY_free(key);
    return result;
}

} // namespace

class tst_ProductLayer : public QObject
{
    Q_OBJECT
private slots:
    void messageBoxesGoThroughPresenter();
    void fileDialogHandler();
    void repository();
    void certificateKeySize_data();
    void certificateKeySize();
    void processRunner_data();
    void processRunner();
    void keyPassword();
    void dialogGrowsToItsTexts();
};

void tst_ProductLayer::messageBoxesGoThroughPresenter()
{
    {
        RecordingMessagePresenter boxes;
        CfgMessageBox::ShowError("e");
        CfgMessageBox::ShowWarning("w");
        boxes.answers << QMessageBox::No;
        QCOMPARE(
            CfgMessageBox::ShowWarning("q", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
            QMessageBox::No);
        QCOMPARE(
            CfgMessageBox::ShowWarning("q2", QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
            QMessageBox::Yes);
        QCOMPARE(boxes.texts(), (QStringList{"e", "w", "q", "q2"}));
        QCOMPARE(boxes.boxes.at(0).kind, CfgMessagePresenter::Error);
        QCOMPARE(boxes.boxes.at(1).kind, CfgMessagePresenter::Warning);
        QCOMPARE(boxes.boxes.at(2).buttons, QMessageBox::Yes | QMessageBox::No);
        {
            RecordingMessagePresenter inner;
            CfgMessageBox::ShowError("inner");
            QCOMPARE(inner.texts(), QStringList{"inner"});
        }
        CfgMessageBox::ShowError("outer again");
        QCOMPARE(boxes.boxes.last().text, QStringLiteral("outer again"));
    }
}

void tst_ProductLayer::fileDialogHandler()
{
    QString seenCaption;
    auto previous = CfgFileDialog::setHandler(
        [&](QWidget*, const QString& caption, const QString&, const QString& filter) {
            seenCaption = caption + "|" + filter;
            return QStringLiteral("/picked.der");
        });
    QCOMPARE(CfgFileDialog::getOpenFileName(nullptr, "Select", ".", "*.der"),
             QStringLiteral("/picked.der"));
    QCOMPARE(seenCaption, QStringLiteral("Select|*.der"));
    CfgFileDialog::setHandler(previous);
}

void tst_ProductLayer::repository()
{
    ConfigRepository* repo = ConfigRepository::Instance();
    QCOMPARE(ConfigRepository::Instance(), repo);
    QSignalSpy spy(repo, &ConfigRepository::pluginDataChanged);
    repo->setPluginData("TRV_DD_UAServer", "ServerEndpoint", "opc.tcp://h:4840/x");
    QCOMPARE(repo->pluginData("TRV_DD_UAServer", "ServerEndpoint"),
             QStringLiteral("opc.tcp://h:4840/x"));
    QVERIFY(!repo->hasPluginData("Other", "ServerEndpoint"));
    QCOMPARE(spy.count(), 1);
    repo->setPluginData("TRV_DD_UAServer", "ServerEndpoint", QString());
    QCOMPARE(repo->pluginData("TRV_DD_UAServer", "ServerEndpoint"), QString());
    QVERIFY(repo->hasPluginData("TRV_DD_UAServer", "ServerEndpoint"));
}

void tst_ProductLayer::certificateKeySize_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("1024") << 1024;
    QTest::newRow("2048") << 2048;
}

void tst_ProductLayer::certificateKeySize()
{
    QFETCH(int, bits);
    QTemporaryDir dir;
    QFile file(dir.filePath("c.der"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(makeCertificate(bits));
    file.close();
    PkiCertificate* cert = PkiCertificate::fromDERFile(file.fileName());
    QVERIFY(cert);
    QCOMPARE(cert->getPublicKeySize(), bits);
    delete cert;

    QFile garbage(dir.filePath("g.der"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a certificate");
    garbage.close();
    QVERIFY(!PkiCertificate::fromDERFile(garbage.fileName()));
    QVERIFY(!PkiCertificate::fromDERFile(dir.filePath("missing.der")));
}

void tst_ProductLayer::processRunner_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("arguments arrive whole")
        << "printf '%s|' \"$@\"" << true << 0 << QByteArray("a b|$(x)|;|");
    QTest::newRow("exit code") << "exit 7" << true << 7 << QByteArray();
    QTest::newRow("killed at the deadline") << "sleep 20" << false << -1 << QByteArray();
}

void tst_ProductLayer::processRunner()
{
    QFETCH(QString, script);
    QFETCH(bool, finished);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QElapsedTimer timer;
    timer.start();
    const ProcessRunner::Result result =
        ProcessRunner::run("/bin/sh", {"-c", script, "sh", "a b", "$(x)", ";"}, 1000);
    QVERIFY(result.started);
    QCOMPARE(result.finished, finished);
    if (finished) {
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.standardOutput, output);
    } else {
        QVERIFY(timer.elapsed() < 15000); // killed, not waited for
    }
    QVERIFY(!ProcessRunner::run("/nonexistent/program", {}, 1000).started);
}

void tst_ProductLayer::keyPassword()
{
    qunsetenv("TRV_UA_KEY_PASSWORD");
    const QString builtIn = ProductSettings::privateKeyPassword();
    QVERIFY(!builtIn.isEmpty());
    QVERIFY(!builtIn.contains(' '));
    qputenv("TRV_UA_KEY_PASSWORD", "");
    QCOMPARE(ProductSettings::privateKeyPassword(), builtIn);
    qputenv("TRV_UA_KEY_PASSWORD", "site-secret");
    QCOMPARE(ProductSettings::privateKeyPassword(), QStringLiteral("site-secret"));
    qunsetenv("TRV_UA_KEY_PASSWORD");
}

void tst_ProductLayer::dialogGrowsToItsTexts()
{
    CfgDialog dialog(nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("A text far wider than the fixed size of its dialog"));
    layout->addWidget(label);
    dialog.setFixedSize(60, 20);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(label->width() >= label->minimumSizeHint().width());
    QVERIFY(dialog.width() > 60);
    // Still not resizable by the user.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

QTEST_MAIN(tst_ProductLayer)
#include "tst_productlayer.moc"
