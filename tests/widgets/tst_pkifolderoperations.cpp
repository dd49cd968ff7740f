// The operations on a PKI folder without the dialog: what each refuses and
// why, in the texts the certificate manager shows, and that a refusal
// leaves the folders as they were.
#include "TestCertificates.h"

#include <CertificateGeneratorContract.h>
#include <PkiFolderIndex.h>
#include <PkiFolderOperations.h>
#include <PkiFolderRows.h>

#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

using TC = TestCertificates;

namespace {

// init() puts this value in TRV_UA_KEY_PASSWORD and encrypts Server.pem with it. The two must
// agree, or an import stops at a key that cannot be read, which is what KeyWithOtherPassword
// provokes.
const char* const kPassword = "Operations-Test-Secret";
// Used both for the certificates made by server() and for the identity given to the operations, so
// a certificate passes the URI check unless a case changes it.
const char* const kUri = "urn:plant1/Brantel/linkCOREHub/OpcUA/Server";

// Keys of the run: 0 the server's, 1 the root's, 2 an impostor's, 3 a client's.
TC::Profile root(int from = -1, int to = 3650)
{
    // The 1 is the key index. SignedByImpostor builds an authority of the same name with key 2, so
    // that the names match and the signature alone tells the two apart. The validity is in days
    // from today, for example -30 to -10 for an authority that has expired.
    return TC::authority(QStringLiteral("Plant CA"), 1, from, to);
}

// keyIndex keeps the profile's default, which has to be the key that init() writes to Server.pem.
// OtherKey and OtherKeyWithIssuer set it to 2 to break that match.
TC::Profile server(long serial)
{
    TC::Profile s;
    s.commonName = QStringLiteral("Server");
    s.applicationUri = QLatin1String(kUri);
    s.dnsNames = QStringList{"plant1"};
    s.serial = serial;
    return s;
}

// All clients share key index 3, so two of them differ by name and serial and not by key index.
// Passing 1024 for keyBits gives the weak certificate of the move and row tests.
TC::Profile client(const QString& name, long serial, int keyBits = 2048)
{
    TC::Profile s;
    s.commonName = name;
    s.applicationUri = "urn:clients/" + name;
    s.serial = serial;
    s.keyIndex = 3;
    s.keyBits = keyBits;
    return s;
}

// Expected names come from the same contract function as the product's naming, fed with the
// upper-case hex SHA-1 of the DER bytes. Pass DER, not PEM, or the thumbprint differs. For a
// revocation list the bytes are those of its issuer's certificate, not of the list.
QString stored(const QString& name, const QByteArray& der, const char* suffix)
{
    const QString thumbprint = QString::fromLatin1(
        QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper());
    return CertificateGeneratorContract::storeFileName(name, thumbprint, QLatin1String(suffix));
}

QStringList filesIn(const QString& folder)
{
    // Sorting by name makes the result comparable with a literal list, and hidden files are
    // included so that a leftover dot file would show up. A folder that does not exist gives an
    // empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// What the signed import is given, and what it must say.
enum SignedCase
{
    NoCertificate,
    OtherKey,
    // The same wrong key as OtherKey, but the issuer is chosen along with the leaf. With two
    // certificates the refusal speaks of none of them instead of naming the one.
    OtherKeyWithIssuer,
    KeyWithOtherPassword,
    CurrentCertificate,
    ExpiredCertificate,
    NotYetValidCertificate,
    OtherUri,
    NoUri,
    // The certificate itself is left as it is. The case arises from the identity, which is given
    // the extra host "hall7".
    MissingHost,
    NoIssuer,
    SelfSigned,
    IssuerNoAuthority,
    ExpiredAuthority,
    RevokedCertificate,
    SignedByImpostor
};

// One refusal: the name is the test's data tag, the setup picks what is prepared, and the text is
// a fragment looked for anywhere in the error. Fragments leave out what varies, such as the date
// after "expired on".
struct SignedRow
{
    const char* name;
    SignedCase setup;
    const char* says;
};

// Each setup spoils one thing and leaves the rest in order, so that the expected reason is the one
// reported. A new row also needs its case in the switch of signedImportRefusals().
const SignedRow SignedRows[] = {
    {"no certificate in the file", NoCertificate, "holds no certificate (DER or PEM)"},
    {"for another key", OtherKey,
     "The certificate \"Server\" was not issued for the server's private key \"Server.pem\""},
    {"none for the key", OtherKeyWithIssuer,
     "None of the chosen certificates was issued for the server's private key"},
    {"key under another password", KeyWithOtherPassword,
     "cannot be read with the product's password"},
    {"the current certificate", CurrentCertificate, "is the server's current certificate"},
    {"expired", ExpiredCertificate, "\"Server\" expired on"},
    {"not yet valid", NotYetValidCertificate, "\"Server\" is not valid before"},
    {"another application URI", OtherUri, "carries the application URI \"urn:other\""},
    {"no application URI", NoUri, "names no application URI"},
    {"a host missing", MissingHost, "does not name the server's host \"hall7\""},
    {"issuer missing", NoIssuer, "No issuer: the certificate of \"Plant CA\""},
    {"self-signed", SelfSigned, "is self-signed"},
    {"issuer no authority", IssuerNoAuthority, "is not a certificate authority"},
    {"authority expired", ExpiredAuthority,
     "The certificate of the authority \"Plant CA\" expired"},
    {"revoked", RevokedCertificate, "is revoked by the revocation list of \"Plant CA\""},
    {"signed by an impostor", SignedByImpostor, "does not verify with the key of its issuer"},
};

// The imports: what is there before, what is imported, what comes of it.
enum ImportKind
{
    Certificates,
    Issuers,
    Lists
};
// What lies in the folders and what the import file holds. The kind decides which operation reads
// it, so Garbage serves all three kinds.
enum ImportCase
{
    Garbage,
    AlreadyTrusted,
    WasRejected,
    ChainAnsweredNo,
    NotAnAuthority,
    IssuerAlreadyThere,
    ListWithoutIssuer,
    ListOfImpostor,
    OlderList,
    ListAlreadyThere
};

// One import with its expected outcome. The text is searched for in either the error or the
// information, and the other of the two has to stay empty.
struct ImportRow
{
    const char* name;
    ImportKind kind;
    ImportCase setup;
    bool error; // said in an error box, else as information
    const char* says;
    // True for WasRejected alone: importing a certificate that lies among the rejected ones moves
    // it to the trusted ones.
    bool done;
};

const ImportRow ImportRows[] = {
    {"certificate: not one", Certificates, Garbage, true, "is not a certificate (DER or PEM)",
     false},
    {"certificate: already trusted", Certificates, AlreadyTrusted, false,
     "already trusted (file \"Client.der\")", false},
    {"certificate: rejected before", Certificates, WasRejected, false,
     "was among the rejected certificates (file \"Client.der\")", true},
    {"certificate: chain answered No", Certificates, ChainAnsweredNo, false, "", false},
    {"issuers: none", Issuers, Garbage, true, "holds no certificate (DER or PEM)", false},
    {"issuers: not an authority", Issuers, NotAnAuthority, true,
     "Not imported:\n\"Client\": not a certificate authority", false},
    {"issuers: already there", Issuers, IssuerAlreadyThere, false,
     "Already there:\n\"Plant CA\": already among the issuer certificates", false},
    {"lists: none", Lists, Garbage, true, "holds no revocation list (DER or PEM)", false},
    {"lists: issuer missing", Lists, ListWithoutIssuer, true,
     "Import the issuer's certificate first.", false},
    {"lists: of an impostor", Lists, ListOfImpostor, true, "it is not signed by the key", false},
    {"lists: older than the one there", Lists, OlderList, true, "is newer than this one", false},
    {"lists: already there", Lists, ListAlreadyThere, false, "already there (file", false},
};

// The moves and the deletion, each answered No or Yes.
enum MoveCase
{
    TrustWeak,
    TrustOverSameName,
    Reject,
    Delete
};

// One operation on Client.der that has to ask exactly one question.
struct MoveRow
{
    const char* name;
    MoveCase setup;
    // Also the expected value of done: No leaves the operation undone, Yes carries it out.
    bool answer;
    const char* asks;
    // Where the file is afterwards ("" when it is gone).
    const char* endsIn;
};

// Rows for the same setup differ in the answer and, except for the question's text, in what
// follows from it. A rejected weak certificate, for instance, stays in "rejected" on No and ends
// in "trusted" on Yes.
const MoveRow MoveRows[] = {
    {"trust a weak one: No", TrustWeak, false, "is too weak for Basic256Sha256", "rejected"},
    {"trust a weak one: Yes", TrustWeak, true, "is too weak for Basic256Sha256", "trusted"},
    {"trust over a file of that name: No", TrustOverSameName, false, "already holds a file named",
     "rejected"},
    {"reject: No", Reject, false, "Reject the certificate \"Client\"?", "trusted"},
    {"reject: Yes", Reject, true, "Reject the certificate \"Client\"?", "rejected"},
    {"delete: No", Delete, false, "Delete the file \"Client.der\"", "trusted"},
    {"delete: Yes", Delete, true, "Delete the file \"Client.der\"", ""},
};

// What a row of the lists says of a file.
enum RowCase
{
    GarbageCertificate,
    ExpiredSelfSigned,
    SignedByRoot,
    RejectedWeak,
    RejectedValid,
    RejectedByUser,
    ListNoIssuer,
    ListSigned,
    OwnWithoutKey,
    OwnStaged,
    OwnKeyAlone
};

// What one file is set up as and what its row has to show.
struct RowRow
{
    const char* name;
    RowCase setup;
    // Holds UTF-8, as the staged row's dash is outside Latin-1. It has to be converted with
    // fromUtf8 for the comparison.
    const char* status;
    const char* note; // the start of the note (or the name column of a lone key)
    PkiRow::Mark mark;
};

// For a revocation list the note starts with the number of revoked entries: the list made with
// serial 5 expects "1", the one with serials 5 and 6 expects "2".
const RowRow RowRows[] = {
    {"not a certificate", GarbageCertificate, "Unreadable", "", PkiRow::Unreadable},
    {"expired, self-signed", ExpiredSelfSigned, "Expired", "self-signed", PkiRow::Alarm},
    {"signed by the root", SignedByRoot, "Valid", "Plant CA", PkiRow::Plain},
    {"rejected: weak", RejectedWeak, "Valid", "key shorter than 2048 bits", PkiRow::Plain},
    {"rejected: valid", RejectedValid, "Valid", "not trusted yet", PkiRow::Plain},
    {"rejected: by the user", RejectedByUser, "Valid", "moved by you", PkiRow::Plain},
    {"list: issuer missing", ListNoIssuer, "Issuer missing", "1", PkiRow::Alarm},
    {"list: of its issuer", ListSigned, "Valid", "2", PkiRow::Plain},
    {"own: no key", OwnWithoutKey, "No private key", "none", PkiRow::Alarm},
    {"own: staged", OwnStaged, "New – used after the next save", "Server.pem", PkiRow::Plain},
    {"own: a key alone", OwnKeyAlone, "Private key", "Private key without certificate",
     PkiRow::Plain},
};

} // namespace

// Each test lays down its files first and then calls operations(), because that is where the index
// is scanned. Afterwards it checks the result, the recorded questions and the folders.
class tst_PkiFolderOperations : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so no
    // row sees the files of another.
    void init();
    void cleanup();

