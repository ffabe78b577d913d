// SPDX-License-Identifier: MIT
#include "glyph_painter.h"

#include "bgr_colour.h"

#include <QPainter>
#include <QPainterPath>

// The main window's buttons wear the same colours, written its way (0x00BBGGRR).
static_assert(LitColour ==
              (unsigned(glyph::Lit.blue) << 16 | unsigned(glyph::Lit.green) << 8 | glyph::Lit.red));
// Both asserts compare the same three channels, so a colour changed in one place and not the other
// fails the build rather than showing two shades.
static_assert(UnlitColour == (unsigned(glyph::Unlit.blue) << 16 |
                              unsigned(glyph::Unlit.green) << 8 | glyph::Unlit.red));

QColor glyphColour(glyph::Colour colour)
{
    // QColor's three-channel constructor makes the colour opaque.
    return QColor(colour.red, colour.green, colour.blue);
}

namespace
{

QPointF point(const glyph::Point &point)
{
    return {point.x, point.y};
}

QPolygonF polygon(const glyph::Polygon &corners)
{
    QPolygonF shape;
    // Reserving the corner count lets the appends below fill the polygon without regrowing it.
    shape.reserve(qsizetype(corners.size()));
    for (const glyph::Point &corner : corners)
        shape.append(point(corner));
    return shape;
}

// Turns the drawing (in units) as the digit is mounted.
void mount(QPainter &painter, Orientation orientation)
{
    // An upright digit needs no turn, so the painter's transform is left exactly as it came.
    if (orientation == Orientation::Upright)
        return;
    const glyph::Mounting turn = glyph::mounting(orientation);
    // Qt applies the later call to points first, so units are scaled (mirrored, for a negative
    // factor) and then shifted by dx, dy.
    painter.translate(turn.dx, turn.dy);
    painter.scale(turn.sx, turn.sy);
}

} // namespace

void paintGlyph(QPainter &painter, const QRectF &rect, SegmentSet lit, GlyphStyle style)
{
    const qreal width = style.point ? glyph::WidthWithPoint : glyph::Width;
    const qreal height = glyph::Height;
    // The smaller of the two ratios keeps the glyph's proportions: if rect fits the width at 3 but
    // the height only at 2, scale is 2 and the spare width is shared on both sides.
    const qreal scale = std::min(rect.width() / width, rect.height() / height);
    // An empty or inverted rect gives no scale; returning before save() leaves nothing to restore.
    if (scale <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size(width * scale, height * scale);
    const QRectF box(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.fillRect(box, glyphColour(glyph::Panel));
    // The order matters: move to the box, scale to units, then turn within the units, so the turn
    // happens inside the fitted box.
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    mount(painter, style.orientation);
    painter.setPen(Qt::NoPen);
    const QColor on = glyphColour(glyph::Lit);
    const QColor off = glyphColour(glyph::Unlit);
    // A bar's index is its Segment, and every bar is drawn, dark when unlit, so the digit's shape
    // always shows.
    for (std::size_t segment = 0; segment < glyph::Bars.size(); ++segment) {
        painter.setBrush(lit.contains(Segment(segment)) ? on : off);
        painter.drawPolygon(polygon(glyph::Bars[segment]));
    }
    if (style.point) {
        const glyph::Dot &dot = glyph::DecimalPoint;
        painter.setBrush(lit.contains(Segment::Point) ? on : off);
        painter.drawEllipse(point(dot.centre), dot.radius, dot.radius);
    }
    painter.restore();
}

void paintColon(QPainter &painter, qreal x, qreal top, qreal unit, bool lit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(glyphColour(lit ? glyph::Lit : glyph::Unlit));
    // Radius and heights are in units; unit turns them into pixels below top.
    const qreal radius = glyph::ColonRadius * unit;
    for (int height : glyph::ColonHeights)
        painter.drawEllipse(QPointF(x, top + qreal(height) * unit), radius, radius);
    painter.restore();
}
