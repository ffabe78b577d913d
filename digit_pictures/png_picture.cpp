// SPDX-License-Identifier: MIT
#include "png_picture.h"

#include "atomic_file.h"
#include "glyph_painter.h"
#include "svg_picture.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>

namespace
{

using G = PictureGeometry;

QImage blankPicture(int columns, int rows)
{
    // A margin on each side plus whole cells; RGB32 has no transparency, so the panel colour fills
    // every pixel.
    QImage image(2 * G::Margin + columns * G::CellWidth, 2 * G::Margin + rows * G::CellHeight,
                 QImage::Format_RGB32);
    image.fill(glyphColour(glyph::Panel));
    return image;
}

// One digit with its name beneath, its top left at (x, y), as the SVG places it.
void paintDigit(QPainter &painter, int x, int y, SegmentSet lit, Orientation orientation,
                const QString &name)
{
    // The point is always drawn; paintGlyph fits and centres the glyph within the digit's box.
    paintGlyph(painter, QRectF(x, y, G::DigitWidth, G::DigitHeight), lit, {true, orientation});
    if (name.isEmpty())
        return;
    QFont font = painter.font();
    // The label is 3 units tall, centred under the digit by its measured width, with its baseline
    // 5 units below the digit.
    font.setPixelSize(3 * G::Unit);
    painter.setFont(font);
    painter.setPen(glyphColour(glyph::Label));
    const QFontMetricsF metrics(font);
    painter.drawText(QPointF(x + G::DigitWidth / 2.0 - metrics.horizontalAdvance(name) / 2,
                             y + G::DigitHeight + 5 * G::Unit),
                     name);
}

} // namespace

QImage pictureOfTable(const CodeTable &table)
{
    // Codes are decoded through the wiring set upright, while the table's own orientation goes to
    // paintGlyph, which does the turning.
    const Wiring wired = table.wiring().oriented(Orientation::Upright);
    const std::size_t count = table.entries().size();
    const int columns = int(std::min<std::size_t>(count, G::TableColumns));
    // Rows round up: 40 entries at 16 a row give 16 columns and (40 + 15) / 16 = 3 rows; no
    // entries give an image of margins only.
    const int rows = int((count + G::TableColumns - 1) / G::TableColumns);
    QImage image = blankPicture(columns, rows);
    QPainter painter(&image);
    for (std::size_t index = 0; index < count; ++index) {
        const CodeTable::Entry &entry = table.entries()[index];
        paintDigit(painter, G::Margin + int(index % G::TableColumns) * G::CellWidth,
                   G::Margin + int(index / G::TableColumns) * G::CellHeight,
                   wired.decode(entry.code), table.wiring().orientation(),
                   QString::fromStdString(characterName(entry.character)));
    }
    return image;
}

QImage pictureOfMessage(const Message &message)
{
    const std::size_t digits = message.layout().digitCount();
    QImage image = blankPicture(int(digits), int(message.frames().size()));
    QPainter painter(&image);
    for (std::size_t row = 0; row < message.frames().size(); ++row) {
        const Message::Frame &frame = message.frames()[row];
        const int y = G::Margin + int(row) * G::CellHeight;
        for (std::size_t index = 0; index < digits; ++index) {
            const Message::Digit &shown = frame.digits[index];
            paintDigit(
                painter, G::Margin + int(index) * G::CellWidth, y, shown.lit, Orientation::Upright,
                shown.character == ' ' ? QString() : QString(QChar::fromLatin1(shown.character)));
        }
        if (const std::optional<ColonBits> &colon = message.layout().colon()) {
            // The start of the next cell less half the gap a digit leaves in its cell puts the
            // colon midway between digit afterDigit and the one after it.
            const int x = G::Margin + int(colon->afterDigit + 1) * G::CellWidth -
                          (G::CellWidth - G::DigitWidth) / 2;
            paintColon(painter, x, y, G::Unit, frame.colon);
        }
    }
    return image;
}

QString savePngAtomically(const QString &path, const QImage &image)
{
    // The PNG is made in memory first, so a picture that cannot be encoded never touches the file.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return path + QStringLiteral(": cannot be saved: the picture could not be made");
    return writeFileAtomically(path, bytes);
}
