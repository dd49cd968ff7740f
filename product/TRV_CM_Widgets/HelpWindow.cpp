/*
 * Shows help pages in a browser widget, with a search on the page and a results list for a search
 * over the whole set of pages. Topics, the contents and search results are opened through
 * showPage(), which sets the browser's source; the browser's sourceChanged signal then renews the
 * window title. The window changes its parent through attachTo(): being blocked leads it up to the
 * modal dialog, and the hiding of its parent, seen by an event filter on that parent, leads it
 * down again. m_resultsQuery outlives the search that set it: later jumps on a page and a language
 * change both use it.
 */
#include "HelpWindow.h"

#include "ui_HelpWindow.h"

#include "HelpBrowser.h"
#include "OnlineHelp.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QUrl>

namespace {
// Each results item keeps its page's file name under this role, since its visible text is normally
// the title.
const int PageRole = Qt::UserRole;
} // namespace

HelpWindow::HelpWindow(QWidget* owner, const QString& root)
    : QWidget(owner ? owner->window() : nullptr, Qt::Window), m_pUi(new Ui::HelpWindowClass),
      m_pages(root)
{
    m_pUi->setupUi(this);
    // An open help window alone keeps no program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The browser gets the address of m_pages, not a set of its own, so both read from the same
    // root.
    m_pUi->m_pBrowser->setPages(&m_pages);
    m_pUi->m_pBrowser->setLanguage(OnlineHelp::pageLanguage());
    m_pUi->m_pBackButton->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    m_pUi->m_pForwardButton->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    m_pUi->m_pHomeButton->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    // There is no history yet; from here on the browser's backwardAvailable and forwardAvailable
    // signals set both buttons.
    m_pUi->m_pBackButton->setEnabled(false);
    m_pUi->m_pForwardButton->setEnabled(false);
    m_pUi->m_pResultsPanel->hide();
    m_pUi->m_pSplitter->setStretchFactor(1, 1);

    // These connections name signals and slots as text, which Qt resolves at run time: renaming a
    // slot still compiles and then fails with just a warning on the console.
    connect(m_pUi->m_pBackButton, SIGNAL(clicked()), m_pUi->m_pBrowser, SLOT(backward()));
    connect(m_pUi->m_pForwardButton, SIGNAL(clicked()), m_pUi->m_pBrowser, SLOT(forward()));
    connect(m_pUi->m_pHomeButton, SIGNAL(clicked()), this, SLOT(home()));
    connect(m_pUi->m_pBrowser, SIGNAL(backwardAvailable(bool)), m_pUi->m_pBackButton,
            SLOT(setEnabled(bool)));
    connect(m_pUi->m_pBrowser, SIGNAL(forwardAvailable(bool)), m_pUi->m_pForwardButton,
            SLOT(setEnabled(bool)));
    connect(m_pUi->m_pBrowser, SIGNAL(sourceChanged(QUrl)), this, SLOT(updateTitleSlot()));
    connect(m_pUi->m_pSearchLineEdit, SIGNAL(returnPressed()), this, SLOT(findNextSlot()));
    connect(m_pUi->m_pSearchLineEdit, SIGNAL(textChanged(QString)), this,
            SLOT(searchTextChangedSlot(QString)));
    connect(m_pUi->m_pFindNextButton, SIGNAL(clicked()), this, SLOT(findNextSlot()));
    connect(m_pUi->m_pFindPreviousButton, SIGNAL(clicked()), this, SLOT(findPreviousSlot()));
    connect(m_pUi->m_pSearchAllButton, SIGNAL(clicked()), this, SLOT(searchAllSlot()));
    connect(m_pUi->m_pResultsList, SIGNAL(itemActivated(QListWidgetItem*)), this,
            SLOT(openResultSlot(QListWidgetItem*)));
    // Activation covers the keyboard but may need a double click, depending on the platform; this
    // adds the single click. Where a single click also activates, the slot runs twice.
    connect(m_pUi->m_pResultsList, SIGNAL(itemClicked(QListWidgetItem*)), this,
            SLOT(openResultSlot(QListWidgetItem*)));

    // By default a shortcut works wherever the focus is inside this window. A standard key is
    // turned into one sequence here, the platform's primary one, so its alternatives are not
    // bound.
    auto shortcut = [this](const QKeySequence& keys, QObject* receiver, const char* slot,
                           QWidget* scope = nullptr,
                           Qt::ShortcutContext context = Qt::WindowShortcut) {
        // The scope widget is the parent and deletes the shortcut.
        auto* s = new QShortcut(keys, scope ? scope : this);
        s->setContext(context);
        connect(s, SIGNAL(activated()), receiver, slot);
    };
    shortcut(QKeySequence::Back, m_pUi->m_pBrowser, SLOT(backward()));
    shortcut(QKeySequence::Forward, m_pUi->m_pBrowser, SLOT(forward()));
    shortcut(QKeySequence(Qt::ALT | Qt::Key_Home), this, SLOT(home()));
    shortcut(QKeySequence::Find, this, SLOT(focusSearchSlot()));
    shortcut(QKeySequence::FindNext, this, SLOT(findNextSlot()));
    shortcut(QKeySequence::FindPrevious, this, SLOT(findPreviousSlot()));
    shortcut(QKeySequence(Qt::Key_Escape), this, SLOT(close()));
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter), so both are
    // bound. They work only while the search field has the focus; plain Enter there finds the next
    // place instead.
    for (int enter : {Qt::Key_Return, Qt::Key_Enter})
        shortcut(QKeySequence(Qt::CTRL | enter), this, SLOT(searchAllSlot()),
                 m_pUi->m_pSearchLineEdit, Qt::WidgetShortcut);

    // Watches the first owner for being hidden; attachTo() moves the filter whenever the owner
    // changes.
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    retranslate();
}

