#ifndef TESTMESSAGES_H
#define TESTMESSAGES_H

#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QString>
#include <QtTest>

// Runs a Qt Test object with Qt's warnings treated as failures: a warning,
// critical or fatal message fails the running test unless it is on the
// allow-list (TestMessages.cpp) or the test announced it with expect().
// QTest::ignoreMessage keeps working for debug and info lines.
class TestMessages
{
public:
    // The current test function (data row included) expects one message of
    // this type whose text matches pattern; it is then not a failure.
    static void expect(QtMsgType type, const QRegularExpression& pattern);
    static void expect(QtMsgType type, const QString& text);

    static int run(QObject* testObject, int argc, char** argv);
};

// Like QTEST_MAIN and QTEST_GUILESS_MAIN, through TestMessages::run.
#define TRV_TEST_MAIN(TestObject)                                                                  \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return TestMessages::run(&tc, argc, argv);                                                 \
    }

#define TRV_TEST_GUILESS_MAIN(TestObject)                                                          \
    int main(int argc, char* argv[])                                                               \
    {                                                                                              \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return TestMessages::run(&tc, argc, argv);                                                 \
    }

#endif // TESTMESSAGES_H
