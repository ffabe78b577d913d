// SPDX-License-Identifier: MIT
#include "glyph_delegate.h"

#include "character_table_model.h"
#include "glyph_painter.h"

#include <QPainter>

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
