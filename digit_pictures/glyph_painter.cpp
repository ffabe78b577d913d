// SPDX-License-Identifier: MIT
#include "glyph_painter.h"

#include "bgr_colour.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace
{

// A digit 10 units wide and 16 high; each bar is a hexagon between two end points.
constexpr qreal GlyphWidth = 10;
constexpr qreal GlyphWidthWithPoint = 11;
constexpr qreal GlyphHeight = 16;
constexpr qreal HalfThickness = 0.8;
constexpr QPointF PointCentre{10.0, 14.8};
constexpr qreal PointRadius = 0.8;

struct Bar {
    QPointF from, to;
};
// a to g, as the main window's digit.
constexpr std::array<Bar, 7> Bars{{
    {{2.2, 1.5}, {7.8, 1.5}},   // a top
    {{8.5, 2.2}, {8.5, 7.3}},   // b upper right
    {{8.5, 8.7}, {8.5, 13.8}},  // c lower right
    {{2.2, 14.5}, {7.8, 14.5}}, // d bottom
    {{1.5, 8.7}, {1.5, 13.8}},  // e lower left
    {{1.5, 2.2}, {1.5, 7.3}},   // f upper left
    {{2.2, 8.0}, {7.8, 8.0}},   // g middle
}};

QPolygonF barShape(const Bar &bar)
{
    const qreal t = HalfThickness;
    if (bar.from.y() == bar.to.y()) {
        const qreal y = bar.from.y();
        return QPolygonF({{bar.from.x() - t, y},
                          {bar.from.x(), y - t},
                          {bar.to.x(), y - t},
                          {bar.to.x() + t, y},
                          {bar.to.x(), y + t},
                          {bar.from.x(), y + t}});
    }
    const qreal x = bar.from.x();
    return QPolygonF({{x, bar.from.y() - t},
                      {x + t, bar.from.y()},
                      {x + t, bar.to.y()},
                      {x, bar.to.y() + t},
                      {x - t, bar.to.y()},
                      {x - t, bar.from.y()}});
}

// Turns the drawing (in units) as the digit is mounted.
void mount(QPainter &painter, Orientation orientation)
{
    switch (orientation) {
    case Orientation::Upright:
        break;
    case Orientation::Rotated:
        painter.translate(GlyphWidth, GlyphHeight);
        painter.scale(-1, -1);
        break;
    case Orientation::Mirrored:
        painter.translate(GlyphWidth, 0);
        painter.scale(-1, 1);
        break;
    case Orientation::Flipped:
        painter.translate(0, GlyphHeight);
        painter.scale(1, -1);
        break;
    }
}

} // namespace

void paintGlyph(QPainter &painter, const QRectF &rect, SegmentSet lit, GlyphStyle style)
{
    const qreal width = style.point ? GlyphWidthWithPoint : GlyphWidth;
    const qreal scale = std::min(rect.width() / width, rect.height() / GlyphHeight);
    if (scale <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size(width * scale, GlyphHeight * scale);
    const QRectF box(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.fillRect(box, Qt::black);
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    mount(painter, style.orientation);
    painter.setPen(Qt::NoPen);
    const QColor on = bgrColour(LitColour);
    const QColor off = bgrColour(UnlitColour);
    for (std::size_t segment = 0; segment < Bars.size(); ++segment) {
        painter.setBrush(lit.contains(Segment(segment)) ? on : off);
        painter.drawPolygon(barShape(Bars[segment]));
    }
    if (style.point) {
        painter.setBrush(lit.contains(Segment::Point) ? on : off);
        painter.drawEllipse(PointCentre, PointRadius, PointRadius);
    }
    painter.restore();
}

void paintColon(QPainter &painter, qreal x, qreal top, qreal unit, bool lit)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(bgrColour(lit ? LitColour : UnlitColour));
    for (qreal dot : {5.0, 11.0})
        painter.drawEllipse(QPointF(x, top + dot * unit), PointRadius * unit, PointRadius * unit);
    painter.restore();
}
