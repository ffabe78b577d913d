#pragma once
// SPDX-License-Identifier: MIT

#include <QComboBox>

// A combo box as a screen reader should hear it: its accessible name is the name it was given
// (setAccessibleName), where Qt on Linux would report its current item, and its value is the
// current item, readable as its text. A change made while it has the focus is also announced
// ("Bit 7: b"), as screen readers say nothing of a closed combo box changing.
class SpokenComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit SpokenComboBox(QWidget *parent = nullptr);
};

namespace screen_reader
{

// Every other non-editable combo box of the application, Qt's own included, says its name (its
// label's text where it has no name) and holds its current item as its value and text, as a
// SpokenComboBox does (without announcing changes). Qt's own interface reports the current item
// as the name, and no text, so a screen reader heard the value and no name.
void speakEveryComboBox();

} // namespace screen_reader