    void signedImportRefusals_data();
    void signedImportRefusals();
    void signedImportStagesWithItsIssuers();
    void signedImportWithoutIssuersFolder();
    void importRefusals_data();
    void importRefusals();
    void movesAsk_data();
    void movesAsk();
    void weakTrustedMoveToRejected();
    void issueRefusedWithoutName();
    void exportTakesTheFilterWithoutSuffix_data();
    void exportTakesTheFilterWithoutSuffix();
    void rows_data();
    void rows();

private:
    // Without an argument this is the PKI folder itself, which is what the index takes. It reads
    // m_dir, so it can be used only between init() and cleanup().
    QString pki(const char* sub = nullptr) const
    {
        const QString base = m_dir->filePath(QStringLiteral("PKI_SECURITY"));
        return sub ? base + QLatin1Char('/') + QLatin1String(sub) : base;
    }
    // Files to import and export targets lie in a second temporary folder. They cannot be mistaken
    // for PKI files, and the export test can compare the folder's whole content.
    QString outside(const QString& name) const { return m_outside->filePath(name); }
    // The operations on a fresh index of the folder; questions answered
    // with answer and recorded in m_questions.
    PkiFolderOperations operations(bool answer, const QString& weakPolicies = QString(),
                                   const QStringList& hostNames = {"plant1"});
    // Gives the paths whether or not the files exist. init() writes through them, and the tests
    // read the certificate back through them to see that it is unchanged.
    PkiOwnPair ownPair() const
    {
        return PkiOwnPair{pki("own") + "/Server.der", pki("own") + "/Server.pem", false};
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QTemporaryDir> m_outside;
    // A member because the tests question the same index after an operation, to see that it knows
    // of the files that were moved or added.
    std::unique_ptr<PkiFolderIndex> m_index;
    // Filled by the callback from operations() and emptied in init(). An empty list proves that
    // nothing was asked.
    QStringList m_questions;
    // The bytes of the server's current certificate as init() wrote them, for comparison after an
    // import.
    QByteArray m_ownDer;
};

void tst_PkiFolderOperations::init()
{
    m_dir.reset(new QTemporaryDir);
    m_outside.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid() && m_outside->isValid());
    // "staged" is left out on purpose: the refusal tests take its absence as proof that nothing
    // was staged.
    for (const char* sub : {"own", "trusted", "rejected", "issuers", "crl"})
        QVERIFY(QDir().mkpath(pki(sub)));
    // The environment belongs to the whole process, so this has to be set before an operation
    // reads the server's key.
    qputenv("TRV_UA_KEY_PASSWORD", kPassword);
    // Self-signed with serial 1, and so distinct from the certificates with serial 42 that the
    // tests import.
    m_ownDer = TC::der(server(1));
    QVERIFY(TC::write(ownPair().certificatePath, m_ownDer));
    QVERIFY(TC::write(ownPair().privateKeyPath, TC::encryptedPrivateKeyPem(kPassword)));
    m_questions.clear();
}

