#pragma once
// SPDX-License-Identifier: MIT
// Clicking a radio button where a person does: on its circle or its caption.

#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

namespace radio
{

// A radio button in a layout runs the width of its box, but only its circle and caption take
// a click; the blank past the caption does nothing. QTest::mouseClick aims at the widget's
// middle, which lands in that blank whenever the caption is narrower than half the box, as it
// is with some fonts. So aim at the middle of the part the style says takes the click.
inline QPoint clickPoint(const QRadioButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return button->style()
        ->subElementRect(QStyle::SE_RadioButtonClickRect, &option, button)
        .center();
}

inline void click(QRadioButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, clickPoint(button));
}

} // namespace radio
