// SPDX-License-Identifier: MIT
#include "context_menus.h"

#include "bit_register.h"
#include "code_generator.h"
#include "seven_segment_font.h"
#include "wiring.h"
#include "wiring_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace
{

QString toQString(const std::string &text)
{
    return QString::fromStdString(text);
}

// Copies whatever text() gives at the moment the action is chosen.
void addCopyAction(QMenu *menu, const QString &caption, std::function<QString()> text)
{
    // The connection has the menu as its context, so the copied lambda is dropped once the menu is
    // destroyed. The text function runs only when the action is triggered.
    QAction *action = menu->addAction(caption);
    QObject::connect(action, &QAction::triggered, menu,
                     [text = std::move(text)] { QGuiApplication::clipboard()->setText(text()); });
}

void addNumberCopyActions(QMenu *menu, const BitRegister &bits)
{
    // The lambdas hold the register by reference, so it must outlive the menu. The value is
    // narrowed to one byte before codeLiteral formats it.
    addCopyAction(menu, QStringLiteral("Copy as C &literal"), [&bits] {
        return QString::fromStdString(codeLiteral(std::uint8_t(bits.Value())));
    });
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

// Codes for the user's board, each entry naming the wiring it uses. The wiring cannot change
// while the menu is open (the Wiring dialog is modal), so it is taken as it is now.
void addBoardActions(QMenu *menu, const BitRegister &bits, const Wiring &wiring,
                     std::function<void()> editWiring)
{
    // "Wiring..." comes first, ahead of the two entries whose captions name the wiring it edits.
    QAction *edit = menu->addAction(QStringLiteral("&Wiring..."));
    QObject::connect(edit, &QAction::triggered, menu, std::move(editWiring));

    // The wiring is captured by value and the register by reference. So the board code reads the
    // byte when the entry is chosen, but uses the wiring as it was when the menu was built.
    const QString named = QStringLiteral(" (") + wiringCaption(wiring) + u')';
    addCopyAction(menu, QStringLiteral("Copy code for b&oard") + named, [&bits, wiring] {
        return QString::fromStdString(codeLiteral(wiring.encode(litSegments(bits))));
    });

    // The table is built once per menu, from the built-in font and DefaultTableCharacters, and
    // copied into each format's lambda. Choosing an entry only formats it.
    const Result<CodeTable> table =
        CodeTable::make(Font::builtIn(), DefaultTableCharacters, wiring);
    QMenu *formats = menu->addMenu(QStringLiteral("Copy code &table") + named);
    // Formats with an empty menuCaption get no entry in this submenu.
    for (const CodeFormatInfo *entry : tableListOrder()) {
        if (entry->menuCaption.empty())
            continue;
        const std::string_view caption = entry->menuCaption;
        // The length is passed explicitly because a string_view need not end in a null.
        addCopyAction(formats, QString::fromUtf8(caption.data(), qsizetype(caption.size())),
                      [table, format = entry->format] {
                          return QString::fromStdString(generateCode(*table, format));
                      });
    }
}

} // namespace

// Decodes through the window's own wiring, not the user's board wiring. The result is what
// addBoardActions re-encodes for the board.
SegmentSet litSegments(const BitRegister &segmentBits)
{
    return Wiring::window().decode(std::uint8_t(segmentBits.Value()));
}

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

QMenu *createDigitMenu(const BitRegister &bits, const Wiring &boardWiring, DigitMenuActions actions,
                       QWidget *parent)
{
    auto *menu = new QMenu(parent);
    QMenu *characters = menu->addMenu(QStringLiteral("Show &character"));
    // The ampersand makes the character itself the entry's mnemonic. Each lambda keeps a reference
    // into HexDigitCharacters, not a copy of the character.
    for (const SegmentCharacter &character : HexDigitCharacters) {
        QAction *action =
            characters->addAction(QStringLiteral("&") + QChar::fromLatin1(character.character));
        // showCharacter is copied into every entry's lambda. The other three functions are moved,
        // each into its single connection.
        QObject::connect(action, &QAction::triggered, menu,
                         [show = actions.showCharacter, &character] { show(character); });
    }
    QAction *table = menu->addAction(QStringLiteral("Character t&able..."));
    QObject::connect(table, &QAction::triggered, menu, std::move(actions.openCharacterTable));
    QAction *message = menu->addAction(QStringLiteral("&Message..."));
    QObject::connect(message, &QAction::triggered, menu, std::move(actions.openMessageWindow));
    menu->addSeparator();
    addByteCopyActions(menu, bits);
    menu->addSeparator();
    addBoardActions(menu, bits, boardWiring, std::move(actions.editWiring));
    return menu;
}

QMenu *createDisplayRowMenu(const BitRegister &bits, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    addByteCopyActions(menu, bits);
    return menu;
}

void startOnFirstEntry(QMenu *menu)
{
    // Once shown, as the Down key a user would press: setActiveAction() would also open the
    // first entry's submenu, and the next key would go there.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        // Posted to the event loop so the key arrives once the menu is on screen. It does nothing
        // if an entry is already active or the menu closed in the meantime.
        QTimer::singleShot(0, menu, [menu] {
            if (menu->activeAction() || !menu->isVisible())
                return;
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(menu, &down);
        });
    });
}
