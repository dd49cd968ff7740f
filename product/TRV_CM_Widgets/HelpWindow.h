#ifndef HELPWINDOW_H
#define HELPWINDOW_H

#include "TRV_CM_Widgets_global.h"

#include "HelpPages.h"

#include <QPointer>
#include <QWidget>

class HelpBrowser;
class QListWidgetItem;
namespace Ui {
class HelpWindowClass;
}

// The online help window: one page at a time with back, forward and the
// contents, links between pages, a search on the page and over all pages of
// the language. Not modal: it belongs to the window it was opened for (its
// owner), stays above it and takes input while that window is modal. When a
// modal dialog opens over its owner it moves to that dialog, and back down
// when the dialog closes, so it is never blocked by a configuration dialog.
class TRV_CM_WIDGETS_EXPORT HelpWindow : public QWidget
{
    Q_OBJECT
public:
    // root: where the pages are (the library's own by default).
    explicit HelpWindow(QWidget* owner = nullptr,
                        const QString& root = QLatin1String(HelpPages::DefaultRoot));
    ~HelpWindow() override;

    // The page of a help key (OnlineHelpKeys.h); the contents for a key that
    // has none.
    void showTopic(int key);
    // A page by name, optionally with an anchor: "client-errors.html#untrusted".
    void showPage(const QString& page);
    QString currentPage() const;
    QString currentTitle() const;
    // The language the pages are shown in (OnlineHelp::pageLanguage()).
    QString language() const;

    // Selects the next (or previous) place of the text on the page, going
    // round at its end; false, with a note in the window, when the page does
    // not hold it.
    bool findOnPage(const QString& text, bool backward = false);
    // Lists the pages holding every word of the query beside the page and
    // returns them.
    QList<HelpPages::Match> searchAllPages(const QString& query);

    // Makes the window of `owner` the one this window belongs to; null: a
    // window of its own.
    void attachTo(QWidget* owner);
    QWidget* owner() const { return parentWidget(); }

    HelpBrowser* browser() const;
    const HelpPages& pages() const { return m_pages; }

public slots:
    void home();

protected:
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void findNextSlot();
    void findPreviousSlot();
    void searchAllSlot();
    void focusSearchSlot();
    void openResultSlot(QListWidgetItem* item);
    void searchTextChangedSlot(const QString& text);
    void updateTitleSlot();
    void followModalSlot();

private:
    void retranslate();
    void takeLanguage();
    void placeBesideOwner();

    Ui::HelpWindowClass* m_pUi;
    HelpPages m_pages;
    QString m_resultsQuery; // what the results list was searched for
    bool m_placed = false;
};

#endif // HELPWINDOW_H
