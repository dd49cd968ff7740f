#ifndef FILEDIALOG_H
#define FILEDIALOG_H

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every file dialog of the product goes through here, so that tests and
// headless hosts can answer it instead of a person.
class FileDialog
{
public:
    using Handler = std::function<QString(QWidget* parent, const QString& caption,
                                          const QString& directory, const QString& filter)>;
    // directory may name a file (the suggested name); selectedFilter is the
    // filter the user chose (in and out; may be null).
    using SaveHandler =
        std::function<QString(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter, QString* selectedFilter)>;
    using FilesHandler = std::function<QStringList(
        QWidget* parent, const QString& caption, const QString& directory, const QString& filter)>;

    static QString getOpenFileName(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter);
    // Several files at once; empty when cancelled.
    static QStringList getOpenFileNames(QWidget* parent, const QString& caption,
                                        const QString& directory, const QString& filter);
    // Asks before it replaces an existing file; empty when cancelled.
    static QString getSaveFileName(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter,
                                   QString* selectedFilter = nullptr);

    // Each replaces its dialog; an empty handler restores QFileDialog. Each
    // returns the previous one.
    static Handler setHandler(Handler handler);
    static FilesHandler setFilesHandler(FilesHandler handler);
    static SaveHandler setSaveHandler(SaveHandler handler);
};

#endif // FILEDIALOG_H