void tst_PkiFolderOperations::cleanup()
{
    // The index goes first, while the folder it was built on still exists. Destroying a
    // QTemporaryDir deletes the folder with its content.
    m_index.reset();
    m_outside.reset();
    m_dir.reset();
}

PkiFolderOperations tst_PkiFolderOperations::operations(bool answer, const QString& weakPolicies,
                                                        const QStringList& hostNames)
{
    // A second call within one test would destroy the index that the earlier operations were built
    // on, so each test calls this once at most.
    m_index.reset(new PkiFolderIndex(pki()));
    m_index->scan();
    PkiFolderOperations::Identity identity;
    // The same as the common name in server(), which is also the name the staged file is expected
    // to carry.
    identity.serverName = QStringLiteral("Server");
    identity.applicationUri = QLatin1String(kUri);
    identity.hostNames = hostNames;
    identity.weakPolicies = weakPolicies;
    // The callback captures this test object and gives the same answer to each question, so a test
    // cannot answer two questions differently. The recorded text is checked afterwards.
    return PkiFolderOperations(*m_index, identity, [this, answer](const QString& question) {
        m_questions << question;
        return answer;
    });
}

void tst_PkiFolderOperations::signedImportRefusals_data()
{
    QTest::addColumn<int>("row");
    // The index is passed instead of the row, as a plain int needs no registration as a meta type.
    // The count follows from the array, so an added row is run without a change here.
    for (int i = 0; i < int(sizeof SignedRows / sizeof *SignedRows); ++i)
        QTest::newRow(SignedRows[i].name) << i;
}

