// SPDX-License-Identifier: MIT
#include "svg_picture.h"

#include <array>
#include <cstdio>

namespace
{

using G = PictureGeometry;

// %g keeps at most six significant digits and drops trailing zeros, so 2.5 * 4 prints "10" and
// 0.25 * 4 prints "1". Larger magnitudes switch to exponent form.
std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string colour(glyph::Colour colour)
{
    char text[8];
    // Eight bytes hold "#rrggbb" and its terminator. Each channel becomes two lower-case hex
    // digits: red 255, green 0, blue 16 gives "#ff0010".
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

// The parts of a digit that are the same in every cell (each cell is placed by its own
// transform), formatted once: numbers were most of the writer's cost.
struct DigitText {
    std::string lit = colour(glyph::Lit), unlit = colour(glyph::Unlit);
    std::string label = colour(glyph::Label), background = colour(glyph::Panel);
    // Each bar's element up to its fill colour.
    std::array<std::string, glyph::Bars.size()> bars;
    std::string point; // the point's element up to its fill colour
    std::string colonRadius = number(glyph::ColonRadius * G::Unit);
    // Four slots, one per Orientation value, indexed by that value. The Upright slot is left
    // empty, so appendDigit can append the slot for any orientation unconditionally.
    std::array<std::string, 4> mountings; // by Orientation, none when upright

    DigitText()
    {
        // The bar's index is taken as its Segment, so glyph::Bars must list the bars in the order
        // a to g. Each string stops just after fill=" so that appendDigit adds the colour and
        // closes the element.
        for (std::size_t segment = 0; segment < bars.size(); ++segment) {
            std::string points;
            for (const glyph::Point &corner : glyph::Bars[segment])
                points += (points.empty() ? "" : " ") + number(corner.x * G::Unit) + "," +
                          number(corner.y * G::Unit);
            bars[segment] = "  <polygon class=\"segment-" +
                            std::string(segmentName(Segment(segment))) + "\" points=\"" + points +
                            "\" fill=\"";
        }
        const glyph::Dot &dot = glyph::DecimalPoint;
        point = "  <circle class=\"segment-dp\" cx=\"" + number(dot.centre.x * G::Unit) +
                "\" cy=\"" + number(dot.centre.y * G::Unit) + "\" r=\"" +
                number(dot.radius * G::Unit) + "\" fill=\"";
        for (Orientation orientation :
             {Orientation::Rotated, Orientation::Mirrored, Orientation::Flipped}) {
            const glyph::Mounting turn = glyph::mounting(orientation);
            // In an SVG transform list the rightmost step applies first. The drawing is scaled by
            // sx, sy about the digit's origin, then shifted by dx, dy, all inside the cell's own
            // translate.
            mountings[std::size_t(orientation)] = " translate(" + number(turn.dx * G::Unit) + "," +
                                                  number(turn.dy * G::Unit) + ") scale(" +
                                                  number(turn.sx) + "," + number(turn.sy) + ")";
        }
    }
};

const DigitText &digitText()
{
    // Formatted on first use and shared by every picture drawn afterwards.
    static const DigitText text;
    return text;
}

// Replaces the XML-special characters for text content and double-quoted attributes. The
// apostrophe passes through, because every attribute written here uses double quotes. All other
// bytes, UTF-8 included, are copied unchanged.
std::string escaped(std::string_view text)
{
    std::string result;
    for (char character : text) {
        switch (character) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += character;
        }
    }
    return result;
}

// One digit at (x, y): `lit` the segments of the digit as it is wired, before it is mounted.
void appendDigit(std::string &text, int x, int y, SegmentSet lit, Orientation orientation,
                 std::string_view name)
{
    const DigitText &parts = digitText();
    // The cell's offset comes first in the list, so the mounting turns the digit in its own
    // coordinates before the digit is placed.
    text += "<g transform=\"translate(" + std::to_string(x) + "," + std::to_string(y) + ")";
    text += parts.mountings[std::size_t(orientation)];
    text += "\">\n";
    for (std::size_t segment = 0; segment < parts.bars.size(); ++segment) {
        text += parts.bars[segment];
        // Lit or unlit is chosen per bar, from a to g, and then for the point.
        text += lit.contains(Segment(segment)) ? parts.lit : parts.unlit;
        text += "\"/>\n";
    }
    text += parts.point;
    text += lit.contains(Segment::Point) ? parts.lit : parts.unlit;
    text += "\"/>\n</g>\n";
    // The label sits outside the group, so it stays upright under a turned digit. It is centred
    // under the digit, 5 units (20 px) below its bottom, at 3 units (12 px) tall.
    text += "<text x=\"" + std::to_string(x + G::DigitWidth / 2) + "\" y=\"" +
            std::to_string(y + G::DigitHeight + 5 * G::Unit) +
            "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(3 * G::Unit) +
            "\" text-anchor=\"middle\" fill=\"" + parts.label + "\">" + escaped(name) + "</text>\n";
}

std::string picture(int columns, int rows, std::string_view title, const std::string &body)
{
    // With a Margin of 8, a CellWidth of 56 and a CellHeight of 92, 16 columns by 2 rows give 912
    // by 200. The viewBox matches, so one user unit is one pixel.
    const int width = 2 * G::Margin + columns * G::CellWidth;
    const int height = 2 * G::Margin + rows * G::CellHeight;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
           std::to_string(width) + " " + std::to_string(height) + "\">\n<title>" + escaped(title) +
           "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"" + digitText().background +
           "\"/>\n" + body + "</svg>\n";
}

} // namespace

