// The security configuration dialog: its coupling rules, driven by clicks, and
// its form in both languages.
#include "DialogDriver.h"
#include "RecordingMessagePresenter.h"
#include "TestMessages.h"

#include <SecurityConfigurationDialog.h>
#include <UAServerSection.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>

namespace {
// These strings are the object names that box() looks up, so they have to match the names set in
// the dialog exactly. A renamed check box makes the lookup return null, which form() reports by
// name.
const char* const kModeNone = "m_pSecurityModeNoneCheckBox";
const char* const kSign = "m_pSecurityModeSignCheckBox";
const char* const kSignE = "m_pSecurityModeSignECheckBox";
const char* const kPolicyNone = "m_pSecurityPolicyNoneCheckBox";
const char* const k128 = "m_pSecurityPolicyBasic128CheckBox";
const char* const k256 = "m_pSecurityPolicyBasic256CheckBox";
const char* const kSha256 = "m_pSecurityPolicyBasic256Sha256CheckBox";
const char* const kAes128 = "m_pSecurityPolicyAes128Sha256RsaOaepCheckBox";
const char* const kAes256 = "m_pSecurityPolicyAes256Sha256RsaPssCheckBox";
// The policies that need a secure mode. couplingRules() counts how many of them are checked and
// expects at least one exactly when Sign or Sign and encrypt is checked.
const char* const kSecurePolicies[] = {k128, k256, kSha256, kAes128, kAes256};
// The subset that disableBasic256Sha256() switches off together, despite the single policy in its
// name.
const char* const kSha256Policies[] = {kSha256, kAes128, kAes256};

// Compared word for word with the recorded warning. It is the English text because couplingRules()
// installs no translator.
const QString kWarning =
    QStringLiteral("At least one of the security mode option has to be checked");

// Searches the whole child tree, so the nesting of group boxes does not matter. It returns null
// for an unknown name, and most callers dereference the result unchecked.
QCheckBox* box(QWidget* dialog, const char* name)
{
    return dialog->findChild<QCheckBox*>(QLatin1String(name));
}

// The German catalogue for one test, or none for English.
class Language
{
public:
    // Create this before the dialog, so that texts translated while the dialog is built already
    // come from the catalogue.
    explicit Language(const QString& language)
    {
        if (language == QLatin1String("de")) {
            m_loaded =
                m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm");
            // The short circuit keeps a catalogue that failed to load from being installed.
            m_installed = m_loaded && QCoreApplication::installTranslator(&m_german);
        } else {
            // English needs no file, so it counts as loaded and loaded() reports failure only when
            // a needed catalogue is missing.
            m_loaded = true;
        }
    }
    ~Language()
    {
        // Runs on early returns from a failed check too, so a German row cannot leak its language
        // into the next row. English rows installed nothing and have nothing to remove.
        if (m_installed)
            QCoreApplication::removeTranslator(&m_german);
    }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_german;
    bool m_loaded = false;
    // Kept apart from m_loaded because English is loaded without anything being installed.
    bool m_installed = false;
};
} // namespace

// Qt Test calls the private slots by name: a slot ending in _data fills the table for its
// namesake, which then runs once per row, and cleanup() runs after every row. The column names in
// a table must match the QFETCH names in the test.
class tst_SecurityDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void form();
    void couplingRules_data();
    void couplingRules();
    void deprecatedNotes_data();
    void deprecatedNotes();
    void formFitsItsTexts_data();
    void formFitsItsTexts();
    void tabOrderRunsDownEachColumn();
};

// The dialogs are locals of the test functions, so they are already destroyed here. Hidden
// top-level widgets are listed as well, so a forgotten one fails the test even if it was never
// shown.
void tst_SecurityDialog::cleanup()
{
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a widget outlived its test");
}

