#ifndef SECTIONDEFAULTS_H
#define SECTIONDEFAULTS_H

#include <QDomElement>
#include <QString>
#include <functional>

// Completes the server section with its declared defaults: what loading a
// configuration adds, what follows a rename, and what a save adds. The rules
// are tables in SectionDefaults.cpp (element, attribute, value, whether the
// addition counts as a change of the configuration).
class SectionDefaults
{
public:
    // What a default may depend on.
    struct Context
    {
        QString configurationName;
        QString localHostName;
        // Asked only when the port is missing.
        std::function<int()> defaultPort;
    };

    // Creates the missing elements of the section and fills the missing
    // attributes. True when anything that counts as a change was added.
    static bool completeForLoad(const QDomElement& root, const Context& context);

    // The server name and endpoint suffix follow a rename while they are
    // still the defaults of the old name; the new default keeps the spaces
    // of the new name (only the pattern's own spaces become '_').
    static void applyRenamedDefaults(const QDomElement& root, const QString& oldName,
                                     const QString& newName);

    // The one default a save adds: the rebrowse interval of an enabled server.
    static void completeForSave(const QDomElement& root);
};

#endif // SECTIONDEFAULTS_H
