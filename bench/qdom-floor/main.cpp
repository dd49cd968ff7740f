// trv-bench-qdom-floor IN.xml OUT.xml
// The floor under completing a configuration with QDom: read the file, parse
// it into a QDomDocument, serialise it (indented by four), write the bytes.
#include <QDomDocument>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        QTextStream(stderr) << "Usage: trv-bench-qdom-floor IN.xml OUT.xml\n";
        return 1;
    }
    QFile in(QFile::decodeName(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << in.fileName() << ": " << in.errorString() << "\n";
        return 1;
    }
    QDomDocument document;
    QString message;
    int line = 0;
    if (!document.setContent(in.readAll(), &message, &line)) {
        QTextStream(stderr) << in.fileName() << ":" << line << ": " << message << "\n";
        return 1;
    }
    const QByteArray bytes = document.toByteArray(4);
    QSaveFile out(QFile::decodeName(argv[2]));
    // QSaveFile's commit does not check a buffered write: flush first.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() ||
        !out.commit()) {
        QTextStream(stderr) << out.fileName() << ": " << out.errorString() << "\n";
        return 1;
    }
    return 0;
}
