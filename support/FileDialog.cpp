/*
 * Passes each file question to an installed handler or, when there is none, to the matching
 * QFileDialog function. The three handlers are independent, so replacing one leaves the other two
 * dialogs as they were.
 */
#include "FileDialog.h"

#include <QFileDialog>

namespace {
// Shared by the whole process and not guarded by a lock, so handlers should be set on the thread
// that asks for files.
FileDialog::Handler g_handler;
FileDialog::FilesHandler g_filesHandler;
FileDialog::SaveHandler g_saveHandler;
} // namespace

QString FileDialog::getOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& directory, const QString& filter)
{
    // An empty std::function tests as false here; calling one would throw std::bad_function_call.
    if (g_handler)
        return g_handler(parent, caption, directory, filter);
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QStringList FileDialog::getOpenFileNames(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter)
{
    if (g_filesHandler)
        return g_filesHandler(parent, caption, directory, filter);
    return QFileDialog::getOpenFileNames(parent, caption, directory, filter);
}

QString FileDialog::getSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& directory, const QString& filter,
                                    QString* selectedFilter)
{
    // selectedFilter is handed on as it came and is null by default, so a handler must test it
    // before writing to it.
    if (g_saveHandler)
        return g_saveHandler(parent, caption, directory, filter, selectedFilter);
    return QFileDialog::getSaveFileName(parent, caption, directory, filter, selectedFilter);
}

FileDialog::Handler FileDialog::setHandler(Handler handler)
{
    // Copied before the slot is overwritten, so the caller can put it back later; nested
    // replacements must be undone in reverse order.
    Handler previous = g_handler;
    g_handler = std::move(handler);
    return previous;
}

FileDialog::FilesHandler FileDialog::setFilesHandler(FilesHandler handler)
{
    FilesHandler previous = g_filesHandler;
    g_filesHandler = std::move(handler);
    return previous;
}

FileDialog::SaveHandler FileDialog::setSaveHandler(SaveHandler handler)
{
    SaveHandler previous = g_saveHandler;
    g_saveHandler = std::move(handler);
    return previous;
}
