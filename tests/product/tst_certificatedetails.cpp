/*
 * Checks how certificates, private keys and revocation lists are read, how a certificate is judged
 * against expectations, and how a chain of issuers is verified. Test material is built from a
 * TC::Profile: TC::der makes a certificate that is its own issuer, TC::signedDer one issued by a
 * second profile, and TC::crl a revocation list. The resulting bytes go through fromData, and the
 * parsed objects are compared with literal values or handed on to objections, revokes and
 * CertificateChainVerifier::verify. A slot ending in _data fills a table, and Qt Test runs the
 * slot of the same name once for each row.
 */
#include "TestCertificates.h"
#include "TestMessages.h"

#include <CertificateChainVerifier.h>
#include <CertificateDetails.h>
#include <RevocationList.h>

#include <QLocale>
#include <QtTest>

using TC = TestCertificates;
using CD = CertificateDetails;

namespace {

// The URI and the DNS name given here are the ones objections() expects, so a leaf raises no
// complaint about names there. Changing either breaks those rows as well as the literals in
// fields() and namesHost().
TC::Profile leaf(long serial = 5)
{
    TC::Profile s;
    s.commonName = QStringLiteral("Server");
    s.applicationUri = QStringLiteral("urn:plant1/App");
    s.dnsNames = QStringList{"plant1"};
    s.serial = serial;
    return s;
}

} // namespace

// Qt Test finds the tests through the meta object, so a method has to be a private slot to run,
// and a _data method must keep the exact name of its partner.
class tst_CertificateDetails : public QObject
{
    Q_OBJECT
private slots:
    void fields();
    void allFromData();
    void privateKey_data();
    void privateKey();
    void namesHost_data();
    void namesHost();
    void objections_data();
    void objections();
    void revocationList();
    void chain_data();
    void chain();
};

void tst_CertificateDetails::fields()
{
    // Four bytes with hexadecimal letters show that the serial is printed as upper-case hex
    // without a prefix.
    TC::Profile s = leaf(0x1234ABCD);
    s.ipAddresses = QStringList{"192.168.10.2", "fe80::1"};
    // The word critical marks the extension and is no usage itself, so three flags are expected
    // below, not four.
    s.keyUsage = "critical,digitalSignature,keyEncipherment,dataEncipherment";
    // The last entry is a bare object identifier without a known name. It has to survive as dotted
    // text, both in the list and in extendedKeyUsageName.
    s.extendedKeyUsage = "serverAuth,clientAuth,1.2.3.4";
    const QByteArray der = TC::der(s);
    const CD details = CD::fromData(der);
    QVERIFY(details.isCertificate());
    QCOMPARE(details.subject(), QStringLiteral("O=Test, CN=Server"));
    QCOMPARE(details.issuer(), details.subject());
    QVERIFY(details.isSelfIssued());
    QVERIFY(!details.isCertificateAuthority());
    QCOMPARE(details.serialNumber(), QStringLiteral("1234ABCD"));
    QCOMPARE(details.keySize(), 2048);
    QCOMPARE(details.signatureHash(), QStringLiteral("SHA-256"));
    // The thumbprint covers the complete DER, signature included, and is written as upper-case hex
    // without separators.
    QCOMPARE(details.thumbprintSha256(),
             QString(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex().toUpper()));
    QCOMPARE(details.applicationUri(), QStringLiteral("urn:plant1/App"));
    // Type and value are joined into one string so that a single comparison covers kind, text and
    // order. A URI carries 0, a DNS name 1 and an IP address 2.
    QStringList names;
    for (const CD::AltName& name : details.subjectAltNames())
        names << QString::number(name.type) + ':' + name.value;
    QCOMPARE(names, (QStringList{"0:urn:plant1/App", "1:plant1", "2:192.168.10.2", "2:fe80::1"}));
    // The host names are the same entries without the URI, still in their order.
    QCOMPARE(details.hostNames(), (QStringList{"plant1", "192.168.10.2", "fe80::1"}));
    QVERIFY(details.hasKeyUsage());
    QCOMPARE(details.keyUsage(), CD::DigitalSignature | CD::KeyEncipherment | CD::DataEncipherment);
    QCOMPARE(details.extendedKeyUsages(), (QStringList{"serverAuth", "clientAuth", "1.2.3.4"}));
    QCOMPARE(CD::extendedKeyUsageName("serverAuth"), QStringLiteral("Server authentication"));
    QCOMPARE(CD::extendedKeyUsageName("1.2.3.4"), QStringLiteral("1.2.3.4"));
    // A profile that sets no keyIndex uses the key that TC::privateKeyPem() returns; privateKey()
    // relies on this too.
    QCOMPARE(details.publicKeyDer(), CD::publicKeyOfPrivateKey(TC::privateKeyPem(), QByteArray()));

    const CD ca = CD::fromData(TC::der(TC::authority("Plant CA", 1)));
    QVERIFY(ca.isCertificateAuthority());
    QVERIFY(ca.hasKeyUsage());
    QCOMPARE(ca.keyUsage(), CD::KeyCertSign | CD::CrlSign);
    // Both calls to TC::authority take the same arguments, so the issuer name in this certificate
    // must equal the subject of ca byte for byte, not just when printed.
    const CD issued = CD::fromData(TC::signedDer(leaf(), TC::authority("Plant CA", 1)));
    QVERIFY(!issued.isSelfIssued());
    QCOMPARE(issued.issuerNameDer(), ca.subjectNameDer());
    QCOMPARE(issued.issuerCommonName(), QStringLiteral("Plant CA"));
}