std::string svgOfTable(const CodeTable &table)
{
    // Drawn from the codes: the segments each code lights on the digit as it is wired, then
    // turned as the digit is mounted.
    const Wiring wired = table.wiring().oriented(Orientation::Upright);
    const std::size_t count = table.entries().size();
    // For example, 35 entries give 16 columns and 3 rows, and 5 entries give 5 columns and 1 row.
    // No entries give a picture of margins only, 16 by 16.
    const int columns = int(std::min<std::size_t>(count, G::TableColumns));
    const int rows = int((count + G::TableColumns - 1) / G::TableColumns);
    std::string body;
    for (std::size_t index = 0; index < count; ++index) {
        const CodeTable::Entry &entry = table.entries()[index];
        // Entries fill rows left to right: entry 17 goes to column 1 of row 1.
        appendDigit(body, G::Margin + int(index % G::TableColumns) * G::CellWidth,
                    G::Margin + int(index / G::TableColumns) * G::CellHeight,
                    wired.decode(entry.code), table.wiring().orientation(),
                    characterName(entry.character));
    }
    return picture(columns, rows, "Seven-segment codes, generated by LED Lumbix", body);
}

std::string svgOfMessage(const Message &message)
{
    const std::size_t digits = message.layout().digitCount();
    std::string body;
    for (std::size_t row = 0; row < message.frames().size(); ++row) {
        const Message::Frame &frame = message.frames()[row];
        const int y = G::Margin + int(row) * G::CellHeight;
        // Reads the layout's digitCount digits from every frame.
        for (std::size_t index = 0; index < digits; ++index) {
            const Message::Digit &shown = frame.digits[index];
            // A message digit's lit set is drawn as given, upright and without any wiring. A space
            // gets no label, so blank positions stay unnamed.
            appendDigit(body, G::Margin + int(index) * G::CellWidth, y, shown.lit,
                        Orientation::Upright,
                        shown.character == ' ' ? std::string() : std::string(1, shown.character));
        }
        if (const std::optional<ColonBits> &colon = message.layout().colon()) {
            // The centre of the gap between digit afterDigit and the next one: the cell's right
            // edge, less half of the gap of CellWidth minus DigitWidth that follows each digit.
            const int x = G::Margin + int(colon->afterDigit + 1) * G::CellWidth -
                          (G::CellWidth - G::DigitWidth) / 2;
            const DigitText &parts = digitText();
            // One dot per colon height, measured in units from the top of the row. frame.colon
            // lights all of the dots or none.
            for (int height : glyph::ColonHeights) {
                body += "<circle class=\"colon\" cx=\"" + std::to_string(x) + "\" cy=\"" +
                        std::to_string(y + height * G::Unit) + "\" r=\"" + parts.colonRadius +
                        "\" fill=\"" + (frame.colon ? parts.lit : parts.unlit) + "\"/>\n";
            }
        }
    }
    // The message text sits in double quotes, which escaped() turns into &quot; along with any in
    // the text.
    return picture(int(digits), int(message.frames().size()),
                   "\"" + message.text() + "\", generated by LED Lumbix", body);
}
