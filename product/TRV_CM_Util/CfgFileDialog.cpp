/*
 * Passes each request for a file name either to an installed handler or, when there is none, to
 * the matching QFileDialog function. The three kinds of dialog have separate handlers, so
 * replacing one leaves the others showing real dialogs. The handlers are shared by the whole
 * process and are not locked, so they should be set and used from one thread.
 */
#include "CfgFileDialog.h"

#include <QFileDialog>

namespace {
CfgFileDialog::Handler g_handler;
CfgFileDialog::FilesHandler g_filesHandler;
CfgFileDialog::SaveHandler g_saveHandler;
} // namespace

QString CfgFileDialog::getOpenFileName(QWidget* parent, const QString& caption,
                                       const QString& directory, const QString& filter)
{
    // An empty std::function tests as false. The handler's answer is returned unchecked, an empty
    // string included.
    if (g_handler)
        return g_handler(parent, caption, directory, filter);
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QStringList CfgFileDialog::getOpenFileNames(QWidget* parent, const QString& caption,
                                            const QString& directory, const QString& filter)
{
    if (g_filesHandler)
        return g_filesHandler(parent, caption, directory, filter);
    return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
}

QString CfgFileDialog::getSaveFileName(QWidget* parent, const QString& caption,
                                       const QString& directory, const QString& filter,
                                       QString* selectedFilter)
{
    if (g_saveHandler)
        return g_saveHandler(parent, caption, directory, filter, selectedFilter);
    return QFileDialog::getSaveFileName(parent, caption, directory, filter, selectedFilter);
}

// The previous handler is copied out before it is overwritten. Passing the returned value back in
// later restores the earlier state, even if that was no handler.
CfgFileDialog::Handler CfgFileDialog::setHandler(Handler handler)
{
    Handler previous = g_handler;
    g_handler = std::move(handler);
    return previous;
}

CfgFileDialog::FilesHandler CfgFileDialog::setFilesHandler(FilesHandler handler)
{
    FilesHandler previous = g_filesHandler;
    g_filesHandler = std::move(handler);
    return previous;
}

CfgFileDialog::SaveHandler CfgFileDialog::setSaveHandler(SaveHandler handler)
{
    SaveHandler previous = g_saveHandler;
    g_saveHandler = std::move(handler);
    return previous;
}
