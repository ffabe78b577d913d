// SPDX-License-Identifier: MIT
// Digits mounted upside down or seen in a mirror. Expected segments and bytes are worked by
// hand from the drawing of a digit: a top, b upper right, c lower right, d bottom, e lower
// left, f upper left, g middle.
#include "board.h"
#include "code_table.h"
#include "orientation.h"
#include "seven_segment_font.h"
#include "wiring.h"

#include <QTest>

class tst_Orientation : public QObject
{
    Q_OBJECT

private slots:
    void segmentsTradePlaces_data();
    void segmentsTradePlaces();
    void eachOrientationUndoesItself();
    void sixRotatedIsNine();
    void tablesFollowTheOrientation();
    void names();
};

void tst_Orientation::segmentsTradePlaces_data()
{
    QTest::addColumn<QString>("orientation");
    QTest::addColumn<QString>("upright");
    QTest::addColumn<QString>("mounted");

    QTest::newRow("upright 2") << "upright"
                               << "abdeg"
                               << "abdeg";
    // Turned 180 degrees: the top bar is now the bottom one, the upper right the lower left.
    QTest::newRow("rotated a") << "rotated"
                               << "a"
                               << "d";
    QTest::newRow("rotated b") << "rotated"
                               << "b"
                               << "e";
    QTest::newRow("rotated c") << "rotated"
                               << "c"
                               << "f";
    QTest::newRow("rotated g") << "rotated"
                               << "g"
                               << "g";
    QTest::newRow("rotated 1") << "rotated"
                               << "bc"
                               << "ef";
    QTest::newRow("rotated 7") << "rotated"
                               << "abc"
                               << "def";
    QTest::newRow("rotated 2 stays 2") << "rotated"
                                       << "abdeg"
                                       << "abdeg";
    // Left to right: the sides trade, the bars stay.
    QTest::newRow("mirrored b") << "mirrored"
                                << "b"
                                << "f";
    QTest::newRow("mirrored c") << "mirrored"
                                << "c"
                                << "e";
    QTest::newRow("mirrored a d g") << "mirrored"
                                    << "adg"
                                    << "adg";
    QTest::newRow("mirrored 1") << "mirrored"
                                << "bc"
                                << "ef";
    QTest::newRow("mirrored 2 is 5") << "mirrored"
                                     << "abdeg"
                                     << "acdfg";
    // Top to bottom: the bars a and d trade, and the upper and lower halves of each side.
    QTest::newRow("flipped a") << "flipped"
                               << "a"
                               << "d";
    QTest::newRow("flipped b") << "flipped"
                               << "b"
                               << "c";
    QTest::newRow("flipped f") << "flipped"
                               << "f"
                               << "e";
    QTest::newRow("flipped 7") << "flipped"
                               << "abc"
                               << "bcd";
    QTest::newRow("flipped 3 stays 3") << "flipped"
                                       << "abcdg"
                                       << "abcdg";
}

void tst_Orientation::segmentsTradePlaces()
{
    QFETCH(QString, orientation);
    QFETCH(QString, upright);
    QFETCH(QString, mounted);

    const Result<Orientation> named = orientationNamed(orientation.toStdString());
    QVERIFY(named.ok());
    QCOMPARE(oriented(SegmentSet::fromLetters(upright.toStdString()), *named).names(),
             SegmentSet::fromLetters(mounted.toStdString()).names());
}

void tst_Orientation::eachOrientationUndoesItself()
{
    for (const char *name : {"upright", "rotated", "mirrored", "flipped"}) {
        const Orientation orientation = *orientationNamed(name);
        for (int mask = 0; mask < 256; ++mask) {
            const SegmentSet set = SegmentSet::fromMask(std::uint8_t(mask));
            QCOMPARE(oriented(oriented(set, orientation), orientation).mask(), set.mask());
        }
    }
    // Mirrored and then flipped is rotated.
    for (int mask = 0; mask < 256; ++mask) {
        const SegmentSet set = SegmentSet::fromMask(std::uint8_t(mask));
        QCOMPARE(oriented(oriented(set, Orientation::Mirrored), Orientation::Flipped).mask(),
                 oriented(set, Orientation::Rotated).mask());
    }
}

void tst_Orientation::sixRotatedIsNine()
{
    // '6' is acdefg, '9' abcdfg.
    QCOMPARE(oriented(SegmentSet::fromLetters("acdefg"), Orientation::Rotated).names(),
             std::string("a,b,c,d,f,g"));
}

void tst_Orientation::tablesFollowTheOrientation()
{
    // MAX7219 (D7..D0 = DP A B C D E F G, lit by 1), digit turned 180 degrees: '1' (bc) lights
    // e and f: 0x06; '7' (abc) lights d, e, f: 0x0E; '6' lights what '9' does upright: 0x7B.
    const Wiring rotated = (*boardNamed("max7219"))->wiring().oriented(Orientation::Rotated);
    const Result<CodeTable> table = CodeTable::make(Font::builtIn(), "176 ", rotated);
    QVERIFY(table.ok());
    QCOMPARE(int(table->entries()[0].code), 0x06);
    QCOMPARE(int(table->entries()[1].code), 0x0E);
    QCOMPARE(int(table->entries()[2].code), 0x7B);
    QCOMPARE(int(table->entries()[3].code), 0x00);
    // The 74HC595 modules (a on bit 0, lit by 0) seen in a mirror: '1' lights e and f, bits 4
    // and 5: ~0x30 = 0xCF.
    const Wiring mirrored = (*boardNamed("74hc595"))->wiring().oriented(Orientation::Mirrored);
    QCOMPARE(int(mirrored.encode(SegmentSet::fromLetters("bc"))), 0xCF);
    QCOMPARE(mirrored.decode(0xCF).names(), std::string("b,c"));
    QVERIFY(mirrored.description().ends_with(", digit mirrored left to right"));
    QCOMPARE(mirrored.oriented(Orientation::Upright).description().find("digit"),
             std::string::npos);
}

void tst_Orientation::names()
{
    QCOMPARE(orientationNames(), std::string("upright, rotated, mirrored or flipped"));
    QCOMPARE(orientationName(Orientation::Flipped), std::string_view("flipped"));
    const Result<Orientation> unknown = orientationNamed("upside-down");
    QVERIFY(!unknown.ok());
    QCOMPARE(unknown.error(), std::string("unknown orientation 'upside-down' (the orientations "
                                          "are upright, rotated, mirrored or flipped)"));
}

QTEST_GUILESS_MAIN(tst_Orientation)
#include "tst_orientation.moc"
