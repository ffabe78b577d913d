#pragma once
// SPDX-License-Identifier: MIT

#include "bit_register.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

class BitButton;
class Form2;
class QLabel;
class QPushButton;

// The main window: a seven-segment digit with its point (the eight LED
// buttons), the row of eight Display bit buttons, and four readouts.
//
// The window owns both registers; buttons and readouts only show them. A
// click on LED(i) runs ToggleSegment(i): the register toggles the cell, the
// button's face follows the colour rule, and UpdateDisplays rewrites all four
// readouts from the registers. A binary entry (a click on Label1) travels the
// same road, one ToggleSegment per segment. "?" opens the About window and
// holds this window disabled until that one closes.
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

    // The About window while it is open, otherwise null.
    Form2 *aboutWindow() const;

    std::array<BitButton *, 8> LED{};
    std::array<BitButton *, 8> Display{};
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *Command1 = nullptr;

public slots:
    void ToggleSegment(int index);
    void ToggleDisplayBit(int index);
    void UpdateDisplays();
    void EnterBinary();
    void ShowAbout();

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString askForBinary();

    BitRegister LEDBits;
    BitRegister DisplayBits;
    TextPrompt m_prompt;
    QPointer<Form2> m_about;
};
