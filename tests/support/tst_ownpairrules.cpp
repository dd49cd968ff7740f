// One host comparison and one rule whether the own pair fits its
// configuration, asked by the issuer, the configurator's check and the page.

#include <ApplicationCertificateIssuer.h>
#include <CertificateFit.h>
#include <HostNames.h>
#include <OwnPairInstaller.h>
#include <ProductSettings.h>
#include <UAServerGlobals.h>
#include <UAServerSection.h>

#include "SectionXml.h"
#include "TestCertificates.h"
#include "TestFiles.h"

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <functional>

using S = UAServerSection;
using TC = TestCertificates;
using Fit = ApplicationCertificateIssuer;

namespace {

// Goes into the environment in initTestCase and into each pair made here, except the key of the
// OtherPassword row.
const QByteArray kPassword = "pair-rules-pw";

// Where the pair lies and how it differs from one that fits.
enum class Place
{
    Own,
    Staged,
    StagedBesideAnother, // staged holds the named pair, own another one
    OwnWithoutKey,
    // A complete pair, but as other.der and other.pem. The expected verdict is NotRecorded, not
    // PairMissing.
    OwnUnderOtherNames
};

// One case for fitVerdicts, which starts from a certificate that fits and applies the row to it. A
// row therefore states differences only; the row "fits" states none.
struct FitRow
{
    const char* name;
    QString host; // the section's; empty: this computer's
    bool typed;   // the user typed the host
    QStringList alternates;
    Place place;
    // Called for each row without a test for empty, and an empty std::function would throw. Rows
    // that change nothing pass keep.
    std::function<void(TC::Profile&)> change; // of the fitting certificate
    // ForeignKey puts a key made with another keyIndex beside the certificate, OtherPassword one
    // made from the same profile with another password. Both are expected to end as Unreadable.
    enum
    {
        MatchingKey,
        ForeignKey,
        OtherPassword
    } key;
    // Signed by Plant CA instead of by itself; fitVerdicts derives the expected caSigned from it.
    bool byAuthority;
    Fit::Reason reason;
};

} // namespace

class tst_OwnPairRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameHost_data();
    void sameHost();
    void fitVerdicts_data();
    void fitVerdicts();
    void hostRuleReadsTheSection();
    void stagingNeverFollowsALink_data();
    void stagingNeverFollowsALink();

private:
    // Filled once in initTestCase and not changed afterwards. The test data carries only an index
    // into it, so a FitRow with its std::function need not be a metatype.
    QList<FitRow> m_rows;
};

