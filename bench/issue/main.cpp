// trv-bench-issue FOLDER WARMUP RUNS OUT.json LABEL
// Reads FOLDER's configuration document as the configurator does and holds
// its tree, then issues the server's certificate WARMUP times untimed and
// RUNS times timed, as loading and saving do
// (ApplicationCertificateIssuer::generateCertificates), each on its own; the times (seconds) are
// appended to OUT.json under LABEL, in the form of a hyperfine export, so that runs of several
// processes add up. The generator is whatever COMMONPROGRAMFILES leads to. What a large document
// can cost here is the host's part: starting the generator from a large process, waiting for it,
// taking its pair.
#include <ApplicationCertificateIssuer.h>
#include <ConfigurationStore.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

int fail(const QString& text)
{
    QTextStream(stderr) << "trv-bench-issue: " << text << "\n";
    return 1;
}

bool append(const QString& path, const QString& label, const QJsonArray& times, QString* error)
{
    QJsonObject root;
    QFile in(path);
    if (in.exists()) {
        if (!in.open(QIODevice::ReadOnly)) {
            *error = in.errorString();
            return false;
        }
        root = QJsonDocument::fromJson(in.readAll()).object();
    }
    QJsonArray results = root.value(QStringLiteral("results")).toArray();
    int index = 0;
    while (index < results.size() &&
           results.at(index).toObject().value(QStringLiteral("command")).toString() != label)
        ++index;
    QJsonObject result = results.at(index).toObject();
    QJsonArray all = result.value(QStringLiteral("times")).toArray();
    for (const QJsonValue& time : times)
        all.append(time);
    result.insert(QStringLiteral("command"), label);
    result.insert(QStringLiteral("times"), all);
    if (index < results.size())
        results.replace(index, result);
    else
        results.append(result);
    root.insert(QStringLiteral("results"), results);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(root).toJson()) < 0 ||
        !out.flush()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 6)
        return fail(QStringLiteral("usage: trv-bench-issue FOLDER WARMUP RUNS OUT.json LABEL"));
    const QString folder = arguments.at(1);
    bool warmupOk = false;
    bool runsOk = false;
    const int warmup = arguments.at(2).toInt(&warmupOk);
    const int runs = arguments.at(3).toInt(&runsOk);
    if (!warmupOk || !runsOk || warmup < 0 || runs < 1)
        return fail(QStringLiteral("WARMUP must be a whole number, RUNS one above 0"));

    QDomDocument document;
    QString error;
    if (!ConfigurationStore::read(folder, &document, &error))
        return fail(error);
    const QDomElement root = document.documentElement();
    QJsonArray times;
    for (int run = -warmup; run < runs; ++run) {
        QDir configuration(folder);
        ApplicationCertificateIssuer::Outcome outcome;
        QElapsedTimer timer;
        timer.start();
        const bool issued =
            ApplicationCertificateIssuer::generateCertificates(root, configuration, &outcome);
        const qint64 nanoseconds = timer.nsecsElapsed();
        if (!issued)
            return fail(QStringLiteral("issuing failed: %1").arg(outcome.failure));
        if (run >= 0)
            times.append(double(nanoseconds) / 1e9);
    }
    if (!append(arguments.at(4), arguments.at(5), times, &error))
        return fail(QStringLiteral("%1 cannot be written: %2").arg(arguments.at(4), error));
    return 0;
}
