/*
 * Turns a set of certificate parameters into argument lists for an external generator process and
 * turns that process's printed lines back into a struct. Both argument builders first pass the
 * parameters through refusalFor, and build a list only when it returns an empty string. They then
 * share subjectArguments, so a certificate and a signing request made from the same parameters
 * carry the same subject, URI and host names. Quoting happens in two layers: subject values are
 * quoted inside the subject string, then each free-text option value is quoted as a whole. The
 * functions keep no state between calls.
 */
#include "CertificateGeneratorContract.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>

namespace {

// True when value holds a UTF-16 surrogate without its partner: toUtf8()
// would turn it into a different character.
bool hasBrokenSurrogate(const QString& value)
{
    // A high surrogate directly followed by a low one is consumed as a pair by the extra ++i. What
    // then still counts as a surrogate is alone: a low one without a high before it, or a high one
    // at the end or before an ordinary character.
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return true;
    }
    return false;
}

// hostName first, then the others; empty ones and repeats (host names ignore
// case) left out.
QStringList hostsOf(const CertificateGeneratorContract::Parameters& parameters)
{
    QStringList hosts;
    // The first spelling wins: "PC1" followed by "pc1" leaves only "PC1". Addresses are compared
    // as text too, so "::1" and "0:0:0:0:0:0:0:1" both stay.
    for (const QString& host : QStringList{parameters.hostName} + parameters.otherHosts) {
        if (!host.isEmpty() && !hosts.contains(host, Qt::CaseInsensitive))
            hosts << host;
    }
    return hosts;
}

} // namespace

QString CertificateGeneratorContract::quoted(const QString& value)
{
    QString text = value;
    // Doubling comes before the outer quotes are added, or those would be doubled as well. The
    // value a"b becomes "a""b".
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString CertificateGeneratorContract::quotedSubjectValue(const QString& value)
{
    // The empty test must stay first: front() and back() may not be called on an empty string, and
    // the short circuit keeps them from being reached.
    const bool needsQuotes = value.isEmpty() || value.contains(QLatin1Char('/')) ||
                             value.contains(QLatin1Char('"')) || value.front().isSpace() ||
                             value.back().isSpace();
    return needsQuotes ? quoted(value) : value;
}

QString CertificateGeneratorContract::quotedOptionValue(const QString& value)
{
    // '-': the generator would take the value for the next option.
    const bool needsQuotes =
        value.isEmpty() || value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('-'));
    return needsQuotes ? quoted(value) : value;
}

QString CertificateGeneratorContract::commonName(const QString& serverName)
{
    // Counts code points, while cut is an index in UTF-16 units. With 64 code points the name
    // returns whole, although cut was set on the way; with 65, the first 63 are kept and '*' makes
    // 64. For 65 characters outside the BMP, cut is 126. The low half of a pair is skipped before
    // cut can be set, so cut never falls inside a pair.
    int codePoints = 0;
    int cut = serverName.size(); // where the code point CommonNameMaxLength starts
    for (int i = 0; i < serverName.size(); ++i) {
        if (serverName.at(i).isLowSurrogate() && i > 0 && serverName.at(i - 1).isHighSurrogate())
            continue;
        if (codePoints == CommonNameMaxLength - 1)
            cut = i;
        ++codePoints;
    }
    if (codePoints <= CommonNameMaxLength)
        return serverName;
    return serverName.left(cut) + QLatin1Char('*');
}

QString CertificateGeneratorContract::applicationUri(const QString& hostName,
                                                     const QString& serverName)
{
    // The two-argument arg() fills both markers in one pass: a '%1' in the
    // host name stays as it is.
    return QString::fromLatin1(ApplicationUriPattern).arg(hostName, serverName);
}

QString CertificateGeneratorContract::subjectName(const QString& serverName,
                                                  const QString& hostName)
{
    // The common name is shortened before it is quoted, so added quotes do not count towards its
    // limit. A server name Line/1 gives CN="Line/1". The result begins with "O=", so
    // quotedOptionValue leaves it without outer quotes.
    return QLatin1String("O=") + quotedSubjectValue(QLatin1String(Organization)) +
           QLatin1String("/OU=") + quotedSubjectValue(QLatin1String(OrganizationalUnit)) +
           QLatin1String("/CN=") + quotedSubjectValue(commonName(serverName)) +
           QLatin1String("/DC=") + quotedSubjectValue(hostName);
}

