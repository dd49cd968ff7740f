#ifndef HELPPICTURES_H
#define HELPPICTURES_H

#include <QString>

// Renders the help window on a few of its pages (the contents, a dialog's
// page, the client errors with a search over all pages) into outFolder as
// HelpWindow_<page>_<suffix>.png.
bool renderHelpPictures(const QString& outFolder, const QString& suffix);

#endif // HELPPICTURES_H