void tst_SecurityDialog::form()
{
    // 17 is 16 for mode None plus 1 for policy None, the state without any security.
    SecurityConfigurationDialog dialog(nullptr, 17);
    QCOMPARE(dialog.objectName(), QStringLiteral("SecurityCfgDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Security Configuration"));
    QCOMPARE(dialog.onlineHelpKey(), 2260);
    QCOMPARE(dialog.minimumSize(), QSize(650, 270));
    for (const char* name :
         {kModeNone, kSign, kSignE, kPolicyNone, k128, k256, kSha256, kAes128, kAes256})
        QVERIFY2(box(&dialog, name), name);
    // Policy None cannot be clicked by the user; it only follows mode None, as couplingRules()
    // checks after its clicks.
    QVERIFY(!box(&dialog, kPolicyNone)->isEnabled());
    QCOMPARE(box(&dialog, kSha256)->text(), QStringLiteral("Basic256Sha256"));
    QCOMPARE(box(&dialog, kAes128)->text(), QStringLiteral("Aes128_Sha256_RsaOaep"));
    QCOMPARE(box(&dialog, kAes256)->text(), QStringLiteral("Aes256_Sha256_RsaPss"));

    // The policy column stands under its heading, beside the mode column.
    auto* policies = dialog.findChild<QLabel*>("label_7");
    QVERIFY(policies);
    // Positions are settled by the layout when the dialog is shown, so the comparisons below have
    // to wait for the exposed window.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {kPolicyNone, k128, k256, kSha256, kAes128, kAes256}) {
        // x() and y() count from the parent widget, so these comparisons rely on the headings and
        // boxes sharing one parent.
        QCOMPARE(box(&dialog, name)->x(), policies->x());
        QVERIFY2(box(&dialog, name)->y() > policies->y(), name);
    }
    auto* modes = dialog.findChild<QLabel*>("label_6");
    QVERIFY(modes);
    QVERIFY(modes->x() < policies->x());
    for (const char* name : {kModeNone, kSign, kSignE})
        QCOMPARE(box(&dialog, name)->x(), modes->x());
    QVERIFY(box(&dialog, kAes128)->y() > box(&dialog, kSha256)->y());
    QVERIFY(box(&dialog, kAes256)->y() > box(&dialog, kAes128)->y());
}

