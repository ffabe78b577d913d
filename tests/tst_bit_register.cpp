// SPDX-License-Identifier: MIT
#include "bit_register.h"

#include <QTest>
#include <stdexcept>

class tst_BitRegister : public QObject
{
    Q_OBJECT

private slots:
    void readouts_data();
    void readouts();
    void everyValueHasADigitLedHex();
    void toggleReturnsNewDigitAndTwiceRestores();
    void toggleTreatsAnythingButZeroAsSet();
    void callerErrorsThrow();
};

namespace
{

// Builds a register reset to all "0" and then sets each listed index to "1", so the list order
// does not matter and a repeated index changes nothing; for example, {1, 3} gives 2 + 8 = 10.
BitRegister withCells(const QList<int> &set)
{
    BitRegister reg;
    reg.Reset();
    for (int index : set)
        reg.SetCell(index, "1");
    return reg;
}

} // namespace

// Each row gives the cells set, the binary text with cell 7 leftmost, the value as the sum of 2 to
// each index, and the hex text; the hex text gains a leading "0" only from 160 up, so 159 is "9F"
// but 160 is "0A0".
void tst_BitRegister::readouts_data()
{
    QTest::addColumn<QList<int>>("cellsSet");
    QTest::addColumn<QString>("binary");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("hex");

    QTest::newRow("reset") << QList<int>{} << "00000000" << 0 << "00";
    QTest::newRow("cell 0 only") << QList<int>{0} << "00000001" << 1 << "01";
    QTest::newRow("cell 7 only") << QList<int>{7} << "10000000" << 128 << "80";
    QTest::newRow("10 is 0A") << QList<int>{1, 3} << "00001010" << 10 << "0A";
    QTest::newRow("15, last with prefix") << QList<int>{0, 1, 2, 3} << "00001111" << 15 << "0F";
    QTest::newRow("16, first without") << QList<int>{4} << "00010000" << 16 << "10";
    QTest::newRow("31") << QList<int>{0, 1, 2, 3, 4} << "00011111" << 31 << "1F";
    QTest::newRow("159, last without") << QList<int>{0, 1, 2, 3, 4, 7} << "10011111" << 159 << "9F";
    QTest::newRow("160, first of three") << QList<int>{5, 7} << "10100000" << 160 << "0A0";
    QTest::newRow("190") << QList<int>{1, 2, 3, 4, 5, 7} << "10111110" << 190 << "0BE";
    QTest::newRow("192") << QList<int>{6, 7} << "11000000" << 192 << "0C0";
    QTest::newRow("255, all set") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << "11111111" << 255
                                  << "0FF";
}

void tst_BitRegister::readouts()
{
    QFETCH(QList<int>, cellsSet);
    QFETCH(QString, binary);
    QFETCH(int, value);
    QFETCH(QString, hex);

    const BitRegister reg = withCells(cellsSet);
    QCOMPARE(QString::fromStdString(reg.BinaryText()), binary);
    QCOMPARE(reg.Value(), value);
    QCOMPARE(QString::fromStdString(reg.HexText()), hex);
}

// Walks all 256 values, so the hex rule is checked on every byte and not only on the rows of
// readouts_data.
void tst_BitRegister::everyValueHasADigitLedHex()
{
    for (int value = 0; value < 256; ++value) {
        BitRegister reg;
        reg.Reset();
        for (int index = 0; index < 8; ++index)
            reg.SetCell(index, (value >> index) & 1 ? "1" : "0");
        QCOMPARE(reg.Value(), value);

        const std::string hex = reg.HexText();
        const QByteArray context = "value " + QByteArray::number(value) + " gave " + hex.c_str();
        QVERIFY2(hex.size() == 2 || hex.size() == 3, context);
        QVERIFY2(hex[0] >= '0' && hex[0] <= '9', context);
        // Three digits exactly from 160 up, where the high digit would be A to F; for example, 159
        // stays "9F" but 190 becomes "0BE".
        QVERIFY2((hex.size() == 3) == (value >= 160), context);
        bool ok = false;
        // A base-16 parse ignores the leading zero, so "0BE" still reads back as 190.
        QCOMPARE(QString::fromStdString(hex).toInt(&ok, 16), value);
        QVERIFY(ok);
    }
}

void tst_BitRegister::toggleReturnsNewDigitAndTwiceRestores()
{
    BitRegister reg = withCells({0, 1, 2, 3, 4, 7});
    const std::string before = reg.BinaryText();

    // Toggle returns the cell's new text, and toggling the same cell twice restores the binary
    // text.
    QCOMPARE(reg.Toggle(5), std::string("1"));
    QCOMPARE(reg.Cell(5), std::string("1"));
    QCOMPARE(reg.Toggle(5), std::string("0"));
    QCOMPARE(reg.BinaryText(), before);

    // The example walk: 159, then cell 0 off and cell 5 on, gives 190.
    QCOMPARE(reg.Toggle(0), std::string("0"));
    QCOMPARE(reg.Toggle(5), std::string("1"));
    QCOMPARE(reg.BinaryText(), std::string("10111110"));
    QCOMPARE(reg.HexText(), std::string("0BE"));
}

void tst_BitRegister::toggleTreatsAnythingButZeroAsSet()
{
    // Before Reset cells are empty texts: anything that is not "0" toggles to "0".
    BitRegister fresh;
    QCOMPARE(fresh.Toggle(3), std::string("0"));
    QCOMPARE(fresh.Toggle(3), std::string("1"));
}

// Indexes outside 0 to 7 throw out_of_range, and any text other than exactly "0" or "1" throws
// invalid_argument; the last check shows that none of these failed calls changed a cell.
void tst_BitRegister::callerErrorsThrow()
{
    BitRegister reg;
    reg.Reset();
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, reg.Cell(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, reg.Cell(8));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, reg.Toggle(8));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, reg.SetCell(-1, "1"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reg.SetCell(0, "2"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reg.SetCell(0, ""));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, reg.SetCell(0, "01"));
    QCOMPARE(reg.BinaryText(), std::string("00000000"));
}

// Runs without a QApplication, since the register needs no GUI or event loop.
QTEST_APPLESS_MAIN(tst_BitRegister)
#include "tst_bit_register.moc"
