// The online help: its pages in both languages, the help window, and F1 in
// the real dialogs. Pages are checked the way the window reads them, so a
// broken link or a label that drifted from its window shows up here.
#include "DialogDriver.h"

#include <AuthenticationSettingsDialog.h>
#include <CertificatesManager.h>
#include <CfgOnlineHelp.h>
#include <DiscoverySettingsDialog.h>
#include <HelpBrowser.h>
#include <HelpPages.h>
#include <HelpWindow.h>
#include <OnlineHelp.h>
#include <OnlineHelpKeys.h>
#include <RecordingMessagePresenter.h>
#include <SecurityConfigurationDialog.h>
#include <ServerIdentityInfo.h>
#include <TestMessages.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTranslator>
#include <QUrl>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace {

// Every data-driven test repeats its rows for these two. The strings are also the names of the
// page folders and the value of each page's lang attribute, while useGerman() can switch between
// just these two languages.
const char* const kLanguages[] = {"en", "de"};

// What a window shows: mnemonics gone, blanks as one.
QString shown(QString text)
{
    // Both sides of a comparison go through here, so "Save && E&xit" in a catalogue and "Save
    // Exit" quoted on a page become the same text. A literal ampersand vanishes on both sides as
    // well.
    return text.remove(QLatin1Char('&')).simplified();
}

// The translated texts of the German catalogue sources, or the English
// sources themselves: every label a window of that language can show.
QSet<QString> windowTexts(const QString& language)
{
    // English needs no catalogue of its own, because each message in a German .ts file carries the
    // English source next to its translation.
    QSet<QString> texts;
    const QDir folder(QStringLiteral(TRV_SOURCE_DIR "/translations"));
    for (const QString& name : folder.entryList({QStringLiteral("*_de.ts")}, QDir::Files)) {
        QFile file(folder.filePath(name));
        // The texts of a file that cannot be opened are absent from the set, so the failure
        // appears later in pagesAreSound(), as a label that no window shows.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QXmlStreamReader xml(&file);
        // atEnd() is also true after a parse error, so a broken catalogue ends the loop and keeps
        // the texts read up to that point.
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            // Qt Linguist marks unfinished and dropped translations with a type attribute. Those
            // are left out, because a window would not show them; the English source is taken
            // whatever the state of its translation.
            if (xml.name() == QLatin1String("source") && language == QLatin1String("en"))
                texts << shown(xml.readElementText());
            else if (xml.name() == QLatin1String("translation") &&
                     language == QLatin1String("de") &&
                     xml.attributes().value(QLatin1String("type")).isEmpty())
                texts << shown(xml.readElementText());
        }
    }
    return texts;
}

// What readMarkup() gathers from one page. After a parse error the lists hold just what stood
// before it, so check wellFormed before relying on them.
struct Markup
{
    bool wellFormed = false;
    QString error;
    QStringList hrefs;  // of <a> and <link>
    QStringList labels; // texts quoted from a window (class "ui")
};

// The page goes through an XML parser, which is stricter than the browser: an unclosed tag that
// the browser would forgive is an error here.
Markup readMarkup(const QString& html)
{
    Markup markup;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Copied before readElementText() below moves the reader on to the closing tag. That call
        // also swallows child elements, so an href nested inside a "ui" element is not collected;
        // one on the element itself is, since it is taken first.
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.hasAttribute(QLatin1String("href")))
            markup.hrefs << attributes.value(QLatin1String("href")).toString();
        if (attributes.value(QLatin1String("class")) == QLatin1String("ui"))
            markup.labels << shown(xml.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    // The loop ends in the same way at the end of the page and at an error, so this is where the
    // two are told apart. The error text is filled in either case and means something just when
    // wellFormed is false.
    markup.wellFormed = !xml.hasError();
    markup.error = QStringLiteral("%1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
    return markup;
}

// The anchors the browser can scroll to, as it sees the page.
QSet<QString> anchorsOf(const QString& html)
{
    QSet<QString> names;
    QTextDocument document;
    document.setHtml(html);
    // Anchor names are kept in the character format of text fragments, hence the walk through
    // blocks and then fragments. One fragment can carry several names.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            for (const QString& name : it.fragment().charFormat().anchorNames())
                names << name;
        }
    }
    return names;
}

// Finds a widget by its object name at any depth. A missing one aborts the whole test program, so
// callers need no null check; QVERIFY cannot be used here because it expands to a return without a
// value.
template <typename T> T* child(QWidget* parent, const char* name)
{
    T* found = parent->findChild<T*>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// Answers the help window's language question with a language that has no
// pages of its own.
class PageLanguageTranslator : public QTranslator
{
public:
    // The pointer is stored, not the text, so the string must outlive the translator. A literal
    // does.
    explicit PageLanguageTranslator(const char* language) : m_language(language) {}
    // No file is loaded, so the base class would report an empty translator, and Qt sends no
    // language change when an empty one is installed.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // The language of the pages is itself a translatable text: source "en" in context
        // "OnlineHelp", which a catalogue answers with its own language code.
        if (qstrcmp(context, "OnlineHelp") == 0 && qstrcmp(sourceText, "en") == 0)
            return QString::fromLatin1(m_language);
        // A null string means "not mine": Qt then asks the next translator and ends with the
        // source text. An empty but non-null string would count as a translation.
        return QString();
    }

private:
    const char* m_language;
};

} // namespace

