// SPDX-License-Identifier: MIT
// The segment-code model: wirings, the built-in font, encoding and decoding, code tables.
// Expected bytes are worked out by hand from the segment letters and the bit order.
#include "code_generator.h"
#include "code_table.h"
#include "seven_segment_font.h"
#include "wiring.h"

#include <QTest>

// Each private slot is one Qt Test function; every slot with a _data twin runs once for each row
// that twin adds, and the row's columns are read back with QFETCH.
class tst_SegmentCodes : public QObject
{
    Q_OBJECT

private slots:
    void encodesCharacters_data();
    void encodesCharacters();
    void encodesThePoint();
    void decodingUndoesEncoding();
    void bitOrderFaults_data();
    void bitOrderFaults();
    void builtInFontIsTheIssuedTable();
    void fontFaults();
    void codeTableFaults_data();
    void codeTableFaults();
    void formatNames();
    void textTableForPeople();
};

namespace
{

// Builds a wiring from a bit order fixed in the test, and stops the whole run with qFatal if it
// does not parse, so the callers can use the wiring directly instead of checking a Result.
Wiring wiring(const char *bitOrder, Polarity polarity)
{
    const Result<Wiring> parsed = Wiring::parse(bitOrder, polarity);
    if (!parsed)
        qFatal("bad bit order in the test: %s", parsed.error().c_str());
    return *parsed;
}

} // namespace

void tst_SegmentCodes::encodesCharacters_data()
{
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<bool>("cathode");
    QTest::addColumn<QChar>("character");
    QTest::addColumn<int>("code");

    // The first name is bit 7 and the last is bit 0. With a common anode a lit segment is a 0 bit:
    // '0' lights a to f, which are bits 0 to 5 (0x3F), and inverting that gives 0xC0.
    const QString window = "dp,g,f,e,d,c,b,a";
    // The window's wiring: a on bit 0, lit by a 0 bit.
    QTest::newRow("window 0") << window << false << QChar('0') << 0xC0;
    QTest::newRow("window 1") << window << false << QChar('1') << 0xF9;
    QTest::newRow("window 8") << window << false << QChar('8') << 0x80;
    QTest::newRow("window F") << window << false << QChar('F') << 0x8E;
    QTest::newRow("window -") << window << false << QChar('-') << 0xBF;
    QTest::newRow("window =") << window << false << QChar('=') << 0xB7;
    QTest::newRow("window space") << window << false << QChar(' ') << 0xFF;
    // Common cathode, same bits: lit by a 1 bit.
    QTest::newRow("cathode 0") << window << true << QChar('0') << 0x3F;
    QTest::newRow("cathode 1") << window << true << QChar('1') << 0x06;
    QTest::newRow("cathode F") << window << true << QChar('F') << 0x71;
    QTest::newRow("cathode space") << window << true << QChar(' ') << 0x00;
    // Reversed: a on bit 7 ... dp on bit 0.
    const QString reversed = "a,b,c,d,e,f,g,dp";
    // b and c now sit on bits 6 and 5, so '1' is 0x60. The '-' lights only g, on bit 1, giving
    // 0x02.
    QTest::newRow("reversed cathode 1") << reversed << true << QChar('1') << 0x60;
    QTest::newRow("reversed cathode 7") << reversed << true << QChar('7') << 0xE0;
    QTest::newRow("reversed cathode L") << reversed << true << QChar('L') << 0x1C;
    QTest::newRow("reversed cathode -") << reversed << true << QChar('-') << 0x02;
    // A board's routing: c on 7, dp on 6, d on 5, e on 4, g on 3, f on 2, a on 1, b on 0.
    const QString routed = "c,dp,d,e,g,f,a,b";
    // '1' lights c (bit 7) and b (bit 0), which is 0x81, and the anode inverts it to 0x7E. 'r'
    // lights e and g on bits 4 and 3, which is 0x18 for the cathode and 0xE7 for the anode.
    QTest::newRow("routed anode 1") << routed << false << QChar('1') << 0x7E;
    QTest::newRow("routed anode P") << routed << false << QChar('P') << 0xE0;
    QTest::newRow("routed anode r") << routed << false << QChar('r') << 0xE7;
    QTest::newRow("routed cathode r") << routed << true << QChar('r') << 0x18;
    // Spaces around names are allowed.
    QTest::newRow("spaced 0") << " dp, g , f,e,d,c,b,a " << false << QChar('0') << 0xC0;
}

