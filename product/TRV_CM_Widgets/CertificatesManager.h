#ifndef CERTIFICATESMANAGER_H
#define CERTIFICATESMANAGER_H

#include "TRV_CM_Widgets_global.h"

#include <CfgDialog.h>

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class TRV_CFG_CoreInterface;
namespace Ui {
class CertificatesManagerClass;
}

struct _OwnCertificateRegeneration
{
    bool regenerated = false;
    QString certificateFileName; // inside PKI_SECURITY/own
    QString privateKeyFileName;  // inside PKI_SECURITY/own
};

// The product's certificate manager: the server's own, trusted and rejected
// certificates of one PKI folder. Nothing is deleted or overwritten without
// the user's confirmation; every failure is explained in a message box.
class TRV_CM_WIDGETS_EXPORT CertificatesManager : public CfgDialog
{
    Q_OBJECT
public:
    enum Column
    {
        CommonNameColumn,
        ApplicationUriColumn,
        ValidFromColumn,
        ValidToColumn,
        StatusColumn,
        KeySizeColumn,
        SignatureHashColumn,
        ThumbprintColumn,
        FileColumn,
        ColumnCount
    };

    CertificatesManager(const QString& pkiFolder, const QString& serverName,
                        TRV_CFG_CoreInterface* core, QWidget* parent);
    ~CertificatesManager() override;

    // Moves the trusted certificates Basic256Sha256 cannot use (key under 2048
    // bits, SHA-1 or weaker signature) to the rejected ones.
    void rejectOldCertificates();
    _OwnCertificateRegeneration getCertificateRegenerationDetails() const;

public slots:
    void refreshSlot();

private slots:
    void trustSlot();
    void rejectSlot();
    void deleteSlot();
    void importSlot();
    void regenerateSlot();
    void updateButtonsSlot();

protected:
    void changeEvent(QEvent* event) override;

private:
    QString folderPath(const char* folder) const;
    void fillTree(QTreeWidget* tree, const char* folder);
    void setHeaders(QTreeWidget* tree);
    QTreeWidget* currentTree() const;
    QString selectedPath(QTreeWidget* tree) const;
    void selectFile(QTreeWidget* tree, const QString& path);
    // Moves a file into another sub-folder, asking before it replaces a file
    // there. Shows a message on failure.
    bool moveToFolder(const QString& path, const char* folder);
    QString regenerationError(int status, const QString& detail) const;

    // Held by pointer so that users of this library need no generated header.
    Ui::CertificatesManagerClass* m_pUi;
    QString m_pkiFolder;
    QString m_serverName;
    TRV_CFG_CoreInterface* m_core;
    _OwnCertificateRegeneration m_regeneration;
};

#endif // CERTIFICATESMANAGER_H
