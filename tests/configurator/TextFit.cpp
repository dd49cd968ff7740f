/*
 * Finds texts in a window that need more room than they get. TextFit::problems() checks the window
 * title, then sends each visible label, group box, button and tab bar to its own check. A check
 * measures the text, takes the rect it is drawn in, cuts that down with shownRect() and adds a
 * line to the shared list if fits() says no. An empty list means nothing was found. Sizes are read
 * as they stand, so the window must be shown and laid out first; before that only its title is
 * checked.
 */
#include "TextFit.h"

#include "DialogDriver.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace {

// A side in pixels meant to be larger than any text, so that it does not limit the measured size.
const int Unbounded = 100000;

// Line breaks in the text are written as \n to keep each problem on one line, and a widget without
// an object name is given by its class.
QString describe(const QWidget* widget, const QString& what, const QString& text,
                 const QSize& needed, const QSize& shown)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    return QStringLiteral("%1 %2 \"%3\": needs %4x%5, shows %6x%7 (window %8)")
        .arg(name, what, QString(text).replace(QLatin1Char('\n'), QLatin1String("\\n")))
        .arg(needed.width())
        .arg(needed.height())
        .arg(shown.width())
        .arg(shown.height())
        .arg(widget->window()->objectName());
}

// An exact match fits. Where nothing of the widget shows, the room is empty and any text with a
// size fails.
bool fits(const QSize& needed, const QSize& room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// Where QLabel draws its text: the contents rect less margin and indent.
QRect labelTextRect(const QLabel* label)
{
    QRect rect = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                -label->margin());
    // A negative indent means automatic: a framed label then gets half the width of an "x" less
    // the margin, for example 7 / 2 - 1 = 2. Without a frame it stays negative and is not applied.
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - label->margin();
    if (indent > 0) {
        // The alignment is resolved for the layout direction first, so a right-to-left label is
        // indented from the right. Centred text touches no edge and gets no indent.
        const Qt::Alignment align =
            QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (align & Qt::AlignLeft)
            rect.setLeft(rect.left() + indent);
        if (align & Qt::AlignRight)
            rect.setRight(rect.right() - indent);
        if (align & Qt::AlignTop)
            rect.setTop(rect.top() + indent);
        if (align & Qt::AlignBottom)
            rect.setBottom(rect.bottom() - indent);
    }
    return rect;
}

bool isRichText(const QLabel* label)
{
    return label->textFormat() == Qt::RichText ||
           (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The size a label's text takes when given `width` (Unbounded: its natural size).
QSize labelTextSize(const QLabel* label, int width)
{
    const bool wrap = label->wordWrap();
    if (isRichText(label)) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        // The default document margin would be counted as part of the text.
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (wrap)
            document.setTextWidth(width);
        // idealWidth() is the width the text really uses, where size() would give at least the
        // width set for wrapping. It can exceed that width when a word cannot be broken.
        return QSizeF(document.idealWidth(), document.size().height()).toSize();
    }
    int flags = Qt::TextShowMnemonic;
    if (wrap)
        flags |= Qt::TextWordWrap;
    // A wrapped text is held to the width but free in height, so one with too many lines shows up
    // as too high.
    return label->fontMetrics()
        .boundingRect(QRect(0, 0, wrap ? width : Unbounded, Unbounded), flags, label->text())
        .size();
}

void checkLabel(const QLabel* label, QStringList* problems)
{
    if (label->text().isEmpty() || label->hasScaledContents())
        return;
    const QRect room = labelTextRect(label) & TextFit::shownRect(label);
    // Wrapping follows the label's full text width, not the visible part, because clipping does
    // not change the line breaks. A text that wraps to 180x30 in a 200 wide label is reported if
    // only 150 shows.
    const QSize needed = labelTextSize(label, labelTextRect(label).width());
    if (!fits(needed, room.size()))
        *problems << describe(label, QStringLiteral("label"), label->text(), needed, room.size());
}

void checkGroupBox(const QGroupBox* box, QStringList* problems)
{
    if (box->title().isEmpty())
        return;
    const QStyleOptionGroupBox option = DialogDriver::groupBoxOption(box);
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    // Some styles draw the title bold whatever the box's font: the wider counts.
    QFont bold = box->font();
    bold.setBold(true);
    const QSize plain = box->fontMetrics().size(Qt::TextShowMnemonic, box->title());
    const QSize strong = QFontMetrics(bold, box).size(Qt::TextShowMnemonic, box->title());
    // Each side takes the larger value: 80x14 plain and 88x14 bold need 88x14.
    const QSize needed(std::max(plain.width(), strong.width()),
                       std::max(plain.height(), strong.height()));
    const QRect room = label & TextFit::shownRect(box);
    if (!fits(needed, room.size()))
        *problems << describe(box, QStringLiteral("title"), box->title(), needed, room.size());
}

// The rect a button's style draws its text in.
QRect buttonTextRect(const QAbstractButton* button)
{
    QStyle* style = button->style();
    // The style works out the rects from this option alone, so text and icon must be filled in
    // before it is asked.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (qobject_cast<const QCheckBox*>(button))
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, button);
    if (qobject_cast<const QRadioButton*>(button))
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, button);
    QRect rect = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The contents rect of a push button holds icon and text together; a 16 pixel icon takes 20
    // from the left.
    if (!button->icon().isNull())
        rect.setLeft(rect.left() + button->iconSize().width() + 4);
    return rect;
}

