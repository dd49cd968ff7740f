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
    return QStringLiteral(TRV_BUILD_COMMON_FILES_DIR);
}

QString StandInGenerator::install(const QString& commonFiles, Behaviour behaviour)
{
    const QString path = generatorPath(commonFiles);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString body;
    switch (behaviour) {
    case Issues:
        // Numbered runs: the first pair is "app 1.der" and "app 1.pem".
        body = QStringLiteral("mkdir -p \"$store/certs\" \"$store/private\"\n"
                              "counter=\"$(dirname \"$0\")/runs\"\n"
                              "n=$(( $(cat \"$counter\" 2>/dev/null || echo 0) + 1 ))\n"
                              "echo $n > \"$counter\"\n"
                              "echo cert > \"$store/certs/app $n.der\"\n"
                              "echo key > \"$store/private/app $n.pem\"\n");
        break;
    case IssuesNoKey:
        body = QStringLiteral("mkdir -p \"$store/certs\"\n"
                              "echo cert > \"$store/certs/app.der\"\n");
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
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    script.write("#!/bin/sh\n"
                 "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> \"" +
                 argumentsFile(commonFiles).toUtf8() +
                 "\"\n"
                 "echo -- >> \"" +
                 argumentsFile(commonFiles).toUtf8() +
                 "\"\n"
                 "store=\"\"\n"
                 "while [ $# -gt 0 ]; do\n"
                 "  case \"$1\" in\n"
                 "    -storePath) store=\"$2\";;\n"
                 "    -privateKeyFilePath) key=\"$2\";;\n"
                 "    -pw) pw=\"$2\";;\n"
                 "    -subjectName) subject=\"$2\";;\n"
                 "    -applicationUri) uri=\"$2\";;\n"
                 "    -domainNames) hosts=\"$2\";;\n"
                 "  esac\n"
                 "  shift\n"
                 "done\n" +
                 body.toUtf8());
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("COMMONPROGRAMFILES", commonFiles.toLocal8Bit());
    return path;
}
