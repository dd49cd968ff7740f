// "Names in the certificate...": the further names clients dial, edited in
// the certificate manager and named by the certificate it issues.
#include <CertificateNamesDialog.h>
#include <CertificatesManager.h>

#include "PublishedIdentity.h"
#include "RecordingMessagePresenter.h"
#include "StandInGenerator.h"
#include "TestCoreInterface.h"

#include <CertificateDetails.h>
#include <HostNames.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <TestMessages.h>

#include <memory>

// Tests the dialog for further certificate names at three levels: the check of a single name, the
// dialog driven through its widgets, and the whole way from the manager's button to the issued
// certificate. QtTest runs init() before and cleanup() after each data row, so no row sees the
// folders or boxes of another.
class tst_CertificateNamesDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void addAndRemove();
    void returnAddsWithoutClosing();
    void managerEditsAndIssuesTheNames();

private:
    // Finds a widget by its object name and type. findChild() returns null when nothing matches
    // and the callers dereference the result at once, so a renamed widget ends the run here.
    template <typename T> static T* child(QWidget* parent, const char* name)
    {
        return parent->findChild<T*>(QLatin1String(name));
    }
    // Enters a name as a user does. The field is cleared first because a refused name stays in it,
    // and typed keys would be appended to that text.
    static void add(CertificateNamesDialog& dialog, const QString& name)
    {
        auto* edit = child<QLineEdit>(&dialog, "m_pNameEdit");
        edit->clear();
        QTest::keyClicks(edit, name);
        child<QPushButton>(&dialog, "m_pAddButton")->click();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordingMessagePresenter> m_boxes;
    // What COMMONPROGRAMFILES held before the test; cleanup() puts it back.
    QByteArray m_savedCommonFiles;
};

void tst_CertificateNamesDialog::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_boxes.reset(new RecordingMessagePresenter);
    m_savedCommonFiles = qgetenv("COMMONPROGRAMFILES");
    qputenv("TRV_UA_KEY_PASSWORD", "secret-for-test");
}

// Undoes init(). The check for leftover dialogs comes last, when the test's own dialogs and
// manager, which are locals of the test function, have already been destroyed.
void tst_CertificateNamesDialog::cleanup()
{
    qputenv("COMMONPROGRAMFILES", m_savedCommonFiles);
    qunsetenv("TRV_UA_KEY_PASSWORD");
    m_boxes.reset();
    m_dir.reset();
    for (QWidget* widget : QApplication::topLevelWidgets())
        QVERIFY2(!qobject_cast<QDialog*>(widget), "a dialog outlived its test");
}

void tst_CertificateNamesDialog::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QString>("refusal"); // a part of it; empty: taken
    const struct
    {
        const char* name;
        const char* text;
        QStringList listed;
        const char* refusal;
    } rows[] = {
        {"a DNS name", "nat.example.com", {}, ""},
        {"a short name", "plant_7", {}, ""},
        {"an IPv4 address", "198.51.100.4", {}, ""},
        {"an IPv6 address", "2001:db8::10", {}, ""},
        {"empty", "", {}, "Enter a host name or an IP address."},
        {"a malformed address", "300.1.1.1", {}, "300.1.1.1 is not an IP address"},
        {"three numbers", "10.0.1", {}, "10.0.1 is not an IP address"},
        {"a blank inside", "plant 7", {}, "\"plant 7\" is neither a host name nor an IP address"},
        {"a URL", "opc.tcp://plant:4840", {}, "is neither a host name nor an IP address"},
        {"a leading dash", "-plant", {}, "is neither a host name nor an IP address"},
        {"a comma", "a,b", {}, "is neither a host name nor an IP address"},
        {"listed in another case", "NAT.example.com", {"nat.example.com"}, "in the list already"},
        {"listed in another form", "2001:db8:0:0::10", {"2001:db8::10"}, "in the list already"},
    };
    // An empty refusal text marks a name that has to be accepted; the other rows give a part of
    // the expected reason.
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.text) << row.listed
                                << QString::fromLatin1(row.refusal);
}

void tst_CertificateNamesDialog::refusals()
{
    QFETCH(QString, name);
    QFETCH(QStringList, listed);
    QFETCH(QString, refusal);
    // Needs no dialog object: the check takes the name and the list it would join, and an empty
    // reason means the name may be added.
    const QString reason = CertificateNamesDialog::refusalFor(name, listed);
    if (refusal.isEmpty())
        QVERIFY2(reason.isEmpty(), qPrintable(reason));
    else
        QVERIFY2(reason.contains(refusal), qPrintable(reason));
}

