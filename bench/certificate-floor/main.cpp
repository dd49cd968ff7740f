// Fills a tree from a folder of certificates once and shows it at once: the
// certificate manager's lists at their floor, as a program.
#include "CertificateListFloor.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        QTextStream(stderr) << "Usage: trv-bench-certificate-floor FOLDER\n";
        return 1;
    }
    QTreeWidget tree;
    const int certificates = CertificateListFloor::fill(&tree, arguments.at(1));
    tree.show();
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    QApplication::exec();
    QTextStream(stdout) << certificates << " certificates\n";
    return 0;
}
