#ifndef UASERVERGLOBALS_H
#define UASERVERGLOBALS_H

#include <QString>

// Process-wide values of the plug-in library, written only from the GUI thread.

// The local machine's host name, looked up once when the library is loaded.
extern QString g_localHostName;
// The translated display name; empty until a language was set.
extern QString g_displayName;
// True when the user set an endpoint host other than the local machine's.
extern bool g_hostNameManuallyChanged;

#endif // UASERVERGLOBALS_H
