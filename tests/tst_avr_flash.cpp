// SPDX-License-Identifier: MIT
// The avr format through avr-gcc for an ATtiny13 (1 KiB flash, 64 bytes of RAM): a font of
// all 95 printable ASCII characters links with its tables in flash and none in RAM, and the
// bytes in the linked image are the codes. The same header builds on the host with gcc and
// g++, where NAME_code() must answer every character. Expected codes are worked by hand: the
// font lights for each character the segments of its own low seven bits (segment n for bit
// n), and the window's wiring puts segment n on bit n, lit by 0, so a character's code is its
// ASCII code with every bit inverted.
#include "code_generator.h"
#include "code_table.h"
#include "code_toolchains.h"
#include "seven_segment_font.h"

#include <QTemporaryDir>
#include <QTest>

class tst_AvrFlash : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wholeFontStaysInFlashOnAnAttiny13_data();
    void wholeFontStaysInFlashOnAnAttiny13();
    void plainTablesOverflowItsRam();
    void sameHeaderBuildsOnTheHost_data();
    void sameHeaderBuildsOnTheHost();

private:
    QTemporaryDir m_dir;
    QByteArray m_avrHeader;
    QByteArray m_plainHeader;
};

namespace
{

int handWorkedCode(char character)
{
    return ~character & 0xFF;
}

// Looks every printable character up, so the linker keeps both tables and the function.
const QByteArray Program = "#include \"font.h\"\n"
                           "volatile unsigned char sink;\n"
                           "int main(void)\n{\n"
                           "    char c;\n"
                           "    for (c = ' '; c <= '~'; ++c)\n"
                           "        sink = font_code(c);\n"
                           "    return 0;\n}\n";

// The sizes `avr-size -A` gives for each section.
QMap<QString, int> sectionSizes(const QByteArray &output)
{
    QMap<QString, int> sizes;
    static const QRegularExpression line(QStringLiteral("^(\\.\\S+)\\s+(\\d+)\\s+\\d+$"));
    for (const QByteArray &text : output.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(text).trimmed());
        if (match.hasMatch())
            sizes.insert(match.captured(1), match.captured(2).toInt());
    }
    return sizes;
}

} // namespace

void tst_AvrFlash::initTestCase()
{
    QVERIFY(m_dir.isValid());
    std::vector<SegmentCharacter> glyphs;
    std::string characters;
    for (char character = ' '; character <= '~'; ++character) {
        glyphs.push_back({character, SegmentSet::fromMask(std::uint8_t(character & 0x7F))});
        characters += character;
    }
    const Result<Font> font = Font::make(glyphs);
    QVERIFY(font.ok());
    const Result<CodeTable> table = CodeTable::make(*font, characters, Wiring::window());
    QVERIFY(table.ok());
    QCOMPARE(table->entries().size(), std::size_t(95));
    m_avrHeader = QByteArray::fromStdString(generateCode(*table, CodeFormat::Avr, "font"));
    m_plainHeader = QByteArray::fromStdString(generateCode(*table, CodeFormat::C, "font"));
}

void tst_AvrFlash::wholeFontStaysInFlashOnAnAttiny13_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("C") << "c";
    QTest::newRow("C++ (Arduino)") << "c++";
}