// The tests share a translator, a folder and a settings document, and cleanup() puts the language
// and the windows back after each test and each data row. Each test can therefore count on
// starting in English with no window open.
class tst_OnlineHelp : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void everyKeyHasItsPage_data();
    void everyKeyHasItsPage();
    void pagesAreSound_data();
    void pagesAreSound();
    void searchOverAllPages_data();
    void searchOverAllPages();
    void searchFromTheWindow();
    void findOnThePage();
    void linksBackForwardAndContents();
    void missingPageIsExplained();

    void f1OpensTheDialogsPage_data();
    void f1OpensTheDialogsPage();
    void helpButtonOfTheCertificateManager();
    void oneWindowIsReused();
    void usableWhileItsDialogIsModal();
    void followsADialogOpenedLater();
    void closesWithTheMainWindow();

    void followsTheLanguageAtRunTime();
    void languageWithoutPagesFallsBackToEnglish();
    void missingTranslationFallsBackToEnglish();
    void libraryInstallsItselfAsTheHandler();

private:
    void useGerman(bool german);
    CfgDialog* makeDialog(int index, QWidget* parent);

    QTranslator m_german;
    // Mirrors whether m_german is installed. It stays true to that as long as useGerman() is the
    // one place that installs or removes it.
    bool m_germanInstalled = false;
    // Stands in as the PKI folder for the dialogs that take one. It starts empty and is removed
    // together with the test object.
    QTemporaryDir m_pki;
    // QDom elements share their data, so a dialog gets the nodes of this document and not copies.
    // An edit made through one would be seen by every later test.
    QDomDocument m_document;
};

