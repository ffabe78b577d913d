// SPDX-License-Identifier: MIT
#include "bit_button.h"

#include <QPainter>

BitButton::BitButton(QWidget *parent) : QPushButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BitButton::setFace(const QColor &face)
{
    m_face = face;
    update();
}

void BitButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect face = rect();
    painter.fillRect(face, m_face);

    // A one-pixel bevel over the face so a bar still reads as a button; it sinks while pressed.
    const QColor light(255, 255, 255, 120);
    const QColor shade(0, 0, 0, 120);
    const bool sunken = isDown();
    painter.fillRect(QRect(face.left(), face.top(), face.width(), 1), sunken ? shade : light);
    painter.fillRect(QRect(face.left(), face.top(), 1, face.height()), sunken ? shade : light);
    painter.fillRect(QRect(face.left(), face.bottom(), face.width(), 1), sunken ? light : shade);
    painter.fillRect(QRect(face.right(), face.top(), 1, face.height()), sunken ? light : shade);

    if (hasFocus()) {
        // Dotted focus ring inside the bevel, in whichever of black and white shows on the face;
        // on the narrowest buttons it still leaves the centre pixel to the face.
        QPen pen(m_face.lightness() > 96 ? Qt::black : Qt::white, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.drawRect(face.adjusted(2, 2, -3, -3));
    }
}
