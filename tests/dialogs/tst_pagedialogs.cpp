// The advanced dialogs opened through the page's real buttons: what the page
// does with their results.
#include "DialogDriver.h"
#include "RecordingMessagePresenter.h"
#include "SectionXml.h"
#include "StandInGenerator.h"
#include "TestCertificates.h"
#include "TestCoreInterface.h"
#include "TestMessages.h"

#include <TRV_CFG_DestUAServerPluginGui.h>
#include <UAServerSection.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// The test's section with these policy records; certificate empty: no pair named.
SectionXml section(const QString& policies, const QString& certificate = QString())
{
    // The setters can be chained, and callers may go on changing the returned copy before they
    // turn it into text.
    SectionXml xml;
    xml.policies(policies).set("Certificates", "ApplicationCertificate", certificate);
    return xml;
}

QString policy(const QString& name, const QString& mode)
{
    // One record as XML text. The rows join several with + to offer more than one policy.
    return SectionXml::policy(name, mode);
}

// The policies that a short key in the server's own certificate rules out, see
// ownCertificateKeySize().
const char* const kSha256Boxes[] = {"m_pSecurityPolicyBasic256Sha256CheckBox",
                                    "m_pSecurityPolicyAes128Sha256RsaOaepCheckBox",
                                    "m_pSecurityPolicyAes256Sha256RsaPssCheckBox"};

// The bit set the security dialog's boxes show.
int shownFlags(QDialog* dialog)
{
    // Pairs each box with its bit. A new mode or policy needs a line here, or securityRoundTrip()
    // would compare an incomplete set.
    const QPair<const char*, int> boxes[] = {
        {"m_pSecurityModeNoneCheckBox", UAServerSection::ModeNone},
        {"m_pSecurityModeSignCheckBox", UAServerSection::ModeSign},
        {"m_pSecurityModeSignECheckBox", UAServerSection::ModeSignAndEncrypt},
        {"m_pSecurityPolicyNoneCheckBox", UAServerSection::PolicyNone},
        {"m_pSecurityPolicyBasic128CheckBox", UAServerSection::PolicyBasic128Rsa15},
        {"m_pSecurityPolicyBasic256CheckBox", UAServerSection::PolicyBasic256},
        {"m_pSecurityPolicyBasic256Sha256CheckBox", UAServerSection::PolicyBasic256Sha256},
        {"m_pSecurityPolicyAes128Sha256RsaOaepCheckBox",
         UAServerSection::PolicyAes128Sha256RsaOaep},
        {"m_pSecurityPolicyAes256Sha256RsaPssCheckBox", UAServerSection::PolicyAes256Sha256RsaPss},
    };
    int flags = 0;
    for (const auto& box : boxes) {
        // Counts a box by its tick alone, whether it is enabled or not.
        if (dialog->findChild<QCheckBox*>(QLatin1String(box.first))->isChecked())
            flags |= box.second;
    }
    return flags;
}

// "policy/mode" of every SecurityPolicy entry, in document order.
QStringList securityEntries(const QDomElement& root)
{
    QStringList result;
    const QDomElement policies = UAServerSection::securityPolicies(root);
    // section('#', 1) keeps what follows the first '#'. A URI ending in "#Basic256Sha256" with the
    // mode "Sign" gives "Basic256Sha256/Sign".
    for (QDomElement e = policies.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        result << e.attribute("SecurityPolicyUri").section('#', 1) + '/' +
                      e.attribute("SecurityMode");
    return result;
}

} // namespace

// Opens dialogs from the configuration page as a user would and checks what reaches the page's
// document, its labels and its configurationChanged() signal. openPage() parses a section into
// m_document and builds the page on its root element; press() then pushes a button and lets a
// callback act inside the modal dialog. The page edits m_document in place, so a test reads the
// outcome there once press() has returned. Signal spies are created after openPage(), so they
// count only what the dialog causes.
class tst_PageDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void security_data();
    void security();
    void securityRoundTrip_data();
    void securityRoundTrip();
    void ownCertificateKeySize_data();
    void ownCertificateKeySize();
    void authentication_data();
    void authentication();
    void discovery_data();
    void discovery();
    void identity();
    void certificates_data();
    void certificates();
    void oldCertificatesRejected_data();
    void oldCertificatesRejected();
    void failedCheckOpensNothing();

