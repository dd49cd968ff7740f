// The plug-in as the configurator meets it: the real library loaded with
// QPluginLoader.
#include "TRV_CFG_CoreInterface.h"
#include "TRV_CFG_PluginInterface.h"

#include <QCoreApplication>
#include <QDomNode>
#include <QIcon>
#include <QJsonArray>
#include <QLibrary>
#include <QPluginLoader>
#include <QtTest>
#include <TestMessages.h>

#include <cstdint>
#include <cstring>

namespace {

// When the variable is unset the path becomes "/TRV_DD_UAServer.so"; initTestCase() then stops the
// run and prints the path it tried.
QString pluginPath()
{
    return qEnvironmentVariable("TRV_PLUGIN_DIR") + QStringLiteral("/TRV_DD_UAServer.so");
}

#if defined(__GNUC__) && !defined(_WIN32)
// Itanium C++ ABI: a pointer to a virtual member function holds 1 + the byte
// offset of its entry in the table of virtual operations.
template <typename PMF> std::ptrdiff_t vtableIndex(PMF pmf)
{
    // Mirrors the two words of a member function pointer under this ABI: the function word and the
    // adjustment of the object pointer.
    struct
    {
        std::uintptr_t ptr;
        std::ptrdiff_t adj;
    } raw;
    static_assert(sizeof(pmf) == sizeof(raw), "Itanium member function pointer");
    // Copies the bytes because a member function pointer cannot be cast to an integer.
    std::memcpy(&raw, &pmf, sizeof raw);
    // With 8-byte pointers, a stored value of 33 gives (33 - 1) / 8 = 4, the fifth entry. A
    // non-virtual function stores its address instead, so the result means something only for
    // virtual ones.
    return std::ptrdiff_t((raw.ptr - 1) / sizeof(void*));
}
#endif

} // namespace

// Checks the built library from the outside: its metadata, the casts its object answers, its fixed
// identity values, its language switching and the order of its virtual functions. The tests share
// one loader and therefore one plug-in object, and there is no per-test reset, so a language set
// in one test is still set in the next. Qt Test runs the functions in the order they are declared,
// and some rely on it: the metadata is read before anything loads the library, and the
// untranslated texts are checked before a language is chosen.
class tst_PluginInterface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void metadataWithoutLoading();
    void interfaceCasts_data();
    void interfaceCasts();
    void instanceIsShared();
    void identity();
    void unsupportedSlots();
    void setLanguage();
    void missingLanguageFile();
    void pluginSlotPositions();
    void coreSlotPositions();

private:
    QPluginLoader m_loader;
    // instance() loads the library on first use and creates a new object if the previous one was
    // deleted. Fetch the pointer again after a delete; an older one dangles. The result is null
    // when loading or the cast fails.
    TRV_CFG_PluginInterface* plugin()
    {
        return qobject_cast<TRV_CFG_PluginInterface*>(m_loader.instance());
    }
};

void tst_PluginInterface::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip the remaining tests, so a wrong path is
    // reported once instead of in every test.
    QVERIFY2(QFile::exists(pluginPath()), qPrintable(pluginPath()));
    m_loader.setFileName(pluginPath());
}

void tst_PluginInterface::metadataWithoutLoading()
{
    // metaData() reads the information embedded in the file without running plug-in code.
    // initTestCase() only sets a file name, so the library is still unloaded at this point.
    QPluginLoader loader(pluginPath());
    const QJsonObject meta = loader.metaData();
    QVERIFY(!loader.isLoaded());
    QCOMPARE(meta.value("IID").toString(), QStringLiteral("TRV_DD_UAServer"));
    QCOMPARE(meta.value("className").toString(), QStringLiteral("TRV_CFG_DestUAServerPluginClass"));
    QCOMPARE(meta.value("MetaData").toObject().value("Keys").toArray(),
             QJsonArray{QStringLiteral("TRMax")});
    // moc records how the plug-in was built; a host built the same way loads it.
#ifdef QT_NO_DEBUG
    const bool debugBuild = false;
#else
    // The expected value is this test's own build mode, so the test and the plug-in must both be
    // debug or both be release builds.
    const bool debugBuild = true;
#endif
    QCOMPARE(meta.value("debug").toBool(), debugBuild);
}

