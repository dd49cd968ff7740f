// The authentication settings dialog: token policies edited in place, the user
// certificate copied into the PKI tree.
#include "DialogDriver.h"
#include "RecordingMessagePresenter.h"
#include "TestFiles.h"
#include "TestMessages.h"

#include <AuthenticationSettingsDialog.h>
#include <FileDialog.h>
#include <UAServerSection.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The certificate field shows this text in place of a path. The dialog's own text must match it
// character for character, because the tests compare it exactly and one row also embeds it in a
// CertPath.
const QString kPlaceholder = QStringLiteral("-- NO CERTIFICATE SELECTED --");
const QString kUserNameError =
    QStringLiteral("The user name and password fields cannot be empty. Please specify a "
                   "corresponding user name/password pair.");
const QString kCertificateError = QStringLiteral(
    "The certificate field cannot be empty. Please specify a corresponding certificate.");
// The value expected in the UserCertificates attribute. It stays this relative path even when a
// test hands the dialog a temporary PKI folder, so it is not the folder the files are checked in.
const QString kUserCertificates =
    QStringLiteral("./PKI_SECURITY/UserAccessControl/UserCertificates");

// Encodes a password the way the document stores it: UTF-8 bytes first, then Base64. "secret"
// becomes "c2VjcmV0" and a single space becomes "IA==".
QString b64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

// Each TokenPolicy child as "name=value;..." with sorted attribute names,
// joined by " | " in document order.
QString describe(const QDomElement& element)
{
    // Attributes are sorted because QDomNamedNodeMap promises no order. TokenType='Anonymous'
    // TokenId='Anonymous_Policy' therefore comes out as
    // "TokenId=Anonymous_Policy;TokenType=Anonymous", whatever order the XML had. Tag names are
    // left out, and an element without children gives an empty string.
    QStringList entries;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        QStringList attributes;
        const QDomNamedNodeMap map = child.attributes();
        for (int i = 0; i < map.count(); ++i) {
            const QDomAttr a = map.item(i).toAttr();
            attributes << a.name() + QLatin1Char('=') + a.value();
        }
        attributes.sort();
        entries << attributes.join(QLatin1Char(';'));
    }
    return entries.join(QStringLiteral(" | "));
}

// A file that cannot be opened yields a marker instead of an error, so the caller's comparison
// fails and shows which file it was.
QString fileContent(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<missing>");
    return QString::fromUtf8(file.readAll());
}

// "name:content" of every file in folder, sorted.
QStringList folderFiles(const QString& folder)
{
    // Hidden files are listed too, because the tests check that ".hidden" is kept or removed. A
    // missing folder gives an empty list. Subfolders are not reported, so callers that must rule
    // them out make a second listing with QDir::AllEntries.
    QStringList result;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
        result << name + QLatin1Char(':') + fileContent(folder + QLatin1Char('/') + name);
    result.sort();
    return result;
}

// Finds a widget at any depth by its object name and type. The result is null when either does not
// match, and the callers use it unchecked, so renaming a widget in the dialog means changing the
// names here as well.
template <typename T> T* child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// Runs one scripted session. Steps: "click:<group box>", "type:<line edit>:<text>",
// "backspace:<line edit>", "clear:<line edit>", "browse", "ok", "cancel".
int runScript(AuthenticationSettingsDialog& dialog, const QStringList& steps, bool* forced)
{
    // The script has to be registered before exec(), which blocks until the dialog closes; the
    // steps run inside that call. Capturing by reference works because this function does not
    // return before exec() does.
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            // The QFAIL for an unknown step leaves only this lambda. The remaining steps are
            // skipped, and the driver then closes the dialog and sets forced. The same happens
            // when a script ends with the dialog still open, which is why scripts with a refused
            // "ok" end in "cancel".
            for (const QString& step : steps) {
                // "type:m_pUserNameLineEdit:alice" splits into "type", "m_pUserNameLineEdit" and
                // "alice". The last section has no end index, so colons and spaces in the typed
                // text survive. For "ok" the target and the text are empty.
                const QString verb = step.section(QLatin1Char(':'), 0, 0);
                const QByteArray target = step.section(QLatin1Char(':'), 1, 1).toLatin1();
                const QString text = step.section(QLatin1Char(':'), 2);
                if (verb == QLatin1String("click"))
                    DialogDriver::clickGroupBoxTitle(child<QGroupBox>(&dialog, target));
                else if (verb == QLatin1String("type"))
                    DialogDriver::typeText(child<QLineEdit>(&dialog, target), text);
                else if (verb == QLatin1String("backspace"))
                    QTest::keyClick(child<QLineEdit>(&dialog, target), Qt::Key_Backspace);
                else if (verb == QLatin1String("clear"))
                    DialogDriver::clearLineEdit(child<QLineEdit>(&dialog, target));
                else if (verb == QLatin1String("browse"))
                    QTest::mouseClick(child<QPushButton>(&dialog, "m_pCertifPushButton"),
                                      Qt::LeftButton);
                else if (verb == QLatin1String("ok"))
                    DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
                else if (verb == QLatin1String("cancel"))
                    DialogDriver::clickButton(&dialog, QDialogButtonBox::Cancel);
                else
                    QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
            }
        },
        forced);
    return dialog.exec();
}

