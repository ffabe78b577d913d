// SPDX-License-Identifier: MIT
#include "digit_row.h"

#include "glyph_painter.h"

#include <QPainter>

namespace
{

// In pixels: the proportions of the pictures (PictureGeometry), a little smaller.
constexpr int Unit = 3;
// Each 33-pixel digit sits in a 42-pixel cell, which leaves 4.5 pixels on either side; the gap
// between cells is where a colon goes.
constexpr int DigitWidth = 11 * Unit;
constexpr int DigitHeight = 16 * Unit;
constexpr int CellWidth = 14 * Unit;
constexpr int Margin = 2 * Unit;

} // namespace

DigitRow::DigitRow(QWidget *parent) : QWidget(parent)
{
    // StrongFocus makes the row a keyboard stop, so a screen reader reaches it and reads its
    // accessible name.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Starts with four blank digits, so the row has a size before any frame is shown.
    showBlank(4);
}

void DigitRow::showBlank(std::size_t digits)
{
    // Replaces every digit and drops the colon, so nothing from an earlier frame stays.
    m_digits.assign(digits, Message::Digit{});
    m_colonAfter.reset();
    m_colonLit = false;
    setShownText({});
    // The size hint depends on the number of digits, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void DigitRow::showFrame(const Message &message, std::size_t frame)
{
    // at() throws std::out_of_range for a frame past the end instead of reading past it.
    const Message::Frame &shown = message.frames().at(frame);
    m_digits = shown.digits;
    m_colonAfter.reset();
    // Where the colon goes comes from the layout and whether it is lit comes from the frame, so a
    // layout without a colon draws none.
    if (const std::optional<ColonBits> &colon = message.layout().colon())
        m_colonAfter = colon->afterDigit;
    m_colonLit = shown.colon;
    // Leading and trailing whitespace is trimmed, so " 12" is read as "Display: 12".
    setShownText(QString::fromStdString(message.shownText(frame)).trimmed());
    updateGeometry();
    update();
}

void DigitRow::setShownText(const QString &text)
{
    setAccessibleName(QStringLiteral("Display: ") +
                      (text.isEmpty() ? QStringLiteral("blank") : text));
}

QSize DigitRow::sizeHint() const
{
    // Four digits give 2*6 + 4*42 = 180 by 2*6 + 48 = 60 pixels.
    return {2 * Margin + int(m_digits.size()) * CellWidth, 2 * Margin + DigitHeight};
}

void DigitRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The black panel spans only the digits, not the widget's whole width.
    const int rowWidth = 2 * Margin + int(m_digits.size()) * CellWidth;
    const QRect panel(0, 0, rowWidth, height());
    painter.fillRect(panel, Qt::black);
    const int top = (height() - DigitHeight) / 2;
    for (std::size_t index = 0; index < m_digits.size(); ++index)
        paintGlyph(painter,
                   QRectF(Margin + int(index) * CellWidth + (CellWidth - DigitWidth) / 2.0, top,
                          DigitWidth, DigitHeight),
                   m_digits[index].lit, {true, Orientation::Upright});
    if (m_colonAfter)
        paintColon(painter, Margin + qreal(*m_colonAfter + 1) * CellWidth, top, Unit, m_colonLit);
    if (hasFocus()) {
        // The style's dotted focus frame would not show on the black panel.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        // The rectangle is inset by one pixel so the 2-pixel pen stays inside the panel.
        painter.drawRect(QRectF(panel).adjusted(1, 1, -1, -1));
    }
}
