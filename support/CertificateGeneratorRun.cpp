/*
 * Runs an external generator program in a private store and returns what it left there as bytes in
 * memory. Both issue and request go through runGenerator, which finds the program, builds its
 * arguments, runs it and reads its output. After that, issue reads and checks the store's two
 * folders, while request reads the file that the output names. A run stops at its first failure,
 * and status, fault, path and detail in the Result tell where.
 */
#include "CertificateGeneratorRun.h"

#include "CertificatePairCheck.h"
#include "PkiFolders.h"
#include "PrivateTempStore.h"
#include "ProcessRunner.h"
#include "ProductSettings.h"
#include "SafeFile.h"

#include <QDir>
#include <QFileInfo>

using Run = CertificateGeneratorRun;

namespace {

// The one entry of a folder of the store, a plain file (never a link: a
// generator could leave a link to a file of the system there) named *.suffix,
// read whole. False with the fault in result otherwise.
bool readSingleFile(const QString& folder, const QString& suffix, Run::Result* result,
                    QString* name, QByteArray* data)
{
    // Hidden and system entries are listed too, so a stray dot file beside the expected one makes
    // two entries and ends in SeveralFiles instead of going unnoticed.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::System |
                                                             QDir::Hidden | QDir::NoDotAndDotDot);
    // Set before the tests, so a fault about the number of entries names the folder; once there is
    // exactly one entry, path names that entry instead.
    result->path = folder;
    if (entries.isEmpty()) {
        result->fault = Run::NoFile;
        return false;
    }
    if (entries.size() > 1) {
        result->fault = Run::SeveralFiles;
        result->files = entries.size();
        return false;
    }
    const QFileInfo file = entries.first();
    result->path = file.absoluteFilePath();
    // The link test has to stand on its own, because isFile() follows a link and is true for one
    // that points to a regular file. A file that cannot be read within the limit gets the same
    // fault.
    if (file.isSymLink() || !file.isFile() ||
        !SafeFile::readRegularFile(file.absoluteFilePath(), data, nullptr,
                                   PkiFolders::FileReadLimit)) {
        result->fault = Run::NotPlainFile;
        return false;
    }
    // The suffix is what follows the last dot, so "a.b.DER" passes for "der". By now data is
    // already filled, so a caller must not use it when the result is false.
    if (file.suffix().compare(suffix, Qt::CaseInsensitive) != 0) {
        result->fault = Run::WrongSuffix;
        return false;
    }
    *name = file.fileName();
    return true;
}

} // namespace

QString CertificateGeneratorRun::generatorPath()
{
    return ProductSettings::expandPath(
        QLatin1String(CertificateGeneratorContract::GeneratorLocation));
}

namespace {

// Locates the generator, runs it in store with the arguments arguments()
// makes of parameters, to the contract's deadline. True when it ended well;
// its output in output. False with the status and detail in result.
template <typename Arguments>
bool runGenerator(const PrivateTempStore& store,
                  CertificateGeneratorContract::Parameters& parameters, Arguments arguments,
                  Run::Result* result, CertificateGeneratorContract::Output* output)
{
    // Stored before the test, so that a GeneratorMissing result still shows which path was tried.
    result->generator = Run::generatorPath();
    if (result->generator.isEmpty() || !QFileInfo(result->generator).isFile()) {
        result->status = Run::GeneratorMissing;
        return false;
    }
    if (!store.isValid()) {
        result->status = Run::StoreFailed;
        result->detail = store.errorString();
        return false;
    }
    // The arguments are built from parameters, so the store's path must be in place before
    // arguments() is called. This writes to the caller's object, which in issue and request is
    // their own by-value copy.
    parameters.storePath = QDir::toNativeSeparators(store.path());
    QString refusal;
    const QStringList list = arguments(parameters, &refusal);
    // An empty list is how a refusal is recognised; the refusal text is used in this case alone.
    if (list.isEmpty()) {
        result->status = Run::ArgumentsRefused;
        result->detail = refusal;
        return false;
    }
    const ProcessRunner::Result run = ProcessRunner::run(
        result->generator, list, CertificateGeneratorContract::GeneratorTimeoutMs);
    if (!run.started) {
        result->status = Run::NotStarted;
        result->detail = run.errorString;
        return false;
    }
    if (!run.finished) {
        result->status = Run::TimedOut;
        return false;
    }
    // Reached by a process that started and ended in time; after the earlier failures exitCode
    // keeps its initial -1.
    result->exitCode = run.exitCode;
    *output = CertificateGeneratorContract::readOutput(run.standardOutput);
    // Exit code 0 is not enough: an error in the output fails the run as well, giving Failed with
    // exitCode 0. After a crash or a non-zero exit without such an error, detail stays empty.
    if (run.crashed || run.exitCode != 0 || !output->error.isEmpty()) {
        result->status = Run::Failed;
        result->detail = output->error;
        return false;
    }
    return true;
}

} // namespace

