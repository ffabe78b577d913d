#pragma once
// SPDX-License-Identifier: MIT

#include <QLabel>

class QTextLayout;

// A label of plain text that wraps at word boundaries, and inside a word too long for its
// width (a file path, a long typed text quoted in a message), so that no text makes its window
// wider: a word-wrapped QLabel asks for the width of its longest word. Its text and its
// accessible text are a QLabel's.
class WrappingLabel : public QLabel
{
    Q_OBJECT
public:
    explicit WrappingLabel(QWidget *parent = nullptr);

    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // Narrow, and as high as the text needs at the label's width: a window's layout then
    // keeps the whole text in view (a top-level layout would drop its window's minimum size
    // altogether for a child that has a height for its width).
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The text laid out in lines of this width (of the contents); returns its height.
    int layOut(QTextLayout &layout, int width) const;
};