HelpWindow::~HelpWindow()
{
    delete m_pUi;
}

HelpBrowser* HelpWindow::browser() const
{
    return m_pUi->m_pBrowser;
}

void HelpWindow::showTopic(int key)
{
    const QString page = HelpPages::pageForKey(key);
    showPage(page.isEmpty() ? QString::fromLatin1(HelpPages::ContentsPage) : page);
}

void HelpWindow::showPage(const QString& page)
{
    // The note is about the page being left. QUrl splits off an anchor, so
    // "client-errors.html#untrusted" opens the file and goes to "untrusted".
    m_pUi->m_pFindStatusLabel->clear();
    m_pUi->m_pBrowser->setSource(QUrl(page));
}

void HelpWindow::home()
{
    showPage(QString::fromLatin1(HelpPages::ContentsPage));
}

QString HelpWindow::currentPage() const
{
    return m_pUi->m_pBrowser->currentPage();
}

QString HelpWindow::currentTitle() const
{
    // A title may be broken over several lines in the HTML; simplified() makes it one line for the
    // title bar.
    return m_pUi->m_pBrowser->documentTitle().simplified();
}

QString HelpWindow::language() const
{
    return m_pUi->m_pBrowser->language();
}

bool HelpWindow::findOnPage(const QString& text, bool backward)
{
    QLabel* status = m_pUi->m_pFindStatusLabel;
    status->clear();
    if (text.isEmpty())
        return false;
    HelpBrowser* browser = m_pUi->m_pBrowser;
    // Neither case nor whole words are asked for, so "cert" also finds "Certificate".
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    // The search starts at the cursor and selects what it finds, so calling again with the same
    // text moves on to the next place.
    if (browser->find(text, flags))
        return true;
    // Go round: on from the other end of the page.
    const QTextCursor before = browser->textCursor();
    QTextCursor cursor(browser->document());
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    browser->setTextCursor(cursor);
    if (browser->find(text, flags)) {
        status->setText(backward ? tr("Continued from the end of the page.")
                                 : tr("Continued from the top of the page."));
        return true;
    }
    // The second attempt moved the cursor to one end of the page; a miss must not cost the reader
    // the place or the selection.
    browser->setTextCursor(before);
    status->setText(tr("\"%1\" is not on this page.").arg(text));
    return false;
}