void tst_SegmentCodes::encodesCharacters()
{
    QFETCH(QString, bitOrder);
    QFETCH(bool, cathode);
    QFETCH(QChar, character);
    QFETCH(int, code);

    const Result<Wiring> parsed = Wiring::parse(
        bitOrder.toStdString(), cathode ? Polarity::CommonCathode : Polarity::CommonAnode);
    // The message is built from error() only when the parse failed, so a passing row never reads
    // an error.
    QVERIFY2(parsed.ok(), parsed.ok() ? "" : parsed.error().c_str());
    // Characters in the rows are ASCII, so toLatin1 keeps them as they are.
    const SegmentCharacter *glyph = Font::builtIn().find(character.toLatin1());
    QVERIFY(glyph);
    QCOMPARE(int(parsed->encode(glyph->segments)), code);
    // Also checks the other direction: decoding the expected byte must give back exactly the
    // glyph's segments.
    QVERIFY(parsed->decode(std::uint8_t(code)) == glyph->segments);
}

void tst_SegmentCodes::encodesThePoint()
{
    const Wiring window = Wiring::window();
    QCOMPARE(window.bitOrder(), std::string("dp,g,f,e,d,c,b,a"));
    // fromMask(0xFF) holds all eight segments including the point, so the anode window drives
    // every bit low.
    QCOMPARE(int(window.encode(SegmentSet::fromMask(0xFF))), 0x00);
    SegmentSet point;
    point.insert(Segment::Point);
    // The point is on bit 7 of the window, so alone it is 0x80 and inverted 0x7F. On the reversed
    // wiring it is bit 0 (0x01). On the routed wiring it is bit 6, so 0x40 inverted is 0xBF.
    QCOMPARE(int(window.encode(point)), 0x7F);
    QCOMPARE(int(wiring("a,b,c,d,e,f,g,dp", Polarity::CommonCathode).encode(point)), 0x01);
    QCOMPARE(int(wiring("c,dp,d,e,g,f,a,b", Polarity::CommonAnode).encode(point)), 0xBF);
}

// Runs every byte through both directions for each wiring. encode(decode(b)) == b shows decoding
// loses no bit, and decode(encode(set)) == set shows encoding loses no segment, so each wiring is
// a one-to-one map between bytes and segment sets.
void tst_SegmentCodes::decodingUndoesEncoding()
{
    const std::vector<Wiring> wirings{
        Wiring::window(),
        wiring("dp,g,f,e,d,c,b,a", Polarity::CommonCathode),
        wiring("a,b,c,d,e,f,g,dp", Polarity::CommonCathode),
        wiring("a,b,c,d,e,f,g,dp", Polarity::CommonAnode),
        wiring("c,dp,d,e,g,f,a,b", Polarity::CommonAnode),
        wiring("g,a,dp,f,b,e,c,d", Polarity::CommonCathode),
    };
    for (const Wiring &each : wirings) {
        for (int value = 0; value < 256; ++value) {
            const auto byte = std::uint8_t(value);
            // The wiring's description and the byte go into each failure message, so a failing
            // case among the 1536 checked can be found.
            const QByteArray context = QByteArray::fromStdString(each.description()) + ", byte " +
                                       QByteArray::number(value);
            QVERIFY2(each.encode(each.decode(byte)) == byte, context);
            const SegmentSet set = SegmentSet::fromMask(byte);
            QVERIFY2(each.decode(each.encode(set)) == set, context);
        }
    }
}

void tst_SegmentCodes::bitOrderFaults_data()
{
    QTest::addColumn<QString>("bitOrder");
    QTest::addColumn<QString>("message");

    // Only the first row checks the list of valid names that follows the message, because
    // bitOrderFaults matches with startsWith.
    QTest::newRow("unknown name")
        << "dp,g,f,e,d,c,b,h"
        << "unknown segment name 'h' (the names are a, b, c, d, e, f, g, dp)";
    QTest::newRow("names are lower case") << "DP,g,f,e,d,c,b,a"
                                          << "unknown segment name 'DP'";
    QTest::newRow("bit numbers are no names") << "7,6,5,4,3,2,1,0"
                                              << "unknown segment name '7'";
    // An empty order is reported as one empty name rather than as a count of 0 names.
    QTest::newRow("empty order") << ""
                                 << "empty segment name";
    QTest::newRow("empty name") << "dp,g,f,,e,d,c,b,a"
                                << "empty segment name";
    QTest::newRow("name twice") << "dp,g,f,e,d,c,a,a"
                                << "segment 'a' is named twice";
    // With nine names the repeated 'a' is reported, not the count.
    QTest::newRow("nine names") << "dp,g,f,e,d,c,b,a,a"
                                << "segment 'a' is named twice";
    // Missing names are listed in segment order a to g and then dp, after the count.
    QTest::newRow("name missing") << "g,f,e,d,c,b,a"
                                  << "7 segment names instead of 8, missing: dp";
    QTest::newRow("wrong count") << "a,b,c"
                                 << "3 segment names instead of 8, missing: d,e,f,g,dp";
    QTest::newRow("other separator") << "dp g f e d c b a"
                                     << "unknown segment name 'dp g f e d c b a'";
}

