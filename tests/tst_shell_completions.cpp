// SPDX-License-Identifier: MIT
// The installed completion scripts, driven by the real shells: bash with bash-completion, zsh's
// completion system in a pseudo-terminal, and fish's own "complete -C".
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class tst_ShellCompletions : public QObject
{
    Q_OBJECT

private slots:
    void offers_data();
    void offers();
    void fontFilesAreOffered_data();
    void fontFilesAreOffered();
};

namespace
{

// Both paths are fixed at build time by macros. Share is the root of the installed completion
// scripts; Scripts is the folder holding the complete.bash and complete.zsh drivers.
const QString Share = QStringLiteral(LUMBIX_COMPLETION_SHARE);
const QString Scripts = QStringLiteral(LUMBIX_TEST_SHELLS);

// What the shell offers for the line, one a line, each without a "--option=" in front (zsh
// keeps it, bash and fish do not), sorted.
QStringList offered(const QString &shell, const QString &line, const QString &folder = {})
{
    // Each call starts its own shell process, so no completion state carries over from one row to
    // the next.
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    if (shell == u"bash") {
        // The bash driver gets the completions folder and the whole command line as its two
        // arguments. --norc and --noprofile keep the user's startup files from adding or changing
        // completions.
        process.start(QStringLiteral("bash"), {"--norc", "--noprofile", Scripts + "/complete.bash",
                                               Share + "/bash-completion/completions", line});
    } else if (shell == u"zsh") {
        // -f keeps zsh from reading the user's startup files, for the same reason as bash's
        // --norc.
        process.start(QStringLiteral("zsh"),
                      {"-f", Scripts + "/complete.zsh", Share + "/zsh/vendor-completions", line});
    } else {
        // fish fills $argv from the arguments that follow the -c command, so $argv[1] is the
        // script to source and $argv[2] is the line to complete. Any shell name other than bash or
        // zsh ends up here.
        process.start(QStringLiteral("fish"),
                      {"--no-config", "-c", "source $argv[1]; complete -C $argv[2]",
                       Share + "/fish/vendor_completions.d/ledlumbix.fish", line});
    }
    // A hang gives up after 30 seconds. The process is killed and reaped, and the one-word answer
    // "(no answer)" makes the caller's QCOMPARE fail with a readable value.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        qWarning("%s did not finish", qPrintable(shell));
        return {"(no answer)"};
    }
    // A failing exit only warns. The words are still returned, so the shell's error text shows up
    // next to the mismatch.
    if (process.exitCode() != 0)
        qWarning("%s: %s", qPrintable(shell), process.readAllStandardError().constData());
    QStringList words;
    for (QString word : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        word = word.section(u'\t', 0, 0); // fish: the description follows a tab
        // section(u'=', 1) keeps everything after the first '='. So "--board=tm1637" becomes
        // "tm1637", while "--font" has no '=' and stays as it is.
        if (word.startsWith(u"--") && word.contains(u'='))
            word = word.section(u'=', 1);
        // This drops the empty piece after the final newline, and any blank lines.
        if (!word.isEmpty())
            words << word;
    }
    // fish 4 also offers fuzzy matches, which its pager shows only when nothing starts with
    // what was typed: keep what the user sees.
    QString typed = line.section(u' ', -1);
    // typed is the last space-separated word. A line that ends in a space gives an empty word, and
    // then no filtering happens. "ledlumbix --format=py" gives "py".
    if (typed.startsWith(u"--") && typed.contains(u'='))
        typed = typed.section(u'=', 1);
    // For "ledlumbix --format v", typed is "v", and the fish words are cut to those starting with
    // "v". If none do, the fuzzy matches stay, as the pager would show them.
    if (shell == u"fish" && !typed.isEmpty()) {
        // The text is escaped so that characters such as '-' or '.' in what was typed match
        // literally.
        const QStringList prefixed =
            words.filter(QRegularExpression(u'^' + QRegularExpression::escape(typed)));
        if (!prefixed.isEmpty())
            words = prefixed;
    }
    // Sorting makes the comparison independent of each shell's order. Removing duplicates runs
    // after the sort.
    words.sort();
    words.removeDuplicates();
    return words;
}

const QStringList Shells{"bash", "zsh", "fish"};

} // namespace

void tst_ShellCompletions::offers_data()
{
    QTest::addColumn<QString>("shell");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");

    for (const QString &shell : Shells) {
        // row names the row "shell: name" and streams the shell into the first column. It returns
        // a pointer so that *row(...) can take the line and the expected list next.
        const auto row = [&shell](const char *name) {
            return &(QTest::newRow(qPrintable(shell + ": " + QString::fromUtf8(name))) << shell);
        };
        *row("options starting --f") << "ledlumbix --f" << QStringList{"--font", "--format"};
        *row("options starting --ca") << "ledlumbix --ca" << QStringList{"--cathode"};
        *row("options starting --l")
            << "ledlumbix --l" << QStringList{"--list-boards", "--list-characters"};
        *row("the formats") << "ledlumbix --table --format "
                            << QStringList{"avr",    "bin",  "c",   "ihex", "linux-map", "memh",
                                           "python", "srec", "svg", "text", "verilog",   "vhdl"};
        *row("formats starting v") << "ledlumbix --format v" << QStringList{"verilog", "vhdl"};
        *row("the boards") << "ledlumbix --table --board "
                           << QStringList{"74hc595",  "fpga-active-low", "ht16k33",   "ht16k33-4",
                                          "linux",    "max7219",         "max7219-8", "tm1637",
                                          "tm1637-4", "tm1637-6"};
        *row("boards after =") << "ledlumbix --board=t"
                               << QStringList{"tm1637", "tm1637-4", "tm1637-6"};
        *row("alignments") << "ledlumbix --message 12 --digits 4 --align "
                           << QStringList{"left", "right"};
        *row("the orientations") << "ledlumbix --orientation "
                                 << QStringList{"flipped", "mirrored", "rotated", "upright"};
        *row("options starting --n") << "ledlumbix --n" << QStringList{"--name"};
        *row("formats after =") << "ledlumbix --format=py" << QStringList{"python"};
        *row("nothing for free text") << "ledlumbix --characters " << QStringList{};
    }
}

void tst_ShellCompletions::offers()
{
    QFETCH(QString, shell);
    QFETCH(QString, line);
    QFETCH(QStringList, expected);

    // The whole sorted list is compared, so an extra word offered fails just as a missing one
    // does.
    QCOMPARE(offered(shell, line), expected);
}

void tst_ShellCompletions::fontFilesAreOffered_data()
{
    QTest::addColumn<QString>("shell");
    // The file test needs only the shell, so there is one row per shell.
    for (const QString &shell : Shells)
        QTest::newRow(qPrintable(shell)) << shell;
}

// --font takes a file: the shell offers the files of the folder.
void tst_ShellCompletions::fontFilesAreOffered()
{
    QFETCH(QString, shell);

    // The temporary folder holds nothing but the new file, which is why exactly one name is
    // expected. The folder is removed when the test ends.
    QTemporaryDir folder;
    QFile font(folder.filePath("my-font.json"));
    QVERIFY(font.open(QIODevice::WriteOnly));
    // An empty file is enough; only its name is completed.
    font.close();
    // The shell runs inside the folder, so the relative prefix "my" is looked up there.
    const QStringList words = offered(shell, "ledlumbix --table --font my", folder.path());
    QCOMPARE(words, QStringList{"my-font.json"});
}

// No QApplication is needed, because this test only starts processes.
QTEST_GUILESS_MAIN(tst_ShellCompletions)
#include "tst_shell_completions.moc"
