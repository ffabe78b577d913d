#pragma once
// SPDX-License-Identifier: MIT

#include "code_generator.h"
#include "message.h"
#include "seven_segment_font.h"
#include "wiring.h"

#include <QWidget>
#include <functional>
#include <optional>

class DigitRow;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// A text on a row of digits: typed, shown as the display module will show it, its bytes
// beneath in the module's order, scrolling frames played on request, copied or exported as
// `ledlumbix --message` writes them (and as a PNG picture).
//
// The window is handed the font (the character table's while it is open, else the built-in
// one) and the board's saved wiring as callbacks, and asks for both at every change. A module
// brings its own wiring and digit order; "your wiring" keeps the digits in reading order,
// upright, as the command line does without --board. A text that cannot be shown leaves the
// last good row and bytes in place, says why in one line (spoken too), and copying and export
// wait until the text is good again. Closing the window only hides it, so that opened again it
// has the text and choices it had; a scrolling text stops playing as it closes. A fault of any
// length wraps within the window's width.
class MessageWindow : public QWidget
{
    Q_OBJECT
public:
    struct Connections {
        std::function<Font()> font;
        std::function<Wiring()> boardWiring;
    };

    explicit MessageWindow(Connections connections, QWidget *parent = nullptr);
    ~MessageWindow() override;

    // The message shown, or none (an empty text, or none good yet).
    const std::optional<Message> &message() const { return m_message; }

public slots:
    // Makes the message again from the controls, the font and the wiring as they are now.
    void refresh();
    void copy();
    void exportMessage();
    // What the file dialog calls with the chosen file; format none is a PNG picture.
    bool exportTo(const QString &path, std::optional<CodeFormat> format);

protected:
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showFrame(std::size_t frame);
    void showFault(const QString &fault);
    void updateState();
    void setPlaying(bool playing);
    void nextFrame();
    const ExportChoice &chosenExport() const;
    std::optional<CodeFormat> chosenFormat() const;
    // The module chosen, or null for the user's own wiring.
    const DisplayModule *chosenModule() const;
    std::size_t digitCount() const;

    Connections m_connections;
    std::optional<Message> m_message;
    std::size_t m_frame = 0;
    QString m_fault;

    QLineEdit *m_text;
    QComboBox *m_module;
    QComboBox *m_digits; // 1 to 16
    QComboBox *m_alignment;
    QCheckBox *m_scroll;
    QPushButton *m_play;
    DigitRow *m_row;
    QLineEdit *m_bytes;
    QLabel *m_faultLabel;
    QComboBox *m_format;
    QPushButton *m_copy;
    QPushButton *m_export;
    QTimer *m_timer;
};
