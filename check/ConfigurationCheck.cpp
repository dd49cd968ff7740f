/*
 * Checks one configuration document and the certificate files around it, and reports each finding
 * as an item with status, reason and advice. run() creates a State on its stack and passes it from
 * step to step; the early steps fill in the host, the offered security and the own certificate,
 * and the later ones judge by them, so their order matters. Most failures become report items and
 * do not stop the run; only a document without a server section ends it early. Files, the network,
 * the clock and the product settings are consulted, but nothing is repaired here. The connection
 * card is filled last from what the steps gathered.
 */
#include "ConfigurationCheck.h"

#include "PkiTreeCheck.h"

#include <ApplicationCertificateIssuer.h>
#include <CertificateClock.h>
#include <CertificateFit.h>
#include <DiscoveryTrustExchange.h>
#include <UAServerSection.h>

#include <CertificateChainVerifier.h>
#include <CertificateDetails.h>
#include <CertificatePairCheck.h>
#include <HostNames.h>
#include <ListeningSockets.h>
#include <PkiFolders.h>
#include <ProductSettings.h>
#include <RevocationList.h>
#include <SafeFile.h>

#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUrl>

#include <algorithm>

using S = UAServerSection;

namespace {

// A PKI folder holds small files; a larger one is not a certificate.
// The smallest key the policies before Basic256Sha256 take.
const int MinimumKeyBits = 1024;

// For messages only. The paths kept in State stay with forward slashes, which Qt's file classes
// take on every platform.
QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString dateText(const QDateTime& moment)
{
    return CheckReport::timeText(moment);
}

// The host rule of the page's endpoint field: an IPv4 or IPv6 address as Qt
// reads one (an IPv6 address cannot stand in opc.tcp://host:port/ unbracketed,
// so it fails by its colons), or labels of letters, digits, '_' and inner '-'.
bool validHost(const QString& host)
{
    // Every label must begin and end with a letter, a digit or '_': "plc-1.site" matches, while
    // "-plc", "plc-", "a..b" and "a." do not. The expression is static, so it is built once.
    static const QRegularExpression name(QStringLiteral(
        "^(([a-zA-Z0-9_]|[a-zA-Z0-9_][a-zA-Z0-9_\\-]*[a-zA-Z0-9_])\\.)*([A-Za-z0-9_]|[A-Za-z0-9_]"
        "[a-zA-Z0-9_\\-]*[a-zA-Z0-9_])$"));
    // 300.1.1.1 is meant as an address, and is none: not a name either.
    if (host.isEmpty() || host.contains(QLatin1Char(':')) ||
        HostNames::isMalformedIpv4Address(host))
        return false;
    return !QHostAddress(host).isNull() || name.match(host).hasMatch();
}

QHostAddress withoutScope(QHostAddress address)
{
    // Works on its own copy, so the caller's address keeps its scope. An interface may report
    // fe80::1%eth0 where the endpoint says fe80::1; checkHost strips both sides and compares the
    // bare addresses.
    address.setScopeId(QString());
    return address;
}

} // namespace

namespace {

// Clients trust a CA-signed certificate through the top of its chain: the
// CA certificate they must hold in their trust list.
QString describeAnchor(const CertificateDetails& anchor)
{
    // Calls the class's tr() by name because a free function has none of its own; the text then
    // belongs to the same translation context as the others.
    return ConfigurationCheck::tr("%1 (SHA-1 thumbprint %2)")
        .arg(anchor.subject(), anchor.thumbprint());
}

} // namespace

// The working data of one run. readSecurity sets the host, pairs and tokens, checkCertificate sets
// the certificate members, and the steps after them only read these. A new step has to run after
// the one that fills what it needs.
struct ConfigurationCheck::State
{
    QString folder; // absolute, clean
    QDomElement root;
    CheckReport report;

    // The endpoint's host as the document has it. It may be empty or malformed: checkEndpoint
    // reports that, and the certificate steps skip an empty one.
    QString host;
    // Kept apart from host: the server URI on the card is built from this one, while the dialing
    // and listening checks use host.
    QString certificateHost;

    // The offered pairs the server understands, and the records it does not.
    QList<CheckReport::SecurityPair> pairs;
    // Each entry is ready for a message: the record as it was written, with the reason it was left
    // out in brackets.
    QStringList badRecords;
    int securePolicies = 0; // flags of the policies other than None
    bool modeNone = false;
    // Accepted token types without duplicates, in the order of the document.
    QStringList tokens;
    QStringList badTokens;

    // The own certificate, when it could be read.
    QString certificateFile;
    // The file's raw bytes. They stay empty when either the certificate or its key could not be
    // read.
    QByteArray certificate;
    // Says whether details may be used. Steps that need the own certificate test this flag and
    // leave their items out when it is false.
    bool certificateParsed = false;
    CertificateDetails details;

    // A flag of its own is needed because an empty list may also mean that the folder was read and
    // held nothing.
    bool trustedRead = false;
    QList<PkiTreeCheck::File> trusted;

    void add(const char* id, CheckReport::Status status, const QString& title,
             const QString& reason, const QString& advice = QString())
    {
        // Passes straight on to the report, so the items stand there in the order in which the
        // steps add them.
        report.add(id, status, title, reason, advice);
    }

    QString pkiPath(const QString& sub = QString()) const
    {
        // pkiPath() gives the PKI folder itself, pkiPath("x") the folder x below it. The result is
        // absolute because folder is.
        const QString pki = QDir(folder).filePath(S::PkiFolder);
        return sub.isEmpty() ? pki : pki + QLatin1Char('/') + sub;
    }

    QString resolved(const QString& stored) const
    {
        // A relative path counts from the configuration folder, not from the working directory; an
        // absolute one is kept. With the folder /conf/a the stored path "../b/own.der" becomes
        // /conf/b/own.der.
        return QDir::cleanPath(QDir(folder).absoluteFilePath(stored));
    }

    // Read once: the discovery items and the PKI tree's ask for them.
    const QList<PkiTreeCheck::File>& trustedCertificates()
    {
        if (!trustedRead) {
            // Set before the read, and not reset, so the folder is read at most once per run and
            // all items judge the same list. The reference returned is to a member and lives as
            // long as the State.
            trustedRead = true;
            trusted = PkiTreeCheck::readFolder(pkiPath(S::TrustedFolder));
        }
        return trusted;
    }
};