void tst_CertificateDetails::allFromData()
{
    const QByteArray a = TC::der(leaf(1));
    const QByteArray b = TC::der(TC::authority("Plant CA", 1));
    QCOMPARE(CD::allFromData(a).size(), 1);
    // Text ahead of the first PEM block is skipped, and the certificates come back in the order of
    // their blocks.
    const QList<CD> both = CD::allFromData("text before\n" + TC::toPem(a) + TC::toPem(b));
    QCOMPARE(both.size(), 2);
    QCOMPARE(both.at(0).der(), a);
    QCOMPARE(both.at(1).der(), b);
    QVERIFY(CD::allFromData("junk").isEmpty());
    // One stray byte after the DER makes the whole input unreadable; the certificate in front of
    // it is not returned.
    QVERIFY(CD::allFromData(a + "x").isEmpty());
    // The first of a PEM file, as before.
    QCOMPARE(CD::fromData(TC::toPem(b) + TC::toPem(a)).der(), b);
}

void tst_CertificateDetails::privateKey_data()
{
    QTest::addColumn<QByteArray>("pem");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<bool>("read");
    // A password given for a key that is not encrypted does no harm.
    QTest::newRow("plain") << TC::privateKeyPem() << QByteArray("any") << true;
    QTest::newRow("encrypted, right password")
        << TC::encryptedPrivateKeyPem("secret") << QByteArray("secret") << true;
    QTest::newRow("encrypted, wrong password")
        << TC::encryptedPrivateKeyPem("secret") << QByteArray("other") << false;
    QTest::newRow("encrypted, no password")
        << TC::encryptedPrivateKeyPem("secret") << QByteArray() << false;
    QTest::newRow("not a key") << QByteArray("junk") << QByteArray() << false;
}

void tst_CertificateDetails::privateKey()
{
    QFETCH(QByteArray, pem);
    QFETCH(QByteArray, password);
    QFETCH(bool, read);
    // The kind is asked for without a password, so an encrypted key has to be recognised as a
    // private key even in the rows where it cannot be opened.
    QCOMPARE(CD::fromData(pem).kind() == CD::PrivateKey, pem.contains("PRIVATE KEY"));
    // An empty result is the only sign of failure, for a wrong password as well as for input that
    // is no key.
    const QByteArray key = CD::publicKeyOfPrivateKey(pem, password);
    QCOMPARE(!key.isEmpty(), read);
    // Comparing with the certificate's public key proves that the right key was read, not merely
    // that some bytes came back.
    if (read)
        QCOMPARE(key, CD::fromData(TC::der(leaf())).publicKeyDer());
}

