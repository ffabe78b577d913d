#pragma once
// SPDX-License-Identifier: MIT

#include "seven_segment_font.h"

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Why text cannot be added to font as a new character ("'H' is already in the table."), or
// an empty text when it can: one printable ASCII character not in the font yet.
QString newCharacterFault(const QString &text, const Font &font);

// Asks for one new character. OK stays disabled, and the dialog says what is wrong, until
// the answer is one printable ASCII character the table lacks.
class AddCharacterDialog : public QDialog
{
    Q_OBJECT
public:
    AddCharacterDialog(const Font &font, QWidget *parent = nullptr);

    // The accepted character; none until the answer is good.
    std::optional<char> character() const;

private:
    void check();

    const Font &m_font;
    // Named "entry", "message" and "buttons".
    QLineEdit *m_entry;
    QLabel *m_message;
    QDialogButtonBox *m_buttons;
};
