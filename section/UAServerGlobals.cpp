/*
 * Defines the shared host and display values and refreshes the host flag from a document on
 * request.
 */
#include "UAServerGlobals.h"

#include "UAServerSection.h"

#include <HostNames.h>

QString g_localHostName = HostNames::localHostName();
QString g_displayName;
bool g_hostNameManuallyChanged = false;

void mirrorHostNameManuallyChanged(const QDomElement& root)
{
    g_hostNameManuallyChanged = UAServerSection::hostNameManuallyChanged(root);
}