CheckReport ConfigurationCheck::run(const QString& folder, const QDomDocument& document)
{
    State s;
    // Made absolute first, because the PKI folder, the resolved paths and the folder named in the
    // report are all derived from it.
    s.folder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    s.report.folder = s.folder;
    s.root = document.documentElement();

    checkServer(s);
    // Without the section the later steps would judge absent settings and pile up follow-up
    // errors. The report then has the ServerEnabled item alone, and its card stays unfilled.
    if (S::uaServer(s.root).isNull())
        return s.report;
    // Has to come before checkCertificate, which compares the certificate with s.host and its key
    // with s.securePolicies. Run later, the host item would be skipped and the key strength judged
    // as if no secured policy were offered.
    readSecurity(s);
    checkCertificate(s);
    checkEndpoint(s);
    checkSecurity(s);
    checkDiscovery(s);
    // Needs the tokens and policies from readSecurity, and shares the list of trusted certificates
    // with checkDiscovery.
    checkPkiTree(s);
    // Comes last, since it copies the pairs, the tokens and the certificate details the steps have
    // collected.
    fillCard(s);
    return s.report;
}

// Adds exactly one ServerEnabled item: an error without a server section, a warning when the
// server is off, otherwise OK. The Prometheus metric for the server is 1 for OK and 0 for the
// other two. A server that is off is a warning only, and run() goes on with the remaining checks.
void ConfigurationCheck::checkServer(State& s)
{
    const QString title = tr("Server switched on");
    if (S::uaServer(s.root).isNull()) {
        s.add(ServerEnabled, CheckReport::Error, title,
              tr("The document has no OPC UA server section (%1/%2): there is nothing to check.")
                  .arg(S::GW410, S::UA_Server),
              tr("Open the configuration in the configurator and save it: the plug-in adds the "
                 "section with its defaults."));
        return;
    }
    if (S::serverEnabled(s.root))
        s.add(ServerEnabled, CheckReport::Ok, title, tr("The OPC UA server is switched on."));
    else
        s.add(ServerEnabled, CheckReport::Warning, title,
              tr("The OPC UA server is switched off: clients cannot connect. The other items "
                 "tell what they would meet once it is on."),
              tr("Activate the server on the configuration page when clients should connect."));
}

// Goes from the paths to the files, then to the certificate's form, the key and finally the
// contents. Each stage runs only when what it needs is there, so a report may lack the later
// certificate items. Whoever reads the report must not take an absent item for a passed one.
void ConfigurationCheck::checkCertificate(State& s)
{
    const QString issueAgain =
        tr("Open the configuration in the configurator and save it: a certificate that does "
           "not fit is issued anew (clients must then trust the new one).");
    const QString title = tr("Certificate in place");
    const QString certificatePath = S::certificatePath(s.root);
    const QString keyPath = S::privateKeyPath(s.root);
    // One item covers both paths. When both are empty, the reason names the certificate only.
    if (certificatePath.isEmpty() || keyPath.isEmpty()) {
        s.add(CertificatePresent, CheckReport::Error, title,
              certificatePath.isEmpty()
                  ? tr("The configuration names no application certificate (%1): the server "
                       "cannot offer secured connections, and nothing more of the certificate "
                       "is checked.")
                        .arg(S::ApplicationCertificate)
                  : tr("The configuration names no private key (%1): the server cannot use its "
                       "certificate, and nothing more of the certificate is checked.")
                        .arg(S::ApplicationPrivateKey),
              issueAgain);
        return;
    }
    s.certificateFile = s.resolved(certificatePath);
    const QString keyFile = s.resolved(keyPath);
    QByteArray key;
    QString problem;
    // The key is read only if the certificate could be, so problem describes the first file that
    // failed. The limit keeps a huge file that was named by mistake from being loaded.
    if (!SafeFile::readRegularFile(s.certificateFile, &s.certificate, &problem,
                                   PkiFolders::FileReadLimit) ||
        !SafeFile::readRegularFile(keyFile, &key, &problem, PkiFolders::FileReadLimit)) {
        // The certificate may have been read before its key failed. Clearing it keeps State from
        // holding bytes that no later stage has examined.
        s.certificate.clear();
        s.add(CertificatePresent, CheckReport::Error, title,
              tr("The certificate or its private key cannot be used: %1. Nothing more of the "
                 "certificate is checked.")
                  .arg(problem),
              issueAgain);
        return;
    }
    s.add(CertificatePresent, CheckReport::Ok, title,
          tr("The certificate %1 and the private key %2 are in place.")
              .arg(native(s.certificateFile), native(keyFile)));

    s.certificateParsed = CertificatePairCheck::isDerCertificate(s.certificate);
    if (s.certificateParsed)
        s.add(CertificateParses, CheckReport::Ok, tr("Certificate readable"),
              tr("%1 is an X.509 certificate in DER form.").arg(native(s.certificateFile)));
    else
        s.add(CertificateParses, CheckReport::Error, tr("Certificate readable"),
              tr("%1 is not one X.509 certificate in DER form: the server cannot use it, and "
                 "nothing more of the certificate is checked.")
                  .arg(native(s.certificateFile)),
              issueAgain);

    // Tried even when the certificate did not parse: the key stands on its own, and one run then
    // tells both problems.
    const bool opens =
        CertificatePairCheck::keyOpens(key, ProductSettings::privateKeyPassword(), nullptr);
    if (opens)
        s.add(CertificateKeyOpens, CheckReport::Ok, tr("Private key opens"),
              tr("The private key opens with the key password of this computer (%1).")
                  .arg(QLatin1String(ProductSettings::privateKeyPasswordVariable)));
    else
        s.add(CertificateKeyOpens, CheckReport::Error, tr("Private key opens"),
              tr("The private key %1 does not open with the key password of this computer (%2): "
                 "the server opens it with the same password and cannot start its secured "
                 "endpoints.")
                  .arg(native(keyFile), QLatin1String(ProductSettings::privateKeyPasswordVariable)),
              tr("Set %1 to the password the key was written with, or issue a new certificate: "
                 "open the configuration in the configurator and save it.")
                  .arg(QLatin1String(ProductSettings::privateKeyPasswordVariable)));

    // A match can be tested only with a readable certificate and an opened key. If one is not
    // given, its own item has already said so, and no CertificateKeyMatches item is added.
    if (s.certificateParsed && opens) {
        if (CertificatePairCheck::keyMatches(key, ProductSettings::privateKeyPassword(),
                                             s.certificate, nullptr))
            s.add(CertificateKeyMatches, CheckReport::Ok, tr("Private key matches"),
                  tr("The private key belongs to the certificate."));
        else
            s.add(CertificateKeyMatches, CheckReport::Error, tr("Private key matches"),
                  tr("The private key %1 does not belong to the certificate %2: the server "
                     "cannot prove that the certificate is its own.")
                      .arg(native(keyFile), native(s.certificateFile)),
                  issueAgain);
    }
    // Stands before the return below because it needs the key's path only, not a readable
    // certificate.
    PkiTreeCheck::checkKeyMode(keyFile, s.pkiPath(S::OwnFolder), &s.report);
    if (!s.certificateParsed)
        return;
    // From here on details is filled. The three calls below depend on it, and so do
    // checkDiscovery, trustAnchor and fillCard.
    s.details = CertificateDetails::fromData(s.certificate);
    checkCertificateIdentity(s);
    checkCertificateNames(s);
    checkValidity(s);
}

