// SPDX-License-Identifier: MIT
// The program's --font option as a real process with no display: a table of a font file's
// characters, and a damaged file as a usage fault (exit 2, one line on standard error,
// nothing on standard output) with the message the character table shows.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class tst_CommandLineFont : public QObject
{
    Q_OBJECT

private slots:
    void tableOfTheFilesCharacters_data();
    void tableOfTheFilesCharacters();
    void damagedFileIsAUsageFault_data();
    void damagedFileIsAUsageFault();
    void fontFromStandardInput_data();
    void fontFromStandardInput();
    void notARegularFileIsRefusedUnread();
    void tableOverAFileSizeLimitFailsWithAMessage();
};

namespace
{

struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

// The program with its arguments, run as given (prlimit first, say) when the first argument
// is not an option; standardInput is written to it and closed.
Run runProgram(const QStringList &arguments, const QByteArray &standardInput = {},
               const QString &program = QStringLiteral(LUMBIX_PROGRAM))
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (process.waitForStarted()) {
        process.write(standardInput);
        process.closeWriteChannel();
    }
    Run run;
    run.finished = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.standardOutput = process.readAllStandardOutput();
    run.standardError = process.readAllStandardError();
    return run;
}

bool writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// A degree mark kept under '*', an 'H', and a quote: in this order, not the built-in one.
const QByteArray GoodFile = R"({"format": "ledlumbix-font", "version": 1, "characters": [
    {"character": "*", "segments": "abfg"},
    {"character": "H", "segments": "bcefg"},
    {"character": "\"", "segments": "bf"}]})";

} // namespace

void tst_CommandLineFont::tableOfTheFilesCharacters_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QByteArrayList>("rows"); // the text format's lines, worked by hand
    // Common cathode, the window's bit order: a on bit 0 ... g on bit 6.
    QTest::newRow("all of the file's characters, in its order")
        << QStringList{"--cathode"}
        << QByteArrayList{"'*'  01100011  63", "'H'  01110110  76", "'\"'  00100010  22"};
    QTest::newRow("some of them, asked for")
        << QStringList{"--cathode", "--characters", "\"*"}
        << QByteArrayList{"'\"'  00100010  22", "'*'  01100011  63"};
    // Common anode, a b c d e f g dp from bit 7: a lit segment is a 0.
    QTest::newRow("anode, reversed")
        << QStringList{"--bits", "a,b,c,d,e,f,g,dp"}
        << QByteArrayList{"'*'  00111001  39", "'H'  10010001  91", "'\"'  10111011  BB"};
}

void tst_CommandLineFont::tableOfTheFilesCharacters()
{
    QFETCH(QStringList, options);
    QFETCH(QByteArrayList, rows);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("mine.json"), GoodFile));

    const Run run =
        runProgram(QStringList{"--table", "--font", dir.filePath("mine.json")} + options);
    QVERIFY(run.finished);
    QCOMPARE(run.standardError, QByteArray());
    QCOMPARE(run.exitCode, 0);
    QByteArrayList table;
    for (const QByteArray &line : run.standardOutput.split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            table << line;
    QCOMPARE(table, rows);
}

void tst_CommandLineFont::damagedFileIsAUsageFault_data()
{
    QTest::addColumn<QByteArray>("contents"); // empty: no file at all
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message"); // after "ledlumbix: --font PATH: "
    QTest::newRow("not JSON") << QByteArray("font") << QStringList{}
                              << "not JSON: unexpected character 'f' at byte 0";
    QTest::newRow("character twice")
        << QByteArray(R"({"format": "ledlumbix-font", "version": 1, "characters": [
               {"character": "H", "segments": "a"}, {"character": "H", "segments": "b"}]})")
        << QStringList{} << "character 'H' appears twice (entries 1 and 2)";
    QTest::newRow("segment letter outside a to g")
        << QByteArray(R"({"format": "ledlumbix-font", "version": 1, "characters": [
               {"character": "H", "segments": "bcx"}]})")
        << QStringList{"--format", "c"}
        << "character 'H': segment letter \"x\" is not one of a to g";
    QTest::newRow("missing file") << QByteArray() << QStringList{}
                                  << "cannot be read: No such file or directory";
}

