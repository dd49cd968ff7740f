// The security configuration dialog: its coupling rules, driven by clicks.
#include "DialogDriver.h"
#include "RecordingMessagePresenter.h"
#include "TestMessages.h"

#include <SecurityConfigurationDialog.h>
#include <UAServerSection.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>

namespace {
const char* const kModeNone = "m_pSecurityModeNoneCheckBox";
const char* const kSign = "m_pSecurityModeSignCheckBox";
const char* const kSignE = "m_pSecurityModeSignECheckBox";
const char* const kPolicyNone = "m_pSecurityPolicyNoneCheckBox";
const char* const k128 = "m_pSecurityPolicyBasic128CheckBox";
const char* const k256 = "m_pSecurityPolicyBasic256CheckBox";
const char* const kSha256 = "m_pSecurityPolicyBasic256Sha256CheckBox";

const QString kWarning =
    QStringLiteral("At least one of the security mode option has to be checked");

QCheckBox* box(QWidget* dialog, const char* name)
{
    return dialog->findChild<QCheckBox*>(QLatin1String(name));
}
} // namespace

class tst_SecurityDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void form();
    void couplingRules_data();
    void couplingRules();
};

void tst_SecurityDialog::cleanup()
{
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a widget outlived its test");
}

void tst_SecurityDialog::form()
{
    SecurityConfigurationDialog dialog(nullptr, 17);
    QCOMPARE(dialog.objectName(), QStringLiteral("SecurityCfgDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Security Configuration"));
    QCOMPARE(dialog.onlineHelpKey(), 2260);
    QCOMPARE(dialog.minimumSize(), QSize(650, 270));
    for (const char* name : {kModeNone, kSign, kSignE, kPolicyNone, k128, k256, kSha256})
        QVERIFY2(box(&dialog, name), name);
    QVERIFY(!box(&dialog, kPolicyNone)->isEnabled());
    QCOMPARE(box(&dialog, kSha256)->text(), QStringLiteral("Basic256Sha256"));
}

void tst_SecurityDialog::couplingRules_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("disableSha256");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("finish"); // ok, cancel or escape
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<bool>("securePoliciesEnabled");

    const QStringList none;
    QTest::newRow("None/None only") << 17 << false << none << "ok" << 17 << 0 << false;
    QTest::newRow("checking Sign adds Basic128Rsa15")
        << 17 << false << QStringList{kSign} << "ok" << 51 << 0 << true;
    QTest::newRow("policy None bit without mode None is dropped")
        << 32 + 1 + 2 << false << none << "ok" << 34 << 0 << true;
    QTest::newRow("the only secure policy is checked again at once")
        << 34 << false << QStringList{k128} << "ok" << 34 << 0 << true;
    QTest::newRow("unchecking the only mode warns and falls back to None")
        << 34 << false << QStringList{kSign} << "ok" << 17 << 1 << false;
    QTest::newRow("unchecking mode None beside Sign unchecks policy None")
        << 51 << false << QStringList{kModeNone} << "ok" << 34 << 0 << true;
    QTest::newRow("no mode bit warns while opening")
        << 0 << false << none << "ok" << 17 << 1 << false;
    QTest::newRow("policy bits without a secure mode are dropped")
        << 16 + 1 + 2 + 4 + 8 << false << none << "ok" << 17 << 0 << false;
    QTest::newRow("Sign and encrypt with two policies")
        << 64 + 4 + 8 << false << none << "ok" << 76 << 0 << true;
    QTest::newRow("from Sign to Sign and encrypt")
        << 34 << false << QStringList{kSignE, kSign} << "ok" << 66 << 0 << true;
    QTest::newRow("adding Basic256Sha256")
        << 34 << false << QStringList{kSha256} << "ok" << 42 << 0 << true;
    QTest::newRow("Cancel after changes")
        << 17 << false << QStringList{kSign, k256} << "cancel" << 0 << 0 << true;
    QTest::newRow("Escape") << 51 << false << none << "escape" << 0 << 0 << true;
    QTest::newRow("disabled Basic256Sha256 cannot be clicked")
        << 16 + 1 + 32 + 2 + 8 << true << QStringList{kSha256} << "ok" << 51 << 0 << true;
    QTest::newRow("disabled Basic256Sha256 stays off when Sign comes back")
        << 16 + 1 + 32 + 2 + 8 << true << QStringList{kSign, kSign, kSha256} << "ok" << 51 << 0
        << true;
    // Switching off the only secure policy falls back to Basic128Rsa15, so the
    // secure mode never ends up paired with nothing.
    QTest::newRow("disabled Basic256Sha256 was the only secure policy")
        << 32 + 8 << true << none << "ok" << 34 << 0 << true;
    QTest::newRow("disabled Basic256Sha256 beside Basic256")
        << 64 + 4 + 8 << true << none << "ok" << 68 << 0 << true;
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

    RecordingMessagePresenter messages;
    SecurityConfigurationDialog dialog(nullptr, flags);
    if (disableSha256)
        dialog.disableBasic256Sha256();

    bool forced = false;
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
            QCOMPARE(box(&dialog, kPolicyNone)->isChecked(), modeNone->isChecked());
            QCOMPARE(box(&dialog, k128)->isEnabled(), securePoliciesEnabled);
            QCOMPARE(box(&dialog, k256)->isEnabled(), securePoliciesEnabled);
            QCOMPARE(box(&dialog, kSha256)->isEnabled(), securePoliciesEnabled && !disableSha256);
            if (!secureMode) {
                QVERIFY(!box(&dialog, k128)->isChecked());
                QVERIFY(!box(&dialog, k256)->isChecked());
                QVERIFY(!box(&dialog, kSha256)->isChecked());
            }
            if (disableSha256) {
                QVERIFY(!box(&dialog, kSha256)->isChecked());
                QCOMPARE(box(&dialog, kSha256)->text(),
                         QStringLiteral("Basic256Sha256\n(unsupported encryption on own "
                                        "certificate)"));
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
    QCOMPARE(messages.boxes.size(), warnings);
    for (const RecordingMessagePresenter::Box& shown : messages.boxes) {
        QCOMPARE(shown.kind, CfgMessagePresenter::Warning);
        QCOMPARE(shown.text, kWarning);
        QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
}

TRV_TEST_MAIN(tst_SecurityDialog)
#include "tst_securitydialog.moc"
