#pragma once
// SPDX-License-Identifier: MIT

class QApplication;

namespace screen_reader
{

// What a screen reader needs from every window the application shows, Qt's own dialogs (the
// file dialogs, message boxes) included, installed once on the application: each focusable
// control says its name (a nameless one takes the label beside it in its grid) and, where it
// holds one, its value (every non-editable combo box reads as a SpokenComboBox does).
void installScreenReaderRules(QApplication &application);

} // namespace screen_reader
