// SPDX-License-Identifier: MIT
// The table benchmark's baseline: what Qt costs to answer the same command line. It starts
// a QCoreApplication, parses ledlumbix's table options with QCommandLineParser and prints
// LUMBIX_BARE_TABLE_BYTES bytes of text (the size of the real table), with no model at all.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {"table", "Write a table."},
        {"list-characters", "List the characters."},
        {"format", "Language.", "FORMAT", "text"},
        {"anode", "Common anode."},
        {"cathode", "Common cathode."},
        {"bits", "Bit order.", "ORDER", "dp,g,f,e,d,c,b,a"},
        {"characters", "Characters.", "TEXT", "0123456789AbCdEF"},
    });
    parser.process(app);
    if (!parser.isSet(QStringLiteral("table")))
        return 2;

    const std::size_t size = qEnvironmentVariableIntValue("LUMBIX_BARE_TABLE_BYTES");
    std::string text;
    text.reserve(size);
    while (text.size() < size)
        text += text.size() % 64 == 63 ? '\n' : 'x';
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
