// trv-bench-page-form
// The page's form alone, as uic builds it from the page's .ui file (the
// banner's style sheet and image, the rich-text title, the group boxes),
// shown, quitting as soon as the event loop runs: what showing that form
// costs in Qt, before any code of the plug-in runs.
#include "ui_TRV_CFG_UAServerClass.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    form.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return QApplication::exec();
}