void tst_PluginInterface::interfaceCasts_data()
{
    QTest::addColumn<QByteArray>("name");
    // Tells which address the cast must give: true for the interface part of the object, false for
    // the QObject itself.
    QTest::addColumn<bool>("interface");
    QTest::newRow("interface id") << QByteArray("Brantel.TRVConfigurator.PluginInterface") << true;
    QTest::newRow("interface class") << QByteArray("TRV_CFG_PluginInterface") << true;
    QTest::newRow("own class") << QByteArray("TRV_CFG_DestUAServerPluginClass") << false;
}

void tst_PluginInterface::interfaceCasts()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, interface);
    QObject* object = m_loader.instance();
    QVERIFY(object);
    void* cast = object->qt_metacast(name.constData());
    QVERIFY(cast);
    // With several base classes the interface part can lie at another address than the QObject.
    // Mixing the two up behind a void pointer would make the host call through the wrong table, so
    // the rows compare exact addresses.
    if (interface)
        QCOMPARE(cast, static_cast<void*>(plugin()));
    else
        QCOMPARE(cast, static_cast<void*>(object));
    // An unknown name must give null, otherwise qobject_cast would accept interfaces the object
    // does not have.
    QVERIFY(!object->qt_metacast("SomethingElse"));
    QCOMPARE(object->qt_metacast("QObject"), static_cast<void*>(object));
}

void tst_PluginInterface::instanceIsShared()
{
    QLibrary library(pluginPath());
    using Instance = QObject* (*)();
    // This is the entry point Qt's plug-in macros export. Calling it directly shows that the
    // shared object comes from the library itself and not from caching in QPluginLoader.
    auto instance = reinterpret_cast<Instance>(library.resolve("qt_plugin_instance"));
    QVERIFY(instance);
    QObject* first = instance();
    QCOMPARE(instance(), first);
    QCOMPARE(m_loader.instance(), first);

    // The host deletes the object; the next call makes a fresh one.
    delete first;
    // The new object is not compared with the deleted one, since the allocator may hand out the
    // same address again. Working calls on it are the proof instead.
    QObject* second = instance();
    QVERIFY(second);
    auto* fresh = qobject_cast<TRV_CFG_PluginInterface*>(second);
    QVERIFY(fresh);
    QCOMPARE(fresh->getTypeCode(), 2);
    QCOMPARE(fresh->getPluginId(), QStringLiteral("TRV_DD_UAServer"));
    QCOMPARE(m_loader.instance(), second);
}

void tst_PluginInterface::identity()
{
    TRV_CFG_PluginInterface* p = plugin();
    QVERIFY(p);
    // Null is accepted for both arguments, so the values below can be read without a host.
    QCOMPARE(p->initialize(nullptr, nullptr), TRV_CFG_S_OK);
    QCOMPARE(p->getPluginId(), QStringLiteral("TRV_DD_UAServer"));
    QCOMPARE(p->getTypeCode(), 2);
    QCOMPARE(p->getStateCode(nullptr), 1);
    QCOMPARE(p->getGroupCode(), 4);
    QCOMPARE(p->getOnlineHelpKey(), 2258);
    // No language has been set in this run yet, so this is the untranslated source text.
    QCOMPARE(p->getDescription(nullptr), QStringLiteral("Data Destination - OPC UA Client."));
    QCOMPARE(p->getDefaultDescription(nullptr), p->getDescription(nullptr));
    QIcon* icon = p->getIcon(nullptr);
    QVERIFY(icon);
    QVERIFY(!icon->isNull());
    QCOMPARE(icon->availableSizes(), QList<QSize>{QSize(56, 56)});
    QVERIFY(p->reserved26().isEmpty());
    // The entry put in beforehand shows that the call neither clears nor extends the list it is
    // given.
    QStringList list{"kept"};
    QCOMPARE(p->reserved27(&list), TRV_CFG_S_OK);
    QCOMPARE(list, QStringList{"kept"});
    QCOMPARE(p->reserved28(), TRV_CFG_S_OK);
    QCOMPARE(p->reserved12(nullptr, nullptr), TRV_CFG_S_OK);
    QCOMPARE(p->requestHostRefresh(nullptr), TRV_CFG_S_OK);
}

