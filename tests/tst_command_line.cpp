// SPDX-License-Identifier: MIT
// The program's command line, run as a real process with no display at all (no DISPLAY,
// no WAYLAND_DISPLAY, no QT_QPA_PLATFORM): tables, help, version, usage faults, and
// Qt's own options passed through to the window; messages on a module's digits; what no
// input can make a message do (flood, steer the terminal), and faults in writing the output.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX headers do not declare environ, so it is declared here for runWithBytes, which copies the
// test's own environment entry by entry but leaves out the display variables.
extern char **environ;

// Each test starts the built program named by LUMBIX_PROGRAM as a separate process. It judges the
// program only by how it ended and by the exact bytes it wrote to standard output and standard
// error.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Each slot that has a _data twin runs once per row that its _data slot adds, and reads that
    // row's columns with QFETCH. Slots without a twin run once.
    void versionAndHelp();
    void listsTheFontsCharacters();
    void listsTheBoards();
    void defaultTableIsTextForTheWindowsWiring();
    void tableOptions_data();
    void tableOptions();
    void cathodeHeaderCompiles();
    void rawBytesGoToAFileNotATerminal_data();
    void rawBytesGoToAFileNotATerminal();
    void usageFaults_data();
    void usageFaults();
    void messageBytes_data();
    void messageBytes();
    void qtOptionsReachQt_data();
    void qtOptionsReachQt();
    void missingWindowModuleIsNamed();
    void windowModuleIsLoadedFromItsOnePlaceAtItsVersion_data();
    void windowModuleIsLoadedFromItsOnePlaceAtItsVersion();
    void noDisplayIsSaidPlainly_data();
    void noDisplayIsSaidPlainly();
    void badInputGetsOneSafeLine_data();
    void badInputGetsOneSafeLine();
    void outputThatCannotBeWritten_data();
    void outputThatCannotBeWritten();
};

