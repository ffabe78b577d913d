// SPDX-License-Identifier: MIT
// Messages on multi-digit modules. Every expected byte is worked by hand from the chip's
// documented digit order and segment bits, never from the model's own encoder:
//   TM1637 (TM1637Display): a on bit 0 to g on bit 6, the point or colon on bit 7, lit by 1;
//     '1' 06, '2' 5B, '3' 4F, '4' 66, '5' 6D, '6' 7D, '-' 40. Four-digit modules keep the
//     digits at C0H to C3H from the left, the colon on the second digit's bit 7; six-digit
//     modules keep them, from the left, at C2H, C1H, C0H, C5H, C4H, C3H.
//   HT16K33 backpack (Adafruit_LED_Backpack): the same bits; the digits at display-RAM words
//     0, 1, 3, 4 and the colon at word 2 as 0x02.
//   MAX7219 (datasheet, no-decode): D7..D0 = DP A B C D E F G, '1' 30, '2' 6D, '3' 79,
//     '4' 33, '5' 5B, '6' 5F, '7' 70, '8' 7F; digit 0 (register 01h) is the rightmost.
#include "display_module.h"
#include "message.h"
#include "program_text.h"

#include <QTest>

class tst_Messages : public QObject
{
    Q_OBJECT

private slots:
    void bytesInTheModulesOrder_data();
    void bytesInTheModulesOrder();
    void scrollingFrames_data();
    void scrollingFrames();
    void modulePresets();
    void echoedTextIsShownSafely_data();
    void echoedTextIsShownSafely();
    void messageLineIsBounded();
};

namespace
{

// A module preset's layout, or a plain board's digits in reading order.
Result<Message> makeMessage(const QString &display, int digits, const QString &text,
                            Alignment alignment, bool scroll)
{
    const std::string name = display.toStdString();
    if (const DisplayModule *module = displayModuleNamed(name)) {
        return Message::make(Font::builtIn(), text.toStdString(), module->board().wiring(),
                             module->layout, alignment, scroll);
    }
    return Message::make(Font::builtIn(), text.toStdString(), (*boardNamed(name))->wiring(),
                         DigitLayout::inReadingOrder(std::size_t(digits)), alignment, scroll);
}

QString hexBytes(const std::vector<std::uint8_t> &bytes)
{
    QStringList parts;
    for (std::uint8_t byte : bytes)
        parts.append(QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper());
    return parts.join(u' ');
}

} // namespace

