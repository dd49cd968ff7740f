#ifndef CERTIFICATEGENERATORCONTRACT_H
#define CERTIFICATEGENERATORCONTRACT_H

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

// The certificate generator's command line, written and read in one place for
// every caller (the plug-in, the certificates manager): the argument lists of
// "-command issue" and "-command request", the quoting of their values, the
// server's certificate subject and application URI, and the generator's output.
//
// Quoting: a value that needs it is written in double quotes, every double
// quote inside it doubled, and the generator takes back exactly the text
// between them. An option value needs it when it is empty or begins with '"'
// or '-'; a subject value (CN=..., DC=...) when it is empty, holds '/' or '"',
// or begins or ends with white space. Every other character stands for itself.
//
// The argument lists go to the generator as a list (ProcessRunner), never as
// one command string. They hold the private-key password: never log them.
class CertificateGeneratorContract
{
    Q_DECLARE_TR_FUNCTIONS(CertificateGeneratorContract)

public:
    // Before CertificateHelpers::expandPath.
    static constexpr const char GeneratorLocation[] =
        "%COMMONPROGRAMFILES%\\OPC Foundation\\UA\\v1.0\\Bin\\Opc.Ua.CertificateGenerator.exe";
    static constexpr int GeneratorTimeoutMs = 10000;
    static constexpr const char* Organization = "Brantel IA GmbH";
    static constexpr const char* OrganizationalUnit = "IA";
    // %1 host, %2 the full server name.
    static constexpr const char* ApplicationUriPattern = "urn:%1/Brantel/linkCOREHub/OpcUA/%2";
    // Unicode code points; a longer server name is cut to one less and '*'.
    static constexpr int CommonNameMaxLength = 64;
    static constexpr int KeySize = 2048;
    static constexpr int HashSize = 256;
    // The longest private-key password, in UTF-8 bytes; the generator takes
    // the same. A longer one is refused, never cut: OpenSSL's usual readers
    // open a key with 1024 bytes of its password at most.
    static constexpr int MaxPasswordBytes = 1024;

    struct Parameters
    {
        QString storePath;  // the generator's store: certs/, private/, requests/
        QString serverName; // UAServerName, whole
        QString hostName;   // the machine: DC of the subject, host of the URI
        // Further DNS names and IPv4/IPv6 literals the certificate names;
        // -domainNames gets hostName and these.
        QStringList otherHosts;
        QString applicationUri; // empty: ApplicationUriPattern with hostName, serverName
        QString password;       // protects the private key; never logged
        int keySize = KeySize;
        int hashSize = HashSize;
    };

    // One run's standard output, as the generator prints it.
    struct Output
    {
        QString privateKeyFilePath; // issue
        QString publicKeyFilePath;  // issue: the DER certificate
        QString thumbprint;         // issue: SHA-1 of the certificate, upper-case hex
        QString requestFilePath;    // request: the PEM signing request
        QString error;              // the message of "-error <message>"; empty when none
    };

    // The arguments of "-command issue": a new key into <store>/private and a
    // self-signed certificate into <store>/certs. Empty, with the reason in
    // *refusal, when the parameters cannot be carried (see refusalFor).
    static QStringList issueArguments(const Parameters& parameters, QString* refusal = nullptr);

    // The arguments of "-command request": a PKCS#10 request for the existing
    // key privateKeyPath (opened with parameters.password; its keySize is not
    // used) into <store>/requests, with the subject and subjectAltName issue
    // would give a certificate. Empty, with the reason in *refusal, as above.
    static QStringList requestArguments(const Parameters& parameters, const QString& privateKeyPath,
                                        QString* refusal = nullptr);

    // Why the generator cannot be asked for these parameters, empty when it
    // can: a value holding a NUL or a broken UTF-16 surrogate (a command line
    // cannot carry it as written), a host holding ',' (the -domainNames
    // separator), a password that is empty (the key would be unprotected) or
    // longer than MaxPasswordBytes. The messages never show the password.
    static QString refusalFor(const Parameters& parameters);

    // The server name as the certificate's common name: whole up to
    // CommonNameMaxLength code points, otherwise its first
    // CommonNameMaxLength - 1 code points and '*'. A surrogate pair is never cut.
    static QString commonName(const QString& serverName);
    // "<common name> [<thumbprint>]<suffix>", as the generator names the files
    // of its store (and the PKI tree names what it keeps): characters no file
    // system takes become '+'.
    static QString storeFileName(const QString& commonName, const QString& thumbprint,
                                 const QString& suffix);
    static QString applicationUri(const QString& hostName, const QString& serverName);
    // An application URI as the generator writes it into subjectAltName, an
    // ASCII field: every byte of a character outside ASCII as %XX.
    static QString certificateUri(const QString& applicationUri);
    // O=Brantel IA GmbH/OU=IA/CN=<common name>/DC=<host>, values quoted as needed.
    static QString subjectName(const QString& serverName, const QString& hostName);

    static QString quotedSubjectValue(const QString& value);
    static QString quotedOptionValue(const QString& value);

    // Reads the lines "-privateKeyFilePath <path>", "-publicKeyFilePath
    // <path>", "-thumbprint <hex>", "-requestFilePath <path>" and the first
    // "-error <message>"; other lines (the usage text) are skipped.
    static Output readOutput(const QByteArray& standardOutput);

private:
    static QStringList subjectArguments(const Parameters& parameters);
    static QString refusalFor(const QString& value, const QString& what);
    static QString quoted(const QString& value);
};

#endif // CERTIFICATEGENERATORCONTRACT_H
