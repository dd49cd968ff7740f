// The discovery registration dialog: URL and certificate of the discovery server.
#include "DialogDriver.h"
#include "RecordingMessagePresenter.h"
#include "TestCoreInterface.h"
#include "TestMessages.h"

#include <DiscoverySettingsDialog.h>
#include <FileDialog.h>

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The untranslated source text, as this test installs no translator. The line break is part of the
// message.
const QString kQuestion = QStringLiteral(
    "The local server application will not be registered to discovery server unless a valid "
    "Discovery Server Url is provided.\nAre you sure you want to continue?");
// Handed to the dialog beside the element, not inside it. The blank in the last part has to show
// up unchanged in the field.
const QString kProfile = QStringLiteral("urn:plant1:4840:Line 3");

QLineEdit* edit(QWidget* dialog, const char* name)
{
    // Searches the whole child tree by object name and gives null when no line edit has that name.
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

QLineEdit* url(QWidget* d)
{
    return edit(d, "m_pDiscoveryUrlLineEdit");
}
QLineEdit* certificate(QWidget* d)
{
    return edit(d, "m_pDiscoveryCertifLineEdit");
}
QLineEdit* profile(QWidget* d)
{
    return edit(d, "m_pDiscoveryProfileLineEdit");
}

QDomElement parse(QDomDocument& document, const QString& xml)
{
    // The caller owns the document, so the tree behind the returned element outlives this call.
    // Malformed XML gives a null element.
    if (!document.setContent(xml))
        return QDomElement();
    return document.documentElement();
}
} // namespace

// Runs the dialog on small DiscoveryRegistration elements and checks both the value of exec() and
// what was written to the element. The results tell three cases apart: 0 after Cancel, 1 after an
// OK that leaves the element as it was, 2 after an OK that changes it. User actions are registered
// with whenModal() before exec(), because exec() returns only once the dialog is closed. init()
// and cleanup() frame each test and each data row with a fresh core and a file chooser handler
// that reports a failure when called.
class tst_DiscoveryDialog : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void form();
    void okWithoutEdits_data();
    void okWithoutEdits();
    void emptyUrlQuestion();
    void emptyUrlQuestionOnEmptyElement();
    void blankUrlIsNotEmpty();
    void browse_data();
    void browse();
    void profileIsNeverStored();
    void nullElement();

private:
    // Set by init() and put back by cleanup(). Tests that install their own handler need not save
    // anything.
    FileDialog::Handler m_previousHandler;
    TestCoreInterface m_core;
};

void tst_DiscoveryDialog::init()
{
    // browse() changes fields of the shared core, so each test and row starts from a default one.
    m_core = TestCoreInterface();
    m_previousHandler =
        FileDialog::setHandler([](QWidget*, const QString&, const QString&, const QString&) {
            // qFail() records the failure but does not leave the lambda, so an empty name, meaning
            // no pick, still has to be returned.
            QTest::qFail("unexpected file dialog", __FILE__, __LINE__);
            return QString();
        });
}

void tst_DiscoveryDialog::cleanup()
{
    // This also drops the handler of browse(), which refers to local variables of a function that
    // has already returned.
    FileDialog::setHandler(m_previousHandler);
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a widget outlived its test");
}

