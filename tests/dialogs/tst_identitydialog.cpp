// The server identity dialog: what clients see, derived from Identity.
#include "DialogDriver.h"
#include "TestMessages.h"

#include <ServerIdentityInfo.h>

#include <QApplication>
#include <QDomDocument>
#include <QLineEdit>
#include <QTest>

namespace {
// Reads a field by its object name. The name has to exist in the form, because the pointer is used
// without a check.
QString text(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name))->text();
}
} // namespace

// The data rows feed Identity elements to the dialog and compare the name, the two URIs and the
// endpoint built from them. The other slots show that the form is read-only and that closing it
// leaves the document as it was.
class tst_IdentityDialog : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void form();
    void texts_data();
    void texts();
    void nothingChanges_data();
    void nothingChanges();
};

void tst_IdentityDialog::cleanup()
{
    QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a widget outlived its test");
}

void tst_IdentityDialog::form()
{
    // The form's fixed properties need no data, so a null element will do.
    ServerIdentityInfo dialog(nullptr, QDomElement());
    QCOMPARE(dialog.objectName(), QStringLiteral("ServerIdentityDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Server Identity"));
    QCOMPARE(dialog.onlineHelpKey(), 2259);
    QCOMPARE(dialog.size(), QSize(600, 280));
    // Runs over whatever line edits the form has, so a field added later is covered too. The
    // object name in the failure text tells which one is editable.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
}

void tst_IdentityDialog::texts_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("serverUri");
    QTest::addColumn<QString>("productUri");
    QTest::addColumn<QString>("endpoint");

    QTest::newRow("shown as stored, blanks included")
        << "<Identity UAServerName='Line 3' UAServerHostName='plant1' UAServerPort='4840' "
           "UAServerEndPointSuffix='ua'/>"
        << "Line 3"
        << "urn:plant1/Brantel/linkCOREHub/OpcUA/Line 3"
        << "urn:plant1/Brantel/Products/linkCOREHub/OpcUA/Line 3"
        << "opc.tcp://plant1:4840/ua";
    QTest::newRow("all attributes missing") << "<Identity/>"
                                            << ""
                                            << "urn:/Brantel/linkCOREHub/OpcUA/"
                                            << "urn:/Brantel/Products/linkCOREHub/OpcUA/"
                                            << "opc.tcp://:/";
    // If the values were filled in one after the other with chained arg() calls, the %1 inside the
    // host pl%1ant would be taken for a placeholder of the next value. Each value must appear
    // literally, even a port that consists of %1 alone.
    QTest::newRow("percent markers inside values are not filled again")
        << "<Identity UAServerName='N%2' UAServerHostName='pl%1ant' UAServerPort='%1' "
           "UAServerEndPointSuffix='s%3'/>"
        << "N%2"
        << "urn:pl%1ant/Brantel/linkCOREHub/OpcUA/N%2"
        << "urn:pl%1ant/Brantel/Products/linkCOREHub/OpcUA/N%2"
        << "opc.tcp://pl%1ant:%1/s%3";
}

void tst_IdentityDialog::texts()
{
    QFETCH(QString, xml);
    QFETCH(QString, name);
    QFETCH(QString, serverUri);
    QFETCH(QString, productUri);
    QFETCH(QString, endpoint);

    QDomDocument document;
    QVERIFY(document.setContent(xml));
    ServerIdentityInfo dialog(nullptr, document.documentElement());
    QCOMPARE(text(&dialog, "m_pServerNameLineEdit"), name);
    QCOMPARE(text(&dialog, "m_pServerUriLineEdit"), serverUri);
    QCOMPARE(text(&dialog, "m_pProductUriLineEdit"), productUri);
    QCOMPARE(text(&dialog, "m_pServerEndpointLineEdit"), endpoint);
    // QLineEdit ends up with the cursor behind the text after setText(), so 0 shows that the
    // dialog sets it back and long URIs are visible from the start.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        QCOMPARE(edit->cursorPosition(), 0);
}

void tst_IdentityDialog::nothingChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("OK") << "ok";
    QTest::newRow("Escape") << "escape";
}

void tst_IdentityDialog::nothingChanges()
{
    QFETCH(QString, how);
    QDomDocument document;
    QVERIFY(document.setContent(QStringLiteral(
        "<Identity UAServerName='Line 3' UAServerHostName='plant1' UAServerPort='4840'/>")));
    // The whole document is compared later, so an attribute added or rewritten anywhere in it
    // would be found.
    const QString before = document.toString();
    ServerIdentityInfo dialog(nullptr, document.documentElement());
    bool forced = false;
    DialogDriver::whenModal(
        &dialog,
        [&]() {
            QLineEdit* edit = dialog.findChild<QLineEdit*>("m_pServerNameLineEdit");
            // The keys are sent to the field itself; being read-only, it has to ignore them.
            QTest::keyClicks(edit, "typed");
            QCOMPARE(edit->text(), QStringLiteral("Line 3"));
            if (how == QLatin1String("ok"))
                DialogDriver::clickButton(&dialog, QDialogButtonBox::Ok);
            else
                QTest::keyClick(&dialog, Qt::Key_Escape);
        },
        &forced);
    // The result is not compared, as the two rows close the dialog in different ways. What counts
    // is that the document stays the same.
    dialog.exec();
    QVERIFY(!forced);
    QCOMPARE(document.toString(), before);
}

TRV_TEST_MAIN(tst_IdentityDialog)
#include "tst_identitydialog.moc"
