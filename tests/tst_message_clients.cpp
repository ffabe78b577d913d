// SPDX-License-Identifier: MIT
// The program's messages as their users take them, built by real toolchains. A firmware
// client (gcc, and avr-gcc for the avr header) sends the bytes through a stand-in for the
// chip that keeps its display RAM as the datasheet lays it out, then reads the RAM back as
// the module's digits show it. An FPGA client (Icarus Verilog) loads the frames with
// $readmemh and scans a multiplexed display, printing the segments lit at each digit. What
// each digit shows is worked by hand from the modules' wiring, never from the program.
#include "code_toolchains.h"

#include <QTemporaryDir>
#include <QTest>

class tst_MessageClients : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firmwareShowsTheText_data();
    void firmwareShowsTheText();
    void avrHeaderBuildsForTheChip();
    void fpgaScansTheFrames();
    void everyFormatHoldsTheFrames_data();
    void everyFormatHoldsTheFrames();

private:
    QTemporaryDir m_dir;
};

namespace
{

// The program's output for the arguments, or a failure.
bool program(const QStringList &arguments, QByteArray &output, QString &failure)
{
    return run({LUMBIX_PROGRAM, "ledlumbix"}, arguments, QDir::currentPath(), output, failure);
}

// The program's output for the arguments saved in a new folder dir as file, or a failure.
bool programInto(const QString &dir, const QString &file, const QStringList &arguments,
                 QString &failure)
{
    QByteArray output;
    if (!QDir().mkpath(dir)) {
        failure = QStringLiteral("cannot make the folder %1").arg(dir);
        return false;
    }
    if (!program(arguments, output, failure))
        return false;
    if (!writeFile(dir + u'/' + file, output)) {
        failure = QStringLiteral("cannot write %1 in %2").arg(file, dir);
        return false;
    }
    return true;
}

// The chips' own segment bits (a on bit 0 ... g on bit 6, the point on bit 7), the digits the
// text uses, and how each module places its digits; the program reads the RAM as the module
// shows it: a character per digit, '.' after a lit point, ':' for a lit colon.
const QByteArray ChipAndDisplay = R"(
#include <stdio.h>
#include <string.h>
static const unsigned char glyphs[] = {0x00, 0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                       0x7F, 0x6F, 0x40};
static const char names[] = " 0123456789-";
static void show(unsigned char byte, char **text)
{
    unsigned i;
    for (i = 0; i < sizeof glyphs; ++i) {
        if (glyphs[i] == (byte & 0x7F))
            break;
    }
    *(*text)++ = i < sizeof glyphs ? names[i] : '?';
    if (byte & 0x80)
        *(*text)++ = '.';
}
#if defined(TM1637_6)
/* TM1637: a data command 40H (auto-increment), then an address command C0H + n and the
   bytes, each to the next grid's RAM. */
static unsigned char ram[6];
static unsigned address;
static void tm1637_command(unsigned char command)
{
    if ((command & 0xC0) == 0xC0)
        address = command & 0x0F;
}
static void tm1637_data(unsigned char byte)
{
    ram[address++ % 6] = byte;
}
static void send(const unsigned char *bytes, unsigned count)
{
    unsigned i;
    tm1637_command(0x40);
    tm1637_command(0xC0);
    for (i = 0; i < count; ++i)
        tm1637_data(bytes[i]);
}
/* Six-digit modules: the digits from the left are grids 3, 2, 1, 6, 5, 4 (C2H, C1H, C0H,
   C5H, C4H, C3H). */
static void read_display(char *text)
{
    static const unsigned grid_of_digit[6] = {2, 1, 0, 5, 4, 3};
    unsigned digit;
    for (digit = 0; digit < 6; ++digit)
        show(ram[grid_of_digit[digit]], &text);
    *text = 0;
}
#elif defined(HT16K33_4)
/* HT16K33: an I2C write whose first byte is the RAM address (00H), then the bytes; the
   16 bytes of RAM are COM0 ROW0-7, COM0 ROW8-15, COM1 ROW0-7, ... The host writes word n of
   its buffer as bytes 2n and 2n + 1, as Adafruit_LED_Backpack's writeDisplay() does. */
static unsigned char ram[16];
static void i2c_write(const unsigned char *data, unsigned count)
{
    unsigned address = data[0], i;
    for (i = 1; i < count; ++i)
        ram[address++ % 16] = data[i];
}
static void send(const unsigned char *bytes, unsigned count)
{
    unsigned char data[17] = {0};
    unsigned word;
    for (word = 0; word < count; ++word)
        data[1 + 2 * word] = bytes[word];
    i2c_write(data, sizeof data);
}
/* The backpack: digits on COM0, COM1, COM3, COM4; the colon on COM2 ROW1. */
static void read_display(char *text)
{
    static const unsigned com_of_digit[4] = {0, 1, 3, 4};
    unsigned digit;
    for (digit = 0; digit < 4; ++digit) {
        show(ram[2 * com_of_digit[digit]], &text);
        if (digit == 1 && (ram[4] & 0x02))
            *text++ = ':';
    }
    *text = 0;
}
#endif
)";

