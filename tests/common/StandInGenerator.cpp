/*
 * Writes a shell script made of a common head and one body per behaviour. The head logs the
 * arguments and sorts the options it knows into shell variables such as store and key, which the
 * bodies rely on. Some bodies run the generator under realCommonFiles() and then alter its result,
 * others make their files themselves or only exit, hang or print.
 */
#include "StandInGenerator.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString StandInGenerator::generatorPath(const QString& commonFiles)
{
    return commonFiles +
           QStringLiteral("/OPC Foundation/UA/v1.0/Bin/Opc.Ua.CertificateGenerator.exe");
}

QString StandInGenerator::argumentsFile(const QString& commonFiles)
{
    return commonFiles + QStringLiteral("/arguments.txt");
}

QString StandInGenerator::realCommonFiles()
{
    // Fixed at build time, so it doesn't follow the COMMONPROGRAMFILES value that install()
    // changes.
    return QStringLiteral(TRV_BUILD_COMMON_FILES_DIR);
}

QString StandInGenerator::install(const QString& commonFiles, Behaviour behaviour)
{
    const QString path = generatorPath(commonFiles);
    // The folders must exist first, since QFile creates only the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString body;
    switch (behaviour) {
    // The generator's output is held in "$store.out", beside the store folder: on failure it is
    // shown and the script exits 1, on success only its -thumbprint lines are passed on. The run
    // count is kept in the file "runs" next to the script, so it carries on between runs, and a
    // missing file counts as 0. Ending with rm makes the script exit 0 even when grep finds
    // nothing.
    case Issues:
        // The real generator issues the pair, so that it passes every check;
        // numbered runs rename it: the first pair is "app 1.der" and "app 1.pem".
        body = QStringLiteral("\"%1\" \"$@\" > \"$store.out\" || { cat \"$store.out\"; exit 1; }\n"
                              "counter=\"$(dirname \"$0\")/runs\"\n"
                              "n=$(( $(cat \"$counter\" 2>/dev/null || echo 0) + 1 ))\n"
                              "echo $n > \"$counter\"\n"
                              "mv \"$store\"/certs/*.der \"$store/certs/app $n.der\"\n"
                              "mv \"$store\"/private/*.pem \"$store/private/app $n.pem\"\n"
                              "grep -e -thumbprint \"$store.out\"; rm -f \"$store.out\"\n")
                   .arg(generatorPath(realCommonFiles()));
        break;
    // A full run whose private folder is deleted afterwards, so the certificate is genuine but has
    // no key beside it.
    case IssuesNoKey:
        body = QStringLiteral("\"%1\" \"$@\" > /dev/null || exit 1\n"
                              "rm -rf \"$store/private\"\n")
                   .arg(generatorPath(realCommonFiles()));
        break;
    case IssuesTwoCerts:
        body = QStringLiteral("mkdir -p \"$store/certs\" \"$store/private\"\n"
                              "echo cert > \"$store/certs/a.der\"\n"
                              "echo cert > \"$store/certs/b.der\"\n"
                              "echo key > \"$store/private/a.pem\"\n");
        break;
    case ExitsWithoutFiles:
        body = QStringLiteral("exit 3\n");
        break;
    case Hangs:
        body = QStringLiteral("sleep 30\n");
        break;
    case IssuesJunk:
        body = QStringLiteral("mkdir -p \"$store/certs\" \"$store/private\"\n"
                              "echo cert > \"$store/certs/app.der\"\n"
                              "echo key > \"$store/private/app.pem\"\n");
        break;
    // The shell's ":" prints nothing, so the redirection alone creates each file with zero bytes.
    case IssuesEmptyFiles:
        body = QStringLiteral("mkdir -p \"$store/certs\" \"$store/private\"\n"
                              ": > \"$store/certs/app.der\"\n"
                              ": > \"$store/private/app.pem\"\n");
        break;
    // ln -s doesn't open its target, so the links are made even where the user may not read
    // /etc/shadow.
    case IssuesLinks:
        body = QStringLiteral("mkdir -p \"$store/certs\" \"$store/private\"\n"
                              "ln -s /etc/passwd \"$store/certs/app.der\"\n"
                              "ln -s /etc/shadow \"$store/private/app.pem\"\n");
        break;
    // The first certificate waits in "$store.certs", outside the store, while the second run fills
    // the store again. Then the second certificate is deleted and the first moved back. Both runs
    // get the same arguments.
    case IssuesForeignKey:
        // Two real runs; the certificate of the first with the key of the second.
        body = QStringLiteral("\"%1\" \"$@\" > /dev/null || exit 1\n"
                              "mv \"$store/certs\" \"$store.certs\"; rm -rf \"$store/private\"\n"
                              "\"%1\" \"$@\" > /dev/null || exit 1\n"
                              "rm -rf \"$store/certs\"; mv \"$store.certs\" \"$store/certs\"\n")
                   .arg(generatorPath(realCommonFiles()));
        break;
    case FloodsOutput:
        body =
            QStringLiteral("while :; do echo "
                           "floodfloodfloodfloodfloodfloodfloodfloodfloodfloodfloodflood; done\n");
        break;
    // The two differ only in the key: one opens the caller's key with the password passed in
    // STANDIN_PW, the other makes a new unencrypted one. IFS is a comma just long enough to split
    // the host names: uri "urn:a" and hosts "h1,h2" give "URI:urn:a,DNS:h1,DNS:h2". If openssl
    // fails, the first line of its messages is printed after "-error" and the script exits 1.
    case Requests:
    case RequestsForAnotherKey:
        body = QStringLiteral("san=\"URI:$uri\"\n"
                              "old=\"$IFS\"; IFS=,\n"
                              "for h in $hosts; do san=\"$san,DNS:$h\"; done\n"
                              "IFS=\"$old\"\n") +
               (behaviour == Requests
                    ? QStringLiteral("STANDIN_PW=\"$pw\" openssl req -new -key \"$key\" "
                                     "-passin env:STANDIN_PW")
                    : QStringLiteral("openssl req -new -newkey rsa:2048 -nodes -keyout "
                                     "\"$store/other.pem\"")) +
               QStringLiteral(" -subj \"/$subject\" -addext \"subjectAltName=$san\" "
                              "-out \"$store/request.csr\" 2> \"$store/openssl.txt\" ||"
                              " { echo \"-error $(head -1 \"$store/openssl.txt\")\"; exit 1; }\n"
                              "echo \"-requestFilePath $store/request.csr\"\n");
        break;
    case RequestsNothing:
        body = QStringLiteral("exit 0\n");
        break;
    }
    QFile script(path);
    // An empty path tells the caller that the script couldn't be created; the environment is then
    // left as it was.
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // Arguments are appended, so several runs add up in one file; printf prints one such as "-n"
    // as it stands, where echo might take it as an option. The second loop remembers the argument
    // before: after "-storePath" the next one, say "/tmp/s", becomes store.
    script.write("#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                 argumentsFile(commonFiles).toUtf8() +
                 "\"\n"
                 "echo -- >> \"" +
                 argumentsFile(commonFiles).toUtf8() +
                 "\"\n"
                 "store=\"\"\n"
                 "previous=\"\"\n"
                 "for a in \"$@\"; do\n"
                 "  case \"$previous\" in\n"
                 "    -storePath) store=\"$a\";;\n"
                 "    -privateKeyFilePath) key=\"$a\";;\n"
                 "    -pw) pw=\"$a\";;\n"
                 "    -subjectName) subject=\"$a\";;\n"
                 "    -applicationUri) uri=\"$a\";;\n"
                 "    -domainNames) hosts=\"$a\";;\n"
                 "  esac\n"
                 "  previous=\"$a\"\n"
                 "done\n" +
                 body.toUtf8());
    // Closing flushes the buffered text, so the script is complete before it becomes executable.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Holds for this process and the children it starts from now on, also after install() returns;
    // with several installs the last folder wins.
    qputenv("COMMONPROGRAMFILES", commonFiles.toLocal8Bit());
    return path;
}
