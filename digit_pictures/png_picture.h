#pragma once
// SPDX-License-Identifier: MIT

#include "code_table.h"
#include "message.h"

#include <QImage>
#include <QString>

// The SVG pictures (svg_picture.h) as images, for PNG files: the same layout and sizes
// (PictureGeometry), the same colours, drawn with the windows' glyph painter.

// A table's characters, 16 a row, each drawn from its code as the wiring's digit lights it
// and turned as the digit is mounted.
QImage pictureOfTable(const CodeTable &table);
// A message's frames, one row each, with the colon where the module has one.
QImage pictureOfMessage(const Message &message);

// Writes image as a PNG file, whole or not at all (see writeFileAtomically). Returns the
// message, empty when saved.
QString savePngAtomically(const QString &path, const QImage &image);
