/*
 * Builds the sample XML section for the page tests, gives access to its elements and observes the
 * page from outside through signals, modal widgets and published data. exampleDocument() supplies
 * a new document; the lookup helpers start from its root and return live DOM handles, so edits
 * through them reach the document. SignalLog reads that same document at the moment of a signal,
 * so it must be created before the action under test. ModalWatcher polls by timer and therefore
 * works only while an event loop runs, including a dialog's own loop.
 */
#include "PageTestSupport.h"

#include <TRV_CFG_DestUAServerPluginGui.h>
#include <UAServerSection.h>

#include <SectionXml.h>

#include <CfgDialog.h>
#include <ConfigRepository.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>

namespace PageTest {

QDomDocument exampleDocument()
{
    return SectionXml()
        .set("Identity", "UAServerName", "Brantel_linkCORE_Hub_UA_Server_Plant")
        .set("Identity", "UAServerGatewayServerURI", "urn:plant-7/Brantel/linkCOREHub/OpcUA/Plant")
        .policies(SectionXml::policy("None", "None") +
                  SectionXml::policy("Basic256Sha256", "SignAndEncrypt"))
        .document();
}

QDomElement uaServer(const QDomDocument& doc)
{
    return UAServerSection::uaServer(doc.documentElement());
}

QDomElement identity(const QDomDocument& doc)
{
    return UAServerSection::identity(doc.documentElement());
}

QDomElement child(const QDomDocument& doc, const QString& path)
{
    // An empty path yields the server element itself. A missing step yields a null element, which
    // stays null through the remaining steps.
    QDomElement element = uaServer(doc);
    for (const QString& name : path.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        element = element.firstChildElement(name);
    return element;
}

QString text(const QDomDocument& doc)
{
    return doc.toString(4);
}

void replaceChildren(const QDomDocument& doc, const QString& path, const QString& fragment)
{
    QDomElement element = child(doc, path);
    // Removes nodes of all kinds, text and comments included. The const document is no obstacle,
    // because the element handle shares its data.
    while (!element.firstChild().isNull())
        element.removeChild(element.firstChild());
    QDomDocument parsed;
    // The wrapper lets the fragment hold several sibling elements or none, while the parser still
    // gets a single root.
    parsed.setContent(QStringLiteral("<x>") + fragment + QStringLiteral("</x>"));
    // importNode() makes deep copies owned by the target document, so appending them does not
    // disturb this walk. Text directly under the wrapper is skipped.
    for (QDomElement e = parsed.documentElement().firstChildElement(); !e.isNull();
         e = e.nextSiblingElement())
        element.appendChild(element.ownerDocument().importNode(e, true));
}

QPoint checkIndicator(QGroupBox* box)
{
    // The style places the indicator according to title, alignment and visible parts, so the
    // option has to describe the box as it is painted.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(box->alignment());
    option.subControls =
        QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel;
    option.state |= box->isChecked() ? QStyle::State_On : QStyle::State_Off;
    return box->style()
        ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, box)
        .center();
}

SignalLog::SignalLog(TRV_CFG_DestUAServerPluginGui* page, const QDomDocument& doc)
{
    // The captured document shares its data with the test's document, so later writes by the page
    // are visible here. With this as context the connection ends with the log.
    QObject::connect(page, &TRV_CFG_DestUAServerPluginGui::configurationChanged, this, [this, doc] {
        names << QStringLiteral("changed");
        const QDomElement id = identity(doc);
        changedSnapshots << id.attribute(QStringLiteral("UAServerName")) + QLatin1Char('|') +
                                id.attribute(QStringLiteral("UAServerHostName"));
    });
    QObject::connect(page, &TRV_CFG_DestUAServerPluginGui::certRegenerateNeeded, this,
                     [this] { names << QStringLiteral("cert"); });
}

ModalWatcher::ModalWatcher(std::function<void(QWidget*)> action)
    : m_timer(new QTimer(this)), m_action(std::move(action))
{
    m_timer->setInterval(5);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] {
        // A widget still open at the next tick is recorded and handed over again, so an action
        // should close it.
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        seen << QString::fromLatin1(modal->metaObject()->className());
        // Read before the action runs, since closing may destroy the widget.
        parentOfLast = modal->parentWidget();
        if (CfgDialog* dialog = qobject_cast<CfgDialog*>(modal))
            helpKeyOfLast = dialog->onlineHelpKey();
        if (m_action)
            m_action(modal);
        else if (QDialog* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    });
    m_timer->start();
}

ModalWatcher::~ModalWatcher()
{
    m_timer->stop();
}

QString endpointDatum()
{
    return ConfigRepository::Instance()->pluginData(QStringLiteral("TRV_DD_UAServer"),
                                                    QStringLiteral("ServerEndpoint"));
}

} // namespace PageTest
