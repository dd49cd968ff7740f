/*
 * Turns a QImage into PNG bytes with libpng and saves them to a file. encode() converts the
 * picture to 8-bit RGB or RGBA rows and encodeRows() passes them to libpng, whose callbacks append
 * the stream to one byte array and an error text to another. An error inside libpng jumps back
 * into encodeRows(), so the objects that own memory live in encode().
 */
#include "ScreenshotWriter.h"

#include <SafeFile.h>

#include <QByteArray>
#include <QImage>

#include <csetjmp>

#include <png.h>

namespace {

void append(png_structp png, png_bytep data, png_size_t size)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    // libpng returns through the jump buffer; the message goes to its caller.
    static_cast<QByteArray*>(png_get_error_ptr(png))->append(message);
    // libpng's error handler must not return. The jump lands in the setjmp branch of encodeRows(),
    // which then sees 1.
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Between setjmp and a jump back only plain values live here: a jump skips
// destructors. Everything that owns memory belongs to the caller.
bool encodeRows(const QImage& rows, bool alpha, QByteArray* out, QByteArray* failure)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, failure, onError, onWarning);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp gives 0 on the first pass and the jump's value after an error, when both structs are
    // freed here. It has to come before the libpng calls below, since each of them may jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append, flushNothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width()),
                 static_cast<png_uint_32>(rows.height()), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rows.dotsPerMeterX() > 0 && rows.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(rows.dotsPerMeterX()),
                     static_cast<png_uint_32>(rows.dotsPerMeterY()), PNG_RESOLUTION_METER);
    // Up stores the difference from the row above: a row 10 20 30 below an equal one becomes 0 0
    // 0, which even the quickest zlib level packs well.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    // QImage pads its scan lines to four bytes, so a row of 5 RGB pixels takes 16 bytes. libpng
    // reads only the 15 that the header's width calls for.
    for (int y = 0; y < rows.height(); ++y)
        png_write_row(png, rows.constScanLine(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool ScreenshotWriter::encode(const QImage& image, QByteArray* png, QString* error)
{
    if (image.isNull()) {
        *error = tr("There is no picture to write.");
        return false;
    }
    // A window is opaque; a picture with transparent pixels keeps them.
    const bool alpha = image.hasAlphaChannel();
    const QImage rows =
        image.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (rows.isNull()) {
        *error = tr("There is not enough memory to convert the picture.");
        return false;
    }
    QByteArray encoded;
    // Room for the unfiltered rows: the stream is smaller, so it never moves.
    encoded.reserve(static_cast<int>(qMin<qint64>(rows.sizeInBytes() + 4096, INT_MAX / 2)));
    QByteArray failure;
    // An empty text means that encodeRows() gave up without a libpng message, as it does when a
    // struct cannot be created.
    if (!encodeRows(rows, alpha, &encoded, &failure)) {
        *error =
            failure.isEmpty()
                ? tr("There is not enough memory to encode the picture.")
                : tr("The picture cannot be encoded as PNG: %1").arg(QString::fromLatin1(failure));
        return false;
    }
    *png = encoded;
    return true;
}

bool ScreenshotWriter::write(const QImage& image, const QString& path, QString* error)
{
    QByteArray png;
    // A failed encoding stops here, before the file is touched.
    return encode(image, &png, error) && SafeFile::write(path, png, SafeFile::Shared, error);
}
