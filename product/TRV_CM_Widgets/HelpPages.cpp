/*
 * Finds, reads and searches HTML help pages kept under a root folder with one subfolder per
 * language. Lookup of a page's file goes through resolve(), which falls back from the wanted
 * language to English and then to the root; read() loads what it returns, and title(), plainText()
 * and search() parse that text in a QTextDocument. Nothing is cached, so each call goes to the
 * files again. Two tables tie pages to help keys and set the order of the contents.
 */
#include "HelpPages.h"

#include <OnlineHelpKeys.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

struct Topic
{
    int key;
    const char* page;
};

// Searched from the top in both directions, so the first match wins if a key or a page is entered
// twice.
const Topic kTopics[] = {
    {OnlineHelpKeys::ServerPage, "server-page.html"},
    {OnlineHelpKeys::ServerIdentity, "server-identity.html"},
    {OnlineHelpKeys::SecurityConfiguration, "security-configuration.html"},
    {OnlineHelpKeys::AuthenticationSettings, "authentication-settings.html"},
    {OnlineHelpKeys::CertificatesManager, "certificate-manager.html"},
    {OnlineHelpKeys::DiscoveryRegistration, "discovery-registration.html"},
    {OnlineHelpKeys::Configurator, "configurator.html"},
};

// Every page in the order of the contents; pages not named here follow
// sorted by name.
const char* const kOrder[] = {
    "index.html",
    "server-page.html",
    "server-identity.html",
    "security-configuration.html",
    "authentication-settings.html",
    "certificate-manager.html",
    "discovery-registration.html",
    "client-errors.html",
    "connection-problems.html",
    "configurator.html",
};

// Drops folders, so "../de/index.html" becomes "index.html" and a lookup stays in the folder it
// names. An anchor is not cut: names must come without one.
QString fileNameOf(const QString& file)
{
    return QFileInfo(file).fileName();
}

} // namespace

const char* const HelpPages::DefaultRoot = ":/help";
const char* const HelpPages::FallbackLanguage = "en";
const char* const HelpPages::ContentsPage = "index.html";

HelpPages::HelpPages(const QString& root) : m_root(root) {}

QString HelpPages::pageForKey(int key)
{
    for (const Topic& topic : kTopics) {
        if (topic.key == key)
            return QLatin1String(topic.page);
    }
    return QString();
}

// 0 means no topic, as for "index.html", so no topic can use 0 as its key.
int HelpPages::keyForPage(const QString& page)
{
    const QString name = fileNameOf(page);
    for (const Topic& topic : kTopics) {
        if (name == QLatin1String(topic.page))
            return topic.key;
    }
    return 0;
}

bool HelpPages::hasOwn(const QString& file, const QString& language) const
{
    const QString name = fileNameOf(file);
    // With an empty language the path would be "/index.html", which QDir takes as absolute and
    // looks up outside the root.
    if (name.isEmpty() || language.isEmpty())
        return false;
    return QFileInfo(QDir(m_root).filePath(language + QLatin1Char('/') + name)).isFile();
}

QString HelpPages::resolve(const QString& file, const QString& language) const
{
    const QString name = fileNameOf(file);
    if (name.isEmpty())
        return QString();
    const QDir root(m_root);
    for (const QString& folder : {language, QString::fromLatin1(FallbackLanguage)}) {
        if (hasOwn(name, folder))
            return root.filePath(folder + QLatin1Char('/') + name);
    }
    if (QFileInfo(root.filePath(name)).isFile())
        return root.filePath(name);
    return QString();
}

QStringList HelpPages::pages(const QString& language) const
{
    QStringList found;
    for (const QString& folder : {language, QString::fromLatin1(FallbackLanguage)}) {
        // An empty language would list the root folder itself.
        if (folder.isEmpty())
            continue;
        for (const QString& name :
             QDir(QDir(m_root).filePath(folder)).entryList({QStringLiteral("*.html")}, QDir::Files))
            if (!found.contains(name))
                found << name;
    }
    QStringList ordered;
    // Moves a name from found to ordered only if its file exists; what is left follows sorted.
    // From b.html, index.html and a.html comes index.html, a.html, b.html.
    auto take = [&](const QString& name) {
        if (found.removeOne(name))
            ordered << name;
    };
    for (const char* name : kOrder)
        take(QLatin1String(name));
    found.sort();
    return ordered + found;
}

// A missing page and one that can't be opened both give an empty string, which title() and
// plainText() pass on as empty text.
QString HelpPages::read(const QString& file, const QString& language) const
{
    const QString path = resolve(file, language);
    if (path.isEmpty())
        return QString();
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(in.readAll());
}

QString HelpPages::title(const QString& page, const QString& language) const
{
    QTextDocument document;
    document.setHtml(read(page, language));
    return document.metaInformation(QTextDocument::DocumentTitle).simplified();
}

QString HelpPages::plainText(const QString& page, const QString& language) const
{
    QTextDocument document;
    document.setHtml(read(page, language));
    return document.toPlainText();
}

QList<HelpPages::Match> HelpPages::search(const QString& query, const QString& language) const
{
    const QStringList words =
        query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QList<Match> matches;
    // Without this, a blank query would match every page, since no word could clear the flag
    // below.
    if (words.isEmpty())
        return matches;
    for (const QString& page : pages(language)) {
        QTextDocument document;
        document.setHtml(read(page, language));
        const QString text = document.toPlainText();
        bool all = true;
        // Each word may stand anywhere in the visible text, also inside a longer word: "port"
        // finds "Support".
        for (const QString& word : words)
            all = all && text.contains(word, Qt::CaseInsensitive);
        if (all)
            matches << Match{page,
                             document.metaInformation(QTextDocument::DocumentTitle).simplified()};
    }
    return matches;
}
