#pragma once
// SPDX-License-Identifier: MIT
// Reading a picture of digits (an SVG rendered to pixels, or a PNG the window wrote) at the
// places of each digit's bars and point: lit, dim or background. The layout is the pictures'
// own (PictureGeometry); the places are the usual seven-segment ones, worked out by hand.

#include "svg_picture.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QString>

namespace picture_pixels
{

// The middle of each bar, and the point, in units of an upright digit 10 wide and 16 high.
inline const QList<QPair<char, QPointF>> Places{
    {'a', {5, 1.5}},     {'b', {8.5, 4.75}}, {'c', {8.5, 11.25}}, {'d', {5, 14.5}},
    {'e', {1.5, 11.25}}, {'f', {1.5, 4.75}}, {'g', {5, 8}},       {'p', {10, 14.8}}};

enum class Seen { Lit, Dim, Background, Other };

inline Seen seenAt(const QImage &image, QPointF point)
{
    const QColor colour = image.pixelColor(point.toPoint());
    if (colour.green() > 200 && colour.red() < 80 && colour.blue() < 80)
        return Seen::Lit;
    if (colour.green() > 24 && colour.green() < 80 && colour.red() < 16 && colour.blue() < 16)
        return Seen::Dim;
    if (colour.red() < 16 && colour.green() < 16 && colour.blue() < 16)
        return Seen::Background;
    return Seen::Other;
}

// The pixel of a place of the digit in column, row; turned half round when rotated.
inline QPointF pixel(int column, int row, QPointF place, bool rotated = false)
{
    using G = PictureGeometry;
    if (rotated)
        place = QPointF(10, 16) - place;
    return QPointF(G::Margin + column * G::CellWidth + place.x() * G::Unit,
                   G::Margin + row * G::CellHeight + place.y() * G::Unit);
}

// "abc" for '7': checks every bar and the point of one digit; empty when all are as expected.
inline QString litFault(const QImage &image, int column, int row, const QString &lit,
                        bool rotated = false)
{
    for (const auto &[segment, place] : Places) {
        const Seen seen = seenAt(image, pixel(column, row, place, rotated));
        const Seen expected = lit.contains(QLatin1Char(segment)) ? Seen::Lit : Seen::Dim;
        if (seen != expected)
            return QStringLiteral("digit %1,%2 segment %3: %4 instead of %5")
                .arg(column)
                .arg(row)
                .arg(QLatin1Char(segment))
                .arg(int(seen))
                .arg(int(expected));
    }
    return {};
}

} // namespace picture_pixels
