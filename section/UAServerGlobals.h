#ifndef UASERVERGLOBALS_H
#define UASERVERGLOBALS_H

#include <QDomElement>
#include <QString>

// Process-wide values of the plug-in library, written only from the GUI thread.

// The local machine's host name, looked up once when the library is loaded.
extern QString g_localHostName;
// The translated display name; empty until a language was set.
extern QString g_displayName;
// True when the user set an endpoint host other than the local machine's. A
// mirror of the loaded section's flag for callers outside the plug-in; the
// plug-in itself asks the section (UAServerSection::followsThisComputer).
extern bool g_hostNameManuallyChanged;
// Sets the mirror from the section; the plug-in calls it whenever the flag
// may have changed.
void mirrorHostNameManuallyChanged(const QDomElement& root);

#endif // UASERVERGLOBALS_H
