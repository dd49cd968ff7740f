// The advanced dialogs, the certificate manager and the help window in English
// and German: every underlined letter (labels, buttons, check boxes, group
// boxes, tabs) is the only one of its window and Alt with it reaches its
// target with one press. Each window is walked twice: with the buttons of its
// button box as the running platform words them, and as Qt's GNOME theme does
// ("&OK", "&Cancel", "&Close"), the texts a Linux desktop shows.
#include "Mnemonics.h"
#include "RecordingMessagePresenter.h"
#include "TestCertificates.h"
#include "TestCoreInterface.h"
#include "TestMessages.h"

#include <AuthenticationSettingsDialog.h>
#include <CertificatesManager.h>
#include <DiscoverySettingsDialog.h>
#include <FileDialog.h>
#include <HelpWindow.h>
#include <OnlineHelp.h>
#include <SecurityConfigurationDialog.h>
#include <ServerIdentityInfo.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Mnemonics::isInside;
using Mnemonics::letterOf;
using Mnemonics::nameOf;

// Says no (or cancels) wherever it may, so that a button's letter never
// deletes, replaces or issues anything; records as its base does.
class DecliningPresenter : public RecordingMessagePresenter
{
public:
    QMessageBox::StandardButton present(Kind kind, const QString& text,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        RecordingMessagePresenter::present(kind, text, buttons, defaultButton);
        for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel})
            if (buttons & answer)
                return answer;
        return defaultButton;
    }
};

// The standard buttons whose texts Qt's GNOME theme gives a letter.
struct GnomeText
{
    QDialogButtonBox::StandardButton button;
    const char* text;
};
const GnomeText kGnomeTexts[] = {
    {QDialogButtonBox::Ok, QT_TRANSLATE_NOOP("QGnomeTheme", "&OK")},
    {QDialogButtonBox::Save, QT_TRANSLATE_NOOP("QGnomeTheme", "&Save")},
    {QDialogButtonBox::Cancel, QT_TRANSLATE_NOOP("QGnomeTheme", "&Cancel")},
    {QDialogButtonBox::Close, QT_TRANSLATE_NOOP("QGnomeTheme", "&Close")},
};

} // namespace

class tst_DialogMnemonics : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void everyMnemonicReachesItsTarget_data();
    void everyMnemonicReachesItsTarget();

private:
    void useLanguage(const QString& language);
    // The window of a row, shown and active; null after a failure.
    QWidget* open(const QString& window);
    // Brings a button of the certificate manager that wants a selection into
    // a state where it can be pressed: each list's first row in turn.
    void enableByChoosing(QAbstractButton* button);

    QTranslator m_german;
    QTranslator m_qtGerman;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<DecliningPresenter> m_boxes;
    QDomDocument m_document;
    TestCoreInterface m_core;
    std::unique_ptr<QWidget> m_window;
    QByteArray m_savedCommonFiles;
    bool m_commonFilesChanged = false;
};

void tst_DialogMnemonics::cleanup()
{
    m_window.reset();
    delete OnlineHelp::window();
    FileDialog::setHandler(FileDialog::Handler());
    FileDialog::setFilesHandler(FileDialog::FilesHandler());
    FileDialog::setSaveHandler(FileDialog::SaveHandler());
    m_boxes.reset();
    m_dir.reset();
    if (m_commonFilesChanged) {
        if (m_savedCommonFiles.isNull())
            qunsetenv("COMMONPROGRAMFILES");
        else
            qputenv("COMMONPROGRAMFILES", m_savedCommonFiles);
    }
    m_commonFilesChanged = false;
    QCoreApplication::removeTranslator(&m_german);
    QCoreApplication::removeTranslator(&m_qtGerman);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QWidgetList leaked = QApplication::topLevelWidgets();
    QVERIFY2(leaked.isEmpty(), qPrintable(nameOf(leaked.value(0))));
}

void tst_DialogMnemonics::useLanguage(const QString& language)
{
    if (language == QLatin1String("en"))
        return;
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));
    QCoreApplication::installTranslator(&m_german);
    // As the configurator does: Qt's own texts in German too, when installed.
    if (m_qtGerman.load(QStringLiteral("qtbase_de"),
                        QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&m_qtGerman);
}