void tst_CertificateDetails::namesHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("named");
    QTest::newRow("DNS") << "plant1" << true;
    QTest::newRow("DNS, other case") << "PLANT1" << true;
    QTest::newRow("IPv4") << "10.0.0.7" << true;
    // This spelling and fe80::1 stand for the same 16 bytes, so addresses must be compared by
    // value and not as text.
    QTest::newRow("IPv6, other spelling") << "FE80:0:0:0:0:0:0:1" << true;
    QTest::newRow("other host") << "plant2" << false;
    // The URI is among the subject alternative names of this certificate, yet it must not match as
    // a host.
    QTest::newRow("the URI is no host") << "urn:plant1/App" << false;
}

void tst_CertificateDetails::namesHost()
{
    QFETCH(QString, host);
    QFETCH(bool, named);
    TC::Profile s = leaf();
    s.ipAddresses = QStringList{"10.0.0.7", "fe80::1"};
    QCOMPARE(CD::fromData(TC::der(s)).namesHost(host), named);
}

void tst_CertificateDetails::objections_data()
{
    QTest::addColumn<QByteArray>("der");
    QTest::addColumn<bool>("own");
    QTest::addColumn<int>("policies");
    QTest::addColumn<QStringList>("expected");

    TC::Profile good = leaf();
    good.keyUsage = "digitalSignature,nonRepudiation,keyEncipherment,dataEncipherment";
    good.extendedKeyUsage = "serverAuth,clientAuth";
    // The full set includes policies that accept weak certificates, so the rows below can show
    // that an objection names just the policies it concerns.
    const int all = CD::PolicyNone | CD::PolicyBasic128Rsa15 | CD::PolicyBasic256 |
                    CD::PolicyBasic256Sha256 | CD::PolicyAes128Sha256RsaOaep |
                    CD::PolicyAes256Sha256RsaPss;
    QTest::newRow("as an application certificate should be")
        << TC::der(good) << true << all << QStringList();
    // Starting from the good profile leaves the usages as the only difference. Non-repudiation and
    // data encipherment are dropped too, but the expected text asks for key encipherment alone.
    TC::Profile clientOnly = good;
    clientOnly.extendedKeyUsage = "clientAuth";
    clientOnly.keyUsage = "digitalSignature";
    QTest::newRow("own, usages of a client")
        << TC::der(clientOnly) << true << 0
        << QStringList{"Its key usage lacks what an application certificate needs: Key "
                       "encipherment.",
                       "Its extended key usage does not include server authentication."};
    // The same certificate as in the row before; only the own flag differs, and both objections
    // disappear.
    QTest::newRow("a client's usages are its own business")
        << TC::der(clientOnly) << false << 0 << QStringList();
    TC::Profile weak = leaf();
    weak.keyBits = 1024;
    weak.hash = "SHA1";
    // Key length and signature hash give one objection each, and each lists the three policies
    // that need more. None, Basic128Rsa15 and Basic256 are offered as well but not named.
    QTest::newRow("1024 bits, SHA-1, every policy")
        << TC::der(weak) << false << all
        << QStringList{"Too weak for Basic256Sha256, Aes128_Sha256_RsaOaep, Aes256_Sha256_RsaPss: "
                       "the key has 1024 bits, at least 2048 are needed.",
                       "Too weak for Basic256Sha256, Aes128_Sha256_RsaOaep, Aes256_Sha256_RsaPss: "
                       "it is signed with SHA-1."};
    QTest::newRow("1024 bits, SHA-1, the old policies only")
        << TC::der(weak) << false << int(CD::PolicyBasic128Rsa15 | CD::PolicyBasic256)
        << QStringList();
    // The key keeps its default of 2048 bits, so the hash is the only cause for an objection.
    QTest::newRow("MD5 is too weak even for Basic256")
        <<
        [] {
            TC::Profile md5 = leaf();
            md5.hash = "MD5";
            return TC::der(md5);
        }()
        << false << int(CD::PolicyBasic256)
        << QStringList{"Too weak for Basic256: it is signed with MD5."};
}

void tst_CertificateDetails::objections()
{
    QFETCH(QByteArray, der);
    QFETCH(bool, own);
    QFETCH(int, policies);
    QFETCH(QStringList, expected);
    // URI and host name match leaf(), which leaves usages, key length and hash as the things a row
    // can fail on.
    CD::Expectations expectations;
    expectations.ownCertificate = own;
    expectations.applicationUri = QStringLiteral("urn:plant1/App");
    expectations.hostNames = QStringList{"plant1"};
    expectations.offeredPolicies = policies;
    const CD details = CD::fromData(der);
    QVERIFY(details.isCertificate());
    // The locale is passed in so that the texts do not depend on the settings of the machine. The
    // whole list is compared, so an extra objection or another order fails too.
    QCOMPARE(details.objections(expectations, QDateTime::currentDateTimeUtc(), QLocale("en")),
             expected);
}

