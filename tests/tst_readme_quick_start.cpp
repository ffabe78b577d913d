// SPDX-License-Identifier: MIT
// The README's quick start, run as a newcomer would type it: each sh block between its
// markers, in order, in an empty folder with the built program first on PATH as `ledlumbix`
// and no display; then each example marked to run after it. A block must end with status 0,
// say nothing on standard error and leave no empty file. The window's line (`ledlumbix`
// alone) cannot run here: it must end as the window does with no display.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class tst_ReadmeQuickStart : public QObject
{
    Q_OBJECT

private slots:
    void quickStartOpensTheReadme();
    void windowLineStartsTheWindow();
    void blocksRunAsWritten_data();
    void blocksRunAsWritten();
};

namespace
{

const QString QuickStartMarker = QStringLiteral("<!-- quick start");
const QString QuickStartEnd = QStringLiteral("<!-- end of quick start -->");
const QString ExampleMarker = QStringLiteral("<!-- example:");

struct Block {
    int line = 0; // of its opening fence, counted from 1
    QString script;
};

struct Readme {
    QStringList lines;
    int quickStartLine = 0; // of its marker, counted from 1; 0 when there is none
    QList<Block> quickStart;
    QList<Block> examples;
    QStringList windowLines;
};

QStringList readmeLines()
{
    QFile file(QStringLiteral(LUMBIX_SOURCE_DIR "/README.md"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read README.md");
    return QString::fromUtf8(file.readAll()).split(u'\n');
}

// The lines of the sh block that opens at lines[open], up to its closing fence.
Block shBlock(const QStringList &lines, qsizetype open)
{
    Block block;
    block.line = int(open + 1);
    for (qsizetype index = open + 1; index < lines.size() && lines[index] != u"```"; ++index)
        block.script += lines[index] + u'\n';
    return block;
}

bool startsTheWindow(const QString &line)
{
    static const QRegularExpression window(QStringLiteral("^ledlumbix\\s*(#.*)?$"));
    return window.match(line).hasMatch();
}

Readme parseReadme()
{
    Readme readme;
    readme.lines = readmeLines();
    const QStringList &lines = readme.lines;
    qsizetype end = -1;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        if (readme.quickStartLine == 0 && lines[index].startsWith(QuickStartMarker))
            readme.quickStartLine = int(index + 1);
        else if (readme.quickStartLine != 0 && lines[index] == QuickStartEnd)
            end = index;
    }
    if (readme.quickStartLine == 0 || end < 0)
        return readme;
    for (qsizetype index = readme.quickStartLine; index < end; ++index) {
        if (lines[index] != u"```sh")
            continue;
        Block block = shBlock(lines, index);
        // The window's line stays out of the script; it is checked on its own.
        QStringList kept;
        for (const QString &line : block.script.split(u'\n')) {
            if (startsTheWindow(line))
                readme.windowLines << line;
            else
                kept << line;
        }
        block.script = kept.join(u'\n');
        if (!block.script.trimmed().isEmpty())
            readme.quickStart << block;
    }
    // An example's marker stands just above its block, a blank line between.
    for (qsizetype index = end + 1; index + 2 < lines.size(); ++index) {
        if (lines[index].startsWith(ExampleMarker) && lines[index + 1].isEmpty() &&
            lines[index + 2] == u"```sh")
            readme.examples << shBlock(lines, index + 2);
    }
    return readme;
}

struct Run {
    bool finished = false;
    int exitCode = -1;
    QByteArray standardError;
};

// The script under sh -e in folder, the built program first on PATH and no display.
Run runScript(const QString &script, const QString &folder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("PATH"),
                       QFileInfo(QStringLiteral(LUMBIX_PROGRAM)).absolutePath() + u':' +
                           environment.value(QStringLiteral("PATH")));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("sh"), {QStringLiteral("-e"), QStringLiteral("-c"), script});
    Run run;
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.exitCode = process.exitCode();
    run.standardError = process.readAllStandardError();
    return run;
}

} // namespace

// A newcomer meets the set-up commands and the quick start on the README's first screenful,
// not after the reference.
void tst_ReadmeQuickStart::quickStartOpensTheReadme()
{
    const Readme readme = parseReadme();
    QVERIFY2(readme.quickStartLine != 0, "no quick start marked in the README");
    QVERIFY2(readme.quickStartLine <= 60, qPrintable(QStringLiteral("the quick start begins at "
                                                                    "line %1")
                                                         .arg(readme.quickStartLine)));
    const QStringList firstScreen = readme.lines.mid(0, 60);
    for (const char *command : {"./build.sh run", "./build.sh test"})
        QVERIFY2(firstScreen.join(u'\n').contains(QLatin1String(command)), command);
    QVERIFY2(!readme.quickStart.isEmpty(), "the quick start has no sh block");
}

void tst_ReadmeQuickStart::windowLineStartsTheWindow()
{
    const Readme readme = parseReadme();
    QCOMPARE(readme.windowLines.size(), 1);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Run run = runScript(readme.windowLines.first(), folder.path());
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.standardError.startsWith("ledlumbix: no display"), run.standardError);
}

void tst_ReadmeQuickStart::blocksRunAsWritten_data()
{
    QTest::addColumn<QString>("before"); // the quick start's blocks ahead of this one
    QTest::addColumn<QString>("script");
    const Readme readme = parseReadme();
    QString before;
    for (const Block &block : readme.quickStart) {
        QTest::addRow("quick start, line %d", block.line) << before << block.script;
        before += block.script;
    }
    for (const Block &block : readme.examples)
        QTest::addRow("example, line %d", block.line) << before << block.script;
    if (readme.quickStart.isEmpty())
        QTest::newRow("no quick start") << QString() << QString();
}

void tst_ReadmeQuickStart::blocksRunAsWritten()
{
    QFETCH(QString, before);
    QFETCH(QString, script);
    QVERIFY2(!script.isEmpty(), "the README has no quick start to run");

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!before.isEmpty()) {
        const Run setUp = runScript(before, folder.path());
        QVERIFY2(setUp.finished && setUp.exitCode == 0, setUp.standardError);
    }
    const Run run = runScript(script, folder.path());
    QVERIFY2(run.finished, "still running after a minute");
    QVERIFY2(run.exitCode == 0, qPrintable(QStringLiteral("exit status %1: %2\n%3")
                                               .arg(run.exitCode)
                                               .arg(QString::fromUtf8(run.standardError), script)));
    QVERIFY2(run.standardError.isEmpty(), run.standardError);
    // A file left empty is a command that wrote nothing where the README says it writes.
    const QFileInfoList files = QDir(folder.path()).entryInfoList(QDir::Files);
    for (const QFileInfo &file : files)
        QVERIFY2(file.size() > 0, qPrintable(file.fileName() + QStringLiteral(" is empty")));
}

QTEST_GUILESS_MAIN(tst_ReadmeQuickStart)
#include "tst_readme_quick_start.moc"