QString CertificateGeneratorContract::refusalFor(const QString& value, const QString& what)
{
    // The messages contain only what, not value. That keeps the password out of them, so a caller
    // must not pass a secret as what.
    if (value.contains(QChar(0)))
        return tr("%1 holds a NUL character, which a command line cannot carry.").arg(what);
    if (hasBrokenSurrogate(value))
        return tr("%1 holds a broken character (half of a UTF-16 surrogate pair).").arg(what);
    return QString();
}

QString CertificateGeneratorContract::refusalFor(const Parameters& parameters)
{
    // The first problem found is the one reported. hostName is checked here and again in the loop
    // below, which adds the comma test for it and the other hosts.
    const QList<QPair<QString, QString>> values{
        {parameters.storePath, tr("The store path")},
        {parameters.serverName, tr("The server name")},
        {parameters.hostName, tr("The host name")},
        {parameters.applicationUri, tr("The application URI")},
        {parameters.password, tr("The private-key password")}};
    for (const auto& value : values) {
        const QString refusal = refusalFor(value.first, value.second);
        if (!refusal.isEmpty())
            return refusal;
    }
    for (const QString& host : QStringList{parameters.hostName} + parameters.otherHosts) {
        QString refusal = refusalFor(host, tr("The host name \"%1\"").arg(host));
        if (refusal.isEmpty() && host.contains(QLatin1Char(',')))
            refusal = tr("The host name \"%1\" holds a comma, which separates the "
                         "generator's host names.")
                          .arg(host);
        if (!refusal.isEmpty())
            return refusal;
    }
    if (parameters.password.isEmpty())
        return tr("The private-key password is empty; the key would be written "
                  "without protection.");
    // The limit counts bytes, not characters: 600 times "ä" is 1200 bytes and is refused. The
    // surrogate check has already run, so toUtf8() replaces nothing here.
    if (parameters.password.toUtf8().size() > MaxPasswordBytes)
        return tr("The private-key password is longer than %1 bytes, the most the "
                  "certificate generator takes.")
            .arg(MaxPasswordBytes);
    return QString();
}

QStringList CertificateGeneratorContract::subjectArguments(const Parameters& parameters)
{
    // A given URI is used as it is. The default takes the whole server name, so two long names
    // that shorten to the same common name still get different URIs.
    const QString uri = parameters.applicationUri.isEmpty()
                            ? applicationUri(parameters.hostName, parameters.serverName)
                            : parameters.applicationUri;
    QStringList arguments{
        QStringLiteral("-subjectName"),
        quotedOptionValue(subjectName(parameters.serverName, parameters.hostName)),
        QStringLiteral("-applicationUri"), quotedOptionValue(uri)};
    // Relies on the callers having run refusalFor: a host with a comma in it would read as two
    // names once joined. Without any host the option is left out instead of being passed empty.
    const QStringList hosts = hostsOf(parameters);
    if (!hosts.isEmpty())
        arguments << QStringLiteral("-domainNames")
                  << quotedOptionValue(hosts.join(QLatin1Char(',')));
    return arguments;
}

QStringList CertificateGeneratorContract::issueArguments(const Parameters& parameters,
                                                         QString* refusal)
{
    const QString problem = refusalFor(parameters);
    // Written on success too, where it clears text left from an earlier call.
    if (refusal)
        *refusal = problem;
    if (!problem.isEmpty())
        return QStringList();
    return QStringList{QStringLiteral("-command"), QStringLiteral("issue"),
                       QStringLiteral("-storePath"),
                       quotedOptionValue(QDir::toNativeSeparators(parameters.storePath))} +
           subjectArguments(parameters) +
           QStringList{QStringLiteral("-pem"),      QStringLiteral("true"),
                       QStringLiteral("-pw"),       quotedOptionValue(parameters.password),
                       QStringLiteral("-keySize"),  QString::number(parameters.keySize),
                       QStringLiteral("-hashSize"), QString::number(parameters.hashSize)};
}

