#ifndef WRAPPINGCHECKBOX_H
#define WRAPPINGCHECKBOX_H

#include <QCheckBox>

// A check box whose text wraps at word boundaries when the box is narrower
// than its text, as a word-wrapped label does: a note added to a policy's
// name (a short own key) takes more lines, not a wider dialog. The first line
// (the policy's name) never wraps.
class WrappingCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit WrappingCheckBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    int textFlags() const;
    // The text's size when wrapped at textWidth.
    QSize textSize(int textWidth) const;
    // The box's size with its text wrapped at textWidth.
    QSize sizeForTextWidth(int textWidth) const;
    // The width the text has in a box `width` wide.
    int textWidthFor(int width) const;
    int firstLineWidth() const;
};

#endif // WRAPPINGCHECKBOX_H