const QByteArray MainProgram = R"(
#include "message.h"
int main(void)
{
    char text[32];
    send(seven_segment_message, sizeof seven_segment_message);
    read_display(text);
    printf("[%s]\n", text);
    return 0;
}
)";

} // namespace

void tst_MessageClients::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_MessageClients::firmwareShowsTheText_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("define");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArray>("shown");

    QTest::newRow("tm1637-6 point")
        << "tm1637-6"
        << "TM1637_6" << QStringList{"12.34", "6"} << QByteArray("[  12.34]");
    QTest::newRow("tm1637-6 full")
        << "tm1637-6"
        << "TM1637_6" << QStringList{"123456", "6"} << QByteArray("[123456]");
    QTest::newRow("tm1637-6 left")
        << "tm1637-6"
        << "TM1637_6" << QStringList{"-1.5", "6", "--align", "left"} << QByteArray("[-1.5   ]");
    QTest::newRow("ht16k33-4 clock")
        << "ht16k33-4"
        << "HT16K33_4" << QStringList{"12:34", "4"} << QByteArray("[12:34]");
    QTest::newRow("ht16k33-4 point")
        << "ht16k33-4"
        << "HT16K33_4" << QStringList{"12.34", "4"} << QByteArray("[12.34]");
    QTest::newRow("ht16k33-4 short")
        << "ht16k33-4"
        << "HT16K33_4" << QStringList{"7", "4"} << QByteArray("[   7]");
}

void tst_MessageClients::firmwareShowsTheText()
{
    QFETCH(QString, module);
    QFETCH(QString, define);
    QFETCH(QStringList, options);
    QFETCH(QByteArray, shown);

    const QString dir = m_dir.filePath(QString(QTest::currentDataTag()).replace(u' ', u'_'));
    QString failure;
    QStringList arguments{
        "--message", options.takeFirst(), "--digits", options.takeFirst(), "--board",
        module,      "--format",          "c"};
    QVERIFY2(programInto(dir, "message.h", arguments + options, failure), qPrintable(failure));
    QVERIFY(writeFile(dir + "/main.c", ChipAndDisplay + MainProgram));
    QByteArray output;
    QVERIFY2(buildAndRunHostProgram(dir, {"main.c"}, false, output, failure, {"-D" + define}),
             qPrintable(failure));
    QCOMPARE(output.trimmed(), shown);
}

void tst_MessageClients::avrHeaderBuildsForTheChip()
{
    // The flash header for an ATmega328P: the frames stay in flash, read with pgm_read_byte().
    const QString dir = m_dir.filePath("avr");
    QString failure;
    QVERIFY2(programInto(dir, "message.h",
                         {"--message", "12.34", "--digits", "6", "--board", "tm1637-6", "--scroll",
                          "--format", "avr"},
                         failure),
             qPrintable(failure));
    QVERIFY(writeFile(dir + "/main.c",
                      "#include \"message.h\"\n"
                      "volatile unsigned char port;\n"
                      "int main(void)\n{\n"
                      "    unsigned frame, slot;\n"
                      "    for (frame = 0; frame < SEVEN_SEGMENT_FRAMES; ++frame)\n"
                      "        for (slot = 0; slot < 6; ++slot)\n"
                      "            port = pgm_read_byte(&seven_segment_frames[frame][slot]);\n"
                      "    return 0;\n}\n"));
    QVERIFY2(buildForAvr(dir, "atmega328p", {"-std=c99", "-Wall", "-Wextra", "-Werror", "main.c"},
                         failure),
             qPrintable(failure));
    QByteArray output;
    // The frames are in flash (.text, with the program), none in RAM (.data).
    QVERIFY2(run({"avr-objdump", "binutils-avr"}, {"-t", "main.elf"}, dir, output, failure),
             qPrintable(failure));
    const QByteArrayList symbols = output.split('\n');
    bool inFlash = false;
    for (const QByteArray &line : symbols) {
        if (line.contains("seven_segment_frames"))
            inFlash = line.contains(".text");
    }
    QVERIFY2(inFlash, output.constData());
}

