#pragma once
// SPDX-License-Identifier: MIT

#include "glyph_geometry.h"
#include "orientation.h"
#include "segments.h"

#include <QColor>
#include <QtGlobal>

class QPainter;
class QRectF;

// One of the glyph's colours (glyph_geometry.h) for a painter.
QColor glyphColour(glyph::Colour colour);

// How a glyph is drawn: with its point (a digit 11 units wide rather than 10), and turned as
// the digit is mounted (about the middle of its bars, as the SVG pictures turn it).
struct GlyphStyle {
    bool point = false;
    Orientation orientation = Orientation::Upright;
};

// Draws a seven-segment glyph in rect from its geometry (glyph_geometry.h), as the SVG
// pictures draw it: lit segments bright, the others dark, on the panel. Painted as shapes,
// so it is sharp at any scale and any device pixel ratio; the drawing is scaled to fit rect
// and centred in it.
void paintGlyph(QPainter &painter, const QRectF &rect, SegmentSet lit, GlyphStyle style = {});

// The colon of a row of digits: its two dots centred on x, below top by glyph::ColonHeights.
void paintColon(QPainter &painter, qreal x, qreal top, qreal unit, bool lit);
