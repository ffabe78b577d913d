#pragma once
// SPDX-License-Identifier: MIT
// What a person sees: colours read from the pixels of a grabbed window.

#include <QColor>
#include <QImage>
#include <QWidget>

namespace probe
{

inline const QColor Lit(0, 255, 0);
inline const QColor Unlit(0, 48, 0);

// The window as drawn, one image pixel per device-independent pixel.
inline QImage grabWindow(QWidget *window)
{
    QImage image = window->grab().toImage();
    return image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

inline QColor pixel(const QImage &image, QPoint at)
{
    return QColor(image.pixel(at)).toRgb();
}

// The colour at the centre of a child widget in a grab of its window.
inline QColor centreColour(const QImage &windowImage, QWidget *child)
{
    return pixel(windowImage, child->mapTo(child->window(), child->rect().center()));
}

} // namespace probe
