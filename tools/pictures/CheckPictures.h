#ifndef CHECKPICTURES_H
#define CHECKPICTURES_H

#include <QString>

// Renders the configurator's check report of an example configuration (a
// certificate issued by the build's generator, a stand-in discovery server)
// into outFolder as CheckReportDialog_<suffix>.png (the items) and
// CheckReportDialog_card_<suffix>.png (the end: the connection card). False
// when it could not.
bool renderCheckPictures(const QString& outFolder, const QString& suffix);

#endif // CHECKPICTURES_H
