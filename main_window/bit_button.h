#pragma once
// SPDX-License-Identifier: MIT

#include <QColor>
#include <QPushButton>

// A captionless push button whose whole face is one colour, painted by the
// button itself so that no desktop style or palette can change it. It keeps
// only what it paints; the window decides the colour.
class BitButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BitButton(QWidget *parent = nullptr);

    void setFace(const QColor &face);
    QColor face() const { return m_face; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
};
