#ifndef CFGMESSAGEBOX_H
#define CFGMESSAGEBOX_H

#include "TRV_CM_Util_global.h"

#include <QMessageBox>
#include <QString>

// The product's modal message boxes. Each call returns when the box is closed.
class TRV_CM_UTIL_EXPORT CfgMessageBox
{
public:
    static void ShowError(const QString& text);
    static void ShowWarning(const QString& text);
    static QMessageBox::StandardButton ShowWarning(const QString& text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton);
    static void ShowInformation(const QString& text);
};

#endif // CFGMESSAGEBOX_H