void ConfigurationCheck::checkCertificateNames(State& s)
{
    // What a client dials and whether it finds it in the certificate. The
    // endpoint's host and the names the user listed must be there; this
    // computer's own names and addresses are a warning: they come and go.
    struct Dialed
    {
        QString name;
        // The status the item gets if the certificate does not name this host.
        CheckReport::Status missing;
    };
    QList<Dialed> dialed;
    // Adds a host once. If it is already listed under another spelling, the first spelling stays
    // and the stricter status wins: with PC1 as an error and then pc1 as a warning there is one
    // entry, PC1, still an error. qMax needs the status values to rise with their severity.
    const auto add = [&dialed](const QString& name, CheckReport::Status missing) {
        if (name.isEmpty())
            return;
        for (Dialed& known : dialed) {
            if (HostNames::sameHost(known.name, name)) {
                known.missing = qMax(known.missing, missing);
                return;
            }
        }
        dialed << Dialed{name, missing};
    };
    // The endpoint's host goes first, so its spelling is the one shown. An empty host is dropped
    // by add.
    add(s.host, CheckReport::Error);
    add(HostNames::localHostName(), CheckReport::Warning);
    add(HostNames::localFullHostName(), CheckReport::Warning);
    for (const QString& address : HostNames::interfaceAddresses())
        add(address, CheckReport::Warning);
    const QStringList extra = S::alternateHostNames(s.root);
    for (const QString& name : extra)
        add(name, CheckReport::Error);

    // Ends as the worst status among the names not found. If only an interface address is absent
    // from the certificate the item is a warning; one listed name absent as well makes it an
    // error.
    CheckReport::Status status = CheckReport::Ok;
    QStringList named;
    QStringList missing;
    for (const Dialed& d : dialed) {
        if (s.details.namesHost(d.name)) {
            named << d.name;
        } else {
            missing << d.name;
            status = qMax(status, d.missing);
        }
    }
    const QString title = tr("Names clients dial");
    if (missing.isEmpty()) {
        s.add(CertificateNames, CheckReport::Ok, title,
              tr("The certificate names every name and address clients may dial: %1.")
                  .arg(named.join(QStringLiteral(", "))));
        return;
    }
    // The advice follows the status. Saving the configuration brings a new certificate only for
    // the names that count as errors; for this computer's other names and addresses the user has
    // to ask for one.
    s.add(CertificateNames, status, title,
          tr("The certificate does not name %1: a client that dials it and checks the host "
             "refuses the connection (BadCertificateHostNameInvalid). Named: %2.")
              .arg(missing.join(QStringLiteral(", ")),
                   named.isEmpty() ? tr("(none)") : named.join(QStringLiteral(", "))),
          status == CheckReport::Error
              ? tr("Open the configuration in the configurator and save it: a certificate that "
                   "does not name the endpoint's host and the names listed in the certificate "
                   "manager's \"Names in the certificate...\" is issued anew (clients must then "
                   "trust the new one).")
              : tr("Issue a new certificate with the certificate manager's \"New own "
                   "certificate\" when clients dial this computer by these names or addresses; "
                   "list a name that must stay in \"Names in the certificate...\"."));
}

// Compares the certificate with what the configuration announces, first the application URI and
// then the endpoint's host. Both are errors when they differ, because clients hold the certificate
// against exactly these two.
void ConfigurationCheck::checkCertificateIdentity(State& s)
{
    const QString issueAgain =
        tr("Open the configuration in the configurator and save it: a certificate that does "
           "not fit is issued anew (clients must then trust the new one).");

    // The expected URI comes from CertificateFit and is not put together here, so there is one
    // definition of what fits. The comparison is exact, upper and lower case included.
    const QString expectedUri = CertificateFit::expected(s.root).applicationUri;
    if (s.details.applicationUri() == expectedUri)
        s.add(CertificateUri, CheckReport::Ok, tr("Application URI"),
              tr("The certificate carries the server's URI %1.").arg(expectedUri));
    else
        s.add(CertificateUri, CheckReport::Error, tr("Application URI"),
              tr("The certificate carries the application URI %1, the server announces %2: "
                 "clients refuse a server whose certificate does not carry its URI.")
                  .arg(s.details.applicationUri().isEmpty() ? tr("(none)")
                                                            : s.details.applicationUri(),
                       expectedUri),
              issueAgain);

    // With an empty host there is nothing to look for, and no CertificateHost item is added;
    // checkEndpoint reports the empty host as an error.
    if (!s.host.isEmpty()) {
        // namesHost compares as HostNames::sameHost: names without case,
        // addresses by value.
        const QStringList hosts = s.details.hostNames();
        if (s.details.namesHost(s.host))
            s.add(CertificateHost, CheckReport::Ok, tr("Host in the certificate"),
                  tr("The certificate names the endpoint's host %1.").arg(s.host));
        else
            s.add(
                CertificateHost, CheckReport::Error, tr("Host in the certificate"),
                tr("The certificate names the hosts %1, not the endpoint's host %2: clients "
                   "that check the host they dialed refuse the connection.")
                    .arg(hosts.isEmpty() ? tr("(none)") : hosts.join(QStringLiteral(", ")), s.host),
                issueAgain);
    }
}