void tst_SegmentCodes::bitOrderFaults()
{
    QFETCH(QString, bitOrder);
    QFETCH(QString, message);

    const Result<Wiring> parsed = Wiring::parse(bitOrder.toStdString(), Polarity::CommonAnode);
    QVERIFY(!parsed.ok());
    QVERIFY2(QString::fromStdString(parsed.error()).startsWith(message), parsed.error().c_str());
    // Error messages must stay on one line.
    QVERIFY(parsed.error().find('\n') == std::string::npos);
}

void tst_SegmentCodes::builtInFontIsTheIssuedTable()
{
    // Typed from the font's table, independent of the code: hex digits, then the rest.
    const QList<QPair<char, const char *>> expected{
        {'0', "abcdef"}, {'1', "bc"},     {'2', "abdeg"}, {'3', "abcdg"},   {'4', "bcfg"},
        {'5', "acdfg"},  {'6', "acdefg"}, {'7', "abc"},   {'8', "abcdefg"}, {'9', "abcdfg"},
        {'A', "abcefg"}, {'b', "cdefg"},  {'C', "adef"},  {'d', "bcdeg"},   {'E', "adefg"},
        {'F', "aefg"},   {'c', "deg"},    {'G', "acdef"}, {'H', "bcefg"},   {'h', "cefg"},
        {'J', "bcde"},   {'L', "def"},    {'n', "ceg"},   {'o', "cdeg"},    {'P', "abefg"},
        {'r', "eg"},     {'S', "acdfg"},  {'t', "defg"},  {'U', "bcdef"},   {'u', "cde"},
        {'y', "bcdfg"},  {'-', "g"},      {'_', "d"},     {'=', "dg"},      {' ', ""},
    };
    const std::vector<SegmentCharacter> &font = Font::builtIn().characters();
    QCOMPARE(font.size(), std::size_t(expected.size()));
    for (qsizetype index = 0; index < expected.size(); ++index) {
        const SegmentCharacter &entry = font[std::size_t(index)];
        QCOMPARE(entry.character, expected[index].first);
        std::string letters;
        // Segment values 0 to 6 stand for a to g, which lets the letters be rebuilt from the set
        // in alphabetical order for comparison.
        for (char letter = 'a'; letter <= 'g'; ++letter) {
            if (entry.segments.contains(Segment(letter - 'a')))
                letters += letter;
        }
        QCOMPARE(letters, std::string(expected[index].second));
    }
    // The window's "Show character" menu draws the first sixteen.
    for (std::size_t index = 0; index < HexDigitCharacters.size(); ++index) {
        QCOMPARE(HexDigitCharacters[index].character, font[index].character);
        QVERIFY(HexDigitCharacters[index].segments == font[index].segments);
    }
    // characterList is the font's characters joined in font order, ending with the space.
    QCOMPARE(Font::builtIn().characterList(), std::string("0123456789AbCdEFcGHhJLnoPrStUuy-_= "));
    // It passes the checks a font file will.
    QVERIFY(Font::make(font).ok());
}

void tst_SegmentCodes::fontFaults()
{
    const SegmentSet one = SegmentSet::fromLetters("bc");
    // The tab is reported by its code point, U+0009, not quoted.
    const Result<Font> control = Font::make({{'1', one}, {'\t', one}});
    QVERIFY(!control.ok());
    QCOMPARE(control.error(), std::string("character U+0009 is not printable ASCII"));
    const Result<Font> twice = Font::make({{'1', one}, {'2', one}, {'1', one}});
    QVERIFY(!twice.ok());
    QCOMPARE(twice.error(), std::string("character '1' is in the font twice"));
    // Mask bit 0x80 is the point, and a font character may not light it.
    const Result<Font> point = Font::make({{'.', SegmentSet::fromMask(0x80)}});
    QVERIFY(!point.ok());
    QCOMPARE(point.error(), std::string("character '.' lights the point"));
}

