#include "CfgFileDialog.h"

#include <QFileDialog>

namespace {
CfgFileDialog::Handler g_handler;
}

QString CfgFileDialog::getOpenFileName(QWidget* parent, const QString& caption,
                                       const QString& directory, const QString& filter)
{
    if (g_handler)
        return g_handler(parent, caption, directory, filter);
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

CfgFileDialog::Handler CfgFileDialog::setHandler(Handler handler)
{
    Handler previous = g_handler;
    g_handler = std::move(handler);
    return previous;
}
