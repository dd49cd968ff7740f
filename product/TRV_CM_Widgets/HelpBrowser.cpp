/*
 * Feeds the text browser from a HelpPages store. A URL without a scheme is cut to its file name
 * and read in the current language; a URL with one, or a browser with no store set, is left to the
 * base class.
 */
#include "HelpBrowser.h"

#include "HelpPages.h"

#include <QFileInfo>
#include <QTextDocument>

HelpBrowser::HelpBrowser(QWidget* parent)
    : QTextBrowser(parent), m_language(QLatin1String(HelpPages::FallbackLanguage))
{
    // Links to the web leave the help for the system's browser; everything
    // else is a page of ours.
    setOpenExternalLinks(true);
}

void HelpBrowser::setPages(const HelpPages* pages)
{
    m_pages = pages;
}

void HelpBrowser::setLanguage(const QString& language)
{
    // Takes effect with the next load; the page on screen stays until a reload.
    m_language = language;
}

QString HelpBrowser::currentPage() const
{
    return QFileInfo(source().path()).fileName();
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name)
{
    if (!m_pages || !name.scheme().isEmpty())
        return QTextBrowser::loadResource(type, name);
    const QString file = QFileInfo(name.path()).fileName();
    const QString text = m_pages->read(file, m_language);
    if (!text.isEmpty())
        return text;
    // Only a page gets a notice; a missing style sheet or image gives an empty variant.
    if (type == QTextDocument::HtmlResource)
        return QStringLiteral("<html><body><p>%1</p></body></html>")
            .arg(tr("The help page %1 is missing.").arg(file.toHtmlEscaped()));
    return QVariant();
}
