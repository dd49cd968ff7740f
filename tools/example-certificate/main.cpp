// Issues the demonstration certificate pair the shipped example carries:
//   trv-example-certificate [--months N] FOLDER
// FOLDER is a configuration folder whose section names a server and an
// endpoint host set by hand. The pair is issued by the certificate generator
// as the plug-in issues it (the same arguments, the private-key password the
// product uses), for N months (default 240), into FOLDER/PKI_SECURITY/own,
// and the document names it. The pair replaces whatever own held.
#include <UAServerSection.h>

#include <CertificateGeneratorContract.h>
#include <CertificateHelpers.h>
#include <ProcessRunner.h>
#include <ProductSettings.h>
#include <SafeFile.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>

using S = UAServerSection;
using Contract = CertificateGeneratorContract;

namespace {

int fail(const QString& message)
{
    QTextStream(stderr) << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    int months = 240;
    if (args.size() == 3 && args[0] == QLatin1String("--months")) {
        bool ok = false;
        months = args[1].toInt(&ok);
        if (!ok || months < 1)
            return fail(QStringLiteral("--months needs a number of months"));
        args = args.mid(2);
    }
    if (args.size() != 1)
        return fail(QStringLiteral("usage: trv-example-certificate [--months N] FOLDER"));
    const QDir folder(args[0]);
    const QString documentPath = folder.filePath(QStringLiteral("configuration.xml"));

    QFile file(documentPath);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return fail(QStringLiteral("%1 cannot be read").arg(documentPath));
    file.close();
    const QDomElement root = document.documentElement();
    if (!S::hostNameManuallyChanged(root))
        return fail(QStringLiteral("the section's host is not set by hand: a pair for it would "
                                   "not fit on another computer"));

    if (qEnvironmentVariableIsEmpty("COMMONPROGRAMFILES"))
        qputenv("COMMONPROGRAMFILES", QDir(QCoreApplication::applicationDirPath())
                                          .absoluteFilePath(QStringLiteral("../CommonProgramFiles"))
                                          .toLocal8Bit());
    const QString generator = CertificateHelpers::expandPath(S::GeneratorLocation);
    if (!QFileInfo(generator).isFile())
        return fail(QStringLiteral("no certificate generator at %1").arg(generator));

    QTemporaryDir store;
    if (!store.isValid())
        return fail(QStringLiteral("no temporary folder"));
    Contract::Parameters parameters;
    parameters.storePath = store.path();
    parameters.serverName = S::serverName(root);
    parameters.hostName = S::certificateHost(root, true);
    parameters.password = ProductSettings::privateKeyPassword();
    QString refusal;
    QStringList arguments = Contract::issueArguments(parameters, &refusal);
    if (arguments.isEmpty())
        return fail(refusal);
    arguments << QStringLiteral("-lifetimeInMonths") << QString::number(months);

    const ProcessRunner::Result run =
        ProcessRunner::run(generator, arguments, Contract::GeneratorTimeoutMs);
    // The generator says what went wrong on its standard output.
    const Contract::Output output = Contract::readOutput(run.standardOutput);
    if (!run.started)
        return fail(QStringLiteral("the generator cannot be started: %1").arg(run.errorString));
    if (!run.finished || run.crashed || run.exitCode != 0 || !output.error.isEmpty() ||
        output.publicKeyFilePath.isEmpty())
        return fail(
            QStringLiteral("the generator failed (exit %1): %2")
                .arg(run.exitCode)
                .arg(output.error.isEmpty() ? QStringLiteral("no pair named") : output.error));

    QDir own(folder.filePath(S::PkiFolder));
    if (!QDir().mkpath(own.filePath(S::OwnFolder)) || !own.cd(S::OwnFolder))
        return fail(QStringLiteral("%1 cannot be made").arg(own.filePath(S::OwnFolder)));
    // The new pair in place first: a failed copy leaves the old one.
    QString problem;
    const QString certificate = QFileInfo(output.publicKeyFilePath).fileName();
    const QString key = QFileInfo(output.privateKeyFilePath).fileName();
    if (!SafeFile::copy(output.publicKeyFilePath, own.filePath(certificate), SafeFile::Shared,
                        &problem) ||
        !SafeFile::copy(output.privateKeyFilePath, own.filePath(key), SafeFile::OwnerOnly,
                        &problem))
        return fail(problem);
    for (const QString& name : own.entryList(QDir::Files)) {
        if (name != certificate && name != key && !SafeFile::remove(own.filePath(name), &problem))
            return fail(problem);
    }
    bool created = false;
    S::ensureChild(S::uaServer(root), S::Certificates, &created);
    S::setOwnCertificate(root, certificate, key);

    // The configurator writes the document in its own form when it next
    // saves; --complete does so without changing anything else.
    QSaveFile out(documentPath);
    const QByteArray bytes = document.toByteArray(4);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush() ||
        !out.commit())
        return fail(QStringLiteral("%1 cannot be written").arg(documentPath));
    QTextStream(stdout) << own.filePath(certificate) << '\n' << own.filePath(key) << '\n';
    return 0;
}
