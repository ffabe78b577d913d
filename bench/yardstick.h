#pragma once
// SPDX-License-Identifier: MIT

#include <QColor>
#include <QPushButton>
#include <QWidget>
#include <array>

class QLabel;

// The floor the main window is measured against: the same widgets in the same
// places, sizes, fonts and colours (sixteen colour-faced push buttons, four boxed
// bold monospace readouts, the small "?" button, a fixed 144 x 275 window with a
// palette background), and nothing else: no registers, no connections, no
// drawing of its own, no icon, and none of the program's classes. Whatever this
// window costs, the toolkit costs.
class Yardstick : public QWidget
{
public:
    // A plain push button that paints its whole face in one colour with a one-pixel
    // bevel and, while focused, a dotted ring: the same fills, in the same number, as
    // the program's bit buttons, with none of their screen-reader support.
    class FaceButton : public QPushButton
    {
    public:
        explicit FaceButton(QWidget *parent = nullptr);
        void setFace(const QColor &face);

    protected:
        void paintEvent(QPaintEvent *event) override;

    private:
        QColor m_face;
    };

    explicit Yardstick(QWidget *parent = nullptr);

    // The two faces of a bit button, as the main window paints them.
    static inline const QColor LitFace{0, 255, 0};
    static inline const QColor UnlitFace{0, 48, 0};

    std::array<FaceButton *, 8> segments{};
    std::array<FaceButton *, 8> bits{};
    std::array<QLabel *, 4> readouts{};
    QPushButton *help = nullptr;
};