void tst_PluginInterface::unsupportedSlots()
{
    TRV_CFG_PluginInterface* p = plugin();
    QCOMPARE(p->reserved2(), TRV_CFG_E_NOT_SUPPORTED);
    QCOMPARE(p->reserved4(nullptr), TRV_CFG_E_NOT_SUPPORTED);
    QCOMPARE(p->reserved5(nullptr), TRV_CFG_E_NOT_SUPPORTED);
    QCOMPARE(p->reserved6(nullptr), TRV_CFG_E_NOT_SUPPORTED);
    QCOMPARE(p->loadConfiguration(nullptr), TRV_CFG_E_BAD_FILE);
    // A default-constructed node is null, so it is refused with the same code as a null pointer.
    QDomNode notADocument;
    QCOMPARE(p->loadConfiguration(&notADocument), TRV_CFG_E_BAD_FILE);
}

void tst_PluginInterface::setLanguage()
{
    // A fresh object: the display name is empty until a language was set.
    delete m_loader.instance();
    // plugin() goes through instance(), which creates the replacement for the object just deleted.
    TRV_CFG_PluginInterface* p = plugin();
    QCOMPARE(p->getDisplayName(nullptr), QString());

    QCOMPARE(p->setLanguage(QStringLiteral("de")), TRV_CFG_S_OK);
    QCOMPARE(p->getDisplayName(nullptr), QStringLiteral("OPC-UA-Client"));
    QCOMPARE(p->getDescription(nullptr), QStringLiteral("Datenziel - OPC-UA-Client."));
    QCOMPARE(p->getDefaultDescription(nullptr), p->getDescription(nullptr));

    // The language name is lowered for the file name.
    QCOMPARE(p->setLanguage(QStringLiteral("DE")), TRV_CFG_S_OK);
    QCOMPARE(p->getDisplayName(nullptr), QStringLiteral("OPC-UA-Client"));
}

void tst_PluginInterface::missingLanguageFile()
{
    TRV_CFG_PluginInterface* p = plugin();
    // Sets German first, so there are texts whose fate after the failed switch can be observed.
    QCOMPARE(p->setLanguage(QStringLiteral("de")), TRV_CFG_S_OK);
    // Language "XX" gives the file name ending in "_xx", while the message quotes the language as
    // it was passed.
    const QString expected = QCoreApplication::applicationDirPath() + "/trv_dd_uaserver_xx";
    // Must be registered before the call that logs. The text has to match exactly, spacing
    // included, and the test fails if the message never arrives.
    QTest::ignoreMessage(QtDebugMsg,
                         qPrintable("TRV_DD_UAServer - TRV_CFG_DestUAServerPluginClass --> Could "
                                    "not load translation file for language \"XX\".Expected "
                                    "translation file: " +
                                    expected));
    QCOMPARE(p->setLanguage(QStringLiteral("XX")), TRV_CFG_E_BAD_FILE);
    // The texts set before stay, but the catalogue is gone.
    QCOMPARE(p->getDisplayName(nullptr), QStringLiteral("OPC-UA-Client"));
    // The two getters differ after a failed switch: the display name is kept from the last
    // successful one, while the description is looked up anew and falls back to the source text.
    QCOMPARE(p->getDescription(nullptr), QStringLiteral("Data Destination - OPC UA Client."));
}