void tst_MessageClients::fpgaScansTheFrames()
{
    // A TM1637-style six-digit board on an FPGA: the frames of "1.2" scrolling, in $readmemh
    // form; the bench scans the six grids of each frame and prints the lit segments of each
    // digit from the left (grid 3, 2, 1, 6, 5, 4 at addresses 2, 1, 0, 5, 4, 3).
    const QString dir = m_dir.filePath("fpga");
    QString failure;
    QVERIFY2(programInto(dir, "frames.memh",
                         {"--message", "1.2", "--digits", "6", "--board", "tm1637-6", "--scroll",
                          "--format", "memh"},
                         failure),
             qPrintable(failure));
    const QByteArray bench = R"(
module bench;
    reg [7:0] rom [0:41];
    reg clock = 0;
    reg [2:0] grid = 0;
    reg [3:0] frame = 0;
    wire [7:0] segments = rom[frame * 6 + grid];
    // The board: which digit from the left each grid lights.
    function [2:0] digit_of_grid(input [2:0] g);
        case (g)
            0: digit_of_grid = 2; 1: digit_of_grid = 1; 2: digit_of_grid = 0;
            3: digit_of_grid = 5; 4: digit_of_grid = 4; default: digit_of_grid = 3;
        endcase
    endfunction
    always #1 clock = ~clock;
    always @(posedge clock) begin
        // a b c d e f g dp, as lit
        $display("%0d %0d %b%b%b%b%b%b%b%b", frame, digit_of_grid(grid), segments[0],
                 segments[1], segments[2], segments[3], segments[4], segments[5], segments[6],
                 segments[7]);
        if (grid == 5) begin
            grid <= 0;
            frame <= frame + 1;
            if (frame == 6)
                $finish;
        end else
            grid <= grid + 1;
    end
    initial $readmemh("frames.memh", rom);
endmodule
)";
    QVERIFY(writeFile(dir + "/bench.v", bench));
    QByteArray output;
    QVERIFY2(simulateVerilogBench(dir, {"bench.v"}, output, failure), qPrintable(failure));
    QVERIFY2(!output.contains("WARNING"), output.constData());

    // "1." is b, c and the point; "2" is a, b, d, e, g. The text comes in at the right, one
    // digit a frame: seven frames for two digits on six.
    const QByteArray one = "01100001", two = "11011010", dark = "00000000";
    QMap<QPair<int, int>, QByteArray> lit;
    for (const QByteArray &line : output.split('\n')) {
        const QByteArrayList fields = line.trimmed().split(' ');
        if (fields.size() == 3)
            lit.insert({fields[0].toInt(), fields[1].toInt()}, fields[2]);
    }
    QCOMPARE(lit.size(), 7 * 6);
    for (int frame = 0; frame < 7; ++frame) {
        for (int digit = 0; digit < 6; ++digit) {
            const int fromRight = 5 - digit; // the text's first digit is at frame - fromRight
            const QByteArray expected = fromRight == frame       ? one
                                        : fromRight == frame - 1 ? two
                                                                 : dark;
            QVERIFY2(lit.value({frame, digit}) == expected,
                     qPrintable(QStringLiteral("frame %1 digit %2: %3, not %4")
                                    .arg(frame)
                                    .arg(digit)
                                    .arg(QString::fromLatin1(lit.value({frame, digit})),
                                         QString::fromLatin1(expected))));
        }
    }
}

