#ifndef CFGMESSAGEPRESENTER_H
#define CFGMESSAGEPRESENTER_H

#include "TRV_CM_Util_global.h"

#include <QMessageBox>
#include <QString>

// Shows the product's message boxes. CfgMessageBox routes every box through the
// installed presenter: the default one opens a QMessageBox; tests install one
// that records and answers, a headless host one that writes to standard error.
class TRV_CM_UTIL_EXPORT CfgMessagePresenter
{
public:
    enum Kind
    {
        Error,
        Warning,
        Information
    };

    virtual ~CfgMessagePresenter();
    virtual QMessageBox::StandardButton present(Kind kind, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton) = 0;

    // Installs a presenter (not owned) and returns the previous one; nullptr
    // restores the default.
    static CfgMessagePresenter* install(CfgMessagePresenter* presenter);
    static CfgMessagePresenter* current();
};

#endif // CFGMESSAGEPRESENTER_H