namespace
{

// Holds what runProgram saw. exitCode is not meaningful when crashed is true, and a run that timed
// out has finished set to false.
struct Run {
    bool finished = false;
    bool crashed = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// With no display; qtPlatform, when given, goes to QT_QPA_PLATFORM.
Run runProgram(const QStringList &arguments, const QString &program = LUMBIX_PROGRAM,
               const QString &qtPlatform = {})
{
    QProcess process;
    // Starts from the test's whole environment and removes both display variables and any platform
    // choice. The program then sees no X11 or Wayland session, unless qtPlatform puts one platform
    // name back.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!qtPlatform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), qtPlatform);
    process.setProcessEnvironment(environment);
    // The start is not checked here. A program that cannot start makes waitForFinished return
    // false, so it shows up as finished being false.
    process.start(program, arguments);
    Run run;
    // Each run gets thirty seconds. A hung program is killed and waited for, so its output can
    // still be read and the QProcess is not destroyed while the child runs.
    run.finished = process.waitForFinished(30000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    // A killed process reports CrashExit. A run that timed out therefore has finished false and
    // crashed true.
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    // Both channels are read only after the process has ended. They stay apart because separate
    // channels are the default QProcess mode.
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

// Ran to the end with exit code 0 and nothing on standard error.
bool succeeded(const Run &run)
{
    // Any byte on standard error counts as a failure, even with exit code 0, because the program
    // writes its messages there. The warning puts what it said into the test log.
    if (!run.finished || run.crashed || run.exitCode != 0 || !run.standardError.isEmpty()) {
        qWarning("exit %d, standard error: %s", run.exitCode, run.standardError.constData());
        return false;
    }
    return true;
}

// A run with the arguments as bytes (QProcess would take them as UTF-8 text) and the
// standard output given: a descriptor, or none for a file read back afterwards.
struct RawRun {
    bool exited = false; // else ended by signal
    int status = -1;     // the exit status, or the signal
    QByteArray standardOutput;
    QByteArray standardError;
};

// output is a descriptor that becomes the child's standard output, or -1 to send standard output
// to a temporary file that is read back afterwards. When the temporary directory or the spawn
// fails, the function returns the default RawRun with exited false and status -1, and the callers'
// checks reject it.
RawRun runWithBytes(const QByteArrayList &arguments, int output = -1, bool ignorePipeSignal = false)
{
    RawRun run;
    QTemporaryDir dir;
    if (!dir.isValid())
        return run;
    // encodeName turns the two paths into the local 8-bit form that the C calls below take.
    const QByteArray outputFile = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    const QByteArray errorFile = QFile::encodeName(dir.filePath(QStringLiteral("err")));
    // storage owns the argument bytes and argv points into it, so storage must live until
    // posix_spawn has copied them. The program's path is argv[0] and is also the path that is
    // spawned.
    std::vector<QByteArray> storage{QByteArray(LUMBIX_PROGRAM)};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    // exec needs argv to end with a null pointer. The environment array gets the same ending
    // below.
    argv.push_back(nullptr);
    std::vector<char *> environment;
    // The kept entries are the parent's own strings, not copies. Nothing writes to them, and they
    // are only read during the spawn.
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        if (!variable.startsWith("DISPLAY=") && !variable.startsWith("WAYLAND_DISPLAY=") &&
            !variable.startsWith("QT_QPA_PLATFORM="))
            environment.push_back(*entry);
    }
    environment.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard input is /dev/null, so the program never waits for input from a terminal.
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // Given a descriptor, dup2 puts it on descriptor 1 in the child, and the dup2 copy does not
    // carry close-on-exec. Callers can therefore open their end with O_CLOEXEC, and only this one
    // copy reaches the program.
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&files, output, 1);
    else
        posix_spawn_file_actions_addopen(&files, 1, outputFile.constData(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard error always goes to a fresh file in the temporary directory, mode 0600. Messages
    // can then be compared byte for byte, whatever standard output is.
    posix_spawn_file_actions_addopen(&files, 2, errorFile.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // SIGPIPE as a shell leaves it for a command: its default, or ignored when asked (an
    // ignored signal stays ignored across exec).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // This set lists the signals the child resets to their defaults. It holds SIGPIPE unless the
    // signal is to stay ignored, and POSIX_SPAWN_SETSIGDEF makes posix_spawn apply the set.
    sigset_t defaults;
    sigemptyset(&defaults);
    if (!ignorePipeSignal)
        sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The child inherits the dispositions the parent has at the moment of the spawn, and an
    // ignored signal stays ignored across exec. So the parent ignores SIGPIPE just for the spawn
    // when asked, then restores its old handler right after.
    void (*oldHandler)(int) = std::signal(SIGPIPE, ignorePipeSignal ? SIG_IGN : SIG_DFL);
    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, argv[0], &files, &attributes, argv.data(), environment.data());
    // The handler is restored before spawned is checked, so the test process gets its own SIGPIPE
    // handling back even when the spawn failed.
    std::signal(SIGPIPE, oldHandler);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0)
        return run;
    int status = 0;
    // All the work is in the condition: waitpid is called again while a signal interrupts it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child that a signal ended stores the signal's number in status. For example, a write into
    // a closed pipe gives SIGPIPE, which outputThatCannotBeWritten compares.
    run.exited = WIFEXITED(status);
    run.status = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    QFile outputRead(QFile::decodeName(outputFile));
    // The output file is read only when standard output went to it. With a descriptor, the file
    // was never created and standardOutput stays empty.
    if (output < 0 && outputRead.open(QIODevice::ReadOnly))
        run.standardOutput = outputRead.readAll();
    QFile errorRead(QFile::decodeName(errorFile));
    if (errorRead.open(QIODevice::ReadOnly))
        run.standardError = errorRead.readAll();
    return run;
}

// Exactly one line of at most 2,048 bytes, valid UTF-8, with no control character but its
// final line break (none of C0, DEL or C1: a terminal obeys U+009B as it does ESC [): nothing
// in it can steer a terminal. Checked here byte by byte, not by the program's own quoting.
QByteArray whyNotOneSafeLine(const QByteArray &text)
{
    // The one newline must be the last byte. "a\n" passes; "a", "\na" and "a\nb\n" fail.
    if (!text.endsWith('\n') || text.count('\n') != 1)
        return "not exactly one line";
    // The final newline counts toward the 2,048 bytes. The font-path row of
    // badInputGetsOneSafeLine expects a message of exactly this length.
    if (text.size() > 2048)
        return "longer than 2,048 bytes: " + QByteArray::number(text.size());
    // index + 1 < size skips the last byte, which is the one newline allowed. A tab fails here,
    // because it is below 0x20.
    for (qsizetype index = 0; index + 1 < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (byte < 0x20 || byte == 0x7F)
            return "a control byte at " + QByteArray::number(index);
    }
    // fromUtf8 replaces each invalid sequence with U+FFFD. Encoding back therefore gives different
    // bytes exactly when the input was not valid UTF-8; a lone "\xC3", for example, comes back as
    // EF BF BD.
    const QString decoded = QString::fromUtf8(text);
    if (decoded.toUtf8() != text)
        return "not UTF-8";
    // In UTF-8, C1 controls are two bytes, C2 80 to C2 9F, and both bytes pass the byte check
    // above. They are therefore looked for among the decoded characters; U+009B, for example,
    // arrives as C2 9B.
    for (const QChar character : decoded) {
        if (character.unicode() >= 0x80 && character.unicode() <= 0x9F)
            return "a C1 control character";
    }
    // An empty result means every check passed. Otherwise the reason becomes the failure text of
    // QVERIFY2.
    return {};
}

// The exact usage text, one line ending in a newline. For rows whose withUsage column is true, it
// follows the message on standard error.
const QByteArray UsageLine =
    "Usage: ledlumbix [QT-OPTION]... | --table [--format FORMAT] "
    "[--board NAME | [--anode | --cathode] [--bits ORDER]] "
    "[--orientation HOW] [--name NAME] [--characters TEXT] [--font FILE] | "
    "--message TEXT --digits N [--board NAME] [--align left|right] [--scroll] "
    "[--format FORMAT] [--name NAME] | --list-characters | --list-boards | --help | --version\n";

} // namespace

void tst_CommandLine::versionAndHelp()
{
    // LUMBIX_VERSION is a string literal joined to the others at compile time. The version line
    // must therefore match byte for byte, including its final newline.
    const Run version = runProgram({"--version"});
    QVERIFY(succeeded(version));
    QCOMPARE(version.standardOutput, QByteArray("ledlumbix " LUMBIX_VERSION "\n"));

    const Run help = runProgram({"--help"});
    QVERIFY(succeeded(help));
    QVERIFY(help.standardOutput.startsWith("Usage: ledlumbix"));
    // Each of these must appear somewhere in the help text, as a fragment, not necessarily as a
    // line of its own.
    for (const char *option :
         {"--table", "--format FORMAT", "--anode", "--cathode", "--bits ORDER", "--characters TEXT",
          "--list-characters", "--help", "--version", "-platform", "Exit status", "--board NAME",
          "--list-boards", "--orientation HOW", "--name NAME", "ihex", "memh", "linux-map"}) {
        QVERIFY2(help.standardOutput.contains(option), option);
    }
    // -h must print exactly the same bytes as --help.
    const Run shortHelp = runProgram({"-h"});
    QVERIFY(succeeded(shortHelp));
    QCOMPARE(shortHelp.standardOutput, help.standardOutput);
    // Help answers whatever else is asked, as long as the rest is understood.
    const Run helpWithTable = runProgram({"--table", "--format", "c", "--help"});
    QVERIFY(succeeded(helpWithTable));
    QCOMPARE(helpWithTable.standardOutput, help.standardOutput);
}

void tst_CommandLine::listsTheFontsCharacters()
{
    // The expected output is the whole font in its own order, ended by one newline. The space just
    // before that newline is one of the font's characters.
    const Run run = runProgram({"--list-characters"});
    QVERIFY(succeeded(run));
    QCOMPARE(run.standardOutput, QByteArray("0123456789AbCdEFcGHhJLnoPrStUuy-_= \n"));
}

void tst_CommandLine::listsTheBoards()
{
    const Run run = runProgram({"--list-boards"});
    QVERIFY(succeeded(run));
    // Six boards and four modules take one line each. Splitting text that ends in a newline gives
    // one last empty element, hence the + 1.
    const QList<QByteArray> lines = run.standardOutput.split('\n');
    QCOMPARE(lines.size(), 6 + 4 + 1);
    // Only the first and fourth lines are checked by their position. The other boards only have to
    // start some line after the first, which the "\n" + name search requires.
    QVERIFY(lines[0].startsWith("max7219 "));
    QVERIFY(lines[0].endsWith("common cathode (a segment is lit by a 1 bit), bits 7 to 0: "
                              "dp,a,b,c,d,e,f,g"));
    QVERIFY(lines[3].startsWith("74hc595 "));
    QVERIFY(lines[3].endsWith("common anode (a segment is lit by a 0 bit), bits 7 to 0: "
                              "dp,g,f,e,d,c,b,a"));
    for (const char *name : {"tm1637 ", "ht16k33 ", "linux ", "fpga-active-low "})
        QVERIFY2(run.standardOutput.contains(QByteArray("\n") + name), name);
    // Then the modules, with their digits and the board whose wiring they have.
    QVERIFY(lines[6].startsWith("tm1637-4 "));
    QVERIFY(lines[7].startsWith("tm1637-6 "));
    QVERIFY(lines[7].endsWith("6 digits, wired as tm1637"));
    QVERIFY(lines[8].startsWith("ht16k33-4 "));
    QVERIFY(lines[9].startsWith("max7219-8 "));
    // A module's table is its board's.
    const Run module = runProgram({"--table", "--board", "tm1637-6"});
    QVERIFY(succeeded(module));
    QCOMPARE(module.standardOutput, runProgram({"--table", "--board", "tm1637"}).standardOutput);
}

void tst_CommandLine::defaultTableIsTextForTheWindowsWiring()
{
    // With no other option, --table gives the text format for the sixteen hex digits, in the
    // default wiring.
    const Run run = runProgram({"--table"});
    QVERIFY(succeeded(run));
    const QList<QByteArray> lines = run.standardOutput.split('\n');
    QCOMPARE(lines.size(), 3 + 16 + 1); // comments, one line per character, final newline
    // The comment lines name the polarity and the bit order, both on the second line.
    QVERIFY(lines[1].contains("common anode (a segment is lit by a 0 bit)"));
    QVERIFY(lines[1].contains("bits 7 to 0: dp,g,f,e,d,c,b,a"));
    // With bits dp,g,f,e,d,c,b,a and a segment lit by a 0 bit, '0' lights a to f: bits 0 to 5 are
    // 0 and g and dp are 1, giving 11000000, C0. '1' lights only b and c, clearing bits 1 and 2:
    // 11111001, F9.
    QCOMPARE(lines[3], QByteArray("'0'  11000000  C0"));
    QCOMPARE(lines[4], QByteArray("'1'  11111001  F9"));
    QCOMPARE(lines[11], QByteArray("'8'  10000000  80"));
    QCOMPARE(lines[18], QByteArray("'F'  10001110  8E"));
    QVERIFY(lines[19].isEmpty());
}

void tst_CommandLine::tableOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<QByteArray>>("expectedLines");