QWidget* tst_DialogMnemonics::open(const QString& window)
{
    m_dir.reset(new QTemporaryDir);
    if (!m_dir->isValid())
        return nullptr;
    m_boxes.reset(new DecliningPresenter);
    // Every file dialog is cancelled.
    FileDialog::setHandler(
        [](QWidget*, const QString&, const QString&, const QString&) { return QString(); });
    FileDialog::setFilesHandler(
        [](QWidget*, const QString&, const QString&, const QString&) { return QStringList(); });
    FileDialog::setSaveHandler([](QWidget*, const QString&, const QString&, const QString&,
                                  QString*) { return QString(); });

    const auto element = [this](const QString& xml) {
        return m_document.setContent(xml) ? m_document.documentElement() : QDomElement();
    };
    if (window == QLatin1String("security")) {
        m_window.reset(new SecurityConfigurationDialog(nullptr, 16 + 1 + 32 + 4));
    } else if (window == QLatin1String("authentication")) {
        // Two policies: the dialog keeps at least one, so either may be
        // switched off.
        m_window.reset(new AuthenticationSettingsDialog(
            nullptr,
            element("<TokenPolicies><TokenPolicy TokenType='Anonymous'/>"
                    "<TokenPolicy TokenType='UserName' UserName='operator' "
                    "Password='c2VjcmV0'/></TokenPolicies>"),
            m_dir->filePath(QStringLiteral("pki"))));
    } else if (window == QLatin1String("discovery")) {
        m_window.reset(
            new DiscoverySettingsDialog(&m_core, nullptr,
                                        element("<DiscoveryRegistration Enabled='true' "
                                                "DiscoveryServerEndPoint='opc.tcp://lds:4840' "
                                                "DiscoveryServerCertificate='/certs/lds.der'/>"),
                                        QStringLiteral("urn:h:1:n")));
    } else if (window == QLatin1String("identity")) {
        m_window.reset(new ServerIdentityInfo(
            nullptr, element("<Identity UAServerName='Line 3' UAServerHostName='plant1' "
                             "UAServerPort='4840' UAServerEndPointSuffix='ua'/>")));
    } else if (window == QLatin1String("manager")) {
        // Something in every list a button acts on; no generator to be found,
        // so that a letter never issues a certificate.
        const QString pki = m_dir->filePath(QStringLiteral("PKI_SECURITY"));
        for (const char* sub : {"own", "trusted", "rejected", "issuers", "crl"})
            if (!QDir().mkpath(pki + QLatin1Char('/') + QLatin1String(sub)))
                return nullptr;
        TestCertificates::Profile own;
        own.commonName = QStringLiteral("Server");
        TestCertificates::Profile peer;
        peer.commonName = QStringLiteral("Peer");
        const TestCertificates::Profile authority = TestCertificates::authority("CA", 1);
        if (!TestCertificates::write(pki + "/own/Server [AA].der", TestCertificates::der(own)) ||
            !TestCertificates::write(pki + "/own/Server [AA].pem",
                                     TestCertificates::privateKeyPem()) ||
            !TestCertificates::write(pki + "/trusted/peer.der", TestCertificates::der(peer)) ||
            !TestCertificates::write(pki + "/rejected/other.der", TestCertificates::der(peer)) ||
            !TestCertificates::write(pki + "/issuers/ca.der", TestCertificates::der(authority)) ||
            !TestCertificates::write(pki + "/crl/ca.crl", TestCertificates::crl(authority, {})) ||
            !QDir().mkpath(m_dir->filePath(QStringLiteral("common"))))
            return nullptr;
        m_savedCommonFiles = qEnvironmentVariableIsSet("COMMONPROGRAMFILES")
                                 ? qgetenv("COMMONPROGRAMFILES")
                                 : QByteArray();
        m_commonFilesChanged = true;
        qputenv("COMMONPROGRAMFILES", m_dir->filePath(QStringLiteral("common")).toLocal8Bit());
        m_window.reset(new CertificatesManager(pki, QStringLiteral("Server"), &m_core, nullptr));
    } else if (window == QLatin1String("help")) {
        m_window.reset(new HelpWindow);
    } else {
        return nullptr;
    }
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    if (!QTest::qWaitForWindowActive(m_window.get()))
        return nullptr;
    return m_window.get();
}

void tst_DialogMnemonics::enableByChoosing(QAbstractButton* button)
{
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count() && !button->isEnabled(); ++i) {
            tabs->setCurrentIndex(i);
            auto* tree = tabs->widget(i)->findChild<QTreeView*>();
            if (tree && tree->model() && tree->model()->rowCount() > 0)
                tree->setCurrentIndex(tree->model()->index(0, 0));
        }
    }
}

