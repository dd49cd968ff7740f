#ifndef CERTIFICATENAMESDIALOG_H
#define CERTIFICATENAMESDIALOG_H

#include "TRV_CM_Widgets_global.h"

#include <CfgDialog.h>

#include <QString>
#include <QStringList>

namespace Ui {
class CertificateNamesDialogClass;
}

// Edits the extra names and addresses clients dial the server by besides the
// endpoint's host (an address behind NAT, a DNS alias, a second network
// card): the server's certificate names each of them. A name is taken only
// when it is a host name or an IP address; otherwise the dialog says why.
class TRV_CM_WIDGETS_EXPORT CertificateNamesDialog : public CfgDialog
{
    Q_OBJECT
public:
    // fixedNames: what the certificate names anyway (the endpoint's host,
    // this computer's names and addresses), shown for reference.
    CertificateNamesDialog(const QStringList& names, const QStringList& fixedNames,
                           QWidget* parent);
    ~CertificateNamesDialog() override;

    QStringList names() const;

    // Why name cannot be listed, empty when it can: not a host name nor an
    // address, or already among listed.
    static QString refusalFor(const QString& name, const QStringList& listed);

private slots:
    void addSlot();
    void removeSlot();
    void updateButtonsSlot();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    Ui::CertificateNamesDialogClass* m_pUi;
};

#endif // CERTIFICATENAMESDIALOG_H