// The document comes from the caller, so it lives as long as the test uses the returned element.
// Malformed XML gives a null element, which the dialog accepts as well, so a typo in the XML does
// not show up here by itself.
QDomElement parse(QDomDocument& document, const QString& xml)
{
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement();
}
} // namespace

// Each test builds the dialog on an XML element held in memory, mostly drives it through
// DialogDriver while exec() runs, and then checks the result code, the element, the certificate
// folder and the messages. The expected codes are 0 for a cancelled dialog, 1 for OK that leaves
// the document as it was and 2 for OK that changed it. Qt Test calls init() and cleanup() around
// every test function and every data row, so no file dialog handler carries over to the next one.
class tst_AuthenticationDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void policies_data();
    void policies();
    void loadShowsTheLaterEntry();
    void groupBoxesEnableTheirFields();
    void passwordRoundTrip();
    void nullElement();
    void pickTakesEffectWithOk_data();
    void pickTakesEffectWithOk();
    void failedCopyChangesNothing_data();
    void failedCopyChangesNothing();
    void pickingTheTrustedFileAgain();
    void enterAfterBrowseIsOk();
    void noFilePicked();

private:
    // The handler that was in place before init(), put back by cleanup().
    FileDialog::Handler m_previousHandler;
};

// Makes an unplanned file dialog a test failure instead of a window that waits for input. Tests
// that browse install their own handler over this one.
void tst_AuthenticationDialog::init()
{
    m_previousHandler =
        FileDialog::setHandler([](QWidget*, const QString&, const QString&, const QString&) {
            // QFAIL would not compile here, since it expands to a plain return and the handler
            // must return a QString.
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return QString();
        });
}

// Runs after the test function has returned, so dialogs on its stack are already destroyed and a
// remaining top-level widget is a leak.
void tst_AuthenticationDialog::cleanup()
{
    // Restored before the check, because QVERIFY2 returns on failure. The tests' handlers also
    // capture their locals by reference and must not stay installed once those are gone.
    FileDialog::setHandler(m_previousHandler);
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a widget outlived its test");
}

void tst_AuthenticationDialog::form()
{
    QDomDocument document;
    AuthenticationSettingsDialog dialog(nullptr, parse(document, "<TokenPolicies/>"), "pki");
    QCOMPARE(dialog.objectName(), QStringLiteral("AuthenticationDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Authentication Settings"));
    QCOMPARE(dialog.onlineHelpKey(), 2261);
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), QSize(600, 300));
    QCOMPARE(dialog.maximumSize(), QSize(600, 300));
    QCOMPARE(child<QLineEdit>(&dialog, "m_pPasswordLineEdit")->echoMode(), QLineEdit::Password);
    QCOMPARE(child<QLineEdit>(&dialog, "m_pPolicyCertifLineEdit")->text(), kPlaceholder);
}