void tst_CertificateNamesDialog::addAndRemove()
{
    CertificateNamesDialog dialog({"nat.example.com"}, {"plant-7", "192.0.2.10"}, nullptr);
    auto* list = child<QListWidget>(&dialog, "m_pNamesList");
    auto* reason = child<QLabel>(&dialog, "m_pReasonLabel");
    QVERIFY(child<QLabel>(&dialog, "m_pFixedLabel")->text().contains("plant-7, 192.0.2.10"));
    QVERIFY(!child<QPushButton>(&dialog, "m_pRemoveButton")->isEnabled());

    // The blanks around the address are typed too; names() then holds it without them.
    add(dialog, " 198.51.100.4 ");
    QCOMPARE(dialog.names(), (QStringList{"nat.example.com", "198.51.100.4"}));
    QVERIFY(child<QLineEdit>(&dialog, "m_pNameEdit")->text().isEmpty());
    QVERIFY(reason->isHidden());

    // A bad name stays in the field with the reason beside it; the list keeps.
    add(dialog, "300.1.1.1");
    QCOMPARE(dialog.names(), (QStringList{"nat.example.com", "198.51.100.4"}));
    QVERIFY(!reason->isHidden());
    QVERIFY2(reason->text().contains("300.1.1.1 is not an IP address"), qPrintable(reason->text()));
    QCOMPARE(child<QLineEdit>(&dialog, "m_pNameEdit")->text(), QStringLiteral("300.1.1.1"));

    list->setCurrentRow(0);
    QVERIFY(child<QPushButton>(&dialog, "m_pRemoveButton")->isEnabled());
    child<QPushButton>(&dialog, "m_pRemoveButton")->click();
    QCOMPARE(dialog.names(), QStringList{"198.51.100.4"});
    QVERIFY(reason->isHidden());
}

void tst_CertificateNamesDialog::returnAddsWithoutClosing()
{
    CertificateNamesDialog dialog({}, {}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* edit = child<QLineEdit>(&dialog, "m_pNameEdit");
    edit->setFocus();
    QTest::keyClicks(edit, "alias.example.com");
    // In a dialog Return normally presses the default button. Here it must add the name, leave the
    // window open and leave result() at 0.
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), 0);
    QCOMPARE(dialog.names(), QStringList{"alias.example.com"});
    dialog.reject();
}

// The manager's button opens the dialog on the names the plug-in published;
// what it accepts is named in the certificate it issues at once.
void tst_CertificateNamesDialog::managerEditsAndIssuesTheNames()
{
    const QString pki = m_dir->filePath("PKI_SECURITY");
    for (const char* sub : {"own", "trusted", "rejected", "issuers", "crl"})
        QVERIFY(QDir().mkpath(pki + '/' + sub));
    const QString common = m_dir->filePath("common");
    StandInGenerator::install(common, StandInGenerator::Issues);
    TestCoreInterface core;
    publishServerIdentity(pki, QStringLiteral("urn:plant-7/Brantel/linkCOREHub/OpcUA/Line 1"),
                          {"plant-7"}, CertificateDetails::PolicyBasic256Sha256,
                          {"nat.example.com"});
    CertificatesManager manager(pki, QStringLiteral("Line 1"), &core, nullptr);

    auto* names = manager.findChild<QPushButton*>(QStringLiteral("m_pNamesButton"));
    QVERIFY(names);
    QCOMPARE(names->text(), QStringLiteral("N&ames in the certificate..."));
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    // names->click() does not return while the modal dialog is open, so the dialog is operated
    // from a timer that runs in its event loop.
    connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CertificateNamesDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before anything is clicked, as a further tick during the work below would
        // operate the dialog a second time.
        poll.stop();
        seen = dialog->names() == QStringList{"nat.example.com"};
        add(*dialog, "198.51.100.4");
        child<QDialogButtonBox>(dialog, "m_pButtonBox")->button(QDialogButtonBox::Ok)->click();
    });
    // Has to start before the click, which blocks until the dialog is closed.
    poll.start();
    // The names live in the certificate: OK issues the pair that names them.
    names->click();
    QVERIFY(seen);
    QVERIFY(manager.getCertificateRegenerationDetails().regenerated);
    // The new pair lies in staged and not in own, so the certificate is read from there under the
    // file name the manager reports.
    const CertificateDetails issued = CertificateDetails::fromFile(
        pki + "/staged/" + manager.getCertificateRegenerationDetails().certificateFileName);
    QVERIFY(issued.isCertificate());
    for (const QString& host : {QStringLiteral("plant-7"), QStringLiteral("nat.example.com"),
                                QStringLiteral("198.51.100.4"), HostNames::localHostName()})
        QVERIFY2(issued.namesHost(host), qPrintable(issued.hostNames().join(", ")));
}

TRV_TEST_MAIN(tst_CertificateNamesDialog)
#include "tst_certificatenamesdialog.moc"
