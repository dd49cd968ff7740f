#ifndef HELPPAGES_H
#define HELPPAGES_H

#include "TRV_CM_Widgets_global.h"

#include <QList>
#include <QString>
#include <QStringList>

// The online help pages: one HTML file per topic and language below a root
// folder (the library's resources by default), <root>/<language>/<file>.
// A page a language lacks is taken from English, so a partial translation
// still shows every topic.
class TRV_CM_WIDGETS_EXPORT HelpPages
{
public:
    static const char* const DefaultRoot;      // ":/help"
    static const char* const FallbackLanguage; // "en"
    static const char* const ContentsPage;     // "index.html"

    struct Match
    {
        QString page;  // file name, such as "security-configuration.html"
        QString title; // the page's <title>
    };

    explicit HelpPages(const QString& root = QLatin1String(DefaultRoot));

    QString root() const { return m_root; }

    // The page of a help key (OnlineHelpKeys.h); empty for a key without one.
    static QString pageForKey(int key);
    // The key whose page this is; 0 for pages no window asks for (contents).
    static int keyForPage(const QString& page);

    // Path of a file of the language, else of English, else of the root
    // itself (shared files such as the style sheet); empty when none has it.
    // Only the file name of `file` counts: no page reaches outside the root.
    QString resolve(const QString& file, const QString& language) const;
    // Whether the language has the file itself, without falling back.
    bool hasOwn(const QString& file, const QString& language) const;
    // Every page readable in the language (its own and the English ones it
    // lacks), in the order of the contents.
    QStringList pages(const QString& language) const;

    // The file's text (UTF-8); empty when there is no such file.
    QString read(const QString& file, const QString& language) const;
    QString title(const QString& page, const QString& language) const;
    QString plainText(const QString& page, const QString& language) const;

    // Pages holding every word of the query, ignoring case, in the order of
    // pages(). An empty query finds nothing.
    QList<Match> search(const QString& query, const QString& language) const;

private:
    QString m_root;
};

#endif // HELPPAGES_H
