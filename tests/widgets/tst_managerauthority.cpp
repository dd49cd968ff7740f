#include <QtTest>

class tst_ManagerAuthority : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(tst_ManagerAuthority)
#include "tst_managerauthority.moc"