void tst_PkiFolderOperations::signedImportRefusals()
{
    QFETCH(int, row);
    const SignedRow& r = SignedRows[row];
    // Serial 42 is the number that RevokedCertificate puts on the revocation list. The two have to
    // be changed together.
    TC::Profile leaf = server(42);
    TC::Profile issuer = root();
    QList<QByteArray> chosen;
    // Cases that merely break are told apart further down, by which certificates are chosen or by
    // the host names.
    switch (r.setup) {
    case NoCertificate:
        break;
    case OtherKey:
    case OtherKeyWithIssuer:
        leaf.keyIndex = 2;
        break;
    case KeyWithOtherPassword:
        // Replaces the key file from init(), so the password in the environment no longer opens
        // it.
        QVERIFY(TC::write(ownPair().privateKeyPath, TC::encryptedPrivateKeyPem("other")));
        break;
    case CurrentCertificate:
        break;
    case ExpiredCertificate:
        // The whole validity lies in the past and ends two days ago, which keeps the case clear of
        // the hour at which the test runs.
        leaf.fromDays = -20;
        leaf.toDays = -2;
        break;
    case NotYetValidCertificate:
        leaf.fromDays = 2;
        leaf.toDays = 20;
        break;
    case OtherUri:
        leaf.applicationUri = QStringLiteral("urn:other");
        break;
    case NoUri:
        leaf.applicationUri.clear();
        break;
    case MissingHost:
        break;
    case NoIssuer:
    case SelfSigned:
        break;
    case IssuerNoAuthority:
        // A client profile with the authority's name and key: the issuer's name and signature fit,
        // and what is left to refuse is that it is no authority.
        issuer = client(QStringLiteral("Plant CA"), 7);
        issuer.keyIndex = 1;
        break;
    case ExpiredAuthority:
        // The leaf keeps its default validity, so the expired issuer is the reason to refuse.
        issuer = root(-30, -10);
        break;
    case RevokedCertificate:
        // The authority is already in the folder and is not chosen with the leaf, so issuer and
        // revocation list are both found in the PKI folder. The list names serial 42, that of the
        // leaf.
        QVERIFY(TC::write(pki("issuers") + "/Plant CA.der", TC::der(issuer)));
        QVERIFY(TC::write(pki("crl") + "/Plant CA.crl", TC::crl(issuer, {42})));
        break;
    case SignedByImpostor:
        // Same name as the real root but key 2. The leaf is signed with this one while the real
        // root is handed over as its issuer.
        issuer = TC::authority(QStringLiteral("Plant CA"), 2);
        break;
    }
    if (r.setup == NoCertificate) {
        chosen << QByteArray("no certificate");
    } else if (r.setup == CurrentCertificate) {
        // The very bytes of the installed certificate, so it matches the server's key and is
        // refused for being the current one.
        chosen << m_ownDer;
    } else if (r.setup == SelfSigned) {
        // TC::der signs with the profile's own key, which is what makes this leaf self-signed.
        chosen << TC::der(leaf);
    } else {
        // The impostor's authority signs, the real one comes with it.
        chosen << TC::signedDer(leaf, issuer);
        // Three cases get no issuer here: NoIssuer because that is the fault, RevokedCertificate
        // because the folder has it, and OtherKey because a single certificate gives the message
        // that names it.
        if (r.setup == SignedByImpostor)
            chosen << TC::der(root());
        else if (r.setup != NoIssuer && r.setup != RevokedCertificate && r.setup != OtherKey)
            chosen << TC::der(issuer);
    }
    QStringList sources;
    for (int i = 0; i < chosen.size(); ++i) {
        // The leaf is chosen0.der, and an issuer, if there is one, is chosen1.der.
        sources << outside(QStringLiteral("chosen%1.der").arg(i));
        QVERIFY(TC::write(sources.last(), chosen.at(i)));
    }
    // Taken after the setup, so the authority that RevokedCertificate stores counts as already
    // there.
    const QStringList issuersBefore = filesIn(pki("issuers"));

    // The server is dialled by a name the certificate does not carry.
    PkiFolderOperations ops = r.setup == MissingHost
                                  ? operations(true, QString(), {"plant1", "hall7"})
                                  : operations(true);
    // The operations would answer Yes. A refusal here therefore comes from the checks and not from
    // a declined question.
    const PkiOperationResult result = ops.importSigned(sources, {ownPair()});
    QVERIFY(!result.done);
    QVERIFY2(result.error.contains(QLatin1String(r.says)), qPrintable(result.error));
    // Whatever the reason, the message has to end by telling the user that the server goes on with
    // its certificate.
    QVERIFY2(result.error.endsWith(QLatin1String("The server's certificate is unchanged.")),
             qPrintable(result.error));
    // Refused before any question, and nothing written.
    QCOMPARE(m_questions, QStringList());
    QVERIFY(result.changed.isEmpty());
    QVERIFY(!QFileInfo::exists(pki("staged")));
    // Issuers that came with a refused certificate must not be left behind among the issuer
    // certificates.
    QCOMPARE(filesIn(pki("issuers")), issuersBefore);
    QCOMPARE(TC::read(ownPair().certificatePath), m_ownDer);
}

