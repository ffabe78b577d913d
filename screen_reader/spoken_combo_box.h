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