void tst_OnlineHelp::initTestCase()
{
    // The catalogue has to lie next to the test program. If a check in this function fails, Qt
    // Test runs none of the tests.
    QVERIFY(m_german.load(QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_de.qm"));
    QVERIFY(m_pki.isValid());
    // The three children carry the names makeDialog() looks up. A renamed one would give its
    // dialog a null element instead of an error here.
    QVERIFY(m_document.setContent(
        QStringLiteral("<UA_Server><Identity UAServerName='Line3' UAServerHostName='plant1' "
                       "UAServerPort='4840' UAServerEndPointSuffix='ua'/><TokenPolicies/>"
                       "<DiscoveryRegistration/></UA_Server>")));
}

void tst_OnlineHelp::cleanup()
{
    useGerman(false);
    // A window that was closed and scheduled for deletion still counts as top-level until this
    // event is delivered. Without this line it would be reported as left open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList leaked;
    // The names are collected before the windows are deleted, and the windows are deleted before
    // the check. So a leak is reported against the test that caused it and does not spoil the next
    // one.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        leaked << QString::fromLatin1(window->metaObject()->className());
    qDeleteAll(windows);
    QVERIFY2(leaked.isEmpty(), qPrintable("left open: " + leaked.join(", ")));
}

void tst_OnlineHelp::useGerman(bool german)
{
    // Makes the call harmless when nothing changes, so cleanup() can ask for English after every
    // test without sending a needless language change.
    if (german == m_germanInstalled)
        return;
    if (german)
        QCoreApplication::installTranslator(&m_german);
    else
        QCoreApplication::removeTranslator(&m_german);
    m_germanInstalled = german;
    // Qt posts the change to every window; deliver it now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

// The windows that ask for help with F1, as the page opens them.
CfgDialog* tst_OnlineHelp::makeDialog(int index, QWidget* parent)
{
    const QDomElement server = m_document.documentElement();
    // The index is the "dialog" column of the data tables and must keep their order; any number
    // outside 0 to 3 gives the certificate manager. The caller owns the result, and with a parent
    // must delete it before that parent goes.
    switch (index) {
    case 0:
        return new ServerIdentityInfo(parent, server.firstChildElement("Identity"));
    case 1:
        return new SecurityConfigurationDialog(parent, 16 + 1 + 64 + 8);
    case 2:
        return new AuthenticationSettingsDialog(parent, server.firstChildElement("TokenPolicies"),
                                                m_pki.path());
    case 3:
        return new DiscoverySettingsDialog(nullptr, parent,
                                           server.firstChildElement("DiscoveryRegistration"),
                                           QStringLiteral("urn:plant1:4840:Line3"));
    default:
        return new CertificatesManager(m_pki.path(), QStringLiteral("Line3"), nullptr, parent);
    }
}

void tst_OnlineHelp::everyKeyHasItsPage_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("language");
    // Windows without a dialog class here: their title from the catalogue.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("dialog"); // makeDialog index, -1: use the catalogue

    // A row names its window in one of two ways: a dialog index with the three catalogue texts
    // left empty, or -1 with the texts that find the title in the catalogue. The plain C strings
    // fit the QString columns because Qt Test converts them.
    struct Row
    {
        int key;
        const char* context;
        const char* source;
        const char* comment;
        int dialog;
    };
    const Row rows[] = {
        {OnlineHelpKeys::ServerPage, "TRV_CFG_DestUAServerPluginGui",
         "Data Destination - OPC UA Client", "TRV_STRING_ID_02603", -1},
        {OnlineHelpKeys::ServerIdentity, "", "", "", 0},
        {OnlineHelpKeys::SecurityConfiguration, "", "", "", 1},
        {OnlineHelpKeys::AuthenticationSettings, "", "", "", 2},
        {OnlineHelpKeys::DiscoveryRegistration, "", "", "", 3},
        {OnlineHelpKeys::CertificatesManager, "", "", "", 4},
        {OnlineHelpKeys::Configurator, "ConfiguratorMainWindowClass", "Configurator", "", -1},
    };
    // Seven rows times two languages give fourteen runs. The tag joins key and language, so a
    // failure tells which page in which language is meant.
    for (const char* language : kLanguages) {
        for (const Row& row : rows)
            QTest::addRow("%d %s", row.key, language)
                << row.key << QString::fromLatin1(language) << row.context << row.source
                << row.comment << row.dialog;
    }
}

void tst_OnlineHelp::everyKeyHasItsPage()
{
    QFETCH(int, key);
    QFETCH(QString, language);
    QFETCH(QString, context);
    QFETCH(QString, source);
    QFETCH(QString, comment);
    QFETCH(int, dialog);

    // Must come before the dialog is made and the title looked up, since both take their texts
    // from the translator installed at that moment.
    useGerman(language == QLatin1String("de"));
    QString windowTitle;
    if (dialog >= 0) {
        // The unique_ptr deletes the dialog even when the comparison below fails and returns
        // early, so cleanup() does not report a second fault.
        std::unique_ptr<CfgDialog> window(makeDialog(dialog, nullptr));
        QCOMPARE(window->onlineHelpKey(), key);
        windowTitle = window->windowTitle();
    } else {
        // The comment is what tells equal source texts apart in a catalogue, and a row without one
        // passes null. The temporary byte arrays live until the call has returned, so their
        // pointers stay valid that long.
        windowTitle = QCoreApplication::translate(
            context.toLatin1().constData(), source.toLatin1().constData(),
            comment.isEmpty() ? nullptr : comment.toLatin1().constData());
    }
    // Every string contains the empty string, so without this check a missing window title would
    // pass the comparison with the page title below.
    QVERIFY(!windowTitle.isEmpty());

    const HelpPages pages;
    const QString page = HelpPages::pageForKey(key);
    QVERIFY2(!page.isEmpty(), "the key has no page");
    // Checking the way back as well keeps two keys from sharing a page: keyForPage() can return
    // just one of them, and the row of the other would fail.
    QCOMPARE(HelpPages::keyForPage(page), key);
    // Asked first, because title() falls back to the English page and would hide a missing
    // translation.
    QVERIFY2(pages.hasOwn(page, language), qPrintable(page + " is missing"));
    // Blanks are folded before counting, so a stub padded with empty lines does not reach 200
    // characters.
    QVERIFY(pages.plainText(page, language).simplified().size() > 200);
    const QString title = pages.title(page, language);
    // The page title may say more than the window title, but must contain it whole. Mnemonics are
    // taken out first, as a page title has none.
    QVERIFY2(
        title.contains(shown(windowTitle)),
        qPrintable(QStringLiteral("title \"%1\" does not name \"%2\"").arg(title, windowTitle)));

    // And the window shows it so.
    HelpWindow window;
    window.showTopic(key);
    QCOMPARE(window.language(), language);
    QCOMPARE(window.currentPage(), page);
    QCOMPARE(window.currentTitle(), title);
    QVERIFY(window.windowTitle().contains(title));
}

void tst_OnlineHelp::pagesAreSound_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");
    const HelpPages pages;
    for (const char* language : kLanguages) {
        // The list for German also names English pages that have no translation. Such a page still
        // gets its German row and fails there at hasOwn(), while the comparison of the two lists
        // below catches a German page without an English counterpart.
        const QStringList names = pages.pages(QLatin1String(language));
        for (const QString& page : names)
            QTest::addRow("%s %s", language, qPrintable(page))
                << QString::fromLatin1(language) << page;
    }
    // The two languages have the same pages.
    QCOMPARE(pages.pages("de"), pages.pages("en"));
    QVERIFY(pages.pages("en").contains(HelpPages::ContentsPage));
}

void tst_OnlineHelp::pagesAreSound()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    const HelpPages pages;
    QVERIFY2(pages.hasOwn(page, language), "the page falls back to English");
    const QString html = pages.read(page, language);
    const Markup markup = readMarkup(html);
    // Checked before the links and labels are used, as a page that breaks off early would have
    // shorter lists and pass too easily.
    QVERIFY2(markup.wellFormed, qPrintable(markup.error));
    QVERIFY(!pages.title(page, language).isEmpty());
    QVERIFY2(html.contains(QStringLiteral("lang=\"%1\"").arg(language)), "wrong lang attribute");

    // Every link leads to a page of the same language, and to an anchor it has.
    QVERIFY(!markup.hrefs.isEmpty());
    for (const QString& href : markup.hrefs) {
        const QUrl url(href);
        // "mailto:" and "https:" links both have a scheme and fail here;
        // "client-errors.html#BadSecurityPolicyRejected" has none and goes on.
        QVERIFY2(url.scheme().isEmpty(), qPrintable(href + ": the help stays offline"));
        // A bare "#anchor" has an empty path and means the page it stands on, so its anchor is
        // looked up there.
        const QString target = url.path().isEmpty() ? page : url.path();
        // A style sheet just has to be found by resolve(), which may fall back to English. The
        // language's own copy is demanded of pages alone.
        if (target.endsWith(QLatin1String(".css"))) {
            QVERIFY2(!pages.resolve(target, language).isEmpty(), qPrintable(href));
            continue;
        }
        // A link to a page that exists in English alone would still open, but would change the
        // language under the reader, so the fallback does not count here.
        QVERIFY2(pages.hasOwn(target, language), qPrintable(href + ": no such page"));
        if (url.hasFragment())
            QVERIFY2(anchorsOf(pages.read(target, language)).contains(url.fragment()),
                     qPrintable(href + ": no such anchor"));
    }

    // Texts quoted from a window are that window's texts in this language.
    const QSet<QString> texts = windowTexts(language);
    // The whole label has to match, not a part of it: if the window says "Settings...", a page
    // quoting "Settings" fails.
    for (const QString& label : markup.labels)
        QVERIFY2(texts.contains(label), qPrintable("no window shows \"" + label + "\""));
}

