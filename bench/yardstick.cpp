// SPDX-License-Identifier: MIT
#include "yardstick.h"

#include "bit_button.h"

#include <QLabel>
#include <QPushButton>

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
constexpr std::array<int, 8> BitLefts{120, 105, 89, 74, 59, 43, 28, 13};
constexpr int BitTop = 192;
constexpr QSize BitSize{9, 21};
constexpr std::array<int, 4> ReadoutTops{128, 152, 224, 248};
constexpr int ReadoutLeft = 32;
constexpr QSize ReadoutSize{81, 21};
constexpr QRect HelpRect{127, 256, 17, 18};
constexpr QSize WindowSize{144, 275};

const QColor WindowColour(0, 192, 0);
const QColor ReadoutBackground(0, 0, 0);
const QColor ReadoutTextColour(192, 255, 192);

QFont readoutFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(9.75);
    font.setBold(true);
    return font;
}

} // namespace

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
    setAutoFillBackground(true);

    // Made in the main window's order, which is also its keyboard focus order.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        segments[i] = new BitButton(this);
        segments[i]->setGeometry(SegmentRects[i]);
        segments[i]->setFace(LitFace, true);
    }
    help = new QPushButton(QStringLiteral("?"), this);
    help->setGeometry(HelpRect);
    for (std::size_t i = 0; i < bits.size(); ++i) {
        bits[i] = new BitButton(this);
        bits[i]->setGeometry(QRect(QPoint(BitLefts[i], BitTop), BitSize));
        bits[i]->setFace(UnlitFace, false);
    }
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
        label->setFocusPolicy(Qt::NoFocus);
        readouts[i] = label;
    }
}