    // With a on bit 7 down to dp on bit 0, and a segment lit by a 1 bit, '1' (b, c) sets bits 6
    // and 5, giving 0x60. '-' (g) sets bit 1, giving 0x02.
    QTest::newRow("cathode, reversed bits, text")
        << QStringList{"--table", "--cathode", "--bits", "a,b,c,d,e,f,g,dp", "--characters", "1-"}
        << QList<QByteArray>{"'1'  01100000  60", "'-'  00000010  02"};
    // The same values must come out when every value is joined to its option with "=".
    QTest::newRow("written with =")
        << QStringList{"--table", "--cathode", "--bits=a,b,c,d,e,f,g,dp", "--characters=1-"}
        << QList<QByteArray>{"'1'  01100000  60", "'-'  00000010  02"};
    // Options may come in any order, with --table last. In the default wiring, 'F' lights a, e, f
    // and g, clearing bits 0, 4, 5 and 6: 10001110, 0x8E.
    QTest::newRow("anode given, python")
        << QStringList{"--format", "python", "--anode", "--characters", "F", "--table"}
        << QList<QByteArray>{"    'F': 0x8E,  # 'F'"};
    // The "-" after --characters is taken as that option's value, not as an option. 8'h2D is the
    // character's ASCII code, and BF clears only bit 6, which is g, in the default anode wiring.
    QTest::newRow("characters starting with a dash")
        << QStringList{"--table", "--format", "verilog", "--characters", "-"}
        << QList<QByteArray>{"            8'h2D: segments = 8'hBF; // '-'"};
    // Lit by a 1 bit, '8' lights a to g on bits 0 to 6, giving 0x7F. The others branch gives 0x00,
    // the value for which every segment is dark.
    QTest::newRow("vhdl, cathode")
        << QStringList{"--table", "--format", "vhdl", "--cathode", "--characters", "8"}
        << QList<QByteArray>{
               "            when x\"38\" => segments <= x\"7F\"; -- '8'",
               "            when others => segments <= x\"00\"; -- every segment dark"};
    // MAX7219 no-decode: D7..D0 = DP A B C D E F G, lit by 1.
    QTest::newRow("board max7219")
        << QStringList{"--table", "--board", "max7219", "--characters", "07"}
        << QList<QByteArray>{"'0'  01111110  7E", "'7'  01110000  70"};
    // This board has the default wiring, dp,g,f,e,d,c,b,a with a segment lit by 0, as
    // listsTheBoards checks. So '1' gives 0xF9, as in the default table.
    QTest::newRow("board 74hc595, C")
        << QStringList{"--table", "--board=74hc595", "--format", "c", "--characters", "1"}
        << QList<QByteArray>{"    0xF9, /* '1' */"};
    // '7' (abc) turned 180 degrees lights d, e, f: D3, D2, D1 on the MAX7219.
    QTest::newRow("board max7219, rotated")
        << QStringList{"--table", "--board",      "max7219", "--orientation",
                       "rotated", "--characters", "7"}
        << QList<QByteArray>{"'7'  00001110  0E"};
    // In a mirror '1' (bc) lights e and f, bits 4 and 5, lit by 0.
    QTest::newRow("window wiring, mirrored")
        << QStringList{"--table", "--orientation=mirrored", "--characters", "1"}
        << QList<QByteArray>{"'1'  11001111  CF"};
    // --name sets both the include guard, in upper case, and the array's name. The array's size of
    // 1 is the one character asked for.
    QTest::newRow("named C table")
        << QStringList{"--table", "--format", "c", "--name", "clock", "--characters", "0"}
        << QList<QByteArray>{"#ifndef CLOCK_CODES_H",
                             "static const unsigned char clock_codes[1] = {"};
    // In VHDL, --name names the entity, here given with the "=" form.
    QTest::newRow("named VHDL entity, written with =")
        << QStringList{"--table", "--format=vhdl", "--name=dial", "--characters", "0"}
        << QList<QByteArray>{"entity dial_codes is"};
    // The 74HC595 modules' '0' (0xC0) at address 0x30 of an Intel HEX image.
    QTest::newRow("Intel HEX") << QStringList{"--table", "--format",     "ihex", "--board",
                                              "74hc595", "--characters", "0"}
                               << QList<QByteArray>{":10003000C0FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF0F",
                                                    ":00000001FF"};
    // -style and its value are passed on to Qt, and the table options after them are still read as
    // usual.
    QTest::newRow("Qt options are let be")
        << QStringList{"-style", "Fusion", "--table", "--characters", "0"}
        << QList<QByteArray>{"'0'  11000000  C0"};
}

void tst_CommandLine::tableOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<QByteArray>, expectedLines);

    // The row's arguments are passed as they are, with the display variables removed.
    const Run run = runProgram(arguments);
    QVERIFY(succeeded(run));
    const QList<QByteArray> lines = run.standardOutput.split('\n');
    // Each expected line must appear as a whole line somewhere in the output. The whole output is
    // printed when one is missing.
    for (const QByteArray &expected : expectedLines)
        QVERIFY2(lines.contains(expected), run.standardOutput.constData());
    // The table depends on the command line alone.
    QCOMPARE(runProgram(arguments).standardOutput, run.standardOutput);
}

void tst_CommandLine::cathodeHeaderCompiles()
{
    // With a segment lit by a 1 bit and the default bit order, '1' (b, c) sets bits 1 and 2,
    // giving 0x06, the value main.c tests.
    const Run run = runProgram({"--table", "--format", "c", "--cathode"});
    QVERIFY(succeeded(run));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile header(dir.filePath("codes.h"));
    QVERIFY(header.open(QIODevice::WriteOnly));
    header.write(run.standardOutput);
    header.close();
    QFile source(dir.filePath("main.c"));
    QVERIFY(source.open(QIODevice::WriteOnly));
    // The header is included twice, so its include guard must hold. Index 15 of the character
    // array is 'F', because the default characters are the sixteen hex digits in order.
    source.write("#include \"codes.h\"\n#include \"codes.h\"\n"
                 "int main(void) { return seven_segment_codes[1] == 0x06 && "
                 "seven_segment_characters[15] == 'F' ? 0 : 1; }\n");
    source.close();

    const QString cc = QStandardPaths::findExecutable(QStringLiteral("cc"));
    QVERIFY2(!cc.isEmpty(), "cc not found: install the Debian package gcc");
    QProcess compiler;
    compiler.setWorkingDirectory(dir.path());
    // -Werror turns any warning about the generated header into a failed compile. The compiler's
    // messages become the failure text.
    compiler.start(cc, {"-std=c99", "-Wall", "-Wextra", "-Werror", "-o", "main", "main.c"});
    QVERIFY(compiler.waitForFinished(60000));
    QVERIFY2(compiler.exitCode() == 0, compiler.readAllStandardError().constData());
    QProcess program;
    // main returns 0 only when both values in the header match.
    program.start(dir.filePath("main"), {});
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitCode(), 0);
}