// QtTest runs this before the first _data function, so the table is complete when fitVerdicts_data
// reads it.
void tst_OwnPairRules::initTestCase()
{
    qputenv(ProductSettings::privateKeyPasswordVariable, kPassword);
    // The rows count on the period that applies without this variable: 10 days left must give
    // ExpiresSoon and the usual 400 days must not. A value from the environment could turn either
    // verdict.
    qunsetenv(ProductSettings::certificateRenewalDaysVariable);
    const auto keep = [](TC::Profile&) {};
    const QString local = g_localHostName;
    // The typed flag decides what a differing host means. Not typed, the section follows this
    // computer, and "elsewhere" gives HostChanged. Typed, the host is the user's word and the
    // certificate has to name it; if it does not, the verdict is IdentityChanged.
    m_rows = {
        {"fits", {}, false, {}, Place::Own, keep, FitRow::MatchingKey, false, Fit::Fits},
        {"host in other case",
         local.toUpper(),
         false,
         {},
         Place::Own,
         keep,
         FitRow::MatchingKey,
         false,
         Fit::Fits},
        {"host changed",
         "elsewhere",
         false,
         {},
         Place::Own,
         keep,
         FitRow::MatchingKey,
         false,
         Fit::HostChanged},
        {"typed host named",
         "plant-7",
         true,
         {},
         Place::Own,
         [](TC::Profile& p) {
             // URI and DNS name both have to follow the typed host. The row "typed host not named"
             // sets the URI alone and is refused.
             p.applicationUri = S::applicationUri("plant-7", "Line_3");
             p.dnsNames = QStringList{"plant-7"};
         },
         FitRow::MatchingKey,
         false,
         Fit::Fits},
        {"typed host in other case",
         "PLANT-7",
         true,
         {},
         Place::Own,
         [](TC::Profile& p) {
             // The URI keeps the typed spelling while the DNS name is in lower case, so this row
             // shows that case does not count for the DNS name and leaves the URI out of it.
             p.applicationUri = S::applicationUri("PLANT-7", "Line_3");
             p.dnsNames = QStringList{"plant-7"};
         },
         FitRow::MatchingKey,
         false,
         Fit::Fits},
        // Addresses count by value: the certificate holds the IPv6 address
        // in its short form, the user wrote it another way.
        {"typed IPv6 address in another spelling",
         "2001:DB8:0:0::7",
         true,
         {},
         Place::Own,
         [](TC::Profile& p) {
             p.applicationUri = S::applicationUri("2001:DB8:0:0::7", "Line_3");
             // With no DNS name left, only the address entry can vouch for the host.
             p.dnsNames.clear();
             p.ipAddresses = QStringList{"2001:db8:0:0:0:0:0:7"};
         },
         FitRow::MatchingKey,
         false,
         Fit::Fits},
        {"typed host not named",
         "plant-7",
         true,
         {},
         Place::Own,
         [](TC::Profile& p) { p.applicationUri = S::applicationUri("plant-7", "Line_3"); },
         FitRow::MatchingKey,
         false,
         Fit::IdentityChanged},
        {"name changed",
         {},
         false,
         {},
         Place::Own,
         [](TC::Profile& p) { p.commonName = "Line_4"; },
         FitRow::MatchingKey,
         false,
         Fit::IdentityChanged},
        // A certificate authority may write a subject of its own.
        {"name of an authority's certificate",
         {},
         false,
         {},
         Place::Own,
         [](TC::Profile& p) { p.commonName = "Line 3 by the CA"; },
         FitRow::MatchingKey,
         true,
         Fit::Fits},
        {"URI changed",
         {},
         false,
         {},
         Place::Own,
         [](TC::Profile& p) { p.applicationUri = "urn:elsewhere/App"; },
         FitRow::MatchingKey,
         false,
         Fit::IdentityChanged},
        {"listed name missing",
         {},
         false,
         {"scada.plant"},
         Place::Own,
         keep,
         FitRow::MatchingKey,
         false,
         Fit::IdentityChanged},
        {"listed address by value",
         {},
         false,
         {"10.0.0.7"},
         Place::Own,
         [](TC::Profile& p) { p.ipAddresses = QStringList{"10.0.0.7"}; },
         FitRow::MatchingKey,
         false,
         Fit::Fits},
        {"expired",
         {},
         false,
         {},
         Place::Own,
         [](TC::Profile& p) {
             // Days count from now: valid since 400 days ago, ended yesterday.
             p.fromDays = -400;
             p.toDays = -1;
         },
         FitRow::MatchingKey,
         false,
         Fit::Expired},
        {"expires soon",
         {},
         false,
         {},
         Place::Own,
         [](TC::Profile& p) { p.toDays = 10; },
         FitRow::MatchingKey,
         false,
         Fit::ExpiresSoon},
        {"ahead of the clock",
         {},
         false,
         {},
         Place::Own,
         [](TC::Profile& p) { p.fromDays = 10; },
         FitRow::MatchingKey,
         false,
         Fit::AheadOfClock},
        {"staged pair", {}, false, {}, Place::Staged, keep, FitRow::MatchingKey, false, Fit::Fits},
        {"staged pair beside another in own",
         {},
         false,
         {},
         Place::StagedBesideAnother,
         keep,
         FitRow::MatchingKey,
         false,
         Fit::PairMissing},
        {"missing key",
         {},
         false,
         {},
         Place::OwnWithoutKey,
         keep,
         FitRow::MatchingKey,
         false,
         Fit::PairMissing},
        {"pair under other names",
         {},
         false,
         {},
         Place::OwnUnderOtherNames,
         keep,
         FitRow::MatchingKey,
         false,
         Fit::NotRecorded},
        {"key of another certificate",
         {},
         false,
         {},
         Place::Own,
         keep,
         FitRow::ForeignKey,
         false,
         Fit::Unreadable},
        {"key with another password",
         {},
         false,
         {},
         Place::Own,
         keep,
         FitRow::OtherPassword,
         false,
         Fit::Unreadable},
    };
}

void tst_OwnPairRules::sameHost_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    const struct
    {
        const char* name;
        const char* a;
        const char* b;
        bool same;
    } rows[] = {
        {"names without case", "Plant-7.Example", "plant-7.example", true},
        {"different names", "plant-7", "plant-8", false},
        {"a short and a full name", "plant-7", "plant-7.example", false},
        {"IPv4 the same", "10.0.0.7", "10.0.0.7", true},
        {"IPv4 different", "10.0.0.7", "10.0.0.8", false},
        {"IPv6 shortened and in full", "2001:db8::7", "2001:0db8:0:0:0:0:0:7", true},
        {"IPv6 in other case", "FE80::1", "fe80::1", true},
        {"IPv6 different", "2001:db8::7", "2001:db8::8", false},
        {"IPv4 and its IPv6 mapping", "10.0.0.7", "::ffff:10.0.0.7", false},
        {"a name and an address", "localhost", "127.0.0.1", false},
        {"an address and a name", "::1", "localhost", false},
        {"a name and nothing", "plant-7", "", false},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << QString(row.a) << QString(row.b) << row.same;
}