private:
    // Builds the page on the given section and shows it.
    void openPage(const QString& xml);
    // Presses the page's button; act plays the user of the dialog it opens.
    // Returns the class name of the dialog that came (empty when none).
    QString press(const char* button, std::function<void(QDialog*)> act);

    // One folder for the whole run. Files written by one test or row are still there in the next
    // unless it removes them.
    QTemporaryDir m_folder;
    // The page's root element is a handle into this tree, so changes the page makes are visible
    // here.
    QDomDocument m_document;
    // The page holds a pointer to it. As it is declared before m_page, it is destroyed after it.
    TestCoreInterface m_core;
    std::unique_ptr<TRV_CFG_DestUAServerPluginGui> m_page;
};

void tst_PageDialogs::init()
{
    QVERIFY(m_folder.isValid());
    // mkpath() also succeeds when the folder exists, so this can run before each test and row.
    QVERIFY(QDir(m_folder.path()).mkpath("PKI_SECURITY/own"));
}

void tst_PageDialogs::cleanup()
{
    // The page is itself a top-level widget, so it has to go before the check below.
    m_page.reset();
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a widget outlived its test");
}

void tst_PageDialogs::openPage(const QString& xml)
{
    // Replaces the former content of m_document. A failing check in here leaves only openPage(),
    // not the test that called it.
    QVERIFY(m_document.setContent(xml));
    // On a second call the new page is built first and the old one deleted after it. Spies on the
    // old page get nothing from the new one.
    m_page.reset(new TRV_CFG_DestUAServerPluginGui);
    m_page->setCoreInterface(&m_core);
    // The folder is the base for relative paths in the section: "./PKI_SECURITY/own/server.der"
    // means the file below m_folder.
    m_page->setConfiguration(m_document.documentElement(), m_folder.path());
    m_page->updateEnableStates();
    m_page->show();
    // The buttons are pressed with simulated mouse events, so the window has to be on screen
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

QString tst_PageDialogs::press(const char* button, std::function<void(QDialog*)> act)
{
    auto* pushButton = m_page->findChild<QPushButton*>(QLatin1String(button));
    // A disabled button ignores the mouse. Without this check that would look the same as a page
    // that refused to open the dialog.
    if (!pushButton || !pushButton->isEnabled()) {
        QTest::qFail("button missing or disabled", __FILE__, __LINE__);
        return QString();
    }
    QString seen;
    QObject watch;
    // Has to be registered before the press, which does not return until the dialog is closed.
    DialogDriver::whenAnyModal(&watch, [&](QWidget* modal) {
        seen = QString::fromLatin1(modal->metaObject()->className());
        // A modal widget that is no QDialog is only reported by its class name, and act is not
        // called for it.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            // Checks that the page passes itself as parent.
            if (dialog->parentWidget() != m_page.get())
                QTest::qFail("the dialog's parent is not the page", __FILE__, __LINE__);
            act(dialog);
        }
    });
    // The slot hangs on pressed(): the dialog runs inside this call.
    QTest::mousePress(pushButton, Qt::LeftButton);
    // Reached only after the dialog has closed; it completes the click so that the button doesn't
    // stay down.
    QTest::mouseRelease(pushButton, Qt::LeftButton);
    // Still empty when no modal widget came, which failedCheckOpensNothing() relies on.
    return seen;
}

