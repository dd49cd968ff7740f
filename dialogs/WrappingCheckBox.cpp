#include "WrappingCheckBox.h"

#include <QApplication>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <algorithm>

namespace {
// Unwrapped, a note runs to this many average characters before it wraps.
const int PreferredLineCharacters = 40;
const int Unbounded = 100000;
} // namespace

WrappingCheckBox::WrappingCheckBox(QWidget* parent) : QCheckBox(parent)
{
    // Narrower than its text and as tall as the width makes it, as a
    // word-wrapped label is.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred, QSizePolicy::CheckBox);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int WrappingCheckBox::textFlags() const
{
    return Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextWordWrap;
}

QSize WrappingCheckBox::textSize(int textWidth) const
{
    return fontMetrics()
        .boundingRect(QRect(0, 0, std::max(1, textWidth), Unbounded), textFlags(), text())
        .size();
}

QSize WrappingCheckBox::sizeForTextWidth(int textWidth) const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_CheckBox, &option, textSize(textWidth), this)
        .expandedTo(QApplication::globalStrut());
}

int WrappingCheckBox::firstLineWidth() const
{
    return fontMetrics()
        .size(Qt::TextShowMnemonic, text().section(QLatin1Char('\n'), 0, 0))
        .width();
}

QSize WrappingCheckBox::sizeHint() const
{
    const int natural = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    const int preferred =
        std::max(firstLineWidth(), PreferredLineCharacters * fontMetrics().averageCharWidth());
    return sizeForTextWidth(std::min(natural, preferred));
}

QSize WrappingCheckBox::minimumSizeHint() const
{
    // As narrow as the first line, as low as the text unwrapped: the height
    // a width needs comes from heightForWidth.
    const int natural = fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    return QSize(sizeForTextWidth(firstLineWidth()).width(), sizeForTextWidth(natural).height());
}

bool WrappingCheckBox::hasHeightForWidth() const
{
    return true;
}

int WrappingCheckBox::heightForWidth(int width) const
{
    return sizeForTextWidth(textWidthFor(width)).height();
}

int WrappingCheckBox::textWidthFor(int width) const
{
    // Where paintEvent draws the text in a box of that width.
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, width, fontMetrics().height());
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this).width();
}

void WrappingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    const QRect contents = style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
    int flags = textFlags();
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;

    // The indicator stands beside the first line, as in a one-line box.
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const QRect block = fontMetrics().boundingRect(contents, flags, text());
    indicator.rect.moveTop(block.top() + (fontMetrics().height() - indicator.rect.height()) / 2);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);

    style()->drawItemText(&painter, contents, flags, option.palette, isEnabled(), text(),
                          QPalette::WindowText);

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = block.adjusted(-2, -1, 2, 1).intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingCheckBox::hitButton(const QPoint& pos) const
{
    // The whole box answers a click, its wrapped lines included.
    return rect().contains(pos);
}