// Adds up to three items: the clock, the validity and the strength of the key. The clock is judged
// first, because a wrong clock makes any statement about the validity worthless. The strength does
// not depend on the time and is always judged.
void ConfigurationCheck::checkValidity(State& s)
{
    const QString issueAgain =
        tr("Open the configuration in the configurator and save it: a certificate that does "
           "not fit is issued anew (clients must then trust the new one).");
    // Taken once, so the verdict, the comparison below and the time shown in the messages agree.
    const QDateTime now = CertificateClock::now();
    const QDateTime from = s.details.validFrom();
    const QDateTime to = s.details.validTo();
    // The issuer's verdict: what it would replace is what this reports.
    const CertificateFit::Reason verdict = CertificateFit::validity(from, to, now);

    const QString clockTitle = tr("Clock of this computer");
    // The verdict decides here, not a comparison of its own. A start that lies ahead but is still
    // tolerated falls into the second branch and counts as OK.
    const bool clockBehind = verdict == CertificateFit::AheadOfClock;
    if (clockBehind)
        s.add(Clock, CheckReport::Error, clockTitle,
              tr("The certificate is valid only from %1, but this computer's clock says %2: the "
                 "clock is behind, or the certificate came from a computer whose clock is ahead. "
                 "The configurator keeps the certificate; its validity is not judged.")
                  .arg(dateText(from), dateText(now)),
              tr("Set this computer's date and time right (a dead clock battery puts them years "
                 "back). If they are right, renew the certificate on the computer it came from "
                 "once its clock is mended."));
    else if (now < from)
        s.add(Clock, CheckReport::Ok, clockTitle,
              tr("The certificate starts at %1, less than a day after this computer's clock: "
                 "clocks of two computers may differ by that much.")
                  .arg(dateText(from)));
    else
        s.add(
            Clock, CheckReport::Ok, clockTitle,
            tr("This computer's clock is past the certificate's start (%1).").arg(dateText(from)));

    // renewal holds the setting as it was found and serves the message only; renewalDays is the
    // number in effect.
    const ProductSettings::RenewalDays renewal = ProductSettings::renewalDays();
    const int renewalDays = ProductSettings::certificateRenewalDays();
    const QString variable = QLatin1String(ProductSettings::certificateRenewalDaysVariable);
    // Tells where the number of days comes from. A set value of " 30 " is shown as VARIABLE=30, a
    // value like "abc" is quoted together with the number used instead, and an unset variable is
    // named with the default.
    const QString source =
        renewal.malformed ? tr("%1=%2 is not a number of days; %3 is used")
                                .arg(variable, renewal.value, QString::number(renewalDays))
        : renewal.set
            ? QStringLiteral("%1=%2").arg(variable, renewal.value.trimmed())
            : tr("%1 is not set; %2 is the default").arg(variable, QString::number(renewalDays));
    const QString validity = tr("Validity");
    // This branch adds nothing, so the report has no CertificateValidity item in this case, only
    // the clock error.
    if (clockBehind) {
        // Judged by a clock that is wrong, the validity would only mislead.
    } else if (verdict == CertificateFit::Expired) {
        s.add(CertificateValidity, CheckReport::Error, validity,
              tr("The certificate expired on %1: clients refuse it.").arg(dateText(to)),
              issueAgain);
    } else if (verdict == CertificateFit::ExpiresSoon) {
        // source is filled in last because it may quote the user's setting: a place marker such as
        // %1 in it would otherwise be replaced by the next arg().
        s.add(CertificateValidity, CheckReport::Warning, validity,
              tr("The certificate expires on %1, within the %2 days before its end in which the "
                 "configurator issues a new one (%3).")
                  .arg(dateText(to))
                  .arg(renewalDays)
                  .arg(source),
              tr("Open the configuration in the configurator and save it to issue the new "
                 "certificate now, and give it to the clients that trust the old one."));
    } else {
        s.add(CertificateValidity, CheckReport::Ok, validity,
              tr("The certificate is valid until %1; a new one is issued %2 days before its end "
                 "(%3).")
                  .arg(dateText(to))
                  .arg(renewalDays)
                  .arg(source));
    }

    // Basic256Sha256 and the Aes policies take 2048 bits and a SHA-2 signature;
    // the withdrawn ones take 1024 bits and any hash.
    QStringList refused;
    QStringList offered;
    // Looks at the secured policies only; readSecurity never puts None into securePolicies. Every
    // policy is judged by itself, so the message can name just those the certificate is too weak
    // for.
    for (const S::Policy& policy : S::policies()) {
        if (!(s.securePolicies & policy.flag))
            continue;
        offered << policy.name;
        // The flag picks the rule for the policy. Outside Sha256Policies a key of 1024 bits
        // passes, as 1024 < 1024 is false, while one of 1023 bits is refused; the hash plays no
        // part there.
        const bool weak = (policy.flag & S::Sha256Policies) ? s.details.isTooWeakForBasic256Sha256()
                                                            : s.details.keySize() < MinimumKeyBits;
        if (weak)
            refused << policy.name;
    }
    const QString strength = tr("Key size and hash");
    const QString hash =
        s.details.signatureHash().isEmpty() ? tr("unknown") : s.details.signatureHash();
    if (offered.isEmpty())
        s.add(CertificateStrength, CheckReport::Ok, strength,
              tr("Only the policy None is offered: the certificate's key (%1 bits, %2) secures "
                 "no connection.")
                  .arg(s.details.keySize())
                  .arg(hash));
    else if (refused.isEmpty())
        s.add(CertificateStrength, CheckReport::Ok, strength,
              tr("The key of %1 bits with a %2 signature serves every offered policy (%3).")
                  .arg(s.details.keySize())
                  .arg(hash, offered.join(QStringLiteral(", "))));
    else
        s.add(CertificateStrength, CheckReport::Error, strength,
              tr("The key of %1 bits with a %2 signature is too weak for %3: clients refuse to "
                 "connect with these policies (they need 2048 bits and SHA-256).")
                  .arg(s.details.keySize())
                  .arg(hash, refused.join(QStringLiteral(", "))),
              tr("Issue a new certificate with the certificate manager's \"New own "
                 "certificate\" (2048 bits, SHA-256), or stop offering %1.")
                  .arg(refused.join(QStringLiteral(", "))));
}