void tst_SecurityDialog::couplingRules_data()
{
    // A sum of bits. Modes: None 16, Sign 32, Sign and encrypt 64. Policies: None 1, Basic128Rsa15
    // 2, Basic256 4, Basic256Sha256 8, Aes128_Sha256_RsaOaep 128, Aes256_Sha256_RsaPss 256.
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("disableSha256");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("finish"); // ok, cancel or escape
    // The return value of exec(): the resulting flags after OK, or 0 after Cancel or Escape.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("warnings");
    // Describes the state after the clicks but before the dialog closes, so a cancelled row can
    // still expect true.
    QTest::addColumn<bool>("securePoliciesEnabled");

    const QStringList none;
    QTest::newRow("None/None only") << 17 << false << none << "ok" << 17 << 0 << false;
    // Mode None stays checked beside Sign: 16 + 32 for the modes, 1 + 8 for the policies, 57 in
    // total.
    QTest::newRow("checking Sign adds Basic256Sha256")
        << 17 << false << QStringList{kSign} << "ok" << 57 << 0 << true;
    // Policy None is tied to mode None, so 35 loses its 1 and opens as 34.
    QTest::newRow("policy None bit without mode None is dropped")
        << 32 + 1 + 2 << false << none << "ok" << 34 << 0 << true;
    // Offered Basic128Rsa15 stays; once the user takes it away, the secure
    // mode gets Basic256Sha256, never the withdrawn policy again.
    QTest::newRow("the only secure policy gives way to Basic256Sha256")
        << 34 << false << QStringList{k128} << "ok" << 40 << 0 << true;
    QTest::newRow("offered Basic128Rsa15 is kept")
        << 16 + 1 + 32 + 2 << false << none << "ok" << 51 << 0 << true;
    QTest::newRow("the only SHA-256 policy is checked again at once")
        << 40 << false << QStringList{kSha256} << "ok" << 40 << 0 << true;
    // Without Sign no mode is left. After the warning, mode None and policy None are set and
    // Basic128Rsa15 is cleared, so 34 becomes 16 + 1.
    QTest::newRow("unchecking the only mode warns and falls back to None")
        << 34 << false << QStringList{kSign} << "ok" << 17 << 1 << false;
    QTest::newRow("unchecking mode None beside Sign unchecks policy None")
        << 51 << false << QStringList{kModeNone} << "ok" << 34 << 0 << true;
    // The warning appears without any click, which is why couplingRules() creates the message
    // presenter ahead of the dialog.
    QTest::newRow("no mode bit warns while opening")
        << 0 << false << none << "ok" << 17 << 1 << false;
    QTest::newRow("policy bits without a secure mode are dropped")
        << 16 + 1 + 2 + 4 + 8 << false << none << "ok" << 17 << 0 << false;
    QTest::newRow("Sign and encrypt with two policies")
        << 64 + 4 + 8 << false << none << "ok" << 76 << 0 << true;
    // The order of the clicks matters: 34 grows to 98 and then drops to 66. Unchecking Sign first
    // would leave no mode for a moment and bring up the warning.
    QTest::newRow("from Sign to Sign and encrypt")
        << 34 << false << QStringList{kSignE, kSign} << "ok" << 66 << 0 << true;
    QTest::newRow("adding Basic256Sha256")
        << 34 << false << QStringList{kSha256} << "ok" << 42 << 0 << true;
    QTest::newRow("Cancel after changes")
        << 17 << false << QStringList{kSign, k256} << "cancel" << 0 << 0 << true;
    QTest::newRow("Escape") << 51 << false << none << "escape" << 0 << 0 << true;
    QTest::newRow("disabled Basic256Sha256 cannot be clicked")
        << 16 + 1 + 32 + 2 + 8 << true << QStringList{kSha256} << "ok" << 51 << 0 << true;
    // 59 drops to 51 when Basic256Sha256 is disabled, and to 17 when Sign goes. When Sign returns,
    // the usual fallback is unavailable, so Basic128Rsa15 steps in and gives 51 again. The last
    // click hits a disabled box and changes nothing.
    QTest::newRow("disabled Basic256Sha256 stays off when Sign comes back")
        << 16 + 1 + 32 + 2 + 8 << true << QStringList{kSign, kSign, kSha256} << "ok" << 51 << 0
        << true;
    // Switching off the only secure policy falls back to Basic128Rsa15, so the
    // secure mode never ends up paired with nothing.
    QTest::newRow("disabled Basic256Sha256 was the only secure policy")
        << 32 + 8 << true << none << "ok" << 34 << 0 << true;
    QTest::newRow("disabled Basic256Sha256 beside Basic256")
        << 64 + 4 + 8 << true << none << "ok" << 68 << 0 << true;

    // Aes128_Sha256_RsaOaep (128) and Aes256_Sha256_RsaPss (256) follow the
    // rules of Basic256Sha256.
    QTest::newRow("Aes128_Sha256_RsaOaep alone with Sign")
        << 32 + 128 << false << none << "ok" << 160 << 0 << true;
    QTest::newRow("Aes256_Sha256_RsaPss alone with Sign and encrypt")
        << 64 + 256 << false << none << "ok" << 320 << 0 << true;
    // 511 is the sum of all nine bits, so no combination of boxes excludes another.
    QTest::newRow("every policy with every mode")
        << 16 + 32 + 64 + 1 + 2 + 4 + 8 + 128 + 256 << false << none << "ok" << 511 << 0 << true;
    QTest::newRow("new policies without a secure mode are dropped")
        << 16 + 1 + 128 + 256 << false << none << "ok" << 17 << 0 << false;
    QTest::newRow("adding both new policies")
        << 34 << false << QStringList{kAes128, kAes256} << "ok" << 34 + 128 + 256 << 0 << true;
    // 162 minus 2 leaves 160. No fallback is added, because Aes128_Sha256_RsaOaep still serves the
    // secure mode.
    QTest::newRow("a new policy counts as the secure policy")
        << 32 + 2 + 128 << false << QStringList{k128} << "ok" << 160 << 0 << true;
    // Step by step: Sign gives 57 with the automatic Basic256Sha256, Aes128 gives 185, removing
    // Basic256Sha256 gives 177, and removing mode None takes policy None along and leaves 160.
    // Aes128 has to be checked before Basic256Sha256 is unchecked, or the latter would be checked
    // again at once.
    QTest::newRow("from None/None to Sign with Aes128_Sha256_RsaOaep only")
        << 17 << false << QStringList{kSign, kAes128, kSha256, kModeNone} << "ok" << 160 << 0
        << true;
    QTest::newRow("unchecking the only new policy falls back to Basic256Sha256")
        << 64 + 256 << false << QStringList{kAes256} << "ok" << 72 << 0 << true;
    // No warning here, in contrast to the row that unchecks the only mode, since mode None is
    // still checked.
    QTest::newRow("unchecking the last secure mode clears the new policies")
        << 16 + 1 + 32 + 128 + 256 << false << QStringList{kSign} << "ok" << 17 << 0 << false;
    // Earlier choices are not remembered: 433 falls to 17, and Sign then brings only the default
    // Basic256Sha256, giving 57.
    QTest::newRow("the new policies come back unchecked with Sign")
        << 16 + 1 + 32 + 128 + 256 << false << QStringList{kSign, kSign} << "ok" << 57 << 0 << true;
    QTest::newRow("Cancel after checking the new policies")
        << 34 << false << QStringList{kAes128, kAes256} << "cancel" << 0 << 0 << true;
    QTest::newRow("disabled SHA-256 policies cannot be clicked")
        << 32 + 2 + 128 + 256 << true << QStringList{kAes128, kAes256, kSha256} << "ok" << 34 << 0
        << true;
    // With all three SHA-256 policies off, 448 keeps only 64, and the fallback adds Basic128Rsa15
    // for 66.
    QTest::newRow("disabled new policies were the only secure ones")
        << 64 + 128 + 256 << true << none << "ok" << 66 << 0 << true;
    QTest::newRow("disabled new policy beside Basic256")
        << 32 + 4 + 128 << true << none << "ok" << 36 << 0 << true;
    QTest::newRow("disabled new policies stay off when Sign comes back")
        << 16 + 1 + 32 + 2 + 128 << true << QStringList{kSign, kSign, kAes128} << "ok" << 51 << 0
        << true;
}

