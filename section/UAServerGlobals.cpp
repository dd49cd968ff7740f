#include "UAServerGlobals.h"

#include <QHostInfo>

QString g_localHostName = QHostInfo::localHostName();
QString g_displayName;
bool g_hostNameManuallyChanged = false;
