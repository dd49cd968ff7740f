// The security bit set, both summaries (English and German), the line on the
// own certificate, and the buttons that open the advanced dialogs.
#include <TRV_CFG_DestUAServerPluginGui.h>

#include "PageTestSupport.h"
#include "RecordingMessagePresenter.h"
#include "TestCertificates.h"
#include "TestCoreInterface.h"

#include <ConfigRepository.h>
#include <ProductSettings.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>
#include <QTranslator>

#include <QtTest>
#include <TestMessages.h>
#include <memory>

#include <openssl/asn1.h>
#include <openssl/x509.h>

#include <ctime>

using namespace PageTest;

namespace {
// Drives the plug-in's configuration page through its widgets and compares what it shows, and what
// it writes into the XML document, with expected values. Each row starts from a fresh example
// document and a fresh page made in init(); the row edits m_doc, loads it with fill(), and calls
// showActive() before it clicks a button. The ModalWatcher must exist before the click, because it
// deals with the dialog that the click opens. Results are read back from the labels, from
// entries(), from the SignalLog and from the recorded message boxes. The expected wording is
// rebuilt by helpers here, so a changed text on the page needs the same change in them.
const char* const Uri = "http://opcfoundation.org/UA/SecurityPolicy#";

// One entry as the document stores it: policy("Basic256", "Sign") gives a URI that ends in
// "#Basic256" and the mode "Sign". Several entries are made by joining the returned strings.
QString policy(const QString& fragment, const QString& mode)
{
    return QString("<SecurityPolicy SecurityPolicyUri=\"%1%2\" SecurityMode=\"%3\"/>")
        .arg(Uri, fragment, mode);
}

QString token(const QString& type)
{
    return QString("<TokenPolicy TokenType=\"%1\"/>").arg(type);
}

// The whole label, compared character by character. With no recognised mode the argument is empty
// and the first sentence ends in ": .".
QString securityText(const QString& modes)
{
    return QString("Current security configuration: %1.\nPress Configure button to change the "
                   "current supported security configurations.")
        .arg(modes);
}

// The blank before the line break belongs to the expected text; dropping it makes each comparison
// that uses it fail.
QString tokenText(const QString& policies)
{
    return QString("Current endpoint user token policy: %1. \nPress Configure button to change "
                   "the current token policies supported by server.")
        .arg(policies);
}

// "uri|mode" of every SecurityPolicy entry, in document order.
QStringList entries(const QDomDocument& doc)
{
    QStringList result;
    const QDomElement policies = child(doc, "Security/SecurityPolicies");
    for (QDomNode n = policies.firstChild(); !n.isNull(); n = n.nextSibling()) {
        // A comment or text node turns into a null element here. It then adds ":|" and "unexpected
        // attributes" to the result, so a node that should have gone in a rewrite shows up in the
        // comparison.
        const QDomElement e = n.toElement();
        result << e.tagName() + ":" + e.attribute("SecurityPolicyUri") + "|" +
                      e.attribute("SecurityMode");
        // The URI is written before the mode.
        if (e.attributes().count() != 2)
            result << "unexpected attributes";
    }
    return result;
}

// Ties the object name of one check box in the security dialog to its bit in the flags that the
// rows use.
struct FlagBox
{
    const char* name;
    int bit;
};
// The bits 16, 32 and 64 are modes, the other six are policies. No two boxes share a bit, so rows
// can add them up: 16 + 1 is mode None with policy None, 64 + 8 is sign and encrypt with
// Basic256Sha256.
const FlagBox FlagBoxes[] = {
    {"m_pSecurityModeNoneCheckBox", 16},
    {"m_pSecurityModeSignCheckBox", 32},
    {"m_pSecurityModeSignECheckBox", 64},
    {"m_pSecurityPolicyNoneCheckBox", 1},
    {"m_pSecurityPolicyBasic128CheckBox", 2},
    {"m_pSecurityPolicyBasic256CheckBox", 4},
    {"m_pSecurityPolicyBasic256Sha256CheckBox", 8},
    {"m_pSecurityPolicyAes128Sha256RsaOaepCheckBox", 128},
    {"m_pSecurityPolicyAes256Sha256RsaPssCheckBox", 256},
};
// The policies that need a key of at least 2048 bits.
const char* const Sha256Boxes[] = {"m_pSecurityPolicyBasic256Sha256CheckBox",
                                   "m_pSecurityPolicyAes128Sha256RsaOaepCheckBox",
                                   "m_pSecurityPolicyAes256Sha256RsaPssCheckBox"};

// Confirms the security dialog with the given bit set, the way a user would
// leave it: boxes set, then accepted.
std::function<void(QWidget*)> confirmSecurity(int flags)
{
    // The flags are captured by value because the function runs long after confirmSecurity() has
    // returned, when the dialog is open.
    return [flags](QWidget* w) {
        QDialog* dialog = qobject_cast<QDialog*>(w);
        // Sets or clears each of the boxes, so what the dialog showed when it opened does not
        // matter.
        for (const FlagBox& box : FlagBoxes)
            dialog->findChild<QCheckBox*>(box.name)->setChecked(flags & box.bit);
        // Ends the dialog directly instead of clicking OK;
        // confirmedUnchangedDocumentsStayUnchanged() goes through the real button.
        dialog->done(QDialog::Accepted);
    };
}

// The end of a certificate's validity, read from the DER by libcrypto.
QDateTime notAfter(const QByteArray& der)
{
    // d2i_X509 moves the pointer it is given past the bytes it has read, so it gets this copy and
    // not the array's own.
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    X509* x509 = d2i_X509(nullptr, &p, der.size());
    std::tm tm{};
    // The && keeps a failed parse, which gives null, away from X509_get0_notAfter.
    const bool ok = x509 && ASN1_TIME_to_tm(X509_get0_notAfter(x509), &tm) == 1;
    // The end date still belongs to the certificate, so the certificate may be freed only after
    // the date has been copied into tm. X509_free accepts null.
    X509_free(x509);
    // An invalid QDateTime reports the failure; certificateLine() checks for it before it uses the
    // date.
    if (!ok)
        return QDateTime();
    // std::tm counts years from 1900 and months from 0: March 2030 is held as 130 and 2.
    // Certificate times are in UTC, hence the explicit time specification.
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                     QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
}

// The hash covers the complete DER encoding and is given as 40 upper-case hex digits without
// separators, the form expected in the certificate line.
QString sha1(const QByteArray& der)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper());
}