void tst_SecurityDialog::couplingRules()
{
    QFETCH(int, flags);
    QFETCH(bool, disableSha256);
    QFETCH(QStringList, clicks);
    QFETCH(QString, finish);
    QFETCH(int, result);
    QFETCH(int, warnings);
    QFETCH(bool, securePoliciesEnabled);

    // Must exist before the dialog, because flags without a mode bit warn while it opens.
    RecordingMessagePresenter messages;
    SecurityConfigurationDialog dialog(nullptr, flags);
    if (disableSha256)
        dialog.disableBasic256Sha256();

    bool forced = false;
    // Registered before exec(), which blocks until the dialog closes; the clicks and checks run
    // inside that modal loop. A failing check returns from the lambda only, so the closing click
    // below is then skipped.
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            for (const QString& name : clicks)
                DialogDriver::clickCheckBox(box(&dialog, qPrintable(name)));

            // The invariants every click keeps.
            QCheckBox* modeNone = box(&dialog, kModeNone);
            const bool secureMode =
                box(&dialog, kSign)->isChecked() || box(&dialog, kSignE)->isChecked();
            QVERIFY(modeNone->isChecked() || secureMode);
            // Policy None mirrors mode None in both directions, even though its own box is
            // disabled.
            QCOMPARE(box(&dialog, kPolicyNone)->isChecked(), modeNone->isChecked());
            QCOMPARE(box(&dialog, k128)->isEnabled(), securePoliciesEnabled);
            QCOMPARE(box(&dialog, k256)->isEnabled(), securePoliciesEnabled);
            for (const char* name : kSha256Policies)
                QCOMPARE(box(&dialog, name)->isEnabled(), securePoliciesEnabled && !disableSha256);
            // A note is greyed out with its box.
            QCOMPARE(
                dialog.findChild<QLabel*>("m_pSecurityPolicyBasic128DeprecatedLabel")->isEnabled(),
                securePoliciesEnabled);
            QCOMPARE(
                dialog.findChild<QLabel*>("m_pSecurityPolicyBasic256DeprecatedLabel")->isEnabled(),
                securePoliciesEnabled);
            int securePoliciesChecked = 0;
            for (const char* name : kSecurePolicies)
                securePoliciesChecked += box(&dialog, name)->isChecked() ? 1 : 0;
            // Holds both ways: a secure mode has at least one secure policy, and without a secure
            // mode none stays checked.
            QCOMPARE(securePoliciesChecked > 0, secureMode);
            if (disableSha256) {
                const QString note =
                    QStringLiteral("\n(unsupported encryption on own certificate)");
                QCOMPARE(box(&dialog, kSha256)->text(), "Basic256Sha256" + note);
                QCOMPARE(box(&dialog, kAes128)->text(), "Aes128_Sha256_RsaOaep" + note);
                QCOMPARE(box(&dialog, kAes256)->text(), "Aes256_Sha256_RsaPss" + note);
                for (const char* name : kSha256Policies)
                    QVERIFY2(!box(&dialog, name)->isChecked(), name);
            }

            if (finish == QLatin1String("ok"))
                DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
            else if (finish == QLatin1String("cancel"))
                DialogDriver::clickButton(&dialog, QDialogButtonBox::Cancel);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        &forced);
    const int code = dialog.exec();

    QVERIFY(!forced);
    QCOMPARE(code, result);
    // Checked before the loop, which would pass without looking at anything if no warning had been
    // recorded.
    QCOMPARE(messages.boxes.size(), warnings);
    for (const RecordingMessagePresenter::Box& shown : messages.boxes) {
        QCOMPARE(shown.kind, CfgMessagePresenter::Warning);
        QCOMPARE(shown.text, kWarning);
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

// The expected texts are written out rather than translated here, so a missing or changed
// catalogue entry fails the German row.
void tst_SecurityDialog::deprecatedNotes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("unsupported");
    QTest::newRow("English")
        << "en"
        << "(deprecated)"
        << "Withdrawn by the OPC Foundation: this policy is no longer secure (SHA-1), and clients "
           "may refuse it."
        << "\n(unsupported encryption on own certificate)";
    QTest::newRow("German")
        << "de"
        << "(abgekündigt)"
        << "Von der OPC Foundation zurückgezogen: Diese Richtlinie gilt nicht mehr als sicher "
           "(SHA-1), und Clients lehnen sie womöglich ab."
        << "\n(Verschlüsselung vom eigenen Zertifikat nicht unterstützt)";
}

