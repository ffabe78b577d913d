#pragma once
// SPDX-License-Identifier: MIT

#include "segments.h"

#include <QStyledItemDelegate>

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