// The process's time zone, for the dates the page shows in local time.
void setTimeZone(const QByteArray& zone)
{
    // An empty name removes the variable, so the process falls back to the system's zone.
    // cleanup() relies on this when TZ was not set before.
    if (zone.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    // Makes the C library read TZ again, as changing the variable alone need not reach a zone it
    // has already worked out.
    tzset();
}

// Must match the colour the page gives the certificate line when it warns.
const QColor WarningColour(0xb0, 0x30, 0x00);

} // namespace

// Qt Test calls each private slot once per row of its _data slot, with init() and cleanup() around
// each row. The document, the page and the message recorder are therefore new for each row, while
// m_dir and m_core live as long as the test object. A certificate file written by one row is still
// there for the next one, so a case that depends on the file must write or remove it itself.
class tst_PageSecurity : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void securitySummary_data();
    void securitySummary();
    void tokenSummary_data();
    void tokenSummary();
    void germanTexts();
    void retranslateKeepsControllerTexts();

    void storeSecurity_data();
    void storeSecurity();
    void unchangedOrCancelledSecurityWritesNothing_data();
    void unchangedOrCancelledSecurityWritesNothing();
    void confirmedUnchangedDocumentsStayUnchanged_data();
    void confirmedUnchangedDocumentsStayUnchanged();
    void readPolicies_data();
    void readPolicies();
    void keySize_data();
    void keySize();
    void certificateLine_data();
    void certificateLine();

    void checkBeforeDialogs_data();
    void checkBeforeDialogs();
    void certificatesManagerGetsHelpKey();

private:
    // Finds a descendant of the page by its object name. The names are part of the contract
    // between page and test: renaming a widget trips the assertion.
    template <typename T> T* widget(const char* name)
    {
        T* w = m_page->findChild<T*>(QLatin1String(name));
        Q_ASSERT(w);
        return w;
    }
    // Hands over the root element together with the directory that holds
    // PKI_SECURITY/own/server.der. A QDomElement refers to the nodes of m_doc and does not copy
    // them, so changes the page makes through it can be read from m_doc afterwards.
    void fill() { m_page->setConfiguration(m_doc.documentElement(), m_dir.path()); }
    void showActive();
    // The click is delivered before the call returns, so the effects of the button can be checked
    // on the next line.
    void press(const char* button)
    {
        QTest::mouseClick(widget<QPushButton>(button), Qt::LeftButton);
    }
    QString securityLabel() { return widget<QLabel>("m_pSecurityLabel")->text(); }
    QString tokenLabel() { return widget<QLabel>("m_pAuthSettingsLabel")->text(); }

    QTemporaryDir m_dir;
    QDomDocument m_doc;
    // Declared before m_page, so it is destroyed after the page that was given its address.
    TestCoreInterface m_core;
    std::unique_ptr<TRV_CFG_DestUAServerPluginGui> m_page;
    std::unique_ptr<RecordingMessagePresenter> m_boxes;
    QByteArray m_savedTimeZone;
    bool m_hadTimeZone = false;
};

void tst_PageSecurity::init()
{
    // Taken before the row can change TZ, for cleanup() to put back.
    m_hadTimeZone = qEnvironmentVariableIsSet("TZ");
    m_savedTimeZone = qgetenv("TZ");
    // The repository is a single instance for the whole process; without clearing it, settings
    // from an earlier row would still be there for this one.
    ConfigRepository::Instance()->clear();
    m_doc = exampleDocument();
    // In place before the page is built, and in cleanup() released only after the page is gone, so
    // a message raised while the page is built or torn down still finds the recorder.
    m_boxes.reset(new RecordingMessagePresenter);
    m_page.reset(new TRV_CFG_DestUAServerPluginGui(nullptr, Qt::WindowFlags()));
    m_page->setCoreInterface(&m_core);
}

