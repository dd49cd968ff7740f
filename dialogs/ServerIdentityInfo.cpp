#include "ServerIdentityInfo.h"

ServerIdentityInfo::ServerIdentityInfo(QWidget* parent, QDomElement identity) : CfgDialog(parent)
{
    Q_UNUSED(identity)
}

ServerIdentityInfo::~ServerIdentityInfo() = default;

void ServerIdentityInfo::done(int r)
{
    CfgDialog::done(r);
}
