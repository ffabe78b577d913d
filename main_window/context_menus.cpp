// SPDX-License-Identifier: MIT
#include "context_menus.h"

#include "bit_register.h"
#include "seven_segment_font.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace
{

QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}

// A byte as C source writes it: two upper-case hex digits, so 15 is "0x0F" and 160 "0xA0".
QString cLiteral(int value)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// Copies whatever text() gives at the moment the action is chosen.
void addCopyAction(QMenu *menu, const QString &caption, std::function<QString()> text)
{
    QAction *action = menu->addAction(caption);
    QObject::connect(action, &QAction::triggered, menu,
                     [text = std::move(text)] { QGuiApplication::clipboard()->setText(text()); });
}

void addNumberCopyActions(QMenu *menu, const BitRegister &bits)
{
    addCopyAction(menu, QStringLiteral("Copy as C &literal"),
                  [&bits] { return cLiteral(bits.Value()); });
    addCopyAction(menu, QStringLiteral("Copy as &decimal"),
                  [&bits] { return QString::number(bits.Value()); });
}

// The bit buttons' menus are the keyboard's way to the bytes, as readouts take no focus.
void addByteCopyActions(QMenu *menu, const BitRegister &bits)
{
    addCopyAction(menu, QStringLiteral("Copy &binary"),
                  [&bits] { return toQString(bits.BinaryText()); });
    addCopyAction(menu, QStringLiteral("Copy &hexadecimal"),
                  [&bits] { return toQString(bits.HexText()); });
    addNumberCopyActions(menu, bits);
}

} // namespace

QMenu *createBinaryReadoutMenu(const BitRegister &bits, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    addCopyAction(menu, QStringLiteral("&Copy"), [&bits] { return toQString(bits.BinaryText()); });
    return menu;
}

QMenu *createHexReadoutMenu(const BitRegister &bits, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    addCopyAction(menu, QStringLiteral("&Copy"), [&bits] { return toQString(bits.HexText()); });
    addNumberCopyActions(menu, bits);
    return menu;
}

QMenu *createDigitMenu(const BitRegister &bits, ShowCharacter showCharacter, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QMenu *characters = menu->addMenu(QStringLiteral("Show &character"));
    for (const SegmentCharacter &character : HexDigitCharacters) {
        QAction *action =
            characters->addAction(QStringLiteral("&") + QChar::fromLatin1(character.character));
        QObject::connect(action, &QAction::triggered, menu,
                         [showCharacter, &character] { showCharacter(character); });
    }
    menu->addSeparator();
    addByteCopyActions(menu, bits);
    return menu;
}

QMenu *createDisplayRowMenu(const BitRegister &bits, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    addByteCopyActions(menu, bits);
    return menu;
}
