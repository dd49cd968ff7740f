#ifndef TESTCOREINTERFACE_H
#define TESTCOREINTERFACE_H

#include "TRV_CFG_CoreInterface.h"

#include <QString>

// A host core interface for the tests: answers from its public fields and
// counts modified notifications.
class TestCoreInterface : public TRV_CFG_CoreInterface
{
public:
    QString configurationName = QStringLiteral("Plant");
    QString configurationsFolder;
    bool silentSave = false;
    int defaultPort = 4840;
    QString browseStartDirectory;
    int browseStartResult = 1; // non-zero: no start directory
    int notifications = 0;

    TRV_CFG_Result notifyConfigurationChanged() override;
    TRV_CFG_Result getConfigurationName(QString& name) override;
    TRV_CFG_Result getSilentSave(bool* silent) override;
    TRV_CFG_Result getIntegerSetting(int key, int* value) override;
    TRV_CFG_Result getConfigurationsFolder(QString& folder) override;
    int getBrowseStartDirectory(QString& directory) override;

    TRV_CFG_CORE_IMPLEMENT_RESERVED
};

#endif // TESTCOREINTERFACE_H