// A host that is already compiled calls these functions by table position, so inserting, removing
// or reordering a virtual function would make it call the wrong one without any build error. New
// expectations follow the declaration order of the interface.
void tst_PluginInterface::pluginSlotPositions()
{
#if defined(__GNUC__) && !defined(_WIN32)
    using I = TRV_CFG_PluginInterface;
    // Slot 0, the virtual destructor, takes two entries under this ABI.
    const int d = 1;
    // The destructor's two entries are 0 and 1, so slot 1 is found at entry 1 + 1 = 2, and every
    // later slot is shifted by the same one.
    QCOMPARE(vtableIndex(&I::initialize), 1 + d);
    QCOMPARE(vtableIndex(&I::reserved2), 2 + d);
    QCOMPARE(vtableIndex(&I::setLanguage), 3 + d);
    QCOMPARE(vtableIndex(&I::reserved4), 4 + d);
    QCOMPARE(vtableIndex(&I::reserved5), 5 + d);
    QCOMPARE(vtableIndex(&I::reserved6), 6 + d);
    QCOMPARE(vtableIndex(&I::loadConfigurationForRenewal), 7 + d);
    QCOMPARE(vtableIndex(&I::loadConfiguration), 8 + d);
    QCOMPARE(vtableIndex(&I::saveConfiguration), 9 + d);
    QCOMPARE(vtableIndex(&I::closeConfiguration), 10 + d);
    QCOMPARE(vtableIndex(&I::configurationRenamed), 11 + d);
    QCOMPARE(vtableIndex(&I::reserved12), 12 + d);
    QCOMPARE(vtableIndex(&I::requestHostRefresh), 13 + d);
    QCOMPARE(vtableIndex(&I::showPage), 14 + d);
    QCOMPARE(vtableIndex(&I::hidePage), 15 + d);
    QCOMPARE(vtableIndex(&I::getPluginId), 16 + d);
    QCOMPARE(vtableIndex(&I::getDisplayName), 17 + d);
    QCOMPARE(vtableIndex(&I::getDescription), 18 + d);
    QCOMPARE(vtableIndex(&I::getDefaultDescription), 19 + d);
    QCOMPARE(vtableIndex(&I::getTypeCode), 20 + d);
    QCOMPARE(vtableIndex(&I::getStateCode), 21 + d);
    QCOMPARE(vtableIndex(&I::getGroupCode), 22 + d);
    QCOMPARE(vtableIndex(&I::getWidget), 23 + d);
    QCOMPARE(vtableIndex(&I::getIcon), 24 + d);
    QCOMPARE(vtableIndex(&I::getOnlineHelpKey), 25 + d);
    QCOMPARE(vtableIndex(&I::reserved26), 26 + d);
    QCOMPARE(vtableIndex(&I::reserved27), 27 + d);
    QCOMPARE(vtableIndex(&I::reserved28), 28 + d);
#else
    // Reports the test as skipped, so a build with another ABI does not appear to have checked the
    // order.
    QSKIP("Table positions are checked for the Itanium C++ ABI only");
#endif
}

void tst_PluginInterface::coreSlotPositions()
{
#if defined(__GNUC__) && !defined(_WIN32)
    using Core = TRV_CFG_CoreInterface;
    // The count starts at 0 without a shift, so no virtual destructor comes before this function
    // in the table.
    QCOMPARE(vtableIndex(&Core::notifyConfigurationChanged), 0);
    QCOMPARE(vtableIndex(&Core::getConfigurationName), 2);
    QCOMPARE(vtableIndex(&Core::getSilentSave), 19);
    QCOMPARE(vtableIndex(&Core::getIntegerSetting), 59);
    QCOMPARE(vtableIndex(&Core::getConfigurationsFolder), 60);
    QCOMPARE(vtableIndex(&Core::getBrowseStartDirectory), 65);
    // The samples guard the gaps between them: one function added between entries 19 and 59 would
    // move this one to 86 and also break the checks for 59, 60 and 65.
    QCOMPARE(vtableIndex(&Core::reserved85), 85);
    QCOMPARE(int(sizeof(Core)), int(sizeof(void*))); // no data, one table pointer
#else
    QSKIP("Table positions are checked for the Itanium C++ ABI only");
#endif
}

TRV_TEST_MAIN(tst_PluginInterface)
#include "tst_plugininterface.moc"