void tst_CommandLine::rawBytesGoToAFileNotATerminal_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Two formats write raw bytes. linux-map needs --board linux, as the kernel-map row of
    // usageFaults shows.
    QTest::newRow("bin") << QStringList{"--table", "--format", "bin"};
    QTest::newRow("linux-map") << QStringList{"--table", "--format=linux-map", "--board", "linux"};
}

void tst_CommandLine::rawBytesGoToAFileNotATerminal()
{
    QFETCH(QStringList, arguments);

    // Into a pipe: the 128 bytes of the image.
    const Run piped = runProgram(arguments);
    QVERIFY(succeeded(piped));
    // Sent into a pipe, both formats give 128 bytes.
    QCOMPARE(piped.standardOutput.size(), 128);

    // On a terminal (script(1) gives the program one): refused, with one line.
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    QVERIFY2(!script.isEmpty(), "script not found: install the Debian package bsdutils");
    // The command is joined with spaces for the shell that script runs. None of these arguments
    // holds a space or a quote, so nothing needs quoting.
    QStringList command{QStringLiteral(LUMBIX_PROGRAM)};
    command += arguments;
    QProcess terminal;
    // script -q runs quietly, -e returns the command's exit status and -c gives the command; the
    // typescript goes to /dev/null. The program's refusal appears on script's standard output,
    // because the terminal carries both of the program's streams.
    terminal.start(script, {"-qec", command.join(u' '), "/dev/null"});
    QVERIFY(terminal.waitForFinished(30000));
    // A refusal exits with 2, like the usage faults.
    QCOMPARE(terminal.exitCode(), 2);
    QCOMPARE(terminal.readAllStandardOutput().trimmed(),
             QByteArray("ledlumbix: --format: raw bytes are not written to a terminal; send "
                        "standard output to a file or a pipe"));
}

