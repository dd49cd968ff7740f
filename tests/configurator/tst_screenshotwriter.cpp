// The screenshot's PNG encoder: the pixels and the resolution Qt's own writer
// would keep, and a file that is either the new picture or the old one.
#include "FailingWrites.h"

#include <ScreenshotWriter.h>
#include <TestFiles.h>
#include <TestMessages.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

// A picture with what a window has: flat runs, edges, text-like noise.
QImage windowLike(QSize size, QImage::Format format)
{
    QImage image(size, format);
    image.fill(QColor(0xde, 0xea, 0xf2));
    QPainter painter(&image);
    // Dividing a QSize rounds, so the dark corner of a 333 x 7 picture is 167 x 4, and it covers a
    // 1 x 1 picture whole.
    painter.fillRect(QRect(QPoint(0, 0), size / 2), QColor(30, 60, 90));
    painter.setPen(Qt::black);
    painter.drawRect(QRect(QPoint(2, 2), size - QSize(5, 5)));
    painter.end();
    // The fixed seed repeats the same random sequence on each run, so a failure can be reproduced.
    QRandomGenerator random(7);
    // One dot for every 16 pixels, and dots may fall on the same place: 640 x 480 gets 19200, 1 x
    // 1 gets none.
    for (int i = 0; i < size.width() * size.height() / 16; ++i)
        image.setPixelColor(random.bounded(size.width()), random.bounded(size.height()),
                            QColor::fromRgb(random.generate()));
    return image;
}

QImage decoded(const QByteArray& png)
{
    // QImage's comparison also looks at the format, so both sides are brought to ARGB32 before
    // their pixels are compared.
    return QImage::fromData(png, "PNG").convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class tst_ScreenshotWriter : public QObject
{
    Q_OBJECT

private slots:
    void keepsPixelsAndResolution_data();
    void keepsPixelsAndResolution();
    void refusesWhatItCannotWrite();
    void fullDiskKeepsTheOldFile();
};

void tst_ScreenshotWriter::keepsPixelsAndResolution_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<bool>("alpha"); // written with its alpha channel

    QImage window = windowLike({1196, 922}, QImage::Format_RGB32);
    QTest::newRow("window, 96 dpi") << window << false;
    QImage odd = windowLike({333, 7}, QImage::Format_RGB32);
    // 4724 dots per metre is about 120 dpi and 3780 about 96; two different values show up an
    // encoder that swaps the axes.
    odd.setDotsPerMeterX(4724);
    odd.setDotsPerMeterY(3780);
    QTest::newRow("odd width, 120 x 96 dpi") << odd << false;
    QTest::newRow("one pixel") << windowLike({1, 1}, QImage::Format_RGB32) << false;
    QImage translucent = windowLike({64, 48}, QImage::Format_ARGB32);
    // Row 10 runs from alpha 0 at x = 0 to 252 at x = 63; the rest of the picture is opaque.
    for (int x = 0; x < 64; ++x)
        translucent.setPixelColor(x, 10, QColor(200, 100, 50, x * 4));
    QTest::newRow("transparent pixels") << translucent << true;
    QTest::newRow("16-bit colour") << windowLike({40, 30}, QImage::Format_RGB16) << false;
}

void tst_ScreenshotWriter::keepsPixelsAndResolution()
{
    QFETCH(QImage, image);
    QFETCH(bool, alpha);

    QByteArray png;
    QString error;
    QVERIFY2(ScreenshotWriter::encode(image, &png, &error), qPrintable(error));
    // Read without decoded(), whose conversion to ARGB32 would give every picture an alpha
    // channel.
    const QImage read = QImage::fromData(png, "PNG");
    QVERIFY(!read.isNull());
    QCOMPARE(read.hasAlphaChannel(), alpha);
    QCOMPARE(read.dotsPerMeterX(), image.dotsPerMeterX());
    QCOMPARE(read.dotsPerMeterY(), image.dotsPerMeterY());

    // What Qt's own writer keeps of the same picture.
    QByteArray qtPng;
    QBuffer buffer(&qtPng);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(image.save(&buffer, "PNG"));
    // The pixels are compared, not the bytes: two encoders may compress the same picture
    // differently.
    QCOMPARE(decoded(png), decoded(qtPng));
}

void tst_ScreenshotWriter::refusesWhatItCannotWrite()
{
    QByteArray png;
    QString error;
    QVERIFY(!ScreenshotWriter::encode(QImage(), &png, &error));
    QCOMPARE(error, QStringLiteral("There is no picture to write."));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Cleared, so that the message of the first refusal cannot satisfy the check of the second.
    error.clear();
    const QString inMissingFolder = dir.filePath("missing/shot.png");
    QVERIFY(!ScreenshotWriter::write(windowLike({8, 8}, QImage::Format_RGB32), inMissingFolder,
                                     &error));
    QVERIFY2(!error.isEmpty(), "a refusal names its reason");
    QVERIFY(!QFile::exists(inMissingFolder));
}

void tst_ScreenshotWriter::fullDiskKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath("shot.png");
    QVERIFY(TestFiles::write(file, "the old picture"));
    QString error;
    {
        FailingWrites full(4096, ENOSPC);
        QVERIFY(
            !ScreenshotWriter::write(windowLike({640, 480}, QImage::Format_RGB32), file, &error));
        // Shows that a write did fail, so the refusal above has the cause this test is about.
        QVERIFY(full.failures() > 0);
    }
    QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(error));
    QCOMPARE(TestFiles::read(file), QByteArray("the old picture"));
    // The old picture is the one entry left: no half-written or temporary file stays beside it.
    QCOMPARE(TestFiles::entries(dir.path()), QStringList{"shot.png"});
}

TRV_TEST_MAIN(tst_ScreenshotWriter)
#include "tst_screenshotwriter.moc"