void tst_OnlineHelp::searchOverAllPages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("query");
    // Pages that have to be among the results; further hits are allowed. An empty list is stricter
    // and means that nothing at all may be found.
    QTest::addColumn<QStringList>("among");

    QTest::newRow("a status code")
        << "en"
        << "BadCertificateUriInvalid" << QStringList{"client-errors.html", "server-identity.html"};
    QTest::newRow("words anywhere on a page, any case")
        << "en"
        << "REVOCATION issuer" << QStringList{"certificate-manager.html"};
    QTest::newRow("German") << "de"
                            << "Sperrliste" << QStringList{"certificate-manager.html"};
    QTest::newRow("German label") << "de"
                                  << "Registrierung beim Discovery-Server"
                                  << QStringList{"discovery-registration.html"};
    QTest::newRow("a connection without a status code")
        << "en"
        << "refused firewall timeout" << QStringList{"connection-problems.html"};
    QTest::newRow("German, without a status code")
        << "de"
        << "abgelehnt Firewall Zeitüberschreitung" << QStringList{"connection-problems.html"};
    QTest::newRow("nothing") << "en"
                             << "Zylinderkopfdichtung" << QStringList();
    QTest::newRow("empty") << "en"
                           << "   " << QStringList();
}

void tst_OnlineHelp::searchOverAllPages()
{
    QFETCH(QString, language);
    QFETCH(QString, query);
    QFETCH(QStringList, among);
    const HelpPages pages;
    QStringList found;
    for (const HelpPages::Match& match : pages.search(query, language)) {
        found << match.page;
        QCOMPARE(match.title, pages.title(match.page, language));
    }
    // Needed besides the loop below, which does nothing for an empty list and would let any result
    // pass.
    if (among.isEmpty())
        QCOMPARE(found, QStringList());
    for (const QString& page : among)
        QVERIFY2(found.contains(page), qPrintable(found.join(", ")));
}

void tst_OnlineHelp::searchFromTheWindow()
{
    HelpWindow window;
    window.showTopic(OnlineHelpKeys::ServerPage);
    window.show();
    // setFocus() takes effect just in the active window, so the window is activated before the
    // field gets the focus.
    QApplication::setActiveWindow(&window);
    auto* field = child<QLineEdit>(&window, "m_pSearchLineEdit");
    field->setFocus();
    auto* results = child<QListWidget>(&window, "m_pResultsList");
    QVERIFY(!results->isVisible());

    QTest::keyClicks(field, "untrusted");
    QTest::mouseClick(child<QToolButton>(&window, "m_pSearchAllButton"), Qt::LeftButton);
    QVERIFY(results->isVisible());
    // A visible list can still be squeezed to no width by its neighbours, so its real room is
    // checked too.
    QVERIFY(results->width() > 50);
    QVERIFY(results->count() > 0);
    QVERIFY(child<QLabel>(&window, "m_pResultsLabel")->text().contains("untrusted"));
    QList<QListWidgetItem*> errors;
    // All rows are gone through instead of stopping at the first hit, so that a page listed twice
    // is noticed by the count of 1 below.
    for (int i = 0; i < results->count(); ++i) {
        if (results->item(i)->text() == QLatin1String("Client errors"))
            errors << results->item(i);
    }
    QCOMPARE(errors.size(), 1);
    // Opening a result shows the page with the word selected.
    results->setCurrentItem(errors.first());
    QTest::keyClick(results, Qt::Key_Return);
    QCOMPARE(window.currentPage(), QStringLiteral("client-errors.html"));
    const QTextCursor first = window.browser()->textCursor();
    QCOMPARE(first.selectedText().toLower(), QStringLiteral("untrusted"));
    // Clicked as well (styles that activate on a single click do both):
    // still the first place, and one step back leads to the page before.
    const QRect row = results->visualItemRect(errors.first());
    // visualItemRect() is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCOMPARE(window.browser()->textCursor().selectionStart(), first.selectionStart());
    window.browser()->backward();
    QCOMPARE(window.currentPage(), QStringLiteral("server-page.html"));

    // Ctrl+Enter in the field searches too; nothing found says so.
    field->setFocus();
    field->clear();
    // Clearing the field puts the result list away, so the next search starts from the same state
    // as the first.
    QVERIFY(!results->isVisible());
    QTest::keyClicks(field, "Zylinderkopfdichtung");
    // Control makes the difference: Return alone searches the open page, as findOnThePage() shows.
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(results->count(), 0);
    QCOMPARE(child<QLabel>(&window, "m_pResultsLabel")->text(),
             QStringLiteral("No page contains \"Zylinderkopfdichtung\"."));
    window.close();
}