void tst_CommandLine::usageFaults_data()
{
    // Each row gives the arguments, the message that follows "ledlumbix: ", and whether the usage
    // line comes after it.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<bool>("withUsage");

    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << QByteArray("unknown option '--bogus'") << true;
    QTest::newRow("unknown short option")
        << QStringList{"-v"} << QByteArray("unknown option '-v'") << true;
    QTest::newRow("unknown option after a table")
        << QStringList{"--table", "--colour"} << QByteArray("unknown option '--colour'") << true;
    // After "--", every argument is an operand, so "--table" there is a stray argument and not an
    // option.
    QTest::newRow("an argument after --")
        << QStringList{"--", "--table"} << QByteArray("unexpected argument '--table'") << true;
    QTest::newRow("a stray argument after --")
        << QStringList{"--table", "--", "x"} << QByteArray("unexpected argument 'x'") << true;
    // Whatever is typed, the message stays on its one line: control characters are escaped.
    QTest::newRow("line break in a stray argument")
        << QStringList{"x\ny"} << QByteArray("unexpected argument 'x\\ny'") << true;
    // Each control byte is shown escaped, \x01 and \x7F in hex and the tab as \t, so the whole
    // message stays printable on one line.
    QTest::newRow("control characters in an option")
        << QStringList{"--bo\x01g\tus\x7F"} << QByteArray("unknown option '--bo\\x01g\\tus\\x7F'")
        << true;
    // The message quotes both the whole value and the segment name found in it, each escaped on
    // its own.
    QTest::newRow("line break in a value")
        << QStringList{"--table", "--bits", "dp,g\nf"}
        << QByteArray("--bits 'dp,g\\nf': unknown segment name 'g\\nf' (the names are a, b, c, "
                      "d, e, f, g, dp)")
        << false;
    QTest::newRow("stray argument")
        << QStringList{"table"} << QByteArray("unexpected argument 'table'") << true;
    QTest::newRow("unknown format")
        << QStringList{"--table", "--format", "cobol"}
        << QByteArray("--format: unknown format 'cobol' (the formats are c, avr, python, "
                      "verilog, vhdl, text, ihex, srec, memh, bin, linux-map or svg)")
        << false;
    QTest::newRow("format without value")
        << QStringList{"--table", "--format"} << QByteArray("--format needs a value") << false;
    // An option is refused the second time even when the second is spelled with "=".
    QTest::newRow("format twice") << QStringList{"--table", "--format", "c", "--format=vhdl"}
                                  << QByteArray("--format given twice") << false;
    QTest::newRow("unknown segment")
        << QStringList{"--table", "--bits", "dp,g,f,e,d,c,b,x"}
        << QByteArray("--bits 'dp,g,f,e,d,c,b,x': unknown segment name 'x' (the names are a, "
                      "b, c, d, e, f, g, dp)")
        << false;
    QTest::newRow("segment twice")
        << QStringList{"--table", "--bits", "dp,g,f,e,d,c,a,a"}
        << QByteArray("--bits 'dp,g,f,e,d,c,a,a': segment 'a' is named twice") << false;
    // Seven names instead of eight: the message names dp as the one missing.
    QTest::newRow("segment missing")
        << QStringList{"--table", "--bits", "g,f,e,d,c,b,a"}
        << QByteArray("--bits 'g,f,e,d,c,b,a': 7 segment names instead of 8, missing: dp") << false;
    QTest::newRow("character not in the font")
        << QStringList{"--table", "--characters", "0123Z"}
        << QByteArray("--characters: the font has no character 'Z'") << false;
    // é arrives as two UTF-8 bytes and is repeated in the message as that same character.
    QTest::newRow("character not ASCII")
        << QStringList{"--table", "--characters", QString::fromUtf8("0\xC3\xA9")}
        << QByteArray("--characters: the font has no character '\xC3\xA9'") << false;
    // In "0110", the scan meets the second '1' before the second '0', so '1' is the character
    // reported.
    QTest::newRow("character twice")
        << QStringList{"--table", "--characters", "0110"}
        << QByteArray("--characters: character '1' is asked for twice") << false;
    // "--characters=" gives an empty value, which is not the same as a missing one.
    QTest::newRow("no characters") << QStringList{"--table", "--characters="}
                                   << QByteArray("--characters: no characters asked for") << false;
    QTest::newRow("anode and cathode")
        << QStringList{"--table", "--anode", "--cathode"}
        << QByteArray("--anode and --cathode exclude each other") << false;
    // A wiring option with neither --table nor --message is refused, even though it is valid on
    // its own.
    QTest::newRow("table option without a table")
        << QStringList{"--cathode"}
        << QByteArray("--anode or --cathode is used with --table or --message") << false;
    QTest::newRow("table and list")
        << QStringList{"--list-characters", "--table"}
        << QByteArray("--table and --list-characters exclude each other") << false;
    QTest::newRow("board and bits")
        << QStringList{"--table", "--board", "tm1637", "--bits", "dp,g,f,e,d,c,b,a"}
        << QByteArray("--board and --bits exclude each other") << true;
    QTest::newRow("board and cathode")
        << QStringList{"--table", "--cathode", "--board", "tm1637"}
        << QByteArray("--board and --cathode exclude each other") << true;
    QTest::newRow("board and anode")
        << QStringList{"--table", "--board", "linux", "--anode"}
        << QByteArray("--board and --anode exclude each other") << true;
    QTest::newRow("unknown board")
        << QStringList{"--table", "--board", "max7221"}
        << QByteArray("--board: unknown board 'max7221' (the boards are max7219, tm1637, "
                      "ht16k33, 74hc595, linux, fpga-active-low)")
        << false;
    QTest::newRow("unknown orientation")
        << QStringList{"--table", "--orientation", "upside-down"}
        << QByteArray("--orientation: unknown orientation 'upside-down' (the orientations are "
                      "upright, rotated, mirrored or flipped)")
        << false;
    QTest::newRow("orientation without a table")
        << QStringList{"--orientation", "rotated"}
        << QByteArray("--orientation is used with --table only") << false;
    // A name that starts with a digit is refused, as is one with any character other than ASCII
    // letters, digits and underscores.
    QTest::newRow("name with a leading digit")
        << QStringList{"--table", "--format", "c", "--name", "7seg"}
        << QByteArray("--name '7seg': a name cannot start with a digit") << false;
    QTest::newRow("name with a hyphen")
        << QStringList{"--table", "--name", "my-clock"}
        << QByteArray("--name 'my-clock': a name is ASCII letters, digits and underscores, not '-'")
        << false;
    // The rule against two underscores in a row applies only with --format vhdl.
    QTest::newRow("VHDL name with a doubled underscore")
        << QStringList{"--table", "--format", "vhdl", "--name", "my__clock"}
        << QByteArray("--name 'my__clock': a VHDL name cannot hold two underscores in a row")
        << false;
    // The kernel's map needs a on bit 0 up to g on bit 6, lit by 1, so any other board's wiring is
    // refused for this format.
    QTest::newRow("kernel map for another wiring")
        << QStringList{"--table", "--format", "linux-map", "--board", "max7219"}
        << QByteArray("--format: the Linux kernel's map needs a on bit 0 up to g on bit 6, a "
                      "segment lit by a 1 bit (--board linux)")
        << false;
    QTest::newRow("board without a table")
        << QStringList{"--board", "linux"}
        << QByteArray("--board is used with --table or --message") << false;
    QTest::newRow("list boards and a table")
        << QStringList{"--table", "--list-boards"}
        << QByteArray("--table and --list-boards exclude each other") << false;
    // Asking for a message without --digits is a usage fault, so the usage line follows.
    QTest::newRow("message without digits")
        << QStringList{"--message", "12"} << QByteArray("--message needs --digits N") << true;
    QTest::newRow("digits without a message")
        << QStringList{"--digits", "4"} << QByteArray("--digits is used with --message only")
        << false;
    QTest::newRow("scroll without a message")
        << QStringList{"--scroll"} << QByteArray("--scroll is used with --message only") << false;
    // --digits takes a number from 1 to 16; both "0" and "x4" get the same message.
    QTest::newRow("no digits") << QStringList{"--message", "1", "--digits", "0"}
                               << QByteArray("--digits '0': a number of digits from 1 to 16")
                               << false;
    QTest::newRow("digits not a number")
        << QStringList{"--message", "1", "--digits=x4"}
        << QByteArray("--digits 'x4': a number of digits from 1 to 16") << false;
    // In "12.345" the point shares a digit with the 2, so the message needs five digits: 1, 2., 3,
    // 4, 5.
    QTest::newRow("message too long")
        << QStringList{"--message", "12.345", "--digits", "4"}
        << QByteArray("--message: '12.345' needs 5 digits, the display has 4 (scrolling shows it "
                      "a part at a time)")
        << false;
    // A module fixes its number of digits, so a --digits that differs from it is refused.
    QTest::newRow("module of other digits")
        << QStringList{"--message", "1", "--digits", "4", "--board", "tm1637-6"}
        << QByteArray("--digits 4: tm1637-6 has 6 digits") << false;
    QTest::newRow("unknown module")
        << QStringList{"--message", "1", "--digits", "4", "--board", "hd44780"}
        << QByteArray("--board: unknown board 'hd44780' (the modules are tm1637-4, tm1637-6, "
                      "ht16k33-4, max7219-8; the boards are max7219, tm1637, ht16k33, 74hc595, "
                      "linux, fpga-active-low)")
        << false;
    QTest::newRow("message in the kernel's map")
        << QStringList{"--message", "1", "--digits", "4", "--format", "linux-map"}
        << QByteArray("--format: the Linux kernel's map holds a table of characters, not a "
                      "message")
        << false;
    QTest::newRow("message and table")
        << QStringList{"--message", "1", "--table"}
        << QByteArray("--message and --table exclude each other") << false;
    QTest::newRow("unknown alignment")
        << QStringList{"--message", "1", "--digits", "4", "--align", "centre"}
        << QByteArray("--align: unknown alignment 'centre' (left or right)") << false;
    QTest::newRow("align and scroll")
        << QStringList{"--message", "1", "--digits", "4", "--align", "left", "--scroll"}
        << QByteArray("--align and --scroll exclude each other") << false;
    QTest::newRow("characters with a message")
        << QStringList{"--message", "1", "--digits", "4", "--characters", "1"}
        << QByteArray("--characters is used with --table only") << false;
    // The eight-digit module has no colon, so "12:34" is refused on it.
    QTest::newRow("colon on a module without one")
        << QStringList{"--message", "12:34", "--digits", "8", "--board", "max7219-8"}
        << QByteArray("--message: this display has no colon") << false;
    QTest::newRow("module and cathode")
        << QStringList{"--message", "1", "--digits", "4", "--board", "tm1637-4", "--cathode"}
        << QByteArray("--board and --cathode exclude each other") << true;
    // A flag written with "=" and a value is refused.
    QTest::newRow("value on a flag")
        << QStringList{"--version=2"} << QByteArray("--version takes no value") << false;
    // A Qt option that takes a value is refused when that value is missing.
    QTest::newRow("Qt option without value")
        << QStringList{"-platform"} << QByteArray("-platform needs a value") << false;
}

void tst_CommandLine::usageFaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    QFETCH(bool, withUsage);

    // Every usage fault ends with exit code 2, writes nothing to standard output, and prints one
    // message that is compared exactly.
    const Run run = runProgram(arguments);
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.standardOutput, QByteArray());
    QCOMPARE(run.standardError, "ledlumbix: " + message + "\n" + (withUsage ? UsageLine : ""));
}