void tst_OwnPairRules::sameHost()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(HostNames::sameHost(a, b), same);
    // Asked in both orders, because the answer must not depend on which side holds the name and
    // which the address.
    QCOMPARE(HostNames::sameHost(b, a), same);
}

void tst_OwnPairRules::fitVerdicts_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < m_rows.size(); ++i)
        QTest::newRow(m_rows.at(i).name) << i;
}

// Every verdict of the one rule, from real files: the reason, and for a pair
// that does not fit a detail the user can act on.
void tst_OwnPairRules::fitVerdicts()
{
    QFETCH(int, row);
    const FitRow& r = m_rows.at(row);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    SectionXml section;
    // An empty host in the row stands for this computer's name, which only becomes known at run
    // time.
    section.set("Identity", "UAServerHostName", r.host.isEmpty() ? g_localHostName : r.host)
        .set("Identity", "UAServerHostNameManuallyChanged", r.typed ? "true" : "false");
    // Rows without alternates leave the section's own value alone; otherwise the names go in as
    // one text with commas between them.
    if (!r.alternates.isEmpty())
        section.set("Identity", "UAServerAlternateHostNames", r.alternates.join(','));
    QDomDocument document = section.document();
    const QDomElement root = document.documentElement();

    TC::Profile spec;
    spec.commonName = QStringLiteral("Line_3");
    // Built for this computer whatever host the row gives. In "host changed" the certificate thus
    // still suits this computer, and only the section's host is at odds with it.
    spec.applicationUri = S::applicationUri(g_localHostName, QStringLiteral("Line_3"));
    spec.dnsNames = QStringList{g_localHostName};
    // Far enough ahead that a row which leaves the dates alone does not end as ExpiresSoon.
    spec.toDays = 400;
    // After the defaults, so that a row can override each of them, and before the pair is made,
    // since the certificate is built from spec.
    r.change(spec);
    const TC::Profile authority = TC::authority(QStringLiteral("Plant CA"), 3);
    TC::Pair pair =
        TC::pair(spec, QString::fromLatin1(kPassword), r.byAuthority ? &authority : nullptr);
    // Only the key is exchanged. The certificate stays the one that fits, so the verdict rests on
    // the key.
    if (r.key == FitRow::ForeignKey) {
        TC::Profile other = spec;
        other.keyIndex = 1;
        pair.key = TC::pair(other, QString::fromLatin1(kPassword)).key;
    } else if (r.key == FitRow::OtherPassword) {
        pair.key = TC::pair(spec, QStringLiteral("another")).key;
    }

    const QString pki = folder.filePath(QStringLiteral("PKI_SECURITY"));
    const QString own = pki + QStringLiteral("/own/");
    const QString staged = pki + QStringLiteral("/staged/");
    QVERIFY(QDir().mkpath(own));
    switch (r.place) {
    case Place::Own:
    case Place::OwnWithoutKey:
        // Shared by two places: the certificate is written for both, the key for Own only.
        QVERIFY(TC::write(own + "server.der", pair.certificate));
        if (r.place == Place::Own)
            QVERIFY(TC::write(own + "server.pem", pair.key));
        break;
    case Place::StagedBesideAnother:
        // The same pair under other names takes the place of one already in use, then the case
        // below adds the named pair to staged. Staged files alone give Fits, but beside another
        // pair in own the verdict is PairMissing.
        QVERIFY(TC::write(own + "older.der", pair.certificate));
        QVERIFY(TC::write(own + "older.pem", pair.key));
        Q_FALLTHROUGH();
    case Place::Staged:
        QVERIFY(QDir().mkpath(staged));
        QVERIFY(TC::write(staged + "server.der", pair.certificate));
        QVERIFY(TC::write(staged + "server.pem", pair.key));
        break;
    case Place::OwnUnderOtherNames:
        QVERIFY(TC::write(own + "other.der", pair.certificate));
        QVERIFY(TC::write(own + "other.pem", pair.key));
        break;
    }

    // check gets the folder above PKI_SECURITY, not the PKI folder itself.
    const Fit::Fit fit = Fit::check(root, folder.path());
    // On a mismatch the message gives both reasons as numbers together with the detail, which says
    // more about the cause than the numbers do.
    QVERIFY2(fit.reason == r.reason, qPrintable(QStringLiteral("reason %1, expected %2: %3")
                                                    .arg(int(fit.reason))
                                                    .arg(int(r.reason))
                                                    .arg(fit.detail)));
    // AheadOfClock is the one reason that counts as fitting and still brings a detail: the pair
    // may be used, but there is something to tell. That is why this line and the next differ in
    // their condition.
    QCOMPARE(fit.fits(), r.reason == Fit::Fits || r.reason == Fit::AheadOfClock);
    QCOMPARE(fit.detail.isEmpty(), r.reason == Fit::Fits);
    // Expected only where certificate and key lie in own and belong together. Of the rows here
    // that is the one with the authority's certificate.
    QCOMPARE(fit.caSigned, r.byAuthority && r.place == Place::Own && r.key == FitRow::MatchingKey);
}