void tst_DiscoveryDialog::form()
{
    QDomDocument document;
    // 10 + 200 + 17 = 227 characters, a long URL to show where the field puts its cursor.
    const QString longUrl = "opc.tcp://" + QString(200, QLatin1Char('a')) + ":4840/UADiscovery";
    DiscoverySettingsDialog dialog(
        &m_core, nullptr,
        parse(document, "<DiscoveryRegistration DiscoveryServerEndPoint='" + longUrl + "'/>"),
        kProfile);
    QCOMPARE(dialog.objectName(), QStringLiteral("DiscoveryRegistration"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Discovery Server Registration"));
    QCOMPARE(dialog.onlineHelpKey(), 2263);
    // Equal minimum and maximum make the size fixed.
    QCOMPARE(dialog.minimumSize(), QSize(600, 245));
    QCOMPARE(dialog.maximumSize(), QSize(600, 245));
    QCOMPARE(url(&dialog)->text(), longUrl);
    // setText() alone would leave the cursor at the end. Position 0 makes the start of a long URL
    // visible.
    QCOMPARE(url(&dialog)->cursorPosition(), 0);
    QCOMPARE(profile(&dialog)->text(), kProfile);
    QVERIFY(profile(&dialog)->isReadOnly());
    // The certificate can't be typed; it changes through the browse button, see browse().
    QVERIFY(certificate(&dialog)->isReadOnly());
}

void tst_DiscoveryDialog::okWithoutEdits_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<int>("result");
    // OK writes both attributes back with the values they had, so the element's text stays the
    // same and the result is 1.
    QTest::newRow("both attributes present: unchanged although written again")
        << "<DiscoveryRegistration Enabled='true' DiscoveryServerEndPoint='opc.tcp://lds:4840' "
           "DiscoveryServerCertificate='/certs/lds.der'/>"
        << 1;
    // OK writes the empty certificate field as a new attribute. The element's text differs from
    // before, so the result is 2 although the user edited nothing.
    QTest::newRow("certificate attribute missing: now present")
        << "<DiscoveryRegistration DiscoveryServerEndPoint='opc.tcp://lds:4840'/>" << 2;
}

void tst_DiscoveryDialog::okWithoutEdits()
{
    QFETCH(QString, xml);
    QFETCH(int, result);
    QDomDocument document;
    const QDomElement element = parse(document, xml);
    RecordingMessagePresenter messages;
    DiscoverySettingsDialog dialog(&m_core, nullptr, element, kProfile);
    bool forced = false;
    DialogDriver::whenModal(
        &dialog, [&]() { DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok); }, &forced);
    QCOMPARE(dialog.exec(), result);
    QVERIFY(!forced);
    // The URL is filled in, so OK asks nothing.
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(element.attribute("DiscoveryServerEndPoint"), QStringLiteral("opc.tcp://lds:4840"));
    // attribute() returns an empty string for a missing attribute as well, so only hasAttribute()
    // shows that it was written.
    QVERIFY(element.hasAttribute("DiscoveryServerCertificate"));
}

void tst_DiscoveryDialog::emptyUrlQuestion()
{
    QDomDocument document;
    const QDomElement element =
        parse(document, "<DiscoveryRegistration DiscoveryServerEndPoint='opc.tcp://lds:4840' "
                        "DiscoveryServerCertificate='/certs/lds.der'/>");
    // The element as text, to prove later that the refused OK wrote nothing at all.
    const QString before = DiscoverySettingsDialog::elementText(element);
    RecordingMessagePresenter messages;
    // One answer for each press of OK, used in this order: the first keeps the dialog open, the
    // second lets it close.
    messages.answers = {QMessageBox::No, QMessageBox::Yes};
    DiscoverySettingsDialog dialog(&m_core, nullptr, element, kProfile);
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            // Only the URL is emptied. The certificate stays, so a later change of it would be the
            // dialog's doing.
            DialogDriver::clearLineEdit(url(&dialog));
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
            // No: the dialog stays open, the fields as they were, nothing written.
            QVERIFY(dialog.isVisible());
            QCOMPARE(messages.boxes.size(), 1);
            QCOMPARE(url(&dialog)->text(), QString());
            QCOMPARE(certificate(&dialog)->text(), QStringLiteral("/certs/lds.der"));
            QCOMPARE(profile(&dialog)->text(), kProfile);
            // This has to be checked in here, between the two presses: once exec() has returned,
            // the second OK has written the element.
            QCOMPARE(DiscoverySettingsDialog::elementText(element), before);
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
        },
        &forced);
    // The endpoint went from a URL to an empty string, which counts as a change.
    QCOMPARE(dialog.exec(), 2);
    QVERIFY(!forced);
    QCOMPARE(messages.texts(), (QStringList{kQuestion, kQuestion}));
    for (const RecordingMessagePresenter::Box& shown : messages.boxes) {
        QCOMPARE(shown.kind, CfgMessagePresenter::Warning);
        QCOMPARE(shown.buttons, QMessageBox::Yes | QMessageBox::No);
        // Yes as the default is also what the recorder answers when a test gives it no answers.
        QCOMPARE(shown.defaultButton, QMessageBox::Yes);
    }
    // An emptied URL is stored as an empty attribute; the attribute is not removed.
    QVERIFY(element.hasAttribute("DiscoveryServerEndPoint"));
    QCOMPARE(element.attribute("DiscoveryServerEndPoint"), QString());
    QCOMPARE(element.attribute("DiscoveryServerCertificate"), QStringLiteral("/certs/lds.der"));
}

