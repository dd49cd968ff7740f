#ifndef SERVERIDENTITYINFO_H
#define SERVERIDENTITYINFO_H

#include <CfgDialog.h>

#include <QDomElement>
#include <QString>

class TRV_CFG_CoreInterface;

// Placeholder until the dialog is built.
class ServerIdentityInfo : public CfgDialog
{
    Q_OBJECT
public:
    ServerIdentityInfo(QWidget* parent, QDomElement identity);
    ~ServerIdentityInfo() override;

public slots:
    void done(int r) override;
};

#endif