// Adds one EndpointUrl item and then tests port and host separately. With several faults the item
// names the first of host, port and URL, so a bad port shows up only after the host has been
// corrected.
void ConfigurationCheck::checkEndpoint(State& s)
{
    const QString title = tr("Endpoint URL");
    const QString portText = S::port(s.root);
    bool numeric = false;
    const uint port = portText.toUInt(&numeric);
    // toUInt() alone would also take a leading plus sign or spaces, so every character must be a
    // digit. The digits alone are not enough either: a number too large for uint fails in numeric,
    // and 70000 passes both but not the range.
    const bool digits = !portText.isEmpty() && std::all_of(portText.begin(), portText.end(),
                                                           [](QChar c) { return c.isDigit(); });
    const bool portOk = numeric && digits && port >= 1024 && port <= 65535;
    const bool hostOk = validHost(s.host);
    const QString endpoint = S::endpoint(s.root);
    const QString enterHost = tr("Enter this computer's host name (%1) or one of its addresses in "
                                 "the endpoint on the configuration page.")
                                  .arg(QHostInfo::localHostName());
    if (!hostOk) {
        s.add(EndpointUrl, CheckReport::Error, title,
              tr("The endpoint's host \"%1\" is not a host name or an IPv4 address: clients "
                 "cannot dial %2.")
                  .arg(s.host, endpoint),
              enterHost);
    } else if (!portOk) {
        s.add(EndpointUrl, CheckReport::Error, title,
              tr("The endpoint's port \"%1\" is not a number from 1024 to 65535: the server "
                 "cannot listen on it.")
                  .arg(portText),
              tr("Enter a port from 1024 to 65535 in the endpoint on the configuration page."));
    } else {
        // Strict mode refuses what the tolerant mode would silently repair, such as a space in the
        // path. Host and port are fine at this point, so this is a warning only.
        const QUrl url(endpoint, QUrl::StrictMode);
        if (!url.isValid())
            s.add(EndpointUrl, CheckReport::Warning, title,
                  tr("%1 is not a valid URL (%2): some clients cannot use it.")
                      .arg(endpoint, url.errorString()),
                  tr("Keep the endpoint's path to letters, digits and - . _ ~ / (no spaces)."));
        else
            s.add(EndpointUrl, CheckReport::Ok, title,
                  tr("%1 is a valid endpoint URL.").arg(endpoint));
    }
    // The two tests do not depend on each other: a wrong host name does not keep the port from
    // being tried. portOk also guarantees that the cast to quint16 loses nothing.
    if (portOk)
        checkPort(s, quint16(port));
    if (hostOk)
        checkHost(s);
}

// Finds out whether the port is free by opening it for a moment. The answer holds for that moment
// only. A port in use is a warning, because the server itself may be the one that holds it; any
// other failure is an error.
void ConfigurationCheck::checkPort(State& s, quint16 port)
{
    const QString title = tr("Port free");
    QTcpServer probe;
    // Any address: a program listening on any one of them holds the port.
    bool bound = probe.listen(QHostAddress::Any, port);
    // Where the system cannot open a socket for IPv6 and IPv4 together, IPv4 alone is tried.
    // serverError() below then speaks of this second attempt.
    if (!bound && probe.serverError() == QAbstractSocket::UnsupportedSocketOperationError)
        bound = probe.listen(QHostAddress::AnyIPv4, port);
    if (bound) {
        // Releases the port at once, so the check itself does not keep the server from taking it.
        probe.close();
        s.add(EndpointPort, CheckReport::Ok, title,
              tr("The port %1 is free on this computer.").arg(port));
        return;
    }
    // Any other error, for instance no permission for the port, means that the server would
    // probably fail the same way, and looking for another program would explain nothing.
    if (probe.serverError() != QAbstractSocket::AddressInUseError) {
        s.add(EndpointPort, CheckReport::Error, title,
              tr("The port %1 cannot be opened on this computer: %2.")
                  .arg(port)
                  .arg(probe.errorString()),
              tr("Give the server another port in the endpoint on the configuration page."));
        return;
    }
    QStringList users;
    for (const ListeningSockets::Listener& listener : ListeningSockets::onPort(port)) {
        const QString where =
            QHostAddress(listener.address).protocol() == QAbstractSocket::IPv6Protocol
                ? QStringLiteral("[%1]:%2").arg(listener.address).arg(port)
                : QStringLiteral("%1:%2").arg(listener.address).arg(port);
        // Process number 0 stands for a listener whose process could not be determined.
        if (listener.pid == 0)
            users << tr("an unknown program listens on %1").arg(where);
        else
            users << tr("%1 (process %2) listens on %3")
                         .arg(listener.program.isEmpty() ? tr("a program") : listener.program)
                         .arg(listener.pid)
                         .arg(where);
    }
    // The list may be empty although the port is taken, so there is a text without names as well.
    s.add(EndpointPort, CheckReport::Warning, title,
          users.isEmpty() ? tr("The port %1 is already in use on this computer.").arg(port)
                          : tr("The port %1 is already in use: %2.")
                                .arg(port)
                                .arg(users.join(QStringLiteral("; "))),
          tr("If that is not this server already running, stop that program or give the server "
             "another port."));
}

// Resolves the endpoint's host and compares the addresses with those of this computer. One own
// address that is not a loopback address is enough for OK, even if the name also stands for
// foreign ones. checkEndpoint calls this only for a host that validHost accepted.
void ConfigurationCheck::checkHost(State& s)
{
    const QString title = tr("Host of this computer");
    const QString enterHost = tr("Enter this computer's host name (%1) or one of its addresses in "
                                 "the endpoint on the configuration page.")
                                  .arg(QHostInfo::localHostName());
    QList<QHostAddress> addresses;
    const QHostAddress literal(s.host);
    // An address is used as it stands, without asking the resolver.
    if (!literal.isNull()) {
        addresses << literal;
    } else {
        // Blocks until the resolver answers, so a slow name server delays the whole check.
        const QHostInfo info = QHostInfo::fromName(s.host);
        addresses = info.addresses();
        if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
            s.add(EndpointHost, CheckReport::Error, title,
                  tr("The host %1 does not resolve on this computer (%2): the server cannot "
                     "listen under that name.")
                      .arg(s.host, info.errorString()),
                  enterHost);
            return;
        }
    }
    QList<QHostAddress> local;
    for (const QHostAddress& address : QNetworkInterface::allAddresses())
        local << withoutScope(address);
    QStringList all;
    QStringList ours;
    bool onlyLoopback = true;
    for (const QHostAddress& address : addresses) {
        all << address.toString();
        const QHostAddress bare = withoutScope(address);
        const bool mine = address.isLoopback() ||
                          std::any_of(local.begin(), local.end(), [&bare](const QHostAddress& l) {
                              return l.isEqual(bare, QHostAddress::TolerantConversion);
                          });
        if (mine) {
            ours << address.toString();
            onlyLoopback = onlyLoopback && address.isLoopback();
        }
    }
    if (ours.isEmpty())
        s.add(EndpointHost, CheckReport::Error, title,
              tr("%1 stands for %2, no address of this computer: the server cannot listen there, "
                 "and clients reach another machine.")
                  .arg(s.host, all.join(QStringLiteral(", "))),
              enterHost);
    else if (onlyLoopback)
        s.add(EndpointHost, CheckReport::Warning, title,
              tr("%1 stands for %2, a loopback address: only clients on this computer reach the "
                 "server under that name, other computers cannot connect.")
                  .arg(s.host, ours.join(QStringLiteral(", "))),
              tr("Enter this computer's host name (%1) or one of its addresses in the endpoint "
                 "on the configuration page when clients on other computers should connect.")
                  .arg(QHostInfo::localHostName()));
    else
        s.add(EndpointHost, CheckReport::Ok, title,
              tr("%1 stands for %2, an address of this computer.")
                  .arg(s.host, ours.join(QStringLiteral(", "))));
}