void tst_SecurityDialog::deprecatedNotes()
{
    QFETCH(QString, language);
    QFETCH(QString, note);
    QFETCH(QString, toolTip);
    QFETCH(QString, unsupported);

    const Language catalogue(language);
    QVERIFY(catalogue.loaded());
    // All six policies are checked, with Sign as the secure mode that keeps the five secure ones
    // available.
    SecurityConfigurationDialog dialog(nullptr, 16 + 1 + 32 + 2 + 4 + 8 + 128 + 256);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Exactly the two withdrawn policies carry a note, beside their box.
    const QList<QLabel*> notes = dialog.findChildren<QLabel*>(
        QRegularExpression(QStringLiteral("^m_pSecurityPolicy.*DeprecatedLabel$")));
    QCOMPARE(notes.size(), 2);
    const QPair<const char*, const char*> pairs[] = {
        {k128, "m_pSecurityPolicyBasic128DeprecatedLabel"},
        {k256, "m_pSecurityPolicyBasic256DeprecatedLabel"}};
    for (const auto& pair : pairs) {
        QCheckBox* policy = box(&dialog, pair.first);
        auto* label = dialog.findChild<QLabel*>(QLatin1String(pair.second));
        QVERIFY2(label, pair.second);
        QCOMPARE(label->text(), note);
        QCOMPARE(label->toolTip(), toolTip);
        QCOMPARE(policy->toolTip(), toolTip);
        // Both must have the same parent, because the position checks that follow compare
        // parent-relative coordinates.
        QCOMPARE(label->parentWidget(), policy->parentWidget());
        QVERIFY2(label->x() >= policy->geometry().right(), pair.second);
        // One pixel of tolerance absorbs the rounding of the centre when label and box differ in
        // height.
        QVERIFY2(qAbs(label->geometry().center().y() - policy->geometry().center().y()) <= 1,
                 pair.second);
    }
    // Has to run before the certificate note is switched on below: it covers the normal state, in
    // which only the withdrawn policies explain themselves.
    for (const char* name : kSha256Policies)
        QVERIFY2(box(&dialog, name)->toolTip().isEmpty(), name);

    // The three SHA-256 policies share the note of a weak own certificate.
    dialog.disableBasic256Sha256();
    for (const char* name : kSha256Policies)
        QVERIFY2(box(&dialog, name)->text().endsWith(unsupported), name);
    QCOMPARE(box(&dialog, kAes128)->text(), "Aes128_Sha256_RsaOaep" + unsupported);
}

