// SPDX-License-Identifier: MIT
// The option table the completions are written from, held to what the program answers and to
// what --help, the manual page and the README say: an option added to one and not the others
// fails here.
#include "command_line.h"
#include "program_options.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class tst_ProgramOptions : public QObject
{
    Q_OBJECT

private slots:
    void everyOptionIsAnsweredAndDocumented_data();
    void everyOptionIsAnsweredAndDocumented();
    void helpNamesNoOptionTheTableLacks();
};

namespace
{

QString sourceFile(const char *name)
{
    QFile file(QStringLiteral(LUMBIX_SOURCE_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", name);
    return QString::fromUtf8(file.readAll());
}

QString fromView(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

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
    if (takesValue)
        arguments.push_back("text");
    const Result<CommandLine> parsed = parseCommandLine(arguments);
    if (!parsed)
        QVERIFY2(parsed.error().find("unknown option") == std::string::npos,
                 parsed.error().c_str());

    QVERIFY2(QString::fromStdString(helpText()).contains(name), "missing from --help");
    QString manName = name;
    manName.replace(u'-', QStringLiteral("\\-"));
    QVERIFY2(sourceFile("docs/ledlumbix.1").contains(manName), "missing from the manual page");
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
    const QRegularExpression optionName(QStringLiteral("--[a-z][a-z-]*"));
    for (const QRegularExpressionMatch &match : optionName.globalMatch(help))
        QVERIFY2(known.contains(match.captured()), qPrintable(match.captured()));
}

QTEST_GUILESS_MAIN(tst_ProgramOptions)
#include "tst_program_options.moc"