void tst_CommandLine::messageBytes_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Each row's bytes are what the program must write with --format bin, in the order the module
    // takes them.
    QTest::addColumn<QByteArray>("bytes"); // worked by hand from the modules' digit orders

    // TM1637 bits: a on bit 0 ... g on bit 6, point on bit 7, lit by 1. "12.34" on six
    // digits, right-aligned: the digits from the left go to C2H, C1H, C0H, C5H, C4H, C3H.
    QTest::newRow("tm1637-6") << QStringList{"--message", "12.34",   "--digits",
                                             "6",         "--board", "tm1637-6"}
                              << QByteArray::fromHex("060000664FDB");
    // The backpack's words 0, 1, 3, 4 hold the digits, word 2 the colon (0x02).
    QTest::newRow("ht16k33-4") << QStringList{"--message", "12:34", "--digits=4",
                                              "--board=ht16k33-4"}
                               << QByteArray::fromHex("065B024F66");
    // The window's wiring (lit by 0), reading order, left-aligned: "1." then blanks.
    QTest::newRow("window wiring")
        << QStringList{"--message", "1.", "--digits", "3", "--align", "left"}
        << QByteArray::fromHex("79FFFF");
    // MAX7219 no-decode: D7..D0 = DP A B C D E F G, register 01h the rightmost digit. A "1"
    // (30) scrolling in from the right is at register 01h in frame 0, 02h in frame 1, ...
    QByteArray frames(64, '\0');
    // There are eight frames of eight bytes, and byte k of a frame is for register k+1. Frame f
    // holds the '1' at byte f and 0 everywhere else. 0x30 lights B (D5) and C (D4).
    for (int frame = 0; frame < 8; ++frame)
        frames[frame * 8 + frame] = 0x30;
    // With --scroll, the one-character message on the eight-digit module yields the eight frames
    // built above.
    QTest::newRow("max7219-8 scroll")
        << QStringList{"--message", "1", "--digits", "8", "--board", "max7219-8", "--scroll"}
        << frames;
}

void tst_CommandLine::messageBytes()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, bytes);

    // "--format bin" is appended to the row's arguments. The bytes are compared as hex so that a
    // failure prints readably.
    const Run raw = runProgram(arguments + QStringList{"--format", "bin"});
    QVERIFY(succeeded(raw));
    QCOMPARE(raw.standardOutput.toHex(), bytes.toHex());
    // The text format: the same bytes on a line of their own, after the comments.
    const Run text = runProgram(arguments);
    QVERIFY(succeeded(text));
    QByteArrayList lines;
    // Comment lines start with '#'. Each other line is cut at its "  #" remark and stripped of
    // spaces, leaving only hex digits. When there is no remark, indexOf gives -1 and left keeps
    // the whole line.
    for (const QByteArray &line : text.standardOutput.split('\n')) {
        if (!line.isEmpty() && !line.startsWith('#'))
            lines.append(line.left(line.indexOf("  #")).replace(' ', ""));
    }
    // The text format's hex is made lower case so it matches toHex, which writes lower case.
    QCOMPARE(lines.join().toLower(), bytes.toHex());
}

void tst_CommandLine::qtOptionsReachQt_data()
{
    QTest::addColumn<QStringList>("arguments");

    // A platform that does not exist: Qt itself names it and stops, which shows that the
    // option, and every option before it with its value, got past our parsing to Qt.
    QTest::newRow("-platform") << QStringList{"-platform", "nonexistent"};
    // The double-dash spelling must reach Qt as well.
    QTest::newRow("--platform") << QStringList{"--platform", "nonexistent"};
    QTest::newRow("-style NAME, -reverse")
        << QStringList{"-style", "Fusion", "-reverse", "-platform", "nonexistent"};
    // -qwindowtitle takes "--table" as its title, so no table is made and the run goes on to Qt.
    QTest::newRow("-stylesheet=FILE, -qwindowtitle TITLE") << QStringList{
        "-stylesheet=none.qss", "-qwindowtitle", "--table", "-platform", "nonexistent"};
    // -widgetcount takes no value, so the --platform after it is still read as an option.
    QTest::newRow("--qwindowgeometry, -session, -widgetcount")
        << QStringList{"--qwindowgeometry", "100x100+0+0", "-session",   "s1",
                       "-widgetcount",      "--platform",  "nonexistent"};
    // Without --table, --name is Qt's resource name, not a table's.
    QTest::newRow("--name NAME, -name NAME")
        << QStringList{"--name", "7-seg", "-name", "x y", "-platform", "nonexistent"};
}

void tst_CommandLine::qtOptionsReachQt()
{
    QFETCH(QStringList, arguments);

    // The row's options are passed as they are, with neither display variable set.
    const Run run = runProgram(arguments);
    QVERIFY(run.finished);
    // Qt may end the run by exiting or by aborting when it cannot find a platform, so either
    // outcome is accepted.
    QVERIFY(run.crashed || run.exitCode != 0);
    QCOMPARE(run.standardOutput, QByteArray());
    // The quoted name shows that Qt itself read the value.
    QVERIFY2(run.standardError.contains("\"nonexistent\""), run.standardError.constData());
    // No usage line appears, so the program's own parser found nothing wrong.
    QVERIFY2(!run.standardError.contains("Usage:"), run.standardError.constData());
    // Qt's own messages speak as ours do: each a whole line that begins with the name.
    QVERIFY(run.standardError.endsWith('\n'));
    // chopped(1) drops the final newline so that split gives no empty last line. Every line must
    // then carry the program's prefix.
    for (const QByteArray &line : run.standardError.chopped(1).split('\n'))
        QVERIFY2(line.startsWith("ledlumbix: "), run.standardError.constData());
}

void tst_CommandLine::missingWindowModuleIsNamed()
{
    // The program alone, without the window module beside it: tables still work, the window
    // fails with a message.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The copy has no window module in the places beside it, yet --table must still succeed.
    const QString program = dir.filePath("ledlumbix");
    QVERIFY(QFile::copy(QStringLiteral(LUMBIX_PROGRAM), program));
    QVERIFY(succeeded(runProgram({"--table"}, program)));

    // The offscreen platform needs no display, so the only remaining cause of failure is loading
    // the module.
    const Run run = runProgram({"-platform", "offscreen"}, program);
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.standardOutput, QByteArray());
    QVERIFY2(run.standardError.startsWith("ledlumbix: cannot load the window: "),
             run.standardError.constData());
    // The message names the module's file.
    QVERIFY(run.standardError.contains("ledlumbix-window.so"));
}

void tst_CommandLine::windowModuleIsLoadedFromItsOnePlaceAtItsVersion_data()
{
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("placeFromProgram");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("standardOutput");
    QTest::addColumn<QString>("standardError"); // %1: the module's path

    // This is the module's one place, written relative to the program's bin/ folder.
    const QString place = QStringLiteral("../lib/ledlumbix/modules/ledlumbix-window.so");
    // Only this row may open the window. Its module prints the line in the third column and exits
    // 0.
    QTest::newRow("this version, in its place")
        << QStringLiteral(FAKE_MODULE_SAME) << place << 0 << QByteArray("the stand-in window ran\n")
        << QString();
    // A module of another version is refused. The message names both versions and the module's
    // path.
    QTest::newRow("another version")
        << QStringLiteral(FAKE_MODULE_OTHER) << place << 1 << QByteArray()
        << QStringLiteral("ledlumbix: cannot load the window: %1 is of version 0.9.9, the "
                          "program of version " LUMBIX_VERSION "; install both from one build\n");
    // Beside the program is no place for it: an installed program would load code from bin/.
    QTest::newRow("beside the program")
        << QStringLiteral(FAKE_MODULE_SAME) << QStringLiteral("ledlumbix-window.so") << 1
        << QByteArray()
        << QStringLiteral("ledlumbix: cannot load the window: %1: cannot open shared object "
                          "file: No such file or directory\n");
}

