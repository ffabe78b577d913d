// SPDX-License-Identifier: MIT
#include "svg_picture.h"

#include <array>
#include <cstdio>

namespace
{

using G = PictureGeometry;

constexpr const char *Background = "#000000";
// The window's lit and unlit segment colours.
constexpr const char *Lit = "#00ff00";
constexpr const char *Unlit = "#003000";
constexpr const char *Label = "#c0c0c0";

struct Bar {
    double x1, y1, x2, y2; // in units, as the window's glyphs
};
// a to g, as the character table draws them.
constexpr std::array<Bar, 7> Bars{{
    {2.2, 1.5, 7.8, 1.5},
    {8.5, 2.2, 8.5, 7.3},
    {8.5, 8.7, 8.5, 13.8},
    {2.2, 14.5, 7.8, 14.5},
    {1.5, 8.7, 1.5, 13.8},
    {1.5, 2.2, 1.5, 7.3},
    {2.2, 8.0, 7.8, 8.0},
}};
constexpr double HalfThickness = 0.8;
constexpr double PointX = 10.0, PointY = 14.8, PointRadius = 0.8;

std::string number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string barPolygon(const Bar &bar)
{
    const double t = HalfThickness;
    std::array<std::pair<double, double>, 6> points;
    if (bar.y1 == bar.y2)
        points = {{{bar.x1 - t, bar.y1},
                   {bar.x1, bar.y1 - t},
                   {bar.x2, bar.y1 - t},
                   {bar.x2 + t, bar.y1},
                   {bar.x2, bar.y1 + t},
                   {bar.x1, bar.y1 + t}}};
    else
        points = {{{bar.x1, bar.y1 - t},
                   {bar.x1 + t, bar.y1},
                   {bar.x1 + t, bar.y2},
                   {bar.x1, bar.y2 + t},
                   {bar.x1 - t, bar.y2},
                   {bar.x1 - t, bar.y1}}};
    std::string text;
    for (const auto &[x, y] : points)
        text += (text.empty() ? "" : " ") + number(x * G::Unit) + "," + number(y * G::Unit);
    return text;
}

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

// How the digit's drawing turns, about the middle of its bars (5, 8), for the way it is
// mounted.
std::string mounting(Orientation orientation)
{
    const std::string width = number(10 * G::Unit), height = number(16 * G::Unit);
    switch (orientation) {
    case Orientation::Upright:
        break;
    case Orientation::Rotated:
        return " translate(" + width + "," + height + ") scale(-1,-1)";
    case Orientation::Mirrored:
        return " translate(" + width + ",0) scale(-1,1)";
    case Orientation::Flipped:
        return " translate(0," + height + ") scale(1,-1)";
    }
    return {};
}

// One digit at (x, y): `lit` the segments of the digit as it is wired, before it is mounted.
std::string digit(int x, int y, SegmentSet lit, Orientation orientation, std::string_view name)
{
    std::string text = "<g transform=\"translate(" + std::to_string(x) + "," + std::to_string(y) +
                       ")" + mounting(orientation) + "\">\n";
    for (std::size_t segment = 0; segment < Bars.size(); ++segment) {
        text += "  <polygon class=\"segment-" + std::string(segmentName(Segment(segment))) +
                "\" points=\"" + barPolygon(Bars[segment]) + "\" fill=\"" +
                (lit.contains(Segment(segment)) ? Lit : Unlit) + "\"/>\n";
    }
    text += "  <circle class=\"segment-dp\" cx=\"" + number(PointX * G::Unit) + "\" cy=\"" +
            number(PointY * G::Unit) + "\" r=\"" + number(PointRadius * G::Unit) + "\" fill=\"" +
            (lit.contains(Segment::Point) ? Lit : Unlit) + "\"/>\n</g>\n";
    text += "<text x=\"" + std::to_string(x + G::DigitWidth / 2) + "\" y=\"" +
            std::to_string(y + G::DigitHeight + 5 * G::Unit) +
            "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(3 * G::Unit) +
            "\" text-anchor=\"middle\" fill=\"" + Label + "\">" + escaped(name) + "</text>\n";
    return text;
}

std::string picture(int columns, int rows, std::string_view title, const std::string &body)
{
    const int width = 2 * G::Margin + columns * G::CellWidth;
    const int height = 2 * G::Margin + rows * G::CellHeight;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " +
           std::to_string(width) + " " + std::to_string(height) + "\">\n<title>" + escaped(title) +
           "</title>\n<rect width=\"100%\" height=\"100%\" fill=\"" + Background + "\"/>\n" + body +
           "</svg>\n";
}

} // namespace

std::string svgOfTable(const CodeTable &table)
{
    // Drawn from the codes: the segments each code lights on the digit as it is wired, then
    // turned as the digit is mounted.
    const Wiring wired = table.wiring().oriented(Orientation::Upright);
    const std::size_t count = table.entries().size();
    const int columns = int(std::min<std::size_t>(count, G::TableColumns));
    const int rows = int((count + G::TableColumns - 1) / G::TableColumns);
    std::string body;
    for (std::size_t index = 0; index < count; ++index) {
        const CodeTable::Entry &entry = table.entries()[index];
        body += digit(G::Margin + int(index % G::TableColumns) * G::CellWidth,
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
        for (std::size_t index = 0; index < digits; ++index) {
            const Message::Digit &shown = frame.digits[index];
            body += digit(G::Margin + int(index) * G::CellWidth, y, shown.lit, Orientation::Upright,
                          shown.character == ' ' ? std::string() : std::string(1, shown.character));
        }
        if (const std::optional<ColonBits> &colon = message.layout().colon()) {
            const int x = G::Margin + int(colon->afterDigit + 1) * G::CellWidth -
                          (G::CellWidth - G::DigitWidth) / 2;
            for (int dot : {5, 11}) {
                body += "<circle class=\"colon\" cx=\"" + std::to_string(x) + "\" cy=\"" +
                        std::to_string(y + dot * G::Unit) + "\" r=\"" +
                        number(PointRadius * G::Unit) + "\" fill=\"" + (frame.colon ? Lit : Unlit) +
                        "\"/>\n";
            }
        }
    }
    return picture(int(digits), int(message.frames().size()),
                   "\"" + message.text() + "\", generated by LED Lumbix", body);
}
