// The rest of our product utility layer: message box and file dialog seams,
// the plug-in data store, certificates, outside programs, settings.
#include <CfgDialog.h>
#include <CfgFileDialog.h>
#include <CfgMessageBox.h>
#include <CfgOnlineHelp.h>
#include <ConfigRepository.h>
#include <PkiCertificate.h>
#include <ProcessInfo.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>

#include "RecordingMessagePresenter.h"
#include "TestCertificates.h"

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <TestMessages.h>

// Each test covers one utility and there are no shared members. The dialog handlers and
// environment variables they set belong to the whole process, though, so each test puts them back
// or clears them at its end; one that did not would change the tests after it.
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
    void renewalDays_data();
    void renewalDays();
    void processStartTime();
    void dialogGrowsToItsTexts();
    void onlineHelp_data();
    void onlineHelp();
};

// A RecordingMessagePresenter receives the message boxes for as long as it lives: it records them
// and supplies the answers, so no window waits for a click.
void tst_ProductLayer::messageBoxesGoThroughPresenter()
{
    {
        RecordingMessagePresenter boxes;
        CfgMessageBox::ShowError("e");
        CfgMessageBox::ShowWarning("w");
        // The queued answer is used up by the next question, "q". For "q2" the queue is empty and
        // the default button comes back, which is Yes.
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
            // Presenters nest: the inner one takes over while its block runs, and at the end of
            // the block the boxes go to the outer one again.
            RecordingMessagePresenter inner;
            CfgMessageBox::ShowError("inner");
            QCOMPARE(inner.texts(), QStringList{"inner"});
        }
        CfgMessageBox::ShowError("outer again");
        QCOMPARE(boxes.boxes.last().text, QStringLiteral("outer again"));
    }
}

// Replaces the three kinds of file dialog by functions, one setter for each kind. Each setter
// returns the handler it replaced, which is used here to put it back.
void tst_ProductLayer::fileDialogHandler()
{
    QString seenCaption;
    // The lambda holds references to local variables, so it must not stay installed when this
    // function returns.
    auto previous = CfgFileDialog::setHandler(
        [&](QWidget*, const QString& caption, const QString&, const QString& filter) {
            // Caption and filter are joined so that one comparison shows both were passed on.
            seenCaption = caption + "|" + filter;
            return QStringLiteral("/picked.der");
        });
    QCOMPARE(CfgFileDialog::getOpenFileName(nullptr, "Select", ".", "*.der"),
             QStringLiteral("/picked.der"));
    QCOMPARE(seenCaption, QStringLiteral("Select|*.der"));
    CfgFileDialog::setHandler(previous);

    // Saving: the suggestion goes in, the chosen filter comes back.
    QString suggested;
    auto previousSave =
        CfgFileDialog::setSaveHandler([&](QWidget*, const QString&, const QString& directory,
                                          const QString& filter, QString* selectedFilter) {
            suggested = directory;
            *selectedFilter = filter.split(";;").last();
            return QStringLiteral("/saved.pem");
        });
    // Starts as the DER filter, so the change to "PEM (*.pem)", the last of the two filters, can
    // only come from the handler writing through the pointer.
    QString selected = QStringLiteral("DER (*.der)");
    QCOMPARE(CfgFileDialog::getSaveFileName(nullptr, "Save", "/out/cert.der",
                                            "DER (*.der);;PEM (*.pem)", &selected),
             QStringLiteral("/saved.pem"));
    QCOMPARE(suggested, QStringLiteral("/out/cert.der"));
    QCOMPARE(selected, QStringLiteral("PEM (*.pem)"));
    // The setter returns the handler that was in place, the lambda above. A null result would mean
    // it had not been installed.
    QVERIFY(CfgFileDialog::setSaveHandler(previousSave));

    auto previousFiles = CfgFileDialog::setFilesHandler(
        [](QWidget*, const QString&, const QString&, const QString&) {
            return QStringList{"/a.pem", "/b.der"};
        });
    QCOMPARE(CfgFileDialog::getOpenFileNames(nullptr, "Open", ".", "*"),
             (QStringList{"/a.pem", "/b.der"}));
    QVERIFY(CfgFileDialog::setFilesHandler(previousFiles));
}

