// SPDX-License-Identifier: MIT
// Every output the command line writes, for every format, board, wiring and orientation, and
// the messages for every module, held to a SHA-256 digest of what it wrote when the digests
// were saved (saved_outputs.sha256 beside this file). Work on how codes are made that must
// change no output runs against it; a change that means to change an output saves the
// digests again:
//   LUMBIX_SAVE_OUTPUTS=tests/saved_outputs.sha256 build/ci/tests/tst_saved_outputs
#include "command_line.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QTest>

class tst_SavedOutputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyOutputIsAsSaved_data();
    void everyOutputIsAsSaved();
    void everyCaseIsSaved();
    void cleanupTestCase();

private:
    QHash<QByteArray, QByteArray> m_saved; // arguments -> digest
    QList<QByteArray> m_written;           // "digest arguments" lines, when saving
};

namespace
{

const QString SavedFile = QStringLiteral(LUMBIX_SOURCE_DIR "/tests/saved_outputs.sha256");

// The wirings: the window's own, each board, and hand-given ones of each polarity.
const QList<QStringList> &wirings()
{
    static const QList<QStringList> list = {
        {},
        {"--board", "max7219"},
        {"--board", "tm1637"},
        {"--board", "ht16k33"},
        {"--board", "74hc595"},
        {"--board", "linux"},
        {"--board", "fpga-active-low"},
        {"--cathode", "--bits", "a,b,c,d,e,f,g,dp"},
        {"--anode", "--bits", "g,f,e,d,c,b,a,dp"},
    };
    return list;
}

const QStringList TableFormats = {"text", "c",    "avr",  "python", "verilog",   "vhdl",
                                  "ihex", "srec", "memh", "bin",    "linux-map", "svg"};
const QStringList Orientations = {"upright", "rotated", "mirrored", "flipped"};
const QStringList Modules = {"tm1637-4", "tm1637-6", "ht16k33-4", "max7219-8"};

// Every case, as its arguments.
QList<QStringList> cases()
{
    QList<QStringList> list;
    for (const QString &format : TableFormats) {
        for (const QStringList &wiring : wirings()) {
            for (const QString &orientation : Orientations)
                list.append(QStringList{"--table", "--format", format} + wiring +
                            QStringList{"--orientation", orientation});
        }
        // Every character of the font, and a table of its own name.
        list.append(
            {"--table", "--format", format, "--characters", "0123456789AbCdEFcGHhJLnoPrStUuy-_= "});
        list.append({"--table", "--format", format, "--name", "clock", "--characters", "12-0"});
    }
    for (const QString &format : TableFormats) {
        if (format == QLatin1String("linux-map"))
            continue;
        for (const QString &module : Modules) {
            list.append(
                {"--message", "12.34", "--digits", "4", "--board", module, "--format", format});
            list.append({"--message", "HELLO 12", "--digits", "4", "--board", module, "--format",
                         format, "--scroll"});
        }
        list.append({"--message", "1.5", "--digits", "6", "--cathode", "--align", "left",
                     "--format", format});
    }
    return list;
}

QByteArray key(const QStringList &arguments)
{
    return arguments.join(u' ').toUtf8();
}

} // namespace

void tst_SavedOutputs::initTestCase()
{
    if (qEnvironmentVariableIsSet("LUMBIX_SAVE_OUTPUTS"))
        return;
    QFile file(SavedFile);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(SavedFile));
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().chopped(1);
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype space = line.indexOf(' ');
        QVERIFY2(space == 64, line.constData());
        m_saved.insert(line.mid(space + 1), line.left(space));
    }
}

void tst_SavedOutputs::everyOutputIsAsSaved_data()
{
    QTest::addColumn<QStringList>("arguments");
    for (const QStringList &arguments : cases())
        QTest::newRow(key(arguments).constData()) << arguments;
}

void tst_SavedOutputs::everyOutputIsAsSaved()
{
    QFETCH(QStringList, arguments);

    std::vector<std::string> storage{"ledlumbix"};
    for (const QString &argument : arguments)
        storage.push_back(argument.toStdString());
    std::vector<const char *> argv;
    for (const std::string &argument : storage)
        argv.push_back(argument.c_str());
    const CommandLineOutcome outcome = runCommandLine(int(argv.size()), argv.data());
    // A refusal (linux-map for a wiring the kernel's map cannot hold) is an output too: its
    // status and message must not change either.
    const QByteArray written = QByteArray::number(outcome.exitCode) + '\0' +
                               QByteArray::fromStdString(outcome.standardOutput) + '\0' +
                               QByteArray::fromStdString(outcome.standardError);
    const QByteArray digest = QCryptographicHash::hash(written, QCryptographicHash::Sha256).toHex();
    if (qEnvironmentVariableIsSet("LUMBIX_SAVE_OUTPUTS")) {
        m_written.append(digest + ' ' + key(arguments));
        return;
    }
    QVERIFY2(m_saved.contains(key(arguments)), "no saved digest: save the digests again");
    QCOMPARE(digest, m_saved.value(key(arguments)));
}

// A saved digest that no case reads any more is a case lost.
void tst_SavedOutputs::everyCaseIsSaved()
{
    if (qEnvironmentVariableIsSet("LUMBIX_SAVE_OUTPUTS"))
        return;
    QSet<QByteArray> asked;
    for (const QStringList &arguments : cases())
        asked.insert(key(arguments));
    for (auto saved = m_saved.cbegin(); saved != m_saved.cend(); ++saved)
        QVERIFY2(asked.contains(saved.key()), saved.key().constData());
    QCOMPARE(asked.size(), m_saved.size());
}

void tst_SavedOutputs::cleanupTestCase()
{
    const QString path = qEnvironmentVariable("LUMBIX_SAVE_OUTPUTS");
    if (path.isEmpty())
        return;
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write("# SHA-256 of the exit status, standard output and standard error (NUL between), "
               "then the arguments "
               "(tst_saved_outputs)\n");
    for (const QByteArray &line : m_written)
        file.write(line + '\n');
}

QTEST_GUILESS_MAIN(tst_SavedOutputs)
#include "tst_saved_outputs.moc"
