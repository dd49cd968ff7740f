// What the configuration check's card and certificate items read of a
// certificate and its key.
#include <CertificateDetails.h>
#include <CertificatePairCheck.h>

#include <QCryptographicHash>

#include <QtTest>
#include <TestCertificates.h>
#include <TestMessages.h>

// Feeds certificates generated by TestCertificates to CertificateDetails and compares the subject
// and thumbprints it reads with values worked out separately. A second part hands a key, a
// password and a certificate to CertificatePairCheck and checks both the answer and the reason
// text. Qt Test calls a _data slot before the slot of the same name and runs that slot once per
// row, so the columns must have the names and types that QFETCH asks for.
class tst_CertificateReading : public QObject
{
    Q_OBJECT

private slots:
    void subjectInTheCertificatesOrder_data();
    void subjectInTheCertificatesOrder();
    void thumbprintSha256();
    void nothingOfWhatIsNoCertificate();
    void keyOpensAndKeyMatches_data();
    void keyOpensAndKeyMatches();
};

void tst_CertificateReading::subjectInTheCertificatesOrder_data()
{
    QTest::addColumn<QString>("commonName");
    QTest::addColumn<bool>("pem");
    QTest::newRow("DER") << "Line_3" << false;
    QTest::newRow("PEM") << "Line_3" << true;
    // Shown as written, not escaped to \XX.
    QTest::newRow("umlauts") << QStringLiteral("Abfüllung Süd") << false;
}

void tst_CertificateReading::subjectInTheCertificatesOrder()
{
    QFETCH(QString, commonName);
    QFETCH(bool, pem);
    TestCertificates::Profile spec;
    spec.commonName = commonName;
    const CertificateDetails details = CertificateDetails::fromData(
        pem ? TestCertificates::pem(spec) : TestCertificates::der(spec));
    QVERIFY(details.isCertificate());
    // O is expected before CN, so a subject read back to front fails here.
    QCOMPARE(details.subject(), QStringLiteral("O=Test, CN=") + commonName);
}

void tst_CertificateReading::thumbprintSha256()
{
    // The expected digest is taken over the whole DER encoding, byte for byte.
    const QByteArray der = TestCertificates::der(TestCertificates::Profile());
    const CertificateDetails details = CertificateDetails::fromData(der);
    QCOMPARE(details.thumbprintSha256(),
             QString::fromLatin1(QCryptographicHash::hash(der, QCryptographicHash::Sha256).toHex())
                 .toUpper());
    // SHA-256 gives 32 bytes at two hex digits each, hence 64; the other thumbprint's 40 digits
    // stand for 20 bytes.
    QCOMPARE(details.thumbprintSha256().size(), 64);
    QCOMPARE(details.thumbprint().size(), 40);
}

void tst_CertificateReading::nothingOfWhatIsNoCertificate()
{
    const CertificateDetails details = CertificateDetails::fromData("not a certificate");
    QVERIFY(!details.isCertificate());
    QVERIFY(details.subject().isEmpty());
    QVERIFY(details.thumbprintSha256().isEmpty());
}

void tst_CertificateReading::keyOpensAndKeyMatches_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("otherKey");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("matches");
    QTest::newRow("its key, its password") << "secret" << false << true << true;
    QTest::newRow("its key, another password") << "wrong" << false << false << false;
    QTest::newRow("another key") << "secret" << true << true << false;
}

void tst_CertificateReading::keyOpensAndKeyMatches()
{
    QFETCH(QString, password);
    QFETCH(bool, otherKey);
    QFETCH(bool, opens);
    QFETCH(bool, matches);
    TestCertificates::Profile spec;
    const TestCertificates::Pair pair = TestCertificates::pair(spec, QStringLiteral("secret"));
    // The first pair is already made, so the new size affects just the second one. With the size
    // unchanged, "another key" would get the same key and match.
    spec.keyBits = 1024; // the tests' keys are one per size
    const QByteArray key =
        otherKey ? TestCertificates::pair(spec, QStringLiteral("secret")).key : pair.key;

    QString reason;
    QCOMPARE(CertificatePairCheck::keyOpens(key, password, &reason), opens);
    // A reason is expected exactly when the answer is no.
    QCOMPARE(reason.isEmpty(), opens);
    // Without this, the reason a wrong password left in the first call would also pass for one
    // from the second.
    reason.clear();
    QCOMPARE(CertificatePairCheck::keyMatches(key, password, pair.certificate, &reason), matches);
    QCOMPARE(reason.isEmpty(), matches);
    // Neither ever shows the password.
    QVERIFY(!reason.contains(password));
}

TRV_TEST_GUILESS_MAIN(tst_CertificateReading)
#include "tst_certificatereading.moc"
