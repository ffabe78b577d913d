#pragma once
// SPDX-License-Identifier: MIT

class QButtonGroup;

namespace screen_reader
{

// Makes an exclusive group of radio buttons one stop on the Tab chain, at its checked button
// (the arrow keys move within the group), as screen reader users expect: Tab, Shift+Tab and
// a window's first focus never land on an unchecked button, where Space would change the
// choice. A button's mnemonic checks it before it takes the focus, so the focus arrives on a
// button that already says "selected". Until a button is checked, every button is a stop.
void focusOnCheckedButton(QButtonGroup *group);

} // namespace screen_reader
