#pragma once
// SPDX-License-Identifier: MIT

#include "segments.h"

#include <QStyledItemDelegate>

class QPainter;
class QRectF;

// Draws a seven-segment glyph in rect: lit segments bright, the others dark, in the main
// window's colours on a black panel. Painted as shapes, so it is sharp at any scale.
void paintGlyph(QPainter &painter, const QRectF &rect, SegmentSet lit);

// Paints the glyph column from the model's lit segments.
class GlyphDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