void tst_PageSecurity::cleanup()
{
    m_page.reset();
    m_boxes.reset();
    // certificateLine() sets this variable in some rows; left in place it would change the renewal
    // window of the rows that follow.
    qunsetenv(ProductSettings::certificateRenewalDaysVariable);
    QLocale::setDefault(QLocale::c());
    setTimeZone(m_hadTimeZone ? m_savedTimeZone : QByteArray());
    // Objects released with deleteLater() exist until this event is handled. Without it, a dialog
    // already on its way out would still count as a window in the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fails in the row that left a window open, rather than in some later one.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Needed before a button is pressed, and also where visibility is checked: a child widget counts
// as visible only while its window is shown.
void tst_PageSecurity::showActive()
{
    m_page->show();
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

void tst_PageSecurity::securitySummary_data()
{
    QTest::addColumn<QString>("policies");
    // The word that goes into the sentence, not the whole label; securityText() adds the rest.
    QTest::addColumn<QString>("modes");
    QTest::newRow("no entry") << ""
                              << "";
    QTest::newRow("none") << policy("None", "None") << "None";
    // Modes are compared without regard to letter case.
    QTest::newRow("sign in lower case") << policy("Basic256", "sign") << "Sign";
    // "SignAndEncrypt" starts with "Sign", so a test for a prefix would report two modes and show
    // "Multiple security". Two entries with the same mode also count as one.
    QTest::newRow("sign and encrypt is not also sign")
        << policy("Basic256", "SignAndEncrypt") + policy("Basic128Rsa15", "SIGNANDENCRYPT")
        << "Sign And Encrypt";
    QTest::newRow("none and sign")
        << policy("None", "None") + policy("Basic256", "Sign") << "Multiple security";
    QTest::newRow("all three") << policy("None", "None") + policy("Basic256", "Sign") +
                                      policy("Basic256", "SignAndEncrypt")
                               << "Multiple security";
    // The summary depends on the mode alone, so a missing URI does not matter.
    QTest::newRow("mode without uri") << "<SecurityPolicy SecurityMode=\"Sign\"/>"
                                      << "Sign";
    QTest::newRow("the new policies name no mode of their own")
        << policy("Aes128_Sha256_RsaOaep", "Sign") + policy("Aes256_Sha256_RsaPss", "Sign")
        << "Sign";
    // The mode decides even where the policy is None: "Encrypt" is no known mode, and the summary
    // stays empty.
    QTest::newRow("unknown mode") << policy("None", "Encrypt") << "";
    QTest::newRow("other elements ignored") << "<Other SecurityMode=\"None\"/>"
                                            << "";
}

void tst_PageSecurity::securitySummary()
{
    QFETCH(QString, policies);
    QFETCH(QString, modes);
    replaceChildren(m_doc, "Security/SecurityPolicies", policies);
    // Taken after the row's own edit, so the later comparison shows only what loading did.
    const QString before = text(m_doc);
    fill();
    QCOMPARE(securityLabel(), securityText(modes));
    QCOMPARE(text(m_doc), before); // read, never rewritten on load
}

void tst_PageSecurity::tokenSummary_data()
{
    QTest::addColumn<QString>("tokens");
    QTest::addColumn<QString>("summary");
    QTest::newRow("no entry") << ""
                              << "";
    QTest::newRow("anonymous") << token("Anonymous") << "Anonymous policy";
    QTest::newRow("user name") << token("UserName") << "User name policy";
    QTest::newRow("certificate") << token("Certificate") << "Certificate policy";
    QTest::newRow("two") << token("Anonymous") + token("Certificate")
                         << "Multiple token policies selected";
    // The unknown type is left out of the count: two entries, but one known policy, and so not
    // "Multiple token policies selected".
    QTest::newRow("unknown skipped") << token("Kerberos") + token("UserName") << "User name policy";
    // Token types are case-sensitive, unlike the security modes.
    QTest::newRow("compared exactly") << token("anonymous") << "";
}

void tst_PageSecurity::tokenSummary()
{
    QFETCH(QString, tokens);
    QFETCH(QString, summary);
    replaceChildren(m_doc, "Security/TokenPolicies", tokens);
    fill();
    QCOMPARE(tokenLabel(), tokenText(summary));
}

void tst_PageSecurity::germanTexts()
{
    QTranslator german;
    // The translation file has to lie beside the test executable.
    QVERIFY(german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));
    // One mode and two token policies, so that one summary takes the single wording and the other
    // the multiple wording.
    replaceChildren(m_doc, "Security/SecurityPolicies", policy("None", "None"));
    replaceChildren(m_doc, "Security/TokenPolicies", token("Anonymous") + token("UserName"));
    fill();
    QCoreApplication::installTranslator(&german);
    // Labels keep the text they were given, so the page has to build its texts again in the new
    // language, the two summaries included.
    m_page->retranslate();
    QCOMPARE(widget<QLabel>("m_pTitleLabel")->text(), QString("Datenziel - OPC-UA-Client"));
    QCOMPARE(securityLabel(),
             QString::fromUtf8("Aktuelle Sicherheitskonfiguration: Keine.\nKlicken Sie auf "
                               "Konfigurieren, um die unterstützten Sicherheitskonfigurationen "
                               "zu ändern."));
    QCOMPARE(tokenLabel(),
             QString::fromUtf8("Aktuelle Benutzer-Token-Richtlinie des Endpunkts: Mehrere "
                               "Token-Richtlinien ausgewählt. \nKlicken Sie auf Konfigurieren, "
                               "um die vom Server unterstützten Token-Richtlinien zu ändern."));
    QCOMPARE(widget<QGroupBox>("m_pActivateUAServerGroupBox")->title(),
             QString("OPC UA &aktivieren"));
    QCOMPARE(m_page->windowTitle(), QString("Datenziel - UA-Server"));

    // The checks speak German too.
    widget<QLineEdit>("m_pServerEndpointLineEdit")->setText("opc.tcp://h:80/x");
    // Port 80 is below the lower limit of 1024, so the check refuses the page and shows the first
    // message.
    QVERIFY(!m_page->validatePage(true));
    // The bad port is still in place, yet the second check adds only the message about the name:
    // the name is checked first, and checking stops at the first failure.
    widget<QLineEdit>("m_pServerNameLineEdit")->clear();
    QVERIFY(!m_page->validatePage(true));
    QCOMPARE(m_boxes->texts(),
             QStringList({"\nDie Portnummer muss eine ganze Zahl zwischen 1024 und 65535 sein.\n",
                          "Der Servername darf nicht leer sein."}));

    // Loads another document while German is active, to show that fill() writes translated
    // summaries itself, without a retranslate() after it.
    replaceChildren(m_doc, "Security/SecurityPolicies",
                    policy("Basic256", "SignAndEncrypt") + policy("Basic256", "Sign"));
    replaceChildren(m_doc, "Security/TokenPolicies", token("Certificate"));
    fill();
    // The part up to the first full stop is the only one that varies with the document; the
    // remainder was compared in full above.
    QCOMPARE(securityLabel().section('.', 0, 0),
             QString("Aktuelle Sicherheitskonfiguration: Mehrere Sicherheitsmodi"));
    QCOMPARE(tokenLabel().section('.', 0, 0),
             QString("Aktuelle Benutzer-Token-Richtlinie des Endpunkts: Zertifikatsrichtlinie"));

    // Goes back to English with the second document still loaded, so the token summary must name
    // its certificate policy and not the two policies from the start.
    QCoreApplication::removeTranslator(&german);
    m_page->retranslate();
    QCOMPARE(widget<QLabel>("m_pTitleLabel")->text(), QString("Data Destination - OPC UA Client"));
    QCOMPARE(tokenLabel(), tokenText("Certificate policy"));
}

// retranslate() also runs where no translator is installed. It writes the fixed texts such as the
// title again, and must not replace the summaries that come from the document with default
// wording.
void tst_PageSecurity::retranslateKeepsControllerTexts()
{
    fill();
    m_page->retranslate();
    QCOMPARE(widget<QLabel>("m_pTitleLabel")->text(), QString("Data Destination - OPC UA Client"));
    QCOMPARE(securityLabel(), securityText("Multiple security"));
    QCOMPARE(tokenLabel(), tokenText("Anonymous policy"));
}

void tst_PageSecurity::storeSecurity_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("expected");
    // The same form that entries() gives: tag name, colon, URI, and then the mode after a bar.
    const QString p = "SecurityPolicy:" + QString(Uri);
    // Mode None brings its own entry: "None|None" is written although the bit of policy None (1)
    // is not set.
    QTest::newRow("none, Basic128Rsa15 and Basic256Sha256 with sign")
        << (16 + 32 + 2 + 8)
        << QStringList({p + "None|None", p + "Basic128Rsa15|Sign", p + "Basic256Sha256|Sign"});
    // The reverse case: policy None is set but mode None is not, and no entry is written for it.
    // The order is fixed as well, with all policies for Sign before those for SignAndEncrypt.
    QTest::newRow("both secure modes, all policies")
        << (32 + 64 + 1 + 2 + 4 + 8)
        << QStringList({p + "Basic128Rsa15|Sign", p + "Basic256|Sign", p + "Basic256Sha256|Sign",
                        p + "Basic128Rsa15|SignAndEncrypt", p + "Basic256|SignAndEncrypt",
                        p + "Basic256Sha256|SignAndEncrypt"});
    QTest::newRow("mode none only") << (16 + 1) << QStringList({p + "None|None"});
    QTest::newRow("sign and encrypt, Basic256")
        << (64 + 4) << QStringList({p + "Basic256|SignAndEncrypt"});
    QTest::newRow("sign and encrypt, both new policies")
        << (64 + 128 + 256)
        << QStringList({p + "Aes128_Sha256_RsaOaep|SignAndEncrypt",
                        p + "Aes256_Sha256_RsaPss|SignAndEncrypt"});
    // None is paired only with None, and each of the five other policies with both secure modes: 1
    // + 5 * 2 = 11 entries.
    QTest::newRow("every mode, every policy")
        << (16 + 32 + 64 + 1 + 2 + 4 + 8 + 128 + 256)
        << QStringList({p + "None|None", p + "Basic128Rsa15|Sign", p + "Basic256|Sign",
                        p + "Basic256Sha256|Sign", p + "Aes128_Sha256_RsaOaep|Sign",
                        p + "Aes256_Sha256_RsaPss|Sign", p + "Basic128Rsa15|SignAndEncrypt",
                        p + "Basic256|SignAndEncrypt", p + "Basic256Sha256|SignAndEncrypt",
                        p + "Aes128_Sha256_RsaOaep|SignAndEncrypt",
                        p + "Aes256_Sha256_RsaPss|SignAndEncrypt"});
}

