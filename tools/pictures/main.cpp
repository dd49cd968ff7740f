// Renders the configuration page, the advanced dialogs, the help window and
// the configurator's check report to PNG files, in English and German, for a
// person to look at:
//   trv-pictures [output folder]   (default: build/pictures)
#include "CheckPictures.h"
#include "DialogPictures.h"
#include "HelpPictures.h"
#include "ManagerPictures.h"
#include "PagePictures.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTextStream>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString outFolder = args.size() > 1 ? args.at(1) : QStringLiteral("build/pictures");
    QTextStream err(stderr);
    if (!QDir().mkpath(outFolder)) {
        err << "cannot create " << outFolder << '\n';
        return 1;
    }

    bool ok = renderPagePictures(outFolder, QStringLiteral("en"));
    renderDialogPictures(outFolder, QStringLiteral("en"));
    ok = renderHelpPictures(outFolder, QStringLiteral("en")) && ok;
    ok = renderManagerPictures(outFolder, QStringLiteral("en")) && ok;
    ok = renderCheckPictures(outFolder, QStringLiteral("en")) && ok;

    // The plug-in's catalogue lies next to the programs of the build.
    QTranslator german;
    const QString catalogue =
        QCoreApplication::applicationDirPath() + QStringLiteral("/trv_dd_uaserver_de.qm");
    if (!german.load(catalogue)) {
        err << "cannot load " << catalogue << '\n';
        return 1;
    }
    QCoreApplication::installTranslator(&german);
    // Qt's own texts (standard buttons), as the configurator loads them.
    QTranslator qtGerman;
    if (qtGerman.load(QStringLiteral("qtbase_de"),
                      QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtGerman);
    ok = renderPagePictures(outFolder, QStringLiteral("de")) && ok;
    renderDialogPictures(outFolder, QStringLiteral("de"));
    ok = renderHelpPictures(outFolder, QStringLiteral("de")) && ok;
    ok = renderManagerPictures(outFolder, QStringLiteral("de")) && ok;
    ok = renderCheckPictures(outFolder, QStringLiteral("de")) && ok;
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::removeTranslator(&qtGerman);

    if (!ok) {
        err << "cannot write the pictures into " << outFolder << '\n';
        return 1;
    }
    QTextStream(stdout) << "pictures written to " << QDir(outFolder).absolutePath() << '\n';
    return 0;
}