void tst_CertificateDetails::revocationList()
{
    const TC::Profile ca = TC::authority("Plant CA", 1);
    // The last two numbers are days from now: issued two days ago, next update due in five. The
    // list is therefore current today and outdated six days from now.
    const QByteArray der = TC::crl(ca, {7, 0x1234ABCD}, -2, 5);
    const RevocationList list = RevocationList::fromData(der);
    QVERIFY(list.isValid());
    QCOMPARE(list.issuer(), QStringLiteral("O=Test, CN=Plant CA"));
    QCOMPARE(list.issuerCommonName(), QStringLiteral("Plant CA"));
    QCOMPARE(list.revokedCount(), 2);
    // Serials are hex text filled up to whole bytes, so 7 becomes 07.
    QCOMPARE(list.revokedSerials(), (QSet<QString>{"07", "1234ABCD"}));
    QVERIFY(!list.isOutdatedAt(QDateTime::currentDateTimeUtc()));
    QVERIFY(list.isOutdatedAt(QDateTime::currentDateTimeUtc().addDays(6)));
    QCOMPARE(list.thumbprint(),
             QString(QCryptographicHash::hash(der, QCryptographicHash::Sha1).toHex().toUpper()));

    const CD caDetails = CD::fromData(TC::der(ca));
    QVERIFY(list.isSignedBy(caDetails));
    // Same name but another key: a matching issuer name is not enough, the signature has to fit.
    TC::Profile impostor = ca;
    impostor.keyIndex = 2;
    QVERIFY(!list.isSignedBy(CD::fromData(TC::der(impostor))));
    // This authority differs from ca in the name argument alone, so the name has to count as well.
    QVERIFY(!list.isSignedBy(CD::fromData(TC::der(TC::authority("Other CA", 1)))));

    QVERIFY(list.revokes(CD::fromData(TC::signedDer(leaf(7), ca))));
    QVERIFY(!list.revokes(CD::fromData(TC::signedDer(leaf(8), ca))));
    QVERIFY(!list.revokes(CD::fromData(TC::der(leaf(7))))); // same serial, other issuer

    QCOMPARE(RevocationList::fromData(TC::crlToPem(der)).der(), der);
    // The second list revokes nothing and still counts as a list.
    QCOMPARE(RevocationList::allFromData(TC::crlToPem(der) + TC::crlToPem(TC::crl(ca, {}))).size(),
             2);
    // A certificate is well-formed DER, but it must not pass for a revocation list.
    QVERIFY(!RevocationList::fromData(TC::der(ca)).isValid());
    QVERIFY(!RevocationList::fromData(der + "x").isValid());
}