void tst_DiscoveryDialog::emptyUrlQuestionOnEmptyElement()
{
    QDomDocument document;
    // Both attributes are present and empty, so an accepted OK writes the same values again.
    const QDomElement element = parse(document, "<DiscoveryRegistration "
                                                "DiscoveryServerEndPoint='' "
                                                "DiscoveryServerCertificate=''/>");
    RecordingMessagePresenter messages; // answers with the default, Yes
    DiscoverySettingsDialog dialog(&m_core, nullptr, element, kProfile);
    bool forced = false;
    DialogDriver::whenModal(
        &dialog, [&]() { DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok); }, &forced);
    // The question and the result are independent: it was asked and answered with Yes, yet nothing
    // changed, so the result is 1 and not 2.
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(!forced);
    QCOMPARE(messages.texts(), QStringList{kQuestion});
}

void tst_DiscoveryDialog::blankUrlIsNotEmpty()
{
    QDomDocument document;
    const QDomElement element = parse(document, "<DiscoveryRegistration "
                                                "DiscoveryServerCertificate=''/>");
    RecordingMessagePresenter messages;
    DiscoverySettingsDialog dialog(&m_core, nullptr, element, kProfile);
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            // Two blanks. The URL is not trimmed for the check, so it counts as filled in and no
            // question comes.
            QTest::keyClicks(url(&dialog), "  ");
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
        },
        &forced);
    // The endpoint attribute was missing and is now there, so the result is 2. The blanks are
    // stored as typed.
    QCOMPARE(dialog.exec(), 2);
    QVERIFY(!forced);
    QVERIFY(messages.boxes.isEmpty());
    QCOMPARE(element.attribute("DiscoveryServerEndPoint"), QStringLiteral("  "));
}

namespace {

// One row of browse() as a single column. The strings are literals, so the pointers stay valid
// when QTest copies the row.
struct BrowseRow
{
    int startResult;            // what the host answers for its browse folder (0: it names one)
    const char* expectedFolder; // where the chooser starts; empty: the current folder
    const char* picked;         // what the user picks; empty: the chooser was closed
    bool ok;                    // OK, else Cancel
    int result;                 // the dialog's result
    const char* stored;         // DiscoveryServerCertificate afterwards (native separators)
};

} // namespace
// Needed for BrowseRow as a QTest column. It has to stand in the global namespace and before the
// first addColumn<BrowseRow>().
Q_DECLARE_METATYPE(BrowseRow)

void tst_DiscoveryDialog::browse_data()
{
    QTest::addColumn<BrowseRow>("row");
    QTest::newRow("the host names the start folder")
        << BrowseRow{0, "/srv/certs", "C:/certs/lds.der", true, 2, "C:/certs/lds.der"};
    // browse() sets the core's folder in this row too, so it is the non-zero answer that makes the
    // dialog fall back to the current folder.
    QTest::newRow("the host has none: current folder")
        << BrowseRow{1, "", "C:/certs/lds.der", true, 2, "C:/certs/lds.der"};
    // The pick takes effect with OK only.
    QTest::newRow("Cancel after a pick")
        << BrowseRow{0, "/srv/certs", "/new/lds.der", false, 0, "/old/lds.der"};
    // The old path is written back unchanged, so OK gives 1.
    QTest::newRow("chooser closed without a file")
        << BrowseRow{0, "/srv/certs", "", true, 1, "/old/lds.der"};
}