void tst_DialogMnemonics::everyMnemonicReachesItsTarget_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("gnome"); // the button box as Qt's GNOME theme words it
    // The letters the window offers, in alphabetical order.
    QTest::addColumn<QString>("letters");
    const struct
    {
        const char* window;
        const char* language;
        const char* letters;
        const char* gnomeLetters;
    } rows[] = {
        {"security", "en", "", "co"},
        {"security", "de", "", "ao"},
        // "&Certificate policy" is the product's own title: under Qt's GNOME
        // theme "&Cancel" wants Alt+C too, so that wording is not walked
        // (Windows, where the product runs, gives its buttons no letters).
        {"authentication", "en", "acu", nullptr},
        {"authentication", "de", "nuz", "anouz"},
        {"discovery", "en", "d", "cdo"},
        {"discovery", "de", "d", "ado"},
        {"identity", "en", "es", "eos"},
        {"identity", "de", "es", "eos"},
        // The manager opens on its own tab, which shows only its buttons.
        {"manager", "en", "aefnqx", "acefnqx"},
        {"manager", "de", "efmnxz", "efimnxz"},
        {"help", "en", "", ""},
        {"help", "de", "", ""},
    };
    for (const auto& row : rows) {
        QTest::addRow("%s %s", row.window, row.language)
            << row.window << row.language << false << row.letters;
        if (row.gnomeLetters)
            QTest::addRow("%s %s gnome", row.window, row.language)
                << row.window << row.language << true << row.gnomeLetters;
    }
}

// Alt and each underlined letter reaches its one target with one press: a
// label's buddy takes the focus, a box or check box switches, a button is
// clicked, a tab comes to the front.
void tst_DialogMnemonics::everyMnemonicReachesItsTarget()
{
    QFETCH(QString, window);
    QFETCH(QString, language);
    QFETCH(bool, gnome);
    QFETCH(QString, letters);
    useLanguage(language);
    QWidget* top = open(window);
    QVERIFY2(top, "the window did not open");
    if (gnome) {
        for (QDialogButtonBox* box : top->findChildren<QDialogButtonBox*>())
            for (const GnomeText& entry : kGnomeTexts)
                if (QPushButton* button = box->button(entry.button))
                    button->setText(QCoreApplication::translate("QGnomeTheme", entry.text));
    }

    QStringList withoutBuddy;
    const QList<Mnemonics::Entry> mnemonics = Mnemonics::collect(top, &withoutBuddy);
    QVERIFY2(withoutBuddy.isEmpty(),
             qPrintable(withoutBuddy.join(", ") + " have a letter but no buddy"));
    const QStringList clashes = Mnemonics::clashes(mnemonics);
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join("; ")));
    QCOMPARE(Mnemonics::letters(mnemonics), letters);

    // The window may be modal itself; whatever a button opens over it is
    // closed at once.
    QTimer closer;
    closer.setInterval(5);
    connect(&closer, &QTimer::timeout, top, [top]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != top)
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(0);
    });
    closer.start();
    for (const Mnemonics::Entry& m : mnemonics) {
        const QByteArray what = QStringLiteral("Alt+%1 \"%2\"").arg(m.letter, m.text).toUtf8();
        // Each press starts from the window with no focus on the way; a
        // button that closed it has it shown again.
        const auto press = [&]() {
            if (!top->isVisible())
                top->show();
            QApplication::setActiveWindow(top);
            QVERIFY(QTest::qWaitForWindowActive(top));
            if (QWidget* focus = QApplication::focusWidget())
                focus->clearFocus();
            QTest::keyClick(top, m.letter.at(0).toLatin1(), Qt::AltModifier);
        };
        if (auto* label = qobject_cast<QLabel*>(m.target)) {
            press();
            QVERIFY2(QApplication::focusWidget() == label->buddy(), what.constData());
        } else if (auto* box = qobject_cast<QGroupBox*>(m.target)) {
            if (box->isCheckable()) {
                // A box's letter switches it; a second press switches it back.
                const bool before = box->isChecked();
                press();
                QVERIFY2(box->isChecked() != before, what.constData());
                QVERIFY2(box->hasFocus(), what.constData());
                press();
                QVERIFY2(box->isChecked() == before, what.constData());
            } else {
                // A plain box's letter goes to the first field inside it.
                press();
                QVERIFY2(isInside(QApplication::focusWidget(), box) &&
                             QApplication::focusWidget() != box,
                         what.constData());
            }
        } else if (auto* check = qobject_cast<QCheckBox*>(m.target)) {
            const bool before = check->isChecked();
            press();
            QTRY_VERIFY2(check->isChecked() != before, what.constData());
            QVERIFY2(check->hasFocus(), what.constData());
        } else if (auto* bar = qobject_cast<QTabBar*>(m.target)) {
            bar->setCurrentIndex(m.tab == 0 ? 1 : 0);
            press();
            QVERIFY2(bar->currentIndex() == m.tab, what.constData());
        } else if (auto* button = qobject_cast<QAbstractButton*>(m.target)) {
            // What a button does is the business of its window's own tests:
            // here it is clicked, and whatever it opens is closed.
            enableByChoosing(button);
            QVERIFY2(button->isEnabled(), qPrintable(what + " stays disabled"));
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            press();
            QTRY_VERIFY2(clicked.count() == 1, what.constData());
        } else {
            QFAIL(what.constData());
        }
    }
}

TRV_TEST_MAIN(tst_DialogMnemonics)
#include "tst_dialogmnemonics.moc"