// Takes the certificate first and the key second, because the key is checked against the
// certificate's bytes. The store object lives until the return, so both folders are read while it
// exists.
CertificateGeneratorRun::Result
CertificateGeneratorRun::issue(CertificateGeneratorContract::Parameters parameters)
{
    Result result;
    const PrivateTempStore store;
    CertificateGeneratorContract::Output output;
    if (!runGenerator(store, parameters, &CertificateGeneratorContract::issueArguments, &result,
                      &output))
        return result;
    // Checked before anything of it is used: an issuer stages only a pair
    // the server can use.
    QString certificateName;
    QByteArray certificate;
    if (!readSingleFile(store.filePath(QStringLiteral("certs")), QStringLiteral("der"), &result,
                        &certificateName, &certificate)) {
        // readSingleFile has already set fault and path, so the status is the one thing left to
        // add.
        result.status = NoCertificate;
        return result;
    }
    // From here to the next read, result.path still names the certificate file, which is what the
    // two faults below refer to.
    if (!CertificatePairCheck::isDerCertificate(certificate)) {
        result.status = NoCertificate;
        result.fault = NotDerCertificate;
        return result;
    }
    if (!CertificatePairCheck::isSelfSigned(certificate)) {
        result.status = NoCertificate;
        result.fault = NotSelfSigned;
        return result;
    }
    // A successful read leaves the certificate's path behind; it is dropped before the key's turn,
    // so that it cannot be taken for the place of a key fault.
    result.fault = NoFault;
    result.path.clear();
    QString keyName;
    QByteArray key;
    if (!readSingleFile(store.filePath(QStringLiteral("private")), QStringLiteral("pem"), &result,
                        &keyName, &key)) {
        result.status = NoKey;
        return result;
    }
    QString problem;
    if (!CertificatePairCheck::keyMatches(key, parameters.password, certificate, &problem)) {
        result.status = NoKey;
        result.fault = KeyUnusable;
        result.detail = problem;
        return result;
    }
    // Names and bytes are copied into the result only after the last check, so a failed run does
    // not hand out half a pair.
    result.status = Issued;
    result.fault = NoFault;
    result.path.clear();
    result.certificateFileName = certificateName;
    result.keyFileName = keyName;
    result.certificate = certificate;
    result.key = key;
    return result;
}

CertificateGeneratorRun::Result
CertificateGeneratorRun::request(CertificateGeneratorContract::Parameters parameters,
                                 const QString& privateKeyPath)
{
    Result result;
    const PrivateTempStore store;
    CertificateGeneratorContract::Output output;
    // runGenerator calls its argument maker with parameters and a refusal text; this lambda fits
    // requestArguments to that form by adding the key's path.
    const auto arguments = [&](const CertificateGeneratorContract::Parameters& p,
                               QString* refusal) {
        return CertificateGeneratorContract::requestArguments(p, privateKeyPath, refusal);
    };
    if (!runGenerator(store, parameters, arguments, &result, &output))
        return result;
    // Set ahead of the work, so that each early return below reports NoRequest; the last step
    // replaces it with Issued.
    result.status = NoRequest;
    if (output.requestFilePath.isEmpty())
        return result;
    // A relative name such as "out/r.csr" is resolved against the store, not against this
    // process's working directory; an absolute name stays as it is.
    result.path =
        QDir(store.path()).absoluteFilePath(QDir::fromNativeSeparators(output.requestFilePath));
    if (!SafeFile::readRegularFile(result.path, &result.request, &result.detail,
                                   PkiFolders::FileReadLimit))
        return result;
    result.status = Issued;
    return result;
}