void tst_CommandLine::windowModuleIsLoadedFromItsOnePlaceAtItsVersion()
{
    QFETCH(QString, module);
    QFETCH(QString, placeFromProgram);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, standardOutput);
    QFETCH(QString, standardError);

    // A copy of the program in a bin/ folder of its own, the module laid out beside it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder holds bin/ and lib/ledlumbix/modules/. The module is copied to "bin/" plus the
    // row's place, so "../lib/..." puts it in lib/ledlumbix/modules and the third row puts it in
    // bin/.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("lib/ledlumbix/modules")));
    const QString program = dir.filePath(QStringLiteral("bin/ledlumbix"));
    QVERIFY(QFile::copy(QStringLiteral(LUMBIX_PROGRAM), program));
    QVERIFY(QFile::copy(module, dir.filePath(QStringLiteral("bin/") + placeFromProgram)));

    // A copy is run in place, with the offscreen platform, so the module is looked for relative to
    // the copy.
    const Run run = runProgram({"-platform", "offscreen"}, program);
    QVERIFY(run.finished && !run.crashed);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.standardOutput, standardOutput);
    // Every message names the module by this one path, even in the third row, where the module
    // sits elsewhere.
    const QString expectedPlace =
        dir.filePath(QStringLiteral("bin/../lib/ledlumbix/modules/ledlumbix-window.so"));
    // An empty standardError column means nothing may appear on standard error.
    QCOMPARE(QString::fromUtf8(run.standardError),
             standardError.isEmpty() ? QString() : standardError.arg(expectedPlace));
}

void tst_CommandLine::noDisplayIsSaidPlainly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");

    // Without a display, every way of asking for the window gets the same message: no option, "--"
    // alone, X11 asked for with -platform, or Wayland, alone or first in a list, through
    // QT_QPA_PLATFORM.
    QTest::newRow("no option") << QStringList{} << QString();
    QTest::newRow("end of options alone") << QStringList{"--"} << QString();
    QTest::newRow("X11 asked for") << QStringList{"-platform", "xcb"} << QString();
    QTest::newRow("Wayland asked for") << QStringList{} << QStringLiteral("wayland");
    QTest::newRow("Wayland, then X11") << QStringList{} << QStringLiteral("wayland;xcb");
}

void tst_CommandLine::noDisplayIsSaidPlainly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);

    // Before Qt is loaded, and so before Qt's own abort and its advice to reinstall.
    const Run run = runProgram(arguments, QStringLiteral(LUMBIX_PROGRAM), platform);
    QVERIFY(run.finished && !run.crashed);
    // Exit code 1 marks a failure of the run, unlike the 2 that a usage fault gives.
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.standardOutput, QByteArray());
    QCOMPARE(run.standardError,
             QByteArray("ledlumbix: no display to show the window on: neither DISPLAY (X11) nor "
                        "WAYLAND_DISPLAY (Wayland) is set; start it in a desktop session "
                        "(ledlumbix --table needs no display)\n"));
}

void tst_CommandLine::badInputGetsOneSafeLine_data()
{
    QTest::addColumn<QByteArrayList>("arguments"); // "@file" is the file's path
    QTest::addColumn<QByteArray>("file");          // its bytes; "<socket>" for a socket
    QTest::addColumn<QByteArray>("message");       // after "ledlumbix: ", "@file" its path

    const QByteArray formats = " (the formats are c, avr, python, verilog, vhdl, text, ihex, "
                               "srec, memh, bin, linux-map or svg)";
    // A C1 control (the 8-bit CSI: "\x9B" "2J" clears a terminal), bytes that are not UTF-8.
    QTest::newRow("8-bit CSI in a value")
        << QByteArrayList{"--table", "--format",
                          "\xC2\x9B"
                          "2J"}
        << QByteArray() << "--format: unknown format '\\xC2\\x9B2J'" + formats;
    // U+009B is valid UTF-8 but a control character, so it is named by its code point rather than
    // shown.
    QTest::newRow("8-bit CSI as a character")
        << QByteArrayList{"--table", "--characters", "1\xC2\x9B"} << QByteArray()
        << QByteArray("--characters: the font has no character U+009B");
    // "\xC3(" is not UTF-8, so each byte of the name is shown escaped in hex.
    QTest::newRow("not UTF-8 in a name")
        << QByteArrayList{"--table", "--name", "ab\xC3("} << QByteArray()
        << QByteArray("--name 'ab\\xC3(': a name is ASCII letters, digits and underscores only");
    // In "\xC0\x80", only the first byte is named, escaped, as the character the font lacks.
    QTest::newRow("overlong NUL as a character")
        << QByteArrayList{"--table", "--characters", "\xC0\x80"} << QByteArray()
        << QByteArray("--characters: the font has no character '\\xC0'");
    // Values cut at 64 characters, their size said.
    QTest::newRow("131,000-byte format")
        << QByteArrayList{"--table", "--format", QByteArray(131000, 'x')} << QByteArray()
        << "--format: unknown format '" + QByteArray(64, 'x') + "...' (131,000 bytes)" + formats;
    // The value has no commas, so the segment name found in it is the whole value. The value is
    // therefore cut and sized twice.
    QTest::newRow("131,000-byte bit order")
        << QByteArrayList{"--table", "--bits", QByteArray(131000, 'x')} << QByteArray()
        << "--bits '" + QByteArray(64, 'x') + "...' (131,000 bytes): unknown segment name '" +
               QByteArray(64, 'x') + "...' (131,000 bytes) (the names are a, b, c, d, e, f, g, dp)";
    // A path is not cut, but the line is: 2,048 bytes in all. The text is "--font /", 5,000
    // letters and ": cannot be read: File name too long", 5,044 bytes; "ledlumbix: " and
    // "... (5,044 bytes)\n" leave 2,019 bytes of it.
    QTest::newRow("5,000-byte font path")
        << QByteArrayList{"--table", "--font", "/" + QByteArray(5000, 'a')} << QByteArray()
        << "--font /" + QByteArray(2011, 'a') + "... (5,044 bytes)";
    // Each option at most once, a flag as a value.
    QTest::newRow("table twice") << QByteArrayList{"--table", "--table"} << QByteArray()
                                 << QByteArray("--table given twice");
    // Flags are also refused the second time they are given.
    QTest::newRow("scroll twice") << QByteArrayList{"--message", "12",       "--digits",
                                                    "4",         "--scroll", "--scroll"}
                                  << QByteArray() << QByteArray("--scroll given twice");
    // Even -h, which otherwise answers whatever else is asked, may be given only once.
    QTest::newRow("-h twice") << QByteArrayList{"-h", "-h"} << QByteArray()
                              << QByteArray("-h given twice");
    // The message is 257 characters, one over the limit, and --scroll is given so that the four
    // digits are not what stops it.
    QTest::newRow("message of 257 characters")
        << QByteArrayList{"--message", QByteArray(257, '1'), "--digits", "4", "--scroll"}
        << QByteArray() << QByteArray("--message: the message is longer than 256 characters");
    // A socket cannot even be opened (ENXIO): refused as a FIFO or a device is.
    QTest::newRow("a socket as the font")
        << QByteArrayList{"--table", "--font", "@file"} << QByteArray("<socket>")
        << QByteArray("--font @file: cannot be read: not a regular file (a pipe, a device or a "
                      "socket); a font is read from a file");
    // A font file from elsewhere: its values and keys are shown cut and escaped.
    QByteArray hugeVersion = R"({"format": "ledlumbix-font", "version": 2.)";
    // "2." plus a million zeros gives the 1,000,002 bytes that the message counts.
    hugeVersion += QByteArray(1000000, '0') + R"(, "characters": []})";
    QTest::newRow("a font version of 1,000,002 digits")
        << QByteArrayList{"--table", "--font", "@file"} << hugeVersion
        << QByteArray("--font @file: font file version 2.0000000000000000000000... (1,000,002 "
                      "bytes) is not supported (this program reads version 1)");
    const QByteArray notThisFormat = "--font @file: not a font file: \"format\" is "
                                     "\"\\u009b2J\", not \"ledlumbix-font\"";
    QTest::newRow("8-bit CSI in a font's format, as an escape")
        << QByteArrayList{"--table", "--font", "@file"}
        << QByteArray(R"({"format": "\u009b2J", "version": 1, "characters": []})") << notThisFormat;
    QTest::newRow("8-bit CSI in a font's format, as UTF-8")
        << QByteArrayList{"--table", "--font", "@file"}
        << QByteArray("{\"format\": \"\xC2\x9B"
                      "2J\", \"version\": 1, \"characters\": []}")
        << notThisFormat;
    // An unknown key is quoted with its control character escaped, like a value.
    QTest::newRow("8-bit CSI in a font's key")
        << QByteArrayList{"--table", "--font", "@file"}
        << QByteArray(R"({"format": "ledlumbix-font", "version": 1, "\u009b2J": 0,
                         "characters": []})")
        << QByteArray("--font @file: unknown key \"\\u009b2J\"");
}

