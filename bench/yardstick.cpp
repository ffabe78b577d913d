// SPDX-License-Identifier: MIT
#include "yardstick.h"

#include <QLabel>
#include <QPainter>

namespace
{

// Pixel geometry of the main window's controls, written out so that painting
// covers the same areas.
constexpr std::array<QRect, 8> SegmentRects{{
    {48, 24, 33, 13},
    {85, 32, 9, 29},
    {85, 72, 9, 29},
    {48, 96, 33, 13},
    {35, 72, 9, 29},
    {35, 32, 9, 29},
    {48, 59, 33, 13},
    {102, 96, 9, 13},
}};
// Left edges of the eight bit buttons: bits[0] sits furthest right at x 120, and each later index
// steps about 15 pixels left, down to x 13 for bits[7].
constexpr std::array<int, 8> BitLefts{120, 105, 89, 74, 59, 43, 28, 13};
constexpr int BitTop = 192;
constexpr QSize BitSize{9, 21};
// Two readouts sit above the bit row at BitTop 192 (tops 128 and 152), and two sit below it (tops
// 224 and 248).
constexpr std::array<int, 4> ReadoutTops{128, 152, 224, 248};
constexpr int ReadoutLeft = 32;
constexpr QSize ReadoutSize{81, 21};
// The "?" button ends at x 127 + 17 = 144 and y 256 + 18 = 274, which puts it in the bottom-right
// corner of the 144 x 275 window.
constexpr QRect HelpRect{127, 256, 17, 18};
constexpr QSize WindowSize{144, 275};

const QColor WindowColour(0, 192, 0);
const QColor ReadoutBackground(0, 0, 0);
const QColor ReadoutTextColour(192, 255, 192);

// A new QFont is built on each call. The TypeWriter style hint lets font matching fall back to a
// monospace face when Courier New is not installed.
QFont readoutFont()
{
    QFont font;
    font.setFamily(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

} // namespace

Yardstick::FaceButton::FaceButton(QWidget *parent) : QPushButton(parent)
{
    // Qt skips erasing the background before paintEvent. This holds only because paintEvent fills
    // the whole rect before drawing anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Yardstick::FaceButton::setFace(const QColor &face)
{
    m_face = face;
    // Schedules a repaint so the new face shows, even when the button is not otherwise dirty.
    update();
}

void Yardstick::FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    painter.fillRect(r, m_face);

    const QColor raised(255, 255, 255, 120);
    const QColor sunk(0, 0, 0, 120);
    // Pressing swaps the light and dark edges, so a pressed button looks sunk.
    const QColor &topLeft = isDown() ? sunk : raised;
    const QColor &bottomRight = isDown() ? raised : sunk;
    // Four one-pixel strips: top, left, bottom and right. The corners are covered twice, so with
    // alpha 120 they blend twice; the top-right corner, for example, gets the light colour and
    // then the dark one.
    const std::array<std::pair<QRect, const QColor *>, 4> bevel{{
        {QRect(r.left(), r.top(), r.width(), 1), &topLeft},
        {QRect(r.left(), r.top(), 1, r.height()), &topLeft},
        {QRect(r.left(), r.bottom(), r.width(), 1), &bottomRight},
        {QRect(r.right(), r.top(), 1, r.height()), &bottomRight},
    }};
    for (const auto &[edge, colour] : bevel)
        painter.fillRect(edge, *colour);

    if (!hasFocus())
        return;
    // For LitFace (0, 255, 0) the HSL lightness is 127, which is above 96, so the dots are black.
    // For UnlitFace (0, 48, 0) it is 24, so they are white.
    const QColor dot = m_face.lightness() > 96 ? Qt::black : Qt::white;
    // The ring is inset 2 pixels: a 9 x 29 button gets a ring from (2, 2) to (6, 26), which is 5 x
    // 25.
    const QRect ring = r.adjusted(2, 2, -2, -2);
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        const bool across = y == ring.top() || y == ring.bottom();
        // Top and bottom rows step by 1 across the full width. Middle rows step by width - 1 and
        // touch only the two side columns; with width 5 that is x 2 and then x 6.
        for (int x = ring.left(); x <= ring.right(); x += across ? 1 : ring.width() - 1) {
            // The parity of x + y alternates pixel by pixel, which gives the dotted look.
            if ((x + y) % 2 == 0)
                painter.fillRect(QRect(x, y, 1, 1), dot);
            // With a ring width of 1 the step would be 0 and x would never advance, so the loop
            // stops after the first pixel.
            if (ring.width() < 2)
                break;
        }
    }
}

// The flags ask for a title, system menu, minimize and close, but no maximize hint; together with
// the fixed size, the window cannot be resized.
Yardstick::Yardstick(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Yardstick"));
    setFixedSize(WindowSize);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, WindowColour);
    setPalette(windowPalette);
    // Without auto-fill, the Window colour set in the palette would not be painted behind the
    // children.
    setAutoFillBackground(true);

    // Made in the main window's order, which is also its keyboard focus order.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        segments[i] = new FaceButton(this);
        segments[i]->setGeometry(SegmentRects[i]);
        segments[i]->setFace(LitFace);
    }
    // The help button is created after the segments and before the bits, so it falls between them
    // in the creation order the comment above describes.
    help = new QPushButton(QStringLiteral("?"), this);
    help->setGeometry(HelpRect);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = new FaceButton(this);
        bits[i]->setGeometry(QRect(QPoint(BitLefts[i], BitTop), BitSize));
        bits[i]->setFace(UnlitFace);
    }
    // Each eight-digit caption is followed by a two-digit one.
    const std::array<QString, 4> captions{QStringLiteral("00000000"), QStringLiteral("00"),
                                          QStringLiteral("00000000"), QStringLiteral("00")};
    for (std::size_t i = 0; i < readouts.size(); ++i) {
        auto *label = new QLabel(captions[i], this);
        label->setGeometry(QRect(QPoint(ReadoutLeft, ReadoutTops[i]), ReadoutSize));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(readoutFont());
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, ReadoutBackground);
        palette.setColor(QPalette::WindowText, ReadoutTextColour);
        label->setPalette(palette);
        label->setAutoFillBackground(true);
        // The readouts are labels that take no focus, so Tab passes over them.
        label->setFocusPolicy(Qt::NoFocus);
        readouts[i] = label;
    }
}
