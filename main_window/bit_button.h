#pragma once
// SPDX-License-Identifier: MIT

#include <QColor>
#include <QPushButton>

// A captionless push button whose whole face is one colour, painted by the
// button itself so that no desktop style or palette can change it. It keeps
// only what it shows: the face colour and whether that face means "lit". The
// window decides both. Screen readers see it as a toggle button that is
// checked while lit, and hear of every change of that.
class BitButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BitButton(QWidget *parent = nullptr);

    void setFace(const QColor &face, bool lit);
    QColor face() const { return m_face; }
    bool isLit() const { return m_lit; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
    bool m_lit = false;
};
