#ifndef DIALOGPICTURES_H
#define DIALOGPICTURES_H

#include <QString>

// Renders each advanced dialog, filled from an example section, into
// outFolder as <dialog>_<suffix>.png.
void renderDialogPictures(const QString& outFolder, const QString& suffix);

#endif // DIALOGPICTURES_H