// Browse opens the chooser on the dialog where the host says; what it picks
// shows in the field and is stored with OK; no pick changes nothing.
void tst_DiscoveryDialog::browse()
{
    QFETCH(BrowseRow, row);
    m_core.browseStartResult = row.startResult;
    m_core.browseStartDirectory = QStringLiteral("/srv/certs");
    // Tests the first character: an empty literal means the current folder, which is known only at
    // run time.
    const QString expectedFolder =
        *row.expectedFolder ? QString::fromUtf8(row.expectedFolder) : QDir::currentPath();
    QStringList asked;
    QWidget* askedParent = nullptr;
    // Replaces the failing handler of init(). The returned handler can be ignored, as
    // m_previousHandler already holds the one to restore.
    FileDialog::setHandler([&](QWidget* parent, const QString& caption, const QString& directory,
                               const QString& filter) {
        askedParent = parent;
        asked << caption << directory << filter;
        return QString::fromUtf8(row.picked);
    });

    QDomDocument document;
    const QDomElement element =
        parse(document, "<DiscoveryRegistration DiscoveryServerEndPoint='opc.tcp://lds:4840' "
                        "DiscoveryServerCertificate='/old/lds.der'/>");
    const QString before = DiscoverySettingsDialog::elementText(element);
    DiscoverySettingsDialog dialog(&m_core, nullptr, element, kProfile);
    // On Windows "C:/certs/lds.der" becomes "C:\certs\lds.der"; elsewhere the path stays as it is.
    const QString shown =
        QDir::toNativeSeparators(QString::fromUtf8(*row.picked ? row.picked : "/old/lds.der"));
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            QTest::mouseClick(dialog.findChild<QPushButton*>("m_pDiscoveryCertifPushButton"),
                              Qt::LeftButton);
            // The pick shows at once, before OK. Without a pick the field keeps the text from the
            // element.
            QCOMPARE(certificate(&dialog)->text(),
                     *row.picked ? shown : QStringLiteral("/old/lds.der"));
            DialogDriver::clickButton(&dialog,
                                      row.ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        },
        &forced);
    QCOMPARE(dialog.exec(), row.result);
    QVERIFY(!forced);
    QCOMPARE(askedParent, &dialog);
    // Exactly one group of three, so the chooser opened once.
    QCOMPARE(asked, (QStringList{"Select Certificate", expectedFolder, "*.der"}));
    // After Cancel the whole element has to be as before, not just the certificate.
    if (row.result == 0)
        QCOMPARE(DiscoverySettingsDialog::elementText(element), before);
    QCOMPARE(element.attribute("DiscoveryServerCertificate"),
             QDir::toNativeSeparators(QString::fromUtf8(row.stored)));
}

void tst_DiscoveryDialog::profileIsNeverStored()
{
    QDomDocument document;
    const QDomElement element = parse(document, "<DiscoveryRegistration/>");
    DiscoverySettingsDialog dialog(&m_core, nullptr, element, kProfile);
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            // The field is read-only, so the keys have no effect.
            QTest::keyClicks(profile(&dialog), "typed");
            QCOMPARE(profile(&dialog)->text(), kProfile);
            QTest::keyClicks(url(&dialog), "opc.tcp://lds:4840");
            DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
        },
        &forced);
    QCOMPARE(dialog.exec(), 2);
    QVERIFY(!forced);
    // The two are the endpoint and the certificate; a stored profile would make a third.
    QCOMPARE(element.attributes().count(), 2);
    QCOMPARE(element.attribute("DiscoveryServerEndPoint"), QStringLiteral("opc.tcp://lds:4840"));
    QCOMPARE(element.attribute("DiscoveryServerCertificate"), QString());
}

void tst_DiscoveryDialog::nullElement()
{
    RecordingMessagePresenter messages;
    DiscoverySettingsDialog dialog(&m_core, nullptr, QDomElement(), kProfile);
    QCOMPARE(url(&dialog)->text(), QString());
    bool forced = false;
    DialogDriver::whenModal(
        &dialog, [&]() { DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok); }, &forced);
    // Setting attributes on a null QDomElement has no effect, so even an accepted OK finds nothing
    // changed and gives 1.
    QCOMPARE(dialog.exec(), 1);
    QVERIFY(!forced);
    QCOMPARE(messages.texts(), QStringList{kQuestion});
}

TRV_TEST_MAIN(tst_DiscoveryDialog)
#include "tst_discoverydialog.moc"