void tst_PkiFolderOperations::signedImportStagesWithItsIssuers()
{
    const QByteArray leaf = TC::signedDer(server(42), root());
    const QByteArray authority = TC::der(root());
    QVERIFY(TC::write(outside("signed.der"), leaf));
    QVERIFY(TC::write(outside("root.der"), authority));
    PkiFolderOperations ops = operations(true);
    const PkiOperationResult result =
        ops.importSigned({outside("signed.der"), outside("root.der")}, {ownPair()});
    QVERIFY2(result.done, qPrintable(result.error));
    // One confirmation covers both staging the certificate and adding its issuers.
    QCOMPARE(m_questions.size(), 1);
    QVERIFY(m_questions.first().contains("signed by \"Plant CA\" the server's certificate?"));
    const QString issuerFile = stored("Plant CA", authority, ".der");
    // The authority alone is added, under its contract name; the leaf does not end up among the
    // issuers.
    QCOMPARE(filesIn(pki("issuers")), QStringList{issuerFile});
    // Asks the index that was scanned before the import, so the import itself has to make the new
    // file known to it.
    QVERIFY(!m_index
                 ->withThumbprint(PkiFolderIndex::IssuersFolder,
                                  CertificateDetails::fromData(authority).thumbprint())
                 .isEmpty());
    QCOMPARE(result.stagedCertificate, stored("Server", leaf, ".der"));
    // The staged file holds the DER bytes exactly as they were signed.
    QCOMPARE(TC::read(pki("staged") + '/' + result.stagedCertificate), leaf);
    QVERIFY(result.ownChanged);
    QCOMPARE(result.tab, int(PkiFolderIndex::OwnFolder));
    QVERIFY(result.information.contains("Its issuers were added to the issuer certificates:\n" +
                                        issuerFile));
    // own is as it was until the save.
    QCOMPARE(TC::read(ownPair().certificatePath), m_ownDer);
}

void tst_PkiFolderOperations::signedImportWithoutIssuersFolder()
{
    // A file where the issuers folder belongs: the chain cannot be kept.
    QVERIFY(QDir(pki("issuers")).removeRecursively());
    QVERIFY(TC::write(pki("issuers"), "not a folder"));
    const QByteArray leaf = TC::signedDer(server(42), root());
    QVERIFY(TC::write(outside("signed.der"), leaf));
    QVERIFY(TC::write(outside("root.der"), TC::der(root())));
    PkiFolderOperations ops = operations(true);
    const PkiOperationResult result =
        ops.importSigned({outside("signed.der"), outside("root.der")}, {ownPair()});
    QVERIFY(!result.done);
    // The checks on the certificate pass here, so this error comes from storing the chain.
    QVERIFY2(result.error.contains("could not be created"), qPrintable(result.error));
    QVERIFY2(result.error.endsWith("The server's certificate is unchanged."),
             qPrintable(result.error));
    // When the issuers cannot be kept, the certificate must not be staged either, or it would wait
    // for the save without its chain.
    QVERIFY(!QFileInfo::exists(pki("staged")));
    QCOMPARE(TC::read(ownPair().certificatePath), m_ownDer);
}

void tst_PkiFolderOperations::importRefusals_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(sizeof ImportRows / sizeof *ImportRows); ++i)
        QTest::newRow(ImportRows[i].name) << i;
}