void tst_CertificateDetails::chain_data()
{
    using V = CertificateChainVerifier;
    QTest::addColumn<QByteArray>("certificate");
    QTest::addColumn<QList<QByteArray>>("issuers");
    QTest::addColumn<QList<QByteArray>>("lists");
    QTest::addColumn<int>("status");
    // The common name of the certificate that caused the status; empty in the trusted rows. The
    // chain column runs from the server upwards and is empty for every failure.
    QTest::addColumn<QString>("concerned");
    QTest::addColumn<QStringList>("chain");

    using L = QList<QByteArray>;
    const TC::Profile root = TC::authority("Root", 1);
    const TC::Profile line = TC::authority("Line", 4);
    const QByteArray rootDer = TC::der(root);
    const QByteArray lineDer = TC::signedDer(line, root);
    QTest::newRow("signed by the root") << TC::signedDer(leaf(), root) << L{rootDer} << L{}
                                        << int(V::Trusted) << "" << QStringList{"Server", "Root"};
    // Serial 1 belongs neither to the server (5) nor to Line (104), so the list is present without
    // revoking either of them.
    QTest::newRow("through an intermediate, whole chain")
        << TC::signedDer(leaf(), line) << L{lineDer, rootDer} << L{TC::crl(root, {1})}
        << int(V::Trusted) << "" << QStringList{"Server", "Line", "Root"};
    // An issuer that was handed in is enough to end the chain, even if its own issuer is not
    // there.
    QTest::newRow("intermediate without its root")
        << TC::signedDer(leaf(), line) << L{lineDer} << L{} << int(V::Trusted) << ""
        << QStringList{"Server", "Line"};
    QTest::newRow("no issuer") << TC::signedDer(leaf(), root) << L{lineDer} << L{}
                               << int(V::NoIssuer) << "Server" << QStringList();
    QTest::newRow("self-signed") << TC::der(leaf()) << L{rootDer} << L{} << int(V::SelfSigned)
                                 << "Server" << QStringList();
    // Only the root has expired; the server certificate is still current, so the root is the one
    // reported.
    QTest::newRow("expired root") << TC::signedDer(leaf(), TC::authority("Root", 1, -30, -1))
                                  << L{TC::der(TC::authority("Root", 1, -30, -1))} << L{}
                                  << int(V::Expired) << "Root" << QStringList();
    TC::Profile old = leaf();
    old.toDays = -1;
    old.fromDays = -10;
    QTest::newRow("expired certificate") << TC::signedDer(old, root) << L{rootDer} << L{}
                                         << int(V::Expired) << "Server" << QStringList();
    QTest::newRow("revoked") << TC::signedDer(leaf(5), root) << L{rootDer} << L{TC::crl(root, {5})}
                             << int(V::Revoked) << "Server" << QStringList();
    // The list ran out ten days ago. Age does not cancel a revocation it contains.
    QTest::newRow("outdated list still revokes")
        << TC::signedDer(leaf(5), root) << L{rootDer} << L{TC::crl(root, {5}, -20, -10)}
        << int(V::Revoked) << "Server" << QStringList();
    // Carries the root's name but another key, so its list and its signatures look like the root's
    // until they are checked.
    TC::Profile impostor = root;
    impostor.keyIndex = 2;
    QTest::newRow("a list not signed by the issuer counts for nothing")
        << TC::signedDer(leaf(5), root) << L{rootDer} << L{TC::crl(impostor, {5})}
        << int(V::Trusted) << "" << QStringList{"Server", "Root"};
    // 104 is the serial of Line. The server's own serial is not listed, so the verifier has to
    // look at the issuers too.
    QTest::newRow("intermediate revoked")
        << TC::signedDer(leaf(), line) << L{lineDer, rootDer} << L{TC::crl(root, {104})}
        << int(V::Revoked) << "Line" << QStringList();
    // The issuer is found by name and its key does not fit, which must give BadSignature and not
    // NoIssuer.
    QTest::newRow("wrong signature") << TC::signedDer(leaf(), impostor) << L{rootDer} << L{}
                                     << int(V::BadSignature) << "Server" << QStringList();
}

void tst_CertificateDetails::chain()
{
    QFETCH(QByteArray, certificate);
    QFETCH(QList<QByteArray>, issuers);
    QFETCH(QList<QByteArray>, lists);
    QFETCH(int, status);
    QFETCH(QString, concerned);
    QFETCH(QStringList, chain);
    QList<CD> issuerDetails;
    for (const QByteArray& der : issuers)
        issuerDetails << CD::fromData(der);
    QList<RevocationList> listDetails;
    for (const QByteArray& der : lists)
        listDetails << RevocationList::fromData(der);
    const CertificateChainVerifier::Result result = CertificateChainVerifier::verify(
        CD::fromData(certificate), issuerDetails, listDetails, QDateTime::currentDateTimeUtc());
    QCOMPARE(int(result.status), status);
    // Rows without a concerned certificate leave this unchecked.
    if (!concerned.isEmpty())
        QCOMPARE(result.concerned.commonName(), concerned);
    QStringList names;
    for (const CD& d : result.chain)
        names << d.commonName();
    QCOMPARE(names, chain);
}

// The class is declared in a source file, so the moc output has to be included after it; without
// it the meta object would be missing at link time.
TRV_TEST_GUILESS_MAIN(tst_CertificateDetails)
#include "tst_certificatedetails.moc"