void tst_Messages::bytesInTheModulesOrder_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("bytes"); // slot 0 first
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("fault"); // a part of the message, when it is one

    const bool left = false, right = true;
    // Four-digit clock: the colon is bit 7 of the second digit.
    QTest::newRow("tm1637-4 clock") << "tm1637-4" << 4 << "12:34" << right << "06 DB 4F 66"
                                    << "12:34"
                                    << "";
    QTest::newRow("tm1637-4 point left") << "tm1637-4" << 4 << "1.2" << left << "86 5B 00 00"
                                         << "1.2  "
                                         << "";
    QTest::newRow("tm1637-4 point right") << "tm1637-4" << 4 << "1.2" << right << "00 00 86 5B"
                                          << "  1.2"
                                          << "";
    QTest::newRow("tm1637-4 other case") << "tm1637-4" << 4 << "help" << left << "74 79 38 73"
                                         << "hELP"
                                         << "";
    QTest::newRow("tm1637-4 colon misplaced") << "tm1637-4" << 4 << "7:5" << right << ""
                                              << ""
                                              << "the colon sits after digit 2, not after digit 3";
    QTest::newRow("tm1637-4 too long") << "tm1637-4" << 4 << "12.345" << right << ""
                                       << ""
                                       << "'12.345' needs 5 digits, the display has 4";
    // Six digits: "123456" goes out as 3 2 1 6 5 4.
    QTest::newRow("tm1637-6 in grid order")
        << "tm1637-6" << 6 << "123456" << right << "4F 5B 06 7D 6D 66"
        << "123456"
        << "";
    QTest::newRow("tm1637-6 point right")
        << "tm1637-6" << 6 << "12.34" << right << "06 00 00 66 4F DB"
        << "  12.34"
        << "";
    QTest::newRow("tm1637-6 no colon") << "tm1637-6" << 6 << "12:34" << right << ""
                                       << ""
                                       << "this display has no colon";
    // Backpack: five words, the colon in the middle one.
    QTest::newRow("ht16k33-4 clock") << "ht16k33-4" << 4 << "12:34" << right << "06 5B 02 4F 66"
                                     << "12:34"
                                     << "";
    QTest::newRow("ht16k33-4 colon left") << "ht16k33-4" << 4 << "12:3" << left << "06 5B 02 4F 00"
                                          << "12:3 "
                                          << "";
    QTest::newRow("ht16k33-4 point") << "ht16k33-4" << 4 << "1.5" << right << "00 00 00 86 6D"
                                     << "  1.5"
                                     << "";
    QTest::newRow("ht16k33-4 minus") << "ht16k33-4" << 4 << "-12" << left << "40 06 00 5B 00"
                                     << "-12 "
                                     << "";
    QTest::newRow("ht16k33-4 leading point") << "ht16k33-4" << 4 << ".5" << left << "80 6D 00 00 00"
                                             << " .5  "
                                             << "";
    // Eight digits, register 01h (the rightmost) first.
    QTest::newRow("max7219-8 full")
        << "max7219-8" << 8 << "12345678" << right << "7F 70 5F 5B 33 79 6D 30"
        << "12345678"
        << "";
    QTest::newRow("max7219-8 pi right")
        << "max7219-8" << 8 << "3.14" << right << "33 30 F9 00 00 00 00 00"
        << "     3.14"
        << "";
    QTest::newRow("max7219-8 pi left")
        << "max7219-8" << 8 << "3.14" << left << "00 00 00 00 00 33 30 F9"
        << "3.14     "
        << "";
    QTest::newRow("max7219-8 too long") << "max7219-8" << 8 << "123456789" << left << ""
                                        << ""
                                        << "needs 9 digits, the display has 8";
    // A plain board: its digits in reading order; a common-anode one lit by 0.
    QTest::newRow("tm1637 three") << "tm1637" << 3 << "1.2" << left << "86 5B 00"
                                  << "1.2 "
                                  << "";
    QTest::newRow("74hc595 points") << "74hc595" << 4 << "8.8." << left << "00 00 FF FF"
                                    << "8.8.  "
                                    << "";
    QTest::newRow("two points") << "tm1637" << 3 << "1..2" << left << "86 80 5B"
                                << "1. .2"
                                << "";
    QTest::newRow("unknown character") << "tm1637" << 4 << "1W" << left << ""
                                       << ""
                                       << "the font has no character 'W'";
    QTest::newRow("empty") << "tm1637" << 4 << "" << left << ""
                           << ""
                           << "the message is empty";
}

void tst_Messages::bytesInTheModulesOrder()
{
    QFETCH(QString, display);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QFETCH(bool, right);
    QFETCH(QString, bytes);
    QFETCH(QString, shown);
    QFETCH(QString, fault);

    const Result<Message> message =
        makeMessage(display, digits, text, right ? Alignment::Right : Alignment::Left, false);
    if (!fault.isEmpty()) {
        QVERIFY(!message.ok());
        QVERIFY2(QString::fromStdString(message.error()).contains(fault), message.error().c_str());
        return;
    }
    QVERIFY2(message.ok(), message.ok() ? "" : message.error().c_str());
    QCOMPARE(message->frames().size(), std::size_t(1));
    QCOMPARE(hexBytes(message->frames().front().bytes), bytes);
    QCOMPARE(QString::fromStdString(message->shownText()), shown);
}

