#pragma once
// SPDX-License-Identifier: MIT
// For this folder's accessible interfaces only.

#include <QAccessible>
#include <QString>
#include <algorithm>

namespace screen_reader
{

// A read-only text interface over a control's value, with no selection and the caret at the
// start: where screen readers read the value of a combo box or a field. Its one attribute run
// covers the whole text (Qt 6.4's line edits end theirs one character early, and Orca then
// reads "0xF" for "0xFF").
class ReadOnlyText : public QAccessibleTextInterface
{
public:
    virtual QString value() const = 0;

    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString whole = value();
        if (endOffset < 0 || endOffset > whole.size())
            endOffset = int(whole.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return whole.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

} // namespace screen_reader
