// libFuzzer target: the whole way a configuration document takes, short of
// the certificate generator. The configurator's reader (streaming check and
// parse), the plug-in's loadConfigurationForRenewal (which issues nothing),
// the page filled from the section, its hiding and closing, and the writer,
// whose output must read back as the same tree and give the same bytes
// again: with the source the document was read from (what nobody changed
// keeps its bytes) and without it (every node written anew). Anything else
// aborts, and libFuzzer keeps the input.
#include "ConfigurationReader.h"
#include "ConfigurationSerializer.h"
#include "ConfigurationStore.h"
#include "RecordingMessagePresenter.h"
#include "TestCoreInterface.h"

#include <TRV_CFG_DestUAServerPluginClass.h>

#include <QApplication>
#include <QDomDocument>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Host
{
    QTemporaryDir configurations;
    TestCoreInterface core;
    // Answers every box with its default button.
    RecordingMessagePresenter boxes;
    TRV_CFG_DestUAServerPluginClass plugin;
    // The plug-in and its page keep the last document they were given; this
    // one takes its place after each input, so that an input frees what it
    // allocates and libFuzzer's leak check runs only where something leaks.
    QDomDocument resting;
};

Host* host = nullptr;

void rest()
{
    QDomDocument document;
    document.setContent(QByteArray("<TRVConfiguration/>"));
    host->plugin.loadConfigurationForRenewal(&document);
    host->plugin.closeConfiguration();
    host->resting = document;
    // Showing and hiding the page queue window system events, which only
    // processEvents hands out; left alone they pile up.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    host->boxes.clear();
}

[[noreturn]] void broken(const char* what, const QString& detail, const QByteArray& written)
{
    std::fprintf(stderr, "fuzz_configuration: %s: %s\n--- written ---\n%s\n--- end ---\n", what,
                 qPrintable(detail), written.left(4096).constData());
    std::abort();
}

} // namespace

// The plug-in's images, as its module would bring them. The macro needs the
// global namespace and C++ linkage.
static void initResources()
{
    Q_INIT_RESOURCE(DestUAServer);
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to both for its lifetime.
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    (void)argc;
    new QApplication(qtArgc, qtArgv);
    initResources();
    host = new Host;
    host->core.configurationsFolder = host->configurations.path();
    host->core.configurationName = QStringLiteral("Plant");
    host->plugin.initialize(nullptr, &host->core);
    host->plugin.getWidget();
    // The first showing loads fonts and styles once for the whole run; the
    // per-input leak check then sees only what an input itself leaves.
    host->plugin.showPage(nullptr);
    host->plugin.hidePage();
    rest();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > size_t(ConfigurationReader::MaxBytes))
        return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QDomDocument document;
    ConfigurationSource source;
    QString error;
    if (!ConfigurationReader::parse(bytes, &document, &error, QStringLiteral("input"),
                                    ConfigurationReader::MaxBytes, &source))
        return 0;

    // The configurator hands the plug-in only its own documents.
    if (document.documentElement().tagName() == QLatin1String(ConfigurationStore::RootElement)) {
        if (host->plugin.loadConfigurationForRenewal(&document) == TRV_CFG_S_OK) {
            host->plugin.showPage(nullptr);
            host->plugin.hidePage();
            host->plugin.closeConfiguration();
            host->plugin.hidePage();
        }
        rest();
    }

    for (const ConfigurationSource& from : {source, ConfigurationSource()}) {
        QByteArray written;
        if (!ConfigurationSerializer::toXml(document, &written, &error, from))
            broken("a document that was read cannot be written", error, QByteArray());
        QDomDocument back;
        ConfigurationSource backSource;
        if (!ConfigurationReader::parse(written, &back, &error, QStringLiteral("output"), -1,
                                        &backSource))
            broken("the written document does not read back", error, written);
        if (!ConfigurationSerializer::sameContent(document, back, &error))
            broken("the written document reads back as another tree", error, written);
        QByteArray again;
        if (!ConfigurationSerializer::toXml(back, &again, &error,
                                            from.isNull() ? from : backSource) ||
            again != written)
            broken("writing the document read back gives other bytes", error, written);
    }
    return 0;
}
