// trv-bench-grab-widget FILE.png [--page-form]
// A main window of the configurator's size with a menu bar, a tree and a
// form, shown and grabbed at once into FILE.png: what a screenshot costs
// without anything to load or to wait for. With --page-form the form is the
// plug-in page's own (uic's code from its .ui file, with its images), so the
// window holds what the configurator's holds, without any of our code.
#include "ui_TRV_CFG_UAServerClass.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTextStream>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const bool pageForm = arguments.size() == 3 && arguments.at(2) == QLatin1String("--page-form");
    if (arguments.size() != 2 && !pageForm) {
        QTextStream(stderr) << "Usage: trv-bench-grab-widget FILE.png [--page-form]\n";
        return 1;
    }
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Fi&le"));
    window.menuBar()->addMenu(QStringLiteral("&Settings"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    auto* tree = new QTreeWidget;
    tree->setHeaderLabel(QStringLiteral("Configuration"));
    new QTreeWidgetItem(tree, {QStringLiteral("OPC UA server")});
    layout->addWidget(tree);
    Ui::TRV_CFG_UAServerClass ui;
    if (pageForm) {
        auto* page = new QWidget;
        ui.setupUi(page);
        layout->addWidget(page, 1);
    } else {
        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Server name"), new QLineEdit(QStringLiteral("Server")));
        form->addRow(QStringLiteral("Port"), new QLineEdit(QStringLiteral("4840")));
        layout->addLayout(form, 1);
    }
    window.setCentralWidget(central);
    window.resize(1196, 922);
    window.show();
    // Qt's own PNG writer at zlib's quickest level.
    if (!window.grab().save(arguments.at(1), "PNG", 80)) {
        QTextStream(stderr) << "The screenshot cannot be written to " << arguments.at(1) << "\n";
        return 1;
    }
    return 0;
}
