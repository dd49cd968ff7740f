#ifndef PRODUCTSTYLE_H
#define PRODUCTSTYLE_H

#include "TRV_CM_Widgets_global.h"

#include <QProxyStyle>

// The platform's style with the corrections the product's windows need. The
// Fusion style (Linux) places a group box title in a rect as wide as the
// title's ink, which is narrower than the text it draws there: a title ending
// in a letter such as "n" loses part of it. The title rect here holds the
// whole text, in the bold face Fusion draws titles in.
class TRV_CM_WIDGETS_EXPORT ProductStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // base: the style to correct (taken over); null: the application's default.
    explicit ProductStyle(QStyle* base = nullptr);

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;

    // Puts the product's style over the application's current one; once.
    static void install();
};

#endif // PRODUCTSTYLE_H
