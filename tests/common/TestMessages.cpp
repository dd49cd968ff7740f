#include "TestMessages.h"

#include <QByteArray>
#include <QList>
#include <QPair>

#include <cstdio>

namespace {

// Messages every suite may see; each entry says why it is harmless.
const char* const AllowList[] = {
    // The offscreen platform cannot tell a window manager about size hints;
    // every fixed-size dialog triggers it.
    "This plugin does not support propagateSizeHints()",
    // Offscreen has no window manager either to raise or activate windows.
    "This plugin does not support raise()",
};

QtMessageHandler g_testlibHandler = nullptr;
QByteArray g_function;
QList<QPair<QtMsgType, QRegularExpression>> g_expected;
int g_failuresOutsideTests = 0;

QByteArray currentTest()
{
    const char* function = QTest::currentTestFunction();
    if (!function)
        return QByteArray();
    QByteArray name(function);
    if (const char* tag = QTest::currentDataTag())
        name += QByteArray("(") + tag + ")";
    return name;
}

void resetForCurrentTest()
{
    const QByteArray test = currentTest();
    if (test != g_function) {
        g_function = test;
        g_expected.clear();
    }
}

bool allowed(const QString& message)
{
    for (const char* text : AllowList) {
        if (message == QLatin1String(text))
            return true;
    }
    return false;
}

bool takeExpected(QtMsgType type, const QString& message)
{
    for (int i = 0; i < g_expected.size(); ++i) {
        if (g_expected.at(i).first == type && g_expected.at(i).second.match(message).hasMatch()) {
            g_expected.removeAt(i);
            return true;
        }
    }
    return false;
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_testlibHandler)
        g_testlibHandler(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    resetForCurrentTest();
    if (allowed(message) || takeExpected(type, message))
        return;
    const QByteArray text = "Unexpected Qt message: " + message.toLocal8Bit();
    if (QTest::currentTestFunction()) {
        QTest::qFail(text.constData(), context.file ? context.file : "unknown file", context.line);
    } else {
        // Between test functions (construction, teardown) nothing can fail
        // but the run.
        std::fprintf(stderr, "FAIL!  : %s\n", text.constData());
        ++g_failuresOutsideTests;
    }
}

} // namespace

void TestMessages::expect(QtMsgType type, const QRegularExpression& pattern)
{
    resetForCurrentTest();
    g_expected.append({type, pattern});
}

void TestMessages::expect(QtMsgType type, const QString& text)
{
    expect(type, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(text) +
                                    QLatin1Char('$')));
}

int TestMessages::run(QObject* testObject, int argc, char** argv)
{
    // Qt Test installs its own handler while it runs; ours goes on top and
    // hands every message on to it.
    QTest::qInit(testObject, argc, argv);
    g_testlibHandler = qInstallMessageHandler(handler);
    int failures = QTest::qRun();
    qInstallMessageHandler(g_testlibHandler);
    g_testlibHandler = nullptr;
    QTest::qCleanup();
    failures += g_failuresOutsideTests;
    return failures;
}