void checkButton(const QAbstractButton* button, QStringList* problems)
{
    if (button->text().isEmpty())
        return;
    if (auto* tool = qobject_cast<const QToolButton*>(button)) {
        // These tool buttons are taken to show only their icon, so their text needs no room.
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly ||
            (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle && !tool->icon().isNull()))
            return;
        // A tool button's text takes its whole width, less the frame.
        const QSize needed = tool->fontMetrics().size(Qt::TextShowMnemonic, tool->text());
        const QRect room = tool->rect().adjusted(2, 2, -2, -2) & TextFit::shownRect(tool);
        if (!fits(needed, room.size()))
            *problems << describe(tool, QStringLiteral("button"), tool->text(), needed,
                                  room.size());
        return;
    }
    const QRect textRect = buttonTextRect(button);
    QSize needed;
    // A height-for-width size policy marks a button that wraps its text, which is then measured at
    // the width it has. For others the text breaks only at its own line breaks.
    if (button->sizePolicy().hasHeightForWidth())
        needed = button->fontMetrics()
                     .boundingRect(QRect(0, 0, textRect.width(), Unbounded),
                                   Qt::TextShowMnemonic | Qt::TextWordWrap, button->text())
                     .size();
    else
        needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    const QRect room = textRect & TextFit::shownRect(button);
    if (!fits(needed, room.size()))
        *problems << describe(button, QStringLiteral("button"), button->text(), needed,
                              room.size());
}

void checkTabBar(const QTabBar* bar, QStringList* problems)
{
    // The style's value covers both sides of a tab, so half goes to each: with 24, a 100 wide tab
    // leaves 76 for icon and text.
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
    const QRect shown = TextFit::shownRect(bar);
    for (int i = 0; i < bar->count(); ++i) {
        const QRect tab = bar->tabRect(i);
        QSize needed = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i));
        if (!bar->tabIcon(i).isNull())
            needed.rwidth() += bar->iconSize().width() + 4;
        // The tab's padding stays, and a tab scrolled away shows nothing.
        const QRect room = tab.adjusted(space, 0, -space, 0) & shown;
        if (!fits(needed, room.size()))
            *problems << describe(bar, QStringLiteral("tab"), bar->tabText(i), needed, room.size());
    }
}

void checkWindowTitle(const QWidget* window, QStringList* problems)
{
    QString title = window->windowTitle();
    // Qt shows "[*]" as an asterisk only while the window is modified, so "Plant[*]" is measured
    // as "Plant*" or "Plant".
    title.replace(QLatin1String("[*]"),
                  window->isWindowModified() ? QLatin1String("*") : QLatin1String(""));
    if (title.isEmpty())
        return;
    // A title bar draws the title in a bold face of the system's font beside
    // the window's icon and its buttons (minimise, maximise, close), each
    // about as wide as the bar is high.
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font, window);
    // An estimate: a text height of 16 gives a bar of 28, and icon and buttons add 4 * 28 = 112 to
    // the title's width. The bar is always higher than the text, so only the width can fail.
    const int bar = metrics.height() + 12;
    const QSize needed(metrics.horizontalAdvance(title) + 4 * bar, metrics.height());
    const QSize room(window->frameGeometry().width(), bar);
    if (!fits(needed, room))
        *problems << describe(window, QStringLiteral("window title"), title, needed, room);
}

} // namespace

// The part of the widget that its ancestors leave uncovered by clipping, in the widget's own
// coordinates. The walk goes up to and includes the window.
QRect TextFit::shownRect(const QWidget* widget)
{
    QRect rect = widget->rect();
    QPoint offset; // of widget in the current ancestor
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        const QWidget* parent = w->parentWidget();
        offset += w->pos();
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(parent ? parent->parentWidget()
                                                                         : nullptr)) {
            // What lies outside a viewport can be scrolled into view, so neither the viewport nor
            // anything above it cuts the rect.
            if (area->viewport() == parent)
                break;
        }
        // The parent's rect is moved into the widget's coordinates. A 100 wide widget at x = 50 in
        // a 120 wide parent sees it from -50 to 70, so 70 pixels remain.
        rect &= parent->rect().translated(-offset);
    }
    return rect;
}

QStringList TextFit::problems(QWidget* window)
{
    QStringList problems;
    checkWindowTitle(window, &problems);
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // findChildren() also returns the contents of child dialogs, which are windows of their
        // own, and hidden widgets such as the pages of unselected tabs. Call problems() again for
        // each page or dialog once it shows.
        if (!widget->isVisible() || widget->window() != window)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(label, &problems);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            checkGroupBox(box, &problems);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            checkButton(button, &problems);
        else if (auto* bar = qobject_cast<QTabBar*>(widget))
            checkTabBar(bar, &problems);
    }
    return problems;
}
