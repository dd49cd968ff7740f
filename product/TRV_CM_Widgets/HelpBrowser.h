#ifndef HELPBROWSER_H
#define HELPBROWSER_H

#include "TRV_CM_Widgets_global.h"

#include <QTextBrowser>

class HelpPages;

// Shows help pages by their language-neutral names ("security.html#modes"):
// the language decides which file a name loads. The history therefore stays
// valid when the language changes, and a reload shows the page translated.
class TRV_CM_WIDGETS_EXPORT HelpBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Not owned; must outlive the browser.
    void setPages(const HelpPages* pages);
    void setLanguage(const QString& language);
    QString language() const { return m_language; }

    // The page file shown, without its anchor.
    QString currentPage() const;

    QVariant loadResource(int type, const QUrl& name) override;

private:
    const HelpPages* m_pages = nullptr;
    QString m_language;
};

#endif // HELPBROWSER_H
