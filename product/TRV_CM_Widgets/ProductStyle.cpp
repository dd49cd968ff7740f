/*
 * Widens the label rectangle of group boxes whose title would not fit in bold, and leaves all
 * other geometry to the wrapped style.
 */
#include "ProductStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

ProductStyle::ProductStyle(QStyle* base) : QProxyStyle(base) {}

QRect ProductStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl subControl, const QWidget* widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || subControl != SC_GroupBoxLabel || !box || box->text.isEmpty())
        return rect;
    QFont bold = widget ? widget->font() : QApplication::font();
    bold.setBold(true);
    // The wider of the option's own font and the bold one counts, plus 2 pixels to spare. QRect's
    // right edge is inclusive, hence the 1 below: left 10 and needed 50 give right 59.
    const int needed = std::max(box->fontMetrics.size(Qt::TextShowMnemonic, box->text).width(),
                                QFontMetrics(bold).size(Qt::TextShowMnemonic, box->text).width()) +
                       2;
    if (rect.width() >= needed)
        return rect;
    // Wider towards the end of the line, never past the box.
    if (box->direction == Qt::RightToLeft)
        rect.setLeft(std::max(option->rect.left(), rect.right() - needed + 1));
    else
        rect.setRight(std::min(option->rect.right(), rect.left() + needed - 1));
    return rect;
}

void ProductStyle::install()
{
    if (qobject_cast<ProductStyle*>(QApplication::style()))
        return;
    // The style in use now (the platform's, or one named with -style) stays
    // underneath.
    QStyle* base = QStyleFactory::create(QApplication::style()->objectName());
    // A fresh base is created because setStyle() deletes the old application style; the proxy owns
    // its base and the application owns the proxy.
    QApplication::setStyle(new ProductStyle(base));
}