// Each row gives the starting XML, the script for runScript(), the expected exec() code, the
// element afterwards and the error texts in order. The values must follow the order of the
// columns.
void tst_AuthenticationDialog::policies_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("after"); // describe() of the element afterwards
    QTest::addColumn<QStringList>("errors");

    const QString anonymous = "<TokenPolicy TokenType='Anonymous' TokenId='Anonymous_Policy'/>";
    const QString anonymousText = "TokenId=Anonymous_Policy;TokenType=Anonymous";
    const QString alice = "<TokenPolicy TokenType='UserName' TokenId='UserName_Policy' "
                          "UserName='alice' Password='" +
                          b64("secret") + "'/>";
    // The names stand in the sorted order that describe() produces: Password, TokenId, TokenType,
    // UserName.
    const QString aliceText =
        "Password=" + b64("secret") + ";TokenId=UserName_Policy;TokenType=UserName;UserName=alice";
    auto wrap = [](const QString& inner) { return "<TokenPolicies>" + inner + "</TokenPolicies>"; };
    const QStringList noErrors;

    QTest::newRow("empty element gets the anonymous policy")
        << wrap("") << QStringList{"ok"} << 2 << anonymousText << noErrors;
    // The extra Note attribute shows that an unchanged entry is left alone and not written anew,
    // hence the code 1.
    QTest::newRow("anonymous only, no edits, extra attribute kept")
        << wrap("<TokenPolicy TokenType='Anonymous' TokenId='Anonymous_Policy' Note='x'/>")
        << QStringList{"ok"} << 1 << "Note=x;" + anonymousText << noErrors;
    // With no policy left the dialog falls back to anonymous, so the document ends as it began and
    // the code is 1, although the user clicked something.
    QTest::newRow("unchecking the only policy checks anonymous again")
        << wrap(anonymous) << QStringList{"click:m_pAnonymousGroupBox", "ok"} << 1 << anonymousText
        << noErrors;
    // The user name box is checked before the anonymous one is unchecked. In the other order
    // anonymous would be the only policy at that moment, the case of the row above.
    QTest::newRow("user name policy replaces anonymous")
        << wrap(anonymous)
        << QStringList{"click:m_pUserNameGroupBox", "type:m_pUserNameLineEdit:alice",
                       "type:m_pPasswordLineEdit:secret", "click:m_pAnonymousGroupBox", "ok"}
        << 2 << aliceText << noErrors;
    // The step ends in a space after the second colon, and that space is the password. Anonymous
    // stays checked, so the new entry follows the existing one.
    QTest::newRow("a blank password is a password")
        << wrap(anonymous)
        << QStringList{"click:m_pUserNameGroupBox", "type:m_pUserNameLineEdit:bob",
                       "type:m_pPasswordLineEdit: ", "ok"}
        << 2
        << anonymousText + " | Password=" + b64(" ") +
               ";TokenId=UserName_Policy;TokenType=UserName;UserName=bob"
        << noErrors;
    // A refused OK leaves the dialog open with one error shown, so the script needs "cancel" to
    // close it. The code is then 0 and the element is untouched.
    QTest::newRow("empty password is refused")
        << wrap(anonymous)
        << QStringList{"click:m_pUserNameGroupBox", "type:m_pUserNameLineEdit:alice", "ok",
                       "cancel"}
        << 0 << anonymousText << QStringList{kUserNameError};
    QTest::newRow("empty user name is refused")
        << wrap(alice) << QStringList{"clear:m_pUserNameLineEdit", "ok", "cancel"} << 0 << aliceText
        << QStringList{kUserNameError};
    QTest::newRow("certificate policy with the placeholder is refused")
        << wrap(anonymous) << QStringList{"click:m_pCertificateGroupBox", "ok", "cancel"} << 0
        << anonymousText << QStringList{kCertificateError};
    // Nothing is edited here: the entry alone checks the certificate box, and without a CertPath
    // there is no certificate to accept.
    QTest::newRow("certificate entry without CertPath is refused")
        << wrap("<TokenPolicy TokenType='Certificate' TokenId='Certificate_Policy'/>")
        << QStringList{"ok", "cancel"} << 0 << "TokenId=Certificate_Policy;TokenType=Certificate"
        << QStringList{kCertificateError};
    // The entry has neither TokenId nor UserCertificates. OK fills in both, which counts as a
    // change even without an edit, so the code is 2.
    QTest::newRow("certificate entry is rewritten with the user certificate folder")
        << wrap("<TokenPolicy TokenType='Certificate' CertPath='/certs/u.der'/>")
        << QStringList{"ok"} << 2
        << "CertPath=/certs/u.der;TokenId=Certificate_Policy;TokenType=Certificate;"
           "UserCertificates=" +
               kUserCertificates
        << noErrors;
    // The stored path is "/certs/-- NO CERTIFICATE SELECTED --u.der". The placeholder text is cut
    // out of it, which leaves "/certs/u.der" and changes the document.
    QTest::newRow("the placeholder never reaches CertPath")
        << wrap("<TokenPolicy TokenType='Certificate' TokenId='Certificate_Policy' "
                "CertPath='/certs/" +
                kPlaceholder + "u.der' UserCertificates='" + kUserCertificates + "'/>")
        << QStringList{"ok"} << 2
        << "CertPath=/certs/u.der;TokenId=Certificate_Policy;TokenType=Certificate;"
           "UserCertificates=" +
               kUserCertificates
        << noErrors;
    QTest::newRow("unchecking removes the certificate entry")
        << wrap(anonymous + "<TokenPolicy TokenType='Certificate' TokenId='Certificate_Policy' "
                            "CertPath='/c.der'/>")
        << QStringList{"click:m_pCertificateGroupBox", "ok"} << 2 << anonymousText << noErrors;
    // "alice" becomes "alic" and then "alice" again. The code 1 shows that the final content
    // decides, not whether a field was touched.
    QTest::newRow("user name typed back gives 1")
        << wrap(alice)
        << QStringList{"backspace:m_pUserNameLineEdit", "type:m_pUserNameLineEdit:e", "ok"} << 1
        << aliceText << noErrors;
    // The typed "2" lands after "alice", the name from the later entry, and gives "alice2". The
    // earlier entry keeps its name and password.
    QTest::newRow("the later of two user name entries is rewritten")
        << wrap("<TokenPolicy TokenType='UserName' TokenId='UserName_Policy' UserName='first' "
                "Password='" +
                b64("one") + "'/>" + alice)
        << QStringList{"type:m_pUserNameLineEdit:2", "ok"} << 2
        << "Password=" + b64("one") + ";TokenId=UserName_Policy;TokenType=UserName;UserName=first" +
               " | Password=" + b64("secret") +
               ";TokenId=UserName_Policy;TokenType=UserName;UserName=alice2"
        << noErrors;
    // The earlier user name entry remains, yet anonymous is added: the fallback depends on the
    // boxes in the dialog, not on what is left in the document.
    QTest::newRow("unchecking removes only the later user name entry")
        << wrap("<TokenPolicy TokenType='UserName' TokenId='UserName_Policy' UserName='first' "
                "Password='" +
                b64("one") + "'/>" + alice)
        << QStringList{"click:m_pUserNameGroupBox", "ok"} << 2
        << "Password=" + b64("one") + ";TokenId=UserName_Policy;TokenType=UserName;UserName=first" +
               " | " + anonymousText
        << noErrors;
    // The dialog has no box for IssuedToken, so that entry must pass through unchanged and keep
    // its place in front.
    QTest::newRow("other token types stay")
        << wrap("<TokenPolicy TokenType='IssuedToken'/>" + anonymous)
        << QStringList{"click:m_pUserNameGroupBox", "type:m_pUserNameLineEdit:alice",
                       "type:m_pPasswordLineEdit:secret", "click:m_pAnonymousGroupBox", "ok"}
        << 2 << "TokenType=IssuedToken | " + aliceText << noErrors;
    // The lower-case type is treated like any foreign entry. It stays, and a proper anonymous
    // policy is added after it, hence the code 2.
    QTest::newRow("token type compared exactly")
        << wrap("<TokenPolicy TokenType='anonymous'/>") << QStringList{"ok"} << 2
        << "TokenType=anonymous | " + anonymousText << noErrors;
    QTest::newRow("Cancel after edits writes nothing")
        << wrap(anonymous)
        << QStringList{"click:m_pUserNameGroupBox", "type:m_pUserNameLineEdit:alice",
                       "type:m_pPasswordLineEdit:secret", "cancel"}
        << 0 << anonymousText << noErrors;
}

