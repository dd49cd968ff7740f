// trv-bench-grab-widget FILE.png
// A main window of the configurator's size with a menu bar, a tree and a
// form, shown and grabbed at once into FILE.png: what a screenshot costs
// without anything to load or to wait for.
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
    if (arguments.size() != 2) {
        QTextStream(stderr) << "Usage: trv-bench-grab-widget FILE.png\n";
        return 1;
    }
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("&File"));
    window.menuBar()->addMenu(QStringLiteral("&Language"));
    window.menuBar()->addMenu(QStringLiteral("&Help"));
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    auto* tree = new QTreeWidget;
    tree->setHeaderLabel(QStringLiteral("Configuration"));
    new QTreeWidgetItem(tree, {QStringLiteral("OPC UA server")});
    layout->addWidget(tree);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Server name"), new QLineEdit(QStringLiteral("Server")));
    form->addRow(QStringLiteral("Port"), new QLineEdit(QStringLiteral("4840")));
    layout->addLayout(form, 1);
    window.setCentralWidget(central);
    window.resize(1196, 922);
    window.show();
    // Written as the configurator writes its screenshot (zlib's quickest level).
    if (!window.grab().save(arguments.at(1), "PNG", 80)) {
        QTextStream(stderr) << "The screenshot cannot be written to " << arguments.at(1) << "\n";
        return 1;
    }
    return 0;
}