void tst_AvrFlash::wholeFontStaysInFlashOnAnAttiny13()
{
    QFETCH(QString, language);
    const QString dir = m_dir.filePath("avr-" + language);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(dir + "/font.h", m_avrHeader));
    QVERIFY(writeFile(dir + "/main.c", Program));

    QByteArray output;
    QString failure;
    const QStringList source =
        language == u"c++" ? QStringList{"-x", "c++", "main.c"} : QStringList{"-std=c99", "main.c"};
    QVERIFY2(
        buildForAvr(dir, "attiny13", QStringList{"-Wall", "-Wextra", "-Werror"} + source, failure),
        qPrintable(failure));

    // RAM holds the one-byte sink alone: nothing of the tables is copied there.
    QVERIFY2(run({"avr-size", "binutils-avr"}, {"-A", "main.elf"}, dir, output, failure),
             qPrintable(failure));
    const QMap<QString, int> sizes = sectionSizes(output);
    QVERIFY2(sizes.contains(".text"), output.constData());
    QVERIFY2(sizes.value(".data") == 0, output.constData());
    QVERIFY2(sizes.value(".bss") <= 1, output.constData());
    QVERIFY2(sizes.value(".text") >= 2 * 95, output.constData());

    // The code table sits in flash: a symbol of the text section, 95 bytes long.
    QVERIFY2(run({"avr-nm", "binutils-avr"}, {"-S", "main.elf"}, dir, output, failure),
             qPrintable(failure));
    static const QRegularExpression symbol(
        QStringLiteral("^([0-9a-f]+) ([0-9a-f]+) [tT] (_ZL\\d+)?font_codes$"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = symbol.match(QString::fromLatin1(output));
    QVERIFY2(match.hasMatch(), output.constData());
    const int address = match.captured(1).toInt(nullptr, 16);
    QCOMPARE(match.captured(2).toInt(nullptr, 16), 95);

    // Read the bytes back from the flash image.
    QVERIFY2(run({"avr-objcopy", "binutils-avr"},
                 {"-O", "binary", "-j", ".text", "main.elf", "flash.bin"}, dir, output, failure),
             qPrintable(failure));
    QFile flash(dir + "/flash.bin");
    QVERIFY(flash.open(QIODevice::ReadOnly));
    const QByteArray image = flash.readAll();
    QVERIFY(image.size() >= address + 95);
    for (char character = ' '; character <= '~'; ++character) {
        QCOMPARE(int(static_cast<unsigned char>(image.at(address + character - ' '))),
                 handWorkedCode(character));
    }
}

// The control: the plain C header's tables are copied into RAM at start-up, which the
// ATtiny13's 64 bytes cannot hold, so the flash test above is not passing by luck.
void tst_AvrFlash::plainTablesOverflowItsRam()
{
    const QString dir = m_dir.filePath("avr-plain");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(dir + "/font.h", m_plainHeader));
    QVERIFY(writeFile(dir + "/main.c", "#include \"font.h\"\n"
                                       "volatile unsigned char sink;\n"
                                       "int main(void)\n{\n"
                                       "    unsigned char i;\n"
                                       "    for (i = 0; i < sizeof font_codes; ++i)\n"
                                       "        sink = font_codes[i] ^ font_characters[i];\n"
                                       "    return 0;\n}\n"));
    QString failure;
    QVERIFY(!buildForAvr(dir, "attiny13", {"-std=c99", "main.c"}, failure));
    QVERIFY2(failure.contains("region `data' overflowed") ||
                 failure.contains("region 'data' overflowed"),
             qPrintable(failure));
}

void tst_AvrFlash::sameHeaderBuildsOnTheHost_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("gcc") << "c";
    QTest::newRow("g++") << "c++";
}

void tst_AvrFlash::sameHeaderBuildsOnTheHost()
{
    QFETCH(QString, language);
    const QString dir = m_dir.filePath("host-" + language);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(dir + "/font.h", m_avrHeader));
    QVERIFY(writeFile(dir + "/main.c",
                      "#include <stdio.h>\n#include \"font.h\"\n#include \"font.h\"\n"
                      "int main(void)\n{\n    char c;\n"
                      "    for (c = ' '; c <= '~'; ++c)\n"
                      "        printf(\"%02x %02x\\n\", (unsigned)c, (unsigned)font_code(c));\n"
                      "    printf(\"%02x %02x\\n\", 0x7f, (unsigned)font_code(0x7f));\n"
                      "    return 0;\n}\n"));
    QByteArray output;
    QString failure;
    QVERIFY2(buildAndRunHostProgram(dir, {"main.c"}, language == u"c++", output, failure),
             qPrintable(failure));
    const QMap<int, QString> readBack = readBackCodes(output);
    QCOMPARE(readBack.size(), 96);
    for (char character = ' '; character <= '~'; ++character)
        QCOMPARE(readBack.value(character), hex2(handWorkedCode(character)));
    QCOMPARE(readBack.value(0x7F), QStringLiteral("ff")); // not in the table: every segment dark
}

QTEST_GUILESS_MAIN(tst_AvrFlash)
#include "tst_avr_flash.moc"