void tst_PageSecurity::storeSecurity()
{
    QFETCH(int, flags);
    QFETCH(QStringList, expected);
    // Something the bit set cannot hold, and a comment: both go on rewrite.
    replaceChildren(m_doc, "Security/SecurityPolicies", policy("None", "Sign"));
    child(m_doc, "Security/SecurityPolicies").appendChild(m_doc.createComment("old"));
    fill();
    showActive();
    // Created after loading and showing, so the log holds only what the dialog causes.
    SignalLog log(m_page.get(), m_doc);
    {
        // The inner block limits the watcher to this one click.
        ModalWatcher watcher(confirmSecurity(flags));
        press("m_pSecurityConfigurationAdvanced");
        QCOMPARE(watcher.seen, QStringList({"SecurityConfigurationDialog"}));
        QCOMPARE(watcher.parentOfLast, m_page.get());
    }
    // Compares the complete list, so the earlier None|Sign entry and the comment must both be
    // gone.
    QCOMPARE(entries(m_doc), expected);
    // One signal for the whole rewrite, however many entries it writes.
    QCOMPARE(log.names, QStringList({"changed"}));
    // Works out the expected word from the mode bits alone: 16 + 32 starts as "None" and becomes
    // "Multiple security", while 64 by itself gives "Sign And Encrypt".
    QString modes = flags & 16 ? "None" : "";
    if (flags & 32)
        modes = modes.isEmpty() ? "Sign" : "Multiple security";
    if (flags & 64)
        modes = modes.isEmpty() ? "Sign And Encrypt" : "Multiple security";
    QCOMPARE(securityLabel(), securityText(modes));
}

