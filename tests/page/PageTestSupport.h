#ifndef PAGETESTSUPPORT_H
#define PAGETESTSUPPORT_H

#include <QDomDocument>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class QTimer;
class QWidget;
class TRV_CFG_DestUAServerPluginGui;

namespace PageTest {

// A complete server section under <Configuration>, server and discovery
// registration enabled, endpoint opc.tcp://plant-7:4840/ua, modes None and
// SignAndEncrypt with Basic256Sha256, anonymous token policy.
QDomDocument exampleDocument();
QDomElement uaServer(const QDomDocument& doc);
QDomElement identity(const QDomDocument& doc);
QDomElement child(const QDomDocument& doc, const QString& path); // "Security/TokenPolicies"
QString text(const QDomDocument& doc);

// Replaces the children of the element at path with the given XML fragment.
void replaceChildren(const QDomDocument& doc, const QString& path, const QString& fragment);

// The point of a checkable group box's check indicator, where a user clicks.
QPoint checkIndicator(QGroupBox* box);

// Records the page's two signals in emission order; each entry carries the
// server name and host name as stored when the signal came.
class SignalLog : public QObject
{
public:
    SignalLog(TRV_CFG_DestUAServerPluginGui* page, const QDomDocument& doc);
    QStringList names;
    QStringList changedSnapshots; // UAServerName|UAServerHostName at configurationChanged()
};

// Watches for an application-modal widget and hands it to the action once
// (default: reject it). Stops with the object.
class ModalWatcher : public QObject
{
public:
    explicit ModalWatcher(std::function<void(QWidget*)> action = {});
    ~ModalWatcher() override;
    QStringList seen; // class names of the modal widgets met
    QWidget* parentOfLast = nullptr;
    int helpKeyOfLast = -1;

private:
    QTimer* m_timer;
    std::function<void(QWidget*)> m_action;
};

QString endpointDatum();

} // namespace PageTest

#endif // PAGETESTSUPPORT_H
