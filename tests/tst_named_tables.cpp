// SPDX-License-Identifier: MIT
// Two named tables in one C and C++ unit, one Verilog design (Icarus and Yosys) and one VHDL
// library (GHDL): nothing is defined twice and each table reads back its own codes. The codes
// are the chips' own: the window's wiring (a on bit 0, lit by 0) and the MAX7219's
// no-decode bits (D7..D0 = DP A B C D E F G, lit by 1), taken from their libraries' tables.
#include "board.h"
#include "code_generator.h"
#include "code_table.h"
#include "code_toolchains.h"
#include "seven_segment_font.h"

#include <QTemporaryDir>
#include <QTest>

// Writes two named code tables in C, Verilog and VHDL, builds, simulates or synthesizes them
// together, and compares what is printed for each probe character with codes worked by hand. It
// also checks which definitions a table name produces in each format, and which names each format
// refuses. In the C, C++, Verilog and VHDL rows, one program or bench uses both tables and prints
// one "AA CC CC" line per probe. probeLines keeps only those lines, and they are compared, in
// order, with expectedLines. The Yosys row checks only that both modules survive synthesis. Every
// row writes into its own subdirectory of the one temporary directory that initTestCase checks.
class tst_NamedTables : public QObject
{
    Q_OBJECT

private slots:
    // If the temporary directory could not be made, the test stops here, before any row tries to
    // write into it.
    void initTestCase();
    // The language name picks the code format, the file extension and the way the output is
    // produced. It is also the name of the row's subdirectory.
    void twoTablesLiveSideBySide_data();
    void twoTablesLiveSideBySide();
    void namesMakeEveryDefinition();
    // Each row pairs a name with a format name. An empty fault means the name is accepted for that
    // format.
    void badNames_data();
    void badNames();

private:
    // Each language writes into m_dir/<language>. The generated files have fixed names, so rows
    // would overwrite each other without separate directories.
    QTemporaryDir m_dir;
};

namespace
{

// A table under test: the name given to generateCode, its characters in order, the code expected
// for each one, and the code expected for any character the table lacks.
struct NamedTable {
    const char *name;
    const char *characters;
    QMap<char, int> codes; // hand-worked
    // Clock gives 0xFF and Status gives 0x00 for a character they lack. The C bench passes the
    // same two values to its code() helper.
    int dark;
};

// These codes hold only under the wiring twoTablesLiveSideBySide gives this table: the window's
// wiring, while Status is given the max7219 board's wiring.
const NamedTable Clock{"clock",
                       "0123456789",
                       {{'0', 0xC0},
                        {'1', 0xF9},
                        {'2', 0xA4},
                        {'3', 0xB0},
                        {'4', 0x99},
                        {'5', 0x92},
                        {'6', 0x82},
                        {'7', 0xF8},
                        {'8', 0x80},
                        {'9', 0x90}},
                       0xFF};
// Status has four characters, one of them a space, and Clock has ten. The C bench checks exactly
// these array sizes.
const NamedTable Status{
    "status", "-EF ", {{'-', 0x01}, {'E', 0x4F}, {'F', 0x47}, {' ', 0x00}}, 0x00};

// Every character of both tables and one of neither.
QList<int> allProbes()
{
    // Probe order is Clock's digits, then Status's characters, then Outside. The C array, the VHDL
    // and Verilog loops and expectedLines all walk this same list, so the line-by-line comparison
    // stays aligned.
    QList<int> probes;
    for (const NamedTable *table : {&Clock, &Status}) {
        for (const char *character = table->characters; *character; ++character)
            probes.append(*character);
    }
    // Both tables give their dark code for this probe.
    probes.append(Outside);
    return probes;
}

// "AA CC CC": the ASCII code, then the clock's and the status table's code for it.
QByteArray expectedLines()
{
    QByteArray lines;
    // For example, probe '0' is 0x30: Clock has 0xC0, and Status lacks '0' so gives its dark 0x00.
    // Probe 'E' is 0x45: Clock lacks it (0xFF) and Status has 0x4F.
    for (int probe : allProbes()) {
        lines += (hex2(probe) + u' ' + hex2(Clock.codes.value(char(probe), Clock.dark)) + u' ' +
                  hex2(Status.codes.value(char(probe), Status.dark)))
                     .toLatin1() +
                 '\n';
    }
    return lines;
}

// If the built-in font cannot make a table from these characters under this wiring, qFatal ends
// the whole run, not just the current row. The table name sets the names of the generated
// definitions.
std::string generated(const NamedTable &table, const Wiring &wiring, CodeFormat format)
{
    const Result<CodeTable> codes = CodeTable::make(Font::builtIn(), table.characters, wiring);
    if (!codes)
        qFatal("%s", codes.error().c_str());
    return generateCode(*codes, format, table.name);
}

// Lines that look like "AA CC CC", whatever else a simulator prints.
QByteArray probeLines(const QByteArray &output)
{
    QByteArray lines;
    // The pattern is static, so it is compiled once. It is anchored to the whole trimmed line, so
    // any other simulator text is dropped. Lowercasing matters because VHDL's to_hstring gives
    // upper-case hex, while printf %02x and Verilog %h give lower case.
    static const QRegularExpression line(
        QStringLiteral("^[0-9a-fA-F]{2} [0-9a-fA-F]{2} [0-9a-fA-F]{2}$"));
    for (const QByteArray &text : output.split('\n')) {
        // Trimming removes carriage returns and any indentation a tool adds before its output.
        const QString trimmed = QString::fromLatin1(text).trimmed();
        if (line.match(trimmed).hasMatch())
            lines += trimmed.toLower().toLatin1() + '\n';
    }
    return lines;
}

} // namespace

