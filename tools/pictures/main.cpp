// Renders every window a user meets (the configurator's window with the page,
// its name dialogs and question, the page alone, the advanced dialogs, the
// certificate manager, the help window, the check report) to PNG files, in
// English and German, at 96 and at 120 dpi, for a person to look at:
//   trv-pictures [output folder]   (default: build/pictures)
// The pictures of one resolution land in <output folder>/<dpi>dpi. The
// resolution is the process's (QT_FONT_DPI): the program runs itself once
// per resolution.
#include "CheckPictures.h"
#include "DialogPictures.h"
#include "HelpPictures.h"
#include "ManagerPictures.h"
#include "PagePictures.h"
#include "WindowPictures.h"

#include <ProductStyle.h>

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextStream>
#include <QTranslator>

namespace {
const char* const ResolutionVariable = "TRV_PICTURES_DPI";
const char* const Resolutions[] = {"96", "120"};

// Runs this program once per resolution, each into a folder of its own.
int renderEveryResolution(const QString& outFolder)
{
    int result = 0;
    for (const char* dpi : Resolutions) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_FONT_DPI"), QLatin1String(dpi));
        environment.insert(QLatin1String(ResolutionVariable), QLatin1String(dpi));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  {QDir(outFolder).filePath(QStringLiteral("%1dpi").arg(QLatin1String(dpi)))});
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit ||
            run.exitCode() != 0)
            result = 1;
    }
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const QString outFolder = args.size() > 1 ? args.at(1) : QStringLiteral("build/pictures");
    if (qEnvironmentVariableIsEmpty(ResolutionVariable))
        return renderEveryResolution(outFolder);
    QTextStream err(stderr);
    if (!QDir().mkpath(outFolder)) {
        err << "cannot create " << outFolder << '\n';
        return 1;
    }
    // The style the configurator's windows have.
    ProductStyle::install();

    bool ok = renderPagePictures(outFolder, QStringLiteral("en"));
    renderDialogPictures(outFolder, QStringLiteral("en"));
    ok = renderHelpPictures(outFolder, QStringLiteral("en")) && ok;
    ok = renderManagerPictures(outFolder, QStringLiteral("en")) && ok;
    ok = renderCheckPictures(outFolder, QStringLiteral("en")) && ok;
    ok = renderWindowPictures(outFolder, QStringLiteral("en")) && ok;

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
    ok = renderWindowPictures(outFolder, QStringLiteral("de")) && ok;
    QCoreApplication::removeTranslator(&german);
    QCoreApplication::removeTranslator(&qtGerman);

    if (!ok) {
        err << "cannot write the pictures into " << outFolder << '\n';
        return 1;
    }
    QTextStream(stdout) << "pictures written to " << QDir(outFolder).absolutePath() << '\n';
    return 0;
}
