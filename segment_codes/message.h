#pragma once
// SPDX-License-Identifier: MIT

#include "display_module.h"
#include "result.h"
#include "seven_segment_font.h"
#include "wiring.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class Alignment { Left, Right };

// "left" or "right"; the message names both.
Result<Alignment> alignmentNamed(std::string_view name);

// A text shown on a row of digits. A point lights the point of the digit before it ("12.34"
// takes four digits); a colon lights the layout's colon, which must then fall where the colon
// is. A text longer than the row is a fault, unless it scrolls: then there is one frame per
// step of the text moving in from the right and out to the left, one digit a step.
class Message
{
public:
    // One digit as it is seen: the character (a space when blank) and its lit segments,
    // the point among them.
    struct Digit {
        char character = ' ';
        SegmentSet lit;
    };
    // What the row shows at one time.
    struct Frame {
        std::vector<Digit> digits; // from the left
        bool colon = false;
        std::vector<std::uint8_t> bytes; // the module's memory, slot 0 first
    };

    // A character the font lacks is taken in its other case when the font has that one
    // ("HELLO" shows an "o"); otherwise the text is a fault.
    static Result<Message> make(const Font &font, std::string_view text, const Wiring &wiring,
                                const DigitLayout &layout, Alignment alignment, bool scroll);

    const std::string &text() const { return m_text; }
    const Wiring &wiring() const { return m_wiring; }
    const DigitLayout &layout() const { return m_layout; }
    bool scrolls() const { return m_scrolls; }
    const std::vector<Frame> &frames() const { return m_frames; }
    // What the row shows as text: "12.34", with ':' for a lit colon (the first frame).
    std::string shownText(std::size_t frame = 0) const;

private:
    Message(std::string text, Wiring wiring, DigitLayout layout, bool scrolls)
        : m_text(std::move(text)), m_wiring(std::move(wiring)), m_layout(layout), m_scrolls(scrolls)
    {
    }

    std::string m_text;
    Wiring m_wiring;
    DigitLayout m_layout;
    bool m_scrolls;
    std::vector<Frame> m_frames;
};