void tst_OnlineHelp::findOnThePage()
{
    HelpWindow window;
    window.showPage("client-errors.html");
    auto* status = child<QLabel>(&window, "m_pFindStatusLabel");

    // Every place in turn, then round to the first again.
    QList<int> places;
    // Each call selects the next place and wraps at the end, so a repeated position means the
    // round is complete. With places at 120 and 900 the cursor goes 120, 900, 120 and stops, which
    // leaves it on the first place for the checks below.
    while (window.findOnPage("BadCertificateTimeInvalid")) {
        const int at = window.browser()->textCursor().selectionStart();
        if (places.contains(at))
            break;
        places << at;
        // Ends the loop should the search keep moving without coming back to a known place.
        QVERIFY(places.size() < 50);
    }
    // With a single place, first and last would be the same, and the backward search below would
    // prove nothing.
    QVERIFY(places.size() >= 2);
    QCOMPARE(window.browser()->textCursor().selectionStart(), places.first());
    QCOMPARE(status->text(), QStringLiteral("Continued from the top of the page."));

    // The true asks for the backward direction. The cursor is on the first place, so one step back
    // has to wrap round to the last.
    QVERIFY(window.findOnPage("BadCertificateTimeInvalid", true));
    QCOMPARE(window.browser()->textCursor().selectionStart(), places.last());
    QCOMPARE(status->text(), QStringLiteral("Continued from the end of the page."));

    // Not there: the selection stays, and the window says why.
    const QTextCursor before = window.browser()->textCursor();
    QVERIFY(!window.findOnPage("Zylinderkopfdichtung"));
    QCOMPARE(window.browser()->textCursor().selectionStart(), before.selectionStart());
    QCOMPARE(status->text(), QStringLiteral("\"Zylinderkopfdichtung\" is not on this page."));

    // F3 and the field: the same search, forward.
    window.show();
    auto* field = child<QLineEdit>(&window, "m_pSearchLineEdit");
    QTest::keyClicks(field, "BadCertificateTimeInvalid");
    // Typing clears the message left by the failed search, so an old "not on this page" does not
    // stand beside a new word.
    QVERIFY(status->text().isEmpty());
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(places.contains(window.browser()->textCursor().selectionStart()));
    window.close();
}

void tst_OnlineHelp::linksBackForwardAndContents()
{
    HelpWindow window;
    window.showTopic(OnlineHelpKeys::SecurityConfiguration);
    auto* back = child<QToolButton>(&window, "m_pBackButton");
    auto* forward = child<QToolButton>(&window, "m_pForwardButton");
    QVERIFY(!back->isEnabled());
    QVERIFY(!forward->isEnabled());

    // Click a link to an anchor of another page.
    window.resize(800, 600);
    window.show();
    HelpBrowser* browser = window.browser();
    // Finds the link by its text and selects it, so the test does not depend on where the page
    // lays it out.
    QVERIFY(browser->find("BadSecurityPolicyRejected"));
    // cursorRect() gives viewport coordinates, so the link has to be scrolled into view before its
    // position can be clicked.
    browser->ensureCursorVisible();
    QTextCursor link = browser->textCursor();
    // The end of the selection lies on the edge of the link, where a click could miss it. The
    // middle is used instead: a selection from 100 to 125 gives 112.
    link.setPosition((link.selectionStart() + link.selectionEnd()) / 2);
    const QPoint at = browser->cursorRect(link).center();
    // Makes sure the point really hits the link, so that a layout change fails here and not as a
    // click that did nothing.
    QCOMPARE(browser->anchorAt(at), QStringLiteral("client-errors.html#BadSecurityPolicyRejected"));
    QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(window.currentPage(), QStringLiteral("client-errors.html"));
    QCOMPARE(browser->source().fragment(), QStringLiteral("BadSecurityPolicyRejected"));
    // Shows that the window jumped to the anchor and did not just open the page at its top. The
    // fixed window size above keeps the page longer than the view.
    QVERIFY(browser->verticalScrollBar()->value() > 0);
    QVERIFY(back->isEnabled());

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window.currentPage(), QStringLiteral("security-configuration.html"));
    QVERIFY(forward->isEnabled());
    QTest::mouseClick(forward, Qt::LeftButton);
    QCOMPARE(window.currentPage(), QStringLiteral("client-errors.html"));

    QTest::mouseClick(child<QToolButton>(&window, "m_pHomeButton"), Qt::LeftButton);
    QCOMPARE(window.currentPage(), QStringLiteral("index.html"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Contents - Online Help"));

    // A key without a page of its own opens the contents.
    window.showTopic(1);
    QCOMPARE(window.currentPage(), QStringLiteral("index.html"));
    window.close();
}

void tst_OnlineHelp::missingPageIsExplained()
{
    HelpWindow window;
    window.showPage("no-such-page.html");
    QVERIFY(window.browser()->toPlainText().contains(
        QStringLiteral("The help page no-such-page.html is missing.")));
    // Nothing outside the pages' folder is read, whatever the link says.
    window.showPage("../../etc/passwd");
    // Only the end of the message is compared, so it does not matter how much of the path the
    // window repeats.
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("passwd is missing.")));
}

