#ifndef TEXTFIT_H
#define TEXTFIT_H

#include <QRect>
#include <QStringList>

class QWidget;

// Finds the texts a window cuts off: every shown QLabel, QGroupBox title,
// QAbstractButton, QTabBar tab and the window title whose text, in the
// widget's font at the screen's resolution, is wider or taller than the room
// the widget gives it. Word-wrapped texts are measured at the width they get.
class TextFit
{
public:
    // One line per text that does not fit: object, text, needed and shown size.
    static QStringList problems(QWidget* window);

    // The part of the widget its ancestors leave on screen, in its own
    // coordinates; a scroll area's contents count as shown (they scroll).
    static QRect shownRect(const QWidget* widget);
};

#endif // TEXTFIT_H
