/*
 * Turns the '&' markers in widget texts into comparable letters, gathers them over one window and
 * reports double use. collect() runs letterOf() on the texts it meets; clashes() and letters()
 * work on the resulting list alone, so a caller can add entries of its own before asking.
 */
#include "Mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace Mnemonics {

QString letterOf(const QString& text)
{
    // "&File" gives Alt+F; without the Alt bit that is F, returned as "f". A doubled "&&" stands
    // for a plain ampersand and yields no letter.
    const QKeySequence sequence = QKeySequence::mnemonic(text);
    if (sequence.isEmpty())
        return QString();
    return QKeySequence(sequence[0] & ~Qt::ALT).toString().toLower();
}

QString nameOf(const QObject* object)
{
    return object ? object->objectName() + QLatin1Char('(') +
                        QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(')')
                  : QStringLiteral("nothing");
}

bool isInside(const QWidget* widget, const QWidget* ancestor)
{
    return widget && ancestor && (widget == ancestor || ancestor->isAncestorOf(widget));
}

QList<Entry> collect(QWidget* window, QStringList* labelsWithoutBuddy)
{
    QList<Entry> entries;
    const auto add = [&entries](QObject* target, const QString& text, int tab = -1) {
        const QString letter = letterOf(text);
        if (!letter.isEmpty())
            entries << Entry{letter, target, tab, text};
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // findChildren() also returns the widgets of child dialogs, but their window() is the
        // dialog, so they drop out here.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            // The list may be null when the caller doesn't want these names; the label's entry is
            // added either way.
            if (!letterOf(label->text()).isEmpty() && !label->buddy() && labelsWithoutBuddy)
                *labelsWithoutBuddy << nameOf(label);
            add(label, label->text());
        } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
            add(box, box->title());
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(button, button->text());
        } else if (auto* bar = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < bar->count(); ++i)
                add(bar, bar->tabText(i), i);
        }
    }
    return entries;
}

QStringList clashes(const QList<Entry>& entries)
{
    QStringList found;
    QMap<QString, QString> taken;
    for (const Entry& entry : entries) {
        // The first text keeps the letter, so three entries on one letter give two messages, both
        // naming the first.
        if (taken.contains(entry.letter))
            found << QStringLiteral("Alt+%1: \"%2\" and \"%3\"")
                         .arg(entry.letter, taken.value(entry.letter), entry.text);
        else
            taken.insert(entry.letter, entry.text);
    }
    return found;
}

QString letters(const QList<Entry>& entries)
{
    QStringList all;
    for (const Entry& entry : entries)
        all << entry.letter;
    all.removeDuplicates();
    all.sort();
    return all.join(QString());
}

} // namespace Mnemonics