// Reads the host, the security records and the token records into State and adds no item itself;
// checkSecurity reports on them later. A record that cannot be used is kept with its reason and
// does not stop the reading.
void ConfigurationCheck::readSecurity(State& s)
{
    s.host = S::hostName(s.root);
    s.certificateHost = S::certificateHost(s.root);

    // Records are read as the page reads them: a URI by the first policy name
    // it contains, a mode by its name.
    for (QDomElement record = S::securityPolicies(s.root).firstChildElement(S::SecurityPolicy);
         !record.isNull(); record = record.nextSiblingElement(S::SecurityPolicy)) {
        const QString uri = record.attribute(S::SecurityPolicyUri);
        const QString modeText = record.attribute(S::SecurityMode);
        // Flag 0 stands for "no policy recognized" and is tested below.
        S::Policy policy{0, QLatin1String(""), QLatin1String(""), false};
        for (const S::Policy& p : S::policies()) {
            // The first hit wins, so the order of S::policies() counts where one name is part of
            // another, as Basic256 is of Basic256Sha256. A hit on the shorter name would fail the
            // comparison of the URIs further down.
            if (uri.contains(p.name, Qt::CaseInsensitive)) {
                policy = p;
                break;
            }
        }
        // Takes the standard spelling whatever case the document uses, so later comparisons can be
        // exact. None and Sign must match as a whole; SignAndEncrypt only has to be contained. The
        // mode stays empty if none fits.
        QString mode;
        if (modeText.compare(S::ModeNameNone, Qt::CaseInsensitive) == 0)
            mode = S::ModeNameNone;
        else if (modeText.compare(S::ModeNameSign, Qt::CaseInsensitive) == 0)
            mode = S::ModeNameSign;
        else if (modeText.contains(S::ModeNameSignAndEncrypt, Qt::CaseInsensitive))
            mode = S::ModeNameSignAndEncrypt;
        const QString shown = QStringLiteral("%1 / %2").arg(modeText, uri);
        if (policy.flag == 0 || mode.isEmpty()) {
            s.badRecords << tr("%1 (unknown mode or policy)").arg(shown);
            continue;
        }
        // True when just one side is None: None with Sign is refused, and so is Basic256Sha256
        // with the mode None. None with None and a secured policy with a secured mode pass.
        if ((policy.flag == S::PolicyNone) != (mode == S::ModeNameNone)) {
            s.badRecords << tr("%1 (the policy None goes with the mode None only)").arg(shown);
            continue;
        }
        // The name was searched for anywhere in the URI and without regard to case; only here must
        // the whole URI be right.
        if (uri != policy.uri) {
            s.badRecords << tr("%1 (not the standard URI %2)").arg(shown, policy.uri);
            continue;
        }
        // A repeated pair is skipped without a message, so it appears once in the report and on
        // the card.
        const bool known =
            std::any_of(s.pairs.begin(), s.pairs.end(), [&](const CheckReport::SecurityPair& pair) {
                return pair.mode == mode && pair.policyUri == uri;
            });
        if (known)
            continue;
        s.pairs << CheckReport::SecurityPair{mode, policy.name, policy.uri};
        // None is kept apart from the flags, so securePolicies == 0 means that no secured pair was
        // accepted. The mode needs no test here, because the policy None got this far only with
        // the mode None.
        if (policy.flag == S::PolicyNone)
            s.modeNone = true;
        else
            s.securePolicies |= policy.flag;
    }

    for (QDomElement record = S::tokenPolicies(s.root).firstChildElement(S::TokenPolicy);
         !record.isNull(); record = record.nextSiblingElement(S::TokenPolicy)) {
        const QString type = record.attribute(S::TokenType);
        // Token types must match exactly, case included, unlike the modes above.
        if (type == S::TokenTypeAnonymous || type == S::TokenTypeUserName ||
            type == S::TokenTypeCertificate) {
            if (!s.tokens.contains(type))
                s.tokens << type;
        } else {
            s.badTokens << (type.isEmpty() ? tr("(no type)") : type);
        }
    }
}

