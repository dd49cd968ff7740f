/*
 * Prepares and reads files for the configurator tests; reading is handed to TestFiles, while the
 * tree copy reports no result to its caller.
 */
#include "ExampleFiles.h"

#include <TestFiles.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

void ExampleFiles::copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        // With from "/a" and to "/b", "/a/x/y.txt" goes to "/b/x/y.txt". QFile::copy does not
        // overwrite, so a file already there keeps its content.
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(it.filePath(), target);
    }
}

QByteArray ExampleFiles::readAll(const QString& path)
{
    return TestFiles::read(path);
}