void tst_NamedTables::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void tst_NamedTables::twoTablesLiveSideBySide_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"c", "c++", "verilog", "yosys", "vhdl"})
        QTest::newRow(language) << language;
}

void tst_NamedTables::twoTablesLiveSideBySide()
{
    QFETCH(QString, language);
    const QString dir = m_dir.filePath(language);
    // mkpath also succeeds if the directory already exists.
    QVERIFY(QDir().mkpath(dir));
    const Wiring clockWiring = Wiring::window();
    const Wiring statusWiring = (*boardNamed("max7219"))->wiring();
    // Only "c" and "c++" start with 'c'. Both use CodeFormat::C and .h headers, and differ only in
    // the compiler flag given to buildAndRunHostProgram.
    const bool c = language.startsWith(u'c');
    const CodeFormat format = c                     ? CodeFormat::C
                              : language == u"vhdl" ? CodeFormat::Vhdl
                                                    : CodeFormat::Verilog;
    const QString extension = c ? "h" : language == u"vhdl" ? "vhd" : "v";
    // Each table is written as <name>_codes.<extension>. These are exactly the file names the
    // benches include or list below.
    for (const auto &[table, wiring] :
         {std::pair{&Clock, &clockWiring}, {&Status, &statusWiring}}) {
        QVERIFY(writeFile(dir + "/" + table->name + "_codes." + extension,
                          QByteArray::fromStdString(generated(*table, *wiring, format))));
    }

    QByteArray output;
    QString failure;
    // These are the probes as the initializer of the C bench's probes array.
    const QByteArray probes = joined(allProbes(), "0x").toLatin1();
    if (c) {
        // Both headers in one unit; a header that kept one guard or one array name would
        // drop the second table or fail to compile.
        const QByteArray source =
            "#include <stdio.h>\n#include <string.h>\n"
            "#include \"clock_codes.h\"\n#include \"status_codes.h\"\n"
            "static int code(const char *characters, const unsigned char *codes, int dark, int c)\n"
            "{\n    const char *found = strchr(characters, c);\n"
            "    return found && c ? codes[found - characters] : dark;\n}\n"
            "int main(void)\n{\n"
            "    static const int probes[] = {" +
            probes +
            "};\n    size_t i;\n"
            "    if (sizeof clock_codes != 10 || sizeof status_codes != 4)\n        return 3;\n"
            "    for (i = 0; i < sizeof probes / sizeof probes[0]; ++i)\n"
            "        printf(\"%02x %02x %02x\\n\", probes[i],\n"
            "               code(clock_characters, clock_codes, 0xff, probes[i]),\n"
            "               code(status_characters, status_codes, 0x00, probes[i]));\n"
            "    return 0;\n}\n";
        // In the bench, code() returns dark when strchr finds nothing. The "&& c" test stops a
        // zero probe from matching the terminating NUL, which strchr would find. The program exits
        // with 3 if an array is not 10 or 4 bytes long.
        QVERIFY(writeFile(dir + "/main.c", source));
        // The last argument is true only for the c++ row, which compiles the same main.c as C++.
        QVERIFY2(buildAndRunHostProgram(dir, {"main.c"}, language == u"c++", output, failure),
                 qPrintable(failure));
    } else if (language == u"vhdl") {
        // Both entities come from the work library and read the same ascii signal. Each probe is
        // driven, then 1 ns passes so both outputs settle before the line is written.
        QByteArray bench =
            "library ieee;\nuse ieee.std_logic_1164.all;\nuse std.textio.all;\n"
            "entity bench is\nend entity bench;\n"
            "architecture run of bench is\n"
            "    signal ascii, clock, status : std_logic_vector(7 downto 0);\n"
            "begin\n"
            "    a : entity work.clock_codes port map (ascii => ascii, segments => clock);\n"
            "    b : entity work.status_codes port map (ascii => ascii, segments => status);\n"
            "    process\n        variable text : line;\n    begin\n";
        for (int probe : allProbes())
            bench += "        ascii <= x\"" + hex2(probe).toLatin1() +
                     "\"; wait for 1 ns;\n"
                     "        write(text, to_hstring(ascii) & \" \" & to_hstring(clock) & \" \" & "
                     "to_hstring(status));\n        writeline(output, text);\n";
        // The final wait suspends the process for good. Without it, a process with no sensitivity
        // list would start the probes over.
        bench += "        wait;\n    end process;\nend architecture run;\n";
        QVERIFY(writeFile(dir + "/bench.vhd", bench));
        QVERIFY2(simulateVhdlBench(dir, {"clock_codes.vhd", "status_codes.vhd", "bench.vhd"},
                                   output, failure),
                 qPrintable(failure));
    } else if (language == u"verilog") {
        // The #1 delay before $display lets the module outputs follow the new ascii value.
        QByteArray bench = "module bench;\n    reg [7:0] ascii;\n    wire [7:0] clock, status;\n"
                           "    clock_codes a(.ascii(ascii), .segments(clock));\n"
                           "    status_codes b(.ascii(ascii), .segments(status));\n"
                           "    initial begin\n";
        for (int probe : allProbes())
            bench += "        ascii = 8'h" + hex2(probe).toLatin1() +
                     "; #1 $display(\"%h %h %h\", ascii, clock, status);\n";
        // $finish ends the simulation after the last probe has been displayed.
        bench += "        $finish;\n    end\nendmodule\n";
        QVERIFY(writeFile(dir + "/bench.v", bench));
        QVERIFY2(simulateVerilogBench(dir, {"clock_codes.v", "status_codes.v", "bench.v"}, output,
                                      failure),
                 qPrintable(failure));
    } else {
        // Synthesis of both modules in one design: a second module of the same name would be
        // a re-definition. Both are left, each listed on a line of its own.
        QVERIFY2(run({"yosys", "yosys"},
                     {"-p", "read_verilog clock_codes.v status_codes.v; synth; select -list "
                            "clock_codes status_codes"},
                     dir, output, failure),
                 qPrintable(failure));
        // Each module must appear on a line of its own, so a longer name containing it does not
        // count. On failure, the last 2000 bytes of Yosys's output are shown.
        for (const char *module : {"clock_codes", "status_codes"})
            QVERIFY2(output.contains(QByteArray("\n") + module + "\n"),
                     output.right(2000).constData());
        // Yosys prints no probe lines, so the comparison below does not apply to this row.
        return;
    }
    // The comparison is line by line and in order, so a missing, extra or reordered probe fails
    // it.
    QCOMPARE(probeLines(output), expectedLines());
}

