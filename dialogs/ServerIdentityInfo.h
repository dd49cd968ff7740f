#ifndef SERVERIDENTITYINFO_H
#define SERVERIDENTITYINFO_H

#include "ui_ServerIdentityDialog.h"

#include <CfgDialog.h>

#include <QDomElement>

// Read-only view of how OPC UA clients see the server: name, server URI,
// product URI and endpoint, derived from the Identity element.
class ServerIdentityInfo : public CfgDialog, private Ui::ServerIdentityDialog
{
    Q_OBJECT
public:
    ServerIdentityInfo(QWidget* parent, QDomElement identity);
    ~ServerIdentityInfo() override;

public slots:
    void done(int r) override;

private:
    void fillIdentity();

    QDomElement m_identity;
};

#endif // SERVERIDENTITYINFO_H
