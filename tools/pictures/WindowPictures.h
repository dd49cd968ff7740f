#ifndef WINDOWPICTURES_H
#define WINDOWPICTURES_H

#include <QString>

// Renders the configurator's window as a user meets it, with the built
// plug-in: empty, with the shipped example open, its File > New and File >
// Rename dialogs and its question about unsaved changes, into outFolder as
// Configurator_<what>_<language>.png. False when it could not.
bool renderWindowPictures(const QString& outFolder, const QString& language);

#endif // WINDOWPICTURES_H