// The section's flag decides, whatever the process-wide mirror says.
void tst_OwnPairRules::hostRuleReadsTheSection()
{
    const struct
    {
        bool typed;
        bool mirror;
    } rows[] = {{false, true}, {true, false}};
    // Flag and mirror are opposite in both rows, so code that asked the mirror would give the
    // wrong answer in each.
    for (const auto& row : rows) {
        QDomDocument document =
            SectionXml()
                .set("Identity", "UAServerHostName", "plant-7")
                .set("Identity", "UAServerHostNameManuallyChanged", row.typed ? "true" : "false")
                .document();
        const QDomElement root = document.documentElement();
        g_hostNameManuallyChanged = row.mirror;
        QCOMPARE(S::followsThisComputer(root), !row.typed);
        // Not typed, the section's plant-7 is passed over in favour of this computer's name.
        QCOMPARE(S::certificateHost(root), row.typed ? QStringLiteral("plant-7") : g_localHostName);
        // The section names plant-7 in both rows. That counts as a change only while the section
        // follows this computer, and the check presumes that the computer is not called plant-7
        // itself.
        QCOMPARE(CertificateFit::host(root, g_localHostName) == CertificateFit::HostChanged,
                 !row.typed);
        // From here on the mirror has to agree with the section, although it was set against it
        // above.
        mirrorHostNameManuallyChanged(root);
        QCOMPARE(g_hostNameManuallyChanged, row.typed);
    }
    // The mirror is process-wide, so it goes back to false for the tests that follow.
    g_hostNameManuallyChanged = false;
}

// Both installers are led to both targets. A link to own stays inside the folder and is refused
// for being a link; one that goes elsewhere is refused for leading outside, and the message names
// the folder that was left.
void tst_OwnPairRules::stagingNeverFollowsALink_data()
{
    QTest::addColumn<bool>("pkiOnly"); // the certificate manager's installer
    QTest::addColumn<bool>("toOwn");   // else to a folder outside
    QTest::addColumn<QString>("reason");
    const struct
    {
        const char* name;
        bool pkiOnly;
        bool toOwn;
        const char* reason;
    } rows[] = {
        {"plug-in, to own", false, true, "is a link, not a folder"},
        {"plug-in, outside", false, false, "leads outside the configuration folder"},
        {"manager, to own", true, true, "is a link, not a folder"},
        {"manager, outside", true, false, "leads outside the PKI folder"},
    };
    for (const auto& row : rows)
        QTest::newRow(row.name) << row.pkiOnly << row.toOwn << QString(row.reason);
}

// staged is a link: the pair is written nowhere, nothing that lies where
// the link leads is removed.
void tst_OwnPairRules::stagingNeverFollowsALink()
{
    QFETCH(bool, pkiOnly);
    QFETCH(bool, toOwn);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    QTemporaryDir outside;
    const QString pki = folder.filePath(QStringLiteral("PKI_SECURITY"));
    QVERIFY(QDir().mkpath(pki + "/own"));
    const TC::Pair pair = TC::pair(TC::Profile(), QString::fromLatin1(kPassword));
    // One file lies at each possible target, so that a removal through the link would show.
    QVERIFY(TC::write(pki + "/own/in-use.der", pair.certificate));
    QVERIFY(TC::write(outside.filePath("kept.der"), pair.certificate));
    // staged must not exist yet, as QFile::link does not replace what is there. Only own was made
    // above.
    QVERIFY(QFile::link(toOwn ? pki + "/own" : outside.path(), pki + "/staged"));
    // Taken after the link is made and before staging, so the comparison covers own as it was in
    // between.
    const auto before = TestFiles::snapshot(folder.path());
    // forPkiFolder takes the PKI folder itself, the constructor the configuration folder above it.
    // Both end up at the same staged link.
    const OwnPairInstaller pairs =
        pkiOnly ? OwnPairInstaller::forPkiFolder(pki) : OwnPairInstaller(folder.path());
    QString problem;
    QVERIFY(!pairs.stage("new.der", pair.certificate, "new.pem", pair.key, &problem));
    QVERIFY2(problem.contains(reason), qPrintable(problem));
    QCOMPARE(TestFiles::snapshot(folder.path()), before);
    // outside is a folder of its own that the snapshot does not reach, hence the separate check
    // that nothing came or went there.
    QCOMPARE(TestFiles::entries(outside.path()), QStringList{"kept.der"});
}

TRV_TEST_GUILESS_MAIN(tst_OwnPairRules)
#include "tst_ownpairrules.moc"
