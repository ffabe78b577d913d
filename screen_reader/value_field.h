#pragma once
// SPDX-License-Identifier: MIT

class QLineEdit;

namespace screen_reader
{

// Makes field a read-only value a screen reader reaches with Tab and reads as its text, looking
// like a label: no frame, the window's background. Reached by Tab it does not select its text,
// as an editable field does, so a screen reader reads the value rather than a selection.
void makeValueField(QLineEdit *field);

} // namespace screen_reader
