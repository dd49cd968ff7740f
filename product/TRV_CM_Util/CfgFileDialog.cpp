/*
 * Hands each request to the FileDialog function of the same name, with the arguments in the same
 * order, and returns that call's result unchanged. Nothing is checked, converted or kept here, so
 * an empty result or a previous handler reaches the caller just as FileDialog gave it.
 */
#include "CfgFileDialog.h"

#include "FileDialog.h"

// The product's dialogs go through this library's file dialog, so one
// handler answers every one of them.

QString CfgFileDialog::getOpenFileName(QWidget* parent, const QString& caption,
                                       const QString& directory, const QString& filter)
{
    return FileDialog::getOpenFileName(parent, caption, directory, filter);
}

QStringList CfgFileDialog::getOpenFileNames(QWidget* parent, const QString& caption,
                                            const QString& directory, const QString& filter)
{
    return FileDialog::getOpenFileNames(parent, caption, directory, filter);
}

QString CfgFileDialog::getSaveFileName(QWidget* parent, const QString& caption,
                                       const QString& directory, const QString& filter,
                                       QString* selectedFilter)
{
    // The selectedFilter pointer itself is passed on without a test, so a null one arrives in
    // FileDialog as null.
    return FileDialog::getSaveFileName(parent, caption, directory, filter, selectedFilter);
}

CfgFileDialog::Handler CfgFileDialog::setHandler(Handler handler)
{
    // Moved because the by-value parameter is not used again.
    return FileDialog::setHandler(std::move(handler));
}

CfgFileDialog::FilesHandler CfgFileDialog::setFilesHandler(FilesHandler handler)
{
    return FileDialog::setFilesHandler(std::move(handler));
}

CfgFileDialog::SaveHandler CfgFileDialog::setSaveHandler(SaveHandler handler)
{
    return FileDialog::setSaveHandler(std::move(handler));
}
