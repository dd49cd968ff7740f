#ifndef CFGDIALOG_H
#define CFGDIALOG_H

#include "TRV_CM_Util_global.h"

#include <QDialog>

// Base of every configuration dialog of the product: a QDialog that knows its
// online help topic. F1, or a Help button of its button box, shows that topic
// through CfgOnlineHelp.
class TRV_CM_UTIL_EXPORT CfgDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CfgDialog(QWidget* parent);
    ~CfgDialog() override;

    void setOnlineHelpKey(int key);
    int onlineHelpKey() const { return m_onlineHelpKey; }

    // Grows the dialog, fixed size included, to what its layout needs at
    // the width it has: wrapped texts included.
    void fitToContents();

signals:
    void onlineHelpRequested(int key);

public slots:
    void showOnlineHelp();

private:
    int m_onlineHelpKey = 0;
};

#endif // CFGDIALOG_H
