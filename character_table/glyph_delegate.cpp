// SPDX-License-Identifier: MIT
#include "glyph_delegate.h"

#include "bgr_colour.h"
#include "character_table_model.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace
{

// A digit 10 units wide and 16 high; each bar is a hexagon between two end points.
constexpr qreal GlyphWidth = 10;
constexpr qreal GlyphHeight = 16;
constexpr qreal HalfThickness = 0.8;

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

} // namespace

void paintGlyph(QPainter &painter, const QRectF &rect, SegmentSet lit)
{
    const qreal scale = std::min(rect.width() / GlyphWidth, rect.height() / GlyphHeight);
    if (scale <= 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size(GlyphWidth * scale, GlyphHeight * scale);
    const QRectF box(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.fillRect(box, Qt::black);
    painter.translate(box.topLeft());
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    const QColor on = bgrColour(LitColour);
    const QColor off = bgrColour(UnlitColour);
    for (std::size_t segment = 0; segment < Bars.size(); ++segment) {
        painter.setBrush(lit.contains(Segment(segment)) ? on : off);
        painter.drawPolygon(barShape(Bars[segment]));
    }
    painter.restore();
}

void GlyphDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    // The cell's own background (selection, focus) first, then the glyph inside it.
    QStyledItemDelegate::paint(painter, option, index);
    const auto mask = std::uint8_t(index.data(CharacterTableModel::SegmentsRole).toInt());
    const qreal margin = 3;
    paintGlyph(*painter, QRectF(option.rect).adjusted(margin, margin, -margin, -margin),
               SegmentSet::fromMask(mask));
}

QSize GlyphDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {28, 38};
}