void tst_PageSecurity::unchangedOrCancelledSecurityWritesNothing_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("same bit set confirmed") << false;
    QTest::newRow("cancelled") << true;
}

void tst_PageSecurity::unchangedOrCancelledSecurityWritesNothing()
{
    QFETCH(bool, cancel);
    // Mode None with policy None, Basic256Sha256 with sign and encrypt.
    fill();
    showActive();
    const QString before = text(m_doc);
    SignalLog log(m_page.get(), m_doc);
    {
        // An empty function leaves the dialog to the watcher's default handling, which stands for
        // the cancelled case. The other row sets the very bits the example document already holds:
        // 16 + 1 for None, 64 + 8 for Basic256Sha256 with sign and encrypt.
        ModalWatcher watcher(cancel ? std::function<void(QWidget*)>()
                                    : confirmSecurity(16 + 1 + 64 + 8));
        press("m_pSecurityConfigurationAdvanced");
        QCOMPARE(watcher.seen.size(), 1);
    }
    QCOMPARE(text(m_doc), before);
    QVERIFY(log.names.isEmpty());
}

void tst_PageSecurity::confirmedUnchangedDocumentsStayUnchanged_data()
{
    QTest::addColumn<QString>("policies");
    QTest::addColumn<int>("flags"); // what the dialog shows
    const QString none = policy("None", "None");
    QTest::newRow("None only") << none << (16 + 1);
    QTest::newRow("None and Basic128Rsa15 with Sign")
        << none + policy("Basic128Rsa15", "Sign") << (16 + 1 + 32 + 2);
    QTest::newRow("Basic256Sha256 with Sign and encrypt")
        << policy("Basic256Sha256", "SignAndEncrypt") << (64 + 8);
    QTest::newRow("the four old policies with both modes")
        << none + policy("Basic128Rsa15", "Sign") + policy("Basic256", "Sign") +
               policy("Basic256Sha256", "Sign") + policy("Basic128Rsa15", "SignAndEncrypt") +
               policy("Basic256", "SignAndEncrypt") + policy("Basic256Sha256", "SignAndEncrypt")
        << (16 + 1 + 32 + 64 + 2 + 4 + 8);
    // Kept as they stand although a rewrite would write them otherwise.
    QTest::newRow("records in another order")
        << policy("Basic256", "SignAndEncrypt") + none + policy("Basic256", "Sign")
        << (16 + 1 + 32 + 64 + 4);
    // The bits say which modes and which policies occur, not which belong together. 32 + 64 + 2 +
    // 8 written out again would give four entries instead of these two, so an unchanged
    // confirmation must not rewrite.
    QTest::newRow("pairs the bit set cannot tell apart")
        << policy("Basic256Sha256", "Sign") + policy("Basic128Rsa15", "SignAndEncrypt")
        << (32 + 64 + 2 + 8);
    QTest::newRow("the new policies") << none + policy("Aes128_Sha256_RsaOaep", "SignAndEncrypt") +
                                             policy("Aes256_Sha256_RsaPss", "SignAndEncrypt")
                                      << (16 + 1 + 64 + 128 + 256);
    QTest::newRow("Basic256Sha256 beside a new policy")
        << policy("Basic256Sha256", "Sign") + policy("Aes256_Sha256_RsaPss", "Sign")
        << (32 + 8 + 256);
}