void tst_MessageClients::everyFormatHoldsTheFrames_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"python", "verilog", "vhdl", "ihex", "srec"})
        QTest::newRow(format) << format;
}

void tst_MessageClients::everyFormatHoldsTheFrames()
{
    // "1.2" scrolling through a four-digit TM1637 module: five frames of four bytes, worked
    // by hand ('1.' = 86, '2' = 5B), read back by each format's own tool as hex.
    const QByteArray expected = "00000086"
                                "0000865b"
                                "00865b00"
                                "865b0000"
                                "5b000000";
    QFETCH(QString, format);
    const QString dir = m_dir.filePath("format_" + format);
    QVERIFY(QDir().mkpath(dir));
    QByteArray generated, output;
    QString failure;
    QVERIFY2(program({"--message", "1.2", "--digits", "4", "--board", "tm1637-4", "--scroll",
                      "--format", format},
                     generated, failure),
             qPrintable(failure));
    QByteArray readBack;
    if (format == u"python") {
        QVERIFY(writeFile(dir + "/seven_segment_message.py", generated));
        QVERIFY(writeFile(dir + "/read.py",
                          "import seven_segment_message as m\n"
                          "print(''.join(f.hex() for f in m.SEVEN_SEGMENT_FRAMES))\n"));
        QVERIFY2(run({"python3", "python3"}, {"-B", "read.py"}, dir, output, failure),
                 qPrintable(failure));
        readBack = output.trimmed();
    } else if (format == u"verilog") {
        QVERIFY(writeFile(dir + "/message.v", generated));
        // Every address of the frames, then one past them: dark.
        QVERIFY(writeFile(dir + "/bench.v",
                          "module bench;\n    reg [15:0] address;\n    wire [7:0] segments;\n"
                          "    seven_segment_message rom(.address(address), .segments(segments));\n"
                          "    initial for (address = 0; address <= 20; address = address + 1)\n"
                          "        #1 $write(\"%h\", segments);\nendmodule\n"));
        QVERIFY2(simulateVerilogBench(dir, {"message.v", "bench.v"}, output, failure),
                 qPrintable(failure));
        readBack = output.trimmed();
        QVERIFY(readBack.endsWith("00"));
        readBack.chop(2);
    } else if (format == u"vhdl") {
        QVERIFY(writeFile(dir + "/message.vhd", generated));
        QVERIFY(writeFile(dir + "/bench.vhd",
                          "library ieee;\nuse ieee.std_logic_1164.all;\nuse ieee.numeric_std.all;\n"
                          "use std.textio.all;\nentity bench is\nend entity bench;\n"
                          "architecture run of bench is\n"
                          "    signal address : std_logic_vector(15 downto 0);\n"
                          "    signal segments : std_logic_vector(7 downto 0);\nbegin\n"
                          "    rom : entity work.seven_segment_message\n"
                          "        port map (address => address, segments => segments);\n"
                          "    process\n        variable text : line;\n    begin\n"
                          "        for i in 0 to 19 loop\n"
                          "            address <= std_logic_vector(to_unsigned(i, 16));\n"
                          "            wait for 1 ns;\n"
                          "            write(text, to_hstring(segments));\n"
                          "        end loop;\n        writeline(output, text);\n"
                          "        wait;\n    end process;\nend architecture run;\n"));
        QVERIFY2(simulateVhdlBench(dir, {"message.vhd", "bench.vhd"}, output, failure),
                 qPrintable(failure));
        readBack = output.trimmed().toLower();
    } else {
        // srecord checks each record's checksum as it reads.
        QVERIFY(writeFile(dir + "/message." + format, generated));
        QVERIFY2(run({"srec_cat", "srecord"},
                     {"message." + format, format == u"ihex" ? "-intel" : "-motorola", "-o",
                      "message.bin", "-binary"},
                     dir, output, failure),
                 qPrintable(failure));
        QFile file(dir + "/message.bin");
        QVERIFY(file.open(QIODevice::ReadOnly));
        readBack = file.readAll().toHex();
    }
    QCOMPARE(readBack, expected);
}

QTEST_GUILESS_MAIN(tst_MessageClients)
#include "tst_message_clients.moc"
