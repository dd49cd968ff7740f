/*
 * Leads a single help window through three states and grabs it after each one. The window stays
 * open throughout, so each picture builds on what the steps before it left there.
 */
#include "HelpPictures.h"

#include <HelpWindow.h>
#include <OnlineHelpKeys.h>

#include <QDir>
#include <QPixmap>
#include <QTextStream>

namespace {

bool save(HelpWindow& window, const QString& outFolder, const QString& name, const QString& suffix)
{
    const QString file =
        QDir(outFolder).filePath(QStringLiteral("HelpWindow_%1_%2.png").arg(name, suffix));
    if (window.grab().save(file))
        return true;
    QTextStream(stderr) << "cannot write " << file << '\n';
    return false;
}

} // namespace

bool renderHelpPictures(const QString& outFolder, const QString& suffix)
{
    HelpWindow window;
    window.resize(900, 700);
    window.show();
    bool ok = true;

    window.home();
    // save() stands left of && here and below, so a picture is still taken after an earlier one
    // failed, and ok keeps the failure.
    ok = save(window, outFolder, QStringLiteral("contents"), suffix) && ok;

    window.showTopic(OnlineHelpKeys::SecurityConfiguration);
    ok = save(window, outFolder, QStringLiteral("security"), suffix) && ok;

    // Page, search over all pages and search on the page all use the same error name, so one
    // picture shows the three together.
    window.showPage(QStringLiteral("client-errors.html#BadCertificateUntrusted"));
    window.searchAllPages(QStringLiteral("BadCertificateUntrusted"));
    window.findOnPage(QStringLiteral("BadCertificateUntrusted"));
    ok = save(window, outFolder, QStringLiteral("search"), suffix) && ok;
    return ok;
}