// Checks the single shared store of plug-in values, which are kept by plug-in name and key
// together.
void tst_ProductLayer::repository()
{
    ConfigRepository* repo = ConfigRepository::Instance();
    QCOMPARE(ConfigRepository::Instance(), repo);
    // Connected before the first value is set, since a spy counts only the signals sent after its
    // creation.
    QSignalSpy spy(repo, &ConfigRepository::pluginDataChanged);
    repo->setPluginData("TRV_DD_UAServer", "ServerEndpoint", "opc.tcp://h:4840/x");
    QCOMPARE(repo->pluginData("TRV_DD_UAServer", "ServerEndpoint"),
             QStringLiteral("opc.tcp://h:4840/x"));
    // The same key under another plug-in's name is not found.
    QVERIFY(!repo->hasPluginData("Other", "ServerEndpoint"));
    // One value set, one signal; reading sends none.
    QCOMPARE(spy.count(), 1);
    // Setting an empty string does not remove the entry: pluginData() is empty afterwards, but
    // hasPluginData() still says true. That is how an emptied value is told from one never set.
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

// Writes a generated certificate of the given key size to a file and reads the size back, then
// tries files that hold no certificate.
void tst_ProductLayer::certificateKeySize()
{
    QFETCH(int, bits);
    QTemporaryDir dir;
    QFile file(dir.filePath("c.der"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    TestCertificates::Profile spec;
    spec.keyBits = bits;
    file.write(TestCertificates::der(spec));
    // Closed so that all bytes are on disk before the file is opened again by its name.
    file.close();
    PkiCertificate* cert = PkiCertificate::fromDERFile(file.fileName());
    QVERIFY(cert);
    QCOMPARE(cert->getPublicKeySize(), bits);
    // The caller owns the returned certificate and has to delete it.
    delete cert;

    QFile garbage(dir.filePath("g.der"));
    QVERIFY(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a certificate");
    garbage.close();
    // A file that cannot be parsed and one that does not exist give the same answer, a null
    // pointer.
    QVERIFY(!PkiCertificate::fromDERFile(garbage.fileName()));
    QVERIFY(!PkiCertificate::fromDERFile(dir.filePath("missing.der")));
}

void tst_ProductLayer::processRunner_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    // printf repeats its format for each argument, so three whole arguments give three pieces,
    // each followed by "|". A split "a b" would give four.
    QTest::newRow("arguments arrive whole")
        << "printf '%s|' \"$@\"" << true << 0 << QByteArray("a b|$(x)|;|");
    QTest::newRow("exit code") << "exit 7" << true << 7 << QByteArray();
    // The -1 is only a filler: for a run that did not finish, the test does not compare the exit
    // code.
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
    // The word after the script becomes "$0", so "sh" fills that place and "$@" begins with "a b".
    const ProcessRunner::Result result =
        ProcessRunner::run("/bin/sh", {"-c", script, "sh", "a b", "$(x)", ";"}, 1000);
    QVERIFY(result.started);
    QCOMPARE(result.finished, finished);
    if (finished) {
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.standardOutput, output);
    } else {
        // 15 seconds lie between the deadline of one second and the 20 seconds of the sleep, which
        // leaves room for a slow machine and still shows that the sleep was cut short.
        QVERIFY(timer.elapsed() < 15000); // killed, not waited for
    }
    QVERIFY(!ProcessRunner::run("/nonexistent/program", {}, 1000).started);
}

// Goes through the variable unset, empty and filled. The results differ between calls, so the
// password has to be read afresh each time and not kept from the first call.
void tst_ProductLayer::keyPassword()
{
    qunsetenv("TRV_UA_KEY_PASSWORD");
    const QString builtIn = ProductSettings::privateKeyPassword();
    QVERIFY(!builtIn.isEmpty());
    QVERIFY(!builtIn.contains(' '));
    qputenv("TRV_UA_KEY_PASSWORD", "");
    // An empty variable counts as unset and does not lead to an empty password.
    QCOMPARE(ProductSettings::privateKeyPassword(), builtIn);
    qputenv("TRV_UA_KEY_PASSWORD", "site-secret");
    QCOMPARE(ProductSettings::privateKeyPassword(), QStringLiteral("site-secret"));
    qunsetenv("TRV_UA_KEY_PASSWORD");
}

void tst_ProductLayer::renewalDays_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("days");
    QTest::addColumn<bool>("named"); // the value is named as not a number of days
    // The flag "set" is needed beside the value because an unset variable and an empty one are
    // different cases, even if both give 30 days.
    struct Row
    {
        const char* name;
        QByteArray value;
        bool set;
        int days;
        bool named;
    };
    // Whole numbers from 0 to 3650 are taken, with blanks around them allowed. Everything else
    // gives 30. Only a value with content is named in a warning; unset, empty and blank ones give
    // 30 silently. "+5" is refused although it could be read as a number.
    const Row rows[] = {
        {"unset", QByteArray(), false, 30, false},
        {"empty", "", true, 30, false},
        {"blanks only", "  ", true, 30, false},
        {"zero", "0", true, 0, false},
        {"a week", "7", true, 7, false},
        {"45 days", "45", true, 45, false},
        {"blanks around", " 7 ", true, 7, false},
        {"ten years", "3650", true, 3650, false},
        {"over ten years", "3651", true, 30, true},
        {"sign", "+5", true, 30, true},
        {"negative", "-5", true, 30, true},
        {"unit", "45d", true, 30, true},
        {"word", "junk", true, 30, true},
        {"blank inside", "1 5", true, 30, true},
        {"hexadecimal", "0x1e", true, 30, true},
        {"too long for a number", "99999999999999999999", true, 30, true},
    };
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.value << row.set << row.days << row.named;
}

void tst_ProductLayer::renewalDays()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, set);
    QFETCH(int, days);
    QFETCH(bool, named);
    const char* variable = ProductSettings::certificateRenewalDaysVariable;
    if (set)
        qputenv(variable, value);
    else
        qunsetenv(variable);
    // The warning comes once until this is called. Without it, only the first malformed row would
    // see the line it waits for.
    ProductSettings::forgetRenewalDaysNotice();
    // Named with the value used, and once only: every check reads the setting.
    const QString notice =
        QStringLiteral("TRV_UA_CERT_RENEW_DAYS=%1 is not a number of days; 30 is used")
            .arg(QString::fromLatin1(value));
    if (named) {
        // Qt Test fails the row when the line does not come.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(notice));
        TestMessages::expect(QtWarningMsg, notice);
    }
    // Called twice on purpose: one warning is expected, so the second call has to give the same
    // number without another line.
    QCOMPARE(ProductSettings::certificateRenewalDays(), days);
    QCOMPARE(ProductSettings::certificateRenewalDays(), days);
    // Gives the number together with the flag that the value was malformed, which the plain number
    // cannot show, as 30 may also have been set.
    const ProductSettings::RenewalDays read = ProductSettings::renewalDays();
    QCOMPARE(read.malformed, named);
    QCOMPARE(read.days, days);
    qunsetenv(variable);
}