void tst_AuthenticationDialog::policies()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, steps);
    QFETCH(int, result);
    QFETCH(QString, after);
    QFETCH(QStringList, errors);

    QDomDocument document;
    const QDomElement element = parse(document, xml);
    // Stops a row with broken XML here. Otherwise the dialog would run on a null element and the
    // later comparisons would mislead.
    QVERIFY(!element.isNull());
    // Created before the dialog runs and not passed to it; it collects the messages shown during
    // the script.
    RecordingMessagePresenter messages;
    AuthenticationSettingsDialog dialog(nullptr, element, "pki");
    bool forced = false;
    const int code = runScript(dialog, steps, &forced);

    // Checked before the code, because a forced close also ends with 0 and would look just like
    // Cancel.
    QVERIFY(!forced);
    QCOMPARE(code, result);
    // QDomElement is a handle to a shared node, so this copy sees what the dialog wrote.
    QCOMPARE(describe(element), after);
    QCOMPARE(messages.texts(), errors);
    for (const RecordingMessagePresenter::Box& shown : messages.boxes)
        QCOMPARE(shown.kind, CfgMessagePresenter::Error);
}

// Checks what the constructor loads, so the dialog is not run. Entries of the two types alternate,
// and the last of each type must win. The last certificate entry has an empty CertPath, so the
// field must show the placeholder and not fall back to "/a.der" from the earlier one.
void tst_AuthenticationDialog::loadShowsTheLaterEntry()
{
    QDomDocument document;
    const QDomElement element =
        parse(document, "<TokenPolicies>"
                        "<TokenPolicy TokenType='UserName' UserName='first' Password='" +
                            b64("one") +
                            "'/>"
                            "<TokenPolicy TokenType='Certificate' CertPath='/a.der'/>"
                            "<TokenPolicy TokenType='UserName' UserName='second' Password='" +
                            b64("two") +
                            "'/>"
                            "<TokenPolicy TokenType='Certificate' CertPath=''/>"
                            "</TokenPolicies>");
    AuthenticationSettingsDialog dialog(nullptr, element, "pki");
    QVERIFY(!child<QGroupBox>(&dialog, "m_pAnonymousGroupBox")->isChecked());
    QVERIFY(child<QGroupBox>(&dialog, "m_pUserNameGroupBox")->isChecked());
    QVERIFY(child<QGroupBox>(&dialog, "m_pCertificateGroupBox")->isChecked());
    QCOMPARE(child<QLineEdit>(&dialog, "m_pUserNameLineEdit")->text(), QStringLiteral("second"));
    QCOMPARE(child<QLineEdit>(&dialog, "m_pPasswordLineEdit")->text(), QStringLiteral("two"));
    QCOMPARE(child<QLineEdit>(&dialog, "m_pPolicyCertifLineEdit")->text(), kPlaceholder);
}