void tst_SegmentCodes::codeTableFaults_data()
{
    QTest::addColumn<QByteArray>("characters");
    QTest::addColumn<QString>("message");

    // These are matched exactly, not by prefix. Unlike fonts, a missing character and a character
    // outside printable ASCII get the same "has no character" wording. Control characters are
    // written as U+ code points, and every other character, the space included, is quoted.
    QTest::newRow("none") << QByteArray("") << "no characters asked for";
    QTest::newRow("not in the font") << QByteArray("01Z2") << "the font has no character 'Z'";
    QTest::newRow("the point") << QByteArray("1.") << "the font has no character '.'";
    QTest::newRow("control character") << QByteArray("1\n") << "the font has no character U+000A";
    // A multi-byte UTF-8 character is named as one whole character in the message, not byte by
    // byte.
    QTest::newRow("UTF-8, named whole")
        << QByteArray("0\xC3\xA9") << "the font has no character 'é'";
    QTest::newRow("twice") << QByteArray("0120") << "character '0' is asked for twice";
    QTest::newRow("the space, quoted like the rest")
        << QByteArray("0 1 ") << "character ' ' is asked for twice";
}

void tst_SegmentCodes::codeTableFaults()
{
    QFETCH(QByteArray, characters);
    QFETCH(QString, message);

    const Result<CodeTable> table =
        CodeTable::make(Font::builtIn(), characters.toStdString(), Wiring::window());
    QVERIFY(!table.ok());
    QCOMPARE(QString::fromStdString(table.error()), message);
}

void tst_SegmentCodes::formatNames()
{
    QVERIFY(codeFormatNamed("c").ok() && *codeFormatNamed("c") == CodeFormat::C);
    QVERIFY(*codeFormatNamed("python") == CodeFormat::Python);
    QVERIFY(*codeFormatNamed("verilog") == CodeFormat::Verilog);
    QVERIFY(*codeFormatNamed("vhdl") == CodeFormat::Vhdl);
    QVERIFY(*codeFormatNamed("text") == CodeFormat::Text);
    QVERIFY(*codeFormatNamed("avr") == CodeFormat::Avr);
    QVERIFY(*codeFormatNamed("ihex") == CodeFormat::IntelHex);
    QVERIFY(*codeFormatNamed("srec") == CodeFormat::SRecord);
    QVERIFY(*codeFormatNamed("memh") == CodeFormat::Memh);
    QVERIFY(*codeFormatNamed("bin") == CodeFormat::Binary);
    QVERIFY(*codeFormatNamed("linux-map") == CodeFormat::LinuxMap);
    // Format names must match exactly. There is no case folding, no short forms and no trimming,
    // so "text " fails even though bit orders allow blanks.
    for (const char *name : {"C", "py", "", "text "}) {
        const Result<CodeFormat> format = codeFormatNamed(name);
        QVERIFY2(!format.ok(), name);
        QCOMPARE(format.error(), "unknown format '" + std::string(name) +
                                     "' (the formats are c, avr, python, verilog, vhdl, text, "
                                     "ihex, srec, memh, bin, linux-map or svg)");
    }
}

void tst_SegmentCodes::textTableForPeople()
{
    // Three characters on the reversed common-cathode wiring.
    const Result<CodeTable> table = CodeTable::make(
        Font::builtIn(), "1 -", wiring("a,b,c,d,e,f,g,dp", Polarity::CommonCathode));
    QVERIFY(table.ok());
    // Rows keep the asked order, so ' ' comes before '-' even though the font lists '-' first.
    // Each row gives the quoted character, the eight bits from bit 7 to bit 0, and two hex digits.
    // For example, '1' lights b and c on bits 6 and 5, so it is 01100000, or 60.
    QCOMPARE(QString::fromStdString(generateCode(*table, CodeFormat::Text)),
             "# Seven-segment codes for 3 characters, generated by LED Lumbix.\n"
             "# Wiring: common cathode (a segment is lit by a 1 bit), bits 7 to 0: "
             "a,b,c,d,e,f,g,dp.\n"
             "# character, bits 7 to 0, hex\n"
             "'1'  01100000  60\n"
             "' '  00000000  00\n"
             "'-'  00000010  02\n");
}

// The tests need no QApplication, so none is created.
QTEST_APPLESS_MAIN(tst_SegmentCodes)
#include "tst_segment_codes.moc"
