/*
 * Keeps one test's machine inside a temporary folder: the configurations, the common files, the
 * discovery server's settings and the generator's temporary stores. startPlugin points the host
 * object and two environment variables there before it initialises the plug-in, so the plug-in
 * meets these paths from the start. The other methods work on the members it fills and need it to
 * have run first. stopPlugin deletes the objects and the folder and sets their pointers back to
 * null.
 */
#include "PluginFixture.h"

#include <UAServerGlobals.h>
#include <UAServerSection.h>

#include "StandInGenerator.h"
#include "TestCertificates.h"

#include <QDir>
#include <QFileInfo>
#include <QWidget>

void PluginFixture::startPlugin()
{
    m_dir = new QTemporaryDir;
    // The fixture object outlives a single test row, so host and document start afresh here; a
    // silentSave left true by one row would otherwise reach the next.
    m_core = TestCoreInterface();
    m_core.configurationsFolder = m_dir->filePath("configs");
    QDir().mkpath(configFolder());
    m_common = m_dir->filePath("common");
    StandInGenerator::install(m_common, StandInGenerator::Issues);
    qputenv("ALLUSERSPROFILE", m_dir->filePath("allusers").toLocal8Bit());
    // The generator's private stores of this test, apart from everyone else's.
    QDir().mkpath(m_dir->filePath("tmp"));
    qputenv("TMPDIR", m_dir->filePath("tmp").toLocal8Bit());
    m_doc = QDomDocument();
    m_doc.setContent(QStringLiteral("<TRVConfiguration/>"));
    m_boxes = new RecordingMessagePresenter;
    m_plugin = new TRV_CFG_DestUAServerPluginClass;
    static_cast<TRV_CFG_PluginInterface*>(m_plugin)->initialize(nullptr, &m_core);
}

void PluginFixture::installDiscoveryServer()
{
    TestCertificates::Profile spec;
    spec.commonName = QStringLiteral("UA Local Discovery Server");
    spec.applicationUri = QStringLiteral("urn:lds-host:UA:LDS");
    QDir().mkpath(m_dir->filePath("lds/own"));
    QDir().mkpath(discoveryTrustList());
    TestCertificates::write(m_dir->filePath("lds/own/lds.der"), TestCertificates::der(spec));
    const QString ini = m_dir->filePath("allusers/OPC Foundation/UA/Discovery/ualds.ini");
    QDir().mkpath(QFileInfo(ini).absolutePath());
    TestCertificates::write(ini, QStringLiteral("[PKI]\nCertificateFile=%1\nTrustListPath=%2\n")
                                     .arg(m_dir->filePath("lds/own/lds.der"), discoveryTrustList())
                                     .toUtf8());
}

QStringList PluginFixture::discoveryTrusts() const
{
    return QDir(m_dir->filePath("lds/trusted")).entryList(QDir::Files, QDir::Name);
}

void PluginFixture::stopPlugin()
{
    // The page goes first, while the plug-in that hands it out still exists.
    delete static_cast<TRV_CFG_PluginInterface*>(m_plugin)->getWidget();
    delete m_plugin;
    m_plugin = nullptr;
    delete m_boxes;
    m_boxes = nullptr;
    delete m_dir;
    m_dir = nullptr;
    qunsetenv("TMPDIR");
}

TestCertificates::Profile PluginFixture::fittingSpec() const
{
    TestCertificates::Profile spec;
    spec.commonName = QStringLiteral("Line_3");
    spec.applicationUri =
        UAServerSection::applicationUri(g_localHostName, QStringLiteral("Line_3"));
    spec.dnsNames = QStringList{g_localHostName};
    spec.toDays = 400;
    return spec;
}

QList<RecordingMessagePresenter::Box> PluginFixture::boxesOf(int kind) const
{
    QList<RecordingMessagePresenter::Box> boxes;
    for (const RecordingMessagePresenter::Box& box : m_boxes->boxes) {
        // The notice is told from other warnings by its text. With one notice and one other
        // warning recorded, Warning and IssueNotice each give one box, so a test can count either
        // without the other.
        const bool notice = box.kind == CfgMessagePresenter::Warning &&
                            box.text.contains("A new application certificate was issued");
        if (kind == IssueNotice ? notice : (box.kind == kind && !notice))
            boxes << box;
    }
    return boxes;
}