QStringList CertificateGeneratorContract::requestArguments(const Parameters& parameters,
                                                           const QString& privateKeyPath,
                                                           QString* refusal)
{
    QString problem = refusalFor(parameters);
    // The key path is not part of Parameters, so it needs its own check; it is looked at only when
    // the parameters pass.
    if (problem.isEmpty())
        problem = refusalFor(privateKeyPath, QStringLiteral("The private key path"));
    if (refusal)
        *refusal = problem;
    if (!problem.isEmpty())
        return QStringList();
    return QStringList{QStringLiteral("-command"),
                       QStringLiteral("request"),
                       QStringLiteral("-storePath"),
                       quotedOptionValue(QDir::toNativeSeparators(parameters.storePath)),
                       QStringLiteral("-privateKeyFilePath"),
                       quotedOptionValue(QDir::toNativeSeparators(privateKeyPath)),
                       QStringLiteral("-pw"),
                       quotedOptionValue(parameters.password)} +
           subjectArguments(parameters) +
           QStringList{QStringLiteral("-hashSize"), QString::number(parameters.hashSize)};
}

CertificateGeneratorContract::Output
CertificateGeneratorContract::readOutput(const QByteArray& standardOutput)
{
    Output output;
    bool sawError = false;
    // Maps each path option to the member that receives it, so a further path line needs only
    // another row.
    const struct
    {
        const char* key;
        QString Output::*field;
    } paths[] = {{"-privateKeyFilePath", &Output::privateKeyFilePath},
                 {"-publicKeyFilePath", &Output::publicKeyFilePath},
                 {"-requestFilePath", &Output::requestFilePath}};
    // Splitting at '\n' and dropping one '\r' accepts both line ending styles. The key must match
    // the whole text before the first space, including case. A repeated path or thumbprint line
    // overwrites the earlier value, whereas the first error stays. An error does not end the
    // reading, so paths may be filled alongside it.
    for (QByteArray line : standardOutput.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const int space = line.indexOf(' ');
        const QByteArray key = space < 0 ? line : line.left(space);
        // Paths keep every byte after the one space, blanks at the end included.
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        for (const auto& path : paths) {
            if (key == path.key)
                output.*path.field = QFile::decodeName(value);
        }
        if (key == "-thumbprint")
            output.thumbprint = QString::fromLatin1(value.trimmed());
        if (key == "-error" && !sawError) {
            sawError = true;
            output.error = QString::fromLocal8Bit(value).trimmed();
            // An -error line without a message still is an error.
            if (output.error.isEmpty())
                output.error = QStringLiteral("The certificate generator reported an error.");
        }
    }
    return output;
}

QString CertificateGeneratorContract::certificateUri(const QString& applicationUri)
{
    QString encoded;
    for (const char byte : applicationUri.toUtf8()) {
        // char may be signed; without the cast, bytes from 0x80 up would be negative there and
        // pass as ASCII.
        const auto c = static_cast<unsigned char>(byte);
        if (c < 0x80)
            encoded += QLatin1Char(byte);
        else
            encoded += QStringLiteral("%%1").arg(c, 2, 16, QLatin1Char('0')).toUpper();
    }
    return encoded;
}

QString CertificateGeneratorContract::storeFileName(const QString& commonName,
                                                    const QString& thumbprint,
                                                    const QString& suffix)
{
    static const QString Forbidden = QStringLiteral("<>:\"/\\|?*");
    QString name = commonName.left(128);
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F ||
            (c.unicode() >= 0x80 && c.unicode() <= 0x9F) || Forbidden.contains(c))
            c = QLatin1Char('+');
    }
    // A leading dot would hide the file.
    for (QChar& c : name) {
        if (c != QLatin1Char('.'))
            break;
        c = QLatin1Char('+');
    }
    if (name.trimmed().isEmpty())
        name = QStringLiteral("certificate");
    return QStringLiteral("%1 [%2]%3").arg(name, thumbprint, suffix);
}
