// SPDX-License-Identifier: MIT
#include "message.h"

#include <algorithm>
#include <optional>

namespace
{

// Long enough for any sign or ticker; the frames of a scrolling one stay small.
constexpr std::size_t MaxTextLength = 256;

// Swaps the case of ASCII letters only; digits and symbols come back unchanged, so the second font
// lookup finds nothing new for them.
char otherCase(char character)
{
    if (character >= 'a' && character <= 'z')
        return char(character - 'a' + 'A');
    if (character >= 'A' && character <= 'Z')
        return char(character - 'A' + 'a');
    return character;
}

// 1 gives "1 digit", 5 gives "5 digits".
std::string digitsWord(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " digit" : " digits");
}

} // namespace

// Only the exact lower-case words match; "Left" is refused.
Result<Alignment> alignmentNamed(std::string_view name)
{
    if (name == "left")
        return Result<Alignment>::success(Alignment::Left);
    if (name == "right")
        return Result<Alignment>::success(Alignment::Right);
    return Result<Alignment>::failure("unknown alignment " + quotedInput(name) +
                                      " (left or right)");
}

Result<Message> Message::make(const Font &font, std::string_view text, const Wiring &wiring,
                              const DigitLayout &layout, Alignment alignment, bool scroll)
{
    using Fault = Result<Message>;
    if (text.empty())
        return Fault::failure("the message is empty");
    if (text.size() > MaxTextLength)
        return Fault::failure("the message is longer than " + std::to_string(MaxTextLength) +
                              " characters");
    // The emptiness and length checks come before the layout's, so an empty text is reported as
    // such even for a zero-digit layout.
    const std::size_t digitCount = layout.digitCount();
    if (digitCount == 0)
        return Fault::failure("a display has at least one digit");

    // The text's own digits: a point joins the digit before it unless that one has its point
    // already (".5" and "1..2" light a blank digit's point).
    std::vector<Digit> cells;
    std::optional<std::size_t> colonAfterCell;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        // Tracing "1..2": the first '.' lights the point of the '1' cell, the second finds that
        // point lit and pushes a blank cell for its own point, and '2' follows, giving three
        // cells. A point right after a colon, as in "12:.3", also starts a blank cell rather than
        // lighting the digit before the colon.
        if (character == '.') {
            if (cells.empty() || cells.back().lit.contains(Segment::Point) ||
                (colonAfterCell && *colonAfterCell + 1 == cells.size()))
                cells.push_back({' ', SegmentSet()});
            cells.back().lit.insert(Segment::Point);
            continue;
        }
        // A colon takes no cell of its own; only its position is recorded, and only one is
        // allowed.
        if (character == ':') {
            if (!layout.colon())
                return Fault::failure("this display has no colon");
            if (colonAfterCell)
                return Fault::failure("a display has one colon, the message has two");
            if (cells.empty())
                return Fault::failure("the colon sits between two digits, not before the first");
            // The colon is recorded as following this cell index; the alignment offset is added
            // later to find the digit.
            colonAfterCell = cells.size() - 1;
            continue;
        }
        const SegmentCharacter *glyph = font.find(character);
        if (!glyph)
            glyph = font.find(otherCase(character));
        if (!glyph)
            return Fault::failure("the font has no character " + characterName(text, index));
        // The character stored is the glyph's, so shownText shows the case actually drawn: with a
        // font holding only a lower-case o, "HELLO" reads back with "o".
        cells.push_back({glyph->character, glyph->segments});
    }

    Message message(std::string(text), wiring, layout, scroll);
    // Every slot starts as the dark code, so slots no digit uses, such as a colon-only slot, stay
    // dark; each digit's code then goes to the slot the layout gives it.
    const auto addFrame = [&message, &layout, &wiring](std::vector<Digit> digits, bool colon) {
        Frame frame{std::move(digits), colon,
                    std::vector<std::uint8_t>(layout.slotCount(), wiring.encode(SegmentSet()))};
        for (std::size_t digit = 0; digit < frame.digits.size(); ++digit)
            frame.bytes[layout.slotOfDigit(digit)] = wiring.encode(frame.digits[digit].lit);
        // The colon is applied after the digit codes, so on a slot shared with a digit it changes
        // only the mask bits: set for common cathode, cleared otherwise.
        if (colon) {
            std::uint8_t &byte = frame.bytes[layout.colon()->slot];
            byte = wiring.polarity() == Polarity::CommonCathode
                       ? std::uint8_t(byte | layout.colon()->mask)
                       : std::uint8_t(byte & ~layout.colon()->mask);
        }
        message.m_frames.push_back(std::move(frame));
    };

    if (scroll) {
        if (colonAfterCell)
            return Fault::failure("a colon stays where it is and cannot scroll");
        // Blank digits either side, so the text comes in at the right and leaves at the left.
        std::vector<Digit> strip(digitCount - 1);
        strip.insert(strip.end(), cells.begin(), cells.end());
        strip.resize(strip.size() + digitCount - 1);
        for (std::size_t first = 0; first + digitCount <= strip.size(); ++first) {
            addFrame(std::vector<Digit>(strip.begin() + std::ptrdiff_t(first),
                                        strip.begin() + std::ptrdiff_t(first + digitCount)),
                     false);
        }
        return Result<Message>::success(std::move(message));
    }

    if (cells.size() > digitCount)
        return Fault::failure(quotedInput(text) + " needs " + digitsWord(cells.size()) +
                              ", the display has " + std::to_string(digitCount) +
                              " (scrolling shows it a part at a time)");
    // Right alignment puts the cells at the row's end: "12" on four digits gets offset 2 and fills
    // digits 2 and 3.
    const std::size_t offset = alignment == Alignment::Right ? digitCount - cells.size() : 0;
    // On tm1637-4 the colon follows digit index 1: "12:34" passes, "2:34" passes when
    // right-aligned (offset 1 plus cell 0), but left-aligned it fails with "after digit 2, not
    // after digit 1".
    if (colonAfterCell && offset + *colonAfterCell != layout.colon()->afterDigit)
        return Fault::failure("the colon sits after digit " +
                              std::to_string(layout.colon()->afterDigit + 1) +
                              ", not after digit " + std::to_string(offset + *colonAfterCell + 1));
    // Default Digits are blank spaces with nothing lit, so padding beside the text stays dark.
    std::vector<Digit> digits(digitCount);
    std::copy(cells.begin(), cells.end(), digits.begin() + std::ptrdiff_t(offset));
    addFrame(std::move(digits), bool(colonAfterCell));
    return Result<Message>::success(std::move(message));
}

// at() throws for a frame number past the end; scrolling frames never have a lit colon, so they
// never gain ':'.
std::string Message::shownText(std::size_t frame) const
{
    const Frame &shown = m_frames.at(frame);
    std::string text;
    for (std::size_t digit = 0; digit < shown.digits.size(); ++digit) {
        text += shown.digits[digit].character;
        if (shown.digits[digit].lit.contains(Segment::Point))
            text += '.';
        // The ':' goes after the digit's character and its point, matching how the text was typed.
        if (shown.colon && digit == m_layout.colon()->afterDigit)
            text += ':';
    }
    return text;
}
