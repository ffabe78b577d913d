#pragma once
// SPDX-License-Identifier: MIT

#include "bit_register.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class BitButton;
class CharacterTableWindow;
class Form2;
class MessageWindow;
class QLabel;
class QMenu;
class QPushButton;
class WiringSettings;
struct SegmentCharacter;

// The main window: a seven-segment digit with its point (the eight LED
// buttons), the row of eight Display bit buttons, and four readouts.
//
// The window owns both registers; buttons and readouts only show them. A
// click on LED(i) runs ToggleSegment(i): the register toggles the cell, the
// button's face follows the colour rule, and UpdateDisplays rewrites all four
// readouts from the registers. A binary entry (a click on Label1) travels the
// same road, one ToggleSegment per segment. "?" opens the About window and
// holds this window disabled until that one closes.
//
// Context menus (right button, the menu key or Shift+F10 on a focused button)
// get the bytes out and set the digit: each readout copies its text, the hex
// readouts also as a C literal and in decimal; the digit (its buttons and
// panel) shows a hexadecimal character through the binary entry's road; the
// display row copies its byte. They add no focus stop and change no left click. The digit's
// menu also copies codes for the user's board, wired as the Wiring dialog saved; the window
// itself keeps its own wiring.
class Form1 : public QWidget
{
    Q_OBJECT
public:
    // Asks for one line of text; an empty text means cancelled.
    using TextPrompt = std::function<QString()>;

    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    // Replaces the binary entry's modal dialog on this window only (tests do).
    void setTextPrompt(TextPrompt prompt);

    // The saved wiring of the user's board; the program's own settings unless a test hands
    // in others. Read when the digit's menu or the Wiring dialog first asks, never before.
    WiringSettings &wiringSettings();
    void setWiringSettings(std::unique_ptr<WiringSettings> settings);

    // The About window while it is open, otherwise null.
    Form2 *aboutWindow() const;
    // The character table while it is open, otherwise null.
    CharacterTableWindow *characterTable() const;

    // A new context menu for a point of this window (in its own coordinates), or null
    // where there is none. The caller owns it; showing the menu is the caller's choice.
    QMenu *createContextMenu(const QPoint &pos);

public slots:
    void ToggleSegment(int index);
    void ToggleDisplayBit(int index);
    void UpdateDisplays();
    void EnterBinary();
    void ShowAbout();
    void EditWiring();
    void ShowCharacterTable();
    void ShowMessageWindow();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString askForBinary();
    void setSegmentsFromBinary(const QString &digits);
    void showCharacter(const SegmentCharacter &character);
    bool popUpContextMenu(const QPoint &pos, bool fromKeyboard);
    // The Message window shows the table's characters while both are open.
    void messageFollowsTheTable();

    // The controls, each named as its member ("LED0" to "LED7", "Display0" to "Display7").
    std::array<BitButton *, 8> LED{};
    std::array<BitButton *, 8> Display{};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command1 = nullptr;
    BitRegister LEDBits;
    BitRegister DisplayBits;
    TextPrompt m_prompt;
    QPointer<Form2> m_about;
    QPointer<CharacterTableWindow> m_characterTable;
    QPointer<MessageWindow> m_messageWindow;
    std::unique_ptr<WiringSettings> m_wiringSettings;
};
