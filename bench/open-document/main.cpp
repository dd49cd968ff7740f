// trv-bench-open-document FOLDER
// The configurator's own opening of a configuration's document, the baseline
// of --check: the program's start as the configurator makes it (an offscreen
// QApplication) and ConfigurationStore::read, nothing else.
#include <ConfigurationStore.h>

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "Usage: trv-bench-open-document FOLDER\n";
        return 1;
    }
    QDomDocument document;
    QString error;
    if (!ConfigurationStore::read(QFile::decodeName(argv[1]), &document, &error)) {
        QTextStream(stderr) << error << "\n";
        return 1;
    }
    return 0;
}