void tst_OnlineHelp::f1OpensTheDialogsPage_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<QString>("language");
    // The names serve just as row tags, but their order must be that of the indexes in
    // makeDialog(), or a failure would name the wrong dialog.
    const char* const names[] = {"Server Identity", "Security Configuration",
                                 "Authentication Settings", "Discovery Server Registration",
                                 "Certificate Manager"};
    for (const char* language : kLanguages) {
        for (int i = 0; i < 5; ++i)
            QTest::addRow("%s %s", names[i], language) << i << QString::fromLatin1(language);
    }
}

void tst_OnlineHelp::f1OpensTheDialogsPage()
{
    QFETCH(int, dialog);
    QFETCH(QString, language);
    useGerman(language == QLatin1String("de"));

    std::unique_ptr<CfgDialog> window(makeDialog(dialog, nullptr));
    window->show();
    QApplication::setActiveWindow(window.get());
    // Checks that the activation worked, so a window system that refuses it is not mistaken for a
    // broken F1.
    QCOMPARE(QApplication::activeWindow(), window.get());
    // Guards the check after F1: a help window left from an earlier row would otherwise pass for a
    // new one.
    QVERIFY(!OnlineHelp::window());

    QTest::keyClick(window.get(), Qt::Key_F1);
    HelpWindow* help = OnlineHelp::window();
    QVERIFY2(help, "F1 opened no help window");
    QVERIFY(help->isVisible());
    QCOMPARE(help->owner(), window.get());
    QCOMPARE(help->language(), language);
    QCOMPARE(help->currentPage(), HelpPages::pageForKey(window->onlineHelpKey()));
    QVERIFY(help->currentTitle().contains(window->windowTitle()));
    help->close();
    // Closing just schedules the deletion. Delivering it here lets the next line check that
    // window() gives null afterwards and not a deleted window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!OnlineHelp::window());
}

void tst_OnlineHelp::helpButtonOfTheCertificateManager()
{
    std::unique_ptr<CfgDialog> manager(makeDialog(4, nullptr));
    manager->show();
    // The spy has to exist before the click, since it records nothing that was emitted earlier.
    QSignalSpy asked(manager.get(), SIGNAL(onlineHelpRequested(int)));
    QPushButton* button = manager->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    // One request, although both the manager and its base wire the button.
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.first().first().toInt(), OnlineHelpKeys::CertificatesManager);
    QVERIFY(OnlineHelp::window());
    QCOMPARE(OnlineHelp::window()->currentPage(), QStringLiteral("certificate-manager.html"));
    OnlineHelp::window()->close();
}

void tst_OnlineHelp::oneWindowIsReused()
{
    QWidget main;
    main.show();
    HelpWindow* first = OnlineHelp::show(OnlineHelpKeys::ServerPage, &main);
    QCOMPARE(first->owner(), &main);
    QCOMPARE(first->currentPage(), QStringLiteral("server-page.html"));

    // Declared after its parent, so it is destroyed first, also when a check returns early. In the
    // other order the parent would delete the dialog and the unique_ptr would delete it again.
    std::unique_ptr<CfgDialog> dialog(makeDialog(1, &main));
    dialog->show();
    dialog->showOnlineHelp();
    QCOMPARE(OnlineHelp::window(), first);
    QCOMPARE(first->currentPage(), QStringLiteral("security-configuration.html"));
    QCOMPARE(first->owner(), dialog.get());
    QVERIFY(first->isVisible());
    // Moving to a new owner must not turn the help into a plain child drawn inside the dialog.
    QVERIFY(first->isWindow());

    // The dialog closes: the help goes down to the window below, and lives on.
    dialog->hide();
    // Hiding the dialog is enough to pass the help on, before the dialog is deleted. That order
    // keeps the help from being destroyed with its owner.
    QCOMPARE(first->owner(), &main);
    QVERIFY(first->isVisible());
    dialog.reset();
    QCOMPARE(OnlineHelp::window(), first);
    QCOMPARE(OnlineHelp::show(OnlineHelpKeys::Configurator, &main), first);
    QCOMPARE(first->currentPage(), QStringLiteral("configurator.html"));
    // Back goes through everything shown in between.
    first->browser()->backward();
    // The pages came in the order server, security, configurator, so one step back gives security:
    // the change of owner cost no history.
    QCOMPARE(first->currentPage(), QStringLiteral("security-configuration.html"));
    first->close();
}

