#ifndef DIALOGRESULT_H
#define DIALOGRESULT_H

#include <QDomElement>
#include <QString>

// What a dialog that edits an element of the section in place returns from
// exec(), and how it finds out whether it changed anything: by comparing the
// element's text at opening with its text after OK.
class DialogResult
{
public:
    enum Code
    {
        Cancelled = 0, // nothing written
        Unchanged = 1, // accepted, the element reads as before
        Changed = 2    // accepted, the element changed
    };

    // The element serialised with the DOM's own save (indent 4).
    static QString elementText(const QDomElement& element);
    // Changed when the element's text differs from textAtOpen, else accepted.
    static int afterEdit(const QString& textAtOpen, const QDomElement& element, int accepted);
};

#endif // DIALOGRESULT_H
