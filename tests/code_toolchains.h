#pragma once
// SPDX-License-Identifier: MIT
// Running generated code through its real toolchain: a C and C++ program over two units, a
// Python driver, Verilog and VHDL test benches. Each prints lines "AA CC" (the ASCII code and
// the segment code in hex) for every character of a setup and one outside it. A missing tool
// fails with the Debian package to install.

#include "segments.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// A character no setup holds.
inline constexpr char Outside = 'Z';

struct Setup {
    QString bitOrder; // bit 7 first
    bool cathode = false;
    QList<QPair<char, QString>> characters; // in table order, with their lit segment letters
};

// The code for lit segment letters, straight from the bit order's names.
inline int expectedCode(const Setup &setup, const QString &litLetters)
{
    const QStringList names = setup.bitOrder.split(u',');
    int code = 0;
    for (int bit = 0; bit < 8; ++bit) {
        const QString name = names.at(7 - bit);
        if (name != u"dp" && litLetters.contains(name))
            code |= 1 << bit;
    }
    return setup.cathode ? code : ~code & 0xFF;
}

inline QString lettersOf(SegmentSet segments)
{
    QString letters;
    for (char letter = 'a'; letter <= 'g'; ++letter) {
        if (segments.contains(Segment(letter - 'a')))
            letters += QLatin1Char(letter);
    }
    return letters;
}

struct Tool {
    const char *program;
    const char *package;
};

// The tool's full path, or empty with a message that names the Debian package.
inline QString findTool(const Tool &tool, QString &failure)
{
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool.program));
    if (path.isEmpty())
        failure = QStringLiteral("%1 not found: install the Debian package %2")
                      .arg(QLatin1String(tool.program), QLatin1String(tool.package));
    return path;
}

inline bool run(const Tool &tool, const QStringList &arguments, const QString &directory,
                QByteArray &output, QString &failure)
{
    const QString program = findTool(tool, failure);
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setWorkingDirectory(directory);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        failure = QStringLiteral("%1 did not finish").arg(QLatin1String(tool.program));
        process.kill();
        process.waitForFinished();
        return false;
    }
    output = process.readAllStandardOutput();
    const QByteArray errors = process.readAllStandardError();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        failure = QStringLiteral("%1 %2 failed (exit %3):\n%4%5")
                      .arg(QLatin1String(tool.program), arguments.join(u' '))
                      .arg(process.exitCode())
                      .arg(QString::fromLocal8Bit(errors), QString::fromLocal8Bit(output));
        return false;
    }
    return true;
}

// A host program from C sources in dir: compiled as C99 (or, with cplusplus, as C++17 with
// g++) with every warning an error, plus any further options, into dir/main, then run there;
// output is what it printed.
inline bool buildAndRunHostProgram(const QString &dir, const QStringList &sources, bool cplusplus,
                                   QByteArray &output, QString &failure,
                                   const QStringList &options = {})
{
    const QStringList flags{cplusplus ? "-std=c++17" : "-std=c99", "-Wall", "-Wextra", "-Werror"};
    const QStringList language = cplusplus ? QStringList{"-x", "c++"} : QStringList{};
    QByteArray compilerOutput;
    if (!run(cplusplus ? Tool{"c++", "g++"} : Tool{"cc", "gcc"},
             flags + options + QStringList{"-o", "main"} + language + sources, dir, compilerOutput,
             failure))
        return false;
    const QByteArray program = (dir + "/main").toLocal8Bit();
    return run({program.constData(), "gcc"}, {}, dir, output, failure);
}

// avr-gcc for the chip, optimised for size, into dir/main.elf.
inline bool buildForAvr(const QString &dir, const QString &chip, const QStringList &options,
                        QString &failure)
{
    QByteArray compilerOutput;
    return run({"avr-gcc", "gcc-avr"},
               QStringList{"-mmcu=" + chip, "-Os"} + options + QStringList{"-o", "main.elf"}, dir,
               compilerOutput, failure);
}