void tst_PkiFolderOperations::importRefusals()
{
    QFETCH(int, row);
    const ImportRow& r = ImportRows[row];
    const QByteArray clientDer = TC::der(client("Client", 5));
    // The name stays the same whatever is written. OlderList and ListAlreadyThere write their
    // lists without a PEM wrapping, so the format has to be told from the content.
    const QString source = outside("import.pem");
    QByteArray imported;
    switch (r.setup) {
    case Garbage:
        imported = "neither certificate nor list";
        break;
    case AlreadyTrusted:
        QVERIFY(TC::write(pki("trusted") + "/Client.der", clientDer));
        // The trusted file is DER and the imported one PEM, so the two match as certificates and
        // not as files.
        imported = TC::toPem(clientDer);
        break;
    case WasRejected:
        QVERIFY(TC::write(pki("rejected") + "/Client.der", clientDer));
        imported = TC::toPem(clientDer);
        break;
    case ChainAnsweredNo:
        // Two PEM blocks in one file, which leads to the question about a file that "holds 2
        // certificates".
        imported = TC::toPem(clientDer) + TC::toPem(TC::der(root()));
        break;
    case NotAnAuthority:
        imported = TC::toPem(clientDer);
        break;
    case IssuerAlreadyThere:
        // The file is not named by the contract, so the authority has to be recognised by its
        // content.
        QVERIFY(TC::write(pki("issuers") + "/root.der", TC::der(root())));
        imported = TC::toPem(TC::der(root()));
        break;
    case ListWithoutIssuer:
        imported = TC::crlToPem(TC::crl(root(), {5}));
        break;
    case ListOfImpostor:
        // The folder holds an authority of the right name with key 2, while the list is signed
        // with key 1. Finding the issuer by name is thus not enough to accept the list.
        QVERIFY(TC::write(pki("issuers") + "/root.der",
                          TC::der(TC::authority(QStringLiteral("Plant CA"), 2))));
        imported = TC::crlToPem(TC::crl(root(), {5}));
        break;
    case OlderList:
    case ListAlreadyThere: {
        const QByteArray rootDer = TC::der(root());
        QVERIFY(TC::write(pki("issuers") + "/root.der", rootDer));
        // Dated one day back. OlderList imports one dated five days back, which is refused
        // although it revokes one serial more.
        const QByteArray there = TC::crl(root(), {5}, -1);
        QVERIFY(TC::write(pki("crl") + '/' + stored("Plant CA", rootDer, ".crl"), there));
        imported = r.setup == OlderList ? TC::crl(root(), {5, 6}, -5) : there;
        break;
    }
    }
    QVERIFY(TC::write(source, imported));
    // The folders are recorded after the setup and before the import, so the comparison at the end
    // shows the import's effect alone.
    const QStringList trustedBefore = filesIn(pki("trusted"));
    const QStringList issuersBefore = filesIn(pki("issuers"));
    const QStringList listsBefore = filesIn(pki("crl"));

    // Any question is answered No. Of these cases, ChainAnsweredNo is the one that asks.
    PkiFolderOperations ops = operations(false);
    PkiOperationResult result;
    switch (r.kind) {
    case Certificates:
        result = ops.importCertificate(source);
        break;
    case Issuers:
        result = ops.importIssuers(source);
        break;
    case Lists:
        result = ops.importRevocationLists(source);
        break;
    }
    QCOMPARE(result.done, r.done);
    const QString said = r.error ? result.error : result.information;
    QVERIFY2(said.contains(QLatin1String(r.says)), qPrintable(result.error + result.information));
    // A message goes to one place, so that the user is not shown an error and an information for
    // the same import.
    QCOMPARE((r.error ? result.information : result.error), QString());
    if (r.setup == ChainAnsweredNo) {
        QCOMPARE(m_questions.size(), 1);
        QVERIFY(m_questions.first().contains("holds 2 certificates"));
    } else {
        QCOMPARE(m_questions, QStringList());
    }
    // The one row that changes the folders, so it has its own checks and leaves before the
    // comparison with the state before.
    if (r.setup == WasRejected) {
        // Moved, not copied.
        QCOMPARE(filesIn(pki("trusted")), QStringList{"Client.der"});
        QCOMPARE(filesIn(pki("rejected")), QStringList());
        // Names the file at its new place, not where it lay among the rejected ones.
        QCOMPARE(result.shown, pki("trusted") + "/Client.der");
        return;
    }
    QCOMPARE(filesIn(pki("trusted")), trustedBefore);
    QCOMPARE(filesIn(pki("issuers")), issuersBefore);
    QCOMPARE(filesIn(pki("crl")), listsBefore);
    // The file names alone would not reveal an overwritten list. The list that was there revokes
    // serial 5 and counts 1; the older one revokes 5 and 6 and would count 2.
    if (r.setup == OlderList)
        QCOMPARE(m_index->revocationList(pki("crl") + '/' + listsBefore.value(0)).revokedCount(),
                 1);
}

void tst_PkiFolderOperations::movesAsk_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(sizeof MoveRows / sizeof *MoveRows); ++i)
        QTest::newRow(MoveRows[i].name) << i;
}

void tst_PkiFolderOperations::movesAsk()
{
    QFETCH(int, row);
    const MoveRow& r = MoveRows[row];
    // Three different certificates, so reading a file back shows which of them it holds.
    const QByteArray weak = TC::der(client("Client", 5, 1024));
    const QByteArray strong = TC::der(client("Client", 6));
    const QByteArray other = TC::der(client("Other", 7));
    switch (r.setup) {
    case TrustWeak:
        QVERIFY(TC::write(pki("rejected") + "/Client.der", weak));
        break;
    case TrustOverSameName:
        // The certificate is strong here, so the question is about the name and not about the key.
        QVERIFY(TC::write(pki("rejected") + "/Client.der", strong));
        QVERIFY(TC::write(pki("trusted") + "/Client.der", other));
        break;
    case Reject:
    case Delete:
        QVERIFY(TC::write(pki("trusted") + "/Client.der", strong));
        break;
    }
    // The policy is passed for all rows, but it concerns the 1024-bit certificate alone; the
    // others have the default 2048 bits.
    PkiFolderOperations ops = operations(r.answer, QStringLiteral("Basic256Sha256"));
    PkiOperationResult result;
    switch (r.setup) {
    case TrustWeak:
    case TrustOverSameName:
        result = ops.trust(pki("rejected") + "/Client.der");
        break;
    case Reject:
        result = ops.reject(pki("trusted") + "/Client.der");
        break;
    case Delete:
        result = ops.remove(pki("trusted") + "/Client.der");
        break;
    }
    // Exactly one question, also on Yes: a confirmed step must not ask again.
    QCOMPARE(m_questions.size(), 1);
    QVERIFY2(m_questions.first().contains(QLatin1String(r.asks)), qPrintable(m_questions.first()));
    QCOMPARE(result.done, r.answer);
    // Declining is no error, so the text stays empty for both answers.
    QCOMPARE(result.error, QString());
    const QString endsIn = QLatin1String(r.endsIn);
    // Both folders are checked, so a move that left a copy behind or a refusal that lost the file
    // would fail.
    for (const char* folder : {"trusted", "rejected"}) {
        const QString path = pki(folder) + "/Client.der";
        if (endsIn == QLatin1String(folder)) {
            QVERIFY2(QFileInfo::exists(path), folder);
            // The index knows it where it is now.
            if (r.setup != TrustOverSameName)
                QCOMPARE(m_index->isRegistered(path), true);
        } else if (r.setup != TrustOverSameName) {
            // With TrustOverSameName this is skipped, since a file of that name lies in both
            // folders; the bytes are compared below instead.
            QVERIFY2(!QFileInfo::exists(path), folder);
            QVERIFY(!m_index->isRegistered(path));
        }
    }
    // Answered No: both files of that name stay as they were.
    if (r.setup == TrustOverSameName) {
        QCOMPARE(TC::read(pki("trusted") + "/Client.der"), other);
        QCOMPARE(TC::read(pki("rejected") + "/Client.der"), strong);
    }
}

