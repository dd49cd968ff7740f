// placeholder, filled once the page is in
#include <QtTest>
class tst_PluginHosting : public QObject
{
    Q_OBJECT
private slots:
    void placeholder() {}
};
QTEST_MAIN(tst_PluginHosting)
#include "tst_pluginhosting.moc"
