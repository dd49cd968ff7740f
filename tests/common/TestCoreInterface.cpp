/*
 * Gives the code under test a host whose answers a test sets beforehand through public fields; 0
 * is the result of a call that succeeds.
 */
#include "TestCoreInterface.h"

TRV_CFG_Result TestCoreInterface::notifyConfigurationChanged()
{
    ++notifications;
    return 0;
}

TRV_CFG_Result TestCoreInterface::getConfigurationName(QString& name)
{
    name = configurationName;
    return 0;
}

TRV_CFG_Result TestCoreInterface::getSilentSave(bool* silent)
{
    *silent = silentSave;
    return 0;
}

TRV_CFG_Result TestCoreInterface::getIntegerSetting(int key, int* value)
{
    // Other keys fail and leave value unwritten.
    if (key != TRV_CFG_SETTING_DEFAULT_UA_PORT)
        return 0x80400000u;
    *value = defaultPort;
    return 0;
}

TRV_CFG_Result TestCoreInterface::getConfigurationsFolder(QString& folder)
{
    folder = configurationsFolder;
    return 0;
}

int TestCoreInterface::getBrowseStartDirectory(QString& directory)
{
    // directory is written only when the preset result is 0.
    if (browseStartResult == 0)
        directory = browseStartDirectory;
    return browseStartResult;
}
