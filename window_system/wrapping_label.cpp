// SPDX-License-Identifier: MIT
#include "wrapping_label.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace
{

// A label asks for no more than this many average characters a line, as a message box does,
// and for room for at least this few.
constexpr int WidestLine = 60;
constexpr int NarrowestLine = 12;

int horizontalMargins(const QWidget *widget)
{
    const QMargins margins = widget->contentsMargins();
    return margins.left() + margins.right();
}

int verticalMargins(const QWidget *widget)
{
    const QMargins margins = widget->contentsMargins();
    return margins.top() + margins.bottom();
}

} // namespace

// Plain text matters because layOut hands text() to QTextLayout as it stands, so any markup would
// be drawn as characters.
WrappingLabel::WrappingLabel(QWidget *parent) : QLabel(parent)
{
    // Not a QLabel's word wrap, which would give the label a height for its width.
    setTextFormat(Qt::PlainText);
}

// Each line takes the full width and sits below the one before; the summed height is rounded up so
// a fractional last line is never cut off, e.g. three lines of 15.5 px give 46.5, returned as 47.
int WrappingLabel::layOut(QTextLayout &layout, int width) const
{
    layout.setFont(font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setText(text());
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width stays at least one pixel even when the margins leave the contents none.
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return int(std::ceil(height));
}

int WrappingLabel::heightForWidth(int width) const
{
    // No text means no lines, so only the margins count.
    if (text().isEmpty())
        return verticalMargins(this);
    QTextLayout layout;
    return layOut(layout, width - horizontalMargins(this)) + verticalMargins(this);
}

QSize WrappingLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    // One pixel more than the advance, so that a text short enough still lays out on a single line
    // at exactly this width.
    const int natural = metrics.horizontalAdvance(text()) + 1;
    // With an average character width of 7 px the cap is 420 px: a 1000 px text asks for 420 plus
    // margins, and for the height it wraps to there.
    const int width =
        std::min(natural, WidestLine * metrics.averageCharWidth()) + horizontalMargins(this);
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const int natural = metrics.horizontalAdvance(text()) + 1;
    const int width =
        std::min(natural, NarrowestLine * metrics.averageCharWidth()) + horizontalMargins(this);
    // At the current width when that is wider, so the minimum height drops as the label widens;
    // resizeEvent makes the layout ask again.
    return {width, heightForWidth(std::max(width, this->width()))};
}

void WrappingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // Only a change of width moves the line breaks; a change of height alone leaves the hints as
    // they were.
    if (event->size().width() != event->oldSize().width())
        updateGeometry();
}

void WrappingLabel::paintEvent(QPaintEvent *)
{
    const QRect contents = contentsRect();
    QTextLayout layout;
    const int height = layOut(layout, contents.width());
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    int top = contents.top();
    // Extra room is split above and below; a text taller than the contents starts at the top and
    // runs past the bottom.
    if (alignment() & Qt::AlignVCenter)
        top += std::max(0, (contents.height() - height) / 2);
    else if (alignment() & Qt::AlignBottom)
        top += std::max(0, contents.height() - height);
    layout.draw(&painter, QPointF(contents.left(), top));
}
