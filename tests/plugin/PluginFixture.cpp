#include "PluginFixture.h"

#include "StandInGenerator.h"

#include <QDir>
#include <QWidget>

void PluginFixture::startPlugin()
{
    m_dir = new QTemporaryDir;
    m_core = TestCoreInterface();
    m_core.configurationsFolder = m_dir->filePath("configs");
    QDir().mkpath(configFolder());
    m_common = m_dir->filePath("common");
    StandInGenerator::install(m_common, StandInGenerator::Issues);
    qputenv("ALLUSERSPROFILE", m_dir->filePath("allusers").toLocal8Bit());
    m_doc = QDomDocument();
    m_doc.setContent(QStringLiteral("<TRVConfiguration/>"));
    m_boxes = new RecordingMessagePresenter;
    m_plugin = new TRV_CFG_DestUAServerPluginClass;
    static_cast<TRV_CFG_PluginInterface*>(m_plugin)->initialize(nullptr, &m_core);
}

void PluginFixture::stopPlugin()
{
    delete static_cast<TRV_CFG_PluginInterface*>(m_plugin)->getWidget();
    delete m_plugin;
    m_plugin = nullptr;
    delete m_boxes;
    m_boxes = nullptr;
    delete m_dir;
    m_dir = nullptr;
}
