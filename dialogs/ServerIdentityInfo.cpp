#include "ServerIdentityInfo.h"

#include <OnlineHelpKeys.h>
#include <UAServerSection.h>

#include <QStringList>

ServerIdentityInfo::ServerIdentityInfo(QWidget* parent, QDomElement identity)
    : CfgDialog(parent), m_identity(identity)
{
    setupUi(this);
    fillIdentity();
    setOnlineHelpKey(OnlineHelpKeys::ServerIdentity);
}

ServerIdentityInfo::~ServerIdentityInfo() = default;

void ServerIdentityInfo::fillIdentity()
{
    const QString name = UAServerSection::attribute(m_identity, UAServerSection::UAServerName);
    const QString host = UAServerSection::attribute(m_identity, UAServerSection::UAServerHostName);
    const QString port = UAServerSection::attribute(m_identity, UAServerSection::UAServerPort);
    const QString suffix =
        UAServerSection::attribute(m_identity, UAServerSection::UAServerEndPointSuffix);

    // fillPattern fills all markers in one pass: a '%1' inside a value stays as it is.
    m_pServerNameLineEdit->setText(name);
    m_pServerNameLineEdit->setCursorPosition(0);
    m_pServerUriLineEdit->setText(
        UAServerSection::fillPattern(UAServerSection::ApplicationUriPattern, {host, name}));
    m_pServerUriLineEdit->setCursorPosition(0);
    m_pProductUriLineEdit->setText(
        UAServerSection::fillPattern(UAServerSection::ProductUriPattern, {host, name}));
    m_pProductUriLineEdit->setCursorPosition(0);
    m_pServerEndpointLineEdit->setText(
        UAServerSection::fillPattern(UAServerSection::EndpointPattern, {host, port, suffix}));
    m_pServerEndpointLineEdit->setCursorPosition(0);
    // A value wider than its field reads in full as the field's tip (the
    // fields scroll too: they take the focus, read-only).
    for (QLineEdit* edit : {m_pServerNameLineEdit, m_pServerUriLineEdit, m_pProductUriLineEdit,
                            m_pServerEndpointLineEdit})
        edit->setToolTip(edit->text());
}

void ServerIdentityInfo::done(int r)
{
    CfgDialog::done(r);
}