void tst_PageSecurity::confirmedUnchangedDocumentsStayUnchanged()
{
    QFETCH(QString, policies);
    QFETCH(int, flags);
    // No own certificate file: every policy can be chosen.
    QFile::remove(m_dir.filePath("PKI_SECURITY/own/server.der"));
    replaceChildren(m_doc, "Security/SecurityPolicies", policies);
    fill();
    showActive();
    const QString before = text(m_doc);
    SignalLog log(m_page.get(), m_doc);
    // Filled in while the dialog is open and compared after it has closed.
    int shown = 0;
    {
        // OK as it opened, as a user who only looks.
        ModalWatcher watcher([&](QWidget* w) {
            for (const FlagBox& box : FlagBoxes)
                if (w->findChild<QCheckBox*>(box.name)->isChecked())
                    shown |= box.bit;
            // Uses the dialog's own OK button, so whatever the dialog does on confirmation runs
            // too.
            w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        press("m_pSecurityConfigurationAdvanced");
        QCOMPARE(watcher.seen, QStringList({"SecurityConfigurationDialog"}));
    }
    // Shows that the dialog really opened with the document's bits; the unchanged text below would
    // prove little if it had opened with others.
    QCOMPARE(shown, flags);
    QCOMPARE(text(m_doc), before);
    QVERIFY(log.names.isEmpty());
}

void tst_PageSecurity::readPolicies_data()
{
    QTest::addColumn<QString>("policies");
    QTest::addColumn<int>("flags");
    // "Basic256" is the beginning of "Basic256Sha256", so looking for the shorter name inside the
    // URI would wrongly add bit 4.
    QTest::newRow("Basic256Sha256 is not also Basic256")
        << policy("Basic256Sha256", "Sign") << (32 + 8);
    QTest::newRow("each policy") << policy("Basic128Rsa15", "Sign") + policy("Basic256", "Sign") +
                                        policy("Basic256Sha256", "Sign")
                                 << (32 + 2 + 4 + 8);
    // Neither the letter case nor the part before "#" has to match: "urn:x#basic256" still gives
    // bit 4.
    QTest::newRow("letter case ignored")
        << "<SecurityPolicy SecurityPolicyUri=\"urn:x#basic256\" SecurityMode=\"SIGN\"/>"
        << (32 + 4);
    QTest::newRow("none with both modes")
        << policy("None", "None") + policy("Basic128Rsa15", "SignAndEncrypt") << (16 + 1 + 64 + 2);
    QTest::newRow("the new policies") << policy("Aes128_Sha256_RsaOaep", "Sign") +
                                             policy("Aes256_Sha256_RsaPss", "SignAndEncrypt")
                                      << (32 + 64 + 128 + 256);
    // The name has "256_SHA256" inside it and must still give only its own bit, 256, besides the
    // 32 for the mode.
    QTest::newRow("a new policy is not also Basic256Sha256")
        << "<SecurityPolicy SecurityPolicyUri=\"urn:x#AES256_SHA256_RSAPSS\" "
           "SecurityMode=\"Sign\"/>"
        << (32 + 256);
}

void tst_PageSecurity::readPolicies()
{
    QFETCH(QString, policies);
    QFETCH(int, flags);
    replaceChildren(m_doc, "Security/SecurityPolicies", policies);
    fill();
    showActive();
    int shown = 0;
    {
        ModalWatcher watcher([&](QWidget* w) {
            for (const FlagBox& box : FlagBoxes)
                if (w->findChild<QCheckBox*>(box.name)->isChecked())
                    shown |= box.bit;
            // Rejected, because this case is only about what the dialog shows on opening.
            qobject_cast<QDialog*>(w)->reject();
        });
        press("m_pSecurityConfigurationAdvanced");
        QCOMPARE(watcher.seen.size(), 1);
    }
    QCOMPARE(shown, flags);
}

void tst_PageSecurity::keySize_data()
{
    QTest::addColumn<int>("bits"); // 0: no certificate file
    QTest::addColumn<bool>("sha256Offered");
    QTest::newRow("1024-bit key") << 1024 << false;
    QTest::newRow("2048-bit key") << 2048 << true;
    QTest::newRow("no certificate file") << 0 << true;
}

void tst_PageSecurity::keySize()
{
    QFETCH(int, bits);
    QFETCH(bool, sha256Offered);
    // mkpath also succeeds when the directory already exists, as it does from the second row on.
    QVERIFY(QDir(m_dir.path()).mkpath("PKI_SECURITY/own"));
    const QString file = m_dir.filePath("PKI_SECURITY/own/server.der");
    // The directory is shared by the rows. Without the removal, the row with 0 bits would find the
    // certificate of the row before it.
    QFile::remove(file);
    if (bits) {
        TestCertificates::Profile spec;
        spec.keyBits = bits;
        QVERIFY(TestCertificates::write(file, TestCertificates::der(spec)));
    }
    // Loaded only after the file is in place, so the page sees this row's certificate.
    fill();
    showActive();
    QStringList enabled;
    {
        ModalWatcher watcher([&](QWidget* w) {
            // Collects the boxes that can be chosen, whether or not they are checked.
            for (const char* name : Sha256Boxes)
                if (w->findChild<QCheckBox*>(name)->isEnabled())
                    enabled << name;
            qobject_cast<QDialog*>(w)->reject();
        });
        press("m_pSecurityConfigurationAdvanced");
        QCOMPARE(watcher.seen, QStringList({"SecurityConfigurationDialog"}));
    }
    // All SHA-256 policies or none.
    QCOMPARE(enabled.size(), sha256Offered ? 3 : 0);
}

void tst_PageSecurity::certificateLine_data()
{
    // Start and end of the validity in days from now; negative values lie in the past.
    QTest::addColumn<int>("fromDays");
    QTest::addColumn<int>("toDays");
    QTest::addColumn<QString>("renewDays"); // the renewal window's setting; empty: unset
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("timeZone"); // empty: as the run has it
    QTest::addColumn<QString>("line");     // %1 the date, %2 the thumbprint
    QTest::addColumn<bool>("warned");

    // The thumbprint and the date are filled in by number, so each of the three sentences can
    // place them where it needs them.
    const QString fitting = "Valid until %1; SHA-1 thumbprint %2.";
    const QString due = "Valid until %1, due for renewal: a new one is issued at the next save; "
                        "SHA-1 thumbprint %2.";
    const QString expired =
        "Expired on %1; SHA-1 thumbprint %2. A new one is issued at the next save.";
    QTest::newRow("fitting") << -10 << 400 << ""
                             << "en_US"
                             << "" << fitting << false;
    // No window is set here, so the default applies. Together with the first row it fixes the
    // default only roughly: 20 days left is due, 400 is not.
    QTest::newRow("inside the renewal window") << -10 << 20 << ""
                                               << "en_US"
                                               << "" << due << true;
    // The same certificate as in the row before, but 20 days left lie outside a window of 10.
    QTest::newRow("outside a shorter window") << -10 << 20 << "10"
                                              << "en_US"
                                              << "" << fitting << false;
    QTest::newRow("inside a longer window") << -10 << 50 << "60"
                                            << "en_US"
                                            << "" << due << true;
    // A window of 0 switches the early renewal off: with one day left the line is still plain.
    QTest::newRow("no window: due only once expired") << -10 << 1 << "0"
                                                      << "en_US"
                                                      << "" << fitting << false;
    QTest::newRow("expired") << -400 << -1 << ""
                             << "en_US"
                             << "" << expired << true;
    QTest::newRow("expired, no window") << -400 << -1 << "0"
                                        << "en_US"
                                        << "" << expired << true;
    // The user's date format and time zone, not the certificate's UTC.
    QTest::newRow("German dates") << -10 << 20 << ""
                                  << "de_DE"
                                  << "" << due << true;
    // At UTC+14, 12:00 UTC reads as 02:00 on the next day, so for most of the day even the date
    // differs from the one in the certificate.
    QTest::newRow("fourteen hours ahead of UTC") << -400 << -1 << ""
                                                 << "en_GB"
                                                 << "Pacific/Kiritimati" << expired << true;
    QTest::newRow("ten hours behind UTC") << -10 << 400 << ""
                                          << "en_US"
                                          << "Pacific/Honolulu" << fitting << false;
}

void tst_PageSecurity::certificateLine()
{
    QFETCH(int, fromDays);
    QFETCH(int, toDays);
    QFETCH(QString, renewDays);
    QFETCH(QString, locale);
    QFETCH(QString, timeZone);
    QFETCH(QString, line);
    QFETCH(bool, warned);
    if (!renewDays.isEmpty())
        qputenv(ProductSettings::certificateRenewalDaysVariable, renewDays.toLatin1());
    // The leading colon is the usual Unix form for a zone named by its entry in the time zone
    // database.
    if (!timeZone.isEmpty())
        setTimeZone(":" + timeZone.toLatin1());
    // Set before fill(), because a default locale only reaches QLocale objects created after it.
    QLocale::setDefault(QLocale(locale));

    QVERIFY(QDir(m_dir.path()).mkpath("PKI_SECURITY/own"));
    const QString file = m_dir.filePath("PKI_SECURITY/own/server.der");
    TestCertificates::Profile spec;
    spec.fromDays = fromDays;
    spec.toDays = toDays;
    const QByteArray der = TestCertificates::der(spec);
    QVERIFY(TestCertificates::write(file, der));
    fill();
    showActive();

    // Read from the certificate and not worked out as today plus toDays, so time passing between
    // the steps cannot shift the expected value.
    const QDateTime until = notAfter(der);
    QVERIFY(until.isValid());
    // The wall-clock time in the user's zone, formatted as the user's locale has it.
    const QDateTime wall =
        timeZone.isEmpty() ? until.toLocalTime() : until.toTimeZone(QTimeZone(timeZone.toLatin1()));
    QVERIFY(wall.isValid());
    // The locale's short date with the year in four digits, its short time,
    // and the zone: the moment reads the same in every window.
    const QLocale user(locale);
    // With en_US, "M/d/yy" becomes "M/d/yyyy". The check is needed because the replacement would
    // also hit the "yy" pairs in a format that already has four digits, and double them.
    QString dayFormat = user.dateFormat(QLocale::ShortFormat);
    if (!dayFormat.contains("yyyy"))
        dayFormat.replace("yy", "yyyy");
    const QString date = user.toString(wall.date(), dayFormat) + ' ' +
                         user.toString(wall.time(), QLocale::ShortFormat) + ' ' +
                         wall.timeZoneAbbreviation();
    // Checks the expected text itself: a locale whose format escaped the replacement above would
    // fail here.
    QVERIFY(date.contains(QString::number(wall.date().year())));
    auto* status = widget<QLabel>("m_pCertificateStatusLabel");
    auto* group = widget<QGroupBox>("m_pCertificatesGroupBox");
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(), line.arg(date, sha1(der)));
    // The plain colour is taken from the group box, so the test does not depend on the palette of
    // the platform.
    const QColor normal = group->palette().color(QPalette::WindowText);
    // If the two colours were equal, the comparison below could not tell a warning from a plain
    // line.
    QVERIFY(normal != WarningColour);
    QCOMPARE(status->palette().color(QPalette::WindowText), warned ? WarningColour : normal);

    // A fitting certificate in its place: the line is plain again.
    spec.fromDays = -1;
    // 400 days lie beyond the longest window in the rows, 60, so this certificate is plain in each
    // of them.
    spec.toDays = 400;
    // Another serial number gives another encoding, and so a thumbprint that cannot be mistaken
    // for the first one's.
    spec.serial = 2;
    const QByteArray next = TestCertificates::der(spec);
    QVERIFY(TestCertificates::write(file, next));
    // Loads into the same page a second time, which must replace the text and also take back the
    // warning colour.
    fill();
    QVERIFY(status->text().startsWith("Valid until ") && status->text().contains(sha1(next)));
    QCOMPARE(status->palette().color(QPalette::WindowText), normal);
}

void tst_PageSecurity::checkBeforeDialogs_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>(
        "says"); // the warning a refused button shows // class name; empty: nothing opens
    // Object name of each button and the class of the dialog it opens. Each pair gets the six rows
    // below, so a new button needs only one line here.
    const QList<QPair<const char*, const char*>> buttons = {
        {"m_pIdentityMoreInfoButton", "ServerIdentityInfo"},
        {"m_pCertifiAdvancedPushButton", "CertificatesManager"},
        {"m_pAuthSettingsAdvanced", "AuthenticationSettingsDialog"},
        {"m_pSecurityConfigurationAdvanced", "SecurityConfigurationDialog"},
        {"m_pDiscoveryAdvancedPushButton", "DiscoverySettingsDialog"},
    };
    const QString good = "opc.tcp://plant-7:4840/ua";
    for (const auto& b : buttons) {
        const QString button = b.first;
        QTest::addRow("%s: valid page opens", b.first)
            << button << "n" << good << false << b.second << "";
        // The endpoint is good, so the message can only come from the name.
        QTest::addRow("%s: empty name", b.first) << button << "" << good << false << ""
                                                 << "Server name cannot be empty.";
        QTest::addRow("%s: bad host", b.first) << button << "n"
                                               << "opc.tcp://-x:4840/ua" << false << ""
                                               << "Invalid Hostname or Ip Address.";
        QTest::addRow("%s: bad port", b.first)
            << button << "n"
            << "opc.tcp://h:80/ua" << false << ""
            << "Port number must be an integer between 1024 and 65535.";
        QTest::addRow("%s: another scheme", b.first) << button << "n"
                                                     << "http://h:4840/ua" << false << ""
                                                     << "The endpoint must begin with opc.tcp://.";
        // The same empty name that is refused on a configured page: after clearConfiguration() the
        // buttons open their dialogs without a check.
        QTest::addRow("%s: unconfigured opens unchecked", b.first) << button << ""
                                                                   << "" << true << b.second << "";
    }
}

