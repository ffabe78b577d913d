#pragma once
// SPDX-License-Identifier: MIT

#include "orientation.h"
#include "segments.h"

#include <QtGlobal>

class QPainter;
class QRectF;

// How a glyph is drawn: with its point (a digit 11 units wide rather than 10), and turned as
// the digit is mounted (about the middle of its bars, as the SVG pictures turn it).
struct GlyphStyle {
    bool point = false;
    Orientation orientation = Orientation::Upright;
};

// Draws a seven-segment glyph in rect: lit segments bright, the others dark, in the main
// window's colours on a black panel. Painted as shapes, so it is sharp at any scale and any
// device pixel ratio. The drawing is 10 units wide (11 with the point) and 16 high, scaled
// to fit rect and centred in it.
void paintGlyph(QPainter &painter, const QRectF &rect, SegmentSet lit, GlyphStyle style = {});

// The colon of a row of digits: two dots, centred on x, at 5 and 11 units below top.
void paintColon(QPainter &painter, qreal x, qreal top, qreal unit, bool lit);
