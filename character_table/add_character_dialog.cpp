// SPDX-License-Identifier: MIT
#include "add_character_dialog.h"

#include "announce.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The checks run in order and the first failure wins: empty, more than one code point, outside
// space to tilde, already in the font. For example, "ab" gives "Type one character only, not 2."
QString newCharacterFault(const QString &text, const Font &font)
{
    if (text.isEmpty())
        return QStringLiteral("Type one character.");
    // Counted in code points, so a character beyond U+FFFF counts once.
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.size() > 1)
        return QStringLiteral("Type one character only, not %1.").arg(codePoints.size());
    // The name of the typed text begins every message after this point.
    const QString named = QString::fromStdString(characterName(text.toStdString()));
    const uint code = codePoints.value(0);
    // The range is 0x20 to 0x7E inclusive, so both the space and "~" pass.
    if (code < 0x20 || code > 0x7E)
        return named + QStringLiteral(" is not a printable ASCII character (space to ~).");
    // The code is within 0x20 to 0x7E here, so char(code) keeps its value.
    if (font.find(char(code)))
        return named + QStringLiteral(" is already in the table.");
    return {};
}

// m_font holds a reference to font, so the Font passed in must outlive the dialog.
AddCharacterDialog::AddCharacterDialog(const Font &font, QWidget *parent)
    : QDialog(parent), m_font(font), m_entry(new QLineEdit(this)), m_message(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setWindowTitle(QStringLiteral("Add a Character"));
    auto *prompt = new QLabel(
        QStringLiteral("&Character (one printable ASCII character not yet in the table):"), this);
    prompt->setBuddy(m_entry);
    m_entry->setObjectName(QStringLiteral("entry"));
    m_message->setObjectName(QStringLiteral("message"));
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_entry->setAccessibleName(QStringLiteral("Character"));
    // Its name is its text, so a screen reader reads the reason itself.
    m_message->setAccessibleDescription(QStringLiteral("Why the character cannot be added"));
    m_message->setTextInteractionFlags(Qt::TextSelectableByKeyboard);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_entry);
    layout->addWidget(m_message);
    layout->addWidget(m_buttons);

    connect(m_entry, &QLineEdit::textChanged, this, &AddCharacterDialog::check);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Running the check once at construction starts the dialog with OK disabled and "Type one
    // character." shown for the empty entry.
    check();
}

std::optional<char> AddCharacterDialog::character() const
{
    // Re-runs the same check instead of trusting that OK was pressed, so an unchecked text never
    // comes back.
    if (!newCharacterFault(m_entry->text(), m_font).isEmpty())
        return std::nullopt;
    // The text has passed the check, so it is one printable ASCII character and its UTF-16 unit
    // fits in a char.
    return char(m_entry->text().at(0).unicode());
}

void AddCharacterDialog::check()
{
    const QString fault = newCharacterFault(m_entry->text(), m_font);
    // Compared before setText, so a reason is announced only when it differs from the one already
    // shown. Typing "ab" and then "abc" announces "not 2" and then "not 3", but the same reason is
    // not repeated on every keystroke.
    const bool changed = fault != m_message->text();
    m_message->setText(fault);
    // A stop on the Tab chain only while there is something to read there.
    m_message->setFocusPolicy(fault.isEmpty() ? Qt::NoFocus : Qt::StrongFocus);
    // OK is usable exactly when there is no fault.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(fault.isEmpty());
    if (changed && !fault.isEmpty())
        screen_reader::announce(m_message, fault);
}