void tst_PageSecurity::checkBeforeDialogs()
{
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, endpoint);
    QFETCH(bool, clearFirst);
    QFETCH(QString, opens);
    QFETCH(QString, says);
    fill();
    // Comes before the fields are filled in, so the texts set below are what the page holds when
    // the button is pressed.
    if (clearFirst)
        m_page->clearConfiguration();
    widget<QLineEdit>("m_pServerNameLineEdit")->setText(name);
    widget<QLineEdit>("m_pServerEndpointLineEdit")->setText(endpoint);
    showActive();
    const QString before = text(m_doc);
    SignalLog log(m_page.get(), m_doc);
    // Without a function of its own the watcher only notes and ends the dialog, which is all this
    // case needs.
    ModalWatcher watcher;
    press(button.toLatin1().constData());
    // An empty list is a check too: a refused button must not open a dialog.
    QCOMPARE(watcher.seen, opens.isEmpty() ? QStringList() : QStringList({opens}));
    if (!opens.isEmpty())
        QCOMPARE(watcher.parentOfLast, m_page.get());
    // A button that opens nothing says why; nothing is written or emitted.
    if (says.isEmpty()) {
        QVERIFY(m_boxes->boxes.isEmpty());
    } else {
        QCOMPARE(m_boxes->boxes.size(), 1);
        // Trimmed because some messages carry line breaks around the text, as the one on the port
        // number does.
        QCOMPARE(m_boxes->boxes.first().text.trimmed(), says);
    }
    QCOMPARE(text(m_doc), before);
    QVERIFY(log.names.isEmpty());
}

void tst_PageSecurity::certificatesManagerGetsHelpKey()
{
    fill();
    showActive();
    ModalWatcher watcher;
    // Page and example document are valid as loaded, so the check before the dialog lets the click
    // through.
    press("m_pCertifiAdvancedPushButton");
    QCOMPARE(watcher.seen, QStringList({"CertificatesManager"}));
    QCOMPARE(watcher.helpKeyOfLast, 2397);
}

// The .moc include after this line is needed because the Q_OBJECT class is defined in a source
// file and not in a header.
TRV_TEST_MAIN(tst_PageSecurity)
#include "tst_pagesecurity.moc"
