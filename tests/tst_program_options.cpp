// SPDX-License-Identifier: MIT
// The option table the completions are written from, held to what the program answers and to
// what --help, the manual page and the README say: an option added to one and not the others
// fails here.
#include "code_formats.h"
#include "command_line.h"
#include "program_options.h"
#include "shell_completions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Holds the program's option table to the parser, --help, the manual page and the README, and the
// formats table to --help, the format parser and the bash, zsh and fish completions. The data
// functions turn each option, and its short form, into a row. Each row is parsed after --table and
// searched for in texts read from the source tree. commandLineRunsInProcess builds an argv and
// calls runCommandLine directly, comparing exit code, output and error text without starting a
// process.
class tst_ProgramOptions : public QObject
{
    Q_OBJECT

private slots:
    void everyOptionIsAnsweredAndDocumented_data();
    void everyOptionIsAnsweredAndDocumented();
    void helpNamesNoOptionTheTableLacks();
    void everyOptionAtMostOnce_data();
    void everyOptionAtMostOnce();
    void commandLineRunsInProcess_data();
    void commandLineRunsInProcess();
    void formatsAgreeWithHelpAndCompletions();
    void formatNamesOutsideTheTableAreRefused_data();
    void formatNamesOutsideTheTableAreRefused();
};

namespace
{

// The path is relative to LUMBIX_SOURCE_DIR. A file that cannot be read stops the whole run
// through qFatal, not just one row.
QString sourceFile(const char *name)
{
    QFile file(QStringLiteral(LUMBIX_SOURCE_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", name);
    return QString::fromUtf8(file.readAll());
}

// Uses both pointer and length, since a string_view need not end in a NUL.
QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

// A long name takes a value when its valueName is not empty. The short form of an option is always
// given a row that takes no value.
void tst_ProgramOptions::everyOptionIsAnsweredAndDocumented_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("takesValue");
    for (const ProgramOption &option : programOptions()) {
        QTest::newRow(option.name.data()) << fromView(option.name) << !option.valueName.empty();
        if (!option.shortName.empty())
            QTest::newRow(option.shortName.data()) << fromView(option.shortName) << false;
    }
}

void tst_ProgramOptions::everyOptionIsAnsweredAndDocumented()
{
    QFETCH(QString, name);
    QFETCH(bool, takesValue);

    // The parser knows it (its value need not be right: only "unknown" matters here).
    std::vector<std::string> arguments{"--table", name.toStdString()};
    // Adding a value keeps an option that needs one from being refused for lacking it. Any error
    // other than an unknown option is accepted here.
    if (takesValue)
        arguments.push_back("text");
    const Result<CommandLine> parsed = parseCommandLine(arguments);
    if (!parsed)
        QVERIFY2(parsed.error().find("unknown option") == std::string::npos,
                 parsed.error().c_str());

    QVERIFY2(QString::fromStdString(helpText()).contains(name), "missing from --help");
    QString manName = name;
    // The manual page's roff source writes each hyphen as \-, so "--table" is searched for as
    // "\-\-table".
    manName.replace(u'-', QStringLiteral("\\-"));
    QVERIFY2(sourceFile("docs/ledlumbix.1").contains(manName), "missing from the manual page");
    // In the README the name must follow a backquote, that is, be written as code.
    QVERIFY2(sourceFile("README.md").contains(u'`' + name), "missing from the README");
}

void tst_ProgramOptions::helpNamesNoOptionTheTableLacks()
{
    QStringList known;
    for (const ProgramOption &option : programOptions())
        known << fromView(option.name);
    // The program's own options in --help: the lines before Qt's are named.
    const QString help =
        QString::fromStdString(helpText()).section(QStringLiteral("Qt's options"), 0, 0);
    // Matches long names only: two hyphens, a lowercase letter, then lowercase letters and
    // hyphens. "--format FORMAT" yields "--format".
    const QRegularExpression optionName(QStringLiteral("--[a-z][a-z-]*"));
    for (const QRegularExpressionMatch &match : optionName.globalMatch(help))
        QVERIFY2(known.contains(match.captured()), qPrintable(match.captured()));
}

void tst_ProgramOptions::everyOptionAtMostOnce_data()
{
    // Uses the same rows as everyOptionIsAnsweredAndDocumented: every long and short name.
    everyOptionIsAnsweredAndDocumented_data();
}

// A flag given twice is refused as a value given twice is, whatever else is asked (--help
// too), and the help says so.
void tst_ProgramOptions::everyOptionAtMostOnce()
{
    QFETCH(QString, name);
    QFETCH(bool, takesValue);

    std::vector<std::string> arguments{"--table"};
    for (int time = 0; time < 2; ++time) {
        arguments.push_back(name.toStdString());
        if (takesValue)
            arguments.push_back("text");
    }
    // For the "--table" row, the leading --table is removed, so the option appears twice rather
    // than three times.
    if (name == u"--table")
        arguments.erase(arguments.begin());
    const Result<CommandLine> parsed = parseCommandLine(arguments);
    QVERIFY(!parsed.ok());
    // The error repeats the name exactly as given, for a short name too.
    QCOMPARE(QString::fromStdString(parsed.error()), name + QStringLiteral(" given twice"));
    QVERIFY(QString::fromStdString(helpText())
                .contains(QStringLiteral("Each option may be given once")));
}

void tst_ProgramOptions::commandLineRunsInProcess_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // The expected output is compared with one whole line of standard output, while the expected
    // error need only start the standard error.
    QTest::addColumn<QByteArray>("standardOutputHolds"); // a line of it, or empty for none
    QTest::addColumn<QByteArray>("standardErrorStarts");

    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QByteArray("ledlumbix " LUMBIX_VERSION) << QByteArray();
    // Cathode, bit 7 = a ... bit 0 = dp: '1' lights b and c, bits 6 and 5.
    QTest::newRow("a table") << QStringList{"--table",          "--cathode",    "--bits",
                                            "a,b,c,d,e,f,g,dp", "--characters", "1"}
                             << 0 << QByteArray("'1'  01100000  60") << QByteArray();
    // With no arguments there is no output and the exit code is 0. The check below then expects
    // startWindow to be true, and false for every other row.
    QTest::newRow("the window") << QStringList{} << 0 << QByteArray() << QByteArray();
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << 2 << QByteArray()
        << QByteArray("ledlumbix: unknown option '--bogus'\nUsage: ledlumbix ");
    QTest::newRow("polarity twice")
        << QStringList{"--table", "--anode", "--cathode"} << 2 << QByteArray()
        << QByteArray("ledlumbix: --anode and --cathode exclude each "
                      "other\n");
    // Only the start of the message is checked. The rest is the parser's own reason for refusing
    // "a".
    QTest::newRow("bad bit order") << QStringList{"--table", "--bits", "a"} << 2 << QByteArray()
                                   << QByteArray("ledlumbix: --bits 'a': ");
}

// runCommandLine itself, in this process: what main() would print and return.
void tst_ProgramOptions::commandLineRunsInProcess()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, standardOutputHolds);
    QFETCH(QByteArray, standardErrorStarts);

    // argv[0] is the program name, as main receives it. storage is not changed after argv is
    // built, so the c_str pointers stay valid for the call.
    std::vector<std::string> storage{"ledlumbix"};
    for (const QString &argument : arguments)
        storage.push_back(argument.toStdString());
    std::vector<const char *> argv;
    for (const std::string &argument : storage)
        argv.push_back(argument.c_str());
    const CommandLineOutcome outcome = runCommandLine(int(argv.size()), argv.data());

    QCOMPARE(outcome.startWindow, arguments.isEmpty());
    QCOMPARE(outcome.exitCode, exitCode);
    const QByteArray output = QByteArray::fromStdString(outcome.standardOutput);
    if (standardOutputHolds.isEmpty())
        QCOMPARE(output, QByteArray());
    else
        QVERIFY2(output.split('\n').contains(standardOutputHolds), output.constData());
    const QByteArray error = QByteArray::fromStdString(outcome.standardError);
    if (standardErrorStarts.isEmpty())
        QCOMPARE(error, QByteArray());
    else
        QVERIFY2(error.startsWith(standardErrorStarts), error.constData());
}

