#ifndef EXAMPLEFILES_H
#define EXAMPLEFILES_H

#include <QByteArray>
#include <QString>

// File helpers of the configurator suites.
class ExampleFiles
{
public:
    // Copies a folder tree (hidden entries too) into to, creating it.
    static void copyTree(const QString& from, const QString& to);
    // The file's bytes; empty when it cannot be read.
    static QByteArray readAll(const QString& path);
};

#endif // EXAMPLEFILES_H