void tst_AuthenticationDialog::groupBoxesEnableTheirFields()
{
    QDomDocument document;
    AuthenticationSettingsDialog dialog(nullptr, parse(document, "<TokenPolicies/>"), "pki");
    auto* user = child<QLineEdit>(&dialog, "m_pUserNameLineEdit");
    auto* password = child<QLineEdit>(&dialog, "m_pPasswordLineEdit");
    auto* certificate = child<QLineEdit>(&dialog, "m_pPolicyCertifLineEdit");
    auto* browse = child<QPushButton>(&dialog, "m_pCertifPushButton");
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            // An empty element checks only the anonymous box, so the fields of the other two
            // groups start out disabled.
            QVERIFY(!user->isEnabled());
            QVERIFY(!password->isEnabled());
            QVERIFY(!browse->isEnabled());
            DialogDriver::clickGroupBoxTitle(child<QGroupBox>(&dialog, "m_pUserNameGroupBox"));
            DialogDriver::clickGroupBoxTitle(child<QGroupBox>(&dialog, "m_pCertificateGroupBox"));
            QVERIFY(user->isEnabled());
            QVERIFY(password->isEnabled());
            QVERIFY(browse->isEnabled());
            // The path field stays disabled even when its group is checked; a certificate is
            // chosen with the browse button, not typed.
            QVERIFY(!certificate->isEnabled());
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Cancel);
        },
        &forced);
    QCOMPARE(dialog.exec(), 0);
    // A failed QVERIFY in the lambda leaves only the lambda, and the driver then closes the
    // dialog. Its code 0 equals that of Cancel, so forced has to be checked separately.
    QVERIFY(!forced);
}