void tst_SecurityDialog::formFitsItsTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("weakCertificate");
    for (const char* language : {"en", "de"}) {
        QTest::addRow("%s", language) << QString::fromLatin1(language) << false;
        QTest::addRow("%s, weak own certificate", language)
            << QString::fromLatin1(language) << true;
    }
}

void tst_SecurityDialog::formFitsItsTexts()
{
    QFETCH(QString, language);
    QFETCH(bool, weakCertificate);

    const Language catalogue(language);
    QVERIFY(catalogue.loaded());
    SecurityConfigurationDialog dialog(nullptr, 16 + 1 + 64 + 8);
    // Done before show(), so the first layout already has to make room for the longer two-line
    // texts.
    if (weakCertificate)
        dialog.disableBasic256Sha256();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Every box and note is shown whole, inside its group and the dialog.
    auto* group = dialog.findChild<QGroupBox*>("groupBox");
    QVERIFY(dialog.rect().contains(group->geometry()));
    QList<QWidget*> widgets;
    for (QCheckBox* b : dialog.findChildren<QCheckBox*>())
        widgets << b;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        widgets << l;
    // Nine check boxes and six labels. The count makes a newly added box or label fail here until
    // this number is updated.
    QCOMPARE(widgets.size(), 9 + 6);
    for (QWidget* w : widgets) {
        const QByteArray name = w->objectName().toLatin1();
        QVERIFY2(group->rect().contains(w->geometry()), name.constData());
        // A box whose text wraps is as tall as its width needs.
        if (w->hasHeightForWidth()) {
            // Wrapping text may be narrower than its size hint, so only the minimum width is
            // required, together with the height that the actual width calls for.
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), name.constData());
            QVERIFY2(w->height() >= w->heightForWidth(w->width()), name.constData());
            continue;
        }
        // Text that does not wrap needs its full size hint, or it would be cut off.
        QVERIFY2(w->width() >= w->sizeHint().width(), name.constData());
        QVERIFY2(w->height() >= w->sizeHint().height(), name.constData());
    }
    dialog.reject();
}

void tst_SecurityDialog::tabOrderRunsDownEachColumn()
{
    SecurityConfigurationDialog dialog(nullptr, 16 + 1 + 32 + 2);
    QStringList order;
    // Starting at mode None puts it at index 0, whatever widget heads the focus chain.
    QWidget* first = box(&dialog, kModeNone);
    QWidget* w = first;
    do {
        // The chain also contains widgets such as labels and the dialog itself; only check boxes
        // and push buttons are recorded.
        if (qobject_cast<QCheckBox*>(w))
            order << w->objectName();
        else if (auto* button = qobject_cast<QPushButton*>(w))
            order << button->text();
        // The focus chain is a ring, so the walk ends when it is back at the first box.
        w = w->nextInFocusChain();
    } while (w && w != first);
    QCOMPARE(order.mid(0, 9), (QStringList{kModeNone, kSign, kSignE, kPolicyNone, k128, k256,
                                           kSha256, kAes128, kAes256}));
    // The buttons follow the last policy.
    QCOMPARE(order.size(), 11);
}

// The test class is defined in a .cpp file, so its moc output has to be included after it for the
// Q_OBJECT code to be compiled.
TRV_TEST_MAIN(tst_SecurityDialog)
#include "tst_securitydialog.moc"
