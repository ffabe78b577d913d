#pragma once
// SPDX-License-Identifier: MIT

#include "message.h"

#include <QWidget>
#include <optional>

// A row of digits as a module shows one frame of a message, with its colon where the module
// has one. A keyboard stop whose accessible name is what the row shows ("Display: 12.34"), so
// a screen reader reads the row as text.
class DigitRow : public QWidget
{
    Q_OBJECT
public:
    explicit DigitRow(QWidget *parent = nullptr);

    // digits blank digits with no colon, or the frame of message.
    void showBlank(std::size_t digits);
    void showFrame(const Message &message, std::size_t frame);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setShownText(const QString &text);

    std::vector<Message::Digit> m_digits;
    std::optional<std::size_t> m_colonAfter;
    bool m_colonLit = false;
};
