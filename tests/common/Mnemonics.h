#ifndef MNEMONICS_H
#define MNEMONICS_H

#include <QList>
#include <QString>

class QObject;
class QWidget;

// What the keyboard walks of the windows share: the letters a window offers
// and the names a failure gives its widgets.
namespace Mnemonics {

struct Entry
{
    QString letter;  // lower case
    QObject* target; // a label, group box, button or tab bar (or a menu)
    int tab;         // the tab's index when target is a tab bar, else -1
    QString text;    // as the widget holds it, '&' included
};

// The letter after the '&' of text, lower case; empty when there is none.
QString letterOf(const QString& text);
// "objectName(ClassName)", or "nothing".
QString nameOf(const QObject* object);
bool isInside(const QWidget* widget, const QWidget* ancestor);
// The letters of the visible labels, group boxes, buttons and tabs of window
// (not of windows over it). A label with a letter and no buddy is named in
// labelsWithoutBuddy.
QList<Entry> collect(QWidget* window, QStringList* labelsWithoutBuddy);
// Every letter that two entries want ("Alt+x: \"a\" and \"b\"").
QStringList clashes(const QList<Entry>& entries);
// The letters the entries offer, in alphabetical order.
QString letters(const QList<Entry>& entries);

} // namespace Mnemonics

#endif // MNEMONICS_H