void tst_AuthenticationDialog::passwordRoundTrip()
{
    // The characters take one, two or three bytes in UTF-8, for example two for "ä" and three for
    // "€". A Latin-1 conversion anywhere on the way would lose some of them.
    const QString password = QStringLiteral("Pässwörd €5 ✓ Ωmega");
    QDomDocument document;
    const QDomElement element = parse(document, "<TokenPolicies/>");
    {
        // The inner block destroys this dialog before the second one is built, so the values read
        // back later can only come from the XML.
        AuthenticationSettingsDialog dialog(nullptr, element, "pki");
        bool forced = false;
        const int code = runScript(dialog,
                                   {"click:m_pUserNameGroupBox", "type:m_pUserNameLineEdit:Jürgen",
                                    "type:m_pPasswordLineEdit:" + password, "ok"},
                                   &forced);
        QVERIFY(!forced);
        QCOMPARE(code, 2);
    }
    // The element was empty, so the anonymous policy is written as well; the user name entry comes
    // after it as the last child.
    QDomElement entry = element.lastChildElement();
    QCOMPARE(entry.attribute("UserName"), QStringLiteral("Jürgen"));
    QCOMPARE(entry.attribute("Password").toLatin1(), password.toUtf8().toBase64());

    AuthenticationSettingsDialog again(nullptr, element, "pki");
    QCOMPARE(child<QLineEdit>(&again, "m_pPasswordLineEdit")->text(), password);
    QCOMPARE(child<QLineEdit>(&again, "m_pUserNameLineEdit")->text(), QStringLiteral("Jürgen"));
}

// Without an element the dialog must still open with anonymous checked, and OK must work. There is
// no document to change, so the code is 1.
void tst_AuthenticationDialog::nullElement()
{
    AuthenticationSettingsDialog dialog(nullptr, QDomElement(), "pki");
    QVERIFY(child<QGroupBox>(&dialog, "m_pAnonymousGroupBox")->isChecked());
    bool forced = false;
    QCOMPARE(runScript(dialog, {"ok"}, &forced), 1);
    QVERIFY(!forced);
}

void tst_AuthenticationDialog::pickTakesEffectWithOk_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("Cancel keeps the trusted file and the document") << false;
    QTest::newRow("OK puts the picked file in its place") << true;
}

// A picked certificate replaces the whole content of the trusted folder, but only on OK. The
// folder starts with a normal and a hidden file, and the picked name contains a space, so the row
// with OK covers both cases.
void tst_AuthenticationDialog::pickTakesEffectWithOk()
{
    QFETCH(bool, accept);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString pki = root.filePath("PKI_SECURITY");
    const QString folder = pki + "/UserAccessControl/UserCertificates";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestFiles::write(folder + "/old.der", "OLD"));
    QVERIFY(TestFiles::write(folder + "/.hidden", "H"));
    QVERIFY(QDir().mkpath(root.filePath("picked")));
    const QString picked = root.filePath("picked/new user.der");
    QVERIFY(TestFiles::write(picked, "NEW"));

    QStringList asked;
    QWidget* askedParent = nullptr;
    // Records how the chooser was asked and answers with the picked file. The checks on these
    // values wait until exec() has returned.
    FileDialog::setHandler([&](QWidget* parent, const QString& caption, const QString& directory,
                               const QString& filter) {
        asked << caption << directory << filter;
        askedParent = parent;
        return picked;
    });

    QDomDocument document;
    const QDomElement element =
        parse(document, "<TokenPolicies><TokenPolicy TokenType='Certificate' "
                        "TokenId='Certificate_Policy' CertPath='" +
                            folder + "/old.der' UserCertificates='" + kUserCertificates +
                            "'/></TokenPolicies>");
    // The full text of the element, so that the Cancel row notices any change at all.
    const QString before = AuthenticationSettingsDialog::elementText(element);
    // The PKI folder is passed with the platform's separators, which are backslashes on Windows,
    // while the paths checked here use "/".
    AuthenticationSettingsDialog dialog(nullptr, element, QDir::toNativeSeparators(pki));
    auto* field = child<QLineEdit>(&dialog, "m_pPolicyCertifLineEdit");
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            QTest::mouseClick(child<QPushButton>(&dialog, "m_pCertifPushButton"), Qt::LeftButton);
            QCOMPARE(field->text(), picked);
            // Nothing changes before OK.
            QCOMPARE(folderFiles(folder), (QStringList{".hidden:H", "old.der:OLD"}));
            DialogDriver::clickButton(&dialog,
                                      accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        },
        &forced);
    QCOMPARE(dialog.exec(), accept ? 2 : 0);
    QVERIFY(!forced);
    QCOMPARE(asked, (QStringList{"Select Certificate", QString(), "*.der"}));
    QCOMPARE(askedParent, &dialog);
    if (accept) {
        QCOMPARE(folderFiles(folder), QStringList{"new user.der:NEW"});
        // folderFiles() lists files only. This second listing includes folders and would show a
        // leftover subfolder too.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"new user.der"});
        // The document keeps the path of the file the user picked, not that of the copy. The
        // closing ";" pins the end of the path, since describe() always puts TokenId after
        // CertPath here.
        QVERIFY(describe(element).contains("CertPath=" + picked + ";"));
    } else {
        QCOMPARE(AuthenticationSettingsDialog::elementText(element), before);
        QCOMPARE(folderFiles(folder), (QStringList{".hidden:H", "old.der:OLD"}));
    }
}