void tst_PkiFolderOperations::weakTrustedMoveToRejected()
{
    // The same bytes go into three trusted files, which differ in what already lies under their
    // name among the rejected ones.
    const QByteArray weak = TC::der(client("Weak", 5, 1024));
    QVERIFY(TC::write(pki("trusted") + "/Weak.der", weak));
    // The same bytes rejected already: the trusted copy goes.
    QVERIFY(TC::write(pki("trusted") + "/Same.der", weak));
    QVERIFY(TC::write(pki("rejected") + "/Same.der", weak));
    // Other bytes of that name rejected: both kept.
    QVERIFY(TC::write(pki("trusted") + "/Named.der", weak));
    QVERIFY(TC::write(pki("rejected") + "/Named.der", TC::der(client("Other", 7))));
    // The counterpart with 2048 bits, which has to stay trusted.
    QVERIFY(TC::write(pki("trusted") + "/Strong.der", TC::der(client("Strong", 8))));
    PkiFolderOperations ops = operations(false);
    const PkiOperationResult result = ops.rejectWeak();
    QVERIFY(result.done);
    QCOMPARE(result.error, QString());
    QVERIFY(result.information.startsWith("These trusted certificates cannot be used with "
                                          "Basic256Sha256 and were moved"));
    QCOMPARE(filesIn(pki("trusted")), QStringList{"Strong.der"});
    // Weak.der is moved as it is, Same.der merges with its identical copy, and Named.der is moved
    // as "Named (2).der" because other bytes hold that name.
    QCOMPARE(filesIn(pki("rejected")),
             (QStringList{"Named (2).der", "Named.der", "Same.der", "Weak.der"}));
    // The move happens without asking. With the answer No set, a question would have shown in this
    // list.
    QCOMPARE(m_questions, QStringList());
}

void tst_PkiFolderOperations::issueRefusedWithoutName()
{
    // Built by hand because operations() always gives the server a name. The index is not scanned,
    // as the refusal rests on the identity alone.
    m_index.reset(new PkiFolderIndex(pki()));
    PkiFolderOperations::Identity identity;
    // Blanks alone count as no name.
    identity.serverName = QStringLiteral("  ");
    PkiFolderOperations ops(*m_index, identity, [](const QString&) { return true; });
    QCOMPARE(ops.issueRefusal(),
             QStringLiteral(
                 "The server has no name. Enter a server name before issuing a certificate."));
    // createRequest has to make the same check itself, even for a caller that did not ask
    // issueRefusal() first.
    const PkiOperationResult request = ops.createRequest(ownPair(), QStringLiteral("no pair"));
    QVERIFY(!request.done);
    QVERIFY(request.error.startsWith("The server has no name."));
    QVERIFY(!QFileInfo::exists(pki("staged")));
}

void tst_PkiFolderOperations::exportTakesTheFilterWithoutSuffix_data()
{
    // The target as typed, the filter chosen in the dialog, the file expected to be written, and
    // whether its content is PEM.
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("pemFilter");
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("pem");
    // A suffix wins over the filter: out.der is written as DER although the PEM filter is set. The
    // next row has it the other way round.
    QTest::newRow("der suffix") << "out.der" << true << "out.der" << false;
    QTest::newRow("crt suffix") << "out.crt" << false << "out.crt" << true;
    // Without a suffix the filter decides both the format and the suffix that is added.
    QTest::newRow("none, PEM filter") << "out" << true << "out.pem" << true;
    QTest::newRow("none, DER filter") << "out" << false << "out.der" << false;
}

