// The dialogs in German: form texts and messages come from the catalogue
// under their own contexts and ids.
#include "DialogDriver.h"
#include "RecordingMessagePresenter.h"
#include "TestCoreInterface.h"
#include "TestMessages.h"

#include <AuthenticationSettingsDialog.h>
#include <DiscoverySettingsDialog.h>
#include <FileDialog.h>
#include <SecurityConfigurationDialog.h>
#include <ServerIdentityInfo.h>

#include <QApplication>
#include <QCheckBox>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTranslator>

// Builds four dialogs with the German catalogue installed and compares window titles, form texts
// and recorded messages with exact German strings. The order matters: initTestCase() installs the
// translator before a dialog exists, since the texts are already expected right after
// construction. Tests that need messages create their recorder before the dialog, and those that
// run a dialog register its user actions before exec(), which blocks. Dialogs live on the stack,
// so cleanup() can demand after each test that no top-level widget is left.
class tst_DialogTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void security();
    void authentication();
    void discovery();
    void identity();

private:
    // installTranslator() stores only a pointer, so the translator is a member that lives through
    // all tests.
    QTranslator m_german;
};

void tst_DialogTexts::initTestCase()
{
    // A failure here makes QTest skip the test functions, so none of them compares against
    // untranslated texts. The .qm file has to lie beside the test program.
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));
    QCoreApplication::installTranslator(&m_german);
}

void tst_DialogTexts::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&m_german);
}

void tst_DialogTexts::cleanup()
{
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a widget outlived its test");
}

void tst_DialogTexts::security()
{
    // The recorder has to exist before the dialog, because the warning is raised inside the
    // constructor.
    RecordingMessagePresenter messages;
    SecurityConfigurationDialog dialog(nullptr, 0); // no mode: warns while opening
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Sicherheitskonfiguration"));
    QCOMPARE(dialog.findChild<QCheckBox*>("m_pSecurityModeSignECheckBox")->text(),
             QStringLiteral("Signieren und verschlüsseln"));
    // Comparing the whole list also proves that no second message came.
    QCOMPARE(messages.texts(),
             QStringList{"Mindestens einer der Sicherheitsmodi muss ausgewählt sein"});
    // This label changes at run time: the call adds a second line to the policy name, and that
    // line has to be translated too.
    dialog.disableBasic256Sha256();
    QCOMPARE(dialog.findChild<QCheckBox*>("m_pSecurityPolicyBasic256Sha256CheckBox")->text(),
             QStringLiteral("Basic256Sha256\n(Verschlüsselung vom eigenen Zertifikat nicht "
                            "unterstützt)"));
}

void tst_DialogTexts::authentication()
{
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral("<TokenPolicies/>")));
    RecordingMessagePresenter messages;
    QString caption;
    // The previous handler is kept for the restore below. The new one captures the local caption
    // by reference, so it must not stay installed after this function.
    const FileDialog::Handler previous =
        FileDialog::setHandler([&](QWidget*, const QString& c, const QString&, const QString&) {
            caption = c;
            // An empty name stands for a chooser closed without a pick, so the certificate field
            // stays unfilled.
            return QString();
        });
    AuthenticationSettingsDialog dialog(nullptr, document.documentElement(), "pki");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Authentifizierungseinstellungen"));
    // title() returns the text with its mnemonic marker, so the expected string holds the
    // ampersand where the German form puts it.
    QCOMPARE(dialog.findChild<QGroupBox*>("m_pUserNameGroupBox")->title(),
             QStringLiteral("Ben&utzernamen-Richtlinie"));
    QCOMPARE(dialog.findChild<QLineEdit*>("m_pPolicyCertifLineEdit")->text(),
             QStringLiteral("-- KEIN ZERTIFIKAT AUSGEWÄHLT --"));
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            // Switches the certificate policy on. With no file picked, the first OK is refused
            // with the certificate message and the dialog stays open.
            DialogDriver::clickGroupBoxTitle(
                dialog.findChild<QGroupBox*>("m_pCertificateGroupBox"));
            QTest::mouseClick(dialog.findChild<QWidget*>("m_pCertifPushButton"), Qt::LeftButton);
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
            // The second click switches the certificate policy off again, which leaves the empty
            // user name policy as the one the next OK complains about.
            DialogDriver::clickGroupBoxTitle(
                dialog.findChild<QGroupBox*>("m_pCertificateGroupBox"));
            DialogDriver::clickGroupBoxTitle(dialog.findChild<QGroupBox*>("m_pUserNameGroupBox"));
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Cancel);
        },
        &forced);
    // Both OKs were refused, so it is Cancel that ends exec(), with 0.
    QCOMPARE(dialog.exec(), 0);
    FileDialog::setHandler(previous);
    QVERIFY(!forced);
    QCOMPARE(caption, QStringLiteral("Zertifikat auswählen"));
    QCOMPARE(
        messages.texts(),
        (QStringList{"Das Zertifikatsfeld darf nicht leer sein. Bitte geben Sie ein passendes "
                     "Zertifikat an.",
                     "Die Felder Benutzername und Passwort dürfen nicht leer sein. Bitte geben "
                     "Sie ein passendes Paar aus Benutzername und Passwort an."}));
}

void tst_DialogTexts::discovery()
{
    TestCoreInterface core;
    RecordingMessagePresenter messages;
    // No to the question keeps the dialog open after OK, so the Cancel that follows still has a
    // dialog to close.
    messages.answers = {QMessageBox::No};
    // The null element gives an empty URL, which is what makes OK ask.
    DiscoverySettingsDialog dialog(&core, nullptr, QDomElement(), "urn:h:1:n");
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Registrierung beim Discovery-Server"));
    QCOMPARE(dialog.findChild<QGroupBox*>("m_pDiscoveryServerGroupBox")->title(),
             QStringLiteral("Registrierung beim &Discovery-Server"));
    QCOMPARE(dialog.findChild<QLabel*>("m_pTunnelPortLabel_2")->text(),
             QStringLiteral("URL des Discovery-Servers:"));
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Cancel);
        },
        &forced);
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(!forced);
    QCOMPARE(messages.texts(),
             QStringList{"Die lokale Serveranwendung wird nur dann beim Discovery-Server "
                         "registriert, wenn eine gültige URL des Discovery-Servers angegeben "
                         "ist.\nMöchten Sie wirklich fortfahren?"});
}

void tst_DialogTexts::identity()
{
    // Title and label are set by the constructor, so the dialog need not be shown.
    ServerIdentityInfo dialog(nullptr, QDomElement());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Serveridentität"));
    QCOMPARE(dialog.findChild<QLabel*>("m_pServerEndPoint")->text(),
             QStringLiteral("Server-&Endpunkt:"));
}

TRV_TEST_MAIN(tst_DialogTexts)
#include "tst_dialogtexts.moc"