void tst_PageDialogs::security_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("modes");
    QTest::addColumn<int>("changes");

    // The section each row starts from, and the expected result where nothing may change.
    const QStringList start{"None/None"};
    // Only the mode is clicked, yet an entry with Basic256Sha256 appears: choosing a signing mode
    // with no policy for it ticks that policy. The label says "Multiple security" because two
    // entries remain.
    QTest::newRow("adding Sign") << QStringList{"m_pSecurityModeSignCheckBox"} << true
                                 << QStringList{"None/None", "Basic256Sha256/Sign"}
                                 << "Multiple security" << 1;
    // The new mode is ticked before None is taken off, so a mode is chosen at each step. The None
    // policy goes together with the None mode.
    QTest::newRow("only Sign and encrypt")
        << QStringList{"m_pSecurityModeSignECheckBox", "m_pSecurityModeNoneCheckBox"} << true
        << QStringList{"Basic256Sha256/SignAndEncrypt"} << "Sign And Encrypt" << 1;
    // Ticking Sign brings Basic256Sha256 with it, so the last click takes it off again, after the
    // two wanted policies are ticked.
    QTest::newRow("Sign with the two new policies")
        << QStringList{"m_pSecurityModeSignCheckBox",
                       "m_pSecurityPolicyAes128Sha256RsaOaepCheckBox",
                       "m_pSecurityPolicyAes256Sha256RsaPssCheckBox",
                       "m_pSecurityPolicyBasic256Sha256CheckBox"}
        << true
        << QStringList{"None/None", "Aes128_Sha256_RsaOaep/Sign", "Aes256_Sha256_RsaPss/Sign"}
        << "Multiple security" << 1;
    QTest::newRow("only Sign and encrypt with Aes256_Sha256_RsaPss")
        << QStringList{"m_pSecurityModeSignECheckBox", "m_pSecurityModeNoneCheckBox",
                       "m_pSecurityPolicyAes256Sha256RsaPssCheckBox",
                       "m_pSecurityPolicyBasic256Sha256CheckBox"}
        << true << QStringList{"Aes256_Sha256_RsaPss/SignAndEncrypt"} << "Sign And Encrypt" << 1;
    // OK alone is no change: the page compares the choice with what it had, and neither writes nor
    // signals.
    QTest::newRow("the same bit set changes nothing")
        << QStringList{} << true << start << "None" << 0;
    QTest::newRow("Cancel changes nothing")
        << QStringList{"m_pSecurityModeSignCheckBox"} << false << start << "None" << 0;
}

