// Who listens on a port, as the configuration check reports it.
#include <ListeningSockets.h>

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>

#include <QtTest>
#include <TestMessages.h>

// Opens a real TCP server in this process and asks ListeningSockets who listens on its port. On
// Linux the answer must name the address, the port and this very process; elsewhere an empty list
// is expected. A second test closes the server first and expects no listener.
class tst_ListeningSockets : public QObject
{
    Q_OBJECT

private slots:
    void namesThisProcess_data();
    void namesThisProcess();
    void freePortHasNoListener();
};

void tst_ListeningSockets::namesThisProcess_data()
{
    QTest::addColumn<int>("special"); // QHostAddress::SpecialAddress
    QTest::addColumn<QString>("shown");
    QTest::newRow("any IPv4 address") << int(QHostAddress::AnyIPv4) << "0.0.0.0";
    QTest::newRow("loopback") << int(QHostAddress::LocalHost) << "127.0.0.1";
    // AnyIPv6 binds IPv6 alone, unlike QHostAddress::Any, so one socket and one listener are
    // expected.
    QTest::newRow("any IPv6 address") << int(QHostAddress::AnyIPv6) << "::";
}

void tst_ListeningSockets::namesThisProcess()
{
    QFETCH(int, special);
    QFETCH(QString, shown);
    const QHostAddress address(static_cast<QHostAddress::SpecialAddress>(special));
    QTcpServer server;
    // Port 0 lets the system choose a free port. Only a failed IPv6 bind skips the row; a failed
    // IPv4 bind goes on to the check below and fails with the server's error text.
    if (!server.listen(address, 0) && address.protocol() == QAbstractSocket::IPv6Protocol)
        QSKIP("this machine has no IPv6");
    QVERIFY2(server.isListening(), qPrintable(server.errorString()));

    const QList<ListeningSockets::Listener> listeners =
        ListeningSockets::onPort(server.serverPort());
#ifdef Q_OS_LINUX
    QCOMPARE(listeners.size(), 1);
    const ListeningSockets::Listener& listener = listeners.first();
    QCOMPARE(listener.address, shown);
    QCOMPARE(listener.port, server.serverPort());
    QCOMPARE(listener.pid, QCoreApplication::applicationPid());
    // The kernel keeps the first 15 bytes of a program's name.
    QCOMPARE(listener.program, QCoreApplication::applicationName().left(15));
#else
    // Other systems do not tell.
    QVERIFY(listeners.isEmpty());
#endif
}

void tst_ListeningSockets::freePortHasNoListener()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::AnyIPv4, 0));
    const quint16 port = server.serverPort();
    // The number is read before closing, because a closed server reports port 0.
    server.close();
    QVERIFY(ListeningSockets::onPort(port).isEmpty());
}

TRV_TEST_GUILESS_MAIN(tst_ListeningSockets)
#include "tst_listeningsockets.moc"