// The formats' table is the one source: --help names each format for --format and those
// --message refuses, each shell offers exactly the table's names in its order, and the parser
// takes each name for its own row.
void tst_ProgramOptions::formatsAgreeWithHelpAndCompletions()
{
    QStringList names;
    QStringList refusedForMessages;
    for (const CodeFormatInfo &format : codeFormats()) {
        names << fromView(format.name);
        if (!format.messageFault.empty())
            refusedForMessages << fromView(format.name);
        // Each format's name must parse back to that same format.
        const Result<CodeFormat> parsed = codeFormatNamed(format.name);
        QVERIFY2(parsed.ok() && *parsed == format.format, format.name.data());
    }
    // The table holds 12 formats, and linux-map is the only one with a messageFault.
    QCOMPARE(names.size(), 12);
    QCOMPARE(refusedForMessages, QStringList{"linux-map"});

    const QString help = QString::fromStdString(helpText());
    // This is the text from "--format FORMAT " to the next line that starts with "  --": that
    // option's description in --help.
    const QString formatHelp = help.section(QStringLiteral("--format FORMAT "), 1, 1)
                                   .section(QStringLiteral("\n  --"), 0, 0);
    QVERIFY(!formatHelp.isEmpty());
    for (const QString &name : names) {
        // The name must be preceded by the start of the text, whitespace or '(', and followed by
        // whitespace, a comma or ')'. So "c" is not found inside "srec" or "avr".
        const QRegularExpression word(QStringLiteral("(^|[\\s(])") +
                                      QRegularExpression::escape(name) + QStringLiteral("[\\s,)]"));
        QVERIFY2(formatHelp.contains(word), qPrintable(name + QStringLiteral(" in --help")));
    }
    // simplified collapses line breaks, so this phrase may wrap in --help. With only linux-map
    // refused, it reads "--format (any but linux-map)".
    QVERIFY(help.simplified().contains(QStringLiteral("--format (any but ") +
                                       refusedForMessages.join(QStringLiteral(" or ")) + u')'));

    const std::span<const ProgramOption> options = programOptions();
    const QString bash = QString::fromStdString(bashCompletion(options));
    const QString zsh = QString::fromStdString(zshCompletion(options));
    const QString fish = QString::fromStdString(fishCompletion(options));
    const struct {
        const QString &script;
        QRegularExpression formats;
    } offers[] = {
        {bash, QRegularExpression(QStringLiteral("--format\\)\\n *COMPREPLY=\\(\\$\\(compgen -W "
                                                 "'([^']*)'"))},
        {zsh, QRegularExpression(QStringLiteral("'--format=\\[[^]]*\\]:FORMAT:\\(([^)]*)\\)'"))},
        {fish, QRegularExpression(QStringLiteral("-l format -x -a '([^']*)'"))},
    };
    // Group 1 of each pattern is the shell's list of choices. Split on single spaces, it must
    // equal the table's names in the same order.
    for (const auto &[script, formats] : offers) {
        const QRegularExpressionMatch match = formats.match(script);
        QVERIFY2(match.hasMatch(), qPrintable(script));
        QCOMPARE(match.captured(1).split(u' '), names);
    }
}