// A one-character table makes the C array dial_codes[1]. The name "dial" is used as given for
// arrays, modules and functions, and in upper case for the include guard and the Python constant.
void tst_NamedTables::namesMakeEveryDefinition()
{
    // The table is built from the single character "0" under the window's wiring.
    const Result<CodeTable> table = CodeTable::make(Font::builtIn(), "0", Wiring::window());
    QVERIFY(table.ok());
    const QString c = QString::fromStdString(generateCode(*table, CodeFormat::C, "dial"));
    for (const char *part :
         {"#ifndef DIAL_CODES_H", "#define DIAL_CODES_H",
          "static const unsigned char dial_codes[1]", "static const char dial_characters[]"})
        QVERIFY2(c.contains(part), part);
    QVERIFY(QString::fromStdString(generateCode(*table, CodeFormat::Python, "dial"))
                .contains("\nDIAL_CODES = {\n"));
    QVERIFY(QString::fromStdString(generateCode(*table, CodeFormat::Verilog, "dial"))
                .contains("module dial_codes("));
    const QString vhdl = QString::fromStdString(generateCode(*table, CodeFormat::Vhdl, "dial"));
    QVERIFY(vhdl.contains("entity dial_codes is") && vhdl.contains("end entity dial_codes;"));
    QVERIFY(QString::fromStdString(generateCode(*table, CodeFormat::Avr, "dial"))
                .contains("static inline unsigned char dial_code(char character)"));
    // The default keeps what existing builds include.
    QVERIFY(QString::fromStdString(generateCode(*table, CodeFormat::C))
                .contains("#ifndef SEVEN_SEGMENT_CODES_H"));
}