// Fixes a dialog at 60 by 20 pixels, far too small for its label, and checks that showing it makes
// it wide enough.
void tst_ProductLayer::dialogGrowsToItsTexts()
{
    CfgDialog dialog(nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("A text far wider than the fixed size of its dialog"));
    layout->addWidget(label);
    dialog.setFixedSize(60, 20);
    dialog.show();
    // The sizes are read only once the window is up, when the layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(label->width() >= label->minimumSizeHint().width());
    QVERIFY(dialog.width() > 60);
    // Still not resizable by the user.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
}

// This suite has no help window: F1 names the topic unless a handler is set.
void tst_ProductLayer::onlineHelp_data()
{
    QTest::addColumn<bool>("handler");
    QTest::addColumn<bool>("byButton"); // the Help button, else F1
    QTest::newRow("no handler, F1") << false << false;
    QTest::newRow("no handler, Help button") << false << true;
    QTest::newRow("handler, F1") << true << false;
    QTest::newRow("handler, Help button") << true << true;
}

// Asks for help by button or by key and follows the topic number through the signal to the
// handler, or to a message box when there is none.
void tst_ProductLayer::onlineHelp()
{
    QFETCH(bool, handler);
    QFETCH(bool, byButton);
    // Each row must start without a handler, which depends on the row before having cleared its
    // own.
    QVERIFY(!CfgOnlineHelp::handler());

    // The handler refers to this local list, one more reason to remove it before the function
    // ends.
    QList<QPair<int, QWidget*>> asked;
    if (handler)
        CfgOnlineHelp::setHandler(
            [&asked](int key, QWidget* parent) { asked << qMakePair(key, parent); });
    RecordingMessagePresenter boxes;
    CfgDialog dialog(nullptr);
    auto* layout = new QVBoxLayout(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Help);
    layout->addWidget(buttons);
    // The number has to turn up unchanged in the signal, in the handler's call and in the text of
    // the box.
    dialog.setOnlineHelpKey(2261);
    QSignalSpy requested(&dialog, SIGNAL(onlineHelpRequested(int)));
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    if (byButton)
        QTest::mouseClick(buttons->button(QDialogButtonBox::Help), Qt::LeftButton);
    else
        QTest::keyClick(&dialog, Qt::Key_F1);

    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().first().toInt(), 2261);
    if (handler) {
        // A handler takes the place of the box, so no box may appear. It also receives the dialog
        // as the parent for its own window.
        QCOMPARE(boxes.texts(), QStringList());
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first, 2261);
        QCOMPARE(asked.first().second, static_cast<QWidget*>(&dialog));
    } else {
        QCOMPARE(boxes.texts(), QStringList("Online help topic 2261."));
        QCOMPARE(boxes.boxes.first().kind, CfgMessagePresenter::Information);
    }
    // An empty handler brings the box back.
    CfgOnlineHelp::setHandler(CfgOnlineHelp::Handler());
    QVERIFY(!CfgOnlineHelp::handler());
}