QList<HelpPages::Match> HelpWindow::searchAllPages(const QString& query)
{
    const QList<HelpPages::Match> matches = m_pages.search(query, language());
    // Stored with single spaces, as openResultSlot() cuts the first word at a space: "  key   file
    // " becomes "key file". retranslate() passes m_resultsQuery itself as the query, so query must
    // not be taken for the original text after this line.
    m_resultsQuery = query.simplified();
    QListWidget* list = m_pUi->m_pResultsList;
    list->clear();
    for (const HelpPages::Match& match : matches) {
        // Naming the list as parent appends the item and makes the list its owner; clear() deletes
        // it.
        auto* item = new QListWidgetItem(match.title.isEmpty() ? match.page : match.title, list);
        item->setData(PageRole, match.page);
    }
    m_pUi->m_pResultsLabel->setText(matches.isEmpty()
                                        ? tr("No page contains \"%1\".").arg(m_resultsQuery)
                                        : tr("Pages containing \"%1\":").arg(m_resultsQuery));
    // isHidden() tells whether the panel itself was hidden. isVisible() would also be false while
    // the whole window is not shown yet, and widths the user had set would be lost.
    const bool wasHidden = m_pUi->m_pResultsPanel->isHidden();
    m_pUi->m_pResultsPanel->setVisible(!m_resultsQuery.isEmpty());
    if (wasHidden && !m_resultsQuery.isEmpty()) {
        // A panel that was hidden has no width of its own yet.
        const int total = m_pUi->m_pSplitter->width();
        // At least a quarter of the splitter: with a width of 800 and a hint of 180 the panel gets
        // 200 and the page 600. The lower limit of 1 matters in a very narrow splitter, as a size
        // of 0 would collapse the page.
        const int panel = qMax(m_pUi->m_pResultsPanel->sizeHint().width(), total / 4);
        m_pUi->m_pSplitter->setSizes({panel, qMax(total - panel, 1)});
    }
    return matches;
}

void HelpWindow::findNextSlot()
{
    findOnPage(m_pUi->m_pSearchLineEdit->text().simplified());
}

void HelpWindow::findPreviousSlot()
{
    findOnPage(m_pUi->m_pSearchLineEdit->text().simplified(), true);
}

void HelpWindow::searchAllSlot()
{
    searchAllPages(m_pUi->m_pSearchLineEdit->text());
}

void HelpWindow::focusSearchSlot()
{
    m_pUi->m_pSearchLineEdit->setFocus(Qt::ShortcutFocusReason);
    m_pUi->m_pSearchLineEdit->selectAll();
}

void HelpWindow::openResultSlot(QListWidgetItem* item)
{
    if (!item)
        return;
    // A page already shown is not loaded again; only the place on it is looked up.
    const QString page = item->data(PageRole).toString();
    if (page != currentPage())
        showPage(page);
    // From the top: a click that also activates the item lands on the same
    // place twice. The whole query where the page has it, else its first word.
    QTextCursor top(m_pUi->m_pBrowser->document());
    m_pUi->m_pBrowser->setTextCursor(top);
    // The search over all pages accepts words standing apart, so "key file" may be listed for a
    // page without that phrase; then "key" is selected. m_resultsQuery is used because the search
    // field may have been edited since. The second call clears the note left by the first miss.
    if (!findOnPage(m_resultsQuery))
        findOnPage(m_resultsQuery.section(QLatin1Char(' '), 0, 0));
}

void HelpWindow::searchTextChangedSlot(const QString& text)
{
    m_pUi->m_pFindStatusLabel->clear();
    // Only the panel goes; m_resultsQuery stays, which is why retranslate() also checks that the
    // panel is visible.
    if (text.trimmed().isEmpty())
        m_pUi->m_pResultsPanel->hide();
}

void HelpWindow::updateTitleSlot()
{
    const QString title = currentTitle();
    setWindowTitle(title.isEmpty() ? tr("Online Help") : tr("%1 - Online Help").arg(title));
}

void HelpWindow::retranslate()
{
    updateTitleSlot();
    // Searches again because titles, matches and the label depend on the language. The browser
    // must already have the new language, as searchAllPages() asks it.
    if (!m_resultsQuery.isEmpty() && m_pUi->m_pResultsPanel->isVisible())
        searchAllPages(m_resultsQuery);
}

void HelpWindow::takeLanguage()
{
    const QString language = OnlineHelp::pageLanguage();
    // A translator can be installed or removed without changing the language of the pages; the
    // reader's page is then left alone.
    if (language == m_pUi->m_pBrowser->language())
        return;
    m_pUi->m_pBrowser->setLanguage(language);
    // Same names, now loaded in the new language; the history stays.
    if (!m_pUi->m_pBrowser->source().isEmpty())
        m_pUi->m_pBrowser->reload();
}

void HelpWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The order matters: retranslateUi() puts back the form's own texts, takeLanguage()
        // switches the browser, and retranslate() then sets the title and repeats the search in
        // the new language.
        m_pUi->retranslateUi(this);
        takeLanguage();
        retranslate();
    }
    QWidget::changeEvent(event);
}

bool HelpWindow::event(QEvent* event)
{
    // A modal dialog opened over the owner: follow it once it is up.
    if (event->type() == QEvent::WindowBlocked)
        QMetaObject::invokeMethod(this, "followModalSlot", Qt::QueuedConnection);
    return QWidget::event(event);
}

void HelpWindow::followModalSlot()
{
    // This runs later from the event loop, when the dialog may be gone or another one may be on
    // top, so the application is asked again.
    QWidget* modal = QApplication::activeModalWidget();
    // A message box is answered in a moment: moving the help there and back
    // would only make it flicker.
    if (!modal || qobject_cast<QMessageBox*>(modal) || modal == this || isAncestorOf(modal))
        return;
    attachTo(modal);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A spontaneous hide comes from the window system, as when the owner is minimized, and does
    // not mean that it closes. Every path lets the event go on to the owner.
    if (watched == parentWidget() && event->type() == QEvent::Hide && !event->spontaneous()) {
        QWidget* leaving = parentWidget();
        // The owner closes: go down to the window it was opened over. The
        // dialogs live on their caller's stack and would take this window
        // with them.
        QWidget* next = QApplication::activeModalWidget();
        // The closing dialog may still be reported as the active modal one, and a window below
        // this one cannot be its owner.
        if (next == leaving || (next && (next == this || isAncestorOf(next))))
            next = nullptr;
        // Example: help attached to a dialog over the main window finds no other modal window and
        // returns to the main window. A dialog without a parent leaves next null, and the help
        // becomes a window of its own.
        if (!next && leaving->parentWidget())
            next = leaving->parentWidget()->window();
        if (!next && !qobject_cast<QDialog*>(leaving)) {
            // The main window went away: so does its help.
            close();
            return false;
        }
        attachTo(next);
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::attachTo(QWidget* owner)
{
    if (owner)
        owner = owner->window();
    // Nothing to do for the same owner; this window or one of its descendants as owner would close
    // a circle of parents.
    if (owner == parentWidget() || owner == this || (owner && isAncestorOf(owner)))
        return;
    if (parentWidget())
        parentWidget()->removeEventFilter(this);
    // Read before setParent(), which hides the window and may lose its position. The flags are
    // passed on as well, because setParent() without them would turn the help into a child inside
    // its owner.
    const bool visible = isVisible();
    const QRect geometry = this->geometry();
    // A window belonging to the modal window is not blocked by it.
    setParent(owner, windowFlags());
    // A window never shown has no position worth keeping; showEvent() will place it.
    if (m_placed)
        setGeometry(geometry);
    if (owner)
        owner->installEventFilter(this);
    if (visible) {
        // Back where it was, without taking the focus from the dialog.
        setAttribute(Qt::WA_ShowWithoutActivating, true);
        show();
        // Reset at once, so that a later show() activates the window as usual.
        setAttribute(Qt::WA_ShowWithoutActivating, false);
    }
}

void HelpWindow::showEvent(QShowEvent* event)
{
    // Placed once, on the first show, before the window appears; after that the position is the
    // user's.
    if (!m_placed) {
        placeBesideOwner();
        m_placed = true;
    }
    QWidget::showEvent(event);
}

void HelpWindow::placeBesideOwner()
{
    QWidget* owner = parentWidget();
    if (!owner)
        return;
    QScreen* screen = owner->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect beside = owner->frameGeometry();
    // Example: the owner's right edge is 1299, the screen's 1919 and the help 700 wide. It would
    // span 1307 to 2006, so it is moved back to 1220 to 1919 and covers a strip of the owner.
    QRect target(QPoint(beside.right() + 8, beside.top()), size());
    // Right of the owner if there is room, else as far right as the screen allows.
    if (target.right() > area.right())
        target.moveRight(area.right());
    if (target.bottom() > area.bottom())
        target.moveBottom(area.bottom());
    // Left and top are corrected last, so a window larger than the screen keeps its upper left
    // corner in view.
    target.moveLeft(qMax(target.left(), area.left()));
    target.moveTop(qMax(target.top(), area.top()));
    move(target.topLeft());
}