void tst_Messages::scrollingFrames_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("frames");

    // In at the right, out at the left, one digit a frame.
    QTest::newRow("tm1637-4") << "tm1637-4"
                              << "12"
                              << QStringList{"00 00 00 06", "00 00 06 5B", "00 06 5B 00",
                                             "06 5B 00 00", "5B 00 00 00"};
    // The same steps through the six-digit module's grid order: reading digit 5 is C3H.
    QTest::newRow("tm1637-6") << "tm1637-6"
                              << "1.2" << QStringList{"00 00 00 86 00 00", "00 00 00 5B 86 00",
                                                      "00 00 00 00 5B 86", "86 00 00 00 00 5B",
                                                      "5B 86 00 00 00 00", "00 5B 86 00 00 00",
                                                      "00 00 5B 00 00 00"};
    // A text longer than the display scrolls too.
    QTest::newRow("ht16k33-4") << "ht16k33-4"
                               << "12345"
                               << QStringList{"00 00 00 00 06", "00 00 00 06 5B", "00 06 00 5B 4F",
                                              "06 5B 00 4F 66", "5B 4F 00 66 6D", "4F 66 00 6D 00",
                                              "66 6D 00 00 00", "6D 00 00 00 00"};
}

void tst_Messages::scrollingFrames()
{
    QFETCH(QString, display);
    QFETCH(QString, text);
    QFETCH(QStringList, frames);

    const Result<Message> message = makeMessage(display, 0, text, Alignment::Left, true);
    QVERIFY2(message.ok(), message.ok() ? "" : message.error().c_str());
    QVERIFY(message->scrolls());
    QStringList got;
    for (const Message::Frame &frame : message->frames())
        got.append(hexBytes(frame.bytes));
    QCOMPARE(got, frames);

    const Result<Message> colon = makeMessage("ht16k33-4", 0, "12:34", Alignment::Left, true);
    QVERIFY(!colon.ok());
    QCOMPARE(colon.error(), std::string("a colon stays where it is and cannot scroll"));
}

void tst_Messages::modulePresets()
{
    QCOMPARE(displayModuleNames(), std::string("tm1637-4, tm1637-6, ht16k33-4, max7219-8"));
    QVERIFY(!displayModuleNamed("tm1637"));
    for (const DisplayModule &module : displayModules()) {
        QVERIFY(!module.description.empty());
        QVERIFY(!module.source.empty());
        QCOMPARE(module.board().name, module.boardName);
    }
    QCOMPARE(alignmentNamed("centre").error(),
             std::string("unknown alignment 'centre' (left or right)"));
}