// Judges what readSecurity collected, without touching files or the network, and adds five items
// on every run. Offered pairs and tokens follow one pattern: nothing usable is an error, something
// usable beside unknown records a warning, and otherwise OK.
void ConfigurationCheck::checkSecurity(State& s)
{
    QStringList offered;
    for (const CheckReport::SecurityPair& pair : s.pairs)
        offered << QStringLiteral("%1 / %2").arg(pair.mode, pair.policy);
    const QString rechoose = tr("Choose the security modes and policies again in the security "
                                "settings of the configuration page: they are written anew.");
    const QString securityTitle = tr("Security offered");
    if (offered.isEmpty())
        s.add(SecurityOffered, CheckReport::Error, securityTitle,
              s.badRecords.isEmpty()
                  ? tr("The server offers no pair of security mode and policy: no client can "
                       "connect.")
                  : tr("The server offers no pair of security mode and policy it understands "
                       "(%1): no client can connect.")
                        .arg(listed(s.badRecords)),
              rechoose);
    else if (!s.badRecords.isEmpty())
        s.add(SecurityOffered, CheckReport::Warning, securityTitle,
              tr("Offered: %1. Not understood and left out: %2.")
                  .arg(offered.join(QStringLiteral(", ")), listed(s.badRecords)),
              rechoose);
    else
        s.add(SecurityOffered, CheckReport::Ok, securityTitle,
              tr("Offered: %1.").arg(offered.join(QStringLiteral(", "))));

    const QString tokensTitle = tr("User tokens offered");
    const QString rechooseTokens = tr("Choose the user tokens again in the authentication "
                                      "settings of the configuration page.");
    if (s.tokens.isEmpty())
        s.add(SecurityTokens, CheckReport::Error, tokensTitle,
              tr("The server accepts no user token it understands: no client can open a "
                 "session."),
              rechooseTokens);
    else if (!s.badTokens.isEmpty())
        s.add(SecurityTokens, CheckReport::Warning, tokensTitle,
              tr("Accepted: %1. Not understood and left out: %2.")
                  .arg(s.tokens.join(QStringLiteral(", ")), listed(s.badTokens)),
              rechooseTokens);
    else
        s.add(SecurityTokens, CheckReport::Ok, tokensTitle,
              tr("Accepted: %1.").arg(s.tokens.join(QStringLiteral(", "))));

    const bool anonymous = s.tokens.contains(S::TokenTypeAnonymous);
    const QString anonymousTitle = tr("Anonymous access without security");
    // Only the combination is reported. Anonymous users over secured connections, or the mode None
    // with named users, get OK from this item.
    if (anonymous && s.modeNone)
        s.add(SecurityAnonymousNone, CheckReport::Warning, anonymousTitle,
              tr("The server offers the mode None and accepts anonymous users: anyone who reaches "
                 "the port may connect, unknown and unencrypted."),
              tr("Stop offering the mode None or stop accepting anonymous users, unless the "
                 "network itself keeps strangers out."));
    else
        s.add(SecurityAnonymousNone, CheckReport::Ok, anonymousTitle,
              tr("Nobody may connect unknown and unencrypted."));

    const QString userNameTitle = tr("Passwords without encryption");
    if (!s.tokens.contains(S::TokenTypeUserName))
        s.add(SecurityUserNameNone, CheckReport::Ok, userNameTitle,
              tr("User names and passwords are not accepted."));
    else if (s.securePolicies == 0)
        // An error, not a matter of taste: every log-on hands the password to
        // whoever listens on the network.
        s.add(SecurityUserNameNone, CheckReport::Error, userNameTitle,
              tr("User names and passwords are accepted, but only the mode None is offered: "
                 "every password crosses the network unencrypted."),
              tr("Offer Sign and SignAndEncrypt with Basic256Sha256 in the security settings, or "
                 "stop accepting user names."));
    else if (s.modeNone)
        s.add(SecurityUserNameNone, CheckReport::Warning, userNameTitle,
              tr("User names and passwords are accepted, and the mode None is offered too: a "
                 "client that chooses None sends the password unencrypted."),
              tr("Stop offering the mode None when users log on with passwords."));
    else
        s.add(SecurityUserNameNone, CheckReport::Ok, userNameTitle,
              tr("User names and passwords are accepted over secured connections only."));

    QStringList deprecated;
    for (const S::Policy& policy : S::policies()) {
        // Only policies from accepted pairs count. A withdrawn policy in a record that was left
        // out does not appear here.
        if (policy.deprecated && (s.securePolicies & policy.flag))
            deprecated << policy.name;
    }
    const QString deprecatedTitle = tr("Withdrawn policies");
    if (deprecated.isEmpty())
        s.add(SecurityDeprecated, CheckReport::Ok, deprecatedTitle,
              tr("No withdrawn security policy is offered."));
    else
        s.add(SecurityDeprecated, CheckReport::Warning, deprecatedTitle,
              tr("The server offers %1, withdrawn by the OPC Foundation as no longer secure: "
                 "newer clients refuse them.")
                  .arg(deprecated.join(QStringLiteral(", "))),
              tr("Offer Basic256Sha256 instead and stop offering %1.")
                  .arg(deprecated.join(QStringLiteral(", "))));
}

