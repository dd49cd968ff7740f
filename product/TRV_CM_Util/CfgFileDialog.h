#ifndef CFGFILEDIALOG_H
#define CFGFILEDIALOG_H

#include "TRV_CM_Util_global.h"

#include <QString>
#include <functional>

class QWidget;

// Every open-file dialog of the product goes through here, so that tests and
// headless hosts can answer it instead of a person.
class TRV_CM_UTIL_EXPORT CfgFileDialog
{
public:
    using Handler = std::function<QString(QWidget* parent, const QString& caption,
                                          const QString& directory, const QString& filter)>;

    static QString getOpenFileName(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter);

    // Replaces the dialog; an empty handler restores QFileDialog. Returns the previous one.
    static Handler setHandler(Handler handler);
};

#endif // CFGFILEDIALOG_H