// How every message quotes what it echoes: printable ASCII and valid UTF-8 as they are, a
// control character or a byte that is not UTF-8 escaped (a terminal obeys C1 controls such as
// the 8-bit CSI, U+009B, as it does ESC [), and a long value cut with its size said.
void tst_Messages::echoedTextIsShownSafely_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("maxCharacters");
    QTest::addColumn<bool>("json"); // "..." with JSON's escapes, else '...' with C's
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("ASCII") << QByteArray("dp,g") << 64 << false << QByteArray("'dp,g'");
    QTest::newRow("e acute") << QByteArray("\xC3\xA9t\xC3\xA9") << 64 << false
                             << QByteArray("'\xC3\xA9t\xC3\xA9'");
    QTest::newRow("four-byte character")
        << QByteArray("\xF0\x9F\x98\x80") << 64 << false << QByteArray("'\xF0\x9F\x98\x80'");
    QTest::newRow("C0 and DEL") << QByteArray("a\nb\tc\rd\x1B[2J\x7F") << 64 << false
                                << QByteArray("'a\\nb\\tc\\rd\\x1B[2J\\x7F'");
    QTest::newRow("8-bit CSI (C1)") << QByteArray("\xC2\x9B"
                                                  "2J")
                                    << 64 << false << QByteArray("'\\xC2\\x9B2J'");
    QTest::newRow("lone 0x9B") << QByteArray("\x9B"
                                             "2J")
                               << 64 << false << QByteArray("'\\x9B2J'");
    QTest::newRow("overlong NUL") << QByteArray("\xC0\x80") << 64 << false
                                  << QByteArray("'\\xC0\\x80'");
    QTest::newRow("overlong slash, three bytes")
        << QByteArray("\xE0\x80\xAF") << 64 << false << QByteArray("'\\xE0\\x80\\xAF'");
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << 64 << false
                               << QByteArray("'\\xED\\xA0\\x80'");
    QTest::newRow("past U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << 64 << false << QByteArray("'\\xF4\\x90\\x80\\x80'");
    QTest::newRow("sequence cut short")
        << QByteArray("a\xE2\x82") << 64 << false << QByteArray("'a\\xE2\\x82'");
    QTest::newRow("line separator") << QByteArray("a\xE2\x80\xA8"
                                                  "b")
                                    << 64 << false << QByteArray("'a\\xE2\\x80\\xA8b'");
    QTest::newRow("right-to-left override") << QByteArray("\xE2\x80\xAE"
                                                          "cba")
                                            << 64 << false << QByteArray("'\\xE2\\x80\\xAEcba'");
    // Cut at a character's start: the euro sign (3 bytes) whole or not at all.
    QTest::newRow("cut after a multi-byte character")
        << QByteArray("a\xE2\x82\xAC"
                      "bc")
        << 2 << false << QByteArray("'a\xE2\x82\xAC...' (6 bytes)");
    QTest::newRow("cut before a multi-byte character")
        << QByteArray("ab\xE2\x82\xAC") << 2 << false << QByteArray("'ab...' (5 bytes)");
    QTest::newRow("an escape counts once")
        << QByteArray("\n\n\n") << 2 << false << QByteArray("'\\n\\n...' (3 bytes)");
    QTest::newRow("exactly at the bound") << QByteArray("abc") << 3 << false << QByteArray("'abc'");
    QTest::newRow("131,000 bytes") << QByteArray(131000, 'x') << 64 << false
                                   << "'" + QByteArray(64, 'x') + "...' (131,000 bytes)";
    // A font file's text, as JSON writes it.
    QTest::newRow("JSON: C1") << QByteArray("\xC2\x9B"
                                            "2J")
                              << 24 << true << QByteArray("\"\\u009b2J\"");
    QTest::newRow("JSON: line break, quote, backslash")
        << QByteArray("a\n\"\\") << 24 << true << QByteArray("\"a\\u000a\\\"\\\\\"");
    QTest::newRow("JSON: cut") << QByteArray(10900, 'n') << 24 << true
                               << "\"" + QByteArray(24, 'n') + "...\" (10,900 bytes)";
}

void tst_Messages::echoedTextIsShownSafely()
{
    QFETCH(QByteArray, text);
    QFETCH(int, maxCharacters);
    QFETCH(bool, json);
    QFETCH(QByteArray, shown);

    const std::string_view view(text.constData(), std::size_t(text.size()));
    QCOMPARE(
        QByteArray::fromStdString(quotedText(view, json ? '"' : '\'', std::size_t(maxCharacters),
                                             json ? Escapes::Json : Escapes::C)),
        shown);
    if (!json && maxCharacters == 64)
        QCOMPARE(QByteArray::fromStdString(quotedInput(view)), shown);
}

void tst_Messages::messageLineIsBounded()
{
    // Short: the name, the text on one line, the line break.
    QCOMPARE(QByteArray::fromStdString(programMessage("a\xC2\x9B"
                                                      "b")),
             QByteArray("ledlumbix: a\\xC2\\x9Bb\n"));
    // 10,000 bytes: cut to 2,048 bytes in all, the size said. "ledlumbix: " is 11 bytes and
    // "... (10,000 bytes)\n" 19, which leaves 2,018 of the text.
    const std::string line = programMessage(std::string(10000, 'y'));
    QCOMPARE(QByteArray::fromStdString(line),
             "ledlumbix: " + QByteArray(2018, 'y') + "... (10,000 bytes)\n");
    QCOMPARE(line.size(), MessageLineMaxBytes);
}

QTEST_GUILESS_MAIN(tst_Messages)
#include "tst_messages.moc"