void tst_OnlineHelp::usableWhileItsDialogIsModal()
{
    std::unique_ptr<CfgDialog> dialog(makeDialog(1, nullptr));
    QWidget otherWindow;
    auto* otherField = new QLineEdit(&otherWindow);
    otherWindow.show();

    // The results are carried out of the lambda and compared after exec(). A failing check inside
    // it would leave the lambda alone and skip the reject() that ends the dialog.
    QString typedInHelp;
    QString typedElsewhere;
    DialogDriver::whenModal(dialog.get(), [&]() {
        QApplication::setActiveWindow(dialog.get());
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        HelpWindow* help = OnlineHelp::window();
        if (!help)
            return;
        // Typed through the window system, which holds back what a modal
        // dialog blocks.
        auto* field = child<QLineEdit>(help, "m_pSearchLineEdit");
        field->setFocus();
        for (char c : QByteArray("sign"))
            QTest::keyClick(help->windowHandle(), c);
        typedInHelp = field->text();
        // The counter-check: the same keys go the same way to a window unrelated to the dialog,
        // which the modal dialog has to block.
        otherField->setFocus();
        for (char c : QByteArray("sign"))
            QTest::keyClick(otherWindow.windowHandle(), c);
        typedElsewhere = otherField->text();
        help->close();
        dialog->reject();
    });
    dialog->exec();
    QCOMPARE(typedInHelp, QStringLiteral("sign"));
    // A window that does not belong to the dialog gets nothing: without
    // this the test would not tell.
    QCOMPARE(typedElsewhere, QString());
}

void tst_OnlineHelp::followsADialogOpenedLater()
{
    QWidget main;
    main.show();
    HelpWindow* help = OnlineHelp::show(OnlineHelpKeys::ServerPage, &main);
    QCOMPARE(help->owner(), &main);

    std::unique_ptr<CfgDialog> dialog(makeDialog(2, &main));
    QWidget* ownerWhileModal = nullptr;
    QString typed;
    DialogDriver::whenModal(dialog.get(), [&]() {
        // Lets the events of the newly shown dialog be handled first, so the help has had its
        // chance to move before its owner is read.
        QCoreApplication::processEvents();
        ownerWhileModal = help->owner();
        auto* field = child<QLineEdit>(help, "m_pSearchLineEdit");
        field->setFocus();
        QTest::keyClick(help->windowHandle(), 'x');
        typed = field->text();
        dialog->reject();
    });
    dialog->exec();
    QCOMPARE(ownerWhileModal, dialog.get());
    QCOMPARE(typed, QStringLiteral("x"));
    // Still the page the user was reading, back with the main window.
    QCOMPARE(help->owner(), &main);
    QCOMPARE(help->currentPage(), QStringLiteral("server-page.html"));
    dialog.reset();
    QVERIFY(OnlineHelp::window());

    // A message box is answered at once: the help stays where it is.
    QMessageBox box(QMessageBox::Information, "t", "text", QMessageBox::Ok, &main);
    DialogDriver::whenModal(&box, [&]() {
        // The same wait as for the dialog above, so an unchanged owner means the help chose to
        // stay and not that it had no time to move.
        QCoreApplication::processEvents();
        ownerWhileModal = help->owner();
        box.accept();
    });
    box.exec();
    // The variable still held the dialog from the first part, so this would also fail if the
    // lambda had not run.
    QCOMPARE(ownerWhileModal, &main);
    help->close();
}

void tst_OnlineHelp::closesWithTheMainWindow()
{
    // On the heap and deleted last, so that the help is seen to go when the window closes, not
    // when it is destroyed.
    auto* main = new QWidget;
    main->show();
    OnlineHelp::show(OnlineHelpKeys::Configurator, main);
    QVERIFY(OnlineHelp::window());
    // An open help window must not keep the application running once the last real window is
    // closed.
    QVERIFY(!OnlineHelp::window()->testAttribute(Qt::WA_QuitOnClose));
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!OnlineHelp::window());
    delete main;
}

void tst_OnlineHelp::followsTheLanguageAtRunTime()
{
    HelpWindow* help = OnlineHelp::show(OnlineHelpKeys::SecurityConfiguration, nullptr);
    // The same button is read before and after each switch, so the window has to retranslate its
    // widgets in place and not build new ones.
    auto* back = child<QToolButton>(help, "m_pBackButton");
    QCOMPARE(help->language(), QStringLiteral("en"));
    QCOMPARE(help->currentTitle(), QStringLiteral("Security Configuration"));
    QCOMPARE(back->text(), QStringLiteral("Back"));
    // The page is opened at an anchor, yet currentPage() below gives the bare file name.
    help->showPage("client-errors.html#BadIdentityTokenRejected");

    useGerman(true);
    // No event loop is needed in between: useGerman() delivers the language change before it
    // returns.
    QCOMPARE(help->language(), QStringLiteral("de"));
    QCOMPARE(help->currentPage(), QStringLiteral("client-errors.html"));
    QCOMPARE(help->currentTitle(), QStringLiteral("Fehlermeldungen von Clients"));
    QCOMPARE(help->windowTitle(), QStringLiteral("Fehlermeldungen von Clients - Online-Hilfe"));
    QCOMPARE(back->text(), QStringLiteral("Zurück"));
    QCOMPARE(child<QLineEdit>(help, "m_pSearchLineEdit")->placeholderText(),
             QStringLiteral("Suchen"));
    // The history holds pages, not files: back is German too.
    help->browser()->backward();
    QCOMPARE(help->currentTitle(), QStringLiteral("Sicherheitskonfiguration"));
    // A search lists the German pages.
    QVERIFY(!help->searchAllPages("Sperrliste").isEmpty());

    useGerman(false);
    QCOMPARE(help->language(), QStringLiteral("en"));
    QCOMPARE(help->currentTitle(), QStringLiteral("Security Configuration"));
    QCOMPARE(back->text(), QStringLiteral("Back"));
    help->close();
}