void tst_PkiFolderOperations::exportTakesTheFilterWithoutSuffix()
{
    QFETCH(QString, target);
    QFETCH(bool, pemFilter);
    QFETCH(QString, written);
    QFETCH(bool, pem);
    const QByteArray der = TC::der(client("Client", 5));
    QVERIFY(TC::write(pki("trusted") + "/Client.der", der));
    PkiFolderOperations ops = operations(false);
    const PkiOperationResult result =
        ops.exportCertificate(pki("trusted") + "/Client.der", outside(target), pemFilter);
    QVERIFY2(result.done, qPrintable(result.error));
    // Compares the whole folder, so a file written under the name without suffix would be noticed
    // as well.
    QCOMPARE(filesIn(m_outside->path()), QStringList{written});
    const QByteArray data = TC::read(outside(written));
    QCOMPARE(data.startsWith("-----BEGIN CERTIFICATE-----"), pem);
    // Whatever the format, reading the file back gives the original DER bytes.
    QCOMPARE(CertificateDetails::fromData(data).der(), der);
}

void tst_PkiFolderOperations::rows_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(sizeof RowRows / sizeof *RowRows); ++i)
        QTest::newRow(RowRows[i].name) << i;
}

void tst_PkiFolderOperations::rows()
{
    QFETCH(int, row);
    const RowRow& r = RowRows[row];
    // The defaults serve the cases on a trusted file; the others replace what differs.
    PkiFolderIndex::Folder folder = PkiFolderIndex::TrustedFolder;
    QString path = pki("trusted") + "/file.der";
    // Stays empty for OwnWithoutKey. Server.pem from init() is still on the disk there, so "No
    // private key" follows from the path passed to describe() and not from a missing file.
    QString keyPath;
    bool staged = false;
    QByteArray data;
    // The context takes a pointer to this set, so it has to live until describe() has returned.
    QSet<QString> movedByUser;
    TC::Profile expired = client("Client", 5);
    expired.fromDays = -20;
    expired.toDays = -1;
    switch (r.setup) {
    case GarbageCertificate:
        data = "not a certificate";
        break;
    case ExpiredSelfSigned:
        data = TC::der(expired);
        break;
    case SignedByRoot:
        // The root is not written to the issuers folder; the note takes the issuer's name all the
        // same.
        data = TC::signedDer(client("Client", 5), root());
        break;
    case RejectedWeak:
    case RejectedValid:
    case RejectedByUser:
        folder = PkiFolderIndex::RejectedFolder;
        path = pki("rejected") + "/file.der";
        data = TC::der(client("Client", 5, r.setup == RejectedWeak ? 1024 : 2048));
        // The certificate is the same kind as in RejectedValid. Being in this set is what turns
        // "not trusted yet" into "moved by you".
        if (r.setup == RejectedByUser)
            movedByUser << path;
        break;
    case ListNoIssuer:
    case ListSigned:
        folder = PkiFolderIndex::CrlFolder;
        path = pki("crl") + "/file.crl";
        data = r.setup == ListSigned ? TC::crl(root(), {5, 6}) : TC::crl(root(), {5});
        // The issuer has to be in the folder before the scan; without it the list would read
        // "Issuer missing", as in ListNoIssuer.
        if (r.setup == ListSigned)
            QVERIFY(TC::write(pki("issuers") + "/root.der", TC::der(root())));
        break;
    case OwnWithoutKey:
        folder = PkiFolderIndex::OwnFolder;
        path = ownPair().certificatePath;
        break;
    case OwnStaged:
        folder = PkiFolderIndex::OwnFolder;
        path = ownPair().certificatePath;
        keyPath = ownPair().privateKeyPath;
        staged = true;
        break;
    case OwnKeyAlone:
        folder = PkiFolderIndex::OwnFolder;
        // The key file itself is the row here, with no certificate beside it, so its text is
        // expected in the name column.
        path = ownPair().privateKeyPath;
        break;
    }
    // The own cases leave data empty and use the files from init(), which must not be overwritten.
    if (!data.isEmpty())
        QVERIFY(TC::write(path, data));
    // A local index, scanned once all files of the case are in place.
    PkiFolderIndex index(pki());
    index.scan();
    index.entry(path, folder == PkiFolderIndex::CrlFolder);
    PkiRowContext context;
    context.applicationUri = QLatin1String(kUri);
    context.hostNames = QStringList{"plant1"};
    context.movedByUser = &movedByUser;
    const PkiRow described = PkiFolderRows::describe(index, folder, path, keyPath, staged, context);
    QCOMPARE(described.text[PkiRow::StatusColumn], QString::fromUtf8(r.status));
    const QString note = r.setup == OwnKeyAlone ? described.text[PkiRow::CommonNameColumn]
                                                : described.text[PkiRow::NoteColumn];
    const QString expectedNote = QString::fromUtf8(r.note);
    // An empty expectation has to be tested apart, because every string starts with the empty one
    // and any note would pass.
    QVERIFY2(expectedNote.isEmpty() ? note.isEmpty() : note.startsWith(expectedNote),
             qPrintable(note));
    QCOMPARE(int(described.mark), int(r.mark));
    QCOMPARE(described.text[PkiRow::FileColumn], QFileInfo(path).fileName());
    // The tooltip names the issuer's file, root.der, and not the authority's common name.
    if (r.setup == ListSigned)
        QCOMPARE(described.toolTip[PkiRow::StatusColumn],
                 QStringLiteral("Signed by \"root.der\"."));
}

TRV_TEST_GUILESS_MAIN(tst_PkiFolderOperations)
#include "tst_pkifolderoperations.moc"