// The test defined below still runs, because Qt Test finds it through its declaration in the class
// and not by its place in the file.
TRV_TEST_MAIN(tst_ProductLayer)
// A process that starts now starts after this one, and one that does not run
// has no start.
void tst_ProductLayer::processStartTime()
{
    const QDateTime ours = ProcessInfo::startTime(QCoreApplication::applicationPid());
    QVERIFY(ours.isValid());
    // The margin of 20 ms allows for a start time that is coarser than the clock it is compared
    // with.
    QVERIFY(ours <= QDateTime::currentDateTimeUtc().addMSecs(20));
    // Puts a clear distance between the two starts, so that the strict comparison below does not
    // hang on rounding.
    QTest::qWait(30);
    QProcess later;
    later.start(QStringLiteral("sleep"), {QStringLiteral("5")});
    QVERIFY(later.waitForStarted());
    // Read while the program still runs; once it is killed and reaped there is no start time to
    // ask for.
    const QDateTime theirs = ProcessInfo::startTime(later.processId());
    later.kill();
    later.waitForFinished();
    QVERIFY2(theirs > ours, qPrintable(theirs.toString(Qt::ISODateWithMs) + " " +
                                       ours.toString(Qt::ISODateWithMs)));
    QVERIFY(!ProcessInfo::startTime(-1).isValid());
    // Linux pids stay below 4194304 (2 to the power of 22). processId() is 0 once the program has
    // finished, so the sum is that limit itself, a number no process can have.
    QVERIFY(!ProcessInfo::startTime(later.processId() + 4194304).isValid());
}

#include "tst_productlayer.moc"