// Follows the registration step by step: switched on, discovery server found, its certificate
// trusted here, and the own certificate trusted there. Trust is needed in both directions, so each
// has its own item. If registration is off or the discovery server cannot be located, the items
// after that are left out.
void ConfigurationCheck::checkDiscovery(State& s)
{
    const QString title = tr("Discovery registration");
    if (!S::discoveryRegistrationEnabled(s.root)) {
        s.add(DiscoveryRegistration, CheckReport::Warning, title,
              tr("Registration at the discovery server is off: clients that look for servers "
                 "there do not find this one; they need the endpoint URL."),
              tr("Activate discovery registration on the configuration page, unless every client "
                 "is given the endpoint URL."));
        return;
    }
    const QString endpoint =
        S::attribute(S::discoveryRegistration(s.root), S::DiscoveryServerEndPoint);
    s.add(DiscoveryRegistration, CheckReport::Ok, title,
          tr("The server registers at the discovery server %1.")
              .arg(endpoint.isEmpty() ? tr("(no URL set)") : endpoint));

    const QString exchangeAgain = tr("Open the configuration in the configurator and save it: "
                                     "the certificates are exchanged with the discovery server.");
    const DiscoveryTrustExchange::Layout layout = DiscoveryTrustExchange::locate();
    const QString settingsTitle = tr("Discovery server found");
    // Without a usable layout there are no paths to the certificate and the trust list, so the
    // remaining checks cannot run.
    if (!layout.problem.isEmpty()) {
        s.add(DiscoverySettings, CheckReport::Error, settingsTitle,
              tr("%1: the server cannot register.").arg(layout.problem),
              tr("Install the discovery server or correct its settings file; then open the "
                 "configuration in the configurator and save it: the certificates are exchanged."));
        return;
    }
    const QString found =
        tr("The discovery server's settings %1 name its certificate %2 and its trust list %3.")
            .arg(native(layout.settingsFile), native(layout.certificate), native(layout.trustList));
    const QString renew = tr("Renew the discovery server's certificate (2048-bit key, SHA-256 "
                             "signature), then open the configuration in the configurator and "
                             "save it: the certificates are exchanged.");
    // A warning does not end the check. It is used again further down, where it lowers the trust
    // item from OK to a warning.
    if (layout.warning.isEmpty())
        s.add(DiscoverySettings, CheckReport::Ok, settingsTitle, found);
    else
        s.add(DiscoverySettings, CheckReport::Warning, settingsTitle,
              found + QLatin1Char(' ') + layout.warning, renew);

    const QString trustedTitle = tr("Discovery server trusted");
    QByteArray data;
    QString problem;
    CertificateDetails discovery;
    // problem collects both kinds of failure, a file that cannot be read and one that is no
    // certificate, so one test below covers them.
    if (SafeFile::readRegularFile(layout.certificate, &data, &problem, PkiFolders::FileReadLimit)) {
        discovery = CertificateDetails::fromData(data);
        if (!discovery.isCertificate())
            problem = tr("it is not a certificate");
    }
    if (!problem.isEmpty()) {
        s.add(DiscoveryTrusted, CheckReport::Error, trustedTitle,
              tr("The discovery server's certificate %1 cannot be used: %2.")
                  .arg(native(layout.certificate), problem),
              tr("Repair the discovery server's installation: its certificate is missing or "
                 "damaged."));
    } else {
        const QList<PkiTreeCheck::File>& trusted = s.trustedCertificates();
        const auto copy =
            std::find_if(trusted.begin(), trusted.end(), [&](const PkiTreeCheck::File& f) {
                // Compares the encoded bytes, so the file's name does not matter and a renewed
                // certificate with the same subject does not pass for the old one. Files that
                // could not be read are passed over.
                return f.problem.isEmpty() && f.details.der() == discovery.der();
            });
        if (copy != trusted.end() && layout.warning.isEmpty())
            s.add(
                DiscoveryTrusted, CheckReport::Ok, trustedTitle,
                tr("The discovery server's certificate is trusted (%1).").arg(native(copy->path)));
        else if (copy != trusted.end())
            s.add(DiscoveryTrusted, CheckReport::Warning, trustedTitle,
                  tr("The discovery server's certificate is trusted (%1). %2")
                      .arg(native(copy->path), layout.warning),
                  renew);
        else
            s.add(DiscoveryTrusted, CheckReport::Error, trustedTitle,
                  tr("The discovery server's certificate %1 is not among the trusted certificates "
                     "in %2: the server refuses the discovery server's answers.")
                      .arg(native(layout.certificate), native(s.pkiPath(S::TrustedFolder))),
                  exchangeAgain);
    }

    // The opposite direction needs the own certificate; if it is unreadable, checkCertificate has
    // already reported that.
    if (!s.certificateParsed)
        return;
    const QString trustListTitle = tr("Trusted by the discovery server");
    QString copy;
    // Hidden files are included, because a copy found among them counts too.
    const QFileInfoList entries = QDir(layout.trustList).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& entry : entries) {
        // Skips oversized files before they are opened, by the same limit as the other certificate
        // reads.
        if (!entry.isFile() || entry.size() > PkiFolders::FileReadLimit)
            continue;
        const CertificateDetails details = CertificateDetails::fromFile(entry.absoluteFilePath());
        // The file must hold exactly the certificate in use. After a renewal the copy of the old
        // one no longer matches, and the item turns into an error until the certificates are
        // exchanged again.
        if (details.isCertificate() && details.der() == s.details.der()) {
            copy = entry.absoluteFilePath();
            break;
        }
    }
    if (!copy.isEmpty())
        s.add(DiscoveryTrustList, CheckReport::Ok, trustListTitle,
              tr("The discovery server trusts the server's certificate (%1).").arg(native(copy)));
    else
        s.add(DiscoveryTrustList, CheckReport::Error, trustListTitle,
              tr("The server's certificate is not in the discovery server's trust list %1: the "
                 "discovery server refuses the registration.")
                  .arg(native(layout.trustList)),
              exchangeAgain);
}

// Translates State into the input PkiTreeCheck takes, so that class does not need to know State.
// Its items go straight into the same report. The trusted certificates are handed over as already
// read, or read now if checkDiscovery ended before it asked for them.
void ConfigurationCheck::checkPkiTree(State& s)
{
    PkiTreeCheck::Input input;
    input.folder = s.folder;
    input.root = s.root;
    input.certificateTokens = s.tokens.contains(S::TokenTypeCertificate);
    input.sha256Policies = (s.securePolicies & S::Sha256Policies) != 0;
    input.trusted = s.trustedCertificates();
    PkiTreeCheck::check(input, &s.report);
}

// Finds the certificate that clients need in their trust list when the own one is signed by a CA.
// fillCard calls it for certificates that are not self-signed, and the result is text for the
// card, not a check item.
QString ConfigurationCheck::trustAnchor(State& s)
{
    QList<CertificateDetails> issuers;
    const QList<PkiTreeCheck::File> files =
        PkiTreeCheck::readFolder(s.pkiPath(QLatin1String(PkiFolders::Issuers))) +
        s.trustedCertificates();
    for (const PkiTreeCheck::File& file : files) {
        // CA certificates may lie in the issuers folder or among the trusted ones, so both are
        // searched. Unreadable files and certificates that are no CA cannot be part of the chain
        // above the own one.
        if (file.problem.isEmpty() && file.details.isCertificateAuthority())
            issuers << file.details;
    }
    const CertificateChainVerifier::Result chain =
        CertificateChainVerifier::verify(s.details, issuers, {}, CertificateClock::now());
    // A chain of one would hold the own certificate alone and name no issuer. With server,
    // intermediate and root in the chain, last() is the root.
    if (chain.status == CertificateChainVerifier::Trusted && chain.chain.size() > 1)
        return describeAnchor(chain.chain.last());
    // The chain could not be completed, so the card names the issuer as the certificate states it
    // and the folder where its file was looked for.
    return tr("the certificate of %1, not found among the issuer certificates in %2")
        .arg(s.details.issuer(), native(s.pkiPath(QLatin1String(PkiFolders::Issuers))));
}

// Copies the results into the connection card and adds no item. It trusts the flags set earlier:
// without a parsed certificate hasCertificate is left alone, and the text report and the metrics
// then leave out the certificate's fields.
void ConfigurationCheck::fillCard(State& s)
{
    CheckReport::Card& card = s.report.card;
    card.endpointUrl = S::endpoint(s.root);
    card.serverName = S::serverName(s.root);
    card.serverUri = S::applicationUri(s.certificateHost, card.serverName);
    card.productUri = S::productUri(s.root);
    card.security = s.pairs;
    card.userTokenTypes = s.tokens;
    if (s.certificateParsed) {
        card.hasCertificate = true;
        card.subject = s.details.subject();
        card.validFrom = s.details.validFrom();
        card.validTo = s.details.validTo();
        card.sha1Thumbprint = s.details.thumbprint();
        card.sha256Thumbprint = s.details.thumbprintSha256();
        card.names = s.details.hostNames();
        card.issuer = s.details.issuer();
        // For a self-signed certificate trustAnchor stays empty, which CheckReportText::card shows
        // as the certificate itself.
        if (!CertificatePairCheck::isSelfSigned(s.certificate))
            card.trustAnchor = trustAnchor(s);
    }
}