// A Verilog test bench (module bench) and the modules it takes, in dir, through iverilog;
// output is what the simulation printed.
inline bool simulateVerilogBench(const QString &dir, const QStringList &sources, QByteArray &output,
                                 QString &failure)
{
    QByteArray compilerOutput;
    return run({"iverilog", "iverilog"},
               QStringList{"-g2005", "-Wall", "-o", "bench.vvp"} + sources, dir, compilerOutput,
               failure) &&
           run({"vvp", "iverilog"}, {"-n", "bench.vvp"}, dir, output, failure);
}

// A VHDL-2008 test bench (entity bench) and the entities it takes, in dir, through ghdl;
// output is what the simulation printed.
inline bool simulateVhdlBench(const QString &dir, const QStringList &sources, QByteArray &output,
                              QString &failure)
{
    const Tool ghdl{"ghdl", "ghdl"};
    QByteArray ignored;
    return run(ghdl, QStringList{"-a", "--std=08"} + sources, dir, ignored, failure) &&
           run(ghdl, {"-e", "--std=08", "bench"}, dir, ignored, failure) &&
           run(ghdl, {"-r", "--std=08", "bench"}, dir, output, failure);
}

inline bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

inline QString hex2(int value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0'));
}

// The ASCII codes the small programs probe: the table's characters, then the outside one.
inline QList<int> probes(const Setup &setup)
{
    QList<int> codes;
    for (const auto &[character, letters] : setup.characters)
        codes.append(character);
    codes.append(Outside);
    return codes;
}

inline QString joined(const QList<int> &codes, const QString &prefix)
{
    QStringList parts;
    for (int code : codes)
        parts.append(prefix + hex2(code));
    return parts.join(u", ");
}

// C and C++: one unit prints the table from the arrays, the other looks characters up.
inline bool buildAndRunC(const QString &dir, bool cplusplus, QByteArray &output, QString &failure)
{
    const QByteArray unitA =
        "#include <stdio.h>\n"
        "#include \"seven_segment_codes.h\"\n"
        "int code_for(char character);\n"
        "int main(void)\n{\n"
        "    size_t i;\n"
        "    if (sizeof seven_segment_characters != sizeof seven_segment_codes + 1)\n"
        "        return 3;\n"
        "    for (i = 0; i < sizeof seven_segment_codes; ++i) {\n"
        "        const char character = seven_segment_characters[i];\n"
        "        if (code_for(character) != seven_segment_codes[i])\n"
        "            return 4;\n"
        "        printf(\"%02x %02x\\n\", (unsigned)(unsigned char)character,\n"
        "               (unsigned)seven_segment_codes[i]);\n"
        "    }\n"
        "    printf(\"%02x %s\\n\", (unsigned)'" +
        QByteArray(1, Outside) + "', code_for('" + QByteArray(1, Outside) +
        "') < 0 ? \"none\" : \"found\");\n"
        "    return 0;\n}\n";
    const QByteArray unitB =
        "#include <string.h>\n"
        "#include \"seven_segment_codes.h\"\n"
        "int code_for(char character);\n"
        "int code_for(char character)\n{\n"
        "    const char *found = strchr(seven_segment_characters, character);\n"
        "    if (!found || !character)\n"
        "        return -1;\n"
        "    return seven_segment_codes[found - seven_segment_characters];\n"
        "}\n";
    if (!writeFile(dir + "/unit_a.c", unitA) || !writeFile(dir + "/unit_b.c", unitB)) {
        failure = QStringLiteral("cannot write the C units");
        return false;
    }
    return buildAndRunHostProgram(dir, {"unit_a.c", "unit_b.c"}, cplusplus, output, failure);
}