void tst_OnlineHelp::languageWithoutPagesFallsBackToEnglish()
{
    PageLanguageTranslator french("fr");
    QCoreApplication::installTranslator(&french);
    QCOMPARE(OnlineHelp::pageLanguage(), QStringLiteral("fr"));
    {
        HelpWindow window;
        window.showTopic(OnlineHelpKeys::AuthenticationSettings);
        // language() keeps the language that was asked for, although the page shown comes from the
        // English folder.
        QCOMPARE(window.language(), QStringLiteral("fr"));
        QCOMPARE(window.currentTitle(), QStringLiteral("Authentication Settings"));
        const HelpPages pages;
        QCOMPARE(pages.pages("fr"), pages.pages("en"));
        QVERIFY(pages.search("BadIdentityTokenRejected", "fr").size() >= 2);
    }
    QCoreApplication::removeTranslator(&french);
    QCOMPARE(OnlineHelp::pageLanguage(), QStringLiteral("en"));
}

void tst_OnlineHelp::missingTranslationFallsBackToEnglish()
{
    // A German translation that lacks one page.
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // A check inside a lambda returns from the lambda alone. A failed write is recorded as a
    // failure, but the test goes on.
    auto write = [&root](const QString& path, const QString& title) {
        QDir().mkpath(QFileInfo(root.filePath(path)).path());
        QFile file(root.filePath(path));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // arg() fills both places of %1, so the title also stands in the text. The umlaut is
        // written as UTF-8 without a charset declaration, and the reader has to decode it
        // correctly all the same.
        file.write(QStringLiteral("<html><head><title>%1</title></head><body><p>%1 Ölpumpe</p>"
                                  "<p><a href=\"other.html\">x</a></p></body></html>")
                       .arg(title)
                       .toUtf8());
    };
    write("en/index.html", "Contents");
    write("en/other.html", "Other");
    write("de/index.html", "Inhalt");

    const HelpPages pages(root.path());
    // The English page fills the gap, so the list is complete although the German folder holds one
    // file.
    QCOMPARE(pages.pages("de"), QStringList({"index.html", "other.html"}));
    QVERIFY(pages.hasOwn("index.html", "de"));
    QVERIFY(!pages.hasOwn("other.html", "de"));
    QCOMPARE(pages.resolve("other.html", "de"), root.filePath("en/other.html"));
    QCOMPARE(pages.title("other.html", "de"), QStringLiteral("Other"));
    QCOMPARE(pages.title("index.html", "de"), QStringLiteral("Inhalt"));
    QVERIFY(pages.read("index.html", "de").contains(QStringLiteral("Ölpumpe")));
    QVERIFY(pages.resolve("missing.html", "de").isEmpty());

    useGerman(true);
    HelpWindow window(nullptr, root.path());
    window.home();
    QCOMPARE(window.currentTitle(), QStringLiteral("Inhalt"));
    window.showPage("other.html");
    QCOMPARE(window.currentTitle(), QStringLiteral("Other"));
    // Three files contain the word, but the German index takes the place of the English one, which
    // leaves two results. The small "ö" also checks that case is ignored beyond ASCII.
    QCOMPARE(window.searchAllPages(QStringLiteral("ölpumpe")).size(), 2);
}

void tst_OnlineHelp::libraryInstallsItselfAsTheHandler()
{
    // No test in this class calls install() before this point, so the handler has to be there from
    // the library itself.
    QVERIFY(OnlineHelp::isInstalled());

    // Handed back, F1 shows the topic's number as before.
    OnlineHelp::uninstall();
    QVERIFY(!OnlineHelp::isInstalled());
    {
        // Collects the message texts for the comparison below. The inner block ends the recorder
        // and the dialog before the handler is installed again.
        RecordingMessagePresenter boxes;
        std::unique_ptr<CfgDialog> dialog(makeDialog(1, nullptr));
        dialog->showOnlineHelp();
        QCOMPARE(boxes.texts(), QStringList("Online help topic 2260."));
        QVERIFY(!OnlineHelp::window());
    }

    // A handler someone set after us stays when we leave.
    OnlineHelp::install();
    QVERIFY(OnlineHelp::isInstalled());
    int asked = 0;
    // setHandler() returns the handler it replaces, here the one from the library, which is kept
    // so that it can be put back.
    const CfgOnlineHelp::Handler ours =
        CfgOnlineHelp::setHandler([&asked](int, QWidget*) { ++asked; });
    OnlineHelp::uninstall();
    CfgOnlineHelp::show(2258, nullptr);
    // The counting handler got the request, so uninstall() did not remove a handler that was not
    // its own.
    QCOMPARE(asked, 1);
    // The counting handler holds a reference to a local variable and must be gone before this
    // function returns.
    CfgOnlineHelp::setHandler(ours);
    OnlineHelp::install();
    QVERIFY(OnlineHelp::isInstalled());
    QVERIFY(!OnlineHelp::window());
}

TRV_TEST_MAIN(tst_OnlineHelp)
#include "tst_onlinehelp.moc"
