#ifndef PAGEPICTURES_H
#define PAGEPICTURES_H

#include <QString>

// Renders the configuration page, filled from an example section, into
// outFolder as page_<suffix>_enabled.png and page_<suffix>_disabled.png.
// False when a file could not be written.
bool renderPagePictures(const QString& outFolder, const QString& suffix);

#endif // PAGEPICTURES_H
