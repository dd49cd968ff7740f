/*
 * Defines the process-wide values; static initialisers in other source files cannot rely on the
 * host name being set yet.
 */
#include "UAServerGlobals.h"

#include <HostNames.h>

QString g_localHostName = HostNames::localHostName();
QString g_displayName;
bool g_hostNameManuallyChanged = false;