void tst_CommandLineFont::damagedFileIsAUsageFault()
{
    QFETCH(QByteArray, contents);
    QFETCH(QStringList, options);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.json");
    if (!contents.isEmpty())
        QVERIFY(writeFile(path, contents));

    const Run run = runProgram(QStringList{"--table", "--font", path} + options);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.standardOutput, QByteArray());
    QCOMPARE(QString::fromUtf8(run.standardError),
             QStringLiteral("ledlumbix: --font ") + path + QStringLiteral(": ") + message + u'\n');
}

void tst_CommandLineFont::fontFromStandardInput_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // the table's lines, or standard error
    QTest::newRow("a good font") << GoodFile << 0
                                 << QByteArray("'*'  01100011  63\n'H'  01110110  76\n"
                                               "'\"'  00100010  22\n");
    QTest::newRow("not JSON") << QByteArray("font") << 2
                              << QByteArray("ledlumbix: --font -: not JSON: unexpected "
                                            "character 'f' at byte 0\n");
    QTest::newRow("nothing") << QByteArray() << 2
                             << QByteArray("ledlumbix: --font -: not JSON: the text ends too "
                                           "soon at byte 0\n");
    // Over the limit, it stops reading at one byte too many.
    QTest::newRow("over 1 MiB") << GoodFile + QByteArray(1024 * 1024, ' ') << 2
                                << QByteArray("ledlumbix: --font -: larger than 1 MiB; a font "
                                              "file is far smaller\n");
}

void tst_CommandLineFont::fontFromStandardInput()
{
    QFETCH(QByteArray, input);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);

    const Run run = runProgram({"--table", "--cathode", "--font", "-"}, input);
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    if (exitCode != 0) {
        QCOMPARE(run.standardOutput, QByteArray());
        QCOMPARE(run.standardError, output);
        return;
    }
    QCOMPARE(run.standardError, QByteArray());
    QByteArray table;
    for (const QByteArray &line : run.standardOutput.split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            table += line + '\n';
    QCOMPARE(table, output);
}

void tst_CommandLineFont::notARegularFileIsRefusedUnread()
{
    // A FIFO nobody writes to: opening it for reading in the usual way waits for good.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("font.json");
    QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    for (const QString &path : {fifo, QStringLiteral("/dev/zero")}) {
        const Run run = runProgram({"--table", "--font", path});
        QVERIFY2(run.finished, qPrintable(path));
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.standardOutput, QByteArray());
        QCOMPARE(QString::fromUtf8(run.standardError),
                 QStringLiteral("ledlumbix: --font ") + path +
                     QStringLiteral(": cannot be read: not a regular file (a pipe, a device or a "
                                    "socket); a font is read from a file\n"));
    }
}

void tst_CommandLineFont::tableOverAFileSizeLimitFailsWithAMessage()
{
    // The limit set on the program from outside, as a user's ulimit -f does: writing past it
    // must fail with a message and exit 1, not end the program by SIGXFSZ.
    const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
    if (prlimit.isEmpty())
        QSKIP("prlimit (util-linux) is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath("codes.h");
    QProcess process;
    process.setStandardOutputFile(path);
    process.start(prlimit,
                  {"--fsize=100", QStringLiteral(LUMBIX_PROGRAM), "--table", "--format", "c"});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit); // not killed by a signal
    QCOMPARE(process.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
             QStringLiteral("ledlumbix: cannot write to standard output: the file would be "
                            "larger than the size limit\n"));
    QVERIFY(QFileInfo(path).size() <= 100);
}

QTEST_GUILESS_MAIN(tst_CommandLineFont)
#include "tst_command_line_font.moc"