// The same name can pass in one format and fail in another: "_clock" is accepted in C but not in
// VHDL, and "my__clock" in Verilog but not in VHDL.
void tst_NamedTables::badNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("fault"); // empty: a good name

    QTest::newRow("good") << "clock_2"
                          << "vhdl"
                          << "";
    QTest::newRow("leading underscore in C") << "_clock"
                                             << "c"
                                             << "";
    QTest::newRow("empty") << ""
                           << "c"
                           << "the name is empty";
    QTest::newRow("leading digit") << "2clock"
                                   << "verilog"
                                   << "a name cannot start with a digit";
    QTest::newRow("hyphen") << "my-clock"
                            << "c"
                            << "a name is ASCII letters, digits and underscores, not '-'";
    QTest::newRow("space") << "my clock"
                           << "python"
                           << "a name is ASCII letters, digits and underscores, not a space";
    QTest::newRow("not ASCII") << QString::fromUtf8("h\xC3\xA9") << "c"
                               << "a name is ASCII letters, digits and underscores only";
    QTest::newRow("VHDL leading underscore") << "_clock"
                                             << "vhdl"
                                             << "a VHDL name starts with a letter";
    QTest::newRow("VHDL trailing underscore") << "clock_"
                                              << "vhdl"
                                              << "a VHDL name cannot end with an underscore";
    QTest::newRow("VHDL double underscore") << "my__clock"
                                            << "vhdl"
                                            << "a VHDL name cannot hold two underscores in a row";
    QTest::newRow("double underscore in Verilog") << "my__clock"
                                                  << "verilog"
                                                  << "";
}

void tst_NamedTables::badNames()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(QString, fault);

    // The name goes through UTF-8, so the not-ASCII row reaches tableNameFault as raw bytes. The
    // view is over utf8, which outlives the call. Each row's format is a name codeFormatNamed
    // accepts.
    const QByteArray utf8 = name.toUtf8();
    const std::string_view bytes(utf8.constData(), std::size_t(utf8.size()));
    QCOMPARE(QString::fromStdString(tableNameFault(bytes, *codeFormatNamed(format.toStdString()))),
             fault);
}

QTEST_GUILESS_MAIN(tst_NamedTables)
#include "tst_named_tables.moc"
