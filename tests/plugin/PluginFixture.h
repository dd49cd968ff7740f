#ifndef PLUGINFIXTURE_H
#define PLUGINFIXTURE_H

#include <TRV_CFG_DestUAServerPluginClass.h>

#include "RecordingMessagePresenter.h"
#include "TestCertificates.h"
#include "TestCoreInterface.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A plug-in object initialised with a test host whose configurations folder
// holds the configuration "Plant", a stand-in generator that issues files, no
// discovery server, and message boxes recorded instead of shown.
class PluginFixture
{
protected:
    void startPlugin();
    void stopPlugin();
    QString configFolder() const { return m_core.configurationsFolder + "/Plant"; }
    // A discovery server of the test: its settings, its certificate
    // (lds/own/lds.der) and its trust list (lds/trusted).
    void installDiscoveryServer();
    QString discoveryTrustList() const { return m_dir->filePath("lds/trusted"); }
    // The names in the discovery server's trust list.
    QStringList discoveryTrusts() const;
    // A certificate that fits the section of the configuration "Plant" as
    // the tests set it up (server Line_3 on this computer), for 400 days.
    TestCertificates::Profile fittingSpec() const;
    // The boxes of one kind. The notice that a new certificate was issued
    // is a warning box; here it counts as a kind of its own.
    static constexpr int IssueNotice = -1;
    QList<RecordingMessagePresenter::Box> boxesOf(int kind) const;

    QTemporaryDir* m_dir = nullptr;
    TestCoreInterface m_core;
    QDomDocument m_doc;
    TRV_CFG_DestUAServerPluginClass* m_plugin = nullptr;
    RecordingMessagePresenter* m_boxes = nullptr;
    QString m_common;
};

#endif // PLUGINFIXTURE_H