// Browse keeps the focus when its chooser closes: Enter then accepts the
// dialog instead of opening the chooser again.
void tst_AuthenticationDialog::enterAfterBrowseIsOk()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString pki = root.filePath("PKI_SECURITY");
    QVERIFY(QDir().mkpath(pki + "/UserAccessControl/UserCertificates"));
    const QString picked = root.filePath("user.der");
    QVERIFY(TestFiles::write(picked, "NEW"));
    int asked = 0;
    FileDialog::setHandler([&](QWidget*, const QString&, const QString&, const QString&) {
        ++asked;
        return picked;
    });
    QDomDocument document;
    // The entry has no CertPath, so its box is checked but OK would be refused. Only the file from
    // the browse click lets Enter succeed with code 2.
    const QDomElement element =
        parse(document, "<TokenPolicies><TokenPolicy TokenType='Certificate' "
                        "TokenId='Certificate_Policy' UserCertificates='" +
                            kUserCertificates + "'/></TokenPolicies>");
    AuthenticationSettingsDialog dialog(nullptr, element, QDir::toNativeSeparators(pki));
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            auto* browse = child<QPushButton>(&dialog, "m_pCertifPushButton");
            QTest::mouseClick(browse, Qt::LeftButton);
            // Not every platform gives a button the focus on a mouse click, so it is set here
            // before the key press.
            browse->setFocus();
            QTest::keyClick(browse, Qt::Key_Return);
        },
        &forced);
    QCOMPARE(dialog.exec(), 2);
    QVERIFY(!forced);
    // A second call would mean that Enter pressed the browse button again instead of OK.
    QCOMPARE(asked, 1);
}

// Each row breaks exactly one side of the copy: the source file or the target folder.
void tst_AuthenticationDialog::failedCopyChangesNothing_data()
{
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<bool>("pickedExists");
    QTest::newRow("picked file cannot be read") << true << false;
    QTest::newRow("user certificate folder missing") << false << true;
}

