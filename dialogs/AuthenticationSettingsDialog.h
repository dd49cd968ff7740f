#ifndef AUTHENTICATIONSETTINGSDIALOG_H
#define AUTHENTICATIONSETTINGSDIALOG_H

#include "ui_AuthenticationDialog.h"

#include <CfgDialog.h>

#include <QDomElement>
#include <QString>

// Edits the user token policies (anonymous, user name and password, user
// certificate) of a TokenPolicies element in place. exec() returns 0 when
// cancelled, 1 when accepted unchanged, 2 when accepted with changes.
class AuthenticationSettingsDialog : public CfgDialog, private Ui::AuthenticationDialog
{
    Q_OBJECT
public:
    AuthenticationSettingsDialog(QWidget* parent, QDomElement tokenPolicies,
                                 const QString& pkiFolder);
    ~AuthenticationSettingsDialog() override;

    static QString elementText(const QDomElement& element);

public slots:
    void done(int r) override;

private slots:
    void UpdateCheckBoxesSlot(bool);
    void browseCertificateSlot();

private:
    void createConnections();
    void loadSettings();
    bool validateSettings();
    void storeSettings();
    QString certificatePath() const;
    QString userCertificatesFolder() const;
    // Puts the picked certificate into the user certificate folder, the only
    // file there. False with the reason when it could not.
    bool replaceUserCertificate(QString* reason) const;

    QDomElement m_tokenPolicies;
    QString m_elementTextAtOpen;
    QString m_pkiFolder;
    // The certificate picked with the browse button and its bytes, copied on OK.
    QString m_pickedCertificate;
    QByteArray m_pickedData;
};

#endif // AUTHENTICATIONSETTINGSDIALOG_H
