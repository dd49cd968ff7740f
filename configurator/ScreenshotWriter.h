#ifndef SCREENSHOTWRITER_H
#define SCREENSHOTWRITER_H

#include <QCoreApplication>
#include <QString>

class QByteArray;
class QImage;

// Writes a window's picture as a PNG file. Qt's PNG writer tries every row
// filter on every row and converts pixel by pixel; for a window-sized picture
// that costs more than everything else a screenshot does. This one hands
// libpng whole RGB rows with one filter (Up: window pictures are mostly runs
// of equal rows) at zlib's quickest level. The pixels are the same, and so is
// the resolution (pHYs) Qt would write.
class ScreenshotWriter
{
    Q_DECLARE_TR_FUNCTIONS(ScreenshotWriter)
public:
    // The PNG bytes of image; false with a reason when it cannot be encoded.
    static bool encode(const QImage& image, QByteArray* png, QString* error);
    // encode(), then the file replaced as a whole (never left half-written).
    static bool write(const QImage& image, const QString& path, QString* error);
};

#endif // SCREENSHOTWRITER_H
