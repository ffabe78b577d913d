#pragma once
// SPDX-License-Identifier: MIT

#include <QColor>
#include <QWidget>
#include <array>

class BitButton;
class QLabel;
class QPushButton;

// The floor the main window is measured against: the same widgets in the same
// places, sizes, fonts and colours (sixteen colour-faced BitButtons, four boxed
// bold monospace readouts, the small "?" button, a fixed 144 x 275 window with a
// palette background), and nothing else: no registers, no connections, no
// drawing of its own, no icon. Whatever this window costs, the toolkit costs.
class Yardstick : public QWidget
{
public:
    explicit Yardstick(QWidget *parent = nullptr);

    // The two faces of a bit button, as the main window paints them.
    static inline const QColor LitFace{0, 255, 0};
    static inline const QColor UnlitFace{0, 48, 0};

    std::array<BitButton *, 8> segments{};
    std::array<BitButton *, 8> bits{};
    std::array<QLabel *, 4> readouts{};
    QPushButton *help = nullptr;
};