void tst_AuthenticationDialog::failedCopyChangesNothing()
{
    QFETCH(bool, folderExists);
    QFETCH(bool, pickedExists);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString pki = root.filePath("PKI_SECURITY");
    const QString folder = pki + "/UserAccessControl/UserCertificates";
    // In the second row the parent folder still exists, so only the last level is missing.
    QVERIFY(QDir().mkpath(folderExists ? folder : pki + "/UserAccessControl"));
    if (folderExists)
        QVERIFY(TestFiles::write(folder + "/trusted.der", "TRUSTED"));
    const QString picked = root.filePath("new.der");
    if (pickedExists)
        QVERIFY(TestFiles::write(picked, "NEW"));
    FileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return picked; });

    QDomDocument document;
    const QDomElement element = parse(
        document, "<TokenPolicies><TokenPolicy TokenType='Certificate' "
                  "TokenId='Certificate_Policy' CertPath='/old/trusted.der' UserCertificates='" +
                      kUserCertificates + "'/></TokenPolicies>");
    const QString before = AuthenticationSettingsDialog::elementText(element);
    RecordingMessagePresenter messages;
    AuthenticationSettingsDialog dialog(nullptr, element, pki);
    auto* field = child<QLineEdit>(&dialog, "m_pPolicyCertifLineEdit");
    bool forced = false;
    // Every refusal says why; the dialog stays open when OK cannot copy.
    const int code = runScript(dialog, {"browse", "ok", "cancel"}, &forced);
    QVERIFY(!forced);
    QCOMPARE(code, 0);
    // A file that cannot be read does not replace the path in the field. With only the folder
    // missing, the picked path stays visible.
    QCOMPARE(field->text(), pickedExists ? picked : QStringLiteral("/old/trusted.der"));
    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes.first().kind, CfgMessagePresenter::Error);
    // The message must name the path that caused the failure: the folder if the picked file
    // exists, otherwise the picked file.
    QVERIFY2(messages.boxes.first().text.contains(pickedExists ? folder : picked),
             qPrintable(messages.boxes.first().text));
    QCOMPARE(AuthenticationSettingsDialog::elementText(element), before);
    if (folderExists) {
        QCOMPARE(folderFiles(folder), QStringList{"trusted.der:TRUSTED"});
        // Would also show a partial copy or a temporary folder left behind by the failed attempt.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"trusted.der"});
    } else {
        // The dialog must not create the missing folder on its own.
        QVERIFY(!QFileInfo::exists(folder));
    }
}

void tst_AuthenticationDialog::pickingTheTrustedFileAgain()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString pki = root.filePath("PKI_SECURITY");
    const QString folder = pki + "/UserAccessControl/UserCertificates";
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestFiles::write(folder + "/user.der", "USER"));
    QVERIFY(TestFiles::write(folder + "/other.der", "OTHER"));
    const QString picked = folder + "/user.der";
    FileDialog::setHandler(
        [&](QWidget*, const QString&, const QString&, const QString&) { return picked; });

    QDomDocument document;
    const QDomElement element = parse(document, "<TokenPolicies/>");
    AuthenticationSettingsDialog dialog(nullptr, element, pki);
    bool forced = false;
    const int code = runScript(dialog, {"click:m_pCertificateGroupBox", "browse", "ok"}, &forced);
    QVERIFY(!forced);
    QCOMPARE(code, 2);
    QCOMPARE(folderFiles(folder), QStringList{"user.der:USER"});
    // Anonymous was checked from the start for the empty element and stays so, which gives two
    // entries: anonymous first, then the certificate.
    QCOMPARE(describe(element),
             "TokenId=Anonymous_Policy;TokenType=Anonymous | CertPath=" + picked +
                 ";TokenId=Certificate_Policy;TokenType=Certificate;"
                 "UserCertificates=" +
                 kUserCertificates);
}

// The handler returns no path, as when the user closes the chooser without a choice. The field
// must keep the placeholder and the trusted file must stay.
void tst_AuthenticationDialog::noFilePicked()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath("PKI_SECURITY/UserAccessControl/UserCertificates");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(TestFiles::write(folder + "/user.der", "USER"));
    FileDialog::setHandler(
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); });

    QDomDocument document;
    AuthenticationSettingsDialog dialog(nullptr, parse(document, "<TokenPolicies/>"),
                                        root.filePath("PKI_SECURITY"));
    auto* field = child<QLineEdit>(&dialog, "m_pPolicyCertifLineEdit");
    bool forced = false;
    QCOMPARE(runScript(dialog, {"click:m_pCertificateGroupBox", "browse", "cancel"}, &forced), 0);
    QVERIFY(!forced);
    QCOMPARE(field->text(), kPlaceholder);
    QCOMPARE(folderFiles(folder), QStringList{"user.der:USER"});
}

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included at the end,
// after the class definition it refers to.
TRV_TEST_MAIN(tst_AuthenticationDialog)
#include "tst_authenticationdialog.moc"
