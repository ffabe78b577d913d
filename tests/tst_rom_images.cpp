// SPDX-License-Identifier: MIT
// ROM images read by tools that know their formats: Intel HEX and S-records by srecord,
// the $readmemh file by an Icarus Verilog test bench, the kernel's map by a C program built
// against <linux/map_to_7segment.h>. Expected images are worked by hand: every byte dark but
// the hexadecimal digits, whose codes on the 74HC595 modules' wiring (a on bit 0, lit by 0)
// are the modules' sample table LED_0F[] = {0xC0, 0xF9, 0xA4, ...}.
#include "board.h"
#include "code_generator.h"
#include "code_table.h"
#include "code_toolchains.h"
#include "seven_segment_font.h"

#include <QTemporaryDir>
#include <QTest>

class tst_RomImages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readBackByItsTool_data();
    void readBackByItsTool();
    void kernelMapReadsTheFile();
    void kernelMapOnlyForTheKernelsWiring();

private:
    QTemporaryDir m_dir;
};

namespace
{

const char *const Digits = "0123456789AbCdEF";
const int Modules595[16] = {0xC0, 0xF9, 0xA4, 0xB0, 0x99, 0x92, 0x82, 0xF8,
                            0x80, 0x90, 0x88, 0x83, 0xC6, 0xA1, 0x86, 0x8E};

QByteArray expectedImage()
{
    QByteArray image(128, char(0xFF));
    for (int index = 0; index < 16; ++index)
        image[Digits[index]] = char(Modules595[index]);
    return image;
}

std::string generated(CodeFormat format, const char *board)
{
    const Result<CodeTable> table =
        CodeTable::make(Font::builtIn(), Digits, (*boardNamed(board))->wiring());
    if (!table)
        qFatal("%s", table.error().c_str());
    return generateCode(*table, format);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot read)");
}

} // namespace

void tst_RomImages::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_RomImages::readBackByItsTool_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"ihex", "srec", "memh", "bin"})
        QTest::newRow(format) << format;
}

void tst_RomImages::readBackByItsTool()
{
    QFETCH(QString, format);
    const QString dir = m_dir.filePath(format);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(
        dir + "/rom." + format,
        QByteArray::fromStdString(generated(*codeFormatNamed(format.toStdString()), "74hc595"))));
    QVERIFY(writeFile(dir + "/expected.bin", expectedImage()));

    QByteArray output;
    QString failure;
    if (format == u"bin") {
        QCOMPARE(readAll(dir + "/rom.bin"), expectedImage());
    } else if (format == u"memh") {
        QByteArray bench = "module bench;\n    reg [7:0] rom [0:127];\n    integer i;\n"
                           "    initial begin\n"
                           "        $readmemh(\"rom.memh\", rom);\n"
                           "        for (i = 0; i < 128; i = i + 1)\n"
                           "            $display(\"%h %h\", i[7:0], rom[i]);\n"
                           "    end\nendmodule\n";
        QVERIFY(writeFile(dir + "/bench.v", bench));
        QVERIFY2(simulateVerilogBench(dir, {"bench.v"}, output, failure), qPrintable(failure));
        // A short or malformed file leaves x in the memory and a warning from $readmemh.
        QVERIFY2(!output.contains("WARNING"), output.constData());
        const QMap<int, QString> readBack = readBackCodes(output);
        QCOMPARE(readBack.size(), 128);
        const QByteArray expected = expectedImage();
        for (int address = 0; address < 128; ++address)
            QCOMPARE(readBack.value(address), hex2(static_cast<unsigned char>(expected[address])));
    } else {
        // srecord checks every record's checksum as it reads; the image must be the same
        // bytes at the same addresses, and nothing else.
        const QString kind = format == u"ihex" ? "-intel" : "-motorola";
        const Tool srecCmp{"srec_cmp", "srecord"};
        QVERIFY2(
            run(srecCmp, {"rom." + format, kind, "expected.bin", "-binary"}, dir, output, failure),
            qPrintable(failure));
        QVERIFY2(run({"srec_info", "srecord"}, {"rom." + format, kind}, dir, output, failure),
                 qPrintable(failure));
        QVERIFY2(output.contains("0000 - 007F"), output.constData());
        // And back out as raw bytes, through srec_cat.
        QVERIFY2(run({"srec_cat", "srecord"}, {"rom." + format, kind, "-o", "round.bin", "-binary"},
                     dir, output, failure),
                 qPrintable(failure));
        QCOMPARE(readAll(dir + "/round.bin"), expectedImage());
    }
}

void tst_RomImages::kernelMapReadsTheFile()
{
    const QString dir = m_dir.filePath("linux");
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(writeFile(dir + "/map_seg7",
                      QByteArray::fromStdString(generated(CodeFormat::LinuxMap, "linux"))));
    QVERIFY(writeFile(
        dir + "/main.c",
        "#include <linux/map_to_7segment.h>\n#include <stdio.h>\n"
        "int main(void)\n{\n"
        "    struct seg7_conversion_map map;\n"
        "    const char *c;\n"
        "    FILE *file = fopen(\"map_seg7\", \"rb\");\n"
        "    if (!file || fread(&map, 1, sizeof map, file) != sizeof map || fgetc(file) != EOF)\n"
        "        return 3;\n"
        "    for (c = \"0123456789AbCdEFZ\"; *c; ++c)\n"
        "        printf(\"%02x %02x\\n\", (unsigned)*c, (unsigned)map_to_seg7(&map, *c));\n"
        "    return 0;\n}\n"));
    QByteArray output;
    QString failure;
    QVERIFY2(run({"cc", "gcc"}, {"-std=gnu99", "-Wall", "-Werror", "-o", "main", "main.c"}, dir,
                 output, failure),
             qPrintable(failure));
    const QByteArray program = (dir + "/main").toLocal8Bit();
    QVERIFY2(run({program.constData(), "gcc"}, {}, dir, output, failure), qPrintable(failure));
    const QMap<int, QString> readBack = readBackCodes(output);
    // The kernel's own bits (_SEG7: a on bit 0 to g on bit 6, lit by 1): the 74HC595 codes
    // with every bit inverted, bit 7 clear.
    for (int index = 0; index < 16; ++index)
        QCOMPARE(readBack.value(Digits[index]), hex2(~Modules595[index] & 0x7F));
    QCOMPARE(readBack.value('Z'), QStringLiteral("00"));
}

void tst_RomImages::kernelMapOnlyForTheKernelsWiring()
{
    QVERIFY(formatFault((*boardNamed("linux"))->wiring(), CodeFormat::LinuxMap).empty());
    QVERIFY(formatFault((*boardNamed("tm1637"))->wiring().oriented(Orientation::Rotated),
                        CodeFormat::LinuxMap)
                .empty());
    for (const char *board : {"max7219", "74hc595"})
        QVERIFY(!formatFault((*boardNamed(board))->wiring(), CodeFormat::LinuxMap).empty());
    QVERIFY(formatFault(Wiring::window(), CodeFormat::Binary).empty());
}

QTEST_GUILESS_MAIN(tst_RomImages)
#include "tst_rom_images.moc"
