// SPDX-License-Identifier: MIT
// Every generated language through its real toolchain: C and C++ (the header in two
// translation units), Python 3, Verilog (Icarus) and VHDL (GHDL). Each small program reads
// back every character's code and one character outside the table; the codes must match
// those worked out here from the segment letters and the bit order, without the model.
#include "code_generator.h"
#include "code_table.h"
#include "code_toolchains.h"
#include "seven_segment_font.h"
#include "wiring.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_CodeToolchains : public QObject
{
    Q_OBJECT

private slots:
    void toolchainReadsBackTheTable_data();
    void toolchainReadsBackTheTable();
};

// Characters and their codes.
using CodeList = QList<QPair<char, int>>;

namespace
{

Setup windowWiringHexDigits()
{
    Setup setup{"dp,g,f,e,d,c,b,a", false, {}};
    for (const SegmentCharacter &entry : HexDigitCharacters)
        setup.characters.append({entry.character, lettersOf(entry.segments)});
    return setup;
}

Setup reversedCathodeWholeFont()
{
    Setup setup{"a,b,c,d,e,f,g,dp", true, {}};
    for (const SegmentCharacter &entry : Font::builtIn().characters())
        setup.characters.append({entry.character, lettersOf(entry.segments)});
    return setup;
}

// Every printable ASCII character but the outside one, each lighting the segments of its
// own low seven bits: quotes, backslash, "?", "*", "/", "#", "-" and the space must all be
// carried by every language.
Setup routedAnodeEveryPrintable()
{
    Setup setup{"c,dp,d,e,g,f,a,b", false, {}};
    for (char character = ' '; character <= '~'; ++character) {
        if (character != Outside)
            setup.characters.append({character, lettersOf(SegmentSet::fromMask(character & 0x7F))});
    }
    return setup;
}

} // namespace

void tst_CodeToolchains::toolchainReadsBackTheTable_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("setupName");
    // Hand-worked codes checked on top of the worked-out ones.
    QTest::addColumn<CodeList>("handWorked");

    const CodeList window{{'0', 0xC0}, {'1', 0xF9}, {'8', 0x80}, {'F', 0x8E}};
    const CodeList reversed{{'1', 0x60}, {'7', 0xE0}, {'-', 0x02}, {' ', 0x00}};
    // '1' is 0x31: segments a, e, f, on bits 1, 4, 2; the space 0x20: f, on bit 2.
    const CodeList routed{{'1', 0xE9}, {' ', 0xFB}};
    for (const char *language : {"c", "c++", "python", "verilog", "vhdl"}) {
        QTest::addRow("%s, window wiring, hex digits", language) << language << "window" << window;
        QTest::addRow("%s, cathode a to dp, whole font", language)
            << language << "reversed" << reversed;
        QTest::addRow("%s, routed anode, every printable character", language)
            << language << "routed" << routed;
    }
}

void tst_CodeToolchains::toolchainReadsBackTheTable()
{
    QFETCH(QString, language);
    QFETCH(QString, setupName);
    QFETCH(CodeList, handWorked);

    const Setup setup = setupName == u"window"     ? windowWiringHexDigits()
                        : setupName == u"reversed" ? reversedCathodeWholeFont()
                                                   : routedAnodeEveryPrintable();

    // The table through the model: a font of the setup's characters, the setup's wiring.
    std::vector<SegmentCharacter> glyphs;
    std::string characters;
    for (const auto &[character, letters] : setup.characters) {
        glyphs.push_back({character, SegmentSet::fromLetters(letters.toStdString())});
        characters += character;
    }
    const Result<Font> font = Font::make(glyphs);
    QVERIFY(font.ok());
    const Result<Wiring> wiring =
        Wiring::parse(setup.bitOrder.toStdString(),
                      setup.cathode ? Polarity::CommonCathode : Polarity::CommonAnode);
    QVERIFY(wiring.ok());
    const Result<CodeTable> table = CodeTable::make(*font, characters, *wiring);
    QVERIFY(table.ok());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const bool c = language == u"c" || language == u"c++";
    const CodeFormat format = c                        ? CodeFormat::C
                              : language == u"python"  ? CodeFormat::Python
                              : language == u"verilog" ? CodeFormat::Verilog
                                                       : CodeFormat::Vhdl;
    const QString fileName = c                        ? "seven_segment_codes.h"
                             : language == u"python"  ? "seven_segment_codes.py"
                             : language == u"verilog" ? "seven_segment_codes.v"
                                                      : "seven_segment_codes.vhd";
    QVERIFY(
        writeFile(dir.filePath(fileName), QByteArray::fromStdString(generateCode(*table, format))));

    QByteArray output;
    QString failure;
    QVERIFY2(runThroughToolchain(language, dir.path(), setup, output, failure),
             qPrintable(failure));

    const QMap<int, QString> readBack = readBackCodes(output);
    QCOMPARE(readBack.size(), setup.characters.size() + 1);
    for (const auto &[character, letters] : setup.characters) {
        QCOMPARE(readBack.value(character), hex2(expectedCode(setup, letters)));
    }
    for (const auto &[character, code] : handWorked)
        QCOMPARE(readBack.value(character), hex2(code));
    // Outside the table: no entry in C and Python, every segment dark in hardware.
    const QString dark = setup.cathode ? "00" : "ff";
    QCOMPARE(readBack.value(Outside), c || language == u"python" ? QStringLiteral("none") : dark);
}

QTEST_GUILESS_MAIN(tst_CodeToolchains)
#include "tst_code_toolchains.moc"