inline bool runPython(const QString &dir, const Setup &setup, QByteArray &output, QString &failure)
{
    const QByteArray driver =
        "import seven_segment_codes\n"
        "codes = seven_segment_codes.SEVEN_SEGMENT_CODES\n"
        "assert len(codes) == " +
        QByteArray::number(setup.characters.size()) +
        "\n"
        "for ascii in [" +
        joined(probes(setup), "0x").toLatin1() +
        "]:\n"
        "    code = codes.get(chr(ascii))\n"
        "    print('%02x %s' % (ascii, 'none' if code is None else '%02x' % code))\n";
    if (!writeFile(dir + "/driver.py", driver)) {
        failure = QStringLiteral("cannot write the Python driver");
        return false;
    }
    return run({"python3", "python3"}, {"-B", "driver.py"}, dir, output, failure);
}

inline bool simulateVerilog(const QString &dir, const Setup &setup, QByteArray &output,
                            QString &failure)
{
    QByteArray bench = "module bench;\n"
                       "    reg [7:0] ascii;\n"
                       "    wire [7:0] segments;\n"
                       "    seven_segment_codes dut(.ascii(ascii), .segments(segments));\n"
                       "    initial begin\n";
    for (int code : probes(setup))
        bench += "        ascii = 8'h" + hex2(code).toLatin1() +
                 "; #1 $display(\"%h %h\", ascii, segments);\n";
    bench += "        $finish;\n    end\nendmodule\n";
    if (!writeFile(dir + "/bench.v", bench)) {
        failure = QStringLiteral("cannot write the Verilog test bench");
        return false;
    }
    return simulateVerilogBench(dir, {"seven_segment_codes.v", "bench.v"}, output, failure);
}

inline bool simulateVhdl(const QString &dir, const Setup &setup, QByteArray &output,
                         QString &failure)
{
    QByteArray bench = "library ieee;\n"
                       "use ieee.std_logic_1164.all;\n"
                       "use std.textio.all;\n\n"
                       "entity bench is\nend entity bench;\n\n"
                       "architecture run of bench is\n"
                       "    signal ascii, segments : std_logic_vector(7 downto 0);\n"
                       "begin\n"
                       "    dut : entity work.seven_segment_codes\n"
                       "        port map (ascii => ascii, segments => segments);\n"
                       "    process\n"
                       "        variable text : line;\n"
                       "    begin\n";
    for (int code : probes(setup))
        bench += "        ascii <= x\"" + hex2(code).toLatin1() +
                 "\"; wait for 1 ns;\n"
                 "        write(text, to_hstring(ascii) & \" \" & to_hstring(segments));\n"
                 "        writeline(output, text);\n";
    bench += "        wait;\n    end process;\nend architecture run;\n";
    if (!writeFile(dir + "/bench.vhd", bench)) {
        failure = QStringLiteral("cannot write the VHDL test bench");
        return false;
    }
    return simulateVhdlBench(dir, {"seven_segment_codes.vhd", "bench.vhd"}, output, failure);
}

// The "AA CC" lines of a program's output (codes in lower case, or "none"); other lines
// are the simulator's own.
inline QMap<int, QString> readBackCodes(const QByteArray &output)
{
    QMap<int, QString> readBack;
    static const QRegularExpression line(
        QStringLiteral("^([0-9a-fA-F]{2}) ([0-9a-fA-F]{2}|none)$"));
    for (const QByteArray &text : output.split('\n')) {
        const QRegularExpressionMatch match = line.match(QString::fromLatin1(text).trimmed());
        if (match.hasMatch())
            readBack.insert(match.captured(1).toInt(nullptr, 16), match.captured(2).toLower());
    }
    return readBack;
}

// Builds or simulates the generated file in dir with the language's own toolchain ("c",
// "c++", "python", "verilog" or "vhdl") and collects what its test program printed.
inline bool runThroughToolchain(const QString &language, const QString &dir, const Setup &setup,
                                QByteArray &output, QString &failure)
{
    if (language == u"c" || language == u"c++")
        return buildAndRunC(dir, language == u"c++", output, failure);
    if (language == u"python")
        return runPython(dir, setup, output, failure);
    if (language == u"verilog")
        return simulateVerilog(dir, setup, output, failure);
    return simulateVhdl(dir, setup, output, failure);
}