void tst_CommandLine::badInputGetsOneSafeLine()
{
    QFETCH(QByteArrayList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The font's path lies inside a fresh temporary directory. "@file" in a row stands for this
    // path.
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("font.json")));
    int socketHandle = -1;
    // Binding a Unix socket creates a socket file at the path, and opening that file fails with
    // ENXIO. SOCK_CLOEXEC keeps the socket out of the child.
    if (file == "<socket>") {
        socketHandle = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(socketHandle >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // address{} zeroes sun_path, so the copied path stays null-terminated as long as it is
        // shorter than sun_path, which this check makes sure of.
        QVERIFY(std::size_t(path.size()) < sizeof address.sun_path);
        std::copy(path.begin(), path.end(), address.sun_path);
        QVERIFY(bind(socketHandle, reinterpret_cast<const sockaddr *>(&address), sizeof address) ==
                0);
    } else if (!file.isEmpty()) {
        QFile written(QFile::decodeName(path));
        // The row's bytes must all be written, or the program would read a different font.
        QVERIFY(written.open(QIODevice::WriteOnly) && written.write(file) == file.size());
    }
    // "@file" is replaced by the path in every argument, and below in the expected message as
    // well.
    for (QByteArray &argument : arguments)
        argument.replace("@file", path);

    // runWithBytes is used because some arguments are not UTF-8 and must reach the program exactly
    // as given.
    const RawRun run = runWithBytes(arguments);
    // The socket is closed after the run. Its file stays in the directory until the directory is
    // removed.
    if (socketHandle >= 0)
        ::close(socketHandle);
    // Each row must end normally with exit code 2 and write nothing to standard output.
    QVERIFY(run.exited);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.standardOutput, QByteArray());
    // The bytes on standard error are checked on their own before being compared with the expected
    // message.
    const QByteArray why = whyNotOneSafeLine(run.standardError);
    QVERIFY2(why.isEmpty(), why.constData());
    QCOMPARE(run.standardError, "ledlumbix: " + QByteArray(message).replace("@file", path) + '\n');
    // The file read is left as it was.
    if (!file.isEmpty() && file != "<socket>") {
        QFile read(QFile::decodeName(path));
        QVERIFY(read.open(QIODevice::ReadOnly));
        QVERIFY(read.readAll() == file);
    }
}

void tst_CommandLine::outputThatCannotBeWritten_data()
{
    QTest::addColumn<QByteArray>("output"); // "<closed pipe>" or a file to write to
    QTest::addColumn<bool>("ignorePipeSignal");
    QTest::addColumn<bool>("exited");
    QTest::addColumn<int>("status"); // the exit status, or the signal
    QTest::addColumn<QByteArray>("standardError");

    // As a filter: ended by SIGPIPE, silently, as yes | head ends yes.
    QTest::newRow("closed pipe") << QByteArray("<closed pipe>") << false << false << int(SIGPIPE)
                                 << QByteArray();
    // Where SIGPIPE is ignored, a closed pipe is a write fault like the others.
    QTest::newRow("closed pipe, SIGPIPE ignored")
        << QByteArray("<closed pipe>") << true << true << 1
        << QByteArray("ledlumbix: cannot write to standard output: Broken pipe\n");
    // /dev/full fails every write with ENOSPC, "No space left on device", so the program must
    // report that its output could not be written.
    QTest::newRow("full disk") << QByteArray("/dev/full") << false << true << 1
                               << QByteArray("ledlumbix: cannot write to standard output: No "
                                             "space left on device\n");
}

void tst_CommandLine::outputThatCannotBeWritten()
{
    QFETCH(QByteArray, output);
    QFETCH(bool, ignorePipeSignal);
    QFETCH(bool, exited);
    QFETCH(int, status);
    QFETCH(QByteArray, standardError);

    int descriptor = -1;
    if (output == "<closed pipe>") {
        // No reader from the start: the first write finds the pipe closed.
        int ends[2];
        // O_CLOEXEC keeps both ends of the pipe out of the child, which gets only its dup2 copy.
        // With the read end closed at once, no reader ever exists.
        QVERIFY(pipe2(ends, O_CLOEXEC) == 0);
        ::close(ends[0]);
        descriptor = ends[1];
    } else {
        // The file is opened with O_CLOEXEC too, so only the dup2 copy reaches the child as its
        // standard output.
        descriptor = ::open(output.constData(), O_WRONLY | O_CLOEXEC);
        QVERIFY(descriptor >= 0);
    }
    // The C format writes text, so the program tries to write it and meets the fault there, rather
    // than refusing the output beforehand.
    const RawRun run = runWithBytes({"--table", "--format", "c"}, descriptor, ignorePipeSignal);
    ::close(descriptor);
    // A run ended by a signal has exited false, and status then holds the signal's number.
    QCOMPARE(run.exited, exited);
    QCOMPARE(run.status, status);
    QCOMPARE(run.standardError, standardError);
}

QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_command_line.moc"