void tst_PageDialogs::security()
{
    QFETCH(QStringList, clicks);
    QFETCH(bool, ok);
    QFETCH(QStringList, entries);
    QFETCH(QString, modes);
    QFETCH(int, changes);

    openPage(section(policy("None", "None")).toString());
    // Created after the page is loaded, so signals from loading are not counted.
    QSignalSpy changed(m_page.get(), SIGNAL(configurationChanged()));
    const QString seen = press("m_pSecurityConfigurationAdvanced", [&](QDialog* dialog) {
        // The clicks go in the order of the row, which matters because one box can tick another.
        for (const QString& name : clicks)
            DialogDriver::clickCheckBox(dialog->findChild<QCheckBox*>(name));
        DialogDriver::clickButton(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    QCOMPARE(seen, QStringLiteral("SecurityConfigurationDialog"));
    QCOMPARE(changed.count(), changes);
    QCOMPARE(securityEntries(m_document.documentElement()), entries);
    // The label has to follow the document: new text after a change, the old text after Cancel.
    QCOMPARE(m_page->findChild<QLabel*>("m_pSecurityLabel")->text(),
             "Current security configuration: " + modes +
                 ".\nPress Configure button to change the current supported security "
                 "configurations.");
}

void tst_PageDialogs::securityRoundTrip_data()
{
    QTest::addColumn<QString>("policies");
    QTest::addColumn<QStringList>("clicks");
    // Written as numbers and not with the names from UAServerSection, so a changed value of a
    // constant makes the rows fail.
    QTest::addColumn<int>("flags"); // the bit set chosen
    QTest::addColumn<QStringList>("entries");

    // Six bits, two modes and four policies, with the sum 473. The encrypting policies all get
    // SignAndEncrypt and None stays paired with None, so four entries come out.
    QTest::newRow("the new policies added to an old document")
        << policy("None", "None") + policy("Basic256Sha256", "SignAndEncrypt")
        << QStringList{"m_pSecurityPolicyAes128Sha256RsaOaepCheckBox",
                       "m_pSecurityPolicyAes256Sha256RsaPssCheckBox"}
        << 16 + 1 + 64 + 8 + 128 + 256
        << QStringList{"None/None", "Basic256Sha256/SignAndEncrypt",
                       "Aes128_Sha256_RsaOaep/SignAndEncrypt",
                       "Aes256_Sha256_RsaPss/SignAndEncrypt"};
    // The new policy is ticked first, then the two old ones go, so the signing mode has a policy
    // throughout. 32 + 256 = 288 is Sign with Aes256_Sha256_RsaPss.
    QTest::newRow("the deprecated policies replaced by a new one")
        << policy("Basic128Rsa15", "Sign") + policy("Basic256", "Sign")
        << QStringList{"m_pSecurityPolicyAes256Sha256RsaPssCheckBox",
                       "m_pSecurityPolicyBasic128CheckBox", "m_pSecurityPolicyBasic256CheckBox"}
        << 32 + 256 << QStringList{"Aes256_Sha256_RsaPss/Sign"};
    // The document offers both new policies under Sign. One click removes the first, and only its
    // entry may vanish.
    QTest::newRow("a new policy taken away")
        << policy("Aes128_Sha256_RsaOaep", "Sign") + policy("Aes256_Sha256_RsaPss", "Sign")
        << QStringList{"m_pSecurityPolicyAes128Sha256RsaOaepCheckBox"} << 32 + 256
        << QStringList{"Aes256_Sha256_RsaPss/Sign"};
}

void tst_PageDialogs::securityRoundTrip()
{
    QFETCH(QString, policies);
    QFETCH(QStringList, clicks);
    QFETCH(int, flags);
    QFETCH(QStringList, entries);

    openPage(section(policies).toString());
    QSignalSpy changed(m_page.get(), SIGNAL(configurationChanged()));
    press("m_pSecurityConfigurationAdvanced", [&](QDialog* dialog) {
        for (const QString& name : clicks)
            DialogDriver::clickCheckBox(dialog->findChild<QCheckBox*>(name));
        DialogDriver::clickButton(dialog, QDialogButtonBox::Ok);
    });
    // However many boxes were clicked, the page signals once, when the dialog is accepted.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(securityEntries(m_document.documentElement()), entries);
    // The flags read back from the entries have to equal the set that was chosen, so writing and
    // reading agree.
    QCOMPARE(UAServerSection::securityFlags(m_document.documentElement()), flags);

    // A page on the saved document shows the same choice, and OK keeps it as it is.
    const QString saved = m_document.toString();
    openPage(saved);
    // The first spy watched the page that openPage() has just replaced.
    QSignalSpy again(m_page.get(), SIGNAL(configurationChanged()));
    // No set of bits has this value, so the comparison fails if the dialog doesn't open.
    int shown = -1;
    press("m_pSecurityConfigurationAdvanced", [&](QDialog* dialog) {
        shown = shownFlags(dialog);
        DialogDriver::clickButton(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(shown, flags);
    QCOMPARE(again.count(), 0);
    // The whole document as text: an OK without edits may not even rewrite the entries.
    QCOMPARE(m_document.toString(), saved);
}

void tst_PageDialogs::ownCertificateKeySize_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<bool>("sha256Offered");
    // The limit lies between these two sizes: 1024 bits are too short for the SHA-256 policies,
    // 2048 are enough.
    QTest::newRow("1024-bit key") << 1024 << false;
    QTest::newRow("2048-bit key") << 2048 << true;
}

void tst_PageDialogs::ownCertificateKeySize()
{
    QFETCH(int, bits);
    QFETCH(bool, sha256Offered);

    TestCertificates::Profile spec;
    spec.keyBits = bits;
    // The certificate has to be on disk before the dialog opens, because its key size decides
    // which boxes are enabled.
    QVERIFY(TestCertificates::write(m_folder.filePath("PKI_SECURITY/own/server.der"),
                                    TestCertificates::der(spec)));
    openPage(section(policy("None", "None") + policy("Basic256", "SignAndEncrypt"),
                     "./PKI_SECURITY/own/server.der")
                 .toString());
    QSignalSpy changed(m_page.get(), SIGNAL(configurationChanged()));
    // Starts as the opposite of what is expected, so the test fails if the callback doesn't run.
    bool enabled = !sha256Offered;
    QString text;
    QStringList others; // the other SHA-256 policies: enabled, then text
    press("m_pSecurityConfigurationAdvanced", [&](QDialog* dialog) {
        auto* box = dialog->findChild<QCheckBox*>("m_pSecurityPolicyBasic256Sha256CheckBox");
        // With the short key the box is disabled and the click does nothing; with the long key it
        // ticks the box.
        DialogDriver::clickCheckBox(box);
        enabled = box->isEnabled();
        text = box->text();
        for (const char* name : kSha256Boxes) {
            auto* other = dialog->findChild<QCheckBox*>(name);
            // Basic256Sha256 is recorded above, so this leaves two policies with two strings each,
            // in the order of kSha256Boxes.
            if (other != box)
                others << (other->isEnabled() ? "enabled" : "disabled") << other->text();
        }
        DialogDriver::clickButton(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(enabled, sha256Offered);
    // The note is a second line in the box's own text, empty when the key is long enough.
    const QString note = sha256Offered ? "" : "\n(unsupported encryption on own certificate)";
    const QString state = sha256Offered ? "enabled" : "disabled";
    QCOMPARE(others, (QStringList{state, "Aes128_Sha256_RsaOaep" + note, state,
                                  "Aes256_Sha256_RsaPss" + note}));
    if (sha256Offered) {
        QCOMPARE(text, QStringLiteral("Basic256Sha256"));
        // The new entry takes over the mode that Basic256 already had, SignAndEncrypt.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(
            securityEntries(m_document.documentElement()),
            (QStringList{"None/None", "Basic256/SignAndEncrypt", "Basic256Sha256/SignAndEncrypt"}));
    } else {
        QCOMPARE(text,
                 QStringLiteral("Basic256Sha256\n(unsupported encryption on own certificate)"));
        // The click had no effect, so OK finds the same choice: no signal, and the entries stay.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(securityEntries(m_document.documentElement()),
                 (QStringList{"None/None", "Basic256/SignAndEncrypt"}));
    }
}

void tst_PageDialogs::authentication_data()
{
    QTest::addColumn<bool>("addUserName");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("policies");
    QTest::addColumn<int>("changes");
    // The section starts with the anonymous policy alone; the user name makes it two, hence
    // "Multiple".
    QTest::newRow("user name added") << true << true << "Multiple token policies selected" << 1;
    QTest::newRow("accepted unchanged") << false << true << "Anonymous policy" << 0;
    // The edits are made in full and then dropped, so a page that took them over before OK would
    // fail here.
    QTest::newRow("cancelled after edits") << true << false << "Anonymous policy" << 0;
}

void tst_PageDialogs::authentication()
{
    QFETCH(bool, addUserName);
    QFETCH(bool, ok);
    QFETCH(QString, policies);
    QFETCH(int, changes);

    openPage(section(policy("None", "None")).toString());
    QSignalSpy changed(m_page.get(), SIGNAL(configurationChanged()));
    const QString seen = press("m_pAuthSettingsAdvanced", [&](QDialog* dialog) {
        if (addUserName) {
            // The group has to be switched on first, as its fields take input only while it is
            // checked.
            DialogDriver::clickGroupBoxTitle(dialog->findChild<QGroupBox*>("m_pUserNameGroupBox"));
            DialogDriver::typeText(dialog->findChild<QLineEdit*>("m_pUserNameLineEdit"), "op");
            DialogDriver::typeText(dialog->findChild<QLineEdit*>("m_pPasswordLineEdit"), "pw");
        }
        DialogDriver::clickButton(dialog, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    });
    QCOMPARE(seen, QStringLiteral("AuthenticationSettingsDialog"));
    QCOMPARE(changed.count(), changes);
    QCOMPARE(m_page->findChild<QLabel*>("m_pAuthSettingsLabel")->text(),
             "Current endpoint user token policy: " + policies +
                 ". \nPress Configure button to change the current token policies supported by "
                 "server.");
    const QDomElement tokens = UAServerSection::tokenPolicies(m_document.documentElement());
    // The count of signals also tells the count of policies: one change means the second policy
    // was added, none means the first one alone.
    QCOMPARE(tokens.elementsByTagName("TokenPolicy").count(), changes ? 2 : 1);
}

void tst_PageDialogs::discovery_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("changes");
    QTest::newRow("URL edited") << "/x" << 1;
    // Typing an empty string sends no keys, so this row is a plain OK.
    QTest::newRow("accepted unchanged") << "" << 0;
}

void tst_PageDialogs::discovery()
{
    QFETCH(QString, typed);
    QFETCH(int, changes);

    openPage(section(policy("None", "None")).toString());
    QSignalSpy changed(m_page.get(), SIGNAL(configurationChanged()));
    QString profile;
    const QString seen = press("m_pDiscoveryAdvancedPushButton", [&](QDialog* dialog) {
        // Read while the dialog is open, because it is gone when press() returns.
        profile = dialog->findChild<QLineEdit*>("m_pDiscoveryProfileLineEdit")->text();
        auto* url = dialog->findChild<QLineEdit*>("m_pDiscoveryUrlLineEdit");
        // The dialog puts the cursor at the start, so without this "/x" would land in front of the
        // URL. False means that nothing is selected, so the text is added and not replaced.
        url->end(false);
        QTest::keyClicks(url, typed);
        DialogDriver::clickButton(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(seen, QStringLiteral("DiscoverySettingsDialog"));
    QCOMPARE(profile, QStringLiteral("urn:plant-7:4840:Line_3"));
    // The section already holds both discovery attributes, so an OK without edits changes nothing
    // and gives no signal.
    QCOMPARE(changed.count(), changes);
    QCOMPARE(UAServerSection::discoveryRegistration(m_document.documentElement())
                 .attribute("DiscoveryServerEndPoint"),
             "opc.tcp://localhost/4840/UADiscovery" + typed);
}

void tst_PageDialogs::identity()
{
    openPage(section(policy("None", "None")).toString());
    const QString before = m_document.toString();
    QSignalSpy changed(m_page.get(), SIGNAL(configurationChanged()));
    QString endpoint;
    const QString seen = press("m_pIdentityMoreInfoButton", [&](QDialog* dialog) {
        endpoint = dialog->findChild<QLineEdit*>("m_pServerEndpointLineEdit")->text();
        // OK and not Cancel: this dialog only shows values, so even accepting it may not touch the
        // document or give a signal.
        DialogDriver::clickButton(dialog, QDialogButtonBox::Ok);
    });
    QCOMPARE(seen, QStringLiteral("ServerIdentityInfo"));
    QCOMPARE(endpoint, QStringLiteral("opc.tcp://plant-7:4840/ua"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(m_document.toString(), before);
}

void tst_PageDialogs::certificates_data()
{
    QTest::addColumn<bool>("regenerate");
    QTest::addColumn<bool>("listsPresent");
    QTest::newRow("closed without a new certificate") << false << true;
    QTest::newRow("new certificate, list locations kept") << true << true;
    QTest::newRow("new certificate, list locations missing") << true << false;
}

void tst_PageDialogs::certificates()
{
    QFETCH(bool, regenerate);
    QFETCH(bool, listsPresent);

    // A generator that hands out a real pair, "new.der" and "new.pem".
    QTemporaryDir commonFiles;
    QVERIFY(commonFiles.isValid());
    const QString fixtures = commonFiles.filePath("fixtures");
    QVERIFY(QDir().mkpath(fixtures));
    TestCertificates::Profile issued;
    issued.commonName = "Line_3";
    QVERIFY(TestCertificates::write(fixtures + "/new.der", TestCertificates::der(issued)));
    QVERIFY(TestCertificates::write(fixtures + "/new.pem", TestCertificates::privateKeyPem()));
    // The place below the given folder where the program is looked for, so the script can stand in
    // for it.
    const QString generator = StandInGenerator::generatorPath(commonFiles.path());
    QVERIFY(QDir().mkpath(QFileInfo(generator).absolutePath()));
    // The script goes through its arguments one by one, takes the one after -storePath as the
    // target, and copies the prepared pair into its certs and private folders. With "-storePath
    // /tmp/s" the certificate ends up in /tmp/s/certs.
    QVERIFY(TestCertificates::write(
        generator, "#!/bin/sh\n"
                   "while [ $# -gt 0 ]; do\n"
                   "  if [ \"$1\" = -storePath ]; then store=\"$2\"; fi\n"
                   "  shift\n"
                   "done\n"
                   "mkdir -p \"$store/certs\" \"$store/private\"\n"
                   "cp \"" +
                       fixtures.toUtf8() + "/new.der\" \"$store/certs/\"\n" + "cp \"" +
                       fixtures.toUtf8() + "/new.pem\" \"$store/private/\"\n"));
    // The script is started as a program, so it needs the right to execute.
    QVERIFY(
        QFile::setPermissions(generator, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Puts the variable back when the function ends, also when a failed check returns early. The
    // environment belongs to the whole process, so later tests would otherwise see the temporary
    // folder.
    struct Restore
    {
        QByteArray value;
        ~Restore() { qputenv("COMMONPROGRAMFILES", value); }
    } restore{qgetenv("COMMONPROGRAMFILES")};
    // Leads the search for the generator to the script, so it has to be set before the manager is
    // asked for a new certificate.
    qputenv("COMMONPROGRAMFILES", QFile::encodeName(commonFiles.path()));

    SectionXml xml = section(policy("None", "None"), "./PKI_SECURITY/own/server.der");
    // Locations unlike the defaults, so that keeping them can be told apart from setting them
    // anew.
    if (listsPresent) {
        xml.set("Certificates", "CertificateRejectListLocation", "./elsewhere/rejected")
            .set("Certificates", "CertificateTrustListLocation", "./elsewhere/trusted");
    } else {
        xml.remove("Certificates", "CertificateRejectListLocation")
            .remove("Certificates", "CertificateTrustListLocation");
    }
    openPage(xml.toString());
    // Changed behind the page's back: a new certificate makes the page read it again.
    UAServerSection::discoveryRegistration(m_document.documentElement())
        .setAttribute("Enabled", "false");
    // Taken after the change above, so it is the state that closing the manager without a new
    // certificate has to leave.
    const QString before = m_document.toString();
    auto* discoveryBox = m_page->findChild<QGroupBox*>("m_pDiscoveryServerGroupBox");
    // The box still shows the old value. That makes the check at the end proof that the page read
    // the document again.
    QVERIFY(discoveryBox->isChecked());

    RecordingMessagePresenter messages;
    messages.answers = {QMessageBox::Yes}; // the manager's question before it issues
    QSignalSpy changed(m_page.get(), SIGNAL(configurationChanged()));
    const QString seen = press("m_pCertifiAdvancedPushButton", [&](QDialog* dialog) {
        // click() returns once the new pair has been issued, so the manager can be closed right
        // after it.
        if (regenerate)
            dialog->findChild<QPushButton*>("m_pRegenerateButton")->click();
        // The manager is closed the same way in both cases, so the page can't go by an accepted
        // dialog to learn of a new certificate.
        dialog->reject();
    });
    QCOMPARE(seen, QStringLiteral("CertificatesManager"));

    const QDomElement certificates = UAServerSection::certificates(m_document.documentElement());
    if (!regenerate) {
        QCOMPARE(m_document.toString(), before);
        QCOMPARE(changed.count(), 0);
        QVERIFY(discoveryBox->isChecked());
        return;
    }
    QCOMPARE(changed.count(), 1);
    // The pair is taken from the generator's store into the own folder and named by paths relative
    // to the configuration folder.
    QCOMPARE(certificates.attribute("ApplicationCertificate"),
             QStringLiteral("./PKI_SECURITY/own/new.der"));
    QCOMPARE(certificates.attribute("ApplicationPrivateKey"),
             QStringLiteral("./PKI_SECURITY/own/new.pem"));
    // A location that is set is kept; a missing one gets the default folder. The trust list below
    // follows the same rule.
    QCOMPARE(certificates.attribute("CertificateRejectListLocation"),
             listsPresent ? QStringLiteral("./elsewhere/rejected")
                          : QStringLiteral("./PKI_SECURITY/rejected"));
    QCOMPARE(certificates.attribute("CertificateTrustListLocation"),
             listsPresent ? QStringLiteral("./elsewhere/trusted")
                          : QStringLiteral("./PKI_SECURITY/trusted"));
    QVERIFY(!discoveryBox->isChecked());
}

void tst_PageDialogs::oldCertificatesRejected_data()
{
    QTest::addColumn<QString>("policies");
    QTest::addColumn<QStringList>("chosen"); // clicked in the security dialog first
    QTest::addColumn<bool>("rejected");
    // A typed empty list, because the column needs a QStringList.
    const QStringList none;
    // One SHA-256 policy among those offered is enough to have the short-keyed certificate moved;
    // the mode makes no difference.
    QTest::newRow("Basic256Sha256 offered")
        << policy("None", "None") + policy("Basic256Sha256", "Sign") << none << true;
    QTest::newRow("Basic256Sha256 not offered")
        << policy("None", "None") + policy("Basic256", "Sign") << none << false;
    QTest::newRow("Aes128_Sha256_RsaOaep offered")
        << policy("None", "None") + policy("Aes128_Sha256_RsaOaep", "SignAndEncrypt") << none
        << true;
    // A deprecated policy beside it does not save the certificate.
    QTest::newRow("Aes256_Sha256_RsaPss offered beside Basic256")
        << policy("Basic256", "Sign") + policy("Aes256_Sha256_RsaPss", "Sign") << none << true;
    QTest::newRow("only the deprecated policies")
        << policy("Basic128Rsa15", "Sign") + policy("Basic256", "SignAndEncrypt") << none << false;
    // The section itself offers no SHA-256 policy. It comes from the security dialog, so the page
    // has to go by the current choice and not by the one it loaded.
    QTest::newRow("Aes256_Sha256_RsaPss chosen on the page")
        << policy("None", "None")
        << QStringList{"m_pSecurityModeSignCheckBox", "m_pSecurityPolicyAes256Sha256RsaPssCheckBox",
                       "m_pSecurityPolicyBasic128CheckBox"}
        << true;
    // The opposite way: only Basic256 is left, so the certificate may stay trusted.
    QTest::newRow("the last SHA-256 policy taken away on the page")
        << policy("Basic256", "Sign") + policy("Aes128_Sha256_RsaOaep", "Sign")
        << QStringList{"m_pSecurityPolicyAes128Sha256RsaOaepCheckBox"} << false;
}

void tst_PageDialogs::oldCertificatesRejected()
{
    QFETCH(QString, policies);
    QFETCH(QStringList, chosen);
    QFETCH(bool, rejected);

    // The folder outlives a row: start each with no rejected certificate.
    QDir(m_folder.filePath("PKI_SECURITY/rejected")).removeRecursively();
    QVERIFY(QDir(m_folder.path()).mkpath("PKI_SECURITY/trusted"));
    QVERIFY(QDir(m_folder.path()).mkpath("PKI_SECURITY/rejected"));
    TestCertificates::Profile weak;
    weak.keyBits = 1024;
    // Written anew for each row, as a row that rejects it moves it out of this folder.
    QVERIFY(TestCertificates::write(m_folder.filePath("PKI_SECURITY/trusted/peer.der"),
                                    TestCertificates::der(weak)));
    openPage(section(policies).toString());
    if (!chosen.isEmpty()) {
        press("m_pSecurityConfigurationAdvanced", [&](QDialog* dialog) {
            for (const QString& name : chosen)
                DialogDriver::clickCheckBox(dialog->findChild<QCheckBox*>(name));
            DialogDriver::clickButton(dialog, QDialogButtonBox::Ok);
        });
        // Choosing the policy moves nothing yet; that waits for the certificate button.
        QCOMPARE(QFile::exists(m_folder.filePath("PKI_SECURITY/trusted/peer.der")), true);
    }
    RecordingMessagePresenter messages; // answers the manager's note on what it moved
    bool trustedWhileOpen = false;
    press("m_pCertifiAdvancedPushButton", [&](QDialog* dialog) {
        // Looked at from inside the open manager: a check after it closed could not tell when the
        // file was moved.
        trustedWhileOpen = QFile::exists(m_folder.filePath("PKI_SECURITY/trusted/peer.der"));
        dialog->reject();
    });
    // Sorted out before the manager opens.
    QCOMPARE(trustedWhileOpen, !rejected);
    // The file is moved and not deleted, so it has to turn up among the rejected ones, or be
    // absent there when it stayed trusted.
    QCOMPARE(QFile::exists(m_folder.filePath("PKI_SECURITY/rejected/peer.der")), rejected);
}

void tst_PageDialogs::failedCheckOpensNothing()
{
    // An empty server name makes the page's own check fail, which it runs before it opens one of
    // these dialogs.
    openPage(section(policy("None", "None")).set("Identity", "UAServerName", "").toString());
    RecordingMessagePresenter messages;
    for (const char* button : {"m_pSecurityConfigurationAdvanced", "m_pAuthSettingsAdvanced",
                               "m_pDiscoveryAdvancedPushButton", "m_pIdentityMoreInfoButton"}) {
        // Should a dialog come after all, the callback closes it, so the test fails below and does
        // not hang in the modal loop.
        const QString seen = press(button, [](QDialog* dialog) { dialog->reject(); });
        // The button's name is the failure text, which tells the four rounds apart.
        QVERIFY2(seen.isEmpty(), button);
    }
    // Each press says why.
    const QString empty = QStringLiteral("Server name cannot be empty.");
    // Four presses, four messages: the check runs again on each press and reports one reason each
    // time.
    QCOMPARE(messages.texts(), (QStringList{empty, empty, empty, empty}));
}

TRV_TEST_MAIN(tst_PageDialogs)
#include "tst_pagedialogs.moc"
