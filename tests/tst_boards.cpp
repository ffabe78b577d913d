// SPDX-License-Identifier: MIT
// Board presets. Every expected byte is taken from the chip's datasheet or its widely used
// library (named at each row) or worked by hand from the datasheet's bit order, never from
// the model's own encoder.
#include "board.h"
#include "code_table.h"
#include "seven_segment_font.h"

#include <QTest>

class tst_Boards : public QObject
{
    Q_OBJECT

private slots:
    void presetsGiveTheirChipsCodes_data();
    void presetsGiveTheirChipsCodes();
    void namesAndFaults();
    void wiringFindsItsBoard();
};

using Codes = QList<int>;

void tst_Boards::presetsGiveTheirChipsCodes_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("characters");
    QTest::addColumn<Codes>("codes");

    const QString digits = "0123456789AbCdEF- ";
    // LedControl's charTable (MAX7219 no-decode: D7..D0 = DP A B C D E F G), e.g. '0'
    // B01111110; '-' lights G alone, on D0.
    QTest::newRow("max7219") << "max7219" << digits
                             << Codes{0x7E, 0x30, 0x6D, 0x79, 0x33, 0x5B, 0x5F, 0x70, 0x7F,
                                      0x7B, 0x77, 0x1F, 0x4E, 0x3D, 0x4F, 0x47, 0x01, 0x00};
    // TM1637Display's digitToSegment[] and Adafruit_LED_Backpack's numbertable[] (a on bit 0).
    const Codes litByOne{0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F,
                         0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71, 0x40, 0x00};
    QTest::newRow("tm1637") << "tm1637" << digits << litByOne;
    QTest::newRow("ht16k33") << "ht16k33" << digits << litByOne;
    // map_to_7segment.h: _SEG7('0',1,1,1,1,1,1,0) = 0x3F, _SEG7('7',1,1,1,0,0,0,0) = 0x07,
    // _SEG7('-',0,0,0,0,0,0,1) = 0x40.
    QTest::newRow("linux") << "linux"
                           << "07-" << Codes{0x3F, 0x07, 0x40};
    // The 74HC595 modules' sample code: LED_0F[] = {0xC0, 0xF9, 0xA4, ...}, '-' 0xBF.
    const Codes litByZero{0xC0, 0xF9, 0xA4, 0xB0, 0x99, 0x92, 0x82, 0xF8, 0x80,
                          0x90, 0x88, 0x83, 0xC6, 0xA1, 0x86, 0x8E, 0xBF, 0xFF};
    QTest::newRow("74hc595") << "74hc595" << digits << litByZero;
    // DE10-Lite: HEX0[6:0] = g..a, a 0 lights a segment, HEX0[7] the point (dark = 1).
    QTest::newRow("fpga-active-low") << "fpga-active-low" << digits << litByZero;
}

void tst_Boards::presetsGiveTheirChipsCodes()
{
    QFETCH(QString, board);
    QFETCH(QString, characters);
    QFETCH(Codes, codes);

    const Result<const Board *> named = boardNamed(board.toStdString());
    QVERIFY(named.ok());
    const Result<CodeTable> table =
        CodeTable::make(Font::builtIn(), characters.toStdString(), (*named)->wiring());
    QVERIFY(table.ok());
    QCOMPARE(table->entries().size(), std::size_t(codes.size()));
    for (qsizetype index = 0; index < codes.size(); ++index) {
        QCOMPARE(QChar(table->entries()[std::size_t(index)].character), characters.at(index));
        QCOMPARE(int(table->entries()[std::size_t(index)].code), codes.at(index));
    }
}

void tst_Boards::namesAndFaults()
{
    QCOMPARE(boardNames(),
             std::string("max7219, tm1637, ht16k33, 74hc595, linux, fpga-active-low"));
    const Result<const Board *> unknown = boardNamed("MAX7219");
    QVERIFY(!unknown.ok());
    QCOMPARE(unknown.error(),
             std::string("unknown board 'MAX7219' (the boards are max7219, tm1637, "
                         "ht16k33, 74hc595, linux, fpga-active-low)"));
    for (const Board &board : boards()) {
        QVERIFY(!board.description.empty());
        QVERIFY(!board.source.empty());
    }
}

void tst_Boards::wiringFindsItsBoard()
{
    // Boards that share a wiring are found as the first of them.
    const Result<Wiring> max7219 = Wiring::parse("dp,a,b,c,d,e,f,g", Polarity::CommonCathode);
    QVERIFY(max7219.ok());
    QVERIFY(boardWithWiring(*max7219));
    QCOMPARE(boardWithWiring(*max7219)->name, std::string_view("max7219"));
    QCOMPARE(boardWithWiring(Wiring::window())->name, std::string_view("74hc595"));
    const Result<Wiring> custom = Wiring::parse("a,b,c,d,e,f,g,dp", Polarity::CommonCathode);
    QVERIFY(custom.ok());
    QVERIFY(!boardWithWiring(*custom));
}

QTEST_GUILESS_MAIN(tst_Boards)
#include "tst_boards.moc"