void tst_ProgramOptions::formatNamesOutsideTheTableAreRefused_data()
{
    QTest::addColumn<QString>("name");
    // The rows cover a different case, a file suffix, a picture format, an empty name, a trailing
    // space and a caption. None is trimmed or folded into a table name.
    QTest::newRow("upper case") << QStringLiteral("C");
    QTest::newRow("a suffix, not a name") << QStringLiteral("hex");
    QTest::newRow("the picture only windows draw") << QStringLiteral("png");
    QTest::newRow("empty") << QString();
    QTest::newRow("trailing space") << QStringLiteral("text ");
    QTest::newRow("a caption") << QStringLiteral("Intel HEX");
}

// Only the table's names: anything else is refused with the whole list.
void tst_ProgramOptions::formatNamesOutsideTheTableAreRefused()
{
    QFETCH(QString, name);
    const Result<CodeFormat> parsed = codeFormatNamed(name.toStdString());
    QVERIFY(!parsed.ok());
    // Only the end of the error is fixed: the full list of format names, in the table's order.
    QVERIFY2(QString::fromStdString(parsed.error())
                 .endsWith(QStringLiteral("(the formats are c, avr, python, verilog, vhdl, text, "
                                          "ihex, srec, memh, bin, linux-map or svg)")),
             parsed.error().c_str());
}

QTEST_GUILESS_MAIN(tst_ProgramOptions)
#include "tst_program_options.moc"
